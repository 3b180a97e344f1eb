/*
 * Writes the two shell-script forms of the encoder targets, one that runs ffmpeg and one that runs
 * HandBrakeCLI, both for sh. rowsFor first pairs each target with the outputs planned for the tool
 * and with the disc's video rules, at the standard rate and, where FILM=1 changes them, a second
 * set; whether a row's video is written then steers every later step. scriptStart lays down the
 * heading, notes, set -e, an optional FILM default and the helper functions. sourceVariables then
 * defines and checks the INPUT_ variables, each row gets its describe comment and encode commands,
 * and summary closes with the files written and those left to the author.
 */
#include "engine/targetscripts.h"

#include "common/terminaltext.h"
#include "common/version.h"
#include "engine/catalogues.h"
#include "engine/discstreams.h"
#include "engine/encodertargets.h"
#include "engine/timecode.h"

#include <array>
#include <cstdio>
#include <numeric>
#include <optional>
#include <vector>

using textutil::shown;

namespace {

// What ffmpeg encodes each family with, into an elementary stream of its own.
struct FfmpegVideo {
    CodecFamily codec;
    std::string_view encoder;
    std::string_view muxer;
};
// The encoder is looked up by the rules' codec; VC-1 and Unknown have no entry. The muxer is the
// -f value of the second pass, and of the first pass too, so that both see the same frame timing.
constexpr std::array<FfmpegVideo, 3> kFfmpegVideo{{
    {CodecFamily::Mpeg1, "mpeg1video", "mpeg1video"},
    {CodecFamily::Mpeg2, "mpeg2video", "mpeg2video"},
    {CodecFamily::H264, "libx264", "h264"},
}};

// What ffmpeg encodes each audio format with; PCM is written as WAV, in 16 or 24 bits.
struct FfmpegAudio {
    std::string_view format;
    std::string_view encoder;
    std::string_view muxer;
};
// A planned track's format text must match exactly. PCM's encoder here is the 16-bit one;
// ffmpegAudio switches to pcm_s24le for 24-bit layouts.
constexpr std::array<FfmpegAudio, 4> kFfmpegAudio{{
    {"AC-3", "ac3", "ac3"},
    {"DD+", "eac3", "eac3"},
    {"MPEG-1", "mp2", "mp2"},
    {"PCM", "pcm_s16le", "wav"},
}};

// A disc's audio is sampled at 48 kHz, PCM also at 96 or 192.
constexpr int kDiscSampleRate = 48000;

const FfmpegVideo* ffmpegVideo(CodecFamily codec) {
    // Returns nullptr for a family without an entry.
    for (const FfmpegVideo& v : kFfmpegVideo)
        if (v.codec == codec) return &v;
    return nullptr;
}

const FfmpegAudio* ffmpegAudio(std::string_view format) {
    // Returns nullptr for a format without an entry, such as one not in the table.
    for (const FfmpegAudio& a : kFfmpegAudio)
        if (a.format == format) return &a;
    return nullptr;
}

// ffmpeg reads "k" as 1000.
std::string ffmpegBits(long long bits) {
    // For example, 1835000 bits becomes "1835k", while 1835500 stays "1835500".
    return bits % 1000 == 0 ? std::to_string(bits / 1000) + "k" : std::to_string(bits);
}

std::string ffmpegRate(FrameRate r) {
    // For example, 25/1 becomes "25" and 30000/1001 becomes "30000/1001".
    return r.den == 1 ? std::to_string(r.num) : std::to_string(r.num) + "/" + std::to_string(r.den);
}

// 25, 29.97, 23.976, 59.94: as HandBrakeCLI takes a rate and as a reader knows it.
std::string decimalRate(FrameRate r) {
    // Rounds to thousandths: 30000/1001 gives (30000000 + 500) / 1001 = 29970, written as "29"
    // plus ".970", then trimmed to "29.97". Likewise 24000/1001 gives 23976, or "23.976", and 25/1
    // gives "25".
    const long long thousandths = (r.num * 1000LL + r.den / 2) / r.den;
    std::string s = std::to_string(thousandths / 1000);
    if (thousandths % 1000 != 0) {
        char fraction[8];
        // A remainder below 1000 prints as a dot and three digits, five bytes with the terminator,
        // within the buffer. The trimming loop stops at the dot's digits because the remainder is
        // not zero.
        std::snprintf(fraction, sizeof fraction, ".%03lld", thousandths % 1000);
        s += fraction;
        while (s.back() == '0') s.pop_back();
    }
    return s;
}

std::string_view aspectText(bool wide) {
    return wide ? "16:9" : "4:3";
}

// The pixel aspect that shows a frame at its display aspect.
std::string pixelAspect(const VideoStreamRules& r) {
    // Display aspect times height over aspect width times width. For example, 16:9 at 720 x 576
    // gives 9216:6480, reduced by 144 to "64:45", and 16:9 at 1920 x 1080 gives "1:1".
    const long long x = (r.wide ? 16LL : 4LL) * r.frame.height;
    const long long y = (r.wide ? 9LL : 3LL) * r.frame.width;
    const long long d = std::gcd(x, y);
    return std::to_string(x / d) + ":" + std::to_string(y / d);
}

// x264's Blu-ray rules, as ffmpeg and HandBrakeCLI pass them on alike.
std::string x264BluRayOptions(const VideoStreamRules& r) {
    // tff=1 marks interlaced frames top field first, matching ffmpeg's -top 1 and the wording of
    // streamText.
    return std::string("bluray-compat=1:b-pyramid=strict:nal-hrd=vbr:aud=1") +
           (r.interlaced ? ":tff=1" : "");
}

std::string_view kindText(catalog::RowKind kind) {
    switch (kind) {
    case catalog::RowKind::MotionMenu:
        return "Motion-Menu";
    case catalog::RowKind::Transition:
        return "Transition";
    // Every other row kind is labelled "Video".
    default:
        return "Video";
    }
}

std::string plural(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string codecLabel(CodecFamily codec) {
    switch (codec) {
    case CodecFamily::Mpeg1:
        return "MPEG-1";
    case CodecFamily::Mpeg2:
        return "MPEG-2";
    case CodecFamily::H264:
        return "H.264";
    case CodecFamily::Vc1:
        return "VC-1";
    // Unknown, and any value not listed, reads "this video type", so sentences such as "ffmpeg has
    // no ... encoder" still read.
    case CodecFamily::Unknown:
        break;
    }
    return "this video type";
}

// A target with the outputs the tool makes of it and the rules of its video, in either scan.
struct ScriptRow {
    // This points into the EncoderTargets given to rowsFor, which must outlive the rows.
    const EncoderTarget* target;
    std::vector<PlannedOutput> outputs;
    std::optional<VideoStreamRules> rules; // the standard's frame rate
    std::optional<VideoStreamRules> film;  // with FILM=1; only where it differs
    bool encoded = false;                  // the tool writes its video

    // This is the video of `item` at angle 1, whose INPUT_ variable the item's audio tracks
    // default to. Without such an output it falls back to the first output.
    const PlannedOutput& videoOf(int item) const {
        for (const PlannedOutput& o : outputs)
            if (o.kind == OutputKind::Video && o.item == item && o.angle == 1) return o;
        return outputs.front();
    }
};

std::vector<ScriptRow> rowsFor(const EncoderTargets& t, EncoderTool tool) {
    std::vector<ScriptRow> rows;
    for (const EncoderTarget& e : t.targets) {
        // The rules at the standard's own rate, with the film flag false.
        ScriptRow r{&e, plannedOutputs(e, tool),
                    videoStreamRules(e.videoTypeIndex, t.pal, e.wide, false), std::nullopt, false};
        const auto film = videoStreamRules(e.videoTypeIndex, t.pal, e.wide, true);
        // film stays empty when FILM=1 changes nothing for this video type, so no test of FILM is
        // written for the row.
        if (film != r.rules) r.film = film;
        for (const PlannedOutput& o : r.outputs)
            if (o.kind == OutputKind::Video && o.written()) r.encoded = true;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Only encoded rows count, so the FILM default and its note go in only when some command tests
// FILM.
bool anyFilmRows(const std::vector<ScriptRow>& rows) {
    for (const ScriptRow& r : rows)
        if (r.encoded && r.film) return true;
    return false;
}

// "on the disc: 1920 x 1080 interlaced (top field first), 25 frames/s, 16:9, ..."
std::string streamText(const VideoStreamRules& r) {
    std::string s = std::to_string(r.frame.width) + " x " + std::to_string(r.frame.height) +
                    (r.interlaced ? " interlaced (top field first)" : " progressive") + ", " +
                    decimalRate(r.rate) + " frames/s, " + std::string(aspectText(r.wide));
    // With closed GOPs the distance is the longest GOP; otherwise it is the largest gap between
    // keyframes.
    s += r.closedGops ? ", closed GOPs of at most " : ", a keyframe at least every ";
    s += std::to_string(r.keyframeDistance) + " frames";
    if (r.bluRay) s += ", High Profile level 4.1 for Blu-ray";
    return s;
}

std::string outputLabel(const EncoderTarget& e, const PlannedOutput& o) {
    std::string s;
    // For example, audio of item 2 reads "item 2, audio track 1, AC-3 448 kbit/s". Angle 2 of a
    // single item reads "angle 2 (N s)", and a lone video reads "video".
    if (e.count > 1) s = "item " + std::to_string(o.item);
    if (o.kind == OutputKind::Audio) {
        s += (s.empty() ? "" : ", ") + std::string("audio track ") + std::to_string(o.track) +
             ", " + shown(o.format) + " " + std::to_string(o.kbps) + " kbit/s";
        return s;
    }
    if (e.angles > 1)
        s += (s.empty() ? "" : ", ") + std::string("angle ") + std::to_string(o.angle) + " (" +
             std::to_string(o.seconds) + " s)";
    return s.empty() ? "video" : s;
}

// Why ffmpeg writes no file for an audio track of a row it encodes.
std::string notWrittenReason(const PlannedOutput& o) {
    // This is used only for rows whose video is encoded; for other rows the whole row goes
    // unencoded anyway.
    return o.format == "PCM" ? " (ffmpeg writes no 20-bit PCM)" : " (ffmpeg has no encoder for it)";
}

// The comment above a target's commands: what it is, what the plan gave it, the disc's rules for
// it and which source makes which file. The ffmpeg form names every output, also those to be
// brought from elsewhere; the HandBrake form the videos it writes, and the audio it leaves.
std::string describe(const ScriptRow& row, EncoderTool tool) {
    const EncoderTarget& e = *row.target;
    std::string s = "# Row " + std::to_string(e.row) + ": " + shown(e.name) + "\n";
    s += "#   " + std::string(kindText(e.kind)) + ", " + shown(e.videoType) + ", " +
         timecode::fromSeconds(e.seconds) + " (" + std::to_string(e.seconds) + " s)";
    if (e.count > 1) s += ", " + std::to_string(e.count) + " items";
    if (e.angles > 1)
        s += ", " + std::to_string(e.angles) + " angles (angles 2 to " + std::to_string(e.angles) +
             ": " + std::to_string(e.mixedAngleSeconds) + " s)";
    s += "\n#   average " + std::to_string(e.averageKbps) + " kbit/s, maximum " +
         std::to_string(e.maximumKbps) + " kbit/s\n";
    if (row.encoded && row.rules) {
        s += "#   on the disc: " + streamText(*row.rules) + "\n";
        if (row.film)
            s += "#   with FILM=1: " + decimalRate(row.film->rate) +
                 " frames/s progressive, a keyframe at least every " +
                 std::to_string(row.film->keyframeDistance) + " frames\n";
    }
    // The ffmpeg form lists every output, written or not. The HandBrake form lists only written
    // ones and folds the rest into the "planned beside it" line.
    const bool eachOutput = tool == EncoderTool::Ffmpeg;
    std::string besides;
    for (const PlannedOutput& o : row.outputs) {
        if (o.written()) {
            // Each line names the source variable and the file it makes, for example "video:
            // $INPUT_... -> name.m2v".
            s += "#   " + outputLabel(e, o) + ": " + o.inputVariable() + " -> " + o.fileName() +
                 "\n";
        } else if (eachOutput) {
            s += "#   " + outputLabel(e, o) + ": to be brought from elsewhere as " + o.name +
                 (row.encoded ? notWrittenReason(o) : "") + "\n";
        } else if (o.kind == OutputKind::Audio && o.item == 1) {
            besides += (besides.empty() ? "" : ", ") + shown(o.format) + " " +
                       std::to_string(o.kbps) + " kbit/s";
        }
    }
    if (e.subpictures > 0)
        besides += (besides.empty() ? "" : "; ") +
                   plural(e.subpictures, "subpicture stream", "subpicture streams");
    if (!besides.empty()) s += "#   planned beside it (not encoded here): " + besides + "\n";
    return s;
}

std::string heading(const EncoderTargets& t, std::string_view tool) {
    // The interpreter line must be the script's first line, so it heads the heading.
    std::string s = "#!/bin/sh\n";
    s += "# " + std::string(tool) + " encoder targets of \"" + shown(t.projectName) + "\" (" +
         shown(t.discType) + ", " + (t.pal ? "PAL" : "NTSC") + "), written by Quorvex " +
         Globals::kProjectVersion + ".\n#\n";
    return s;
}

constexpr std::string_view kRatesNote =
    "# Each item and each angle of a row is encoded into a file of its own at the row's planned\n"
    "# average video rate, with its highest permitted rate as the peak, both rounded down to\n"
    "# whole kbit/s so that no encode takes more room than the plan gave it. Frame size, frame\n"
    "# rate, scan, display aspect and the distance of keyframes are the disc's for the row's\n"
    "# video type, its 16:9 box and the project's standard; the comment above each row says\n"
    "# which, and which source makes which file.\n#\n";

// How the author names the sources; the example takes the first source the script needs.
std::string sourcesNote(const std::vector<ScriptRow>& rows) {
    // This example is kept only when no row is encoded.
    std::string example = "INPUT_Main_Feature";
    for (const ScriptRow& r : rows)
        if (r.encoded) {
            // The example is the first encoded row's item-1, angle-1 video variable, the one
            // sourceVariables checks first.
            example = r.videoOf(1).inputVariable();
            break;
        }
    return "# Before running, set each INPUT_<name> below to the source file of its video:\n"
           "# replace the placeholder after \":=\" (keep the quotes), or set it in the\n"
           "# environment, as in\n"
           "#   " +
           example + "=/path/to/source sh this-script.sh\n" +
           "# Outputs are written to the current folder; existing ones are replaced. A failed\n"
           "# encode stops the script, naming its row and file; at the end it lists what it\n"
           "# wrote.\n";
}

// ${FILM:=0} sets FILM to 0 when it is unset or empty, so the later test of "$FILM" = 1 always
// sees a value; ':' discards the expansion.
constexpr std::string_view kFilmNote =
    "\n# Film sources: FILM=1 (here or in the environment) encodes every HD and Blu-ray row at\n"
    "# 23.976 frames per second, progressive.\n"
    ": \"${FILM:=0}\"\n";

// missing and fail exit with 1. encode takes a row, an output and a command; after shift 2, "$@"
// is the command and $1 its program, named in messages. An output of /dev/null skips both the
// removal and the size check, for ffmpeg's first pass. In sized, tr removes the blanks some wc
// versions pad their count with.
constexpr std::string_view kFunctions =
    "missing() {\n"
    "    echo \"Set $1 to the source file of its row before running this script.\" >&2\n"
    "    exit 1\n"
    "}\n\n"
    "fail() {\n"
    "    echo \"$*\" >&2\n"
    "    exit 1\n"
    "}\n\n"
    "# One encoder run for an output of a row. It stops the script when the encoder fails or\n"
    "# leaves the output missing or empty: some encoders exit with 0 on an option they do not\n"
    "# know. An earlier run's file is removed first, so that it cannot pass for this one's.\n"
    "encode() {\n"
    "    row=$1 output=$2\n"
    "    shift 2\n"
    "    [ \"$output\" = /dev/null ] || rm -f -- \"$output\"\n"
    "    \"$@\" || fail \"Row $row: $1 failed (exit status $?) writing $output.\"\n"
    "    [ \"$output\" = /dev/null ] || [ -s \"$output\" ] || fail \"Row $row: $1 wrote no "
    "$output.\"\n"
    "}\n\n"
    "sized() {\n"
    "    printf '  %s  %s bytes\\n' \"$1\" \"$(wc -c < \"$1\" | tr -d ' ')\"\n"
    "}\n";

// The arguments are the zero-based track index, the audio source and the video source. They are
// equal when the track's variable was left to default to its video's.
constexpr std::string_view kAudioStreamFunction =
    "\n# An audio track taken from its video's source is that source's audio stream of the\n"
    "# track's number; from a file of its own, that file's first audio stream.\n"
    "audio_stream() {\n"
    "    if [ \"$2\" = \"$3\" ]; then echo \"0:a:$1\"; else echo 0:a:0; fi\n"
    "}\n";

// The sources: each written output's variable, an audio track's defaulting to its video's,
// and a check that each video source was set.
std::string sourceVariables(const std::vector<ScriptRow>& rows) {
    // Assignments come first and checks after, so every variable is set before any check runs.
    std::string assignments;
    std::string checks;
    for (const ScriptRow& r : rows)
        for (const PlannedOutput& o : r.outputs) {
            if (!o.written() || !r.encoded) continue;
            const std::string v = o.inputVariable();
            if (o.kind == OutputKind::Video) {
                // An unset or empty video variable becomes its own name as a placeholder. The
                // check below then finds it equal to that name and calls missing.
                assignments += ": \"${" + v + ":=" + v + "}\"\n";
                checks += "[ \"$" + v + "\" != " + v + " ] || missing " + v + "\n";
            } else {
                // The default expands here to the video variable's value at this point, such as a
                // path set in the environment.
                assignments += ": \"${" + v + ":=$" + r.videoOf(o.item).inputVariable() + "}\"\n";
            }
        }
    return assignments + "\n" + checks;
}

std::string encodeLine(const EncoderTarget& e, const std::string& output,
                       const std::string& command) {
    // The output is passed again on its own so that encode can remove and check it. It must be the
    // same text as in the command, quotes included.
    return "encode " + std::to_string(e.row) + " " + output + " " + command + "\n";
}

std::string ffmpegVideoPass(const EncoderTarget& e, const PlannedOutput& o,
                            const VideoStreamRules& r, int pass) {
    // This requires r.codec to be one of the three families in kFfmpegVideo.
    const FfmpegVideo& v = *ffmpegVideo(r.codec);
    std::string s = "ffmpeg -nostdin -y -i \"$" + o.inputVariable() + "\" -map 0:v:0 -c:v " +
                    std::string(v.encoder) + " -s " + std::to_string(r.frame.width) + "x" +
                    std::to_string(r.frame.height) + " -r " + ffmpegRate(r.rate) +
                    " -pix_fmt yuv420p -aspect " + std::string(aspectText(r.wide)) + " -g " +
                    std::to_string(r.keyframeDistance);
    std::string flags;
    // ffmpeg's MPEG encoders close their GOPs only without scene-change detection.
    if (r.closedGops) flags += "+cgop";
    // Interlaced coding, and each frame marked top field first (x264's own setting alone
    // leaves the frames marked bottom first).
    if (r.interlaced) flags += "+ildct+ilme";
    if (!flags.empty()) s += " -flags " + flags;
    // A huge threshold turns scene-change detection off, as the cgop comment requires, so
    // keyframes fall only every -g frames.
    if (r.closedGops) s += " -sc_threshold 1000000000";
    if (r.interlaced) s += " -top 1";
    if (r.bluRay) {
        s += " -profile:v high -level:v 4.1";
        if (r.slices > 0) s += " -slices " + std::to_string(r.slices);
        s += " -x264-params " + x264BluRayOptions(r);
    }
    // The average and peak rates are whole kbit/s from the plan; the buffer goes in bits through
    // ffmpegBits.
    s += " -b:v " + std::to_string(o.kbps) + "k -maxrate:v " + std::to_string(o.peakKbps) +
         "k -bufsize:v " + ffmpegBits(r.bufferBits);
    // The first pass writes to the same muxer as the second: with ffmpeg's null muxer it would
    // keep the source's frame timing, and a source at another frame rate than the target's then
    // gives the second pass more frames than the first pass logged.
    const std::string output = pass == 1 ? "/dev/null" : shellQuoted(o.fileName());
    // Both passes use the same log name, so that pass 2 reads the analysis pass 1 left.
    s += " -pass " + std::to_string(pass) + " -passlogfile " + shellQuoted(o.name + "-passlog") +
         " -f " + std::string(v.muxer) + " " + output;
    return encodeLine(e, output, s);
}

std::string ffmpegAudio(const ScriptRow& row, const PlannedOutput& o) {
    const FfmpegAudio& a = *ffmpegAudio(o.format);
    const std::string input = "\"$" + o.inputVariable() + "\"";
    std::string s = "ffmpeg -nostdin -y -i " + input + " -map \"$(audio_stream " +
                    std::to_string(o.track - 1) + " " + input + " \"$" +
                    row.videoOf(o.item).inputVariable() + "\")\"";
    if (o.format == "PCM") {
        // This dereferences the layout pcmLayout finds for the planned rate, so the rate must be
        // one it knows.
        const PcmLayout pcm = *pcmLayout(o.kbps);
        s += " -c:a " + std::string(pcm.bits == 24 ? "pcm_s24le" : a.encoder) + " -ar " +
             std::to_string(pcm.sampleRate) + " -ac " + std::to_string(pcm.channels);
    } else {
        s += " -c:a " + std::string(a.encoder) + " -b:a " + std::to_string(o.kbps) + "k -ar " +
             std::to_string(kDiscSampleRate);
    }
    const std::string output = shellQuoted(o.fileName());
    s += " -f " + std::string(a.muxer) + " " + output;
    return encodeLine(*row.target, output, s);
}

// The video passes of a row at one set of rules, indented within a FILM choice.
std::string ffmpegVideoLines(const ScriptRow& row, const VideoStreamRules& r,
                             std::string_view indent) {
    std::string s;
    for (const PlannedOutput& o : row.outputs)
        if (o.kind == OutputKind::Video)
            for (int pass : {1, 2})
                s += std::string(indent) + ffmpegVideoPass(*row.target, o, r, pass);
    return s;
}

std::string handbrakeLine(const EncoderTarget& e, const PlannedOutput& o,
                          const VideoStreamRules& r) {
    std::string options = x264BluRayOptions(r) + ":keyint=" + std::to_string(r.keyframeDistance) +
                          ":vbv-maxrate=" + std::to_string(o.peakKbps) +
                          ":vbv-bufsize=" + std::to_string(r.bufferBits / 1000);
    if (r.slices > 0) options += ":slices=" + std::to_string(r.slices);
    const std::string output = shellQuoted(o.fileName());
    // The whole frame, at the disc's size and pixel aspect; no filter that reads fields as
    // combing, so that interlaced sources stay interlaced.
    const std::string s = "HandBrakeCLI -i \"$" + o.inputVariable() + "\" -o " + output +
                          " -f av_mkv -e x264 --encoder-profile high --encoder-level 4.1 --vb " +
                          std::to_string(o.kbps) + " \"$TWO_PASS\" -w " +
                          std::to_string(r.frame.width) + " -l " + std::to_string(r.frame.height) +
                          " --crop 0:0:0:0 --custom-anamorphic --pixel-aspect " + pixelAspect(r) +
                          " -r " + decimalRate(r.rate) +
                          " --cfr --no-comb-detect --no-decomb --no-deinterlace --encopts " +
                          shellQuoted(options) + " -a none";
    return encodeLine(e, output, s);
}

std::string handbrakeVideoLines(const ScriptRow& row, const VideoStreamRules& r,
                                std::string_view indent) {
    std::string s;
    for (const PlannedOutput& o : row.outputs)
        if (o.kind == OutputKind::Video)
            s += std::string(indent) + handbrakeLine(*row.target, o, r);
    return s;
}

// The video commands of a row; where film changes them, both sets under a test of FILM.
std::string videoCommands(const ScriptRow& row,
                          std::string (*lines)(const ScriptRow&, const VideoStreamRules&,
                                               std::string_view)) {
    // Without film rules, the commands use the standard rules and are not indented.
    if (!row.film) return lines(row, *row.rules, "");
    // The film commands come under FILM=1; the standard ones under else.
    return "if [ \"$FILM\" = 1 ]; then\n" + lines(row, *row.film, "    ") + "else\n" +
           lines(row, *row.rules, "    ") + "fi\n";
}

// The closing list: each file written with its size, then what the script left to the author.
std::string summary(const std::vector<ScriptRow>& rows, std::string_view tool,
                    std::string (*skipped)(const ScriptRow&)) {
    std::string written;
    std::string left;
    for (const ScriptRow& r : rows) {
        const std::string row = "Row " + std::to_string(r.target->row);
        if (!r.encoded) {
            // An unencoded row gets one line with the tool's reason, and its outputs are not
            // listed one by one.
            left += "echo " + shellQuoted("  " + row + " (" + r.target->stem + "): " + skipped(r)) +
                    "\n";
            continue;
        }
        for (const PlannedOutput& o : r.outputs) {
            if (o.written())
                written += "sized " + shellQuoted(o.fileName()) + "\n";
            else
                left += "echo " +
                        shellQuoted("  " + row + ": " + o.name + ", " + o.format + " " +
                                    std::to_string(o.kbps) + " kbit/s, to be brought from " +
                                    "elsewhere") +
                        "\n";
        }
    }
    // A bare echo separates the list from the encoders' output; then each written file is printed
    // with its size.
    std::string s = "\necho\necho " + shellQuoted(std::string(tool) + " wrote:") + "\n" + written;
    // The "Not encoded here" heading appears only when something was left.
    if (!left.empty()) s += "echo " + shellQuoted("Not encoded here:") + "\n" + left;
    return s;
}

std::string ffmpegSkipped(const ScriptRow& r) {
    return "ffmpeg has no " + codecLabel(r.target->codec) + " encoder";
}

std::string handbrakeSkipped(const ScriptRow& r) {
    // MPEG rows are sent to the ffmpeg form; other families are named as lacking an encoder.
    if (r.target->codec == CodecFamily::Mpeg1 || r.target->codec == CodecFamily::Mpeg2)
        return "encode it with the ffmpeg form";
    return "HandBrakeCLI has no " + codecLabel(r.target->codec) + " encoder";
}

// The frame both scripts share up to the first row: heading, notes, functions and sources.
std::string scriptStart(const EncoderTargets& t, const std::vector<ScriptRow>& rows,
                        std::string_view tool, std::string_view toolNote) {
    // The heading, with its interpreter line, comes first. set -e follows the notes, the FILM
    // default comes after it, and the functions come last, before any row uses them.
    std::string s = heading(t, tool);
    s += kRatesNote;
    s += toolNote;
    s += sourcesNote(rows);
    s += "set -e\n";
    if (anyFilmRows(rows)) s += kFilmNote;
    s += "\n";
    s += kFunctions;
    return s;
}

} // namespace

// Single quotes stop all expansion, so every byte but the quote passes unchanged, $ and newlines
// included. A quote ends the string, adds \' and reopens it: it's becomes 'it'\''s', and an empty
// text becomes ''.
std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string ffmpegScript(const EncoderTargets& t) {
    const std::vector<ScriptRow> rows = rowsFor(t, EncoderTool::Ffmpeg);
    std::string s = scriptStart(
        t, rows, "ffmpeg",
        "# Two passes per video file; the second writes an elementary stream (<name>.m2v, .m1v\n"
        "# or .264), the first leaves its analysis in <name>-passlog-0.log. Audio tracks are\n"
        "# encoded at their planned rates where ffmpeg has an encoder for the format (AC-3, DD+\n"
        "# as E-AC-3, PCM of 16 or 24 bits as WAV, MPEG-1 Layer II); each one's source is its\n"
        "# video's unless INPUT_<name>_audio<T> is set. The other tracks and the subpictures\n"
        "# are to be brought from elsewhere.\n#\n");
    bool anyAudio = false;
    // audio_stream is defined only when some ffmpegAudio line will call it.
    for (const ScriptRow& r : rows)
        for (const PlannedOutput& o : r.outputs)
            anyAudio = anyAudio || (o.kind == OutputKind::Audio && o.written());
    if (anyAudio) s += kAudioStreamFunction;
    s += "\n" + sourceVariables(rows);
    for (const ScriptRow& r : rows) {
        s += "\n" + describe(r, EncoderTool::Ffmpeg);
        // Unencoded rows get their comment and a note but no commands; sourceVariables defined no
        // variables for them.
        if (!r.encoded) {
            s += "#   ffmpeg has no encoder for " + codecLabel(r.target->codec) +
                 ": encode this row with one that has, at the rates above.\n";
            continue;
        }
        // All video passes of the row come before its audio tracks.
        s += videoCommands(r, ffmpegVideoLines);
        for (const PlannedOutput& o : r.outputs)
            if (o.kind == OutputKind::Audio && o.written()) s += ffmpegAudio(r, o);
    }
    return s + summary(rows, "ffmpeg", ffmpegSkipped);
}

std::string handbrakeScript(const EncoderTargets& t) {
    const std::vector<ScriptRow> rows = rowsFor(t, EncoderTool::HandBrake);
    std::string s = scriptStart(
        t, rows, "HandBrakeCLI",
        "# One HandBrakeCLI run with two passes per video file of each H.264 row, the video\n"
        "# alone in <name>.mkv (Matroska, which Blu-ray muxers take), for HandBrakeCLI 1.6 and\n"
        "# later. MPEG-2 and MPEG-1 rows are left to the ffmpeg form: HandBrakeCLI makes no\n"
        "# stream of theirs a DVD or Blu-ray program takes. Audio and subpictures are not\n"
        "# encoded here.\n#\n");
    s += "\n" + sourceVariables(rows);
    bool anyEncoded = false;
    for (const ScriptRow& r : rows) anyEncoded = anyEncoded || r.encoded;
    // The version test goes in only when some row is encoded, since only encode lines use
    // TWO_PASS. grep -e keeps the dashed pattern from being read as an option.
    if (anyEncoded)
        s += "\n# HandBrakeCLI 1.7 and later call two passes --multi-pass, older versions "
             "--two-pass.\n"
             "if HandBrakeCLI --help 2>&1 | grep -q -e --multi-pass; then\n"
             "    TWO_PASS=--multi-pass\n"
             "else\n"
             "    TWO_PASS=--two-pass\n"
             "fi\n";
    for (const ScriptRow& r : rows) {
        s += "\n" + describe(r, EncoderTool::HandBrake);
        if (!r.encoded) {
            if (r.target->codec == CodecFamily::Mpeg1 || r.target->codec == CodecFamily::Mpeg2)
                s += "#   HandBrakeCLI makes no " + codecLabel(r.target->codec) +
                     " that a DVD or Blu-ray program takes: encode this row with\n"
                     "#   the ffmpeg form (quorvex-report --targets ffmpeg, or Export Encoder "
                     "Targets).\n";
            else
                s += "#   HandBrakeCLI has no encoder for " + codecLabel(r.target->codec) +
                     ": encode this row with one that has, at the rates above.\n";
            continue;
        }
        s += videoCommands(r, handbrakeVideoLines);
    }
    return s + summary(rows, "HandBrakeCLI", handbrakeSkipped);
}

#include "engine/targetscripts.h"

#include "common/displaytext.h"
#include "common/textutil.h"
#include "common/version.h"
#include "engine/catalogues.h"
#include "engine/encodertargets.h"
#include "engine/timecode.h"

#include <array>
#include <cstdio>

namespace {

// How each codec family is encoded. The buffer is the decoder's video buffer the peaks must
// fit: DVD-Video's 224 KiB (written as ffmpeg's 1835k, a little below it), MPEG-1's 40 KiB,
// MPEG-2 Main Profile at High-1440 for frames up to 1440 wide (at High Level, for wider
// frames, see bufferBits), and the 30000 kbit that H.264 disc encodes use at level 4.1.
struct CodecCommands {
    CodecFamily codec;
    std::string_view ffmpegEncoder; // empty: ffmpeg has no encoder for it
    std::string_view ffmpegMuxer;   // an elementary stream
    std::string_view ending;
    long long bufferBits;
    std::string_view handbrakeEncoder; // empty: HandBrakeCLI has no encoder for it
};

constexpr long long kDvdBufferBits = 1'835'000;
// MPEG-2 Main Profile at High Level: the decoder a frame wider than High-1440's 1440 needs.
constexpr long long kMpeg2HighLevelBufferBits = 9'781'248;
constexpr int kHigh1440Width = 1440;

constexpr std::array<CodecCommands, 3> kCodecs{{
    {CodecFamily::Mpeg1, "mpeg1video", "mpeg1video", "m1v", 327'680, ""},
    {CodecFamily::Mpeg2, "mpeg2video", "mpeg2video", "m2v", 7'340'032, "mpeg2"},
    {CodecFamily::H264, "libx264", "h264", "264", 30'000'000, "x264"},
}};

const CodecCommands* commandsFor(CodecFamily codec) {
    for (const CodecCommands& c : kCodecs)
        if (c.codec == codec) return &c;
    return nullptr;
}

// An SD MPEG-2 row is DVD-Video: ffmpeg's DVD target sets its frame size, rate and GOP.
bool isDvdVideo(const EncoderTarget& e) {
    return e.codec == CodecFamily::Mpeg2 && catalog::isVideoTypeIndex(e.videoTypeIndex) &&
           catalog::videoType(e.videoTypeIndex).formatClass == catalog::FormatClass::F576i;
}

long long bufferBits(const EncoderTarget& e, const CodecCommands& c) {
    if (isDvdVideo(e)) return kDvdBufferBits;
    if (e.codec == CodecFamily::Mpeg2 && e.frame.width > kHigh1440Width)
        return kMpeg2HighLevelBufferBits;
    return c.bufferBits;
}

// ffmpeg reads "k" as 1000.
std::string ffmpegBits(long long bits) {
    return bits % 1000 == 0 ? std::to_string(bits / 1000) + "k" : std::to_string(bits);
}

std::string_view kindText(catalog::RowKind kind) {
    switch (kind) {
    case catalog::RowKind::MotionMenu:
        return "Motion-Menu";
    case catalog::RowKind::Transition:
        return "Transition";
    default:
        return "Video";
    }
}

std::string plural(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The comment above a target's commands: what it is, what the plan gave it, and what is encoded
// elsewhere.
std::string describe(const EncoderTarget& e) {
    std::string s = "# Row " + std::to_string(e.row) + ": " + commentText(e.name) + "\n";
    s += "#   " + std::string(kindText(e.kind)) + ", " + commentText(e.videoType) + ", " +
         timecode::fromSeconds(e.seconds) + " (" + std::to_string(e.seconds) + " s)";
    if (e.count > 1) s += ", " + std::to_string(e.count) + " items";
    if (e.angles > 1)
        s += ", " + std::to_string(e.angles) + " angles (angles 2 to " + std::to_string(e.angles) +
             ": " + std::to_string(e.mixedAngleSeconds) + " s)";
    s += "\n#   average " + std::to_string(e.averageKbps) + " kbit/s, maximum " +
         std::to_string(e.maximumKbps) + " kbit/s";
    if (e.count > 1 || e.angles > 1)
        s += std::string("; encode every ") +
             (e.count > 1 && e.angles > 1 ? "item and angle"
              : e.count > 1               ? "item"
                                          : "angle") +
             " with these settings";
    s += "\n";
    if (!e.audio.empty() || e.subpictures > 0) {
        std::string streams;
        for (const TargetAudio& a : e.audio)
            streams += (streams.empty() ? "" : ", ") + commentText(a.format) + " " +
                       std::to_string(a.kbps) + " kbit/s";
        if (e.subpictures > 0)
            streams += (streams.empty() ? "" : "; ") +
                       plural(e.subpictures, "subpicture stream", "subpicture streams");
        s += "#   planned beside it (not encoded here): " + streams + "\n";
    }
    return s;
}

std::string sourceVariables(const EncoderTargets& t, bool (*encodable)(const EncoderTarget&)) {
    std::string s;
    for (const EncoderTarget& e : t.targets)
        if (encodable(e)) {
            const std::string v = inputVariable(e);
            s += ": \"${" + v + ":=" + v + "}\"\n";
        }
    s += "\n";
    for (const EncoderTarget& e : t.targets)
        if (encodable(e)) {
            const std::string v = inputVariable(e);
            s += "[ \"$" + v + "\" != " + v + " ] || missing " + v + "\n";
        }
    return s;
}

std::string heading(const EncoderTargets& t, std::string_view tool) {
    std::string s = "#!/bin/sh\n";
    s += "# " + std::string(tool) + " encoder targets of \"" + commentText(t.projectName) + "\" (" +
         commentText(t.discType) + ", " + (t.pal ? "PAL" : "NTSC") + "), written by Quorvex " +
         Globals::kProjectVersion + ".\n#\n";
    return s;
}

constexpr std::string_view kRatesNote =
    "# Each row is encoded at its planned average video rate with its highest permitted rate\n"
    "# as the peak, both rounded down to whole kbit/s so that no encode takes more room than\n"
    "# the plan gave it. Audio and subpictures are not encoded here: the comment above each row\n"
    "# lists what the plan holds beside its video.\n#\n";

// How the author names the sources; the example takes the first source the script needs.
std::string sourcesNote(const EncoderTargets& t, bool (*encodable)(const EncoderTarget&)) {
    std::string example = "INPUT_Main_Feature";
    for (const EncoderTarget& e : t.targets)
        if (encodable(e)) {
            example = inputVariable(e);
            break;
        }
    return "# Before running, set each INPUT_<stem> below to the source file of its row:\n"
           "# replace the placeholder after \":=\" (keep the quotes), or set it in the\n"
           "# environment, as in\n"
           "#   " +
           example + "=/path/to/source sh this-script.sh\n" +
           "# Outputs are written to the current folder; existing ones are replaced.\n";
}

constexpr std::string_view kMissingFunction =
    "missing() {\n"
    "    echo \"Set $1 to the source file of its row before running this script.\" >&2\n"
    "    exit 1\n"
    "}\n\n";

bool ffmpegCanEncode(const EncoderTarget& e) {
    const CodecCommands* c = commandsFor(e.codec);
    return c && !c->ffmpegEncoder.empty();
}

bool handbrakeCanEncode(const EncoderTarget& e) {
    const CodecCommands* c = commandsFor(e.codec);
    return c && !c->handbrakeEncoder.empty();
}

std::string ffmpegPass(const EncoderTarget& e, const CodecCommands& c, bool pal, int pass) {
    std::string s = "ffmpeg -nostdin -y -i \"$" + inputVariable(e) + "\" -map 0:v:0";
    if (isDvdVideo(e)) {
        // The target comes first: the rates after it replace the ones it sets.
        s += pal ? " -target pal-dvd" : " -target ntsc-dvd";
    } else {
        s += " -c:v " + std::string(c.ffmpegEncoder);
        if (e.frame.width > 0)
            s += " -s " + std::to_string(e.frame.width) + "x" + std::to_string(e.frame.height);
        s += " -pix_fmt yuv420p";
    }
    // With the stream specifier, as the DVD target sets them: a plain -maxrate would not
    // replace its 9000k.
    s += " -b:v " + std::to_string(e.averageKbps) + "k -maxrate:v " +
         std::to_string(e.maximumKbps) + "k -bufsize:v " + ffmpegBits(bufferBits(e, c));
    s += " -pass " + std::to_string(pass) + " -passlogfile " + shellQuoted(e.stem + "-passlog");
    // The first pass writes to the same muxer as the second: with ffmpeg's null muxer it would
    // keep the source's frame timing, and a source at another frame rate than the target's then
    // gives the second pass more frames than the first pass logged.
    s += " -f " + std::string(c.ffmpegMuxer) + " " +
         (pass == 1 ? std::string("/dev/null") : shellQuoted(e.stem + "." + std::string(c.ending)));
    return s + "\n";
}

std::string handbrakeLine(const EncoderTarget& e, const CodecCommands& c) {
    std::string options;
    if (e.codec == CodecFamily::H264)
        options = "vbv-maxrate=" + std::to_string(e.maximumKbps) +
                  ":vbv-bufsize=" + std::to_string(bufferBits(e, c) / 1000);
    else // libavcodec's own options, in bits
        options = "maxrate=" + std::to_string(e.maximumKbps * 1000LL) +
                  ":bufsize=" + std::to_string(bufferBits(e, c));
    return "HandBrakeCLI -i \"$" + inputVariable(e) + "\" -o " + shellQuoted(e.stem + ".mkv") +
           " -f av_mkv -e " + std::string(c.handbrakeEncoder) + " --vb " +
           std::to_string(e.averageKbps) + " --multi-pass --encopts " + shellQuoted(options) +
           " -a none\n";
}

std::string codecLabel(const EncoderTarget& e) {
    switch (e.codec) {
    case CodecFamily::Mpeg1:
        return "MPEG-1";
    case CodecFamily::Vc1:
        return "VC-1";
    default:
        return "this video type";
    }
}

} // namespace

std::string inputVariable(const EncoderTarget& target) {
    return "INPUT_" + target.stem;
}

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

std::string commentText(std::string_view text) {
    return textutil::displayable(text, textutil::ShownIn::Terminal);
}

std::string ffmpegScript(const EncoderTargets& t) {
    std::string s = heading(t, "ffmpeg");
    s += kRatesNote;
    s += "# Two passes per row; the second writes the video as an elementary stream\n"
         "# (<stem>.m2v, .m1v or .264), the first leaves its analysis in <stem>-passlog-0.log.\n"
         "# SD MPEG-2 rows use ffmpeg's DVD target for the project's standard.\n#\n";
    s += sourcesNote(t, ffmpegCanEncode);
    s += "set -e\n\n";
    s += kMissingFunction;
    s += sourceVariables(t, ffmpegCanEncode);
    for (const EncoderTarget& e : t.targets) {
        s += "\n" + describe(e);
        const CodecCommands* c = commandsFor(e.codec);
        if (!ffmpegCanEncode(e)) {
            s += "#   ffmpeg has no encoder for " + codecLabel(e) +
                 ": encode this row with one that has, at the rates above.\n";
            continue;
        }
        s += ffmpegPass(e, *c, t.pal, 1);
        s += ffmpegPass(e, *c, t.pal, 2);
    }
    return s;
}

std::string handbrakeScript(const EncoderTargets& t) {
    std::string s = heading(t, "HandBrakeCLI");
    s += kRatesNote;
    s += "# One HandBrakeCLI run per row with two passes (--multi-pass: HandBrakeCLI 1.7 and\n"
         "# later; older versions call it --two-pass), the video alone in <stem>.mkv. Set the\n"
         "# frame size and rate to suit your source and disc (the comment names the planned\n"
         "# video type).\n#\n";
    s += sourcesNote(t, handbrakeCanEncode);
    s += "set -e\n\n";
    s += kMissingFunction;
    s += sourceVariables(t, handbrakeCanEncode);
    for (const EncoderTarget& e : t.targets) {
        s += "\n" + describe(e);
        if (!handbrakeCanEncode(e)) {
            s += "#   HandBrakeCLI has no encoder for " + codecLabel(e) +
                 ": encode this row with one that has, at the rates above.\n";
            continue;
        }
        s += handbrakeLine(e, *commandsFor(e.codec));
    }
    return s;
}

#include "engine/mediarow.h"

#include "common/textutil.h"
#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "engine/rowlist.h"
#include "engine/timecode.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace catalog;
using media::MediaInfo;
using media::MediaStream;
using media::StreamKind;

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

// --- Video ----------------------------------------------------------------------------------

enum class VideoCodec { Mpeg1, Mpeg2, H264, Vc1, Other };

VideoCodec videoCodecOf(std::string_view codec) {
    if (codec == "mpeg1video") return VideoCodec::Mpeg1;
    if (codec == "mpeg2video") return VideoCodec::Mpeg2;
    if (codec == "h264") return VideoCodec::H264;
    if (codec == "vc1") return VideoCodec::Vc1;
    return VideoCodec::Other;
}

// The video type of a picture: the first rule for the disc that matches its codec, its height
// (within minHeight to maxHeight) and, where the rule names one, its width.
struct VideoRule {
    VideoCodec codec;
    int minHeight;
    int maxHeight;
    int width;       // 0: any
    bool bluRayDisc; // the rule holds on a Blu-ray disc only
    int videoType;
};

constexpr VideoRule kVideoRules[] = {
    {VideoCodec::Mpeg2, 1080, 1080, 0, true, 10},    // BD MPEG-2 1920 x 1080
    {VideoCodec::H264, 1080, 1080, 0, true, 11},     // BD H.264 1920 x 1080
    {VideoCodec::Vc1, 1080, 1080, 0, true, 12},      // BD VC-1 1920 x 1080
    {VideoCodec::H264, 720, 720, 0, true, 13},       // BD H.264 1280 x 720p
    {VideoCodec::Mpeg1, 0, INT_MAX, 0, false, 0},    // SD MPEG-1, whatever its size
    {VideoCodec::Mpeg2, 1, 576, 0, false, 1},        // SD MPEG-2
    {VideoCodec::H264, 576, 576, 0, false, 3},       // HD H.264 720 x 576p
    {VideoCodec::H264, 480, 480, 0, false, 3},       // HD H.264 720 x 480p
    {VideoCodec::H264, 720, 720, 0, false, 4},       // HD H.264 1280 x 720p
    {VideoCodec::Mpeg2, 720, 720, 0, false, 6},      // HD MPEG-2 1280 x 720p
    {VideoCodec::Mpeg2, 1080, 1080, 1440, false, 7}, // HD MPEG-2 1440 x 1080i
    {VideoCodec::Mpeg2, 1080, 1080, 0, false, 8},    // HD MPEG-2 1920 x 1080i
};

std::optional<int> videoTypeOf(const MediaStream& video, bool bluRayDisc) {
    const VideoCodec codec = videoCodecOf(video.codec);
    for (const VideoRule& rule : kVideoRules)
        if (rule.codec == codec && (bluRayDisc || !rule.bluRayDisc) &&
            video.height >= rule.minHeight && video.height <= rule.maxHeight &&
            (rule.width == 0 || rule.width == video.width))
            return rule.videoType;
    return std::nullopt;
}

// The TV standard a picture belongs to by its height and frame rate; none for HD pictures and
// rates of neither.
enum class Standard { None, Pal, Ntsc };

Standard standardOf(const MediaStream& video) {
    if (video.frameRateNum <= 0 || video.frameRateDen <= 0) return Standard::None;
    const double rate = double(video.frameRateNum) / video.frameRateDen;
    const auto near = [rate](double r) { return std::abs(rate - r) < 0.01; };
    const int h = video.height;
    if ((h == 288 || h == 576) && (near(25) || near(50))) return Standard::Pal;
    if ((h == 240 || h == 480 || h == 486) &&
        (near(30000 / 1001.0) || near(60000 / 1001.0) || near(24000 / 1001.0)))
        return Standard::Ntsc;
    return Standard::None;
}

// "29.97", "25", "23.976": at most three decimals, without trailing zeros.
std::string frameRateText(const MediaStream& video) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(video.frameRateNum) / video.frameRateDen);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// The display aspect as the row's boxes know it: 16:9 for every wide picture (a wider film is
// letterboxed into 16:9), 4:3 around its own ratio (a square-pixel 352 x 288 and 720 x 576
// included).
std::string aspectOf(const MediaStream& video) {
    if (video.aspectNum <= 0 || video.aspectDen <= 0) return {};
    const double ratio = double(video.aspectNum) / video.aspectDen;
    if (ratio >= 1.6) return "16:9";
    if (ratio >= 1.2 && ratio <= 1.45) return "4:3";
    return {};
}

// --- Audio ----------------------------------------------------------------------------------

// The catalogue's name of the format a stream's codec is planned as; empty when there is none.
// A DTS-HD stream is planned by its profile on a Blu-ray disc, elsewhere as its DTS core.
std::string_view audioFormatOf(const MediaStream& audio, bool bluRayDisc) {
    const std::string_view codec = audio.codec;
    if (codec == "ac3") return "AC-3";
    if (codec == "eac3") return "DD+";
    if (codec == "dts" && bluRayDisc && audio.profile.starts_with("DTS-HD MA")) return "DTS-HD MA";
    if (codec == "dts" && bluRayDisc && audio.profile == "DTS-HD HRA") return "DTS-HD HR";
    if (codec == "dts") return "DTS";
    if (codec == "truehd") return "TrueHD";
    if (codec.starts_with("pcm_")) return "PCM";
    if (codec == "mp1" || codec == "mp2" || codec == "mp3") return "MPEG-1";
    return {};
}

// The entries of a format by rising rate.
std::vector<int> entriesOf(std::string_view format) {
    std::vector<int> entries;
    for (int i = 1; i < kAudioFormatCount; ++i)
        if (audioFormat(i).name == format) entries.push_back(i);
    std::stable_sort(entries.begin(), entries.end(),
                     [](int a, int b) { return audioFormat(a).kbit < audioFormat(b).kbit; });
    return entries;
}

// The stream's rate in bit/s; 0 when the file does not give it. PCM carries every sample.
std::int64_t bitsPerSecond(const MediaStream& audio) {
    if (audio.codec.starts_with("pcm_") && audio.channels > 0 && audio.sampleRate > 0 &&
        audio.bitsPerSample > 0)
        return std::int64_t{audio.channels} * audio.sampleRate * audio.bitsPerSample;
    return std::max<std::int64_t>(audio.bitRate, 0);
}

std::int64_t entryBits(int entry) {
    return std::int64_t{audioFormat(entry).kbit} * 1000;
}

// The smallest entry whose rate is at least `bits`, the largest where none is.
int smallestAtLeast(const std::vector<int>& entries, std::int64_t bits) {
    for (int entry : entries)
        if (entryBits(entry) >= bits) return entry;
    return entries.back();
}

// The format a track that its own format does not allow falls back to: DTS-HD to its DTS core,
// the others (Dolby's, above all) to AC-3, which every row allows.
std::string_view fallbackFormatOf(std::string_view format) {
    return format.starts_with("DTS") ? "DTS" : "AC-3";
}

// The allowed entry of `entries` nearest in rate to `entry`, the larger of two as near.
std::optional<int> nearestAllowed(const std::vector<int>& entries, int videoType, int entry) {
    std::optional<int> best;
    const auto distance = [entry](int e) {
        return std::abs(audioFormat(e).kbit - audioFormat(entry).kbit);
    };
    for (int e : entries) {
        if (!audioFormatAllowed(e, videoType)) continue;
        if (!best || distance(e) < distance(*best) ||
            (distance(e) == distance(*best) && audioFormat(e).kbit > audioFormat(*best).kbit))
            best = e;
    }
    return best;
}

// A stream as a note names it: its codec, and its rate where known ("aac 147 kBit/s").
std::string streamText(const MediaStream& audio) {
    const std::int64_t bits = bitsPerSecond(audio);
    return bits > 0 ? audio.codec + " " + std::to_string((bits + 500) / 1000) + " kBit/s"
                    : audio.codec;
}

// The catalogue entry of one audio stream, track `track` of a row of `videoType`.
int audioEntry(const MediaStream& audio, int track, int videoType, const MediaRowTarget& target,
               std::vector<std::string>& notes) {
    using namespace MediaTexts;
    const std::string number = std::to_string(track);
    const std::string_view format = audioFormatOf(audio, isBluRayDisc(target.discTypeID));
    std::vector<int> entries = entriesOf(format);
    const bool ownFormat = !entries.empty();
    if (!ownFormat) entries = entriesOf("AC-3");
    const std::int64_t bits = bitsPerSecond(audio);
    int entry = bits > 0 ? smallestAtLeast(entries, bits) : entries.back();

    if (!ownFormat)
        notes.push_back(textutil::filled(kNoteAudioNoFormat(),
                                         {number, streamText(audio), audioDisplayText(entry)}));
    else if (bits == 0)
        notes.push_back(textutil::filled(kNoteAudioRateUnknown(),
                                         {number, streamText(audio), audioDisplayText(entry)}));
    else if (entryBits(entry) < bits)
        notes.push_back(textutil::filled(kNoteAudioAboveEntries(),
                                         {number, streamText(audio), audioDisplayText(entry)}));

    if (!audioFormatAllowed(entry, videoType)) {
        std::optional<int> replacement = nearestAllowed(entries, videoType, entry);
        if (!replacement)
            replacement = nearestAllowed(entriesOf(fallbackFormatOf(format)), videoType, entry);
        if (!replacement) replacement = nearestAllowed(entriesOf("AC-3"), videoType, entry);
        if (!replacement) return entry; // no row is without an allowed AC-3 entry
        const int allowed = *replacement;
        notes.push_back(
            textutil::filled(kNoteAudioNotAllowed(),
                             {number, audioDisplayText(entry), videoTypeText(videoType, target.pal),
                              audioDisplayText(allowed)}));
        entry = allowed;
    }
    return entry;
}

// --- Duration -------------------------------------------------------------------------------

std::string longTimeCode(std::int64_t seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

// The container's duration, else the longest stream's, in whole seconds rounded up.
int rowSeconds(const MediaInfo& info, std::vector<std::string>& notes) {
    using namespace MediaTexts;
    std::optional<std::int64_t> us;
    if (info.durationMicroseconds && *info.durationMicroseconds > 0) us = info.durationMicroseconds;
    const bool fromContainer = us.has_value();
    if (!fromContainer)
        for (const MediaStream& s : info.streams)
            if (s.durationMicroseconds && *s.durationMicroseconds > 0)
                us = std::max(us.value_or(0), *s.durationMicroseconds);
    if (!us) {
        notes.push_back(kNoteDurationUnknown());
        return 0;
    }
    const std::int64_t seconds = *us / kMicrosecondsPerSecond + (*us % kMicrosecondsPerSecond != 0);
    if (fromContainer && info.durationEstimated) notes.push_back(kNoteDurationEstimated());
    if (fromContainer && info.dataEndsMicroseconds) {
        const std::int64_t data =
            (*info.dataEndsMicroseconds + kMicrosecondsPerSecond / 2) / kMicrosecondsPerSecond;
        notes.push_back(
            textutil::filled(kNoteCutShort(), {std::to_string(data), std::to_string(seconds)}));
    }
    if (seconds > timecode::kMaxSeconds) {
        notes.push_back(textutil::filled(kNoteDurationCapped(), {longTimeCode(seconds)}));
        return timecode::kMaxSeconds;
    }
    return static_cast<int>(seconds);
}

std::vector<const MediaStream*> streamsOf(const MediaInfo& info, StreamKind kind) {
    std::vector<const MediaStream*> found;
    for (const MediaStream& s : info.streams)
        if (s.kind == kind && !s.attachedPicture) found.push_back(&s);
    return found;
}

} // namespace

MediaRowTarget mediaRowTarget(const ProjectModel& m) {
    return {m.DiscTypeID, m.PAL, newCalculationRow(m, 0).VideoTypeIndex};
}

std::string mediaRowName(std::string_view path) {
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    std::string name;
    for (const char c : textutil::validUtf8(path)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            name += textutil::kReplacementCharacter;
        else
            name += c;
    }
    return name;
}

MediaRow mediaRow(const MediaInfo& info, const MediaRowTarget& target) {
    using namespace MediaTexts;
    MediaRow row;
    RowRecipe& recipe = row.recipe;
    recipe.name = mediaRowName(info.path);
    recipe.contentType = kVideo;
    recipe.count = 1;
    recipe.angles = 1;

    row.seconds = rowSeconds(info, row.notes);
    recipe.seconds = row.seconds;

    const int fallback = isVideoTypeIndex(target.fallbackVideoType) ? target.fallbackVideoType : 1;
    const std::vector<const MediaStream*> videos = streamsOf(info, StreamKind::Video);
    if (videos.empty()) {
        recipe.videoType = fallback;
        row.notes.push_back(
            textutil::filled(kNoteNoVideo(), {videoTypeText(fallback, target.pal)}));
    } else {
        const MediaStream& video = *videos.front();
        if (const auto type = videoTypeOf(video, isBluRayDisc(target.discTypeID))) {
            recipe.videoType = *type;
        } else {
            recipe.videoType = fallback;
            row.notes.push_back(
                textutil::filled(kNoteVideoUnknown(), {video.codec, std::to_string(video.width),
                                                       std::to_string(video.height),
                                                       videoTypeText(fallback, target.pal)}));
        }
        if (videos.size() > 1)
            row.notes.push_back(
                textutil::filled(kNoteMoreVideo(), {std::to_string(videos.size())}));
        const Standard standard = standardOf(video);
        if (standard == Standard::Ntsc && target.pal)
            row.notes.push_back(textutil::filled(kNoteNtscInPal(), {frameRateText(video)}));
        if (standard == Standard::Pal && !target.pal)
            row.notes.push_back(textutil::filled(kNotePalInNtsc(), {frameRateText(video)}));
        // A video type that is 16:9 only sets the box itself.
        row.aspect = aspectOf(video);
        recipe.wide = row.aspect == "16:9";
    }

    const std::vector<const MediaStream*> audios = streamsOf(info, StreamKind::Audio);
    for (std::size_t k = 0; k < audios.size() && k < recipe.audio.size(); ++k)
        recipe.audio[k] =
            audioEntry(*audios[k], static_cast<int>(k + 1), recipe.videoType, target, row.notes);
    if (audios.size() > recipe.audio.size())
        row.notes.push_back(textutil::filled(kNoteMoreAudio(), {std::to_string(audios.size())}));

    const std::size_t subtitles = streamsOf(info, StreamKind::Subtitle).size();
    recipe.subpictures = static_cast<int>(std::min<std::size_t>(subtitles, kMaxSubpictures));
    if (subtitles > kMaxSubpictures)
        row.notes.push_back(textutil::filled(kNoteMoreSubtitles(), {std::to_string(subtitles)}));
    return row;
}

std::string unreadableFilesText(const std::vector<media::ProbeError>& errors) {
    std::string text = MediaTexts::kUnreadableFiles();
    for (const media::ProbeError& e : errors) {
        std::string_view file = e.path;
        if (const auto slash = file.rfind('/'); slash != std::string_view::npos)
            file.remove_prefix(slash + 1);
        text += "\n" + textutil::filled(MediaTexts::kUnreadableFile(),
                                        {textutil::validUtf8(file), e.reason});
    }
    return text;
}

std::string mediaNotesText(const std::vector<MediaRow>& rows) {
    std::string text;
    for (const MediaRow& row : rows) {
        if (row.notes.empty()) continue;
        text += "\n" + row.recipe.name.value_or("");
        for (const std::string& note : row.notes) text += "\n    " + note;
    }
    return text.empty() ? text : MediaTexts::kNotesSummary() + text;
}

bool mediaRowsFit(const ProjectModel& m, std::size_t count) {
    return static_cast<std::size_t>(m.rowCount()) + count <=
           static_cast<std::size_t>(ProjectModel::kMaxRowIndex) + 1;
}

bool insertMediaRows(ProjectModel& m, int at, const std::vector<MediaRow>& rows) {
    if (at < 0 || at > m.rowCount() || !mediaRowsFit(m, rows.size())) return false;
    if (rows.empty()) return true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = at + static_cast<int>(i);
        rowlist::insert(m, row);
        buildRow(m, row, rows[i].recipe);
        m.row(row).mediaNotes = rows[i].notes;
    }
    calculateSettled(m);
    return true;
}

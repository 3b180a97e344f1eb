#include "engine/encodertargets.h"

#include "common/terminaltext.h"
#include "common/textutil.h"
#include "engine/projectmodel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

using namespace catalog;
using textutil::collapseBlanks;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// German letters keep their sound in a stem; every other letter beyond ASCII becomes "_".
struct Transliteration {
    std::string_view utf8;
    std::string_view ascii;
};
constexpr std::array<Transliteration, 7> kTransliterations{{
    {"\xC3\xA4", "ae"},
    {"\xC3\xB6", "oe"},
    {"\xC3\xBC", "ue"},
    {"\xC3\x84", "Ae"},
    {"\xC3\x96", "Oe"},
    {"\xC3\x9C", "Ue"},
    {"\xC3\x9F", "ss"},
}};

constexpr std::size_t kMaxStem = 40;

bool hasVideo(RowKind kind) {
    return kind == RowKind::Video || kind == RowKind::MotionMenu || kind == RowKind::Transition;
}

std::string lowered(std::string s) {
    for (char& c : s) c = textutil::asciiLower(c);
    return s;
}

// The files each tool writes: ffmpeg elementary video streams and the audio formats it has an
// encoder for, HandBrakeCLI H.264 in Matroska (its MPEG-2 is nothing a disc program takes).
struct VideoEnding {
    CodecFamily codec;
    std::string_view ffmpeg, handbrake;
};
constexpr std::array<VideoEnding, 3> kVideoEndings{{
    {CodecFamily::Mpeg1, "m1v", ""},
    {CodecFamily::Mpeg2, "m2v", ""},
    {CodecFamily::H264, "264", "mkv"},
}};

struct AudioEnding {
    std::string_view format;
    std::string_view ffmpeg;
};
constexpr std::array<AudioEnding, 4> kAudioEndings{{
    {"AC-3", "ac3"},
    {"DD+", "eac3"},
    {"MPEG-1", "mp2"},
    {"PCM", "wav"},
}};

std::string_view videoEnding(CodecFamily codec, EncoderTool tool) {
    for (const VideoEnding& v : kVideoEndings)
        if (v.codec == codec) return tool == EncoderTool::Ffmpeg ? v.ffmpeg : v.handbrake;
    return {};
}

std::string_view audioEnding(const TargetAudio& a, EncoderTool tool) {
    if (tool != EncoderTool::Ffmpeg) return {};
    // ffmpeg writes PCM samples of 16 or 24 bits, not the 20 of some disc layouts.
    if (a.format == "PCM") {
        const std::optional<PcmLayout> layout = pcmLayout(a.kbps);
        if (!layout || layout->bits == 20) return {};
    }
    for (const AudioEnding& e : kAudioEndings)
        if (e.format == a.format) return e.ffmpeg;
    return {};
}

// The names of a target's outputs in lower case; they are the same whatever the tool.
std::vector<std::string> outputNames(const EncoderTarget& e) {
    std::vector<std::string> names;
    for (const PlannedOutput& o : plannedOutputs(e, EncoderTool::Ffmpeg))
        names.push_back(lowered(o.name));
    return names;
}

bool anyTaken(const std::vector<std::string>& names, const std::set<std::string>& taken) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return taken.count(n) > 0; });
}

} // namespace

std::string_view codecName(CodecFamily codec) {
    switch (codec) {
    case CodecFamily::Mpeg1:
        return "mpeg1";
    case CodecFamily::Mpeg2:
        return "mpeg2";
    case CodecFamily::H264:
        return "h264";
    case CodecFamily::Vc1:
        return "vc1";
    case CodecFamily::Unknown:
        break;
    }
    return "unknown";
}

int kbpsRoundedDown(double mbitPerSecond) {
    if (!(mbitPerSecond > 0) || !std::isfinite(mbitPerSecond)) return 0;
    // No rate of any disc comes near this; it keeps the kbit/s within an int.
    if (mbitPerSecond >= 1e6) return 1'000'000'000;
    // The decimal the rate stands for, to twelve significant digits: 8.1665 is held as
    // 8.16649999..., and 9.8 - 0.5 - 0.448 as 8.85199999..., and rounding down the binary value
    // would lose a kbit/s the plan has. What the twelve digits drop is far below one bit/s.
    int wholeDigits = 1;
    for (double v = mbitPerSecond; v >= 10; v /= 10) ++wholeDigits;
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, mbitPerSecond,
                                         std::chars_format::fixed, 12 - wholeDigits);
    if (ec != std::errc{}) return 0;
    const std::string_view s(text, static_cast<std::size_t>(end - text));
    const auto point = s.find('.');
    int whole = 0;
    std::from_chars(s.data(), s.data() + std::min(point, s.size()), whole);
    int thousandths = 0;
    for (std::size_t k = 1; k <= 3; ++k)
        thousandths =
            thousandths * 10 +
            (point != std::string_view::npos && point + k < s.size() ? s[point + k] - '0' : 0);
    return whole * 1000 + thousandths;
}

std::string_view kindName(RowKind kind) {
    switch (kind) {
    case RowKind::Video:
        return "video";
    case RowKind::MotionMenu:
        return "motionMenu";
    case RowKind::StillMenu:
        return "stillMenu";
    case RowKind::Slideshow:
        return "slideshow";
    case RowKind::Transition:
        return "transition";
    case RowKind::Unknown:
        break;
    }
    return "unknown";
}

std::string fileStem(std::string_view name, int row) {
    std::string stem;
    for (std::size_t i = 0; i < name.size() && stem.size() < kMaxStem;) {
        const char c = name[i];
        if (isAsciiAlnum(c)) {
            stem += c;
            ++i;
            continue;
        }
        const auto german = std::find_if(
            kTransliterations.begin(), kTransliterations.end(),
            [&](const Transliteration& t) { return name.substr(i).starts_with(t.utf8); });
        if (german != kTransliterations.end()) {
            stem += german->ascii;
            i += german->utf8.size();
            continue;
        }
        // One "_" for a run of anything else, a character of several bytes included.
        if (!stem.empty() && stem.back() != '_') stem += '_';
        ++i;
        while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) ++i;
    }
    if (stem.size() > kMaxStem) stem.resize(kMaxStem);
    while (!stem.empty() && stem.back() == '_') stem.pop_back();
    if (stem.empty()) stem = "row" + std::to_string(row);
    return stem;
}

std::vector<PlannedOutput> plannedOutputs(const EncoderTarget& e, EncoderTool tool) {
    std::vector<PlannedOutput> outputs;
    const auto itemName = [&](int item) {
        return e.count > 1 ? e.stem + "_" + std::to_string(item) : e.stem;
    };
    const int peakLimit = [&] {
        const auto rules = videoStreamRules(e.videoTypeIndex, e.pal, e.wide, false);
        return rules ? rules->peakLimitKbps : 0;
    }();
    for (int item = 1; item <= e.count; ++item)
        for (int angle = 1; angle <= e.angles; ++angle) {
            PlannedOutput o;
            o.seconds = angle == 1 ? e.seconds : e.mixedAngleSeconds;
            if (o.seconds <= 0) continue;
            o.name = itemName(item) + (angle > 1 ? "_a" + std::to_string(angle) : "");
            o.ending = std::string(videoEnding(e.codec, tool));
            o.item = item;
            o.angle = angle;
            o.kbps = e.averageKbps;
            o.peakKbps = peakLimit > 0 ? std::min(e.maximumKbps, peakLimit) : e.maximumKbps;
            outputs.push_back(std::move(o));
        }
    const bool videoWritten = !videoEnding(e.codec, tool).empty();
    for (int item = 1; item <= e.count; ++item)
        for (const TargetAudio& a : e.audio) {
            PlannedOutput o;
            o.kind = OutputKind::Audio;
            o.name = itemName(item) + "_audio" + std::to_string(a.track);
            // A row whose video the tool cannot make is left whole, its audio too.
            o.ending = videoWritten ? std::string(audioEnding(a, tool)) : std::string();
            o.item = item;
            o.track = a.track;
            o.seconds = e.seconds;
            o.kbps = o.peakKbps = a.kbps;
            o.format = a.format;
            o.timesPlanned = e.angles;
            outputs.push_back(std::move(o));
        }
    return outputs;
}

EncoderTargets encoderTargets(const ProjectModel& m) {
    EncoderTargets t;
    t.projectName = m.NameEFProjet;
    t.author = m.NameEFAuthor;
    t.discTypeID = m.DiscTypeID;
    t.discType = isDiscTypeID(m.DiscTypeID) ? collapseBlanks(discType(m.DiscTypeID).name)
                                            : collapseBlanks(m.DiscType);
    t.pal = m.PAL;
    t.dvdPlusR = m.myDVDplusR;

    // Every output's name, in lower case: folders may not tell case apart, and a name that
    // another row's items, angles or tracks also make would have one file overwrite another.
    std::set<std::string> namesTaken;
    std::set<std::string> stemsTaken;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        const Row& r = m.row(i);
        const RowKind kind = r.kind();
        if (!r.ContentBerechne || !hasVideo(kind)) continue;
        if (r.SekundeVideo <= 0 || r.AnzahlVideo <= 0) continue;

        EncoderTarget e;
        e.row = i;
        e.name = r.ContentName;
        e.kind = kind;
        e.videoTypeIndex = r.VideoTypeIndex;
        if (isVideoTypeIndex(r.VideoTypeIndex))
            e.videoType = collapseBlanks(videoTypeText(r.VideoTypeIndex, m.PAL));
        e.codec = codecFamily(r.VideoTypeIndex);
        e.pal = m.PAL;
        e.wide = r.SechzehnZuNeun;
        const auto rules = videoStreamRules(r.VideoTypeIndex, m.PAL, e.wide, false);
        e.frame = rules ? rules->frame : frameSize(r.VideoTypeIndex, m.PAL);
        e.seconds = r.SekundeVideo;
        e.count = r.AnzahlVideo;
        // As the calculation counts them: further angles only on Video and Transition rows.
        const bool anglesCount = kind != RowKind::MotionMenu;
        e.angles = anglesCount ? std::clamp(r.Angles, kMinAngles, kMaxAngles) : 1;
        e.mixedAngleSeconds = e.angles > 1 ? std::max(r.SekundeMixedAngle2(), 0) : 0;
        e.maximumKbps = kbpsRoundedDown(r.MaxAvarageDataRate);
        e.averageKbps = std::min(kbpsRoundedDown(r.AvarageDataRate), e.maximumKbps);

        // The tracks the calculation counts: all eight on Video and Transition rows, the
        // first on menus.
        const int tracks = anglesCount ? kAudioTracks : 1;
        for (int k = 1; k <= tracks; ++k) {
            const AudioTrack& a = r.audio(k);
            if (a.Index == 0 || !isAudioFormatIndex(a.Index)) continue;
            e.audio.push_back({k, std::string(audioFormat(a.Index).name), a.MBit});
        }
        e.subpictures = r.Subpictures;

        const std::string base = fileStem(r.ContentName, i);
        e.stem = base;
        for (int n = 2; stemsTaken.count(lowered(e.stem)) || anyTaken(outputNames(e), namesTaken);
             ++n)
            e.stem = base + "_" + std::to_string(n);
        stemsTaken.insert(lowered(e.stem));
        for (std::string& name : outputNames(e)) namesTaken.insert(std::move(name));
        t.targets.push_back(std::move(e));
    }
    return t;
}

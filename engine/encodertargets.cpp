#include "engine/encodertargets.h"

#include "common/textutil.h"
#include "engine/projectmodel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

using namespace catalog;

namespace {

// The catalogue's names carry runs of blanks meant for a proportional font.
std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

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

CodecFamily codecFamily(int videoTypeIndex) {
    if (!isVideoTypeIndex(videoTypeIndex)) return CodecFamily::Unknown;
    struct Named {
        std::string_view token;
        CodecFamily codec;
    };
    static constexpr std::array<Named, 4> kNamed{{{"MPEG-1", CodecFamily::Mpeg1},
                                                  {"MPEG-2", CodecFamily::Mpeg2},
                                                  {"H.264", CodecFamily::H264},
                                                  {"VC-1", CodecFamily::Vc1}}};
    const std::string_view text = videoType(videoTypeIndex).palText;
    for (const Named& n : kNamed)
        if (text.find(n.token) != std::string_view::npos) return n.codec;
    return CodecFamily::Unknown;
}

FrameSize frameSize(int videoTypeIndex, bool pal) {
    if (!isVideoTypeIndex(videoTypeIndex)) return {};
    const std::string_view text = videoTypeText(videoTypeIndex, pal);
    const auto x = text.find(" x ");
    if (x == std::string_view::npos) return {};
    std::size_t begin = x;
    while (begin > 0 && isDigit(text[begin - 1])) --begin;
    FrameSize f;
    const auto w = std::from_chars(text.data() + begin, text.data() + x, f.width);
    const auto h = std::from_chars(text.data() + x + 3, text.data() + text.size(), f.height);
    if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{}) return {};
    return f;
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

EncoderTargets encoderTargets(const ProjectModel& m) {
    EncoderTargets t;
    t.projectName = m.NameEFProjet;
    t.author = m.NameEFAuthor;
    t.discTypeID = m.DiscTypeID;
    t.discType = isDiscTypeID(m.DiscTypeID) ? collapseBlanks(discType(m.DiscTypeID).name)
                                            : collapseBlanks(m.DiscType);
    t.pal = m.PAL;
    t.dvdPlusR = m.myDVDplusR;

    std::set<std::string> stemsTaken; // lower case: folders may not tell case apart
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
        e.frame = frameSize(r.VideoTypeIndex, m.PAL);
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
            e.audio.push_back({std::string(audioFormat(a.Index).name), a.MBit});
        }
        e.subpictures = r.Subpictures;

        std::string stem = fileStem(r.ContentName, i);
        for (int n = 2; stemsTaken.count(lowered(stem)); ++n)
            stem = fileStem(r.ContentName, i) + "_" + std::to_string(n);
        stemsTaken.insert(lowered(stem));
        e.stem = std::move(stem);
        t.targets.push_back(std::move(e));
    }
    return t;
}

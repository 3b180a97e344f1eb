/*
 * Holds the fixed catalogues as constant tables indexed by the ids and indices stored in projects,
 * and answers lookups on them. The disc and video tables are read directly. The audio table is
 * assembled at compile time from three parts, and static_asserts tie those parts to the header's
 * counts. The comma-joined name lists and the audio display texts are built once, on the first
 * call, and are then held in function-local statics. The returned references stay valid for the
 * whole run of the program. Each table entry keeps its index, so a stored index always refers to
 * the same entry.
 */
#include "engine/catalogues.h"

#include "texts/sprachmodul.h"

#include <cassert>
#include <iterator>

namespace catalog {
namespace {

using LB = LayerBreakChoice;

// The index is the disc type id, so the order matters: the header's kDefaultDiscTypeID 4 must stay
// DVD-5, and kFirstBluRayDiscType 11 must stay BD-25. Of these entries, only DVD-5 allows the
// DVD+R reduction. The double-sided DVDs allow ROM data on side 2.
constexpr std::array<DiscTypeInfo, kDiscTypeCount> kDiscTypes{{
    {"DVD-1      ss/sl       8cm", 11680, 1, 1, false, false, LB::None},
    {"DVD-2      ss/dl       8cm", 21280, 2, 1, false, false, LB::Choosable},
    {"DVD-3      ds/sl       8cm", 23360, 2, 2, true, false, LB::Choosable},
    {"DVD-4      ds/dl       8cm", 42560, 4, 2, true, false, LB::Choosable},
    {"DVD-5      ss/sl      12cm", 37600, 1, 1, false, true, LB::None},
    {"DVD-9      ss/dl      12cm", 68320, 2, 1, false, true, LB::Choosable},
    {"DVD-10    ds/sl      12cm", 75200, 2, 2, true, false, LB::Choosable},
    {"DVD-14    ds/dl/sl  12cm", 105920, 3, 2, true, false, LB::NotAnalysed},
    {"DVD-18    ds/dl      12cm", 136640, 4, 2, true, false, LB::Choosable},
    {"HD-15      ss/sl       12cm", 120000, 1, 1, false, false, LB::None},
    {"HD-30      ss/dl       12cm", 240000, 2, 1, false, false, LB::Choosable},
    // A pressed layer holds 12,219,392 sectors of 2048 bytes (200,202.5 megabits); BD-100 holds
    // 100,103,356,416 bytes over its three layers. Both are taken down to whole megabits per layer.
    {"BD-25      ss/sl      12cm", 200202, 1, 1, false, false, LB::None},
    {"BD-50      ss/dl      12cm", 400404, 2, 1, false, false, LB::Choosable},
    {"BD-100    ss/tl      12cm", 800826, 3, 1, false, false, LB::None},
}};

using A = AngleLimits;
constexpr FormatClass k1080 = FormatClass::F1080i16zu9;
constexpr FormatClass k720 = FormatClass::F720p16zu9;

// Entries 2 and 9 are the separator lines: "-" texts, zero rates and FormatClass::None. They leave
// angleLimits and bluRay at their defaults, Flat and false. Only the last four entries set bluRay.
constexpr std::array<VideoTypeInfo, kVideoTypeCount> kVideoTypes{{
    {"SD MPEG-1 320 x 240", "SD MPEG-1 352 x 480", 0.5, 1.85, FormatClass::F288i, false, A::Flat},
    {"SD MPEG-2 720 x 576", "SD MPEG-2 720 x 480", 2.0, 9.8, FormatClass::F576i, false, A::SD},
    {"-", "-", 0.0, 0.0, FormatClass::None, false},
    {"HD H.264    720 x 576p", "HD H.264    720 x 480p", 1.5, 29.4, FormatClass::F576p16zu9, true,
     A::HD},
    {"HD H.264    1280 x 720p", "HD H.264    1280 x 720p", 1.5, 29.4, k720, true, A::HD},
    {"HD MPEG-2 720 x 576p", "HD MPEG-2 720 x 480p", 2.0, 29.4, FormatClass::F576p16zu9, true,
     A::HD},
    {"HD MPEG-2 1280 x 720p", "HD MPEG-2 1280 x 720p", 2.0, 29.4, k720, true, A::HD},
    {"HD MPEG-2 1440 x 1080i", "HD MPEG-2 1440 x 1080i", 2.0, 29.4, FormatClass::F1080i4zu3, false,
     A::HD},
    {"HD MPEG-2 1920 x 1080i", "HD MPEG-2 1920 x 1080i", 2.0, 29.4, k1080, true, A::HD},
    {"-", "-", 0.0, 0.0, FormatClass::None, false},
    // Blu-ray allows 40 MBit/s of video whatever the angle count.
    {"BD MPEG-2 1920 x 1080", "BD MPEG-2 1920 x 1080", 2.0, 40, k1080, true, A::Flat, true},
    {"BD H.264    1920 x 1080", "BD H.264    1920 x 1080", 1.5, 40, k1080, true, A::Flat, true},
    {"BD VC-1      1920 x 1080", "BD VC-1      1920 x 1080", 1.5, 40, k1080, true, A::Flat, true},
    {"BD H.264    1280 x 720p", "BD H.264    1280 x 720p", 1.5, 40, k720, true, A::Flat, true},
}};

// Entry 0, with an empty name and 0 kBit/s, means no audio. These 29 entries fill indices 0 to 28.
constexpr AudioFormat kDvdAudioFormats[] = {
    {"", 0},       {"MPEG-1", 64}, {"AC-3", 96},  {"AC-3", 112}, {"AC-3", 128}, {"AC-3", 160},
    {"AC-3", 192}, {"AC-3", 224},  {"AC-3", 256}, {"AC-3", 320}, {"AC-3", 384}, {"AC-3", 448},
    {"PCM", 768},  {"PCM", 960},   {"PCM", 1152}, {"PCM", 1536}, {"PCM", 1920}, {"PCM", 2304},
    {"PCM", 2880}, {"PCM", 3072},  {"PCM", 3456}, {"PCM", 3840}, {"PCM", 4608}, {"PCM", 4800},
    {"PCM", 5376}, {"PCM", 5760},  {"PCM", 6144}, {"DTS", 754},  {"DTS", 1509},
};

// TrueHD and DTS-HD MA vary their rate: their entries are planning averages, the last of each
// the format's peak.
constexpr AudioFormat kBluRayAudioFormats[] = {
    {"AC-3", 512},        {"AC-3", 576},       {"AC-3", 640},       {"DD+", 768},
    {"DD+", 1024},        {"DD+", 1280},       {"DD+", 1536},       {"PCM", 6912},
    {"PCM", 9216},        {"PCM", 13824},      {"PCM", 18432},      {"PCM", 27648},
    {"TrueHD", 3000},     {"TrueHD", 4500},    {"TrueHD", 6000},    {"TrueHD", 9000},
    {"TrueHD", 18000},    {"DTS-HD HR", 2046}, {"DTS-HD HR", 3840}, {"DTS-HD HR", 5760},
    {"DTS-HD MA", 3000},  {"DTS-HD MA", 4500}, {"DTS-HD MA", 6000}, {"DTS-HD MA", 9000},
    {"DTS-HD MA", 24500},
};

// MPEG-1 Layer II beyond the 64 kBit/s of the DVD entries, as DVD-Video allows it; on every row.
constexpr AudioFormat kMpegAudioFormats[] = {
    {"MPEG-1", 128}, {"MPEG-1", 160}, {"MPEG-1", 192}, {"MPEG-1", 224},
    {"MPEG-1", 256}, {"MPEG-1", 320}, {"MPEG-1", 384},
};

// These three checks fail the build if an array gains or loses an entry without the header's index
// constants following it.
static_assert(std::size(kDvdAudioFormats) == kFirstBluRayAudioFormat);
static_assert(kFirstBluRayAudioFormat + std::size(kBluRayAudioFormats) == kFirstMpegAudioFormat);
static_assert(kFirstMpegAudioFormat + std::size(kMpegAudioFormats) == kAudioFormatCount);

// Later entries follow the earlier ones, so every existing index keeps its entry.
constexpr std::array<AudioFormat, kAudioFormatCount> kAudioFormats = [] {
    // The array starts value-initialised and is filled in order: the DVD part, then the Blu-ray
    // part, then the MPEG part.
    std::array<AudioFormat, kAudioFormatCount> all{};
    std::size_t i = 0;
    for (const AudioFormat& f : kDvdAudioFormats) all[i++] = f;
    // The Blu-ray part gets bluRayOnly here rather than in its own literals. That flag is what
    // makes audioFormatAllowed keep these entries to Blu-ray rows.
    for (const AudioFormat& f : kBluRayAudioFormats) all[i++] = {f.name, f.kbit, true};
    for (const AudioFormat& f : kMpegAudioFormats) all[i++] = f;
    return all;
}();

// Accepts any range whose elements convert to string_view. A comma is added before each text once
// the list is non-empty, so {"a","b","c"} gives "a,b,c".
std::string joinWithCommas(auto&& texts) {
    std::string list;
    for (std::string_view t : texts) {
        if (!list.empty()) list += ',';
        list += t;
    }
    return list;
}

} // namespace

bool isDiscTypeID(int id) {
    return id >= 0 && id < kDiscTypeCount;
}

bool isBluRayDisc(int id) {
    // The Blu-ray discs are ids 11 to 13, the last three entries.
    return isDiscTypeID(id) && id >= kFirstBluRayDiscType;
}

const DiscTypeInfo& discType(int id) {
    // The id is only asserted, so callers check isDiscTypeID first. The assert is absent when
    // NDEBUG is defined.
    assert(isDiscTypeID(id));
    return kDiscTypes[static_cast<std::size_t>(id)];
}

const std::string& discTypeNameList() {
    // The list is built on the first call and reused after that.
    static const std::string list = [] {
        std::array<std::string_view, kDiscTypeCount> names{};
        for (int i = 0; i < kDiscTypeCount; ++i) names[i] = kDiscTypes[i].name;
        return joinWithCommas(names);
    }();
    return list;
}

bool isVideoSeparator(int index) {
    return index == kVideoSeparatorIndex || index == kBluRaySeparatorIndex;
}

bool isVideoTypeIndex(int index) {
    // Counts from 0 to 13, leaving out the separators 2 and 9.
    return index >= 0 && index < kVideoTypeCount && !isVideoSeparator(index);
}

const VideoTypeInfo& videoType(int index) {
    // Unlike isVideoTypeIndex, this accepts the separators and returns their "-" entries, so
    // videoTypeList can include them.
    assert(index >= 0 && index < kVideoTypeCount);
    return kVideoTypes[static_cast<std::size_t>(index)];
}

std::string_view videoTypeText(int index, bool pal) {
    const VideoTypeInfo& v = videoType(index);
    return pal ? v.palText : v.ntscText;
}

const std::string& videoTypeList(bool pal) {
    static const auto build = [](bool p) {
        std::array<std::string_view, kVideoTypeCount> texts{};
        for (int i = 0; i < kVideoTypeCount; ++i) texts[i] = videoTypeText(i, p);
        return joinWithCommas(texts);
    };
    // Both standards' lists are built on the first call, whichever standard that call asks for.
    static const std::string palList = build(true);
    static const std::string ntscList = build(false);
    return pal ? palList : ntscList;
}

// An invalid index or a separator gives 0. Angle counts of 1 or less, 0 and negatives included,
// take the one-angle rate. SD example: type 1 with 6 angles falls past the checks for 1 and 5 and
// returns 7.5. HD types give 29.4 for one angle and 24.0 for any more.
double maxDataRate(int videoTypeIndex, int angles) {
    if (!isVideoTypeIndex(videoTypeIndex)) return 0.0;
    const VideoTypeInfo& v = videoType(videoTypeIndex);
    switch (v.angleLimits) {
    case AngleLimits::Flat:
        break;
    case AngleLimits::SD:
        if (angles <= 1) return v.maxRate1;
        if (angles <= 5) return 8.0;
        if (angles <= 8) return 7.5;
        return 7.0;
    case AngleLimits::HD:
        return angles <= 1 ? v.maxRate1 : 24.0;
    }
    // Flat types end here with their one-angle rate, so the Blu-ray types give 40 and MPEG-1 gives
    // 1.85.
    return v.maxRate1;
}

bool isBluRayVideoType(int index) {
    return isVideoTypeIndex(index) && videoType(index).bluRay;
}

bool isContentTypeIndex(int index) {
    return index >= 0 && index < kContentTypeCount;
}

const std::string& contentTypeName(int index) {
    static const std::string kFixed[] = {"Video", "Motion-Menu", "Still-Menu", "Slideshow"};
    static const std::string kNone;
    // The transition name comes from SprachModul at each call. The other four names are fixed, and
    // any other index gets the shared empty string.
    if (index == kTransition) return SprachModul::txtTransition();
    return index >= 0 && index < kTransition ? kFixed[index] : kNone;
}

RowKind rowKind(int contentTypeIndex) {
    switch (contentTypeIndex) {
    case kVideo:
        return RowKind::Video;
    case kMotionMenu:
        return RowKind::MotionMenu;
    case kStillMenu:
        return RowKind::StillMenu;
    case kSlideshow:
        return RowKind::Slideshow;
    case kTransition:
        return RowKind::Transition;
    default:
        return RowKind::Unknown;
    }
}

bool isAudioFormatIndex(int index) {
    return index >= 0 && index < kAudioFormatCount;
}

const AudioFormat& audioFormat(int index) {
    assert(isAudioFormatIndex(index));
    return kAudioFormats[static_cast<std::size_t>(index)];
}

bool audioFormatAllowed(int audioIndex, int videoTypeIndex) {
    // Entries that are not Blu-ray-only pass for any videoTypeIndex, even an invalid one. Blu-ray
    // entries need one of the Blu-ray video types, 10 to 13.
    return isAudioFormatIndex(audioIndex) &&
           (!audioFormat(audioIndex).bluRayOnly || isBluRayVideoType(videoTypeIndex));
}

const std::string& audioDisplayText(int index) {
    static const std::array<std::string, kAudioFormatCount> texts = [] {
        std::array<std::string, kAudioFormatCount> t;
        // The loop starts at 1, so entry 0 keeps an empty text. Entry 2 becomes "AC-3  96 kBit/s".
        for (int i = 1; i < kAudioFormatCount; ++i)
            t[i] = std::string(kAudioFormats[i].name) + "  " +
                   std::to_string(kAudioFormats[i].kbit) + " kBit/s";
        return t;
    }();
    // The check runs after the table exists, so an invalid index in the first call still builds
    // the table first.
    assert(isAudioFormatIndex(index));
    return texts[static_cast<std::size_t>(index)];
}

} // namespace catalog

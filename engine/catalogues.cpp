#include "engine/catalogues.h"

#include "texts/sprachmodul.h"

#include <cassert>

namespace catalog {
namespace {

constexpr std::array<DiscTypeInfo, kDiscTypeCount> kDiscTypes{{
    {"DVD-1      ss/sl       8cm", 11680, 1, 1, false, false},
    {"DVD-2      ss/dl       8cm", 21280, 2, 1, false, false},
    {"DVD-3      ds/sl       8cm", 23360, 2, 2, true, false},
    {"DVD-4      ds/dl       8cm", 42560, 4, 2, true, false},
    {"DVD-5      ss/sl      12cm", 37600, 1, 1, false, true},
    {"DVD-9      ss/dl      12cm", 68320, 2, 1, false, true},
    {"DVD-10    ds/sl      12cm", 75200, 2, 2, true, false},
    {"DVD-14    ds/dl/sl  12cm", 105920, 3, 2, true, false},
    {"DVD-18    ds/dl      12cm", 136640, 4, 2, true, false},
    {"HD-15      ss/sl       12cm", 120000, 1, 1, false, false},
    {"HD-30      ss/dl       12cm", 240000, 2, 1, false, false},
}};

constexpr std::array<VideoTypeInfo, kVideoTypeCount> kVideoTypes{{
    {"SD MPEG-1 320 x 240", "SD MPEG-1 352 x 480", 0.5, 1.85, FormatClass::F288i, false},
    {"SD MPEG-2 720 x 576", "SD MPEG-2 720 x 480", 2.0, 9.8, FormatClass::F576i, false},
    {"-", "-", 0.0, 0.0, FormatClass::None, false},
    {"HD H.264    720 x 576p", "HD H.264    720 x 480p", 1.5, 29.4, FormatClass::F576p16zu9, true},
    {"HD H.264    1280 x 720p", "HD H.264    1280 x 720p", 1.5, 29.4, FormatClass::F720p16zu9,
     true},
    {"HD MPEG-2 720 x 576p", "HD MPEG-2 720 x 480p", 2.0, 29.4, FormatClass::F576p16zu9, true},
    {"HD MPEG-2 1280 x 720p", "HD MPEG-2 1280 x 720p", 2.0, 29.4, FormatClass::F720p16zu9, true},
    {"HD MPEG-2 1440 x 1080i", "HD MPEG-2 1440 x 1080i", 2.0, 29.4, FormatClass::F1080i4zu3, false},
    {"HD MPEG-2 1920 x 1080i", "HD MPEG-2 1920 x 1080i", 2.0, 29.4, FormatClass::F1080i16zu9, true},
}};

constexpr std::array<AudioFormat, kAudioFormatCount> kAudioFormats{{
    {"", 0},       {"MPEG-1", 64}, {"AC-3", 96},  {"AC-3", 112}, {"AC-3", 128}, {"AC-3", 160},
    {"AC-3", 192}, {"AC-3", 224},  {"AC-3", 256}, {"AC-3", 320}, {"AC-3", 384}, {"AC-3", 448},
    {"PCM", 768},  {"PCM", 960},   {"PCM", 1152}, {"PCM", 1536}, {"PCM", 1920}, {"PCM", 2304},
    {"PCM", 2880}, {"PCM", 3072},  {"PCM", 3456}, {"PCM", 3840}, {"PCM", 4608}, {"PCM", 4800},
    {"PCM", 5376}, {"PCM", 5760},  {"PCM", 6144}, {"DTS", 754},  {"DTS", 1509},
}};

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

const DiscTypeInfo& discType(int id) {
    assert(isDiscTypeID(id));
    return kDiscTypes[static_cast<std::size_t>(id)];
}

const std::string& discTypeNameList() {
    static const std::string list = [] {
        std::array<std::string_view, kDiscTypeCount> names{};
        for (int i = 0; i < kDiscTypeCount; ++i) names[i] = kDiscTypes[i].name;
        return joinWithCommas(names);
    }();
    return list;
}

bool isVideoTypeIndex(int index) {
    return index >= 0 && index < kVideoTypeCount && index != kVideoSeparatorIndex;
}

const VideoTypeInfo& videoType(int index) {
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
    static const std::string palList = build(true);
    static const std::string ntscList = build(false);
    return pal ? palList : ntscList;
}

double maxDataRate(int videoTypeIndex, int angles) {
    if (videoTypeIndex == 0) return 1.85;
    if (videoTypeIndex == 1) {
        if (angles <= 1) return 9.8;
        if (angles <= 5) return 8.0;
        if (angles <= 8) return 7.5;
        return 7.0;
    }
    if (videoTypeIndex >= 3 && videoTypeIndex < kVideoTypeCount) return angles <= 1 ? 29.4 : 24.0;
    return 0.0;
}

bool isContentTypeIndex(int index) {
    return index >= 0 && index < kContentTypeCount;
}

const std::string& contentTypeName(int index) {
    static const std::string kFixed[] = {"Video", "Motion-Menu", "Still-Menu", "Slideshow"};
    static const std::string kNone;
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

const std::string& audioDisplayText(int index) {
    static const std::array<std::string, kAudioFormatCount> texts = [] {
        std::array<std::string, kAudioFormatCount> t;
        for (int i = 1; i < kAudioFormatCount; ++i)
            t[i] = std::string(kAudioFormats[i].name) + "  " +
                   std::to_string(kAudioFormats[i].kbit) + " kBit/s";
        return t;
    }();
    assert(isAudioFormatIndex(index));
    return texts[static_cast<std::size_t>(index)];
}

} // namespace catalog

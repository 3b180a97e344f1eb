#pragma once
// The fixed catalogues behind every number: disc types, video types, content types, audio
// formats, and the units in which sizes and rates are held.

#include <array>
#include <string>
#include <string_view>

namespace catalog {

// --- Units ---------------------------------------------------------------------------------
// Sizes are megabits (10^6 bits). Megabytes are decimal; gigabytes are 2^30 bytes.
inline constexpr double kMbitPerMB = 8.0;
inline constexpr double kMbitPerGB = 8589.934592;
inline constexpr double kMenuLimitMbit = 8589.934592; // one gigabyte of menus
inline constexpr double megabytes(double mbit) {
    return mbit / kMbitPerMB;
}
inline constexpr double gigabytes(double mbit) {
    return mbit / kMbitPerGB;
}

// --- Disc types ------------------------------------------------------------------------------
inline constexpr int kDiscTypeCount = 14;
inline constexpr int kDefaultDiscTypeID = 4;    // DVD-5
inline constexpr int kFirstBluRayDiscType = 11; // BD-25, BD-50 and BD-100 come last

// What the layer-break view offers on a disc: a break to choose (two- and four-layer discs),
// none (single-layer discs, and BD-100, whose layers are filled in order), or no analysis at all
// (DVD-14, whose box keeps its state).
enum class LayerBreakChoice { None, Choosable, NotAnalysed };

struct DiscTypeInfo {
    std::string_view name; // the runs of blanks are part of the name
    int capacityMbit;      // whole disc, both sides together
    int layers;            // recording layers over all sides
    int sides;
    bool secondRomSide; // ROM data may also go on side 2; the per-side limit is half the disc
    bool dvdPlusR;      // the DVD+R reduction may be switched on
    LayerBreakChoice layerBreak;
};

bool isDiscTypeID(int id);
bool isBluRayDisc(int id);
// The entry of a valid id; callers check isDiscTypeID for outside input.
const DiscTypeInfo& discType(int id);
// The display names as the one comma-separated list the catalogue is held as.
const std::string& discTypeNameList();

// --- TV standard and video types ------------------------------------------------------------
inline constexpr int kVideoTypeCount = 14;
// The separator lines of the video type list: before the HD types and before the Blu-ray types.
inline constexpr int kVideoSeparatorIndex = 2;
inline constexpr int kBluRaySeparatorIndex = 9;

// Which member of each family of per-format settings a video type uses.
enum class FormatClass { None, F288i, F576i, F576p16zu9, F720p16zu9, F1080i4zu3, F1080i16zu9 };

// How a video type's maximum rate falls with the angle count.
enum class AngleLimits {
    Flat, // the same for every angle count (MPEG-1, Blu-ray)
    SD,   // 9.8, then 8.0 from 2, 7.5 from 6 and 7.0 at 9 angles
    HD,   // 29.4, then 24.0 from 2 angles
};

struct VideoTypeInfo {
    std::string_view palText;
    std::string_view ntscText;
    double minRate;  // MBit/s
    double maxRate1; // MBit/s with one angle
    FormatClass formatClass;
    bool only16zu9; // choosing it sets the 16:9 flag, which then cannot be cleared
    AngleLimits angleLimits = AngleLimits::Flat;
    bool bluRay = false; // the row follows the Blu-ray rules and may carry Blu-ray audio
};

bool isVideoSeparator(int index);
bool isVideoTypeIndex(int index);          // 0..13 but not a separator
const VideoTypeInfo& videoType(int index); // 0..13, the separators included
std::string_view videoTypeText(int index, bool pal);
// The texts of the standard as the comma-separated list the catalogue is held as.
const std::string& videoTypeList(bool pal);
// MaxDataRate of a video type for an angle count.
double maxDataRate(int videoTypeIndex, int angles);
bool isBluRayVideoType(int index);

// The highest total rate of a Blu-ray stream, MBit/s: video, audio and subpictures together.
inline constexpr double kBluRayStreamMaxRate = 48.0;

// --- Content types ---------------------------------------------------------------------------
enum ContentTypeIndex {
    kVideo = 0,
    kMotionMenu = 1,
    kStillMenu = 2,
    kSlideshow = 3,
    kTransition = 4
};
inline constexpr int kContentTypeCount = 5;

bool isContentTypeIndex(int index);
// The name a row of the type carries (ContentTypeBez): four fixed names and the localized
// transition name; empty for an index that names no type.
const std::string& contentTypeName(int index);

// The kind of a row, from its content type index; Unknown for an index that names no type.
enum class RowKind { Video, MotionMenu, StillMenu, Slideshow, Transition, Unknown };
RowKind rowKind(int contentTypeIndex);

// --- Angles, subpicture streams --------------------------------------------------------------
inline constexpr int kMinAngles = 1;
inline constexpr int kMaxAngles = 9;
inline constexpr int kMaxSubpictures = 32;
// The count field takes five digits.
inline constexpr int kMaxCount = 99999;

// --- Audio formats ---------------------------------------------------------------------------
inline constexpr int kAudioFormatCount = 61; // entry 0 is "no audio"
inline constexpr int kFirstBluRayAudioFormat = 29;
// MPEG-1 Layer II at the rates DVD-Video allows above 64 kBit/s, appended after the Blu-ray
// entries so that every stored index keeps its entry.
inline constexpr int kFirstMpegAudioFormat = 54;
inline constexpr int kAudioTracks = 8;

struct AudioFormat {
    std::string_view name;
    int kbit; // TrueHD and DTS-HD MA vary: a planning average, the last entry the format's peak
    bool bluRayOnly = false;
};

bool isAudioFormatIndex(int index);
const AudioFormat& audioFormat(int index);
// Whether a track of a row of this video type may carry the entry: the Blu-ray entries only on
// rows of a Blu-ray video type; entry 0 and the others everywhere.
bool audioFormatAllowed(int audioIndex, int videoTypeIndex);
// As shown in the audio pop-up: name, two blanks, rate, " kBit/s"; empty for entry 0.
const std::string& audioDisplayText(int index);

} // namespace catalog

/*
 * Derives which of a row's controls accept input, and the text rules of its count and name fields.
 * rowControlStates narrows the struct's defaults by lock, content type, angle count and video
 * type; countValue normalises the text before parsing it, so it never parses an empty one.
 */
#include "engine/rowcontrols.h"

#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"

using namespace catalog;

RowControlStates rowControlStates(const Row& r) {
    RowControlStates s;
    // A locked row turns off every control the struct holds, leaving only locked set.
    if (!r.ContentOpen) {
        s = RowControlStates{};
        s.locked = true;
        s.nameField = s.countField = s.timeField = false;
        s.contentLabel = s.videoLabel = false;
        s.averageDrag = s.maxRateField = s.anglePopup = false;
        s.mixedAngleBox = s.mixedAngleField = false;
        for (bool& a : s.audio) a = false;
        s.subsPopup = false;
        s.box16zu9 = s.boxLetterbox = s.boxPanScan = false;
        s.aspectIconsOn = false;
        s.trackValues = false;
        return s;
    }

    const int type = r.ContentTypeIndex;
    const bool videoLike = type == kVideo || type == kTransition;
    s.averageDrag = s.maxRateField = (type == kVideo || type == kMotionMenu || type == kTransition);
    s.anglePopup = videoLike;
    if (videoLike) {
        s.mixedAngleBox = r.Angles >= 2;
        s.mixedAngleField = r.Angles >= 2 && r.MixedAngle;
    }
    // The first audio track stays open for every content type; tracks 2 to 8 only for video and
    // transition rows.
    for (int k = 1; k < 8; ++k) s.audio[k] = videoLike;
    s.audio[0] = true;
    s.subsPopup = videoLike;

    const bool only16zu9 =
        isVideoTypeIndex(r.VideoTypeIndex) && videoType(r.VideoTypeIndex).only16zu9;
    // A type that allows only 16:9 leaves this box fixed.
    s.box16zu9 = !only16zu9;
    return s;
}

bool audioEntryEnabled(const Row& r, int audioIndex) {
    return audioFormatAllowed(audioIndex, r.VideoTypeIndex);
}

std::string normalizedCountText(std::string_view text) {
    // Compares as text: "-3" and "0.5" sort before "1" and become "1", while "1.5" and "2" stay as
    // typed.
    if (text.empty() || text <= std::string_view("1")) return "1";
    return std::string(text);
}

int countValue(std::string_view text) {
    return numfmt::truncateToInt(numfmt::parseTypedNumber(normalizedCountText(text)));
}

std::string filledNameText(std::string_view text, int rowIndex) {
    if (!text.empty()) return std::string(text);
    return SprachModul::txtTitle() + " " + std::to_string(rowIndex + 1);
}

#pragma once
// The element names of a project file by position: the seventeen children of ProjectSettings
// and the eighty-seven children of a ProjectContent row block. The writer writes them in this
// order and the reader names them in its messages.

#include <array>
#include <string>

namespace OpenSaveProject {

inline constexpr int kSettingsChildren = 17;
inline constexpr int kRowChildren = 87;

// Positions inside ProjectSettings.
enum SettingsPos {
    kProjectDate = 0,
    kProjectName,
    kProjectAuthor,
    kProjectNotes,
    kStandardPAL,
    kProjectDiscTypeID,
    kProjectDiscTypeName,
    kProjectDiscMaxMBit,
    kProjectDVDplusRPercent,
    kProjectDVDplusR,
    kProjectDiscHeadroomPercent,
    kProjectDiscHeadroomValue,
    kProjectDataRateHeadroom,
    kProjectRomData1,
    kProjectRomData2,
    kProjectRomData,
    kProjectNumberOfContent,
};

// Positions inside a row block; the angle and audio families are computed.
enum RowPos {
    kContentID = 0,
    kContentName,
    kContentComputing,
    kContentOpen,
    kContentCount,
    kContentContentTypeID,
    kContentContentTypeName,
    kContentVideoTypeID,
    kContentVideoTypeName,
    kContentVideoTypeMinMBit,
    kContentVideoTypeMaxMBit,
    kContentMinDataRate,
    kContentComputedMaxDataRate,
    kContentAvarageDataRate,
    kContentCSS,
    kContentAngles,
    kMixedAngles,
    kContentLocationSide = 75,
    kContentLocationLayer,
    kContentSubs16to9,
    kContentSubsLetterbox,
    kContentSubsPanScan,
    kContentSubsCount,
    kContentSubsSecS1,
    kContentSubsSecStringS1,
    kComputedMBitVideo,
    kComputedMBitAudio,
    kComputedMBitSubs,
    kComputedMBitTotal,
};

// Angle k (1..9): its seconds and its time code.
constexpr int angleSecondsPos(int k) {
    return 17 + 2 * (k - 1);
}
constexpr int angleCodePos(int k) {
    return 18 + 2 * (k - 1);
}
// Audio track k (1..8): format index, name, rate, seconds, time code.
constexpr int audioPos(int k, int field) {
    return 35 + 5 * (k - 1) + field;
}
enum AudioField { kAudioIndex = 0, kAudioName, kAudioKBit, kAudioSec, kAudioSecString };

const std::array<std::string, kSettingsChildren>& settingsElementNames();
const std::array<std::string, kRowChildren>& rowElementNames();

} // namespace OpenSaveProject

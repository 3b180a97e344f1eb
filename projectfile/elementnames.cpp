/*
 * Builds the two name tables once, on first call, and returns them by reference. Each index is the
 * position of that element in its parent, as the enums and position functions of the header define
 * it. The row table holds 17 fixed names, then nine angles (17..34) of seconds and time code, then
 * eight audio tracks (35..74) of five fields each, then 12 fixed names (75..86), which fills all
 * 87 slots.
 */
#include "projectfile/elementnames.h"

namespace OpenSaveProject {

const std::array<std::string, kSettingsChildren>& settingsElementNames() {
    // The names are listed in SettingsPos order, because the reader takes the name at each
    // position as the one the element there must carry.
    static const std::array<std::string, kSettingsChildren> names{"ProjectDate",
                                                                  "ProjectName",
                                                                  "ProjectAuthor",
                                                                  "ProjectNotes",
                                                                  "StandardPAL",
                                                                  "ProjectDiscTypeID",
                                                                  "ProjectDiscTypeName",
                                                                  "ProjectDiscMaxMBit",
                                                                  "ProjectDVDplusRPercent",
                                                                  "ProjectDVDplusR",
                                                                  "ProjectDiscHeadroomPercent",
                                                                  "ProjectDiscHeadroomValue",
                                                                  "ProjectDataRateHeadroom",
                                                                  "ProjectRomData1",
                                                                  "ProjectRomData2",
                                                                  "ProjectRomData",
                                                                  "ProjectNumberOfContent"};
    return names;
}

const std::array<std::string, kRowChildren>& rowElementNames() {
    // An immediately called lambda fills the computed families, so the table is still built only
    // once.
    static const std::array<std::string, kRowChildren> names = [] {
        std::array<std::string, kRowChildren> n;
        const char* head[] = {"ContentID",
                              "ContentName",
                              "ContentComputing",
                              "ContentOpen",
                              "ContentCount",
                              "ContentContentTypeID",
                              "ContentContentTypeName",
                              "ContentVideoTypeID",
                              "ContentVideoTypeName",
                              "ContentVideoTypeMinMBit",
                              "ContentVideoTypeMaxMBit",
                              "ContentMinDataRate",
                              "ContentComputedMaxDataRate",
                              "ContentAvarageDataRate",
                              "ContentCSS",
                              "ContentAngles",
                              "MixedAngles"};
        // These are positions 0..16, up to kMixedAngles.
        for (int i = 0; i < 17; ++i) n[i] = head[i];
        for (int k = 1; k <= 9; ++k) {
            // Angle 2 gives ContentSecV2 at 19 and ContentSecStringV2 at 20.
            n[angleSecondsPos(k)] = "ContentSecV" + std::to_string(k);
            n[angleCodePos(k)] = "ContentSecStringV" + std::to_string(k);
        }
        const char* audio[] = {"ContentIndexA", "ContentNameA", "ContentKBitA", "ContentSecA",
                               "ContentSecStringA"};
        for (int k = 1; k <= 8; ++k)
            for (int f = 0; f < 5; ++f) n[audioPos(k, f)] = audio[f] + std::to_string(k);
        const char* tail[] = {
            "ContentLocationSide",  "ContentLocationLayer",   "ContentSubs16to9",
            "ContentSubsLetterbox", "ContentSubsPanScan",     "ContentSubsCount",
            "ContentSubsSecS1",     "ContentSubsSecStringS1", "ComputedMBitVideo",
            "ComputedMBitAudio",    "ComputedMBitSubs",       "ComputedMBitTotal"};
        // Track 8's last field ends at 74, so the tail begins at kContentLocationSide, 75, and
        // ends at 86.
        for (int i = 0; i < 12; ++i) n[kContentLocationSide + i] = tail[i];
        return n;
    }();
    return names;
}

} // namespace OpenSaveProject

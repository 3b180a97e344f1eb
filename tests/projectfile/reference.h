#pragma once
// The reference project of the file tests and helpers to read fixtures.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/rowrecipe.h"

#include "testfiles.h"

#include <string>

namespace fixture {

inline std::string dataPath(const std::string& name) {
    return std::string(QUORVEX_TEST_DATA) + "/" + name;
}

using testfiles::readFile;

// Replaces the first occurrence of `from` (which must be there) by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) return "(fixture text not found: " + from + ")";
    return text.replace(at, from.size(), to);
}

// Row i's block of a formatted text, as [begin, end) offsets.
inline std::pair<std::size_t, std::size_t> rowBlock(const std::string& text, int i) {
    const std::string start = "<ProjectContent ID=\"" + std::to_string(i) + "\">";
    const auto b = text.find(start);
    const auto e = text.find("</ProjectContent>", b) + std::string("</ProjectContent>").size();
    return {b, e};
}

// The same, replacing `from` by `to` inside row i only.
inline std::string replacedInRow(std::string text, int i, const std::string& from,
                                 const std::string& to) {
    const auto [b, e] = rowBlock(text, i);
    const auto at = text.find(from, b);
    if (at == std::string::npos || at >= e) return "(fixture text not found in row)";
    return text.replace(at, from.size(), to);
}

// Six rows on a DVD-9 with DVD+R: a video with three audio tracks (track 2 unused), mixed angles
// and subpictures, a motion menu, a still menu, a slideshow, a locked transition and an excluded
// video. The project name needs escaping and the author is empty.
inline ProjectModel referenceProject() {
    ProjectModel m = makeNewProject(5);
    m.NameEFProjet = "Tom & Jerry <Director's Cut>";
    m.NameEFAuthor = "";
    m.NameEFBeschreibung = "Reference project";
    DiscTypePopUpChanged(m, 5);
    ChbDVDPlusRChanged(m, true);
    m.controls.HeadroomDataRateMbit = "0.3";
    HeadroomGlobalFieldChange(m);
    m.controls.RomDataValue = "12.5";
    ROMFieldChange(m);

    buildRow(m, 0,
             {.name = "Feature 100%3C",
              .seconds = hms(1, 30, 0),
              .average = "5.5",
              .audio = {11, 0, 6, 28},
              .subpictures = 3,
              .wide = true,
              .letterbox = true,
              .angles = 3,
              .mixedAngle = true,
              .mixedAngleSeconds = hms(0, 10, 0)});
    buildRow(m, 1,
             {.name = "Main Menu",
              .contentType = catalog::kMotionMenu,
              .count = 2,
              .seconds = 45,
              .average = "6",
              .audio = {6},
              .wide = true});
    buildRow(m, 2, {.name = "Setup", .contentType = catalog::kStillMenu, .count = 4});
    buildRow(m, 3,
             {.name = "Gallery",
              .contentType = catalog::kSlideshow,
              .count = 30,
              .seconds = 5,
              .audio = {1}});
    buildRow(m, 4,
             {.name = "Wipe",
              .contentType = catalog::kTransition,
              .count = 3,
              .seconds = 4,
              .average = "7"});
    buildRow(
        m, 5,
        {.name = "Extra", .seconds = hms(0, 5, 0), .average = "4", .audio = {2}, .excluded = true});

    berechneContent(m);
    LockUnlock(m, 4);
    berechneContent(m);
    return m;
}

} // namespace fixture

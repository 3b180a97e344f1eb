// Writes the example projects of resources/examples through the project writer, so that they are
// exactly what the program itself saves. Usage: quorvex-make-examples OUTDIR

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/rowrecipe.h"
#include "projectfile/projectwriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One example project as plain data: the output file name, the project's name, author and notes,
// PAL, a disc type index, four texts for the disc fields in the form the window's controls hold
// them, the rows, and the rows to lock. build turns a recipe into a calculated model, and main
// saves it.
struct ProjectRecipe {
    // A bare file name; main joins it to OUTDIR.
    const char* file;
    const char* name;
    const char* author;
    const char* notes;
    bool pal;
    int discType;
    // Text, not numbers: build stores each of the four texts in m.controls and then calls the
    // matching change handler, as editing that field in the window would.
    const char* headroomPercent;
    const char* dataRateHeadroom;
    const char* romMB;
    const char* rom2MB;
    std::vector<RowRecipe> rows; // a row without an average rate takes the highest allowed
    // Zero-based row indices, passed to LockUnlock once the averages have settled.
    std::vector<int> lockedRows;
};

// Builds the project through the same operations the window's handlers use.
ProjectModel build(const ProjectRecipe& p) {
    // makeNewProject is given the last row index, one less than the row count, so a recipe with
    // ten rows passes 9.
    ProjectModel m = makeNewProject(static_cast<int>(p.rows.size()) - 1);
    m.NameEFProjet = p.name;
    m.NameEFAuthor = p.author;
    m.NameEFBeschreibung = p.notes;
    // PAL is set before BuildVideoTypePopUp and DiscTypePopUpChanged run, so both see its final
    // value.
    m.PAL = p.pal;
    BuildVideoTypePopUp(m);
    DiscTypePopUpChanged(m, p.discType);
    // Each field is set first and its handler called right after, in the order the window would
    // use, so that every handler sees the new text.
    m.controls.DiscHeadroomProzent = p.headroomPercent;
    HeadroomGlobalDiscProzentChange(m);
    m.controls.HeadroomDataRateMbit = p.dataRateHeadroom;
    HeadroomGlobalFieldChange(m);
    m.controls.RomDataValue = p.romMB;
    ROMFieldChange(m);
    m.controls.RomDataValue2 = p.rom2MB;
    ROMFieldChange2(m);

    for (int i = 0; i < static_cast<int>(p.rows.size()); ++i) {
        // A copy, so filling in the default average leaves the recipe itself unchanged.
        RowRecipe r = p.rows[static_cast<std::size_t>(i)];
        // The still menus and slideshows in the recipes give no average, so they get this text as
        // well.
        if (!r.average) r.average = "99";
        // buildRow receives the index i, so the order of a recipe's rows is the project's row
        // order.
        buildRow(m, i, r);
    }
    // The second run reads the averages back from their two-decimal fields, as every later
    // edit in the window would; the files then hold the values a reopened project keeps.
    berechneContent(m);
    berechneContent(m);
    // Locking comes only after the two runs, so locked rows hold the settled values; a third run
    // follows only when some row was locked.
    for (int i : p.lockedRows) LockUnlock(m, i);
    if (!p.lockedRows.empty()) berechneContent(m);
    return m;
}

// Audio format entries of the catalogue.
constexpr int kMpeg1 = 1, kAc3_192 = 6, kAc3_448 = 11, kPcm1536 = 15, kPcm4608 = 22, kDts1509 = 28;
// Like the audio entries above, the next lines are catalogue indices used as they stand: video
// types for the rows' .videoType and a disc type for a recipe.
constexpr int kAc3_640 = 31, kDdPlus768 = 32, kPcm6912 = 36, kDtsHdMa9000 = 52;
constexpr int kSdMpeg2 = 1, kHdH264_720p = 4, kHdMpeg2_1080i = 8;
constexpr int kBdMpeg2 = 10, kBdH264 = 11, kBdVc1 = 12, kBdH264_720p = 13;
// Only the last recipe uses this constant; the other recipes pass their disc type as a plain
// number.
constexpr int kBD50 = 12;
using catalog::kMotionMenu, catalog::kSlideshow, catalog::kStillMenu, catalog::kTransition;

// Four recipes, each written to its own file; only the concert recipe locks a row, row 5, "Encore
// (final mix)".
std::vector<ProjectRecipe> examples() {
    // Brace initialisation fills ProjectRecipe's fields in declaration order, so the positional
    // values after the notes are pal, discType, headroomPercent, dataRateHeadroom, romMB and
    // rom2MB, then the rows and the locked rows; the rows themselves use designated initialisers.
    return {
        {"feature-film-dvd9.qvxproj",
         "The Lighthouse Keeper",
         "North Shore Pictures",
         "Two-disc edition, disc 1: feature with German and English 5.1 & commentary",
         true,
         5,
         "4",
         "0.2",
         "45",
         "0",
         {
             {.name = "Main Feature",
              .seconds = hms(1, 52, 30),
              .average = "5.6",
              .audio = {kAc3_448, kAc3_448, kAc3_192},
              .subpictures = 6,
              .wide = true,
              .letterbox = true},
             {.name = "Making-of",
              .seconds = hms(0, 24, 10),
              .average = "4.2",
              .audio = {kAc3_192},
              .subpictures = 2,
              .wide = true,
              .letterbox = true},
             {.name = "Deleted Scenes",
              .count = 6,
              .seconds = hms(0, 2, 30),
              .average = "4",
              .audio = {kAc3_192},
              .subpictures = 2,
              .wide = true},
             {.name = "Trailer",
              .count = 2,
              .seconds = hms(0, 2, 5),
              .average = "6.5",
              .audio = {kAc3_448, kAc3_448},
              .wide = true},
             {.name = "Alternative Ending",
              .seconds = hms(0, 6, 40),
              .average = "5",
              .audio = {kAc3_192},
              .subpictures = 2,
              .wide = true,
              .excluded = true},
             {.name = "Main Menu",
              .contentType = kMotionMenu,
              .seconds = 45,
              .average = "6",
              .audio = {kAc3_192},
              .wide = true},
             {.name = "Scene Selection",
              .contentType = kMotionMenu,
              .count = 4,
              .seconds = 20,
              .average = "5",
              .audio = {kAc3_192},
              .wide = true},
             {.name = "Audio Setup", .contentType = kStillMenu, .count = 2, .wide = true},
             {.name = "Extras Menu", .contentType = kStillMenu, .wide = true},
             {.name = "Chapter Transition",
              .contentType = kTransition,
              .count = 3,
              .seconds = 4,
              .average = "6",
              .audio = {kAc3_192},
              .wide = true},
         },
         {}},
        {"slideshow-dvd5.xml",
         "Family Album 2025",
         "",
         "Holiday photos with music for the grandparents",
         false,
         4,
         "5",
         "0",
         "120",
         "0",
         {
             {.name = "Welcome", .contentType = kStillMenu, .audio = {kMpeg1}},
             {.name = "Summer at the Lake",
              .contentType = kSlideshow,
              .count = 140,
              .seconds = 8,
              .audio = {kPcm1536}},
             {.name = "Winter in the Alps",
              .contentType = kSlideshow,
              .count = 85,
              .seconds = 6,
              .audio = {kMpeg1}},
             {.name = "Birthday Party",
              .seconds = hms(0, 42, 15),
              .average = "6",
              .audio = {kAc3_192}},
             {.name = "Credits", .seconds = hms(0, 1, 30), .average = "4", .audio = {kMpeg1}},
         },
         {}},
        {"concert-hd30.qvxproj",
         "Live at the Harbour Stage",
         "Blue Hour Concerts",
         "Full concert, three songs with four camera angles",
         true,
         10,
         "3",
         "0.5",
         "250",
         "0",
         {
             {.name = "Concert",
              .videoType = kHdMpeg2_1080i,
              .seconds = hms(1, 45, 0),
              .average = "14",
              .audio = {kPcm1536, kAc3_448},
              .subpictures = 2,
              .wide = true,
              .angles = 4,
              .mixedAngle = true,
              .mixedAngleSeconds = hms(0, 16, 30)},
             {.name = "Backstage",
              .videoType = kHdH264_720p,
              .seconds = hms(0, 30, 0),
              .average = "12",
              .audio = {kAc3_448},
              .subpictures = 2,
              .wide = true},
             {.name = "Main Menu",
              .contentType = kMotionMenu,
              .videoType = kHdMpeg2_1080i,
              .seconds = hms(0, 1, 0),
              .average = "15",
              .audio = {kAc3_448},
              .wide = true},
             {.name = "Song Selection",
              .contentType = kStillMenu,
              .videoType = kHdMpeg2_1080i,
              .count = 3,
              .wide = true},
             {.name = "Photo Gallery",
              .contentType = kSlideshow,
              .videoType = kHdMpeg2_1080i,
              .count = 60,
              .seconds = 5,
              .audio = {kAc3_192},
              .wide = true},
             {.name = "Encore (final mix)",
              .videoType = kHdMpeg2_1080i,
              .seconds = hms(0, 8, 30),
              .average = "18",
              .audio = {kPcm4608, kDts1509},
              .subpictures = 2,
              .wide = true},
             {.name = "Song Transition",
              .contentType = kTransition,
              .videoType = kHdMpeg2_1080i,
              .count = 12,
              .seconds = 3,
              .average = "15",
              .audio = {kAc3_448},
              .wide = true},
         },
         {5}},
        {"feature-film-bd50.qvxproj",
         "The Lighthouse Keeper (Blu-ray)",
         "North Shore Pictures",
         "Blu-ray edition: feature in DTS-HD MA with two AC-3 tracks, extras in 720p",
         true,
         kBD50,
         "6",
         "0.5",
         "500",
         "0",
         {
             {.name = "Main Feature",
              .videoType = kBdH264,
              .seconds = hms(2, 10, 0),
              .average = "24",
              .audio = {kDtsHdMa9000, kAc3_640, kAc3_640},
              .subpictures = 4,
              .wide = true},
             {.name = "Making-of",
              .videoType = kBdH264_720p,
              .seconds = hms(0, 45, 0),
              .average = "12",
              .audio = {kDdPlus768},
              .subpictures = 2,
              .wide = true},
             {.name = "Deleted Scenes",
              .videoType = kBdH264,
              .count = 5,
              .seconds = hms(0, 4, 0),
              .average = "18",
              .audio = {kAc3_640},
              .subpictures = 2,
              .wide = true},
             {.name = "Trailer",
              .videoType = kBdMpeg2,
              .count = 2,
              .seconds = hms(0, 2, 20),
              .average = "25",
              .audio = {kPcm6912},
              .subpictures = 1,
              .wide = true},
             {.name = "Lighthouse Tour",
              .videoType = kBdVc1,
              .seconds = hms(0, 8, 0),
              .average = "20",
              .audio = {kAc3_640},
              .subpictures = 1,
              .wide = true,
              .angles = 3},
             {.name = "Main Menu",
              .contentType = kMotionMenu,
              .videoType = kBdH264,
              .seconds = hms(0, 1, 0),
              .average = "15",
              .audio = {kAc3_640},
              .wide = true},
             {.name = "Scene Selection",
              .contentType = kStillMenu,
              .videoType = kBdH264,
              .count = 8,
              .wide = true},
             {.name = "Photo Gallery",
              .contentType = kSlideshow,
              .videoType = kBdH264_720p,
              .count = 40,
              .seconds = 6,
              .audio = {kAc3_640},
              .wide = true},
         },
         {}},
    };
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted: the output folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvex-make-examples OUTDIR\n");
        return 64;
    }
    // Stays 0 unless a save fails; then it becomes 1, while the remaining examples are still
    // written.
    int status = 0;
    // Each recipe is built and saved in turn, and only the save reports an error here.
    for (const ProjectRecipe& recipe : examples()) {
        ProjectModel m = build(recipe);
        // Joined with '/' as given; the folder itself is not made here.
        const std::string path = std::string(argv[1]) + "/" + recipe.file;
        // A fixed save-date text instead of the current one, so the date written into the files
        // does not change from run to run.
        if (const auto error = OpenSaveProject::saveProjectFile(
                m, path, OpenSaveProject::SaveKind::SaveAs, "12/13/26-12:00:00")) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error->c_str());
            status = 1;
            continue;
        }
        // One line per written file, e.g. "out/concert-hd30.qvxproj: 87.35 % used", with " (does
        // not fit)" appended when the summary says the project does not fit.
        std::printf("%s: %.2f %% used%s\n", path.c_str(), m.summary.utilisation,
                    m.summary.fits ? "" : " (does not fit)");
    }
    return status;
}

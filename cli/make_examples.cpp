// Writes the example projects of resources/examples through the project writer, so that they are
// exactly what the program itself saves. Usage: quorvex-make-examples OUTDIR

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "engine/rowrecipe.h"
#include "projectfile/projectwriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct RowSpec {
    const char* name;
    int contentType;
    int videoType;
    int count;
    const char* duration; // typed time code
    const char* average;  // typed average rate, or nullptr for the highest allowed
    std::vector<int> audio;
    int subpictures = 0;
    bool wide = false, letterbox = false, panScan = false;
    int angles = 1;
    const char* mixedAngle = nullptr;
    bool excluded = false;
    bool locked = false;
};

struct ProjectRecipe {
    const char* file;
    const char* name;
    const char* author;
    const char* notes;
    bool pal;
    int discType;
    const char* headroomPercent;
    const char* dataRateHeadroom;
    const char* romMB;
    const char* rom2MB;
    std::vector<RowSpec> rows;
};

// Builds the project through the same operations the window's handlers use.
ProjectModel build(const ProjectRecipe& p) {
    ProjectModel m = makeNewProject(static_cast<int>(p.rows.size()) - 1);
    m.NameEFProjet = p.name;
    m.NameEFAuthor = p.author;
    m.NameEFBeschreibung = p.notes;
    m.PAL = p.pal;
    BuildVideoTypePopUp(m);
    DiscTypePopUpChanged(m, p.discType);
    m.controls.DiscHeadroomProzent = p.headroomPercent;
    HeadroomGlobalDiscProzentChange(m);
    m.controls.HeadroomDataRateMbit = p.dataRateHeadroom;
    HeadroomGlobalFieldChange(m);
    m.controls.RomDataValue = p.romMB;
    ROMFieldChange(m);
    m.controls.RomDataValue2 = p.rom2MB;
    ROMFieldChange2(m);

    for (int i = 0; i < static_cast<int>(p.rows.size()); ++i) {
        const RowSpec& spec = p.rows[static_cast<std::size_t>(i)];
        RowRecipe r;
        r.name = spec.name;
        r.contentType = spec.contentType;
        r.videoType = spec.videoType;
        r.count = spec.count;
        r.duration = spec.duration;
        r.angles = spec.angles;
        r.mixedAngle = spec.mixedAngle != nullptr;
        if (spec.mixedAngle) r.mixedAngleDuration = spec.mixedAngle;
        r.subpictures = spec.subpictures;
        r.wide = spec.wide;
        r.letterbox = spec.letterbox;
        r.panScan = spec.panScan;
        for (std::size_t k = 0; k < spec.audio.size() && k < r.audio.size(); ++k)
            r.audio[k] = spec.audio[k];
        r.average = spec.average ? spec.average : "99";
        r.excluded = spec.excluded;
        buildRow(m, i, r);
    }
    // The second run reads the averages back from their two-decimal fields, as every later
    // edit in the window would; the files then hold the values a reopened project keeps.
    berechneContent(m);
    berechneContent(m);
    // Locking keeps a row's results as they are now.
    bool locked = false;
    for (int i = 0; i < static_cast<int>(p.rows.size()); ++i)
        if (p.rows[static_cast<std::size_t>(i)].locked) {
            LockUnlock(m, i);
            locked = true;
        }
    if (locked) berechneContent(m);
    return m;
}

// Audio format entries of the catalogue.
constexpr int kMpeg1 = 1, kAc3_192 = 6, kAc3_448 = 11, kPcm1536 = 15, kPcm4608 = 22, kDts1509 = 28;
constexpr int kAc3_640 = 31, kDdPlus768 = 32, kPcm6912 = 36, kDtsHdMa9000 = 52;
constexpr int kVideo = 0, kMotionMenu = 1, kStillMenu = 2, kSlideshow = 3, kTransition = 4;
constexpr int kSdMpeg2 = 1, kHdH264_720p = 4, kHdMpeg2_1080i = 8;
constexpr int kBdMpeg2 = 10, kBdH264 = 11, kBdVc1 = 12, kBdH264_720p = 13;
constexpr int kBD50 = 12;

std::vector<ProjectRecipe> examples() {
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
             {"Main Feature",
              kVideo,
              kSdMpeg2,
              1,
              "015230",
              "5.6",
              {kAc3_448, kAc3_448, kAc3_192},
              6,
              true,
              true},
             {"Making-of", kVideo, kSdMpeg2, 1, "002410", "4.2", {kAc3_192}, 2, true, true},
             {"Deleted Scenes", kVideo, kSdMpeg2, 6, "000230", "4", {kAc3_192}, 2, true},
             {"Trailer", kVideo, kSdMpeg2, 2, "000205", "6.5", {kAc3_448, kAc3_448}, 0, true},
             {"Alternative Ending",
              kVideo,
              kSdMpeg2,
              1,
              "000640",
              "5",
              {kAc3_192},
              2,
              true,
              false,
              false,
              1,
              nullptr,
              true},
             {"Main Menu", kMotionMenu, kSdMpeg2, 1, "000045", "6", {kAc3_192}, 0, true},
             {"Scene Selection", kMotionMenu, kSdMpeg2, 4, "000020", "5", {kAc3_192}, 0, true},
             {"Audio Setup", kStillMenu, kSdMpeg2, 2, "000000", nullptr, {}, 0, true},
             {"Extras Menu", kStillMenu, kSdMpeg2, 1, "000000", nullptr, {}, 0, true},
             {"Chapter Transition", kTransition, kSdMpeg2, 3, "000004", "6", {kAc3_192}, 0, true},
         }},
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
             {"Welcome", kStillMenu, kSdMpeg2, 1, "000000", nullptr, {kMpeg1}, 0},
             {"Summer at the Lake", kSlideshow, kSdMpeg2, 140, "000008", nullptr, {kPcm1536}},
             {"Winter in the Alps", kSlideshow, kSdMpeg2, 85, "000006", nullptr, {kMpeg1}},
             {"Birthday Party", kVideo, kSdMpeg2, 1, "004215", "6", {kAc3_192}, 0},
             {"Credits", kVideo, kSdMpeg2, 1, "000130", "4", {kMpeg1}, 0},
         }},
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
             {"Concert",
              kVideo,
              kHdMpeg2_1080i,
              1,
              "014500",
              "14",
              {kPcm1536, kAc3_448},
              2,
              true,
              false,
              false,
              4,
              "001630"},
             {"Backstage", kVideo, kHdH264_720p, 1, "003000", "12", {kAc3_448}, 2, true},
             {"Main Menu", kMotionMenu, kHdMpeg2_1080i, 1, "000100", "15", {kAc3_448}, 0, true},
             {"Song Selection", kStillMenu, kHdMpeg2_1080i, 3, "000000", nullptr, {}, 0, true},
             {"Photo Gallery",
              kSlideshow,
              kHdMpeg2_1080i,
              60,
              "000005",
              nullptr,
              {kAc3_192},
              0,
              true},
             {"Encore (final mix)",
              kVideo,
              kHdMpeg2_1080i,
              1,
              "000830",
              "18",
              {kPcm4608, kDts1509},
              2,
              true,
              false,
              false,
              1,
              nullptr,
              false,
              true},
             {"Song Transition",
              kTransition,
              kHdMpeg2_1080i,
              12,
              "000003",
              "15",
              {kAc3_448},
              0,
              true},
         }},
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
             {"Main Feature",
              kVideo,
              kBdH264,
              1,
              "021000",
              "24",
              {kDtsHdMa9000, kAc3_640, kAc3_640},
              4,
              true},
             {"Making-of", kVideo, kBdH264_720p, 1, "004500", "12", {kDdPlus768}, 2, true},
             {"Deleted Scenes", kVideo, kBdH264, 5, "000400", "18", {kAc3_640}, 2, true},
             {"Trailer", kVideo, kBdMpeg2, 2, "000220", "25", {kPcm6912}, 1, true},
             {"Lighthouse Tour",
              kVideo,
              kBdVc1,
              1,
              "000800",
              "20",
              {kAc3_640},
              1,
              true,
              false,
              false,
              3},
             {"Main Menu", kMotionMenu, kBdH264, 1, "000100", "15", {kAc3_640}, 0, true},
             {"Scene Selection", kStillMenu, kBdH264, 8, "000000", nullptr, {}, 0, true},
             {"Photo Gallery",
              kSlideshow,
              kBdH264_720p,
              40,
              "000006",
              nullptr,
              {kAc3_640},
              0,
              true},
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvex-make-examples OUTDIR\n");
        return 64;
    }
    int status = 0;
    for (const ProjectRecipe& recipe : examples()) {
        ProjectModel m = build(recipe);
        const std::string path = std::string(argv[1]) + "/" + recipe.file;
        if (const auto error = OpenSaveProject::saveProjectFile(
                m, path, OpenSaveProject::SaveKind::SaveAs, "12/13/26-12:00:00")) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error->c_str());
            status = 1;
            continue;
        }
        std::printf("%s: %.2f %% used%s\n", path.c_str(), m.summary.utilisation,
                    m.summary.fits ? "" : " (does not fit)");
    }
    return status;
}

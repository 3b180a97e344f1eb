// The check of the encodes against the plan on measurements made up here: which file goes to
// which row and output, what is missing, each row's status and the disc as checked, and Use
// Real Rates. (tests/media/test_checkencodes.cpp checks real encodes against ffprobe.)

#include "engine/encodecheck.h"
#include "engine/encodertargets.h"
#include "engine/summary.h"
#include "targetfixtures.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace targetfixtures;
using media::MeasuredFile;
using media::StreamKind;

namespace {

struct Stream {
    StreamKind kind;
    std::int64_t bytes;
};

MeasuredFile file(std::string path, std::vector<Stream> streams, std::int64_t overhead = 0) {
    MeasuredFile f;
    f.path = std::move(path);
    f.container = "test";
    for (const Stream& s : streams) {
        f.streams.push_back({s.kind, "codec", s.bytes, 1, std::nullopt});
        f.fileBytes += s.bytes;
    }
    f.fileBytes += overhead;
    return f;
}

// The bytes that hold `mbit` megabits.
std::int64_t bytesOf(double mbit) {
    return std::llround(mbit * 1e6 / 8);
}

// Row 0 "Feature": two tracks; row 1 "Extras": two items, one track; row 2 "Tour": two angles,
// one track; row 3 a still menu, which has no encoder target.
ProjectModel project() {
    ProjectModel m = testutil::newProject(3);
    RowRecipe feature = row(catalog::kVideo, kSdMpeg2, 100, "6.00");
    feature.name = "Feature";
    feature.audio[0] = kAc3_448;
    feature.audio[1] = kMpeg1;
    buildRow(m, 0, feature);
    RowRecipe extras = row(catalog::kVideo, kSdMpeg2, 50, "4.00");
    extras.name = "Extras";
    extras.count = 2;
    extras.audio[0] = kAc3_192;
    buildRow(m, 1, extras);
    RowRecipe tour = row(catalog::kVideo, kSdMpeg2, 60, "5.00");
    tour.name = "Tour";
    tour.angles = 2;
    tour.mixedAngle = true;
    tour.mixedAngleSeconds = 30;
    tour.audio[0] = kAc3_192;
    buildRow(m, 2, tour);
    RowRecipe menu = row(catalog::kStillMenu, kSdMpeg2, 10, nullptr);
    menu.name = "Menu";
    buildRow(m, 3, menu);
    calculateSettled(m);
    return m;
}

// Files as the export names them, each of exactly its planned size.
std::vector<MeasuredFile> plannedFiles(const ProjectModel& m, double scale = 1) {
    std::vector<MeasuredFile> files;
    for (const EncoderTarget& t : encoderTargets(m).targets) {
        const Row& r = m.row(t.row);
        const double rate = r.myContentMBitVideo / double(t.encodedSeconds());
        for (const PlannedOutput& o : plannedOutputs(t, EncoderTool::Ffmpeg)) {
            const bool video = o.kind == OutputKind::Video;
            const double mbit = video ? rate * o.seconds * scale : o.kbps / 1000.0 * o.seconds;
            files.push_back(file("/enc/" + o.fileName(),
                                 {{video ? StreamKind::Video : StreamKind::Audio, bytesOf(mbit)}}));
        }
    }
    return files;
}

const RowCheck& rowOf(const EncodeCheck& c, int row) {
    const RowCheck* r = c.rowCheck(row);
    EXPECT_NE(r, nullptr) << row;
    static const RowCheck none;
    return r ? *r : none;
}

} // namespace

TEST(EncodeCheck, FilesMatchByTheExportsNamesAndWhatIsMissingIsNamed) {
    const ProjectModel m = project();
    const std::vector<MeasuredFile> files{
        file("/enc/Feature.m2v", {{StreamKind::Video, 1000}}),
        file("/enc/FEATURE_AUDIO1.AC3", {{StreamKind::Audio, 100}}),
        file("/enc/Extras_1.m2v", {{StreamKind::Video, 1000}}),
        // A muxed file stands for its item and the item's tracks.
        file("/enc/Extras_2.mpg", {{StreamKind::Video, 1000}, {StreamKind::Audio, 100}}, 50),
        file("/enc/Tour.m2v", {{StreamKind::Video, 1000}}),
        file("/enc/Tour_a3.m2v", {{StreamKind::Video, 1000}}),
        file("/enc/menu-loop.mpg", {{StreamKind::Video, 1000}}),
        file("Feature_audio2", {{StreamKind::Video, 1000}}),
    };
    const EncodeCheck c = checkEncodes(m, files, {{3, "/enc/menu-loop.mpg"}});

    const struct {
        int row;
        std::vector<std::string> files;
        std::vector<std::string> missing;
    } expected[] = {
        // A file without audio does not stand for a track, whatever its name.
        {0, {"/enc/Feature.m2v", "/enc/FEATURE_AUDIO1.AC3", "Feature_audio2"}, {"Feature_audio2"}},
        {1, {"/enc/Extras_1.m2v", "/enc/Extras_2.mpg"}, {"Extras_1_audio1"}},
        {2, {"/enc/Tour.m2v"}, {"Tour_a2", "Tour_audio1"}},
        {3, {"/enc/menu-loop.mpg"}, {}},
    };
    ASSERT_EQ(c.rows.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        const RowCheck& r = rowOf(c, e.row);
        EXPECT_EQ(r.files, e.files);
        EXPECT_EQ(r.missing, e.missing);
        EXPECT_EQ(r.status == CheckStatus::Missing, !e.missing.empty());
    }
    EXPECT_EQ(c.unmatched, std::vector<std::string>{"/enc/Tour_a3.m2v"});
    EXPECT_EQ(c.files[3].output, "Extras_2");
    EXPECT_EQ(c.files[6].output, "");
    EXPECT_EQ(c.files[6].row, 3);
}

TEST(EncodeCheck, AFileAssignedByHandGoesToItsRowWhateverItsName) {
    const ProjectModel m = project();
    const std::vector<MeasuredFile> files{
        file("/enc/take7.mkv", {{StreamKind::Video, 1000}, {StreamKind::Audio, 10}}),
        file("/enc/Feature.m2v", {{StreamKind::Video, 1000}}),
        file("/enc/Feature_audio1.ac3", {{StreamKind::Audio, 10}}),
    };
    // The named file of another row is put on row 1; the unnamed one takes row 1's item 1.
    const EncodeCheck c = checkEncodes(
        m, files,
        {{1, "/enc/take7.mkv"}, {1, "/enc/Feature.m2v"}, {99, "/enc/Feature_audio1.ac3"}});
    EXPECT_EQ(rowOf(c, 1).files, (std::vector<std::string>{"/enc/take7.mkv", "/enc/Feature.m2v"}));
    EXPECT_EQ(rowOf(c, 1).missing, std::vector<std::string>{"Extras_2_audio1"});
    // A row the project does not have puts nothing anywhere: the name decides.
    EXPECT_EQ(rowOf(c, 0).files, std::vector<std::string>{"/enc/Feature_audio1.ac3"});
}

TEST(EncodeCheck, TheStatusFollowsTheShareOfThePlan) {
    const struct {
        double scale;
        CheckStatus status;
    } cases[] = {
        {1.0, CheckStatus::Ok},   {1.009, CheckStatus::Ok}, {1.02, CheckStatus::Over},
        {2.0, CheckStatus::Over}, {0.91, CheckStatus::Ok},  {0.89, CheckStatus::Under},
    };
    const ProjectModel m = project();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.scale);
        const EncodeCheck c = checkEncodes(m, plannedFiles(m, k.scale));
        const RowCheck& feature = rowOf(c, 0);
        EXPECT_EQ(feature.status, k.status);
        // Video and audio are compared together; the audio is as planned.
        const double video = m.row(0).myContentMBitVideo, audio = m.row(0).myContentMBitAudio;
        EXPECT_NEAR(*feature.ratio, (video * k.scale + audio) / (video + audio), 1e-6);
        EXPECT_NEAR(*feature.actualVideoMbit, video * k.scale, 1e-5);
        EXPECT_NEAR(*feature.actualAudioMbit, audio, 1e-5);
        EXPECT_FALSE(feature.actualSubpictureMbit);
    }
}

// The plan counts an item's audio once for each angle: a track's own file counts that often, the
// audio of each angle's muxed file once.
TEST(EncodeCheck, AnAudioFileCountsForEachAngle) {
    const ProjectModel m = project();
    const Row& tour = m.row(2);
    const double audio = tour.myContentMBitAudio; // 0.192 × 60 s × 2 angles
    const std::int64_t trackBytes = bytesOf(audio / 2);
    EncodeCheck c =
        checkEncodes(m, {file("/enc/Tour.m2v", {{StreamKind::Video, 1000}}),
                         file("/enc/Tour_a2.m2v", {{StreamKind::Video, 1000}}),
                         file("/enc/Tour_audio1.ac3", {{StreamKind::Audio, trackBytes}})});
    EXPECT_NEAR(*rowOf(c, 2).actualAudioMbit, audio, 1e-6);
    EXPECT_TRUE(rowOf(c, 2).missing.empty());
    c = checkEncodes(
        m,
        {file("/enc/Tour.mpg", {{StreamKind::Video, 1000}, {StreamKind::Audio, trackBytes}}),
         file("/enc/Tour_a2.mpg", {{StreamKind::Video, 1000}, {StreamKind::Audio, trackBytes}})});
    EXPECT_NEAR(*rowOf(c, 2).actualAudioMbit, audio, 1e-6);
    EXPECT_TRUE(rowOf(c, 2).missing.empty());
}

// The disc as checked: the plan's totals with each checked row's actual megabits in place of its
// planned ones, the planned ones kept for what has no file; the overhead on top.
TEST(EncodeCheck, TheDiscIsThePlanWithTheActualSizesPutIn) {
    const ProjectModel m = project();
    std::vector<MeasuredFile> files{
        file("/enc/Feature.m2v", {{StreamKind::Video, bytesOf(700)}}, 1'000'000),
        file("/enc/Feature_audio1.ac3", {{StreamKind::Audio, bytesOf(40)}}),
        file("/enc/Menu.mpg", {{StreamKind::Video, bytesOf(5)}, {StreamKind::Subtitle, bytesOf(1)}},
             500'000),
    };
    const EncodeCheck c = checkEncodes(m, files, {{3, "/enc/Menu.mpg"}});

    const Row& feature = m.row(0);
    const double track2 = 0.064 * 100; // the missing MPEG-1 track, as planned
    const double plannedSum = std::accumulate(m.summary.total.begin(), m.summary.total.end(), 0.0);
    const double checked = plannedSum - feature.myContentMBitVideo - feature.myContentMBitAudio +
                           700 + 40 + track2 - m.row(3).myContentMBitVideo -
                           m.row(3).myContentMBitSubs + 5 + 1;
    EXPECT_NEAR(rowOf(c, 0).checkedAudioMbit, 40 + track2, 1e-9);
    EXPECT_EQ(c.disc.plannedUsedMbit, m.summary.used);
    EXPECT_EQ(c.disc.checkedUsedMbit, std::trunc(checked));
    EXPECT_EQ(c.disc.freeMbit, m.maxDiscSpaceMbit - std::trunc(checked));
    EXPECT_EQ(c.disc.checkedUsedWithOverheadMbit, std::trunc(checked + 8 + 4));
    EXPECT_EQ(c.disc.usableMbit, m.maxDiscSpaceMbit - m.DiscHeadroomValue);
    EXPECT_TRUE(c.disc.fits);

    // The same files on a disc the plan fills to its last 10 megabits.
    ProjectModel full = m;
    full.controls.RomDataValue = std::to_string((m.summary.free - 10) / 8);
    ROMFieldChange(full);
    calculateSettled(full);
    ASSERT_TRUE(full.summary.fits);
    files[0] =
        file("/enc/Feature.m2v", {{StreamKind::Video, bytesOf(feature.myContentMBitVideo + 20)}});
    EXPECT_FALSE(checkEncodes(full, files).disc.fits);
}

TEST(EncodeCheck, UseRealRatesLocksTheRatesTheFilesHave) {
    ProjectModel m = project();
    // Feature and Extras complete, 3 % and 5 % above the plan; Tour without its second angle.
    std::vector<MeasuredFile> files;
    for (MeasuredFile& f : plannedFiles(m, 1.03))
        if (f.path.find("Tour_a2") == std::string::npos &&
            f.path.find("Extras") == std::string::npos)
            files.push_back(std::move(f));
    for (MeasuredFile& f : plannedFiles(m, 1.05))
        if (f.path.find("Extras") != std::string::npos) files.push_back(std::move(f));
    const EncodeCheck c = checkEncodes(m, files);
    const ProjectModel before = m;

    EXPECT_EQ(useRealRates(m, c), (std::vector<int>{0, 1}));
    for (const auto& [row, scale] : {std::pair{0, 1.03}, std::pair{1, 1.05}}) {
        SCOPED_TRACE(row);
        const Row& r = m.row(row);
        EXPECT_FALSE(r.ContentOpen);
        EXPECT_NEAR(r.AvarageDataRate, before.row(row).AvarageDataRate * scale, 1e-6);
        // The row now plans what its files hold.
        EXPECT_NEAR(r.myContentMBitVideo, *rowOf(c, row).actualVideoMbit, 1e-6);
    }
    EXPECT_EQ(m.row(2), before.row(2));
    // Again: nothing changes.
    EXPECT_TRUE(useRealRates(m, checkEncodes(m, files)).empty());
}

TEST(EncodeCheck, MatchNameIsTheFileNameWithoutItsEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/Feature.m2v", "Feature"}, {"Feature", "Feature"},
        {"x/.hidden", ".hidden"},        {"a.b.c", "a.b"},
        {"dir.d/name", "name"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(matchName(path), name) << path;
}

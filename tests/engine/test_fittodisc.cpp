#include "engine/discsettings.h"
#include "engine/fittodisc.h"
#include "engine/numberformat.h"
#include "testutil.h"
#include "texts/sprachmodul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

namespace {

// Audio format indexes of the catalogue.
constexpr int kAc3_192 = 6;
constexpr int kAc3_448 = 11;
constexpr int kPcm6144 = 26;

void setHeadroomPercent(ProjectModel& m, const char* percent) {
    m.controls.DiscHeadroomProzent = percent;
    HeadroomGlobalDiscProzentChange(m);
}

RowRecipe video(int seconds, const char* rate) {
    RowRecipe s;
    s.seconds = seconds;
    s.average = rate;
    return s;
}

// A published budget: DVD-9 with 4 % headroom; a 120-minute feature with two AC-3 192 and one
// AC-3 448 tracks and two subtitle streams; two 24-second motion menus at 8.0; a locked
// 60-second preview at 4.5.
ProjectModel sampleBudget() {
    ProjectModel m = testutil::newProject(3);
    testutil::chooseDisc(m, 5);
    RowRecipe feature = video(7200, "9.80");
    feature.audio[0] = kAc3_192;
    feature.audio[1] = kAc3_192;
    feature.audio[2] = kAc3_448;
    feature.subpictures = 2;
    buildRow(m, 0, feature);
    RowRecipe menu = video(24, "8.00");
    menu.contentType = catalog::kMotionMenu;
    buildRow(m, 1, menu);
    buildRow(m, 2, menu);
    buildRow(m, 3, video(60, "4.50"));
    berechneContent(m);
    m.row(3).ContentOpen = false;
    berechneContent(m);
    return m;
}

// DVD-5 without headroom: a short row whose PCM track caps it at 3.656, and two long rows.
ProjectModel cappedRow() {
    ProjectModel m = testutil::newProject(2);
    setHeadroomPercent(m, "0");
    RowRecipe loud = video(600, "9.80");
    loud.audio[0] = kPcm6144;
    buildRow(m, 0, loud);
    buildRow(m, 1, video(1800, "9.80"));
    buildRow(m, 2, video(1800, "9.80"));
    berechneContent(m);
    return m;
}

// DVD-5 without headroom, 8 MBit of ROM data and two rows of 2000 s: 9.39 leaves 32 MBit, one
// more hundredth costs 20.
ProjectModel twoEqualRows() {
    ProjectModel m = testutil::newProject(1);
    setHeadroomPercent(m, "0");
    m.controls.RomDataValue = "1";
    ROMFieldChange(m);
    buildRow(m, 0, video(2000, "9.80"));
    buildRow(m, 1, video(2000, "9.80"));
    berechneContent(m);
    return m;
}

ProjectModel lockedAndExcluded() {
    ProjectModel m = testutil::newProject(2);
    buildRow(m, 0, video(3600, "5.00"));
    buildRow(m, 1, video(3600, "4.00"));
    buildRow(m, 2, video(3600, "9.80"));
    berechneContent(m);
    m.row(0).ContentOpen = false;
    m.row(1).ContentBerechne = false;
    berechneContent(m);
    return m;
}

ProjectModel tenHours() {
    ProjectModel m = testutil::newProject(0);
    buildRow(m, 0, video(36000, "9.80"));
    berechneContent(m);
    return m;
}

ProjectModel twoShortRows() {
    ProjectModel m = testutil::newProject(1);
    testutil::chooseDisc(m, 5);
    buildRow(m, 0, video(600, "5.00"));
    buildRow(m, 1, video(600, "5.00"));
    berechneContent(m);
    return m;
}

// An SD MPEG-2 row of 2000 s and an MPEG-1 row of `mpeg1Seconds` on a DVD-1 with 4 % headroom.
ProjectModel mpeg2AndMpeg1(int mpeg1Seconds) {
    ProjectModel m = testutil::newProject(1);
    testutil::chooseDisc(m, 0);
    buildRow(m, 0, video(2000, "9.80"));
    RowRecipe mpeg1 = video(mpeg1Seconds, "1.85");
    mpeg1.videoType = 0;
    buildRow(m, 1, mpeg1);
    berechneContent(m);
    return m;
}

ProjectModel minimumHeld() {
    return mpeg2AndMpeg1(5000);
}

ProjectModel overfullAtEveryMinimum() {
    return mpeg2AndMpeg1(20000);
}

ProjectModel menusOnly() {
    ProjectModel m = testutil::newProject(0);
    RowRecipe menu = video(60, "8.00");
    menu.contentType = catalog::kMotionMenu;
    buildRow(m, 0, menu);
    berechneContent(m);
    return m;
}

// BD-25 with 4 % headroom (8008.08): a BD H.264 feature of 2 h with AC-3 640 and TrueHD 18000
// and two subtitle streams (maximum 29.26), and 1 h of 720p extras with DD+ 1536 (maximum 40).
ProjectModel bluRayOnBd25() {
    ProjectModel m = testutil::newProject(1);
    testutil::chooseDisc(m, 11);
    RowRecipe feature = video(7200, "40");
    feature.videoType = 11;
    feature.audio[0] = 31;
    feature.audio[1] = 45;
    feature.subpictures = 2;
    buildRow(m, 0, feature);
    RowRecipe extras = video(3600, "40");
    extras.videoType = 13;
    extras.audio[0] = 35;
    buildRow(m, 1, extras);
    berechneContent(m);
    return m;
}

using L = FitLimit;

struct FitCase {
    const char* name;
    ProjectModel (*build)();
    std::optional<int> onlyRow;
    FitOutcome outcome;
    std::vector<const char*> texts; // every row's average-rate text afterwards
    std::vector<FitLimit> limits;
    double used; // after the fit; for DoesNotFit the megabits over
    int rowsChanged;
};

// Expectations worked out by hand in the comments.
const FitCase kCases[] = {
    // Fixed: headroom 2732.8, motion menus 384 (+0.48 subpictures), preview 270, feature audio
    // 5990.4 and subpictures 144: 9521.68. 8.16 x 7200 = 58752 gives 68273.68 < 68320; 8.17
    // would give 68345.68.
    {"SampleBudget",
     sampleBudget,
     {},
     FitOutcome::Fitted,
     {"8.16", "8.00", "8.00", "4.50"},
     {L::DiscSpace, L::Fixed, L::Fixed, L::Fixed},
     68273,
     1},
    // The PCM row stops at 3.65 (audio 3686.4, video 2190); the others share 31723.6 over
    // 3600 s: 8.81 uses 31716 (37592.4), 8.82 would use 31752, and 8.82 for one row 37610.4.
    {"RowCappedByItsMaximum",
     cappedRow,
     {},
     FitOutcome::Fitted,
     {"3.65", "8.81", "8.81"},
     {L::MaximumRate, L::DiscSpace, L::DiscSpace},
     37592,
     3},
    // 8 + 2 x 18780 = 37568; the first row's extra hundredth makes 37588; the second's would
    // make 37608.
    {"LastStepToTheFirstRowOnly",
     twoEqualRows,
     {},
     FitOutcome::Fitted,
     {"9.40", "9.39"},
     {L::DiscSpace, L::DiscSpace},
     37588,
     2},
    // Row 1 keeps 9.80 (19600): 8 + 19600 + 8.99 x 2000 = 37588; 9.00 would give 37608.
    {"OnlyTheCurrentRow",
     twoEqualRows,
     1,
     FitOutcome::Fitted,
     {"9.80", "8.99"},
     {L::Fixed, L::DiscSpace},
     37588,
     1},
    // The locked row's 18000 stay; the excluded row counts nothing: 1504 + 18000 + 5.02 x 3600
    // = 37576; 5.03 would give 37612.
    {"LockedAndExcludedRowsUntouched",
     lockedAndExcluded,
     {},
     FitOutcome::Fitted,
     {"5.00", "4.00", "5.02"},
     {L::Fixed, L::Fixed, L::DiscSpace},
     37576,
     1},
    // 2 x 600 x 9.8 = 11760 on a DVD-9: both rows reach their maximum.
    {"EveryRowAtItsMaximum",
     twoShortRows,
     {},
     FitOutcome::Fitted,
     {"9.80", "9.80"},
     {L::MaximumRate, L::MaximumRate},
     14492,
     2},
    // At the minimum of 2.0: 1504 + 72000 - 37600 = 35904 MBit over; nothing changes.
    {"OverfullEvenAtTheMinimum",
     tenHours,
     {},
     FitOutcome::DoesNotFit,
     {"9.80"},
     {L::DiscSpace},
     35904,
     0},
    // A common rate below 2.00 would take the MPEG-2 row below its minimum: it is held there
    // (4000) while the MPEG-1 row takes the rest: 467.2 + 4000 + 1.44 x 5000 = 11667.2 < 11680;
    // 1.45 would give 11717.2.
    {"RowHeldAtItsMinimum",
     minimumHeld,
     {},
     FitOutcome::Fitted,
     {"2.00", "1.44"},
     {L::MinimumRate, L::DiscSpace},
     11667,
     2},
    // Every row at its minimum: 467.2 + 4000 + 0.5 x 20000 = 14467.2, used 14467: 2787 over.
    {"OverfullWithEveryRowAtItsMinimum",
     overfullAtEveryMinimum,
     {},
     FitOutcome::DoesNotFit,
     {"9.80", "1.85"},
     {L::DiscSpace, L::DiscSpace},
     2787,
     0},
    {"OnlyALockedRow",
     lockedAndExcluded,
     0,
     FitOutcome::NothingToFit,
     {"5.00", "4.00", "9.80"},
     {L::Fixed, L::Fixed, L::Fixed},
     0,
     0},
    {"NoVideoRows", menusOnly, {}, FitOutcome::NothingToFit, {"8.00"}, {L::Fixed}, 0, 0},
    // Fixed: 8008.08 + audio 18.64 x 7200 + 1.536 x 3600 = 139737.6 + subpictures 720 =
    // 148465.68. 4.79 x 10800 = 51732 gives 200197.68 < 200202; 4.80 would give 200305.68, and
    // one more hundredth for the feature 200269.68, for the extras 200233.68.
    {"BluRayOnBd25",
     bluRayOnBd25,
     {},
     FitOutcome::Fitted,
     {"4.79", "4.79"},
     {L::DiscSpace, L::DiscSpace},
     200197,
     2},
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitToDiscCase : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToDiscCase, WorkedByHand) {
    const FitCase& c = GetParam();
    ProjectModel m = c.build();
    const ProjectModel before = m;
    const FitResult r = fitToDisc(m, c.onlyRow);
    ASSERT_EQ(r.outcome, c.outcome);
    ASSERT_EQ(r.rows.size(), c.texts.size());
    for (int i = 0; i <= m.maxIndex; ++i) {
        EXPECT_EQ(m.row(i).EditFieldAvarage, c.texts[i]) << "row " << i;
        EXPECT_EQ(r.rows[i].limitedBy, c.limits[i]) << "row " << i;
        EXPECT_EQ(r.rows[i].rate, m.row(i).AvarageDataRate) << "row " << i;
    }
    EXPECT_EQ(r.rowsChanged, c.rowsChanged);
    switch (c.outcome) {
    case FitOutcome::Fitted:
        EXPECT_TRUE(m.summary.fits);
        EXPECT_DOUBLE_EQ(m.summary.used, c.used);
        EXPECT_DOUBLE_EQ(r.used, c.used);
        EXPECT_DOUBLE_EQ(r.free, m.maxDiscSpaceMbit - c.used);
        break;
    case FitOutcome::DoesNotFit:
        EXPECT_NEAR(r.overMbit, c.used, 1e-6);
        EXPECT_TRUE(m == before);
        break;
    case FitOutcome::NothingToFit:
        EXPECT_TRUE(m == before);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(FitToDisc, FitToDiscCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitToDisc, FeatureRateOfTheSampleBudget) {
    ProjectModel m = sampleBudget();
    EXPECT_FALSE(m.summary.fits); // 8.948 does not fit
    const FitResult r = fitToDisc(m);
    EXPECT_EQ(r.commonRateHundredths, 816);
    EXPECT_FALSE(r.allAtMaximum);
    EXPECT_DOUBLE_EQ(m.row(0).AvarageDataRate, 8.16);
    EXPECT_DOUBLE_EQ(m.row(0).myContentMBitVideo, 8.16 * 7200);
    EXPECT_DOUBLE_EQ(r.rows[0].rateBefore, 9.8 - 0.832 - 0.02);
    EXPECT_EQ(m.summary.freeLabels.mbit, "47.00 MBit");

    // Fitting again finds the same rates and changes nothing.
    EXPECT_EQ(fitToDisc(m).rowsChanged, 0);
    EXPECT_EQ(m.row(0).EditFieldAvarage, "8.16");
}

// A rate typed with a comma is read as with a point; the fit writes every rate with a point, as
// the project writes all its numbers (the window shows them with the user's separator).
TEST(FitToDisc, FieldsTypedWithACommaAreWrittenWithAPoint) {
    ProjectModel m = sampleBudget();
    m.row(0).EditFieldAvarage = "9,8";
    berechneContent(m);
    ASSERT_TRUE(fitToDisc(m).fitted());
    EXPECT_EQ(m.row(0).EditFieldAvarage, "8.16");
    // A locked row keeps its rate; its field shows it like every other field.
    EXPECT_EQ(m.row(3).EditFieldAvarage, "4.50");
    EXPECT_DOUBLE_EQ(m.row(3).AvarageDataRate, 4.5);
}

// --- The rule on random projects -------------------------------------------------------------

bool takesPart(const Row& r) {
    return r.ContentBerechne && r.ContentOpen &&
           (r.ContentTypeIndex == catalog::kVideo || r.ContentTypeIndex == catalog::kTransition);
}

// The range a row takes part with, in hundredths: its minimum rounded up, its maximum rounded
// down with the representation error allowed for (28.759999999999998 is 28.76).
struct Range {
    long long low, high;
    long long at(long long x) const { return std::clamp(x, low, high); }
};

Range rangeOf(const Row& r) {
    const auto high = static_cast<long long>(std::floor(r.MaxAvarageDataRate * 100 + 1e-6));
    const auto low = static_cast<long long>(std::ceil(r.MinDataRate * 100 - 1e-6));
    return {std::min(low, high), high};
}

long long hundredthsOf(const std::string& text) {
    return std::llround(numfmt::parseTypedNumber(text) * 100);
}

std::string rateText(long long h) {
    return numfmt::format(static_cast<double>(h) / 100.0, "######.00");
}

// The project as it was, with the given texts for the taking-part rows, calculated once.
bool greenWith(const ProjectModel& before, const std::vector<int>& parts,
               const std::vector<long long>& hundredths, ProjectModel* out = nullptr) {
    ProjectModel m = before;
    for (std::size_t k = 0; k < parts.size(); ++k)
        m.row(parts[k]).EditFieldAvarage = rateText(hundredths[k]);
    berechneContent(m);
    if (out) *out = m;
    return m.summary.fits;
}

ProjectModel randomProject(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    const int rows = pick(1, 100);
    ProjectModel m = testutil::newProject(rows - 1);
    testutil::chooseDisc(m, pick(0, catalog::kDiscTypeCount - 1));
    const std::string headroom = std::to_string(pick(0, 8));
    setHeadroomPercent(m, headroom.c_str());
    if (chance(20)) {
        m.controls.HeadroomDataRateMbit = "0.3";
        HeadroomGlobalFieldChange(m);
    }
    if (dvdPlusRAvailable(m) && chance(30)) ChbDVDPlusRChanged(m, true);
    if (chance(30)) {
        m.controls.RomDataValue = std::to_string(pick(0, 500));
        ROMFieldChange(m);
    }
    static const int kVideoTypes[] = {0, 1, 1, 1, 3, 4, 5, 6, 7, 8};
    // Durations around what fills the disc at a middle rate, so that all outcomes occur.
    const int seconds = m.maxDiscSpaceMbit / rows / pick(2, 8);
    for (int i = 0; i < rows; ++i) {
        RowRecipe s;
        s.contentType = pick(0, 4);
        s.videoType = kVideoTypes[pick(0, 9)];
        s.count = pick(1, 3);
        s.seconds = pick(0, 2 * seconds);
        const bool videoLike = s.contentType == catalog::kVideo || s.contentType == 4;
        if (videoLike) {
            s.angles = chance(20) ? pick(2, 9) : 1;
            s.subpictures = pick(0, 6);
            for (int k = 0, tracks = pick(0, 4); k < tracks; ++k) s.audio[k] = pick(1, 28);
        } else if (chance(50)) {
            s.audio[0] = pick(1, 28);
        }
        s.wide = chance(30);
        const std::string rate = std::to_string(pick(0, 3000) / 100.0);
        s.average = rate.c_str();
        buildRow(m, i, s);
    }
    berechneContent(m);
    for (int i = 0; i < rows; ++i) {
        if (chance(10)) m.row(i).ContentOpen = false;
        if (chance(10)) m.row(i).ContentBerechne = false;
    }
    berechneContent(m);
    return m;
}

TEST(FitToDisc, RuleHoldsOnRandomProjects) {
    std::mt19937 rng(20240915);
    int outcomes[3] = {0, 0, 0};
    for (int project = 0; project < 150; ++project) {
        SCOPED_TRACE("project " + std::to_string(project));
        ProjectModel m = randomProject(rng);
        const ProjectModel before = m;
        std::vector<int> parts;
        for (int i = 0; i <= m.maxIndex; ++i)
            if (takesPart(m.row(i))) parts.push_back(i);

        const FitResult r = fitToDisc(m);
        ++outcomes[static_cast<int>(r.outcome)];
        std::vector<Range> range;
        for (int i : parts) range.push_back(rangeOf(before.row(i)));
        const long long x = r.commonRateHundredths;
        auto atCommon = [&](long long rate) {
            std::vector<long long> h;
            for (const Range& g : range) h.push_back(g.at(rate));
            return h;
        };

        if (r.outcome == FitOutcome::NothingToFit) {
            EXPECT_TRUE(parts.empty());
            EXPECT_TRUE(m == before);
            continue;
        }
        if (r.outcome == FitOutcome::DoesNotFit) {
            // Even every row at its minimum overfills, by the amount said.
            EXPECT_TRUE(m == before);
            std::vector<long long> lowest;
            for (const Range& g : range) lowest.push_back(g.low);
            ProjectModel low;
            EXPECT_FALSE(greenWith(before, parts, lowest, &low));
            EXPECT_DOUBLE_EQ(r.overMbit, low.summary.used - low.maxDiscSpaceMbit);
            continue;
        }

        // Fitted: green, and exactly what one calculation of the new texts gives.
        ASSERT_FALSE(parts.empty());
        EXPECT_TRUE(m.summary.fits);
        std::vector<long long> h;
        for (int i : parts) h.push_back(hundredthsOf(m.row(i).EditFieldAvarage));
        ProjectModel once;
        EXPECT_TRUE(greenWith(before, parts, h, &once));
        EXPECT_TRUE(once == m);
        for (int i = 0; i <= m.maxIndex; ++i)
            if (!takesPart(before.row(i))) {
                EXPECT_EQ(m.row(i).EditFieldAvarage, once.row(i).EditFieldAvarage);
                EXPECT_EQ(r.rows[i].limitedBy, FitLimit::Fixed);
            }

        bool allAtMaximum = true;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const Row& row = m.row(parts[k]);
            const Range& g = range[k];
            SCOPED_TRACE("row " + std::to_string(parts[k]));
            const bool atX = g.at(x) == x && x < g.high;
            const bool bumped = atX && h[k] == x + 1;
            EXPECT_TRUE(h[k] == g.at(x) || bumped) << h[k] << " x " << x;
            EXPECT_GE(numfmt::parseTypedNumber(row.EditFieldAvarage) + 1e-9, row.MinDataRate);
            const FitLimit limit = h[k] == g.high ? FitLimit::MaximumRate
                                   : x < g.low    ? FitLimit::MinimumRate
                                                  : FitLimit::DiscSpace;
            EXPECT_EQ(r.rows[parts[k]].limitedBy, limit);
            allAtMaximum = allAtMaximum && h[k] == g.high;
            // A row left at x could not take its extra hundredth after the rows before it.
            if (atX && h[k] == x) {
                std::vector<long long> step = atCommon(x);
                for (std::size_t j = 0; j < k; ++j) step[j] = h[j];
                step[k] = x + 1;
                EXPECT_FALSE(greenWith(before, parts, step));
            }
        }
        EXPECT_EQ(r.allAtMaximum, allAtMaximum);
        // No larger common rate fits.
        if (!allAtMaximum) {
            EXPECT_FALSE(greenWith(before, parts, atCommon(x + 1)));
        }
    }
    // The projects exercise every outcome.
    for (int count : outcomes) EXPECT_GT(count, 0);
}

// --- Disc comparison -------------------------------------------------------------------------

TEST(CompareDiscs, EveryDiscAsChoosingItWouldShowAndItsFitRate) {
    const ProjectModel m = sampleBudget();
    const ProjectModel before = m;
    const std::vector<DiscComparison> discs = compareDiscs(m);
    EXPECT_TRUE(m == before);
    ASSERT_EQ(discs.size(), static_cast<std::size_t>(catalog::kDiscTypeCount));
    for (int id = 0; id < catalog::kDiscTypeCount; ++id) {
        SCOPED_TRACE("disc " + std::to_string(id));
        const DiscComparison& d = discs[id];
        ProjectModel chosen = m;
        if (id != m.DiscTypeID) testutil::chooseDisc(chosen, id);
        EXPECT_EQ(d.discTypeID, id);
        EXPECT_EQ(d.name, catalog::discType(id).name);
        EXPECT_EQ(d.current, id == 5);
        EXPECT_EQ(d.capacityMbit, chosen.maxDiscSpaceMbit);
        EXPECT_EQ(d.used, chosen.summary.used);
        EXPECT_EQ(d.free, chosen.summary.free);
        EXPECT_EQ(d.utilisation, chosen.summary.utilisation);
        EXPECT_EQ(d.fits, chosen.summary.fits);
        const FitResult fit = fitToDisc(chosen);
        ASSERT_EQ(d.fitRate.has_value(), fit.fitted());
        if (d.fitRate) {
            EXPECT_EQ(*d.fitRate, fit.commonRate());
            EXPECT_EQ(d.fitAllAtMaximum, fit.allAtMaximum);
        }
    }
    // By hand: the feature fills a DVD-5 at 4.07 (1504 + 6788.88 fixed + 29304 = 37596.88) and
    // cannot fit a DVD-1 even at 2.0; a DVD-18 takes it at its maximum of 8.948.
    EXPECT_FALSE(discs[5].fits);
    EXPECT_DOUBLE_EQ(*discs[5].fitRate, 8.16);
    EXPECT_DOUBLE_EQ(*discs[4].fitRate, 4.07);
    EXPECT_FALSE(discs[0].fitRate.has_value());
    EXPECT_TRUE(discs[8].fits);
    EXPECT_DOUBLE_EQ(*discs[8].fitRate, 8.94);
    EXPECT_TRUE(discs[8].fitAllAtMaximum);
    EXPECT_FALSE(discs[5].fitAllAtMaximum);
}

// A row's range in cents: the minimum rounded up, the maximum rounded down where a maximum a
// representation error short of a cent counts as that cent.
TEST(FitToDisc, RangeOfARowInCents) {
    const struct {
        double maximum;
        std::int64_t cents;
    } maxima[] = {
        {28.759999999999998, 2876},
        {29.4 - 0.64, 2876},
        {9.8 - 0.448, 935},
        {9.8 * 0.8163, 799},
        {9.8 - 1.5, 830},
        {9.8, 980},
        {28.7599, 2875},
        {28.755, 2875},
        {2.0, 200},
        {0.1 + 0.2, 30},
        {8.0 - 0.448 - 0.02, 753},
        {1.85, 185},
    };
    for (const auto& c : maxima) EXPECT_EQ(maximumRateCents(c.maximum), c.cents) << c.maximum;
    EXPECT_EQ(minimumRateCents(0.5), 50);
    EXPECT_EQ(minimumRateCents(2.0), 200);
    EXPECT_EQ(minimumRateCents(2.001), 201);
}

// A maximum held as 28.759999999999998 is fitted as 28.76, the maximum the row shows.
TEST(FitToDisc, MaximumAHairShortOfACentIsThatCent) {
    ProjectModel m = testutil::newProject(0);
    testutil::chooseDisc(m, 10); // HD-30
    RowRecipe hd = video(600, "29.40");
    hd.videoType = 8;
    hd.audio[0] = kAc3_448;
    hd.audio[1] = kAc3_192;
    buildRow(m, 0, hd);
    calculateSettled(m);
    ASSERT_EQ(m.row(0).MaxAvarageDataRate, 29.4 - 0.64);
    ASSERT_EQ(m.row(0).display.EditFieldMaxDataRate, "28.76");
    const FitResult r = fitToDisc(m);
    ASSERT_TRUE(r.fitted());
    EXPECT_EQ(m.row(0).EditFieldAvarage, "28.76");
    EXPECT_EQ(r.rows[0].limitedBy, FitLimit::MaximumRate);
    EXPECT_TRUE(r.allAtMaximum);
    EXPECT_EQ(fitToDisc(m).rowsChanged, 0);
}

// --- Texts -----------------------------------------------------------------------------------

TEST(FitTexts, OutcomeAndLimitsInTheUsersLanguage) {
    FitResult fitted;
    fitted.outcome = FitOutcome::Fitted;
    fitted.commonRateHundredths = 816;
    fitted.rowsChanged = 1;
    fitted.used = 68273;
    fitted.free = 47;
    FitResult atMax = fitted;
    atMax.allAtMaximum = true;
    FitResult tooFull;
    tooFull.outcome = FitOutcome::DoesNotFit;
    tooFull.overMbit = 35904;
    const FitResult nothing;

    EXPECT_EQ(fitMessage(fitted, ','),
              "Fitted to the disc at 8,16 MBit/s. Rows changed: 1. Used 68273,00 MBit, free "
              "47,00 MBit.");
    EXPECT_EQ(fitMessage(atMax, '.'),
              "Every row fits at its maximum rate. Rows changed: 1. Used 68273.00 MBit, free "
              "47.00 MBit.");
    EXPECT_EQ(fitMessage(tooFull, '.'), "The project does not fit even at the lowest rates: "
                                        "35904.00 MBit over. Nothing was changed.");
    EXPECT_EQ(fitMessage(nothing, '.'),
              "Nothing to fit: only included, unlocked Video and Transition rows take part.");
    EXPECT_EQ(fitLimitText(FitLimit::DiscSpace), "disc space");
    EXPECT_EQ(fitLimitText(FitLimit::MaximumRate), "maximum rate");
    EXPECT_EQ(fitLimitText(FitLimit::MinimumRate), "minimum rate");
    EXPECT_EQ(fitLimitText(FitLimit::Fixed), "fixed");

    SprachModul::setLanguage("de");
    EXPECT_EQ(fitMessage(fitted, ','), "An die Disc angepasst mit 8,16 MBit/s. Geänderte Zeilen: "
                                       "1. Belegt 68273,00 MBit, frei 47,00 MBit.");
    EXPECT_EQ(fitLimitText(FitLimit::MaximumRate), "Maximalrate");
    EXPECT_EQ(fitLimitText(FitLimit::MinimumRate), "Mindestrate");
    SprachModul::setLanguage("default");
}

} // namespace

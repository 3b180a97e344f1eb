// Results are a function of the project's values, not of its history. Random projects are
// reached through random edits, every kind of edit with values a user could give it; after each
// sequence the results equal (a) those of opening its saved file, in both forms, and (b) those
// of the same final values applied to a fresh project.
//
// QUORVEX_SAMEVALUES_SEED and QUORVEX_SAMEVALUES_RUNS repeat one failing sequence or try more.

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/edit.h"
#include "engine/newproject.h"
#include "engine/numberformat.h"
#include "engine/rowlist.h"
#include "engine/rowrecipe.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

using namespace OpenSaveProject;

namespace {

class Dice {
  public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    double percent() { return std::uniform_real_distribution<double>(0, 100)(rng_); }

  private:
    std::mt19937 rng_;
};

// A rate as a user types it: two decimals or fewer, now and then with a comma, or no number.
std::string typedRate(Dice& d) {
    if (d.chance(5)) return "abc";
    std::string text = std::to_string(d.pick(0, 3200) / 100.0);
    text.resize(text.find('.') + (d.chance(30) ? 2 : 3));
    if (d.chance(20)) text[text.find('.')] = ',';
    return text;
}

std::string typedDuration(Dice& d) {
    return d.chance(10) ? "99:99:99" : typedTimeCode(d.pick(0, 20000));
}

// Any edit, mostly of rows: locks, the settings that move the limits and the rows' own values
// come often enough that a sequence of a few dozen meets them together.
Edit randomEdit(Dice& d, const ProjectModel& m) {
    const int row = d.pick(0, m.maxIndex);
    switch (d.pick(0, 27)) {
    case 0:
    case 1:
        return Edit::choice(EditKind::ContentType, row, d.pick(0, 4));
    case 2:
        return Edit::choice(EditKind::VideoType, row, d.pick(0, catalog::kVideoTypeCount - 1));
    case 3:
        return Edit::choice(EditKind::Angles, row, d.pick(1, 9));
    case 4:
    case 5:
        return Edit::audio(row, d.pick(1, 8),
                           d.chance(20) ? 0 : d.pick(1, catalog::kAudioFormatCount - 1));
    case 6:
        return Edit::choice(EditKind::Subpictures, row, d.pick(0, 32));
    case 7:
    case 8:
        return Edit::typed(EditKind::Duration, row, typedDuration(d));
    case 9:
        return Edit::typed(EditKind::MixedAngleDuration, row, typedDuration(d));
    case 10:
    case 11:
        return Edit::typed(EditKind::Average, row, typedRate(d));
    case 12:
        return Edit::typed(EditKind::Count, row, std::to_string(d.pick(0, 40)));
    case 13: {
        static constexpr EditKind kAspects[] = {EditKind::Wide, EditKind::Letterbox,
                                                EditKind::PanScan};
        return Edit::toggle(kAspects[d.pick(0, 2)], row);
    }
    case 14:
        return Edit::check(EditKind::MixedAngle, row, d.chance(70));
    case 15:
    case 16:
    case 17:
        return Edit::toggle(EditKind::Lock, row);
    case 18:
        return Edit::toggle(EditKind::Light, row);
    case 19:
        return Edit::discType(d.pick(0, catalog::kDiscTypeCount - 1));
    case 20:
        return Edit::check(EditKind::DVDPlusR, -1, d.chance(60));
    case 21:
        return Edit::check(EditKind::TVStandard, -1, d.chance(50));
    case 22:
        return Edit::setting(EditKind::DiscHeadroomPercent,
                             d.chance(5) ? "100" : std::to_string(d.pick(0, 1500) / 100.0));
    case 23:
        return Edit::setting(EditKind::DiscHeadroomMbit,
                             std::to_string(d.pick(0, m.maxDiscSpaceMbit / 4)));
    case 24:
    case 25:
        return d.chance(70) ? Edit::setting(EditKind::DataRateHeadroom,
                                            std::to_string(d.pick(0, 300) / 100.0))
                            : Edit::slider(EditKind::DataRateHeadroomSlider, d.percent() / 10);
    case 26: {
        static constexpr EditKind kRom[] = {EditKind::RomData, EditKind::RomData2};
        return Edit::setting(kRom[d.pick(0, 1)], std::to_string(d.pick(0, 2000)));
    }
    default: {
        static constexpr EditKind kSliders[] = {EditKind::DiscHeadroomSlider, EditKind::RomSlider,
                                                EditKind::RomSlider2};
        return Edit::slider(kSliders[d.pick(0, 2)], d.percent() / 4);
    }
    }
}

// The first difference in what the window shows and the report prints, or nothing.
std::string firstDifference(const ProjectModel& a, const ProjectModel& b) {
    std::ostringstream out;
    out.precision(17);
    auto differ = [&out](const std::string& what, const auto& x, const auto& y) {
        if (x == y) return false;
        out << what << ": " << x << " | " << y;
        return true;
    };
    if (differ("rows", a.maxIndex, b.maxIndex) || differ("disc", a.DiscTypeID, b.DiscTypeID) ||
        differ("capacity", a.maxDiscSpaceMbit, b.maxDiscSpaceMbit) ||
        differ("DVD+R", a.myDVDplusR, b.myDVDplusR) ||
        differ("headroom %", a.myGBLDiscHeadroomProzent, b.myGBLDiscHeadroomProzent) ||
        differ("headroom", a.DiscHeadroomValue, b.DiscHeadroomValue) ||
        differ("rate headroom", a.myGlobalHeadroomValue, b.myGlobalHeadroomValue) ||
        differ("ROM 1", a.myROMMBit1, b.myROMMBit1) ||
        differ("ROM 2", a.myROMMBit2, b.myROMMBit2) ||
        differ("4:3 menus", a.Menu4zu3TotalMbit, b.Menu4zu3TotalMbit) ||
        differ("16:9 menus", a.Menu16zu9TotalMbit, b.Menu16zu9TotalMbit) ||
        differ("used", a.summary.used, b.summary.used) ||
        differ("usable", a.controls.STnutzbarMbit, b.controls.STnutzbarMbit))
        return out.str();
    for (int c = 0; c < kSummaryCategoryCount; ++c)
        if (differ("total " + std::to_string(c), a.summary.total[c], b.summary.total[c]))
            return out.str();
    if (!(a.summary == b.summary)) return "the summary's labels or bar";
    // The settings fields show the same numbers (a field never touched may still read "0" where
    // its rule writes ".00").
    const DiscControls& p = a.controls;
    const DiscControls& q = b.controls;
    auto shown = [](const std::string& text) { return numfmt::parseTypedNumber(text); };
    if (differ("headroom % field", shown(p.DiscHeadroomProzent), shown(q.DiscHeadroomProzent)) ||
        differ("headroom field", shown(p.DiscHeadroomMbit), shown(q.DiscHeadroomMbit)) ||
        differ("rate headroom field", shown(p.HeadroomDataRateMbit),
               shown(q.HeadroomDataRateMbit)) ||
        differ("ROM field", shown(p.RomDataValue), shown(q.RomDataValue)) ||
        differ("ROM 2 field", shown(p.RomDataValue2), shown(q.RomDataValue2)) ||
        differ("DVD+R box", p.ChbDVDPlusRChecked, q.ChbDVDPlusRChecked))
        return out.str();
    for (int i = 0; i <= a.maxIndex; ++i) {
        const Row& x = a.row(i);
        const Row& y = b.row(i);
        const std::string at = "row " + std::to_string(i) + " ";
        if (differ(at + "kind", x.ContentTypeIndex, y.ContentTypeIndex) ||
            differ(at + "video type", x.VideoTypeIndex, y.VideoTypeIndex) ||
            differ(at + "lock", x.ContentOpen, y.ContentOpen) ||
            differ(at + "light", x.ContentBerechne, y.ContentBerechne) ||
            differ(at + "count", x.AnzahlVideo, y.AnzahlVideo) ||
            differ(at + "seconds", x.SekundeVideo, y.SekundeVideo) ||
            differ(at + "angles", x.Angles, y.Angles) ||
            differ(at + "angle 2", x.SekundeMixedAngle2(), y.SekundeMixedAngle2()) ||
            differ(at + "subpictures", x.Subpictures, y.Subpictures) ||
            differ(at + "rate", x.AvarageDataRate, y.AvarageDataRate) ||
            differ(at + "rate field", x.EditFieldAvarage, y.EditFieldAvarage) ||
            differ(at + "maximum", x.MaxAvarageDataRate, y.MaxAvarageDataRate) ||
            differ(at + "DVD+R maximum", x.MaxDataRateDVDPlusR, y.MaxDataRateDVDPlusR) ||
            differ(at + "video", x.myContentMBitVideo, y.myContentMBitVideo) ||
            differ(at + "angles' video", x.myContentMBitVideoAngle, y.myContentMBitVideoAngle) ||
            differ(at + "audio", x.myContentMBitAudio, y.myContentMBitAudio) ||
            differ(at + "subpictures MBit", x.myContentMBitSubs, y.myContentMBitSubs) ||
            differ(at + "total", x.myContentMBitTotal, y.myContentMBitTotal) ||
            differ(at + "rate warning", x.AchtungMinDataRate, y.AchtungMinDataRate) ||
            differ(at + "4:3 warning", x.Achtung4zu3Menu, y.Achtung4zu3Menu) ||
            differ(at + "16:9 warning", x.Achtung16zu9Menu, y.Achtung16zu9Menu))
            return out.str();
        for (int t = 1; t <= catalog::kAudioTracks; ++t)
            if (differ(at + "audio track " + std::to_string(t), x.audio(t).MBit, y.audio(t).MBit))
                return out.str();
        if (!(x.display == y.display)) return at + "labels or signs";
    }
    return {};
}

// The fresh project's rows take their final values through the row edits, the limits as wide
// as the settings allow (no data-rate headroom, no DVD+R), so that a locked row can be given its
// rate before it is locked; then the project's settings take theirs.
void applyRowValues(ProjectModel& fresh, int i, const Row& r) {
    auto apply = [&fresh](const Edit& e) { applyEdit(fresh, e); };
    const Row& f = fresh.row(i);
    // An open row's field, a locked row's kept rate: typed while the row is a video of its type,
    // whose field takes any rate its kind allows, and again once the row has its values.
    const std::string rate =
        r.ContentOpen ? r.EditFieldAvarage : numfmt::shortestNumber(r.AvarageDataRate);
    apply(Edit::choice(EditKind::VideoType, i, r.VideoTypeIndex));
    apply(Edit::typed(EditKind::Average, i, rate));
    apply(Edit::choice(EditKind::ContentType, i, r.ContentTypeIndex));
    apply(Edit::choice(EditKind::Angles, i, r.Angles));
    apply(Edit::typed(EditKind::Duration, i, typedTimeCode(r.SekundeVideo)));
    apply(Edit::check(EditKind::MixedAngle, i, r.MixedAngle));
    if (r.MixedAngle)
        apply(Edit::typed(EditKind::MixedAngleDuration, i, typedTimeCode(r.SekundeMixedAngle2())));
    if (f.SechzehnZuNeun != r.SechzehnZuNeun) apply(Edit::toggle(EditKind::Wide, i));
    if (f.SechzehnZuNeunLetterbox != r.SechzehnZuNeunLetterbox)
        apply(Edit::toggle(EditKind::Letterbox, i));
    if (f.SechzehnZuNeunPanScan != r.SechzehnZuNeunPanScan)
        apply(Edit::toggle(EditKind::PanScan, i));
    apply(Edit::choice(EditKind::Subpictures, i, r.Subpictures));
    for (int t = 1; t <= catalog::kAudioTracks; ++t) apply(Edit::audio(i, t, r.audio(t).Index));
    apply(Edit::typed(EditKind::Count, i, r.EditFieldAnzahl));
    apply(Edit::typed(EditKind::Name, i, r.ContentName));
    apply(Edit::typed(EditKind::Average, i, rate));
    if (!r.ContentBerechne) apply(Edit::toggle(EditKind::Light, i));
    if (!r.ContentOpen) apply(Edit::toggle(EditKind::Lock, i));
}

ProjectModel sameValuesOnAFreshProject(const ProjectModel& m, const ProjectDefaults& defaults) {
    ProjectModel fresh = makeNewProject(defaults);
    for (int i = 0; i <= m.maxIndex; ++i) applyRowValues(fresh, i, m.row(i));
    auto apply = [&fresh](const Edit& e) { applyEdit(fresh, e); };
    apply(Edit::check(EditKind::TVStandard, -1, m.PAL));
    apply(Edit::discType(m.DiscTypeID));
    apply(Edit::check(EditKind::DVDPlusR, -1, m.myDVDplusR));
    // Above the percent field's 99.99 only the megabit field reaches.
    if (m.myGBLDiscHeadroomProzent <= kMaxHeadroomPercent)
        apply(Edit::setting(EditKind::DiscHeadroomPercent,
                            numfmt::shortestNumber(m.myGBLDiscHeadroomProzent)));
    else
        apply(
            Edit::setting(EditKind::DiscHeadroomMbit, numfmt::shortestNumber(m.DiscHeadroomValue)));
    apply(
        Edit::setting(EditKind::DataRateHeadroom, numfmt::shortestNumber(m.myGlobalHeadroomValue)));
    apply(
        Edit::setting(EditKind::RomData, numfmt::shortestNumber(catalog::megabytes(m.myROMMBit1))));
    apply(Edit::setting(EditKind::RomData2,
                        numfmt::shortestNumber(catalog::megabytes(m.myROMMBit2))));
    return fresh;
}

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

} // namespace

TEST(SameValues, AnyEditSequenceOpensAndRebuildsToTheSameResults) {
    const unsigned firstSeed = envNumber("QUORVEX_SAMEVALUES_SEED", 1);
    const unsigned runs =
        envNumber("QUORVEX_SAMEVALUES_RUNS", std::getenv("QUORVEX_SAMEVALUES_SEED") ? 1 : 300);
    for (unsigned seed = firstSeed; seed < firstSeed + runs; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) +
                     " (QUORVEX_SAMEVALUES_SEED=" + std::to_string(seed) + " repeats it)");
        Dice d(seed);
        ProjectDefaults defaults;
        defaults.maxIndex = d.pick(0, 7);
        ProjectModel m = makeNewProject(defaults);
        const int edits = d.pick(1, 60);
        for (int k = 0; k < edits; ++k) applyEdit(m, randomEdit(d, m));

        for (const std::string& text : {bCreateStringProject(m, "d"), projectFormText(m, "d")}) {
            const LoadResult opened = readProjectText(text, m);
            ASSERT_TRUE(opened.ok()) << opened.error.oneLine();
            ASSERT_EQ(firstDifference(m, *opened.model), "") << "opened from its file";
        }
        ASSERT_EQ(firstDifference(m, sameValuesOnAFreshProject(m, defaults)), "")
            << "the same values on a fresh project";
    }
}

// The window compares only the rows an edit reports reaching: across the same random sequences,
// every row an edit changed is among them.
TEST(SameValues, EveryRowAnEditChangesIsWithinItsReach) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Dice d(seed);
        ProjectDefaults defaults;
        defaults.maxIndex = d.pick(0, 7);
        ProjectModel m = makeNewProject(defaults);
        const int edits = d.pick(1, 60);
        for (int k = 0; k < edits; ++k) {
            const ProjectModel before = m;
            const Edit e = randomEdit(d, m);
            const EditReach reach = applyEdit(m, e);
            const EditChanges all = compareModels(before, m);
            const EditChanges reached = compareModels(before, m, reach);
            ASSERT_EQ(reached.rows, all.rows) << editName(e.kind) << ", edit " << k;
            ASSERT_EQ(reached.model, all.model) << editName(e.kind) << ", edit " << k;
        }
    }
}

// Rows inserted or appended take the project's settings as a row of a new calculation would:
// each is the row a save and an open give back.
TEST(SameValues, InsertedAndAppendedRowsAreWhatTheirFileOpensAs) {
    struct Case {
        const char* name;
        int disc;
        bool dvdPlusR;
        bool pal;
        const char* rateHeadroom;
    };
    const Case cases[] = {
        {"DVD+R on a DVD-5", 4, true, true, "0"},
        {"DVD+R, NTSC and a data-rate headroom typed with a comma on a DVD-9", 5, true, false,
         "1,2"},
        {"HD-30 with a data-rate headroom", 10, false, true, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDefaults defaults;
        defaults.maxIndex = 2;
        ProjectModel m = makeNewProject(defaults);
        applyEdit(m, Edit::discType(c.disc));
        applyEdit(m, Edit::check(EditKind::DVDPlusR, -1, c.dvdPlusR));
        applyEdit(m, Edit::check(EditKind::TVStandard, -1, c.pal));
        applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, c.rateHeadroom));
        buildRow(m, 1, {.seconds = 600, .average = "5"});
        calculateSettled(m);
        ASSERT_TRUE(rowlist::insert(m, 0));
        ASSERT_TRUE(rowlist::insert(m, 2));
        ASSERT_TRUE(rowlist::insert(m, m.maxIndex + 1)); // appended
        prepareForSaving(m);                             // what a save leaves in the model
        const LoadResult opened = readProjectText(bCreateStringProject(m, "d"), m);
        ASSERT_TRUE(opened.ok()) << opened.error.oneLine();
        for (int i : {0, 2, m.maxIndex}) {
            SCOPED_TRACE("row " + std::to_string(i));
            const Row& r = m.row(i);
            EXPECT_EQ(r.MaxDataRateDVDPlusR, opened.model->row(i).MaxDataRateDVDPlusR);
            EXPECT_EQ(r.display.EditFieldMaxDataRate,
                      opened.model->row(i).display.EditFieldMaxDataRate);
            EXPECT_TRUE(r == opened.model->row(i));
        }
        EXPECT_EQ(firstDifference(m, *opened.model), "");
    }
}

// The concert example has a locked row: a raised data-rate headroom reaches it in the window as
// in the file saved from it.
TEST(SameValues, LockedRowOfAnExampleFollowsARaisedDataRateHeadroom) {
    const LoadResult opened = readProjectFile(std::string(QUORVEX_SOURCE_DIR) +
                                              "/resources/examples/concert-hd30.qvxproj");
    ASSERT_TRUE(opened.ok()) << opened.error.oneLine();
    ProjectModel m = *opened.model;
    ASSERT_FALSE(m.row(5).ContentOpen);
    const double before = m.row(5).myContentMBitTotal;
    applyEdit(m, Edit::setting(EditKind::DataRateHeadroom, "20"));
    EXPECT_LT(m.row(5).myContentMBitTotal, before);
    EXPECT_TRUE(m.row(5).display.averageHeldAtMaximum);
    EXPECT_DOUBLE_EQ(m.row(5).AvarageDataRate, 18);
    const LoadResult again = readProjectText(projectFormText(m, "d"), m);
    ASSERT_TRUE(again.ok()) << again.error.oneLine();
    EXPECT_EQ(firstDifference(m, *again.model), "");
    EXPECT_EQ(again.model->summary.used, m.summary.used);
}

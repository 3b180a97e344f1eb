// The layer-break view on the real window: the tab buttons, every bar placed where the
// layer-break library puts it, the strips and their labels, the show-layer-break box on each
// kind of disc, the refresh rules and the asset bars' tool tips.

#include "app/app.h"
#include "editfixture.h"

#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "layerbreak/layerbreakgeometry.h"
#include "layerbreak/layerbreakhelp.h"
#include "texts/sprachmodul.h"
#include "ui/controls/picturecanvas.h"
#include "ui/editcontroller.h"
#include "ui/panels/layerbreakpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

#include <array>
#include <string>
#include <vector>

using namespace editfixture;

namespace {

// Qt Test cases that drive the main window through its edit controller and tab buttons, then
// compare the layer-break panel's child widgets with what the layer-break library computes for the
// same project. build turns a Recipe into edits in a fixed order. breakParts finds the panel's
// widgets by object name, and expected recomputes the library's geometry for the panel's own disc
// bar and view option. everyBarPlaced then checks each widget with placedAs and logs every
// mismatch. The constants are the disc-type indices passed to Edit::discType.
constexpr int kDVD5 = 4, kDVD9 = 5, kDVD10 = 6, kDVD14 = 7, kDVD18 = 8, kHD15 = 9, kHD30 = 10,
              kBD50 = 12, kBD100 = 13;

// A project made through the window's own edits: a disc type, ROM data per side and one
// duration per row ("" leaves the row empty); rows listed in `excluded` have their light off.
struct Recipe {
    // Only labels the recipe; build never reads it.
    const char* name;
    // Applied as the first edit, so the ROM edits below see this disc's sides.
    int disc;
    // The index of each string is the row it is typed into; the tests open windows with one less
    // than this count.
    std::vector<std::string> durations;
    // Each listed row gets one Light toggle edit, applied after the durations.
    std::vector<int> excluded;
    // Passed as typed text to the RomData settings; rom2 is used only on discs with a second ROM
    // side.
    std::string rom1 = "0", rom2 = "0"; // megabytes
    // When false, build leaves the show-layer-break box untouched.
    bool show = true;
};

// The order matters: the disc type comes first, because secondRomSideAvailable reads the model
// after it is set. A click toggles the box, so show=true assumes the box is unticked when build
// runs.
void build(Window1& w, const Recipe& r) {
    EditController* c = &w.edits();
    c->apply(Edit::discType(r.disc));
    for (std::size_t i = 0; i < r.durations.size(); ++i)
        if (!r.durations[i].empty())
            c->apply(Edit::typed(EditKind::Duration, static_cast<int>(i), r.durations[i]));
    for (int i : r.excluded) c->apply(Edit::toggle(EditKind::Light, i));
    c->apply(Edit::setting(EditKind::RomData, r.rom1));
    // On a single-sided disc rom2 is dropped instead of being applied to a side that does not
    // exist.
    if (secondRomSideAvailable(w.model())) c->apply(Edit::setting(EditKind::RomData2, r.rom2));
    if (r.show) {
        // The box is the view's: it is ticked on the shown view.
        click(windowParts(w).layerBreakTab);
        clickIndicator(part<QCheckBox>(&w, QStringLiteral("showBreakBox")));
    }
}

// The layer-break group's parts by their names.
struct BreakParts {
    // Found by its object name under the window; every other member is found under this panel.
    LayerBreakPanel* panel;
    std::vector<QWidget*> assetBars; // one per row
    // Index k holds the widgets named headroomBar<k> and layerStrip<k>, for k from 0 to 3.
    std::array<QWidget*, 4> headroom, strips;
    std::array<QLabel*, 4> labels;
    QWidget *rom1, *rom2, *side1DataEnd, *side2DataEnd, *side1Range, *side2Range;
    // Element k holds headroomEdgeLine<k+1>: the names start at 1, the array at 0.
    std::array<QWidget*, 7> edgeLines;
    QLabel* dvd14Note;
    QCheckBox* showBreak;
};

// Lookups follow the window's current rowCount, so call this after the rows exist. The returned
// pointers are reused by tests across later disc changes.
BreakParts breakParts(const Window1& w) {
    BreakParts p{};
    p.panel = part<LayerBreakPanel>(&w, QStringLiteral("layerBreakPanel"));
    // Untyped lookup of a widget under the panel by its object name.
    const auto get = [&p](const QString& name) { return part(p.panel, name); };
    for (int i = 0; i < w.rowCount(); ++i)
        p.assetBars.push_back(get(QStringLiteral("assetBar%1").arg(i)));
    for (int k = 0; k < 4; ++k) {
        const auto K = static_cast<std::size_t>(k);
        p.headroom[K] = get(QStringLiteral("headroomBar%1").arg(k));
        p.strips[K] = get(QStringLiteral("layerStrip%1").arg(k));
        p.labels[K] = part<QLabel>(p.panel, QStringLiteral("layerLabel%1").arg(k));
    }
    for (int k = 0; k < 7; ++k)
        p.edgeLines[static_cast<std::size_t>(k)] =
            get(QStringLiteral("headroomEdgeLine%1").arg(k + 1));
    p.rom1 = get(QStringLiteral("rom1Bar"));
    p.rom2 = get(QStringLiteral("rom2Bar"));
    p.side1DataEnd = get(QStringLiteral("side1DataEnd"));
    p.side2DataEnd = get(QStringLiteral("side2DataEnd"));
    p.side1Range = get(QStringLiteral("side1BreakRange"));
    p.side2Range = get(QStringLiteral("side2BreakRange"));
    p.dvd14Note = part<QLabel>(p.panel, QStringLiteral("dvd14Note"));
    p.showBreak = part<QCheckBox>(p.panel, QStringLiteral("showBreakBox"));
    return p;
}

// What the library makes of the window's project now, for the disc bar where the panel has it.
LayerBreakGeometry expected(const Window1& w) {
    const ProjectModel& m = w.project();
    const LayerBreakPanel* panel = breakParts(w).panel;
    const QRect d = panel->discBar();
    // The disc bar's left, top and width are the origin and scale that every bar is measured from.
    LayerBreakGeometry g = layerBreakGeometry(CheckForLayerBreak(m, panel->showsBreakRange()), m,
                                              d.left(), d.top(), d.width());
    // right() of a QRect is inclusive, so +1 gives the exclusive edge: a frame at x 20 with width
    // 100 has right() 119, and 120 is passed.
    keepInsideFrame(g, part(panel, QStringLiteral("breakOverfullArea"))->geometry().right() + 1);
    return g;
}

// Whether a bar of the panel stands where the library put it; says what differs.
bool placedAs(const QWidget* panel, const QWidget* widget, const Bar& bar, const QString& what) {
    // Height is not compared: only visibility, left, top and width must match.
    const QRect r = widget->geometry();
    // isVisibleTo ignores the panel's own visibility, so bars can be checked while the totals
    // group is shown.
    const bool shown = widget->isVisibleTo(panel);
    if (shown == bar.visible && r.left() == bar.left && r.top() == bar.top &&
        r.width() == bar.width)
        return true;
    // Both sides of a mismatch are printed, so a failing QVERIFY shows which value differs.
    qWarning("%s: shown %d at %d,%d width %d; the library says shown %d at %d,%d width %d",
             qPrintable(what), shown, r.left(), r.top(), r.width(), bar.visible, bar.left, bar.top,
             bar.width);
    return false;
}

// Every bar, line and marker of the panel against the library's geometry.
bool everyBarPlaced(const BreakParts& p, const LayerBreakGeometry& g) {
    // The &= keeps going after a failure, so every misplaced part is logged and not just the
    // first.
    bool ok = true;
    // Loops to the library's rowCount; p.assetBars must hold at least that many rows.
    for (int i = 0; i < g.rowCount; ++i)
        ok &= placedAs(p.panel, p.assetBars[static_cast<std::size_t>(i)],
                       g.assetBars[static_cast<std::size_t>(i)], QStringLiteral("row %1").arg(i));
    for (std::size_t k = 0; k < 4; ++k)
        ok &= placedAs(p.panel, p.headroom[k], g.headroom[k], QStringLiteral("headroom %1").arg(k));
    // Paired by position: headroomEdgeLine1 with LinieLB5, and so on up to headroomEdgeLine7 with
    // LinieLB12.
    const std::array<const Bar*, 7> edges = {&g.LinieLB5, &g.LinieLB6,  &g.LinieLB7, &g.LinieLB8,
                                             &g.LinieLB9, &g.LinieLB11, &g.LinieLB12};
    for (std::size_t k = 0; k < 7; ++k)
        ok &= placedAs(p.panel, p.edgeLines[k], *edges[k], p.edgeLines[k]->objectName());
    const std::vector<std::pair<const QWidget*, const Bar*>> rest = {
        {p.rom1, &g.rom1},
        {p.rom2, &g.rom2},
        {p.side1DataEnd, &g.LinieLBLastLinie1},
        {p.side2DataEnd, &g.LinieLBLastLinie2},
        {p.side1Range, &g.CanvasLayerBreak0},
        {p.side2Range, &g.CanvasLayerBreak2},
    };
    for (const auto& [widget, bar] : rest)
        ok &= placedAs(p.panel, widget, *bar, widget->objectName());
    // The library's strips carry no top, so the widget's own y is used. For strips only
    // visibility, left and width are really checked.
    for (std::size_t k = 0; k < 4; ++k) {
        const LayerStrip& s = g.layout.strips[k];
        ok &= placedAs(p.panel, p.strips[k], Bar{s.visible, s.left, p.strips[k]->y(), s.width},
                       QStringLiteral("strip %1").arg(k));
    }
    return ok;
}

// A snapshot of row, ROM, side-1 data-end and range rectangles, compared for equality before and
// after hidden edits.
std::vector<QRect> barRects(const BreakParts& p) {
    std::vector<QRect> rects;
    for (const QWidget* b : p.assetBars) rects.push_back(b->geometry());
    for (const QWidget* b : {p.rom1, p.rom2, p.side1DataEnd, p.side1Range, p.side2Range})
        rects.push_back(b->geometry());
    return rects;
}

} // namespace

// Each private slot is one test; QTest runs them in the order they are declared.
class TestLayerBreakView : public QObject {
    Q_OBJECT
  private:
    // Its validity is checked once in initTestCase before any window is opened.
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The expected captions below are the default-language texts.
        SprachModul::setLanguage("default");
    }

    void tabButtonsSwitchTheBottomGroup() {
        auto w = openWindow(4);
        QWidget* panel = windowParts(*w).layerBreakPanel;
        // The names are the opposite of the captions.
        QCOMPARE(windowParts(*w).totalsTab->text(), QStringLiteral("Total"));
        QCOMPARE(windowParts(*w).layerBreakTab->text(), QStringLiteral("Layerbreak"));
        QVERIFY(windowParts(*w).totalsTab->isChecked());
        QVERIFY(!windowParts(*w).layerBreakTab->isChecked());
        QVERIFY(panel->isHidden());
        QVERIFY(!windowParts(*w).totalsGroup->isHidden());

        // The bottom group's top stays 202 above the content's bottom: at a content height of 850
        // that is 648, as checked after the resize.
        const int bottom = content(*w)->height() - 202;
        struct Press {
            QPushButton* button;
            bool layerbreakShown;
        };
        // Each press, also of the button already pressed, leaves it pressed and the other not.
        for (const Press& p :
             {Press{windowParts(*w).layerBreakTab, true},
              Press{windowParts(*w).layerBreakTab, true}, Press{windowParts(*w).totalsTab, false},
              Press{windowParts(*w).totalsTab, false},
              Press{windowParts(*w).layerBreakTab, true}}) {
            click(p.button);
            QCOMPARE(windowParts(*w).layerBreakTab->isChecked(), p.layerbreakShown);
            QCOMPARE(windowParts(*w).totalsTab->isChecked(), !p.layerbreakShown);
            QCOMPARE(panel->isVisible(), p.layerbreakShown);
            QCOMPARE(windowParts(*w).totalsGroup->isVisible(), !p.layerbreakShown);
            QWidget* shown = p.layerbreakShown ? panel : windowParts(*w).totalsGroup;
            // Both groups share the same top-left, so switching tabs only swaps which one is
            // shown.
            QCOMPARE(inContent(*w, shown).topLeft(), QPoint(20, bottom));
        }
        // The group follows the window's bottom while it is shown.
        w->resizeContent(windowlayout::kDesignSize.width(), 850);
        QCOMPARE(inContent(*w, panel).top(), 850 - 202);
    }

    // The index picks an entry of recipes in everyBarStandsWhereTheLibraryPutsIt; the rows must
    // stay in the same order as that array.
    void everyBarStandsWhereTheLibraryPutsIt_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("DVD-9, an excluded row, ROM data") << 0;
        QTest::newRow("DVD-9 overfull: no place for the break") << 1;
        QTest::newRow("DVD-18, data on both sides") << 2;
        QTest::newRow("HD-30 with ROM data") << 3;
        QTest::newRow("DVD-10, range to the end of the first side") << 4;
        QTest::newRow("DVD-18 without the range") << 5;
    }
    void everyBarStandsWhereTheLibraryPutsIt() {
        // Entries line up with the _data rows by index; the fourth and fifth fields are excluded
        // rows and rom1.
        static const Recipe recipes[] = {
            {"dvd9", kDVD9, {"00:40:00", "00:05:00", "00:30:00", "", "00:02:00"}, {1}, "300"},
            {"dvd9 overfull", kDVD9, {"02:00:00", "02:00:00"}, {}},
            {"dvd18", kDVD18, {"01:00:00", "00:50:00", "00:30:00", "00:01:00"}, {}, "200", "500"},
            {"hd30", kHD30, {"01:30:00", "00:10:00"}, {}, "2000"},
            {"dvd10", kDVD10, {"01:10:00", "00:05:00", "00:20:00"}, {}},
            {"dvd18 off", kDVD18, {"01:00:00", "00:50:00", "00:30:00"}, {}, "0", "0", false},
        };
        QFETCH(int, index);
        const Recipe& r = recipes[index];
        // One row fewer than the durations is passed to openWindow.
        auto w = openWindow(static_cast<int>(r.durations.size()) - 1);
        build(*w, r);
        // Needed for the recipe with show false, where build never chose the tab; a second press
        // on the chosen tab keeps it chosen.
        click(windowParts(*w).layerBreakTab);
        const LayerBreakGeometry g = expected(*w);
        const BreakParts p = breakParts(*w);
        QVERIFY(everyBarPlaced(p, g));
        QCOMPARE(p.showBreak->isChecked(), r.show);
        QVERIFY(p.showBreak->isEnabled());
        // Where the disc bar is: its middle is the middle of a DVD-9 or of a DVD-18's sides.
        const QRect disc = p.panel->discBar();
        // With a disc bar at left 20 and width 880, middle is 20 + 440 = 460.
        const int middle = disc.left() + disc.width() / 2;

        // The fixtures show what they are named for.
        switch (index) {
        case 0:
            // Row 1 is the excluded row, so its bar has zero width.
            QCOMPARE(g.assetBars[1].width, 0);
            QVERIFY(g.rom1.width > 0);
            QVERIFY(g.CanvasLayerBreak0.visible && g.CanvasLayerBreak0.width > 0);
            break;
        case 1: {
            // Over the overflow zone, and never past its end.
            QVERIFY(g.assetBars[1].left + g.assetBars[1].width > disc.right() + 1);
            QVERIFY(!p.side1Range->isVisibleTo(p.panel));
            const QRect frame = part(p.panel, QStringLiteral("breakOverfullArea"))->geometry();
            // Only direct children of the group on the frame's top line are checked, and only
            // those visible relative to the panel.
            for (QWidget* bar : part(p.panel, QStringLiteral("layerBreakGroup"))
                                    ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (bar->isVisibleTo(p.panel) && bar->y() == frame.y())
                    QVERIFY2(bar->geometry().right() <= frame.right(),
                             qPrintable(bar->objectName()));
            break;
        } break;
        case 2:
            // On DVD-18 the second row starts on side 2, at or past the middle.
            QVERIFY(g.assetBars[1].left >= middle && g.assetBars[2].left > g.assetBars[1].left);
            QVERIFY(g.CanvasLayerBreak0.visible && g.CanvasLayerBreak2.visible);
            QVERIFY(g.rom1.width > 0 && g.rom2.width > 0);
            break;
        case 4:
            QVERIFY(g.LinieLBLastLinie1.left > middle);
            // On DVD-10 the break range ends exactly at the middle, the end of side 1.
            QCOMPARE(g.CanvasLayerBreak0.left + g.CanvasLayerBreak0.width, middle);
            break;
        case 5:
            QVERIFY(!g.CanvasLayerBreak0.visible && !g.CanvasLayerBreak2.visible);
            break;
        // Index 3 needs no extra checks beyond everyBarPlaced.
        default:
            break;
        }
    }

    void stripsAndCentredLabelsByLayerCount() {
        struct Case {
            int disc;
            int width;
            std::vector<QString> labels;
        };
        // Strip width times layer count is 880 in each case: 880, 2×440 and 4×220.
        const Case cases[] = {
            {kDVD5, 880, {"Layer 0, Side 1"}},
            {kDVD9, 440, {"Layer 0, Side 1", "Layer 1, Side 1"}},
            {kDVD10, 440, {"Layer 0, Side 1", "Layer 0, Side 2"}},
            {kDVD18,
             220,
             {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2", "Layer 1, Side 2"}},
        };
        // One window serves all cases; only the disc type changes between them, with the tab left
        // chosen.
        auto w = openWindow(2);
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        const int discLeft = p.panel->discBar().left();
        for (const Case& c : cases) {
            w->edits().apply(Edit::discType(c.disc));
            for (std::size_t k = 0; k < 4; ++k) {
                const bool shown = k < c.labels.size();
                QCOMPARE(p.strips[k]->isVisibleTo(p.panel), shown);
                QCOMPARE(p.labels[k]->isVisibleTo(p.panel), shown);
                if (!shown) continue;
                const QRect strip = p.strips[k]->geometry();
                // Strips sit side by side from the disc bar's left: on DVD-18, strip 2 starts at
                // discLeft + 440.
                QCOMPARE(strip.left(), discLeft + static_cast<int>(k) * c.width);
                QCOMPARE(strip.width(), c.width);
                QCOMPARE(p.labels[k]->text(), c.labels[k]);
                const QRect label = p.labels[k]->geometry();
                // Both centres use integer halves, so a label counts as centred when the rounded
                // midpoints agree.
                QCOMPARE(label.left() + label.width() / 2, strip.left() + strip.width() / 2);
            }
        }
    }

    void dvd14ShowsTheNoteAndNoBars() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"00:30:00", "00:20:00", "00:10:00"}, {}, "100"});
        click(windowParts(*w).layerBreakTab);
        // Chosen while the totals are shown: the strips are laid out at the change.
        click(windowParts(*w).totalsTab);
        w->edits().apply(Edit::discType(kDVD14));
        const BreakParts p = breakParts(*w);
        // On DVD-14 all four strips stay shown, and the fourth is labelled "unused".
        const QStringList names = {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2",
                                   "unused"};
        for (std::size_t k = 0; k < 4; ++k) {
            QVERIFY(p.strips[k]->isVisibleTo(p.panel));
            QCOMPARE(p.labels[k]->text(), names[static_cast<int>(k)]);
        }
        click(windowParts(*w).layerBreakTab);
        QVERIFY(p.dvd14Note->isVisible());
        QCOMPARE(p.dvd14Note->text(), QStringLiteral("Sorry, no Display of Layerbreak for DVD-14"));
        std::vector<QWidget*> bars = {p.rom1,         p.rom2,       p.side1DataEnd,
                                      p.side2DataEnd, p.side1Range, p.side2Range};
        for (QWidget* b : p.headroom) bars.push_back(b);
        for (QWidget* b : p.assetBars) bars.push_back(b);
        // Plain isVisible works here because the panel is shown again.
        for (QWidget* b : bars) QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
        // The box keeps its state but cannot be changed.
        QVERIFY(p.showBreak->isChecked());
        QVERIFY(!p.showBreak->isEnabled());

        // Back on a dual-layer disc the bars and the box return.
        w->edits().apply(Edit::discType(kDVD9));
        QVERIFY(!p.dvd14Note->isVisible());
        QVERIFY(p.showBreak->isEnabled() && p.showBreak->isChecked());
        // The same widget pointers are reused, so the panel keeps its widgets across disc changes.
        QVERIFY(everyBarPlaced(p, expected(*w)));
    }

    // "Show Layerbreak" changes what the view shows, not the project: no undo step, no unsaved
    // mark. A disc type without a break to choose clears it; DVD-14 keeps it.
    void showBoxIsAViewOptionThatFollowsTheDiscType() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"01:00:00", "00:20:00"}, {}, "0", "0", false});
        // History and the saved mark are reset after build, so any undo step or modified flag
        // later can only come from the box.
        w->edits().clearHistory();
        w->edits().markSaved();
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        QUndoStack* undo = w->edits().undoStack();
        QVERIFY(p.showBreak->isEnabled());
        QVERIFY(!p.side1Range->isVisible());
        // A copy of the model; the == check below shows the box left the project unchanged.
        const ProjectModel before = w->model();

        // build left the box unticked (show false), so this click ticks it.
        clickIndicator(p.showBreak);
        QVERIFY(p.panel->showsBreakRange());
        QVERIFY(p.side1Range->isVisible());
        QVERIFY(everyBarPlaced(p, expected(*w)));
        QCOMPARE(undo->count(), 0);
        QVERIFY(!w->isWindowModified());
        QVERIFY(w->model() == before);
        clickIndicator(p.showBreak);
        QVERIFY(!p.side1Range->isVisible());
        QCOMPARE(undo->count(), 0);
        // Ticks it again, so the steps below start from a ticked box.
        clickIndicator(p.showBreak);

        struct Step {
            int disc;
            bool checked, enabled;
        };
        // Each disc chosen in turn, the box as it then stands; ticking it where it is enabled.
        const Step steps[] = {
            {kDVD14, true, false},  // not analysed: keeps the tick
            {kDVD18, true, true},   // still ticked
            {kHD15, false, false},  // single layer: cleared
            {kDVD9, false, true},   // and stays cleared on the way back
            {kBD50, false, true},   // ticked again below
            {kBD100, false, false}, // three layers filled in order: no break to choose
            {kDVD5, false, false},
        };
        // Every step runs in order from the state the previous step left, so a tick cleared by one
        // disc stays cleared for the next ones.
        for (const Step& s : steps) {
            w->edits().apply(Edit::discType(s.disc));
            QCOMPARE(p.showBreak->isChecked(), s.checked);
            QCOMPARE(p.showBreak->isEnabled(), s.enabled);
            QCOMPARE(p.panel->showsBreakRange(), s.checked);
            // BD-50 is enabled but unticked; ticking it here checks the range bars on a BD disc.
            if (s.disc == kBD50) {
                clickIndicator(p.showBreak);
                QVERIFY(p.showBreak->isChecked());
                QVERIFY(everyBarPlaced(p, expected(*w)));
            }
        }
        // Undoing the disc types does not bring back a tick they cleared.
        while (undo->canUndo()) undo->undo();
        QCOMPARE(w->model().controls.DiscTypePopUp, kDVD9);
        QVERIFY(!p.showBreak->isChecked());
        // Back at the state marked saved, so the window is not modified.
        QVERIFY(!w->isWindowModified());
    }

    void hiddenViewKeepsItsBarsUntilChosenAgain() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"00:30:00", "00:20:00", "00:10:00"}, {}});
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        // Taken while the layer-break view is shown, before the edits.
        const std::vector<QRect> before = barRects(p);
        click(windowParts(*w).totalsTab);
        w->edits().apply(Edit::typed(EditKind::Duration, 0, "01:10:00"));
        w->edits().apply(Edit::setting(EditKind::RomData, "500"));
        // Edits made while the totals are shown leave every bar where it was.
        QCOMPARE(barRects(p), before);
        click(windowParts(*w).layerBreakTab);
        // Choosing the tab again lays the bars out for the edited project.
        QVERIFY(barRects(p) != before);
        QVERIFY(everyBarPlaced(p, expected(*w)));
    }

    void rowBarToolTipNamesTheRow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tip");
        QTest::newRow("English") << "default"
                                 << "Transition: Fade";
        QTest::newRow("German") << "de" << QString::fromUtf8("Übergang: Fade");
    }
    void rowBarToolTipNamesTheRow() {
        QFETCH(QString, language);
        QFETCH(QString, tip);
        // Set before openWindow so the window's texts come in that language; reset to default at
        // the end for later tests.
        SprachModul::setLanguage(language.toStdString());
        auto w = openWindow(2);
        EditController* c = &w->edits();
        c->apply(Edit::discType(kDVD9));
        c->apply(Edit::typed(EditKind::Duration, 0, "00:20:00"));
        // Row 2 becomes a transition named Fade, which gives the tip "Transition: Fade" in
        // English; row 1 stays empty.
        c->apply(Edit::choice(EditKind::ContentType, 2, catalog::kTransition));
        c->apply(Edit::typed(EditKind::Duration, 2, "00:02:00"));
        c->apply(Edit::typed(EditKind::Name, 2, "Fade"));
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        QWidget* bar = p.assetBars[2];
        QVERIFY(bar->isVisible() && bar->width() > 0);
        QCOMPARE(w->currentRow(), 0);
        // Hovering a row's bar also makes that row the current row, as the checks on currentRow
        // show.
        hover(bar);
        QCOMPARE(w->currentRow(), 2);
        QCOMPARE(bar->toolTip(), tip);
        hover(p.assetBars[0]);
        QCOMPARE(w->currentRow(), 0);
        QCOMPARE(p.assetBars[0]->toolTip(),
                 QString::fromStdString("Video: " + w->model().row(0).ContentName));
        SprachModul::setLanguage("default");
    }

    // A BD-100 fills its three layers in order: each strip tells where its data lie, in
    // megabits and sectors; a disc with a break to choose has no such tips.
    void bd100StripsTellWhereTheirLayersDataLie() {
        auto w = openWindow(2);
        // Two rows of 10 h at 9.8 MBit/s fill layers 0 and 1 and reach into layer 2.
        build(*w, {"bd100", kBD100, {"10:00:00", "10:00:00", "00:30:00"}, {}, "0", "0", false});
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        const ProjectModel& m = w->model();
        const LayerBreakAnalysis a = CheckForLayerBreak(m, false);
        QCOMPARE(a.family, LayerBreakFamily::ThreeLayer);
        for (std::size_t k = 0; k < 3; ++k) {
            QVERIFY(p.strips[k]->isVisible());
            QVERIFY2(a.layerData[k].length > 0, "every layer holds data");
            const QString tip = p.strips[k]->toolTip();
            // The tip must equal layerDataHelp for the strip's own label with '.' as the
            // separator, and that text must also start with the label.
            QCOMPARE(tip, QString::fromStdString(layerDataHelp(p.labels[k]->text().toStdString(),
                                                               a.layerData[k], '.')));
            QVERIFY2(tip.startsWith(p.labels[k]->text() + QStringLiteral(": data from ")),
                     qPrintable(tip));
            QVERIFY(tip.contains(QStringLiteral("sectors of 2048 bytes")));
        }
        QVERIFY(!p.strips[3]->isVisible());
        // The last layer holds what is left: less than a whole layer.
        QVERIFY(a.layerData[2].length < a.layerData[1].length);

        w->edits().apply(Edit::discType(kDVD9));
        // A disc with a break to choose clears all four strip tips, including the hidden fourth.
        for (QWidget* strip : p.strips) QCOMPARE(strip->toolTip(), QString());
    }

    void rangeAndHeadroomToolTipsGiveTheirSize() {
        auto w = openWindow(1);
        build(*w, {"dvd9", kDVD9, {"01:00:00", "00:20:00"}, {}});
        click(windowParts(*w).layerBreakTab);
        const BreakParts p = breakParts(*w);
        // Made with true to match the box ticked by build; range0 must be present for side 1's
        // range tip.
        const LayerBreakAnalysis a = CheckForLayerBreak(w->model(), true);
        QVERIFY(a.range0);
        QCOMPARE(p.side1Range->toolTip(),
                 QString::fromStdString(breakRangeHelp(*a.range0, w->decimalSeparator())));
        QVERIFY(p.side1Range->toolTip().startsWith(QStringLiteral("Layer break from ")));
        QCOMPARE(p.headroom[0]->toolTip(), QString::fromStdString(headroomBarHelp(
                                               a.myHeadroomLayer[0], w->decimalSeparator())));
    }
};

int main(int argc, char** argv) {
    // The application object is made before the test object so the windows have an App to live in.
    App app(argc, argv);
    TestLayerBreakView t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_layerbreakview.moc"

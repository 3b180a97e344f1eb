// The layer-break view on the real window: the tab buttons, every bar placed where the
// layer-break library puts it, the strips and their labels, the show-layer-break box on each
// kind of disc, the refresh rules and the asset bars' tool tips.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "layerbreak/layerbreakgeometry.h"
#include "layerbreak/layerbreakhelp.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"
#include "ui/layerbreakpanel.h"
#include "ui/picturecanvas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <QtTest>

#include <string>
#include <vector>

using namespace editfixture;

namespace {

constexpr int kDVD5 = 4, kDVD9 = 5, kDVD10 = 6, kDVD14 = 7, kDVD18 = 8, kHD30 = 10;

// A project made through the window's own edits: a disc type, ROM data per side and one
// duration per row ("" leaves the row empty); rows listed in `excluded` have their light off.
struct Recipe {
    const char* name;
    int disc;
    std::vector<std::string> durations;
    std::vector<int> excluded;
    std::string rom1 = "0", rom2 = "0"; // megabytes
    bool show = true;
};

void build(Window1& w, const Recipe& r) {
    EditController* c = w.editController();
    c->apply(Edit::discType(r.disc));
    for (std::size_t i = 0; i < r.durations.size(); ++i)
        if (!r.durations[i].empty())
            c->apply(Edit::typed(EditKind::Duration, static_cast<int>(i), r.durations[i]));
    for (int i : r.excluded) c->apply(Edit::toggle(EditKind::Light, i));
    c->apply(Edit::setting(EditKind::RomData, r.rom1));
    if (w.model().controls.GroupBoxROMData2Enabled)
        c->apply(Edit::setting(EditKind::RomData2, r.rom2));
    if (r.show) c->apply(Edit::check(EditKind::ShowLayerbreak, -1, true));
}

// What the library makes of the window's project now.
LayerBreakGeometry expected(const Window1& w) {
    const ProjectModel& m = w.model();
    const QRect d = LayerBreakPanel::kDiscBarRect;
    return layerBreakGeometry(CheckForLayerBreak(m, m.controls.ChbShowLayerbreakChecked), m,
                              d.left(), d.top(), d.width());
}

// A control's place in window design coordinates.
QRect designRect(const QWidget* w) {
    return w->geometry().translated(LayerBreakPanel::kGroupRect.topLeft());
}

// Whether a bar of the panel stands where the library put it; says what differs.
bool placedAs(const LayerBreakPanel* panel, const QWidget* widget, const Bar& bar,
              const QString& what) {
    const QRect r = designRect(widget);
    const bool shown = widget->isVisibleTo(panel);
    if (shown == bar.visible && r.left() == bar.left && r.top() == bar.top &&
        r.width() == bar.width)
        return true;
    qWarning("%s: shown %d at %d,%d width %d; the library says shown %d at %d,%d width %d",
             qPrintable(what), shown, r.left(), r.top(), r.width(), bar.visible, bar.left, bar.top,
             bar.width);
    return false;
}

// Every bar, line and marker of the panel against the library's geometry.
bool everyBarPlaced(const LayerBreakPanel* p, const LayerBreakGeometry& g) {
    bool ok = true;
    for (int i = 0; i < g.rowCount; ++i)
        ok &= placedAs(p, p->CanvLBVideo[static_cast<std::size_t>(i)],
                       g.assetBars[static_cast<std::size_t>(i)], QStringLiteral("row %1").arg(i));
    for (std::size_t k = 0; k < 4; ++k)
        ok &= placedAs(p, p->CanvLBHeadroomLayer[k], g.headroom[k],
                       QStringLiteral("headroom %1").arg(k));
    const std::vector<std::pair<const QWidget*, const Bar*>> rest = {
        {p->CanvLBRom1, &g.rom1},
        {p->CanvLBRom2, &g.rom2},
        {p->LinieLB5, &g.LinieLB5},
        {p->LinieLB6, &g.LinieLB6},
        {p->LinieLB7, &g.LinieLB7},
        {p->LinieLB8, &g.LinieLB8},
        {p->LinieLB9, &g.LinieLB9},
        {p->LinieLB11, &g.LinieLB11},
        {p->LinieLB12, &g.LinieLB12},
        {p->LinieLBLastLinie1, &g.LinieLBLastLinie1},
        {p->LinieLBLastLinie2, &g.LinieLBLastLinie2},
        {p->CanvasLayerBreak0, &g.CanvasLayerBreak0},
        {p->CanvasLayerBreak2, &g.CanvasLayerBreak2},
    };
    for (const auto& [widget, bar] : rest) ok &= placedAs(p, widget, *bar, widget->objectName());
    for (std::size_t k = 0; k < 4; ++k) {
        const LayerStrip& s = g.layout.strips[k];
        ok &= placedAs(p, p->CanvLBPSize[k], Bar{s.visible, s.left, 803, s.width},
                       QStringLiteral("strip %1").arg(k));
    }
    return ok;
}

std::vector<QRect> barRects(const LayerBreakPanel* p) {
    std::vector<QRect> rects;
    for (const QWidget* b : p->CanvLBVideo) rects.push_back(designRect(b));
    for (const PictureCanvas* b : {p->CanvLBRom1, p->CanvLBRom2, p->LinieLBLastLinie1,
                                   p->CanvasLayerBreak0, p->CanvasLayerBreak2})
        rects.push_back(designRect(b));
    return rects;
}

} // namespace

class TestLayerBreakView : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir config_;

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        SprachModul::setLanguage("default");
    }

    void tabButtonsSwitchTheBottomGroup() {
        auto w = openWindow(4);
        LayerBreakPanel* panel = w->layerBreakPanel();
        QCOMPARE(w->GroupBoxLayerbreak, static_cast<QGroupBox*>(panel));
        // The names are the opposite of the captions.
        QCOMPARE(w->BBTabFakeLayerbreak->text(), QStringLiteral("Total"));
        QCOMPARE(w->BBTabFakeTotal->text(), QStringLiteral("Layerbreak"));
        QVERIFY(w->BBTabFakeLayerbreak->isChecked());
        QVERIFY(!w->BBTabFakeTotal->isChecked());
        QVERIFY(panel->isHidden());
        QVERIFY(!w->GroupBoxTotal->isHidden());

        const int bottom = w->content()->height() - 202;
        struct Press {
            QPushButton* button;
            bool layerbreakShown;
        };
        // Each press, also of the button already pressed, leaves it pressed and the other not.
        for (const Press& p :
             {Press{w->BBTabFakeTotal, true}, Press{w->BBTabFakeTotal, true},
              Press{w->BBTabFakeLayerbreak, false}, Press{w->BBTabFakeLayerbreak, false},
              Press{w->BBTabFakeTotal, true}}) {
            click(p.button);
            QCOMPARE(w->BBTabFakeTotal->isChecked(), p.layerbreakShown);
            QCOMPARE(w->BBTabFakeLayerbreak->isChecked(), !p.layerbreakShown);
            QCOMPARE(panel->isVisible(), p.layerbreakShown);
            QCOMPARE(w->GroupBoxTotal->isVisible(), !p.layerbreakShown);
            QWidget* shown = p.layerbreakShown ? static_cast<QWidget*>(panel) : w->GroupBoxTotal;
            QCOMPARE(shown->pos(), QPoint(20, bottom));
        }
        // The group follows the window's bottom while it is shown.
        w->resizeContent(Window1::kDesignWidth, 850);
        QCOMPARE(panel->y(), 850 - 202);
    }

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
        auto w = openWindow(static_cast<int>(r.durations.size()) - 1);
        build(*w, r);
        click(w->BBTabFakeTotal);
        const LayerBreakGeometry g = expected(*w);
        QVERIFY(everyBarPlaced(w->layerBreakPanel(), g));
        QCOMPARE(w->layerBreakPanel()->ChbShowLayerbreak->isChecked(), r.show);
        QVERIFY(w->layerBreakPanel()->ChbShowLayerbreak->isEnabled());

        // The fixtures show what they are named for.
        switch (index) {
        case 0:
            QCOMPARE(g.assetBars[1].width, 0);
            QVERIFY(g.rom1.width > 0);
            QVERIFY(g.CanvasLayerBreak0.visible && g.CanvasLayerBreak0.width > 0);
            break;
        case 1:
            QVERIFY(g.assetBars[1].left + g.assetBars[1].width > 920); // over the overflow zone
            QVERIFY(!w->layerBreakPanel()->CanvasLayerBreak0->isVisibleTo(w->layerBreakPanel()));
            break;
        case 2:
            QVERIFY(g.assetBars[1].left >= 480 && g.assetBars[2].left > g.assetBars[1].left);
            QVERIFY(g.CanvasLayerBreak0.visible && g.CanvasLayerBreak2.visible);
            QVERIFY(g.rom1.width > 0 && g.rom2.width > 0);
            break;
        case 4:
            QVERIFY(g.LinieLBLastLinie1.left > 480);
            QCOMPARE(g.CanvasLayerBreak0.left + g.CanvasLayerBreak0.width, 480);
            break;
        case 5:
            QVERIFY(!g.CanvasLayerBreak0.visible && !g.CanvasLayerBreak2.visible);
            break;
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
        const Case cases[] = {
            {kDVD5, 880, {"Layer 0, Side 1"}},
            {kDVD9, 440, {"Layer 0, Side 1", "Layer 1, Side 1"}},
            {kDVD10, 440, {"Layer 0, Side 1", "Layer 0, Side 2"}},
            {kDVD18,
             220,
             {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2", "Layer 1, Side 2"}},
        };
        auto w = openWindow(2);
        click(w->BBTabFakeTotal);
        const LayerBreakPanel* p = w->layerBreakPanel();
        for (const Case& c : cases) {
            w->editController()->apply(Edit::discType(c.disc));
            for (std::size_t k = 0; k < 4; ++k) {
                const bool shown = k < c.labels.size();
                QCOMPARE(p->CanvLBPSize[k]->isVisibleTo(p), shown);
                QCOMPARE(p->STLayerBez[k]->isVisibleTo(p), shown);
                if (!shown) continue;
                const QRect strip = designRect(p->CanvLBPSize[k]);
                QCOMPARE(strip.left(), 40 + static_cast<int>(k) * c.width);
                QCOMPARE(strip.width(), c.width);
                QCOMPARE(p->STLayerBez[k]->text(), c.labels[k]);
                const QRect label = designRect(p->STLayerBez[k]);
                QCOMPARE(label.left() + label.width() / 2, strip.left() + strip.width() / 2);
            }
        }
    }

    void dvd14ShowsTheNoteAndNoBars() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"00:30:00", "00:20:00", "00:10:00"}, {}, "100"});
        click(w->BBTabFakeTotal);
        // Chosen while the totals are shown: the strips are laid out at the change.
        click(w->BBTabFakeLayerbreak);
        w->editController()->apply(Edit::discType(kDVD14));
        LayerBreakPanel* p = w->layerBreakPanel();
        const QStringList names = {"Layer 0, Side 1", "Layer 1, Side 1", "Layer 0, Side 2",
                                   "unused"};
        for (std::size_t k = 0; k < 4; ++k) {
            QVERIFY(p->CanvLBPSize[k]->isVisibleTo(p));
            QCOMPARE(p->STLayerBez[k]->text(), names[static_cast<int>(k)]);
        }
        click(w->BBTabFakeTotal);
        QVERIFY(p->STSorryDVD14->isVisible());
        QCOMPARE(p->STSorryDVD14->text(),
                 QStringLiteral("Sorry, no Display of Layerbreak for DVD-14"));
        std::vector<QWidget*> bars = {p->CanvLBRom1,        p->CanvLBRom2,
                                      p->LinieLBLastLinie1, p->LinieLBLastLinie2,
                                      p->CanvasLayerBreak0, p->CanvasLayerBreak2};
        for (QWidget* b : p->CanvLBHeadroomLayer) bars.push_back(b);
        for (QWidget* b : p->CanvLBVideo) bars.push_back(b);
        for (QWidget* b : bars) QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
        // The box keeps its state but cannot be changed.
        QVERIFY(p->ChbShowLayerbreak->isChecked());
        QVERIFY(!p->ChbShowLayerbreak->isEnabled());

        // Back on a dual-layer disc the bars and the box return.
        w->editController()->apply(Edit::discType(kDVD9));
        QVERIFY(!p->STSorryDVD14->isVisible());
        QVERIFY(p->ChbShowLayerbreak->isEnabled() && p->ChbShowLayerbreak->isChecked());
        QVERIFY(everyBarPlaced(p, expected(*w)));
    }

    void showBoxIsOneUndoStepAndFollowsTheDiscType() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"01:00:00", "00:20:00"}, {}, "0", "0", false});
        click(w->BBTabFakeTotal);
        LayerBreakPanel* p = w->layerBreakPanel();
        QUndoStack* undo = w->editController()->undoStack();
        QVERIFY(p->ChbShowLayerbreak->isEnabled());
        QVERIFY(!p->CanvasLayerBreak0->isVisible());

        const int steps = undo->count();
        clickIndicator(p->ChbShowLayerbreak);
        QVERIFY(w->model().controls.ChbShowLayerbreakChecked);
        QVERIFY(p->CanvasLayerBreak0->isVisible());
        QVERIFY(everyBarPlaced(p, expected(*w)));
        QCOMPARE(undo->count(), steps + 1);
        QCOMPARE(undo->undoText(), QStringLiteral("Show Layerbreak"));
        undo->undo();
        QVERIFY(!p->ChbShowLayerbreak->isChecked());
        QVERIFY(!p->CanvasLayerBreak0->isVisible());
        undo->redo();
        QVERIFY(p->ChbShowLayerbreak->isChecked());
        QVERIFY(p->CanvasLayerBreak0->isVisible());

        // A single-layer disc clears and disables the box; it stays cleared on the way back.
        w->editController()->apply(Edit::discType(kDVD5));
        QVERIFY(!p->ChbShowLayerbreak->isChecked());
        QVERIFY(!p->ChbShowLayerbreak->isEnabled());
        QVERIFY(!p->CanvasLayerBreak0->isVisible());
        QVERIFY(everyBarPlaced(p, expected(*w)));
        w->editController()->apply(Edit::discType(kDVD9));
        QVERIFY(!p->ChbShowLayerbreak->isChecked());
        QVERIFY(p->ChbShowLayerbreak->isEnabled());
        // The disc-type step brings the box back with it.
        undo->undo();
        undo->undo();
        QVERIFY(p->ChbShowLayerbreak->isChecked());
        QVERIFY(p->CanvasLayerBreak0->isVisible());
    }

    void hiddenViewKeepsItsBarsUntilChosenAgain() {
        auto w = openWindow(2);
        build(*w, {"dvd9", kDVD9, {"00:30:00", "00:20:00", "00:10:00"}, {}});
        click(w->BBTabFakeTotal);
        LayerBreakPanel* p = w->layerBreakPanel();
        const std::vector<QRect> before = barRects(p);
        click(w->BBTabFakeLayerbreak);
        w->editController()->apply(Edit::typed(EditKind::Duration, 0, "01:10:00"));
        w->editController()->apply(Edit::setting(EditKind::RomData, "500"));
        QCOMPARE(barRects(p), before);
        click(w->BBTabFakeTotal);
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
        SprachModul::setLanguage(language.toStdString());
        auto w = openWindow(2);
        EditController* c = w->editController();
        c->apply(Edit::discType(kDVD9));
        c->apply(Edit::typed(EditKind::Duration, 0, "00:20:00"));
        c->apply(Edit::choice(EditKind::ContentType, 2, catalog::kTransition));
        c->apply(Edit::typed(EditKind::Duration, 2, "00:02:00"));
        c->apply(Edit::typed(EditKind::Name, 2, "Fade"));
        click(w->BBTabFakeTotal);
        PictureCanvas* bar = w->layerBreakPanel()->CanvLBVideo[2];
        QVERIFY(bar->isVisible() && bar->width() > 0);
        QCOMPARE(w->model().curIndex, 0);
        hover(bar);
        QCOMPARE(w->model().curIndex, 2);
        QCOMPARE(bar->toolTip(), tip);
        hover(w->layerBreakPanel()->CanvLBVideo[0]);
        QCOMPARE(w->model().curIndex, 0);
        QCOMPARE(w->layerBreakPanel()->CanvLBVideo[0]->toolTip(),
                 QString::fromStdString("Video: " + w->model().row(0).ContentName));
        SprachModul::setLanguage("default");
    }

    void rangeAndHeadroomToolTipsGiveTheirSize() {
        auto w = openWindow(1);
        build(*w, {"dvd9", kDVD9, {"01:00:00", "00:20:00"}, {}});
        click(w->BBTabFakeTotal);
        const LayerBreakPanel* p = w->layerBreakPanel();
        const LayerBreakAnalysis a = CheckForLayerBreak(w->model(), true);
        QVERIFY(a.range0);
        QCOMPARE(p->CanvasLayerBreak0->toolTip(),
                 QString::fromStdString(breakRangeHelp(*a.range0, w->model().decimalSeparator)));
        QVERIFY(p->CanvasLayerBreak0->toolTip().startsWith(QStringLiteral("Layer break from ")));
        QCOMPARE(p->CanvLBHeadroomLayer[0]->toolTip(),
                 QString::fromStdString(
                     headroomBarHelp(a.myHeadroomLayer[0], w->model().decimalSeparator)));
    }
};

QTEST_MAIN(TestLayerBreakView)
#include "test_layerbreakview.moc"

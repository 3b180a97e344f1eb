// The calculation window, driven headless: what a new project shows, where rows and groups go
// for the scroll bars and the window's size, the row backgrounds and the usage bar.

#include "windowfixture.h"

#include "engine/edit.h"
#include "engine/projectmodel.h"
#include "pictures/pictures.h"
#include "texts/sprachmodul.h"
#include "ui/controls/pictureslider.h"
#include "ui/editcontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace windowfixture;

namespace {

// Reads the shown text of a label, a line edit or a DragValueField. Any other widget, or null,
// gives an empty string, so a lookup of the wrong kind fails the comparison instead of crashing.
QString text(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* f = qobject_cast<const DragValueField*>(w)) return f->text();
    return {};
}

// Looks the part up by object name anywhere in the window.
QString text(const Window1& w, const char* name) {
    return text(part(&w, QString::fromLatin1(name)));
}

// Typed lookup by object name; without a type argument it returns a plain QWidget.
template <typename T = QWidget> T* windowPart(const Window1& w, const char* name) {
    return part<T>(&w, QString::fromLatin1(name));
}

QScrollBar* rowScrollBar(const Window1& w) {
    return windowPart<QScrollBar>(w, "rowScrollBar");
}

// A row's top in the content area.
int rowTop(Window1& w, int i) {
    // Measured in the coordinates of the content area, so the figures compared below do not depend
    // on where the window frame sits.
    return inContent(w, row(w, i)).top();
}

// Returns the name of the picture painted behind row i. It goes through row(), which builds the
// row first if it does not exist yet; rowsAreBuiltWhenNeeded shows this happening.
const std::string& backdrop(Window1& w, int i) {
    return row(w, i)->backdrop();
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
  private:
    // Held for the lifetime of the test object. initTestCase stops the run at once if it is not
    // valid.
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // English is expected throughout, including the backdrop names ending in EN. The German
        // test sets it back afterwards.
        SprachModul::setLanguage("default");
    }

    void newProjectShowsTwentyNamedRowsAndTheDvd5Totals() {
        auto w = makeWindow();
        QCOMPARE(w->rowCount(), 20);
        QCOMPARE(w->windowTitle(), QStringLiteral("Empty Calculation"));
        for (int i = 0; i < 20; ++i) {
            const AssetRow* r = row(*w, i);
            QCOMPARE(text(part(r, "nameField")), QStringLiteral("Name %1").arg(i + 1));
            QCOMPARE(text(part(r, "countField")), QStringLiteral("1"));
            QCOMPARE(text(part(r, "contentTypeLabel")), QStringLiteral("Video"));
            QCOMPARE(text(part(r, "videoTypeLabel")), QStringLiteral("SD MPEG-2 720 x 576"));
            QCOMPARE(text(part(r, "durationField")), QStringLiteral("00:00:00"));
            QCOMPARE(text(part(r, "averageRateField")), QStringLiteral("9.80"));
            QCOMPARE(text(part(r, "maxRateField")), QStringLiteral("9.80"));
            QCOMPARE(text(part(r, "totalTrackLabel")), QStringLiteral(".00 MBit"));
            QCOMPARE(part<QComboBox>(r, "anglesBox")->currentText(), QStringLiteral("1"));
            QVERIFY(part(r, "minRateWarning")->isHidden());
            QVERIFY(part(r, "menuLimit4x3Sign")->isHidden());
            QVERIFY(part(r, "layerBreakBox")->isHidden());
            // A new video row: one angle, so the mixed-angle controls are off.
            QVERIFY(!part(r, "mixedAngleBox")->isEnabled());
            QVERIFY(!valueEdit(part<DragValueField>(r, "mixedAngleDurationField"))->isEnabled());
        }
        // With every duration at zero, all 1504 MBit used are the headroom: 4 % of 37600. Free is
        // 37600 - 1504 = 36096, and 1504 / 8 = 188 MB. Values below one are shown without a
        // leading zero, as in ".18 GB".
        QCOMPARE(text(*w, "usedMbitLabel"), QStringLiteral("1504.00 MBit"));
        QCOMPARE(text(*w, "usedMbLabel"), QStringLiteral("188.00 MB"));
        QCOMPARE(text(*w, "usedGbLabel"), QStringLiteral(".18 GB"));
        QCOMPARE(text(*w, "freeMbitLabel"), QStringLiteral("36096.00 MBit"));
        QCOMPARE(text(*w, "headroomMbitLabel"), QStringLiteral("1504.00 MBit"));
        QCOMPARE(text(*w, "utilisationLabel"), QStringLiteral("4.00 % "));
        QCOMPARE(text(*w, "breakUtilisationLabel"), QStringLiteral("4.00 % "));
        // Green marks totals that fit on the disc. overfullDiscCutsTheBarAtTheEndOfTheOverflowArea
        // checks the red used once they do not.
        for (const char* name : {"usedMbitLabel", "usedGbLabel", "freeMbitLabel", "freeMbLabel"})
            QCOMPARE(windowPart(*w, name)->palette().color(QPalette::WindowText),
                     QColor(0x00, 0x6E, 0x14));

        // The settings bands: DVD-5 with the default headroom.
        QCOMPARE(windowPart<QComboBox>(*w, "discTypeBox")->currentIndex(), 4);
        // The GB figures divide MB by 1073.74: 37600 / 8 = 4700 MB gives 4.377, and the usable
        // 4512 MB gives 4.20.
        QCOMPARE(text(*w, "capacityMbitLabel"), QStringLiteral("max: 37600 MBit"));
        QCOMPARE(text(*w, "capacityGbLabel"), QStringLiteral("max: 4.377 GB"));
        QCOMPARE(text(*w, "discHeadroomPercentField"), QStringLiteral("4.00"));
        QCOMPARE(text(*w, "usableMbitLabel"), QStringLiteral("36096.00 MBit"));
        QCOMPARE(text(*w, "usableMbLabel"), QStringLiteral("4512.00 MB"));
        QCOMPARE(text(*w, "usableGbLabel"), QStringLiteral("4.20 GB"));
        QVERIFY(windowPart<QCheckBox>(*w, "palBox")->isChecked());
        QVERIFY(!windowPart<QCheckBox>(*w, "ntscBox")->isChecked());
        // The second ROM data group starts disabled, and its slider shows the inactive track
        // picture.
        QVERIFY(!windowPart(*w, "romData2Group")->isEnabled());
        QCOMPARE(windowPart<PictureSlider>(*w, "romData2Slider")->trackPicture(),
                 std::string("SliderScalaINAKTIV"));
        // The disc headroom knob stands at 4 % of its track: 36 + (159 + 1 - 10) / 100 * 4.
        auto* headroom = windowPart<PictureSlider>(*w, "discHeadroomSlider");
        QCOMPARE(inContent(*w, headroom).left() + headroom->value(), 42);
        QVERIFY(windowPart(*w, "layerBreakPanel")->isHidden());
        // The headroom segment: 4 % of the 880 px disc.
        QCOMPARE(windowPart(*w, "headroomSegment")->geometry(), QRect(20, 48, 35, 29));
        // With no video duration there is nothing to draw, so the video segment stays hidden.
        QVERIFY(windowPart(*w, "videoSegment")->isHidden());
    }

    // The content type, video type and audio menus are three shared combo boxes. They wait at
    // kPopupParked until the pointer enters a label of an unlocked row, and they are moved over
    // that label then.
    void floatingPopupsAreParkedAndComeOverAnUnlockedRowsLabel() {
        auto w = makeWindow();
        const auto menu = [&w](const char* name) { return windowPart<QComboBox>(*w, name); };
        for (const char* name : {"contentTypeMenu", "videoTypeMenu", "audioMenu"})
            QCOMPARE(menu(name)->pos(), windowlayout::kPopupParked);
        QCOMPARE(menu("contentTypeMenu")->count(), 5);
        QCOMPARE(menu("contentTypeMenu")->itemText(4), QStringLiteral("Transition"));

        AssetRow* r = row(*w, 1);
        // A synthetic enter event sent straight to the label; no real pointer is needed on the
        // offscreen platform.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QWidget* audio6 = part(r, "audioLabel6");
        QApplication::sendEvent(audio6, &enter);
        // The menu stands 7 px left of the label, in the coordinates of the menu's parent.
        QCOMPARE(menu("audioMenu")->pos(),
                 audio6->mapTo(menu("audioMenu")->parentWidget(), QPoint(-7, 0)));
        QCOMPARE(menu("audioMenu")->currentIndex(), 0);
        // Scrolling the rows parks it.
        rowScrollBar(*w)->setValue(2);
        QCOMPARE(menu("audioMenu")->pos(), windowlayout::kPopupParked);
        // Back to the first scroll position, so row 1 is in view for the locked-row check.
        rowScrollBar(*w)->setValue(1);

        // A locked row gets no pop-up.
        w->model().row(1).ContentOpen = false;
        w->showRow(1);
        QApplication::sendEvent(part(r, "contentTypeLabel"), &enter);
        QCOMPARE(menu("contentTypeMenu")->pos(), windowlayout::kPopupParked);
    }

    void rowPlacementFollowsTheVerticalScrollBar() {
        auto w = makeWindow();
        QScrollBar* bar = rowScrollBar(*w);
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 18); // maxIndex + 2 - 3 rows
        struct Case {
            int v;
            int firstVisible;
        };
        // At value v the visible rows are v-1 to v+1, and row i stands at 320 + 100 * (i - v). At
        // v = 5, for example, rows 4, 5 and 6 stand at 220, 320 and 420.
        for (const Case c : {Case{1, 0}, Case{5, 4}, Case{18, 17}}) {
            bar->setValue(c.v);
            for (int i = 0; i < w->rowCount(); ++i) {
                QCOMPARE(rowTop(*w, i), 320 + 100 * (i - c.v));
                const bool visible = i >= c.firstVisible && i < c.firstVisible + 3;
                QCOMPARE(!row(*w, i)->isHidden(), visible);
            }
        }
    }

    // A long project opens with only the rows in view built; the others are built in their
    // order once the window has painted, or at once when one of them is wanted. However late a
    // row is built, it stands where the scroll bars put it and shows the project as it is then.
    void rowsAreBuiltWhenNeeded() {
        // makeWindow(99) gives 100 rows, so its argument is the highest row index. Only the three
        // rows in view are built at first.
        auto w = makeWindow(99);
        QCOMPARE(w->rowCount(), 100);
        QCOMPARE(w->builtRowCount(), 3);
        QVERIFY(!w->findChild<AssetRow*>(QStringLiteral("row3")));

        // A row edited before it was built shows the edit, and so does an undone one.
        QVERIFY(w->edits().apply(Edit::typed(EditKind::Name, 80, "Bonus")));
        QVERIFY(w->edits().apply(Edit::typed(EditKind::Count, 60, "4")));
        QVERIFY(w->edits().apply(Edit::typed(EditKind::Name, 40, "Gone")));
        // Undoes the rename of row 40 only, leaving the name of row 80 and the count of row 60 in
        // place.
        w->edits().undoStack()->undo();
        QCOMPARE(w->builtRowCount(), 3);
        // Asking for row 40 builds every row up to it in order, so the built count jumps from 3 to
        // 41. The row shows the undone name and stays hidden, because it is out of view.
        QCOMPARE(text(part(row(*w, 40), "nameField")), QStringLiteral("Name 41"));
        QCOMPARE(w->builtRowCount(), 41);
        QVERIFY(row(*w, 40)->isHidden());

        // Scrolled to the end before the rest is built: the rows in view come at once.
        rowScrollBar(*w)->setValue(rowScrollBar(*w)->maximum());
        QCOMPARE(w->builtRowCount(), 100);
        for (int i : {97, 98, 99}) QVERIFY(!row(*w, i)->isHidden());
        // The maximum for 100 rows is 99 + 2 - 3 = 98, so row 99 stands at 320 + 100 * (99 - 98) =
        // 420.
        QCOMPARE(inContent(*w, row(*w, 99)).topLeft(), QPoint(20, 420));
        QCOMPARE(text(part(row(*w, 80), "nameField")), QStringLiteral("Bonus"));
        QCOMPARE(text(part(row(*w, 60), "countField")), QStringLiteral("4"));

        // A row built while the window is inactive looks inactive like the others.
        auto inactive = makeWindow(99);
        // Row 50 is built while the window is inactive, so it gets the inactive dark panel. Even
        // rows are dark, odd rows light, so row 51 built after activation is light and active.
        inactive->windowDeactivated();
        QCOMPARE(backdrop(*inactive, 50), std::string("BackDunkelAllInAktivEN"));
        inactive->windowActivated();
        QCOMPARE(backdrop(*inactive, 51), std::string("BackHellAllAktivEN"));

        // Shown, a fresh window builds the rest by itself, each row in its place.
        auto shown = makeWindow(99);
        // The sideways bar goes to 0 before the narrowing resize and to 20 after it, so every row
        // built later must be shifted 20 px left. QTRY_COMPARE lets the event loop run until the
        // rest of the rows have been built.
        QScrollBar* sideways = windowPart<QScrollBar>(*shown, "rowsSidewaysScrollBar");
        sideways->setValue(0);
        shown->resizeContent(900, 750);
        sideways->setValue(20);
        shown->show();
        QTRY_COMPARE(shown->builtRowCount(), 100);
        for (int i = 0; i < 100; ++i) {
            const auto* r = shown->findChild<AssetRow*>(QStringLiteral("row%1").arg(i));
            QVERIFY(r);
            QCOMPARE(r->index(), i);
            QCOMPARE(inContent(*shown, r).topLeft(), QPoint(20 - 20, 320 + 100 * (i - 1)));
            QCOMPARE(r->isHidden(), i >= 3);
            QCOMPARE(text(part(r, "nameField")), QStringLiteral("Name %1").arg(i + 1));
            QCOMPARE(r->backdrop(),
                     std::string(i % 2 ? "BackHellAllAktivEN" : "BackDunkelAllAktivEN"));
        }
    }

    // Each pair of heights lies on either side of a whole-row step. At 850 the bottom line is at
    // 620, so rows from 220 fill exactly four slots and the maximum is 21 - 4 = 17. At 849 only
    // three rows are whole, so the maximum is 21 - 3 = 18. Heights 650 and 649 give 19 and 20 the
    // same way.
    void rowAreaFollowsTheHeight() {
        struct Case {
            int height;
            int rows, bottomLine, rowScrollBar, scrollBarHeight, coverHeight, maximum;
        };
        auto w = makeWindow();
        for (const Case c :
             {Case{849, 4, 619, 620, 400, 417, 18}, Case{850, 4, 620, 621, 401, 418, 17},
              Case{650, 2, 420, 421, 201, 218, 19}, Case{649, 2, 419, 420, 200, 217, 20}}) {
            w->resizeContent(1142, c.height);
            QCOMPARE(w->contentSize().height(), c.height);
            QCOMPARE(inContent(*w, windowPart(*w, "bottomLine")).top(), c.bottomLine);
            QCOMPARE(inContent(*w, windowPart(*w, "rowsSidewaysScrollBar")).top(), c.rowScrollBar);
            QCOMPARE(rowScrollBar(*w)->height(), c.scrollBarHeight);
            QCOMPARE(windowPart(*w, "leftCover")->height(), c.coverHeight);
            QCOMPARE(windowPart(*w, "rightCover")->height(), c.coverHeight);
            QCOMPARE(rowScrollBar(*w)->maximum(), c.maximum);
            int shown = 0;
            for (int i = 0; i < w->rowCount(); ++i) shown += row(*w, i)->isHidden() ? 0 : 1;
            QCOMPARE(shown, c.rows);
            // Bottom-anchored controls keep their distance from the bottom edge.
            QCOMPARE(inContent(*w, windowPart(*w, "totalsGroup")).top(), c.height - 202);
            QCOMPARE(inContent(*w, windowPart(*w, "layerBreakTab")).top(), c.height - 203);
            QCOMPARE(inContent(*w, windowPart(*w, "groupsScrollBar")).top(), c.height - 15);
        }
        // Below 550 there is no room for a row area at all, and 550 fits exactly one row.
        QVERIFY(!windowlayout::rowAreaForHeight(549).has_value());
        QCOMPARE(windowlayout::rowAreaForHeight(550)->rows, 1);
    }

    // At every height the rows reach down to the bottom line, whose distance to the tabs of the
    // totals stays the design's: no empty band opens between them. The row the bottom line cuts
    // shows its upper part only, and scrolling still ends with the last row whole.
    void noBandBetweenTheRowsAndTheTotalsAtAnyHeight() {
        auto w = makeWindow();
        // At the design height of 750 the bottom line is at 520 and the totals tabs at 547, so the
        // gap is 27 px.
        const int designGap = 750 - 203 - 520;
        for (int h = windowlayout::kMinSize.height(); h <= windowlayout::kMaxSize.height();
             h += 10) {
            w->resizeContent(1142, h);
            QCOMPARE(w->contentSize().height(), h);
            const int bottomLine = inContent(*w, windowPart(*w, "bottomLine")).top();
            const int tabs = inContent(*w, windowPart(*w, "totalsTab")).top();
            QCOMPARE(tabs - bottomLine, designGap);
            int lowest = 0;
            for (int i = 0; i < w->builtRowCount(); ++i) {
                const AssetRow* r = row(*w, i);
                if (r->isHidden()) continue;
                // A row cut by the bottom line carries a mask, and the mask's bounding rectangle
                // gives the height of the part still shown.
                const QRect shown = r->mask().isEmpty() ? r->rect() : r->mask().boundingRect();
                lowest = std::max(lowest, inContent(*w, r).top() + shown.height());
            }
            QVERIFY2(lowest == bottomLine, qPrintable(QStringLiteral("height %1: rows end at %2, "
                                                                     "the bottom line is at %3")
                                                          .arg(h)
                                                          .arg(lowest)
                                                          .arg(bottomLine)));
        }
        // Scrolled to its end at an in-between height, the last row stands whole.
        w->resizeContent(1142, 700);
        rowScrollBar(*w)->setValue(rowScrollBar(*w)->maximum());
        const AssetRow* last = row(*w, w->rowCount() - 1);
        QVERIFY(!last->isHidden());
        // Having no mask means the row is shown whole.
        QVERIFY(last->mask().isEmpty());
        QVERIFY(inContent(*w, last).bottom() < inContent(*w, windowPart(*w, "bottomLine")).top());
    }

    void aSingleRowStandsAtTheTopWhateverTheHeight() {
        // With a single row the bar can only stand at 1, so row 0 stands at 320 + 100 * (0 - 1) =
        // 220, the first row slot.
        auto w = makeWindow(0);
        w->resizeContent(1142, 750);
        QCOMPARE(rowScrollBar(*w)->value(), 1);
        QCOMPARE(rowTop(*w, 0), 220);
        QVERIFY(!row(*w, 0)->isHidden());
    }

    // The rows and groups are 1142 px wide, so at 1142 neither horizontal bar is needed. At 1141
    // both appear with a maximum of 1, and at 720 the rows bar can move 1142 - 720 = 422 px.
    void scrollBarsFollowTheWidth() {
        auto w = makeWindow();
        const auto x = [&w](const char* name) {
            return inContent(*w, windowPart(*w, name)).left();
        };
        QScrollBar* rows = windowPart<QScrollBar>(*w, "rowsSidewaysScrollBar");
        QScrollBar* groups = windowPart<QScrollBar>(*w, "groupsScrollBar");
        w->resizeContent(1142, 750);
        QVERIFY(rows->isHidden());
        QVERIFY(groups->isHidden());
        QCOMPARE(x("rightCover"), 1106);
        QCOMPARE(x("rowScrollBar"), 1107);

        w->resizeContent(1141, 750);
        QVERIFY(!rows->isHidden());
        QVERIFY(!groups->isHidden());
        QCOMPARE(rows->width(), 1141 - 54);
        QCOMPARE(groups->width(), 1141 - 40);
        QCOMPARE(rows->maximum(), 1);
        QCOMPARE(groups->maximum(), 1);
        QCOMPARE(x("rightCover"), 1141 - 36);
        QCOMPARE(x("rightEdgeLine"), 1141 - 35);

        w->resizeContent(720, 750);
        QCOMPARE(rows->maximum(), 422);
        rows->setValue(100);
        // The rows bar moves the headings and the rows but not the groups, and the groups bar
        // moves only the groups.
        QCOMPARE(x("rowHeadings"), 19 - 100);
        QCOMPARE(inContent(*w, row(*w, 7)).left(), 20 - 100);
        QCOMPARE(x("totalsGroup"), 20); // rows only
        groups->setValue(400);
        QCOMPARE(x("totalsGroup"), 20 - 400);
        QCOMPARE(x("rightSpareFrame"), 930 - 400);
        QCOMPARE(x("totalsTab"), 479 - 400);
        QCOMPARE(inContent(*w, row(*w, 7)).left(), 20 - 100); // groups only
    }

    void screenFitShrinksToTheAvailableArea() {
        // The offscreen platform's screen is 800 x 600: narrower than 1302 and lower than 816.
        Window1::Options o;
        // No preferences file is read, so only the screen decides the size.
        o.readPreferences = false;
        Window1 w(std::move(o));
        // This window lives on the stack, so it must not delete itself when closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The expected size is the available area less 80 px in width and 100 px in height,
        // clamped between the layout's minimum and maximum sizes.
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        using namespace windowlayout;
        QCOMPARE(w.contentSize().width(),
                 std::clamp(a.width() - a.left() - 80, kMinSize.width(), kMaxSize.width()));
        QCOMPARE(w.contentSize().height(),
                 std::clamp(a.height() - a.top() - 100, kMinSize.height(), kMaxSize.height()));
    }

    // Locked rows and rows whose video type is "No Video" get the inactive panel. A row with
    // content type index 1 gets the menu panel instead.
    void lockedAndNoVideoRowsLookInactiveAndDeactivationDarkensAll() {
        auto w = makeWindow();
        QCOMPARE(backdrop(*w, 0), std::string("BackDunkelAllAktivEN"));
        QCOMPARE(backdrop(*w, 1), std::string("BackHellAllAktivEN"));
        w->model().row(2).ContentOpen = false;
        w->model().row(3).ContentOpen = false;
        w->model().row(5).ContentTypeIndex = 1;
        w->model().row(6).VideoTypeBez = "No Video";
        // Every row is built first, and showBackdrops repaints them, because the model was changed
        // directly above.
        for (int i = 0; i < w->rowCount(); ++i) row(*w, i);
        w->showBackdrops();
        QCOMPARE(backdrop(*w, 2), std::string("BackDunkelAllInAktivEN"));
        QCOMPARE(backdrop(*w, 3), std::string("BackHellAllInAktivEN"));
        QCOMPARE(backdrop(*w, 5), std::string("BackMenuHellAllAktivEN"));
        QCOMPARE(backdrop(*w, 6), std::string("BackDunkelAllInAktivEN"));

        auto* video = windowPart<QComboBox>(*w, "videoTypeMenu");
        // The menu is moved as if it stood over a row. Deactivation must park it and darken every
        // row.
        video->move(100, 300);
        w->windowDeactivated();
        QCOMPARE(video->pos(), windowlayout::kPopupParked);
        for (int i = 0; i < w->rowCount(); ++i)
            QCOMPARE(backdrop(*w, i), std::string("BackDunkelAllInAktivEN"));
        w->windowActivated();
        // Activation brings back each row's own panel, so the locked row 3 stays inactive.
        QCOMPARE(backdrop(*w, 1), std::string("BackHellAllAktivEN"));
        QCOMPARE(backdrop(*w, 3), std::string("BackHellAllInAktivEN"));
    }

    void germanRowsUseTheGermanPanels() {
        // German backdrop names carry no EN suffix. The language is set back at the end so later
        // tests see English.
        SprachModul::setLanguage("de");
        auto w = makeWindow();
        QCOMPARE(backdrop(*w, 0), std::string("BackDunkelAllAktiv"));
        QCOMPARE(backdrop(*w, 1), std::string("BackHellAllAktiv"));
        w->windowDeactivated();
        QCOMPARE(backdrop(*w, 1), std::string("BackDunkelAllInAktiv"));
        // The German panel is a different picture from the English one (its captions).
        QVERIFY(Pictures::image("BackDunkelAllAktiv") != Pictures::image("BackDunkelAllAktivEN"));
        SprachModul::setLanguage("default");
    }

    void overfullDiscCutsTheBarAtTheEndOfTheOverflowArea() {
        auto w = makeWindow();
        const ProjectModel& m = w->project();
        // 9.8 MBit/s for 36000 s: far beyond a DVD-5
        w->edits().apply(Edit::typed(EditKind::Duration, 0, "10:00:00"));
        // Group coordinates are window coordinates less the group's origin (20, 548).
        const int headroom = 35; // round(880 / 100 * 4)
        // The group's x origin is 20, and the video segment starts after 40 px plus the 35 px
        // headroom, that is at 75.
        const int videoLeft = 40 + headroom;
        const double videoMbit = m.row(0).myContentMBitVideo;
        // The width the segment would have unclipped: the video's share of the 37600 MBit disc,
        // scaled to 880 px.
        const int uncut = static_cast<int>(std::lround(880.0 / 100 * (videoMbit / 37600 * 100)));
        QWidget* video = windowPart(*w, "videoSegment");
        // The segment is clipped at 1040, the end of the overflow area, so at 75 its width is 1040
        // - 75 = 965, placed at x 55 in the group.
        QCOMPARE(video->geometry(), QRect(videoLeft - 20, 48, 1040 - videoLeft, 29));
        QVERIFY(!video->isHidden());
        QCOMPARE(windowPart(*w, "videoSegmentStartLine")->x(), videoLeft - 20);
        // Where the uncut segment would end.
        QCOMPARE(windowPart(*w, "videoSegmentEndLine")->x(), videoLeft + uncut - 20);
        // The used end line is drawn at 919 in window coordinates, 899 in the group.
        QCOMPARE(windowPart(*w, "usedEndLine")->x(), 919 - 20);
        for (const char* name : {"usedMbitLabel", "freeMbitLabel", "freeGbLabel"})
            QCOMPARE(windowPart(*w, name)->palette().color(QPalette::WindowText),
                     QColor(0xD3, 0x00, 0x14));
        // Free below zero carries its minus sign, as the reports show it.
        QVERIFY(m.summary.free < -1);
        // The label shows a minus sign, then the absolute value rounded to a whole number, then
        // ".00".
        QCOMPARE(text(*w, "freeMbitLabel"),
                 QStringLiteral("-%1.00 MBit").arg(-m.summary.free, 0, 'f', 0));
        QVERIFY(text(*w, "freeMbitLabel").startsWith(u'-'));
        QVERIFY(text(*w, "freeGbLabel").startsWith(u'-'));
        QCOMPARE(text(part(row(*w, 0), "durationField")), QStringLiteral("10:00:00"));
    }

    // Eight-digit totals of a badly overfull disc stay inside their columns.
    void hugeTotalsStayInsideTheirColumns() {
        // Three rows with count 9 and 99 hours each drive the used total past ten million MBit.
        auto w = makeWindow();
        const ProjectModel& m = w->project();
        for (int i = 0; i < 3; ++i) {
            w->edits().apply(Edit::typed(EditKind::Count, i, "9"));
            w->edits().apply(Edit::typed(EditKind::Duration, i, "99:00:00"));
        }
        QVERIFY(m.summary.used > 1e7);
        std::vector<QLabel*> labels;
        // Eleven kinds times three units give 33 label names of the form kindUnitLabel.
        for (const char* kind : {"headroom", "stillMenu", "motionMenu", "transition", "video",
                                 "audio", "subpicture", "slideshow", "rom", "used", "free"})
            for (const char* unit : {"Mbit", "Mb", "Gb"})
                labels.push_back(part<QLabel>(
                    w.get(),
                    QStringLiteral("%1%2Label").arg(QLatin1String(kind), QLatin1String(unit))));
        for (QLabel* l : labels) {
            const int textWidth = QFontMetrics(l->font()).horizontalAdvance(l->text());
            // Each total leaves at least 8 px of its column free.
            QVERIFY2(textWidth <= l->width() - 8, qPrintable(l->objectName() + ": " + l->text()));
        }
        QCOMPARE(text(*w, "freeMbitLabel").toStdString(), m.summary.freeLabels.mbit);
        // The row's own megabit labels shrink the same way instead of clipping digits.
        AssetRow* r = row(*w, 0);
        for (QLabel* l : {part<QLabel>(r, "videoTrackLabel"), part<QLabel>(r, "totalTrackLabel")}) {
            const int textWidth = QFontMetrics(l->font()).horizontalAdvance(l->text());
            // The row's own labels must fit their full width, with no margin required.
            QVERIFY2(textWidth <= l->width(), qPrintable(l->objectName() + ": " + l->text()));
        }
        QCOMPARE(text(part(r, "totalTrackLabel")).toStdString(),
                 m.row(0).display.StaticTextTotalTrackValue);
    }

    void helpTextsFollowTheContentTypeOnEntry() {
        auto w = makeWindow();
        AssetRow* r = row(*w, 0);
        auto* count = part<QLineEdit>(r, "countField");
        auto* duration = part<DragValueField>(r, "durationField");
        auto* mixed = part<DragValueField>(r, "mixedAngleDurationField");
        // The menu limit sign has a fixed tooltip that does not change with the content type.
        QCOMPARE(part(r, "menuLimit4x3Sign")->toolTip(),
                 QString::fromUtf8("STOP!\nDie 1Gigabyte-Grenze für Menüs ist überschritten!\n"
                                   "Überprüfen sie Ihre Menü-Eigenschaften."));
        QCOMPARE(part(r, "panScanBox")->toolTip(), QStringLiteral("Pan/Scan"));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        // The count field's help text is chosen when the pointer enters it; for a video row it is
        // the video text.
        QApplication::sendEvent(count, &enter);
        QCOMPARE(count->toolTip().toStdString(), SprachModul::helpCountVideo());
        QApplication::sendEvent(valueArea(mixed), &enter);
        const QString videoMixed = valueEdit(mixed)->toolTip();
        QVERIFY(videoMixed.endsWith(QStringLiteral(" Video-Streams V2 - V8")));

        // Applied through the controller, so the help texts shown on the next entry follow the new
        // content type.
        w->edits().apply(Edit::choice(EditKind::ContentType, 0, 2)); // Still-Menu
        QApplication::sendEvent(count, &enter);
        QCOMPARE(count->toolTip().toStdString(), SprachModul::helpCountStillMenu());
        QApplication::sendEvent(valueArea(duration), &enter);
        QVERIFY(
            valueEdit(duration)->toolTip().endsWith(QString::fromUtf8("Audio-Stream A1 pro Menü")));
        QApplication::sendEvent(valueArea(mixed), &enter);
        // The mixed-angle field keeps the help text it had for a video row.
        QCOMPARE(valueEdit(mixed)->toolTip(), videoMixed); // kept
    }

    void preferencesFileSetsTheRowCount() {
        // The first window creates the file with the defaults; a second one reads it back.
        const windowfixture::PrivateHome dir;
        // fitToScreen is off, so the window keeps its size from the preferences.
        Window1::Options o;
        o.fitToScreen = false;
        {
            Window1 first(o);
            first.setAttribute(Qt::WA_DeleteOnClose, false);
            // A new project has 20 rows, and the file stores 19, the highest row index.
            QCOMPARE(first.rowCount(), 20);
        }
        // The file lies in a quorvex folder under the private home, so no real preferences are
        // touched.
        QFile file(dir.path() + QStringLiteral("/quorvex/com.quorvexDefault.pref"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray xml = file.readAll();
        file.close();
        QVERIFY(xml.contains("<PrefContentRows>19</PrefContentRows>"));
        // Writing 6 makes the second window open with 7 rows, and the headroom of 10 shows as
        // "10.00".
        xml.replace("<PrefContentRows>19</PrefContentRows>",
                    "<PrefContentRows>6</PrefContentRows>");
        xml.replace("<PrefDiscHeadroom>4</PrefDiscHeadroom>",
                    "<PrefDiscHeadroom>10</PrefDiscHeadroom>");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        file.close();
        Window1 second(o);
        second.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(second.rowCount(), 7);
        QCOMPARE(text(second, "discHeadroomPercentField"), QStringLiteral("10.00"));
    }

    void unreadablePreferencesAreReportedAndTheDefaultsUsed() {
        const windowfixture::PrivateHome dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("quorvex")));
        QFile file(dir.path() + QStringLiteral("/quorvex/com.quorvexDefault.pref"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The XML is cut off in the middle of an element, so reading it fails.
        file.write("<Prefs><Version>0.5.2</Version><PrefDisctype");
        file.close();
        QString shown;
        // The constructor shows a modal box and waits. This timer fires inside that box's event
        // loop: it collects the label texts and presses Return to close the box. Without it the
        // constructor would never return.
        QTimer::singleShot(0, [&shown] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            for (QLabel* l : box->findChildren<QLabel*>()) shown += l->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        Window1::Options o;
        o.fitToScreen = false;
        Window1 w(o);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Once the report is dismissed, the window falls back to the defaults: 20 rows and 36096
        // MBit usable.
        QVERIFY(shown.contains(QStringLiteral("Error while reading Preferences.")));
        QCOMPARE(w.rowCount(), 20);
        QCOMPARE(text(w, "usableMbitLabel"), QStringLiteral("36096.00 MBit"));
    }

    void picturesExistAtTheirSizesWithTransparency() {
        struct Case {
            const char* name;
            int w, h;
            bool transparent;
        };
        for (const Case c :
             {Case{"BackDunkelAllAktivEN", 1086, 100, false},
              Case{"BackMenuHellAllAktiv", 1086, 100, false},
              Case{"Leiste_1104x17", 1104, 20, false}, Case{"BackDragField76", 76, 20, true},
              Case{"PfeilLinks", 15, 16, true}, Case{"SliderScala", 159, 17, true},
              Case{"SliderKnobOFF", 10, 16, true}, Case{"schloss_small_zu", 12, 13, true},
              Case{"Licht_ON", 12, 12, true}, Case{"Achtung_01", 12, 12, true},
              Case{"STOP_01", 12, 12, true}, Case{"icon_PanScan_OFF", 22, 17, true},
              Case{"Logo_240x240", 240, 240, true}, Case{"Logo_48x48_vor_grau", 48, 48, false}}) {
            const QImage img = Pictures::image(c.name);
            QVERIFY2(!img.isNull(), c.name);
            QCOMPARE(img.size(), QSize(c.w, c.h));
            // Whether the top-left pixel is fully transparent tells a picture with transparency
            // from an opaque one.
            QCOMPARE(qAlpha(img.pixel(0, 0)) == 0, c.transparent);
        }
        // An unknown name gives a null pixmap rather than failing.
        QVERIFY(Pictures::get("no such picture").isNull());
        // Every picture the window names can be painted.
        for (const std::string& name : Pictures::names()) QVERIFY(!Pictures::image(name).isNull());
        // The cache hands out the same pixmap each time.
        QCOMPARE(&Pictures::get("Spur_GRUEN"), &Pictures::get("Spur_GRUEN"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot of TestWindow.
QTEST_MAIN(TestWindow)
#include "test_window.moc"

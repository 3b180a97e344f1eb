// Dragging values, the arrow buttons, the double-click rule and the sliders, driven through the
// real widgets with mouse presses, drag events and releases.

#include "editfixture.h"

#include "app/menubar1.h"
#include "engine/catalogues.h"
#include "ui/dragfield.h"
#include "ui/editcontroller.h"
#include "ui/picturecanvas.h"

#include <QGroupBox>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include <vector>

using namespace editfixture;

namespace {

constexpr int kHdMpeg2 = 6; // a video type whose maximum lets 9.81 stand
constexpr int kDVD5 = 4;

QUndoStack* undoStack(Window1& w) {
    return w.editController()->undoStack();
}

// A drag event: the pointer at `pos` with the left button held.
void dragTo(QWidget* w, QPoint pos, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &e);
}

// Presses at the widget's centre, sends one drag event per offset of the pointer from the press
// (the widget may have moved under it) and releases where the last one went.
void drag(QWidget* w, const std::vector<int>& offsets, Qt::KeyboardModifiers modifiers = {}) {
    const QPoint start = centre(w);
    const QPoint pressed = w->mapTo(w->window(), start);
    QTest::mousePress(w, Qt::LeftButton, modifiers, start);
    QPoint at = w->mapFrom(w->window(), pressed);
    for (int dx : offsets) {
        at = w->mapFrom(w->window(), pressed + QPoint(dx, 0));
        dragTo(w, at, modifiers);
    }
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, at);
}

void wheelOver(QWidget* w, int notches, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF pos(centre(w));
    QWheelEvent e(pos, QPointF(w->mapToGlobal(centre(w))), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // As from the window system: a wheel event nobody takes goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

// Makes row 0 a video of the given length, with three angles and its mixed-angle part on when
// `mixedAngle` is given.
void setUpRow(Window1& w, const char* duration, const char* mixedAngle = nullptr) {
    EditController* c = w.editController();
    c->apply(Edit::typed(EditKind::Duration, 0, duration));
    if (mixedAngle) {
        c->apply(Edit::choice(EditKind::Angles, 0, 3));
        c->apply(Edit::check(EditKind::MixedAngle, 0, true));
        c->apply(Edit::typed(EditKind::MixedAngleDuration, 0, mixedAngle));
    }
    c->markSaved();
    c->clearHistory();
}

enum Field { Duration, Average, MixedAngle };

DblClickCanvas* canvasOf(AssetRow* r, int field) {
    return field == Duration  ? r->DCCanvMinute
           : field == Average ? r->DCCanvAvarage
                              : r->DCCanvMixedAngle;
}

QLineEdit* fieldOf(AssetRow* r, int field) {
    return field == Duration  ? r->EditFieldMinute
           : field == Average ? r->EditFieldAvarage
                              : r->EditFieldMinuteMixedAngle;
}

} // namespace

class TestDragging : public QObject {
    Q_OBJECT
  private slots:
    void doubleClickRule_data();
    void doubleClickRule();

    void dragStepsOncePerEvent_data();
    void dragStepsOncePerEvent();
    void draggingLook();
    void commaRateStepsByOneHundredth();
    void inertFields_data();
    void inertFields();
    void doubleClickSelectsTheWholeText();
    void slowClicksDoNotOpenTheField();

    void arrowStepsAndRepeatsWhileHeld();
    void arrowsAtTheLimits();

    void knobStopsAtTheTrackEnds_data();
    void knobStopsAtTheTrackEnds();
    void sliderOfSideTwoFollowsTheDisc();

    void dragIsOneUndoStep();
    void dragThereAndBackLeavesNoStep();

    void wheelAndKeysStep();
    void wheelOverTheRowsScrollsThem();
};

// --- The double-click rule ---------------------------------------------------------------------

void TestDragging::doubleClickRule_data() {
    QTest::addColumn<QList<int>>("gaps"); // ticks before each click
    QTest::addColumn<QList<bool>>("doubles");
    const int d = int(doubleclick::intervalTicks());
    QTest::newRow("first click never counts") << QList<int>{0} << QList<bool>{false};
    QTest::newRow("two quick clicks") << QList<int>{0, 1} << QList<bool>{false, true};
    QTest::newRow("at the interval") << QList<int>{0, d} << QList<bool>{false, true};
    QTest::newRow("two slow clicks") << QList<int>{0, d + 1} << QList<bool>{false, false};
    // Measured from the click that started the sequence.
    QTest::newRow("quick third click") << QList<int>{0, 2, 2} << QList<bool>{false, true, true};
    QTest::newRow("third click late for the first")
        << QList<int>{0, d - 1, 2} << QList<bool>{false, true, false};
}

void TestDragging::doubleClickRule() {
    QFETCH(QList<int>, gaps);
    QFETCH(QList<bool>, doubles);
    useFakeClock();
    DoubleClickRule rule;
    for (int k = 0; k < gaps.size(); ++k) {
        passTicks(gaps[k]);
        QCOMPARE(rule.WasDoubleClick(), doubles[k]);
    }
}

// --- Dragging values ---------------------------------------------------------------------------

void TestDragging::dragStepsOncePerEvent_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("mixedAngleShown");
    struct Case {
        const char* name;
        int field;
        const char* duration;
        QList<int> offsets;
        bool shift;
        const char* shown;
        const char* mixedAngle;
    };
    for (const Case& c : {
             Case{"far right is one second", Duration, "1000", {300}, false, "00:10:01", ""},
             Case{"three events", Duration, "1000", {1, 2, 40}, false, "00:10:03", ""},
             Case{"and back", Duration, "1000", {50, 10}, false, "00:10:00", ""},
             Case{"no move", Duration, "1000", {0, 0}, false, "00:10:00", ""},
             Case{"Shift is a minute", Duration, "1000", {5}, true, "00:11:00", ""},
             Case{"Shift left", Duration, "1000", {-5, -9}, true, "00:08:00", ""},
             Case{"held at the top", Duration, "995959", {5, 9}, true, "99:59:59", ""},
             Case{"held at zero", Duration, "0", {-5}, false, "00:00:00", ""},
             Case{"pulls the mixed angle down",
                  Duration,
                  "1000",
                  {-3},
                  false,
                  "00:09:59",
                  "00:09:59"},
             Case{"mixed angle stops at the duration",
                  MixedAngle,
                  "1000",
                  {2},
                  true,
                  "00:10:00",
                  "00:10:00"},
             Case{"mixed angle down", MixedAngle, "1000", {-2}, false, "00:09:59", "00:09:59"},
             // Three angles of SD MPEG-2: a maximum of 8 MBit/s.
             Case{"rate held at the maximum", Average, "1000", {4}, false, "8.00", ""},
             Case{"rate down", Average, "1000", {-4, -8}, false, "7.98", ""},
             Case{"rate Shift", Average, "1000", {-4}, true, "7.00", ""},
         })
        QTest::newRow(c.name) << c.field << QString::fromLatin1(c.duration) << c.offsets << c.shift
                              << QString::fromLatin1(c.shown) << QString::fromLatin1(c.mixedAngle);
}

void TestDragging::dragStepsOncePerEvent() {
    QFETCH(int, field);
    QFETCH(QString, duration);
    QFETCH(QList<int>, offsets);
    QFETCH(bool, shift);
    QFETCH(QString, shown);
    QFETCH(QString, mixedAngleShown);
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, duration.toLatin1().constData(), "1000");
    drag(canvasOf(r, field), std::vector<int>(offsets.begin(), offsets.end()),
         shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(fieldOf(r, field)->text(), shown);
    if (!mixedAngleShown.isEmpty()) QCOMPARE(r->EditFieldMinuteMixedAngle->text(), mixedAngleShown);
    QCOMPARE(w->model().curIndex, 0);
}

void TestDragging::draggingLook() {
    auto w = openWindow();
    AssetRow* r = w->row(1);
    DblClickCanvas* dc = r->DCCanvMinute;
    const int centreX = r->CanvDragFieldMinute->geometry().center().x();
    QTest::mousePress(dc, Qt::LeftButton, {}, centre(dc));
    QCOMPARE(dc->width(), DragField::kDraggingWidth);
    QCOMPARE(dc->x(), r->CanvDragFieldMinute->x() + 38 - 36);
    QCOMPARE(dc->picture(), std::string("DragField76SelectAll"));
    QCOMPARE(w->model().curIndex, 1);
    QTest::mouseRelease(dc, Qt::LeftButton, {}, centre(dc));
    QCOMPARE(dc->width(), DragField::kRestWidth);
    QCOMPARE(dc->geometry().center().x(), centreX);
    QCOMPARE(dc->picture(), std::string());
    QVERIFY(!w->model().myModified);

    // The pointer over an enabled value is the sideways arrow.
    hover(dc);
    QCOMPARE(dc->cursor().shape(), Qt::SizeHorCursor);
    QVERIFY(dc->hasFocus());
}

// A field showing "9,8" (a decimal comma) reads 9.8 and steps to 9.81.
void TestDragging::commaRateStepsByOneHundredth() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = openWindow();
    QLocale::setDefault(before);
    AssetRow* r = w->row(0);
    EditController* c = w->editController();
    c->apply(Edit::typed(EditKind::Duration, 0, "1000"));
    c->apply(Edit::choice(EditKind::VideoType, 0, kHdMpeg2));
    c->apply(Edit::typed(EditKind::Average, 0, "9,8"));
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("9,80"));
    drag(r->DCCanvAvarage, {7});
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("9,81"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 9.81);
}

// A value whose field is off takes no press, drag, arrow or double click.
void TestDragging::inertFields_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("field");
    QTest::newRow("mixed angle of one angle") << "one angle" << int(MixedAngle);
    QTest::newRow("duration of a locked row") << "locked" << int(Duration);
    QTest::newRow("rate of a locked row") << "locked" << int(Average);
    QTest::newRow("rate of a still menu") << "still menu" << int(Average);
}

void TestDragging::inertFields() {
    QFETCH(QString, setup);
    QFETCH(int, field);
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    if (setup == "locked") w->editController()->apply(Edit::toggle(EditKind::Lock, 0));
    if (setup == "still menu")
        w->editController()->apply(Edit::choice(EditKind::ContentType, 0, catalog::kStillMenu));
    w->editController()->clearHistory();
    const ProjectModel before = w->model();
    DblClickCanvas* dc = canvasOf(r, field);
    const QRect rest = dc->geometry();
    drag(dc, {5, 10});
    doubleClick(dc);
    QCOMPARE(dc->geometry(), rest);
    QVERIFY(!fieldOf(r, field)->hasFocus());
    PictureCanvas* arrow = field == Duration  ? r->CanvPfeilRechtsMinute
                           : field == Average ? r->CanvPfeilRechtsAvarage
                                              : r->CanvPfeilRechtsMixedAngle;
    QVERIFY(!arrow->isEnabled());
    click(arrow);
    QCOMPARE(w->model().row(0), before.row(0));
    QCOMPARE(undoStack(*w)->count(), 0);
}

// After a double click typing replaces the whole value.
void TestDragging::doubleClickSelectsTheWholeText() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    doubleClick(r->DCCanvMinute);
    QVERIFY(r->EditFieldMinute->hasFocus());
    QCOMPARE(r->EditFieldMinute->selectedText(), QStringLiteral("00:10:00"));
    QTest::keyClicks(r->EditFieldMinute, QStringLiteral("13000"));
    QTest::keyClick(r->EditFieldMinute, Qt::Key_Return);
    QCOMPARE(r->EditFieldMinute->text(), QStringLiteral("01:30:00"));

    w->editController()->apply(Edit::typed(EditKind::Average, 0, "5"));
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("5.00"));
    doubleClick(r->DCCanvAvarage);
    QTest::keyClicks(r->EditFieldAvarage, QStringLiteral("5"));
    QTest::keyClick(r->EditFieldAvarage, Qt::Key_Return);
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("5.00"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 5.0);
}

void TestDragging::slowClicksDoNotOpenTheField() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    passTicks(doubleclick::intervalTicks() + 1);
    click(r->DCCanvMinute);
    passTicks(doubleclick::intervalTicks() + 1);
    click(r->DCCanvMinute);
    QVERIFY(!r->EditFieldMinute->hasFocus());
    QVERIFY(r->DCCanvMinute->isVisible());
    // A quick third click after a double click opens it again once it was left.
    passTicks(doubleclick::intervalTicks() + 1);
    click(r->DCCanvMinute);
    passTicks(1);
    click(r->DCCanvMinute);
    QVERIFY(r->EditFieldMinute->hasFocus());
    QTest::keyClick(r->EditFieldMinute, Qt::Key_Return);
    QVERIFY(r->DCCanvMinute->isVisible());
    passTicks(1);
    click(r->DCCanvMinute);
    QVERIFY(r->EditFieldMinute->hasFocus());
}

// --- Arrow buttons -----------------------------------------------------------------------------

void TestDragging::arrowStepsAndRepeatsWhileHeld() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    PictureCanvas* right = r->CanvPfeilRechtsMinute;
    PictureCanvas* left = r->CanvPfeilLinksMinute;

    // A click is one step.
    click(right);
    QCOMPARE(w->model().row(0).SekundeVideo, 601);
    QCOMPARE(right->picture(), std::string("PfeilRechts"));
    // With Shift, a minute; a drag event while held is another step.
    QTest::mousePress(left, Qt::LeftButton, Qt::ShiftModifier, centre(left));
    QCOMPARE(left->picture(), std::string("PfeilKreisLinks"));
    QCOMPARE(w->model().row(0).SekundeVideo, 541);
    dragTo(left, centre(left) + QPoint(1, 0), Qt::ShiftModifier);
    QCOMPARE(w->model().row(0).SekundeVideo, 481);
    QTest::mouseRelease(left, Qt::LeftButton, Qt::ShiftModifier, centre(left));
    QCOMPARE(left->picture(), std::string("PfeilLinks"));
    QCOMPARE(undoStack(*w)->count(), 2);

    // Held still, it repeats after a pause, and the whole hold is one step.
    QTest::mousePress(right, Qt::LeftButton, {}, centre(right));
    QCOMPARE(w->model().row(0).SekundeVideo, 482);
    QTest::qWait(DragField::kFirstRepeatMs / 2);
    QCOMPARE(w->model().row(0).SekundeVideo, 482);
    QTRY_VERIFY_WITH_TIMEOUT(w->model().row(0).SekundeVideo >= 485, 3000);
    QCOMPARE(right->picture(), std::string("PfeilKreisRechts"));
    QTest::mouseRelease(right, Qt::LeftButton, {}, centre(right));
    const int held = w->model().row(0).SekundeVideo;
    QTest::qWait(3 * DragField::kRepeatMs);
    QCOMPARE(w->model().row(0).SekundeVideo, held);
    QCOMPARE(r->EditFieldMinute->text().toStdString(), w->model().row(0).SekundeVideoString);
    QCOMPARE(undoStack(*w)->count(), 3);
    undoStack(*w)->undo();
    QCOMPARE(w->model().row(0).SekundeVideo, 481);
}

void TestDragging::arrowsAtTheLimits() {
    struct Case {
        const char* duration;
        PictureCanvas* AssetRow::*arrow;
        Qt::KeyboardModifiers modifiers;
        int seconds;
    };
    for (const Case& c :
         {Case{"995959", &AssetRow::CanvPfeilRechtsMinute, Qt::NoModifier, 359999},
          Case{"995930", &AssetRow::CanvPfeilRechtsMinute, Qt::ShiftModifier, 359999},
          Case{"0", &AssetRow::CanvPfeilLinksMinute, Qt::NoModifier, 0},
          Case{"30", &AssetRow::CanvPfeilLinksMinute, Qt::ShiftModifier, 0}}) {
        auto w = openWindow();
        AssetRow* r = w->row(0);
        setUpRow(*w, c.duration);
        QTest::mouseClick(r->*c.arrow, Qt::LeftButton, c.modifiers, centre(r->*c.arrow));
        QCOMPARE(w->model().row(0).SekundeVideo, c.seconds);
    }
    // The mixed-angle arrows stop at the row's duration.
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000", "959");
    QTest::mouseClick(r->CanvPfeilRechtsMixedAngle, Qt::LeftButton, Qt::ShiftModifier,
                      centre(r->CanvPfeilRechtsMixedAngle));
    QCOMPARE(r->EditFieldMinuteMixedAngle->text(), QStringLiteral("00:10:00"));
    click(r->CanvPfeilLinksAvarage);
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("7.99"));
}

// --- Sliders -----------------------------------------------------------------------------------

void TestDragging::knobStopsAtTheTrackEnds_data() {
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("offset"); // of the pointer from the track's left, in the track
    QTest::addColumn<int>("knobFromLeft");
    QTest::addColumn<QString>("shown");
    QTest::newRow("disc headroom past the right end") << 0 << 400 << 150 << "99.99";
    QTest::newRow("disc headroom past the left end") << 0 << -300 << 0 << ".00";
    QTest::newRow("disc headroom in the middle") << 0 << 80 << 75 << "50.00";
    QTest::newRow("data rate past the right end") << 1 << 170 << 150 << "27.90";
    QTest::newRow("ROM data past the left end") << 2 << -20 << 0 << ".00";
}

void TestDragging::knobStopsAtTheTrackEnds() {
    QFETCH(int, slider);
    QFETCH(int, offset);
    QFETCH(int, knobFromLeft);
    QFETCH(QString, shown);
    auto w = openWindow();
    PictureCanvas* tracks[] = {w->SliderHeadroomDisc, w->SliderHeadroomDataRate, w->SliderRomData};
    PictureCanvas* knobs[] = {w->KnobHeadroomDisc, w->KnobHeadroomDataRate, w->KnobRomData};
    QLineEdit* fields[] = {w->DiscHeadroomProzent, w->HeadroomDataRateMbit, w->RomDataValue};
    PictureCanvas* track = tracks[slider];
    PictureCanvas* knob = knobs[slider];
    // Some ROM data first, so that the left end is a change.
    if (slider == 2) w->editController()->apply(Edit::setting(EditKind::RomData, "1000"));
    const int before = undoStack(*w)->count();

    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(knob->picture(), std::string("SliderKnobON"));
    QCOMPARE(knob->x(), track->x() + 15); // its centre under the pointer
    dragTo(track, QPoint(60, 8));
    dragTo(track, QPoint(offset, 8));
    QCOMPARE(knob->x() - track->x(), knobFromLeft);
    QCOMPARE(knob->picture(), std::string("SliderKnobON"));
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(offset, 8));
    QCOMPARE(knob->picture(), std::string("SliderKnobOFF"));
    QCOMPARE(knob->x() - track->x(), knobFromLeft);
    QCOMPARE(fields[slider]->text(), shown);
    QCOMPARE(undoStack(*w)->count(), before + 1);
    QVERIFY(w->isWindowModified());
}

void TestDragging::sliderOfSideTwoFollowsTheDisc() {
    auto w = openWindow();
    // DVD-5 is single-sided: the side-2 slider takes nothing.
    QVERIFY(!w->SliderRomData2->isEnabled());
    drag(w->SliderRomData2, {40});
    QCOMPARE(w->model().myROMMBit2, 0.0);
    QCOMPARE(undoStack(*w)->count(), 0);
    w->editController()->apply(Edit::discType(8)); // DVD-18
    drag(w->SliderRomData2, {200});
    QCOMPARE(w->model().myROMMBit2, w->model().myROMMaxMBit - w->model().DiscHeadroomValue);
    QCOMPARE(w->KnobRomData2->picture(), std::string("SliderKnobOFF"));
    w->editController()->apply(Edit::discType(kDVD5));
    QCOMPARE(w->KnobRomData2->x(), w->SliderRomData2->x());
}

// --- One gesture, one undo step ----------------------------------------------------------------

void TestDragging::dragIsOneUndoStep() {
    auto w = openWindow();
    MenuBar1* menus = qobject_cast<MenuBar1*>(w->menuWidget());
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    drag(r->DCCanvMinute, {3, 6, 9, 12, 15});
    QCOMPARE(w->model().row(0).SekundeVideo, 605);
    QCOMPARE(undoStack(*w)->count(), 1);
    QCOMPARE(menus->editUndo->text(), QStringLiteral("Undo Duration"));
    QVERIFY(w->isWindowModified());

    // The next drag of the same field is a step of its own.
    drag(r->DCCanvMinute, {-3});
    QCOMPARE(undoStack(*w)->count(), 2);
    menus->editUndo->trigger();
    QCOMPARE(r->EditFieldMinute->text(), QStringLiteral("00:10:05"));
    menus->editUndo->trigger();
    QCOMPARE(r->EditFieldMinute->text(), QStringLiteral("00:10:00"));
    QCOMPARE(w->model().row(0).SekundeVideo, 600);
    QVERIFY(!w->isWindowModified());

    // A slider movement is one step named after its setting.
    drag(w->SliderHeadroomDisc, {10, 20, 30});
    QCOMPARE(undoStack(*w)->index(), 1);
    QCOMPARE(menus->editUndo->text(), QStringLiteral("Undo Disc Headroom"));
    menus->editUndo->trigger();
    QCOMPARE(w->DiscHeadroomProzent->text(), QStringLiteral("4.00"));
}

void TestDragging::dragThereAndBackLeavesNoStep() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    drag(r->DCCanvMinute, {5, 10, 5, 0});
    QCOMPARE(r->EditFieldMinute->text(), QStringLiteral("00:10:00"));
    QCOMPARE(undoStack(*w)->count(), 0);
    QVERIFY(!w->isWindowModified());
}

// --- Wheel and keys ----------------------------------------------------------------------------

void TestDragging::wheelAndKeysStep() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    setUpRow(*w, "1000");
    wheelOver(r->DCCanvMinute, 2);
    QCOMPARE(w->model().row(0).SekundeVideo, 602);
    wheelOver(r->CanvPfeilLinksMinute, -1, Qt::ShiftModifier);
    QCOMPARE(w->model().row(0).SekundeVideo, 542);
    // The turns of one pause are one step.
    QCOMPARE(undoStack(*w)->count(), 1);
    // A value typed before the pause (the field reached with Tab) is a step of its own.
    focusField(r->EditFieldMinute);
    QTest::keyClicks(r->EditFieldMinute, QStringLiteral("1000"));
    QTest::keyClick(r->EditFieldMinute, Qt::Key_Return);
    QCOMPARE(undoStack(*w)->count(), 2);

    hover(r->DCCanvAvarage);
    QTest::keyClick(r->DCCanvAvarage, Qt::Key_Down);
    QTest::keyClick(r->DCCanvAvarage, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("8.79"));
    QCOMPARE(undoStack(*w)->count(), 3);

    const double p = w->model().controls.KnobHeadroomDataRate;
    wheelOver(w->SliderHeadroomDataRate, 1, Qt::ShiftModifier);
    QCOMPARE(w->model().controls.KnobHeadroomDataRate, p + 10);
    QCOMPARE(w->HeadroomDataRateMbit->text(), QStringLiteral("2.79"));
}

void TestDragging::wheelOverTheRowsScrollsThem() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    QScrollBar* bar = w->ScrollBarVertical;
    QCOMPARE(bar->value(), 1);
    wheelOver(r->STVideoType, -1);
    QCOMPARE(bar->value(), 2);
    // Over a row's pop-up the wheel scrolls too and chooses nothing.
    AssetRow* second = w->row(1);
    wheelOver(second->PopupAngles, -1);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(w->model().row(1).Angles, 1);
    wheelOver(w->row(2)->EditFieldName, 1);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(undoStack(*w)->count(), 0);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestDragging t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_dragging.moc"

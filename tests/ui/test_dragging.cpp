// Dragging values, the arrow buttons, the double-click rule and the sliders, driven through the
// real widgets with mouse presses, drag events and releases.

#include "editfixture.h"

#include "app/menubar1.h"
#include "engine/catalogues.h"
#include "ui/controls/pictureslider.h"
#include "ui/editcontroller.h"

#include <QGroupBox>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtTest>

#include <tuple>
#include <vector>

using namespace editfixture;

namespace {

constexpr int kHdMpeg2 = 6; // a video type whose maximum lets 9.81 stand
constexpr int kDVD5 = 4;

QUndoStack* undoStack(Window1& w) {
    return w.edits().undoStack();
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
    EditController* c = &w.edits();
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

DragValueField* fieldOf(const RowParts& r, int field) {
    return field == Duration ? r.duration : field == Average ? r.average : r.mixedAngle;
}

QWidget* canvasOf(const RowParts& r, int field) {
    return field == Duration ? r.durationArea : field == Average ? r.averageArea : r.mixedAngleArea;
}

QLineEdit* editOf(const RowParts& r, int field) {
    return field == Duration ? r.durationEdit : field == Average ? r.averageEdit : r.mixedAngleEdit;
}

// A click, a press or a release on an arrow of a drag field, which paints its arrows itself.
void clickArrow(DragValueField* f, bool right, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(f, Qt::LeftButton, modifiers, arrowCentre(right));
}
void pressArrow(DragValueField* f, bool right, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(f, Qt::LeftButton, modifiers, arrowCentre(right));
}
void releaseArrow(DragValueField* f, bool right, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(f, Qt::LeftButton, modifiers, arrowCentre(right));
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
    void germanWindowWritesNumbersWithAComma();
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
        QCOMPARE(rule.wasDoubleClick(), doubles[k]);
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
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, duration.toLatin1().constData(), "1000");
    drag(canvasOf(r, field), std::vector<int>(offsets.begin(), offsets.end()),
         shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(editOf(r, field)->text(), shown);
    if (!mixedAngleShown.isEmpty()) QCOMPARE(r.mixedAngleEdit->text(), mixedAngleShown);
    QCOMPARE(w->currentRow(), 0);
}

void TestDragging::draggingLook() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 1);
    QWidget* dc = r.durationArea;
    const int centreX = r.duration->rect().center().x();
    QTest::mousePress(dc, Qt::LeftButton, {}, centre(dc));
    QCOMPARE(dc->width(), DragValueField::kDraggingWidth);
    QCOMPARE(dc->x(), 38 - 36);
    // The highlight (DragField76SelectAll) with the value over it.
    QVERIFY(r.duration->isDragging());
    QCOMPARE(w->currentRow(), 1);
    QTest::mouseRelease(dc, Qt::LeftButton, {}, centre(dc));
    QCOMPARE(dc->width(), DragValueField::kRestWidth);
    QCOMPARE(dc->geometry().center().x(), centreX);
    QVERIFY(!r.duration->isDragging());
    QVERIFY(!w->edits().isModified());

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
    const RowParts r = rowParts(*w, 0);
    EditController* c = &w->edits();
    c->apply(Edit::typed(EditKind::Duration, 0, "1000"));
    c->apply(Edit::choice(EditKind::VideoType, 0, kHdMpeg2));
    c->apply(Edit::typed(EditKind::Average, 0, "9,8"));
    QCOMPARE(r.averageEdit->text(), QStringLiteral("9,80"));
    drag(r.averageArea, {7});
    QCOMPARE(r.averageEdit->text(), QStringLiteral("9,81"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 9.81);
}

// A window in a German locale shows every number with a comma while the project keeps the point
// its files have: the settings, the totals and a row. A number typed with either separator reaches
// the project as the same number, and a setting committed as it shows changes nothing.
void TestDragging::germanWindowWritesNumbersWithAComma() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = openWindow();
    QLocale::setDefault(before);
    QCOMPARE(w->decimalSeparator(), ',');
    const WindowParts p = windowParts(*w);
    QCOMPARE(p.discHeadroomPercent->text(), QStringLiteral("4,00"));
    QCOMPARE(w->project().controls.DiscHeadroomProzent, std::string("4.00"));
    QCOMPARE(p.capacityGb->text(), QStringLiteral("max: 4,377 GB"));
    QCOMPARE(p.usableMbit->text(), QStringLiteral("36096,00 MBit"));
    QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text(), QStringLiteral("1504,00 MBit"));
    QCOMPARE(p.utilisation->text(), QStringLiteral("4,00 % "));

    typeInto(p.discHeadroomPercent, QStringLiteral("5,5"));
    QTest::keyClick(p.discHeadroomPercent, Qt::Key_Return);
    QCOMPARE(w->project().controls.DiscHeadroomProzent, std::string("5.50"));
    QCOMPARE(p.discHeadroomPercent->text(), QStringLiteral("5,50"));
    const int steps = undoStack(*w)->count();
    focusField(p.discHeadroomPercent);
    QTest::keyClick(p.discHeadroomPercent, Qt::Key_Return);
    QCOMPARE(undoStack(*w)->count(), steps);

    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    for (const auto& [typed, stored, shown] :
         {std::tuple{"8,5", "8.50", "8,50"}, std::tuple{"7.25", "7.25", "7,25"}}) {
        doubleClick(r.averageArea);
        QTest::keyClicks(r.averageEdit, QString::fromLatin1(typed));
        QTest::keyClick(r.averageEdit, Qt::Key_Return);
        QCOMPARE(w->project().row(0).EditFieldAvarage, std::string(stored));
        QCOMPARE(r.averageEdit->text(), QString::fromLatin1(shown));
    }
    QCOMPARE(w->project().row(0).AvarageDataRate, 7.25);
    QCOMPARE(r.maxRate->text(), QStringLiteral("9,80"));
    QCOMPARE(r.videoTrack->text(), QStringLiteral("4350,00 MBit")); // 600 s at 7.25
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
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    if (setup == "locked") w->edits().apply(Edit::toggle(EditKind::Lock, 0));
    if (setup == "still menu")
        w->edits().apply(Edit::choice(EditKind::ContentType, 0, catalog::kStillMenu));
    w->edits().clearHistory();
    const ProjectModel before = w->model();
    QWidget* dc = canvasOf(r, field);
    const QRect rest = dc->geometry();
    drag(dc, {5, 10});
    doubleClick(dc);
    QCOMPARE(dc->geometry(), rest);
    QVERIFY(!editOf(r, field)->hasFocus());
    DragValueField* f = fieldOf(r, field);
    QVERIFY(!f->isEnabled());
    QVERIFY(f->rightArrowPicture().ends_with("Disable"));
    clickArrow(f, true);
    QCOMPARE(w->model().row(0), before.row(0));
    QCOMPARE(undoStack(*w)->count(), 0);
}

// After a double click typing replaces the whole value.
void TestDragging::doubleClickSelectsTheWholeText() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    doubleClick(r.durationArea);
    QVERIFY(r.durationEdit->hasFocus());
    QCOMPARE(r.durationEdit->selectedText(), QStringLiteral("00:10:00"));
    QTest::keyClicks(r.durationEdit, QStringLiteral("13000"));
    QTest::keyClick(r.durationEdit, Qt::Key_Return);
    QCOMPARE(r.durationEdit->text(), QStringLiteral("01:30:00"));

    w->edits().apply(Edit::typed(EditKind::Average, 0, "5"));
    QCOMPARE(r.averageEdit->text(), QStringLiteral("5.00"));
    doubleClick(r.averageArea);
    QTest::keyClicks(r.averageEdit, QStringLiteral("5"));
    QTest::keyClick(r.averageEdit, Qt::Key_Return);
    QCOMPARE(r.averageEdit->text(), QStringLiteral("5.00"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 5.0);
}

void TestDragging::slowClicksDoNotOpenTheField() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    passTicks(doubleclick::intervalTicks() + 1);
    click(r.durationArea);
    passTicks(doubleclick::intervalTicks() + 1);
    click(r.durationArea);
    QVERIFY(!r.durationEdit->hasFocus());
    QVERIFY(r.durationArea->isVisible());
    // A quick third click after a double click opens it again once it was left.
    passTicks(doubleclick::intervalTicks() + 1);
    click(r.durationArea);
    passTicks(1);
    click(r.durationArea);
    QVERIFY(r.durationEdit->hasFocus());
    QTest::keyClick(r.durationEdit, Qt::Key_Return);
    QVERIFY(r.durationArea->isVisible());
    passTicks(1);
    click(r.durationArea);
    QVERIFY(r.durationEdit->hasFocus());
}

// --- Arrow buttons -----------------------------------------------------------------------------

void TestDragging::arrowStepsAndRepeatsWhileHeld() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    DragValueField* f = r.duration;

    // A click is one step.
    clickArrow(f, true);
    QCOMPARE(w->model().row(0).SekundeVideo, 601);
    QCOMPARE(f->rightArrowPicture(), std::string("PfeilRechts"));
    // With Shift, a minute; a drag event while held is another step.
    pressArrow(f, false, Qt::ShiftModifier);
    QCOMPARE(f->leftArrowPicture(), std::string("PfeilKreisLinks"));
    QCOMPARE(w->model().row(0).SekundeVideo, 541);
    dragTo(f, arrowCentre(false) + QPoint(1, 0), Qt::ShiftModifier);
    QCOMPARE(w->model().row(0).SekundeVideo, 481);
    releaseArrow(f, false, Qt::ShiftModifier);
    QCOMPARE(f->leftArrowPicture(), std::string("PfeilLinks"));
    QCOMPARE(undoStack(*w)->count(), 2);

    // Held still, it repeats after a pause, and the whole hold is one step. The repeat timer is
    // fired by the test, so that how busy the machine is changes nothing.
    pressArrow(f, true);
    QCOMPARE(w->model().row(0).SekundeVideo, 482);
    auto* repeat = part<QTimer>(f, QStringLiteral("repeatTimer"));
    QVERIFY(repeat->isActive());
    QCOMPARE(repeat->interval(), DragValueField::kFirstRepeatMs);
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(repeat, "timeout");
        QCOMPARE(repeat->interval(), DragValueField::kRepeatMs);
        QVERIFY(repeat->isActive());
    }
    QCOMPARE(w->model().row(0).SekundeVideo, 485);
    QCOMPARE(f->rightArrowPicture(), std::string("PfeilKreisRechts"));
    releaseArrow(f, true);
    QVERIFY(!repeat->isActive());
    const int held = w->model().row(0).SekundeVideo;
    QCOMPARE(held, 485);
    QCOMPARE(r.durationEdit->text().toStdString(), w->model().row(0).SekundeVideoString);
    QCOMPARE(undoStack(*w)->count(), 3);
    undoStack(*w)->undo();
    QCOMPARE(w->model().row(0).SekundeVideo, 481);
}

void TestDragging::arrowsAtTheLimits() {
    struct Case {
        const char* duration;
        bool right;
        Qt::KeyboardModifiers modifiers;
        int seconds;
    };
    for (const Case& c :
         {Case{"995959", true, Qt::NoModifier, 359999},
          Case{"995930", true, Qt::ShiftModifier, 359999}, Case{"0", false, Qt::NoModifier, 0},
          Case{"30", false, Qt::ShiftModifier, 0}}) {
        auto w = openWindow();
        const RowParts r = rowParts(*w, 0);
        setUpRow(*w, c.duration);
        clickArrow(r.duration, c.right, c.modifiers);
        QCOMPARE(w->model().row(0).SekundeVideo, c.seconds);
    }
    // The mixed-angle arrows stop at the row's duration.
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000", "959");
    clickArrow(r.mixedAngle, true, Qt::ShiftModifier);
    QCOMPARE(r.mixedAngleEdit->text(), QStringLiteral("00:10:00"));
    clickArrow(r.average, false);
    QCOMPARE(r.averageEdit->text(), QStringLiteral("7.99"));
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
    const WindowParts p = windowParts(*w);
    PictureSlider* tracks[] = {p.discHeadroomSlider, p.dataRateHeadroomSlider, p.romDataSlider};
    QLineEdit* fields[] = {p.discHeadroomPercent, p.dataRateHeadroom, p.romData};
    PictureSlider* track = tracks[slider];
    // Some ROM data first, so that the left end is a change.
    if (slider == 2) w->edits().apply(Edit::setting(EditKind::RomData, "1000"));
    const int before = undoStack(*w)->count();

    // The knob's left edge is the slider's value, counted from the track's left.
    QTest::mousePress(track, Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(track->knobPicture(), std::string("SliderKnobON"));
    QCOMPARE(track->value(), 15); // its centre under the pointer
    dragTo(track, QPoint(60, 8));
    dragTo(track, QPoint(offset, 8));
    QCOMPARE(track->value(), knobFromLeft);
    QCOMPARE(track->knobPicture(), std::string("SliderKnobON"));
    QTest::mouseRelease(track, Qt::LeftButton, {}, QPoint(offset, 8));
    QCOMPARE(track->knobPicture(), std::string("SliderKnobOFF"));
    QCOMPARE(track->value(), knobFromLeft);
    QCOMPARE(fields[slider]->text(), shown);
    QCOMPARE(undoStack(*w)->count(), before + 1);
    QVERIFY(w->isWindowModified());
}

void TestDragging::sliderOfSideTwoFollowsTheDisc() {
    auto w = openWindow();
    // DVD-5 is single-sided: the side-2 slider takes nothing.
    QVERIFY(!windowParts(*w).romData2Slider->isEnabled());
    drag(windowParts(*w).romData2Slider, {40});
    QCOMPARE(w->model().myROMMBit2, 0.0);
    QCOMPARE(undoStack(*w)->count(), 0);
    w->edits().apply(Edit::discType(8)); // DVD-18
    drag(windowParts(*w).romData2Slider, {200});
    QCOMPARE(w->model().myROMMBit2, w->model().myROMMaxMBit - w->model().DiscHeadroomValue);
    QCOMPARE(windowParts(*w).romData2Slider->knobPicture(), std::string("SliderKnobOFF"));
    w->edits().apply(Edit::discType(kDVD5));
    QCOMPARE(windowParts(*w).romData2Slider->value(), 0);
}

// --- One gesture, one undo step ----------------------------------------------------------------

void TestDragging::dragIsOneUndoStep() {
    auto w = openWindow();
    QAction* undo = menuItem(*w, "editUndo");
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    drag(r.durationArea, {3, 6, 9, 12, 15});
    QCOMPARE(w->model().row(0).SekundeVideo, 605);
    QCOMPARE(undoStack(*w)->count(), 1);
    QCOMPARE(undo->text(), QStringLiteral("Undo Duration"));
    QVERIFY(w->isWindowModified());

    // The next drag of the same field is a step of its own.
    drag(r.durationArea, {-3});
    QCOMPARE(undoStack(*w)->count(), 2);
    undo->trigger();
    QCOMPARE(r.durationEdit->text(), QStringLiteral("00:10:05"));
    undo->trigger();
    QCOMPARE(r.durationEdit->text(), QStringLiteral("00:10:00"));
    QCOMPARE(w->model().row(0).SekundeVideo, 600);
    QVERIFY(!w->isWindowModified());

    // A slider movement is one step named after its setting.
    drag(windowParts(*w).discHeadroomSlider, {10, 20, 30});
    QCOMPARE(undoStack(*w)->index(), 1);
    QCOMPARE(undo->text(), QStringLiteral("Undo Disc Headroom"));
    undo->trigger();
    QCOMPARE(windowParts(*w).discHeadroomPercent->text(), QStringLiteral("4.00"));
}

void TestDragging::dragThereAndBackLeavesNoStep() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    drag(r.durationArea, {5, 10, 5, 0});
    QCOMPARE(r.durationEdit->text(), QStringLiteral("00:10:00"));
    QCOMPARE(undoStack(*w)->count(), 0);
    QVERIFY(!w->isWindowModified());
}

// --- Wheel and keys ----------------------------------------------------------------------------

void TestDragging::wheelAndKeysStep() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    setUpRow(*w, "1000");
    wheelOver(r.durationArea, 2);
    QCOMPARE(w->model().row(0).SekundeVideo, 602);
    // Over an arrow as over the value.
    QWheelEvent overArrow(
        QPointF(arrowCentre(false)), QPointF(r.duration->mapToGlobal(arrowCentre(false))), QPoint(),
        QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&overArrow);
    qApp->notify(r.duration, &overArrow);
    QCOMPARE(w->model().row(0).SekundeVideo, 542);
    // The turns of one pause are one step.
    QCOMPARE(undoStack(*w)->count(), 1);
    // A value typed before the pause (the field reached with Tab) is a step of its own.
    focusField(r.durationEdit);
    QTest::keyClicks(r.durationEdit, QStringLiteral("1000"));
    QTest::keyClick(r.durationEdit, Qt::Key_Return);
    QCOMPARE(undoStack(*w)->count(), 2);

    hover(r.averageArea);
    QTest::keyClick(r.averageArea, Qt::Key_Down);
    QTest::keyClick(r.averageArea, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(r.averageEdit->text(), QStringLiteral("8.79"));
    QCOMPARE(undoStack(*w)->count(), 3);

    const double p = w->model().controls.KnobHeadroomDataRate;
    wheelOver(windowParts(*w).dataRateHeadroomSlider, 1, Qt::ShiftModifier);
    QCOMPARE(w->model().controls.KnobHeadroomDataRate, p + 10);
    QCOMPARE(windowParts(*w).dataRateHeadroom->text(), QStringLiteral("2.79"));
}

void TestDragging::wheelOverTheRowsScrollsThem() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    QScrollBar* bar = windowParts(*w).rowScrollBar;
    QCOMPARE(bar->value(), 1);
    wheelOver(r.videoType, -1);
    QCOMPARE(bar->value(), 2);
    // Over a row's pop-up the wheel scrolls too and chooses nothing.
    const RowParts second = rowParts(*w, 1);
    wheelOver(second.angles, -1);
    QCOMPARE(bar->value(), 3);
    QCOMPARE(w->model().row(1).Angles, 1);
    wheelOver(rowParts(*w, 2).name, 1);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(undoStack(*w)->count(), 0);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestDragging t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_dragging.moc"

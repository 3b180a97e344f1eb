// The preferences window on the real widgets: its pages, the key filter, the commits with their
// ranges, the default buttons, the two live settings, Restore Defaults, Apply with its undo step,
// Save All As Default with the file it writes, and Cancel.

#include "editfixture.h"

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/edit.h"
#include "prefs/prefsfile.h"
#include "prefs/ui/dragvaluelabel.h"
#include "prefs/ui/prefslayout.h"
#include "prefs/ui/prefswindow.h"
#include "ui/editcontroller.h"
#include "ui/windowpreferences.h"

#include <QAction>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include <filesystem>

using namespace editfixture;

namespace {

PrefsWindow* openPrefs(Window1& w) {
    PrefsWindow* p = PrefsWindow::open(&w);
    // The offscreen platform does not hand the activation over to a second window by itself.
    QApplication::setActiveWindow(p);
    if (!QTest::qWaitForWindowActive(p)) qWarning("preferences window did not become active");
    return p;
}

int rateIndex(const char* fieldName) {
    const auto& places = prefslayout::rateFieldPlaces();
    for (int k = 0; k < kFormatRateCount; ++k)
        if (QByteArray(places[static_cast<std::size_t>(k)].field) == fieldName) return k;
    qFatal("no rate field %s", fieldName);
}

double& rateOf(FormatRates& r, int k) {
    return r.*formatRateFields()[static_cast<std::size_t>(k)].member;
}
double rateOf(const FormatRates& r, int k) {
    return r.*formatRateFields()[static_cast<std::size_t>(k)].member;
}

// Types into a field of the window's current page and commits it.
void typeAndCommit(PrefsWindow& p, QLineEdit* field, const QString& text, Qt::Key commit) {
    p.PagePanel1->setCurrentWidget(field->parentWidget()->parentWidget());
    typeInto(field, text);
    if (commit == Qt::Key_unknown) // leaving the field
        p.BTAbbrechen->setFocus(Qt::TabFocusReason);
    else
        QTest::keyClick(field, commit);
}

// One drag event over a label with the button held.
void dragTo(QWidget* label, int x, Qt::KeyboardModifiers modifiers) {
    const QPoint at(x, label->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(label, &move);
}

// Answers the next message box and keeps its text.
void answerMessageBox(QString* text) {
    QTimer::singleShot(0, [text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        }
    });
}

} // namespace

class TestPrefsWindow : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir config_;
    std::filesystem::path prefsFile() const {
        return std::filesystem::path(config_.path().toStdString()) / "quorvex" /
               "com.quorvexDefault.pref";
    }
    // A window that read (or created) the preferences file in the test's own folder.
    std::unique_ptr<Window1> openReadingWindow() {
        Window1::Options o;
        o.fitToScreen = false;
        auto w = std::make_unique<Window1>(std::move(o));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }

  private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }
    void init() { setNewCalculationMaxIndex(ProjectModel::kDefaultMaxIndex); }

    void opensOnTheVideoPageWithEveryValueShown();
    void toolbarItemsShowTheirPages();
    void everyRateHasItsControlsOnItsPage();
    void audioListShowsTheCatalogue();
    void keyFilter_data();
    void keyFilter();
    void commitsKeepTheirRanges_data();
    void commitsKeepTheirRanges();
    void visitingAFieldChangesNothing();
    void defaultButtonThenCancelLeavesTheRate();
    void restoreDefaultsThenCancelLeavesTheBuiltInRates();
    void applyRecalculatesAsOneUndoStep();
    void cancelDropsTheWorkingCopies();
    void dvdPlusRCommits_data();
    void dvdPlusRCommits();
    void dvdPlusRDragIsOneStep_data();
    void dvdPlusRDragIsOneStep();
    void rowCountIsForNewCalculations_data();
    void rowCountIsForNewCalculations();
    void rowCountDragAndDefault();
    void saveAllAsDefaultWritesTheFile();
    void saveFailureIsShownAndTheRatesStay();
    void menuOpensOneWindow();
};

void TestPrefsWindow::opensOnTheVideoPageWithEveryValueShown() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QCOMPARE(p->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(p->findChild<QWidget*>(QStringLiteral("PrefsContent"))->size(), QSize(600, 432));
    QCOMPARE(p->PagePanel1->size(), QSize(600, 388));
    QCOMPARE(p->currentPage(), 3);
    QVERIFY(p->ToolbarItem[3]->isChecked());
    QCOMPARE(p->ToolbarItem[3]->text(), QStringLiteral("Video && Transition"));
    QCOMPARE(p->BTAnwenden->geometry().topLeft(), QPoint(504, 398));

    QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("EFSubVideo288i"))->text(),
             QStringLiteral(".0025"));
    QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("EFMenuMBit1080i16zu9"))->text(),
             QStringLiteral("11.72"));
    QCOMPARE(p->findChild<QLabel*>(QStringLiteral("STMenuBildKB288i"))->text(),
             QStringLiteral("75"));
    QCOMPARE(p->findChild<QLabel*>(QStringLiteral("STMenuBildKB"))->text(), QStringLiteral("300"));
    QCOMPARE(p->STDCDVDplusRProzent->text(), QStringLiteral("81.63"));
    QCOMPARE(p->STDCContentZeilen->text(), QStringLiteral("20"));
    QVERIFY(p->EFDVDplusRProzent->isHidden());
    QVERIFY(p->EFContentZeilen->isHidden());
    QCOMPARE(p->workingRates(), w->model().prf);
    p->close();
}

void TestPrefsWindow::toolbarItemsShowTheirPages() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    for (int item = 0; item < 7; ++item) {
        click(p->toolbar->widgetForAction(p->ToolbarItem[static_cast<std::size_t>(item)]));
        QCOMPARE(p->currentPage(), item);
        for (int other = 0; other < 7; ++other)
            QCOMPARE(p->ToolbarItem[static_cast<std::size_t>(other)]->isChecked(), other == item);
    }
    p->close();
}

void TestPrefsWindow::everyRateHasItsControlsOnItsPage() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const auto& places = prefslayout::rateFieldPlaces();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto& place = places[static_cast<std::size_t>(k)];
        QWidget* page = p->PagePanel1->widget(place.page);
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(place.field));
        QVERIFY2(field, place.field);
        QCOMPARE(field, p->rate(k).field);
        QVERIFY(page->findChild<QPushButton*>(QString::fromLatin1(place.defaultButton)));
        QCOMPARE(p->rate(k).sizeLabel != nullptr, place.sizeLabel != nullptr);
        // The line's top as the page has it.
        QCOMPARE(field->mapTo(page, QPoint(0, 0)).y(), prefslayout::kLineY[k % 6]);
    }
    p->close();
}

void TestPrefsWindow::audioListShowsTheCatalogue() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QTreeWidget* list = p->AudioListBox;
    QCOMPARE(list->columnCount(), 3);
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("KBit/s"));
    QCOMPARE(list->topLevelItemCount(), catalog::kAudioFormatCount);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("0"));
    QVERIFY(list->topLevelItem(0)->text(1).isEmpty() && list->topLevelItem(0)->text(2).isEmpty());
    for (int i = 1; i < catalog::kAudioFormatCount; ++i) {
        QCOMPARE(list->topLevelItem(i)->text(1),
                 QString::fromStdString(std::string(catalog::audioFormat(i).name)));
        QCOMPARE(list->topLevelItem(i)->text(2), QString::number(catalog::audioFormat(i).kbit));
    }
    QVERIFY(!list->isSortingEnabled());
    QVERIFY(!list->header()->sectionsClickable());
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    p->close();
}

void TestPrefsWindow::keyFilter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // the field held "12" with the cursor at its end
    QTest::newRow("digit") << int(Qt::Key_7) << "7"
                           << "127";
    QTest::newRow("period") << int(Qt::Key_Period) << "."
                            << "12.";
    QTest::newRow("comma passes") << int(Qt::Key_Comma) << ","
                                  << "12,";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << ""
                               << "1";
    QTest::newRow("letter") << int(Qt::Key_A) << "a"
                            << "12";
    QTest::newRow("the K key") << int(Qt::Key_K) << "k"
                               << "12";
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-"
                           << "12";
    QTest::newRow("space") << int(Qt::Key_Space) << " "
                           << "12";
}

void TestPrefsWindow::keyFilter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QLineEdit* field = p->rate(rateIndex("EFSubVideo4zu3")).field;
    typeInto(field, QStringLiteral("12"));
    QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(field->text(), after);
    p->close();
}

void TestPrefsWindow::commitsKeepTheirRanges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commit"); // Qt::Key_unknown: the field loses the focus
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kilobytes"); // the size label, pictures only
    QTest::newRow("0.0025 is below a typed subpicture's range")
        << "EFSubVideo288i"
        << "0.0025" << int(Qt::Key_Return) << 0.01 << ".01"
        << "";
    QTest::newRow("2,5 reads as 2.5") << "EFMenuBildMBit"
                                      << "2,5" << int(Qt::Key_Return) << 2.5 << "2.5"
                                      << "320";
    QTest::newRow("1,2,3 reads as 1.2") << "EFSlideBildMBit288i"
                                        << "1,2,3" << int(Qt::Key_Enter) << 1.2 << "1.2"
                                        << "154";
    QTest::newRow("150 is the largest picture") << "EFSlideMBit1080i16zu9"
                                                << "150" << int(Qt::Key_Tab) << 100.0 << "100"
                                                << "12800";
    QTest::newRow("3.37 is above a subpicture's range")
        << "EFSubMM1080i16zu9"
        << "3.37" << int(Qt::Key_unknown) << 3.36 << "3.36"
        << "";
    QTest::newRow("3.36 stays") << "EFSubMenu4zu3"
                                << "3.36" << int(Qt::Key_Return) << 3.36 << "3.36"
                                << "";
    QTest::newRow("0.01 stays") << "EFSubMotionMenu4zu3"
                                << "0.01" << int(Qt::Key_unknown) << 0.01 << ".01"
                                << "";
    QTest::newRow("no number is the lowest rate") << "EFMenuMBit720p16zu9"
                                                  << "." << int(Qt::Key_Return) << 0.01 << ".01"
                                                  << "1";
    QTest::newRow("four decimals shown")
        << "EFMenuMbit576p16zu9"
        << "2.123456" << int(Qt::Key_Return) << 2.123456 << "2.1235"
        << "272";
}

void TestPrefsWindow::commitsKeepTheirRanges() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, commit);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QFETCH(QString, kilobytes);
    auto w = openWindow();
    const FormatRates before = w->model().prf;
    PrefsWindow* p = openPrefs(*w);
    const int k = rateIndex(field.toLatin1().constData());
    typeAndCommit(*p, p->rate(k).field, typed, Qt::Key(commit));
    QCOMPARE(rateOf(p->workingRates(), k), value);
    QCOMPARE(p->rate(k).field->text(), shown);
    if (p->rate(k).sizeLabel) QCOMPARE(p->rate(k).sizeLabel->text(), kilobytes);
    // Only the working copy: the calculation keeps its rates until Apply.
    QCOMPARE(w->model().prf, before);
    if (commit == Qt::Key_Return || commit == Qt::Key_Enter)
        QCOMPARE(p->rate(k).field->selectedText(), shown);
    p->close();
}

void TestPrefsWindow::visitingAFieldChangesNothing() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QLineEdit* field = p->rate(rateIndex("EFSubVideo288i")).field;
    focusField(field);
    QTest::keyClick(field, Qt::Key_Tab);
    p->BTAbbrechen->setFocus();
    click(p->BTAnwenden);
    QCOMPARE(w->model().prf.prfSubVideo288i, 0.0025);
    QCOMPARE(w->editController()->undoStack()->count(), 0);
}

void TestPrefsWindow::defaultButtonThenCancelLeavesTheRate() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const int k = rateIndex("EFMenuBildMBit");
    typeAndCommit(*p, p->rate(k).field, QStringLiteral("4"), Qt::Key_Return);
    click(p->BTAnwenden);
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.0);

    p = openPrefs(*w);
    QCOMPARE(p->rate(k).field->text(), QStringLiteral("4"));
    p->PagePanel1->setCurrentIndex(5);
    click(p->rate(k).defaultButton);
    QCOMPARE(p->workingRates().prfMenuBildMBit, 2.34);
    QCOMPARE(p->rate(k).field->text(), QStringLiteral("2.34"));
    QCOMPARE(p->rate(k).sizeLabel->text(), QStringLiteral("300"));
    // The subpicture default lies below the range a typed value keeps to.
    const int sub = rateIndex("EFSubMenu288i");
    typeAndCommit(*p, p->rate(sub).field, QStringLiteral("1"), Qt::Key_Return);
    click(p->rate(sub).defaultButton);
    QCOMPARE(p->workingRates().prfSubMenu288i, 0.0025);
    click(p->BTAbbrechen);
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.0);
    QCOMPARE(w->model().prf.prfSubMenu288i, 0.0025);
}

void TestPrefsWindow::restoreDefaultsThenCancelLeavesTheBuiltInRates() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const int k = rateIndex("EFSubVideo1080i16zu9");
    typeAndCommit(*p, p->rate(k).field, QStringLiteral("1.5"), Qt::Key_Return);
    click(p->BTAnwenden);
    QCOMPARE(w->model().prf.prfSubVideo1080i16zu9, 1.5);

    p = openPrefs(*w);
    const int other = rateIndex("EFSlideBildMBit");
    typeAndCommit(*p, p->rate(other).field, QStringLiteral("9"), Qt::Key_Return);
    click(p->BTPrefReset);
    QCOMPARE(p->workingRates(), FormatRates{});
    QCOMPARE(p->rate(k).field->text(), QStringLiteral(".05"));
    QCOMPARE(p->rate(other).sizeLabel->text(), QStringLiteral("200"));
    QCOMPARE(w->model().prf, FormatRates{}); // at once
    click(p->BTAbbrechen);
    QCOMPARE(w->model().prf, FormatRates{});

    QUndoStack* undo = w->editController()->undoStack();
    QCOMPARE(undo->undoText(), QStringLiteral("Default Rates"));
    undo->undo();
    QCOMPARE(w->model().prf.prfSubVideo1080i16zu9, 1.5);
}

void TestPrefsWindow::applyRecalculatesAsOneUndoStep() {
    auto w = openWindow();
    EditController* edits = w->editController();
    edits->apply(Edit::choice(EditKind::ContentType, 0, catalog::kStillMenu));
    edits->apply(Edit::typed(EditKind::Count, 0, "3"));
    edits->endTyping();
    edits->clearHistory();
    const ProjectModel before = w->model();

    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, p->rate(rateIndex("EFMenuBildMBit")).field, QStringLiteral("4.68"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    click(p->BTAnwenden);
    QTRY_VERIFY(closing.isNull());

    ProjectModel expected = before;
    expected.prf.prfMenuBildMBit = 4.68;
    berechneContent(expected);
    QCOMPARE(w->model().prf, expected.prf);
    QCOMPARE(w->model().RawPrf, expected.prf);
    QCOMPARE(w->model().row(0).myContentMBitVideo, expected.row(0).myContentMBitVideo);
    QVERIFY(w->model().row(0).myContentMBitVideo > before.row(0).myContentMBitVideo);
    QCOMPARE(w->model().summary, expected.summary);
    QCOMPARE(w->row(0)->StaticTextVideoTrackValue->text(),
             QString::fromStdString(expected.row(0).display.StaticTextVideoTrackValue));
    QVERIFY(w->isWindowModified());

    QUndoStack* undo = edits->undoStack();
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Preferences"));
    undo->undo();
    QCOMPARE(w->model().prf, before.prf);
    QCOMPARE(w->model().row(0).myContentMBitVideo, before.row(0).myContentMBitVideo);
    QVERIFY(!w->isWindowModified());
    undo->redo();
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.68);
}

void TestPrefsWindow::cancelDropsTheWorkingCopies() {
    auto w = openWindow();
    const FormatRates before = w->model().prf;
    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, p->rate(rateIndex("EFSubMM576p16zu9")).field, QStringLiteral("2"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    click(p->BTAbbrechen);
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(w->model().prf, before);
    QCOMPARE(w->editController()->undoStack()->count(), 0);
    // The next opening starts from the calculation's rates again.
    QCOMPARE(openPrefs(*w)->workingRates(), before);
}

void TestPrefsWindow::dvdPlusRCommits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("label");
    QTest::newRow("within") << "50" << 50.0 << "50";
    QTest::newRow("comma") << "62,5" << 62.5 << "62.5";
    QTest::newRow("below") << "0.1" << 0.4 << ".4";
    QTest::newRow("above") << "150" << 100.0 << "100";
    QTest::newRow("no number") << "." << 0.4 << ".4";
}

void TestPrefsWindow::dvdPlusRCommits() {
    QFETCH(QString, typed);
    QFETCH(double, percent);
    QFETCH(QString, label);
    auto w = openWindow();
    w->editController()->apply(Edit::check(EditKind::DVDPlusR, -1, true));
    PrefsWindow* p = openPrefs(*w);
    p->PagePanel1->setCurrentIndex(1);
    doubleClick(p->STDCDVDplusRProzent);
    QVERIFY(p->STDCDVDplusRProzent->isHidden());
    QVERIFY(p->EFDVDplusRProzent->isVisible());
    QCOMPARE(p->EFDVDplusRProzent->selectedText(), QStringLiteral("81.63"));
    QTest::keyClicks(p->EFDVDplusRProzent, typed);
    QTest::keyClick(p->EFDVDplusRProzent, Qt::Key_Return);

    QCOMPARE(w->model().prfDVDplusRProzent, percent);
    QVERIFY(p->STDCDVDplusRProzent->isVisible());
    QCOMPARE(p->STDCDVDplusRProzent->text(), label);
    QVERIFY(p->EFDVDplusRProzent->isHidden());
    QVERIFY(p->EFDVDplusRProzent->text().isEmpty());
    // The open calculation takes it at once.
    const Row& r = w->model().row(0);
    QCOMPARE(r.MaxDataRateDVDPlusR, r.MaxDataRate * percent / 100);
    QCOMPARE(w->editController()->undoStack()->undoText(), QStringLiteral("DVD+R Rate"));
    // Cancel does not take it back.
    click(p->BTAbbrechen);
    QCOMPARE(w->model().prfDVDplusRProzent, percent);
}

void TestPrefsWindow::dvdPlusRDragIsOneStep_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("percent");
    QTest::newRow("shift") << int(Qt::ShiftModifier) << 81.66;
    QTest::newRow("plain") << int(Qt::NoModifier) << 81.6303;
}

void TestPrefsWindow::dvdPlusRDragIsOneStep() {
    QFETCH(int, modifiers);
    QFETCH(double, percent);
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    p->PagePanel1->setCurrentIndex(1);
    DragValueLabel* label = p->STDCDVDplusRProzent;
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 5));
    for (int x : {14, 30, 31}) dragTo(label, x, Qt::KeyboardModifiers(modifiers));
    dragTo(label, 31, Qt::KeyboardModifiers(modifiers)); // no movement, no step
    QCOMPARE(label->text(), QString::number(percent));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(31, 5));
    QCOMPARE(w->model().prfDVDplusRProzent, percent);
    QCOMPARE(w->editController()->undoStack()->count(), 1);

    // Back to the left.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(31, 5));
    for (int x : {20, 10, 2}) dragTo(label, x, Qt::KeyboardModifiers(modifiers));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(w->model().prfDVDplusRProzent, 81.63);
    p->close();
}

void TestPrefsWindow::rowCountIsForNewCalculations_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maxIndex");
    QTest::newRow("3 is raised to 6 rows") << "3" << 5;
    QTest::newRow("100 rows are taken") << "100" << 99;
    QTest::newRow("101 is 100 rows") << "101" << 99;
    QTest::newRow("no number is 6 rows") << "." << 5;
    QTest::newRow("30") << "30" << 29;
}

void TestPrefsWindow::rowCountIsForNewCalculations() {
    QFETCH(QString, typed);
    QFETCH(int, maxIndex);
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    p->PagePanel1->setCurrentIndex(0);
    doubleClick(p->STDCContentZeilen);
    QCOMPARE(p->EFContentZeilen->selectedText(), QStringLiteral("20"));
    QTest::keyClicks(p->EFContentZeilen, typed);
    QTest::keyClick(p->EFContentZeilen, Qt::Key_Tab);
    QCOMPARE(p->contentMaxIndex(), maxIndex);
    QCOMPARE(p->STDCContentZeilen->text(), QString::number(maxIndex + 1));
    QVERIFY(p->EFContentZeilen->isHidden());
    QCOMPARE(newCalculationMaxIndex(), std::optional<int>(maxIndex));
    // The open calculation keeps its rows, and nothing of it changed.
    QCOMPARE(w->model().maxIndex, ProjectModel::kDefaultMaxIndex);
    QCOMPARE(w->editController()->undoStack()->count(), 0);

    // A new calculation starts with them, even where the file says otherwise.
    PrefsState state;
    QCOMPARE(readStartPreferences(nullptr, state).maxIndex, maxIndex);
    p->close();
}

void TestPrefsWindow::rowCountDragAndDefault() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    p->PagePanel1->setCurrentIndex(0);
    DragValueLabel* label = p->STDCContentZeilen;
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 5));
    for (int x : {20, 40, 41}) dragTo(label, x, Qt::ShiftModifier);
    QCOMPARE(label->text(), QStringLiteral("23"));
    for (int x = 40; x > 0; --x) dragTo(label, x, Qt::NoModifier);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(1, 5));
    QCOMPARE(label->text(), QStringLiteral("6"));
    QCOMPARE(newCalculationMaxIndex(), std::optional<int>(5));
    click(p->DefaultContentZeilen);
    QCOMPARE(label->text(), QStringLiteral("20"));
    QCOMPARE(newCalculationMaxIndex(), std::optional<int>(19));
    p->close();
}

void TestPrefsWindow::saveAllAsDefaultWritesTheFile() {
    std::filesystem::remove(prefsFile());
    auto w = openReadingWindow();
    QVERIFY(std::filesystem::exists(prefsFile()));
    PrefsWindow* p = openPrefs(*w);
    QVERIFY(p->XMLText->toPlainText().contains(QStringLiteral("<PrefContentRows>19<")));

    FormatRates typed;
    const auto& places = prefslayout::rateFieldPlaces();
    for (int k = 0; k < kFormatRateCount; ++k) {
        // A value of each rate's own, within its range.
        const QString v = prefslayout::isPicture(places[static_cast<std::size_t>(k)])
                              ? QString::number(10 + k)
                              : QStringLiteral("0.%1").arg(50 + k);
        rateOf(typed, k) = v.toDouble();
        typeAndCommit(*p, p->rate(k).field, v, Qt::Key_Return);
    }
    p->PagePanel1->setCurrentIndex(0);
    doubleClick(p->STDCContentZeilen);
    QTest::keyClicks(p->EFContentZeilen, QStringLiteral("30"));
    // Not committed by a key: leaving it for the button commits it.
    p->PagePanel1->setCurrentIndex(1);
    doubleClick(p->STDCDVDplusRProzent);
    QTest::keyClicks(p->EFDVDplusRProzent, QStringLiteral("75.5"));
    QTest::keyClick(p->EFDVDplusRProzent, Qt::Key_Return);
    click(p->BTStandardSichern);

    QCOMPARE(w->model().prf, typed);
    QCOMPARE(w->model().maxIndex, ProjectModel::kDefaultMaxIndex);
    ProjectDefaults next;
    PrefsState state;
    QVERIFY(!PrefsSearch(next, state));
    QCOMPARE(next.prf, typed);
    QCOMPARE(next.maxIndex, 29);
    QCOMPARE(next.prfDVDplusRProzent, 75.5);
    QCOMPARE(next.myGBLDiscHeadroomProzent, 4.0);
    QCOMPARE(w->editController()->undoStack()->undoText(), QStringLiteral("Preferences"));

    // So does a new calculation of this run.
    auto again = openReadingWindow();
    QCOMPARE(again->model().prf, typed);
    QCOMPARE(again->model().prfDVDplusRProzent, 75.5);
    QCOMPARE(again->model().maxIndex, 29);
}

void TestPrefsWindow::saveFailureIsShownAndTheRatesStay() {
    auto w = openReadingWindow();
    std::filesystem::remove(prefsFile());
    std::filesystem::create_directory(prefsFile()); // something in the way of the file
    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, p->rate(rateIndex("EFSubVideo4zu3")).field, QStringLiteral("0.5"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    QString message;
    answerMessageBox(&message);
    click(p->BTStandardSichern);
    QVERIFY(message.startsWith(QStringLiteral("Error while writing Preferences.")));
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(w->model().prf.prfSubVideo4zu3, 0.5);
    std::filesystem::remove(prefsFile());
}

void TestPrefsWindow::menuOpensOneWindow() {
    auto w = openWindow();
    auto* menus = qobject_cast<MenuBar1*>(w->menuWidget());
    QCOMPARE(menus->EinstellungemPrefs->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    menus->EinstellungemPrefs->trigger();
    menus->EinstellungemPrefs->trigger();
    const auto windows = w->findChildren<PrefsWindow*>();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.front()->isVisible());
    QVERIFY(windows.front()->isModal());
    windows.front()->close();
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestPrefsWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_prefswindow.moc"

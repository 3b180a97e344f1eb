// The preferences window on the real widgets: its pages, the key filter, the commits with their
// ranges, the default buttons, the two live settings, Restore Defaults, Apply with its undo step,
// Save All As Default with the file it writes, and Cancel.

#include "editfixture.h"

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/edit.h"
#include "prefs/prefsfile.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"
#include "ui/preferences/prefslayout.h"
#include "ui/preferences/prefswindow.h"
#include "ui/preferences/windowpreferences.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include <filesystem>

using namespace editfixture;

namespace {

// Opens the preferences window on the given main window's document, decimal separator and prefs
// state, with that window as parent; later tests find it again with w->findChild and
// w->findChildren. A window that never becomes active only logs a warning, so the test goes on and
// fails on its own checks instead.
PrefsWindow* openPrefs(Window1& w) {
    PrefsWindow* p = PrefsWindow::open(w.document(), w.decimalSeparator(), w.prefsState(), &w);
    // The offscreen platform does not hand the activation over to a second window by itself.
    QApplication::setActiveWindow(p);
    if (!QTest::qWaitForWindowActive(p)) qWarning("preferences window did not become active");
    return p;
}

// The window's controls by their names.
struct PrefsParts {
    // The seven page actions in toolbar order: entry k is "pageItem(k+1)" and shows page k, as
    // toolbarItemsShowTheirPages checks.
    QToolBar* toolbar;
    std::array<QAction*, 7> pageItems;
    QStackedWidget* pages;
    QPushButton *restoreDefaults, *saveAsDefault, *cancel, *apply;
    QPlainTextEdit* fileText;
    QTreeWidget* audioList;
    // The two live settings, which commit to the calculation or the run's state without waiting
    // for Apply.
    DragValueField *dvdPlusR, *rowCount;
    QPushButton* rowCountDefault;
};

// Looks every control up again by object name on each call, so a page built or changed later is
// still found. qobject_cast gives null when the named object is not of the expected type.
PrefsParts prefsParts(const PrefsWindow* p) {
    const auto get = [p](const char* name) { return part(p, QString::fromLatin1(name)); };
    PrefsParts c{};
    c.toolbar = qobject_cast<QToolBar*>(get("pageToolbar"));
    // The action names count from 1 while the array counts from 0, hence k + 1.
    for (int k = 0; k < 7; ++k)
        c.pageItems[static_cast<std::size_t>(k)] =
            part<QAction>(p, QStringLiteral("pageItem%1").arg(k + 1));
    c.pages = qobject_cast<QStackedWidget*>(get("pages"));
    c.restoreDefaults = qobject_cast<QPushButton*>(get("restoreDefaultsButton"));
    c.saveAsDefault = qobject_cast<QPushButton*>(get("saveAsDefaultButton"));
    c.cancel = qobject_cast<QPushButton*>(get("cancelButton"));
    c.apply = qobject_cast<QPushButton*>(get("applyButton"));
    c.fileText = qobject_cast<QPlainTextEdit*>(get("fileText"));
    c.audioList = qobject_cast<QTreeWidget*>(get("audioFormatList"));
    c.dvdPlusR = qobject_cast<DragValueField*>(get("dvdPlusRField"));
    c.rowCount = qobject_cast<DragValueField*>(get("rowCountField"));
    c.rowCountDefault = qobject_cast<QPushButton*>(get("rowCountDefaultButton"));
    return c;
}

// A rate by its name ("prfSubVideo4zu3"), and its field, "X" button and kilobytes (pictures).
int rateIndex(const char* name) {
    // Searches formatRateFields() from the start and returns the first match. An unknown name ends
    // the whole run through qFatal, so no return is needed after the loop.
    for (int k = 0; k < kFormatRateCount; ++k)
        if (formatRateFields()[static_cast<std::size_t>(k)].fieldName == name) return k;
    qFatal("no rate %s", name);
}
// Each rate's controls are named after its fieldName plus a suffix: "Field", "Default" or
// "Kilobytes".
QString rateName(int k) {
    return QString::fromLatin1(formatRateFields()[static_cast<std::size_t>(k)].fieldName);
}
QLineEdit* rateField(const PrefsWindow* p, int k) {
    return part<QLineEdit>(p, rateName(k) + QStringLiteral("Field"));
}
QPushButton* rateDefault(const PrefsWindow* p, int k) {
    return part<QPushButton>(p, rateName(k) + QStringLiteral("Default"));
}
// Uses findChild instead of part because only picture rates have a kilobytes label. For the other
// rates this returns null, and callers test for that.
QLabel* rateKilobytes(const PrefsWindow* p, int k) {
    return p->findChild<QLabel*>(rateName(k) + QStringLiteral("Kilobytes"));
}

// The sunken label a live setting shows its value in while it is not typed.
QLabel* shownValue(const DragValueField* f) {
    return part<QLabel>(f, QStringLiteral("valueLabel"));
}

// Reaches the rate through the member pointer in formatRateFields(). The non-const overload
// returns a reference, so a test can write a rate by its index.
double& rateOf(FormatRates& r, int k) {
    return r.*formatRateFields()[static_cast<std::size_t>(k)].member;
}
double rateOf(const FormatRates& r, int k) {
    return r.*formatRateFields()[static_cast<std::size_t>(k)].member;
}

// Types into a field of the window's current page and commits it.
void typeAndCommit(PrefsWindow& p, QLineEdit* field, const QString& text, Qt::Key commit) {
    // A field's grandparent is taken to be its page, since the field sits in a group box on the
    // page. The page is made current first, so the field is visible when it takes the typing.
    prefsParts(&p).pages->setCurrentWidget(field->parentWidget()->parentWidget());
    typeInto(field, text);
    // With Qt::Key_unknown no key commits the field. Moving the focus to Cancel makes the field
    // lose it, which commits the value.
    if (commit == Qt::Key_unknown) // leaving the field
        prefsParts(&p).cancel->setFocus(Qt::TabFocusReason);
    else
        QTest::keyClick(field, commit);
}

// One drag event over a value with the button held.
void dragTo(QWidget* label, int x, Qt::KeyboardModifiers modifiers) {
    // Sends only the move, at mid-height, with the left button reported as held. The caller must
    // press the mouse on the label first and release it afterwards.
    const QPoint at(x, label->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(label, &move);
}

// Answers the next message box and keeps its text.
void answerMessageBox(QString* text) {
    // The zero-delay timer is queued before the click that shows the box. It then runs inside the
    // box's own event loop and answers it. If no modal widget is active at that moment, the text
    // is left unchanged.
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
    // The private home folder for the whole run; the preferences file lives in it. Test functions
    // share this folder, so what one test saves, the later ones read.
    windowfixture::PrivateHome home_;
    // This file is written by Save All As Default and read when a window is made. Tests delete it,
    // or put a directory in its place, to force creating it or to make the write fail.
    std::filesystem::path prefsFile() const {
        return std::filesystem::path(home_.path().toStdString()) / "quorvex" /
               "com.quorvexDefault.pref";
    }
    // A window that read (or created) the preferences file in the test's own folder.
    std::unique_ptr<Window1> openReadingWindow() {
        Window1::Options o;
        o.fitToScreen = false;
        auto w = makeWindow(std::move(o));
        w->show();
        return w;
    }

  private slots:
    // Every test writes the preferences file under home_, so nothing runs without a valid folder.
    void initTestCase() { QVERIFY(home_.isValid()); }

    void opensOnTheVideoPageWithEveryValueShown();
    void toolbarItemsShowTheirPages();
    void everyRateHasItsControlsOnItsPage();
    void xButtonsSayWhatTheyDo();
    void ratePagesKeepOneMargin();
    void audioListShowsTheCatalogue();
    // QtTest runs each data-driven slot once for every row its _data slot adds, with the columns
    // fetched by name. Slots run in the order they are declared here. The file-based tests rely on
    // that order.
    void keyFilter_data();
    void keyFilter();
    void commitsKeepTheirRanges_data();
    void commitsKeepTheirRanges();
    void visitingAFieldChangesNothing();
    void defaultButtonThenCancelLeavesTheRate();
    void restoreDefaultsChangesOnlyTheWorkingCopies();
    void saveAllAsDefaultMarksOnlyAChangedCalculation();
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

// Opening shows the Video & Transition page, index 3, at fixed sizes. Each value is shown the way
// the window formats it: a leading zero is dropped (".0025"), and picture rates get their
// kilobytes label.
void TestPrefsWindow::opensOnTheVideoPageWithEveryValueShown() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QCOMPARE(p->windowTitle(), QStringLiteral("Preferences"));
    const PrefsParts c = prefsParts(p);
    QCOMPARE(part(p, QStringLiteral("prefsContent"))->size(), QSize(600, 432));
    QCOMPARE(c.pages->size(), QSize(600, 388));
    QCOMPARE(p->currentPage(), 3);
    QVERIFY(c.pageItems[3]->isChecked());
    // "&&" is a literal ampersand in an action's text.
    QCOMPARE(c.pageItems[3]->text(), QStringLiteral("Video && Transition"));
    QCOMPARE(c.apply->geometry().topLeft(), QPoint(504, 398));

    QCOMPARE(rateField(p, rateIndex("prfSubVideo288i"))->text(), QStringLiteral(".0025"));
    QCOMPARE(rateField(p, rateIndex("prfMenuBildMBit1080i16zu9"))->text(), QStringLiteral("11.72"));
    QCOMPARE(rateKilobytes(p, rateIndex("prfMenuBildMBit288i"))->text(), QStringLiteral("75"));
    QCOMPARE(rateKilobytes(p, rateIndex("prfMenuBildMBit"))->text(), QStringLiteral("300"));
    QCOMPARE(c.dvdPlusR->text(), QStringLiteral("81.63"));
    QCOMPARE(c.rowCount->text(), QStringLiteral("20"));
    // Both live settings show their value in a label; their edit stays hidden until a
    // double-click.
    QVERIFY(valueEdit(c.dvdPlusR)->isHidden());
    QVERIFY(valueEdit(c.rowCount)->isHidden());
    // The working copy starts equal to the calculation's rates.
    QCOMPARE(p->workingRates(), w->model().prf);
    p->close();
}

void TestPrefsWindow::toolbarItemsShowTheirPages() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const PrefsParts c = prefsParts(p);
    // Clicking each item in turn checks that the page changes and that exactly one item stays
    // checked at a time.
    for (int item = 0; item < 7; ++item) {
        click(c.toolbar->widgetForAction(c.pageItems[static_cast<std::size_t>(item)]));
        QCOMPARE(p->currentPage(), item);
        for (int other = 0; other < 7; ++other)
            QCOMPARE(c.pageItems[static_cast<std::size_t>(other)]->isChecked(), other == item);
    }
    p->close();
}

void TestPrefsWindow::everyRateHasItsControlsOnItsPage() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const auto& places = prefslayout::rateFieldPlaces();
    // The controls are looked up on the page that prefslayout assigns to the rate, not anywhere in
    // the window. This proves the rate is on its own page.
    for (int k = 0; k < kFormatRateCount; ++k) {
        const auto& place = places[static_cast<std::size_t>(k)];
        QWidget* page = prefsParts(p).pages->widget(place.page);
        auto* field = page->findChild<QLineEdit*>(rateName(k) + QStringLiteral("Field"));
        QVERIFY2(field, qPrintable(rateName(k)));
        QVERIFY(page->findChild<QPushButton*>(rateName(k) + QStringLiteral("Default")));
        // The kilobytes label exists exactly for the places prefslayout calls pictures.
        QCOMPARE(page->findChild<QLabel*>(rateName(k) + QStringLiteral("Kilobytes")) != nullptr,
                 prefslayout::isPicture(place));
        // The line's top as the page has it.
        QCOMPARE(field->mapTo(page, QPoint(0, 0)).y(), prefslayout::kLineY[k % 6]);
    }
    p->close();
}

// Every "X" says that it restores its value's default, in English and in German.
void TestPrefsWindow::xButtonsSayWhatTheyDo() {
    // The language is set to "default" again after each round, so the next round and later tests
    // run in English.
    for (const char* language : {"default", "de"}) {
        SprachModul::setLanguage(language);
        auto w = openWindow();
        PrefsWindow* p = openPrefs(*w);
        const QString tip = QString::fromUtf8(std::string(language) == "de"
                                                  ? "Diesen Wert auf seinen Standard zurücksetzen"
                                                  : "Restore this value's default");
        int buttons = 0;
        for (const QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("X")) {
                QCOMPARE(b->toolTip(), tip);
                ++buttons;
            }
        // The count equals kFormatRateCount, so the rate "X" buttons are the only buttons labelled
        // "X".
        QCOMPARE(buttons, kFormatRateCount);
        p->close();
        SprachModul::setLanguage("default");
    }
}

// The rate pages have the same groups, and nothing in a group comes nearer to its right edge than
// the "X" buttons do: no page has narrower margins than the others.
void TestPrefsWindow::ratePagesKeepOneMargin() {
    for (const char* language : {"default", "de"}) {
        SprachModul::setLanguage(language);
        auto w = openWindow();
        PrefsWindow* p = openPrefs(*w);
        const PrefsParts c = prefsParts(p);
        std::vector<QRect> groupsOfFirstPage;
        int margin = -1; // right of the video page's "X" buttons
        // Pages 3 to 6 are the rate pages. Each holds exactly two direct group boxes.
        for (int page = 3; page < 7; ++page) {
            const auto groups =
                c.pages->widget(page)->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
            QCOMPARE(groups.size(), 2);
            std::vector<QRect> rects;
            for (const QGroupBox* g : groups) {
                rects.push_back(g->geometry());
                // The margin is measured once: in the first group of page 3, from the right edge
                // of the rightmost "X" button to the group's inner right edge. It must lie between
                // 3 and 39 pixels.
                if (margin < 0) {
                    int xRight = 0;
                    for (const QPushButton* b : g->findChildren<QPushButton*>())
                        if (b->text() == QStringLiteral("X"))
                            xRight = std::max(xRight, b->geometry().right());
                    margin = g->width() - 1 - xRight;
                    QVERIFY(margin >= 3 && margin < 40);
                }
                // Every direct child of every group must fit inside that margin on the right and
                // start at x 10 or more. The German round catches longer texts that push past it.
                // The message names the page, the label's text and its span.
                for (const QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const auto* label = qobject_cast<const QLabel*>(child);
                    QVERIFY2(child->geometry().right() <= g->width() - 1 - margin &&
                                 child->x() >= 10,
                             qPrintable(QStringLiteral("page %1: \"%2\" at %3..%4")
                                            .arg(page)
                                            .arg(label ? label->text() : child->objectName())
                                            .arg(child->x())
                                            .arg(child->geometry().right())));
                }
            }
            // The first rate page's group geometries are the reference. Every later page must
            // match them exactly.
            if (groupsOfFirstPage.empty())
                groupsOfFirstPage = rects;
            else
                QVERIFY(rects == groupsOfFirstPage);
        }
        p->close();
        SprachModul::setLanguage("default");
    }
}

void TestPrefsWindow::audioListShowsTheCatalogue() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    QTreeWidget* list = prefsParts(p).audioList;
    QCOMPARE(list->columnCount(), 3);
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("KBit/s"));
    // Row i of the list is catalogue entry i. Row 0 shows only "0", with an empty name and rate.
    QCOMPARE(list->topLevelItemCount(), catalog::kAudioFormatCount);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("0"));
    QVERIFY(list->topLevelItem(0)->text(1).isEmpty() && list->topLevelItem(0)->text(2).isEmpty());
    for (int i = 1; i < catalog::kAudioFormatCount; ++i) {
        QCOMPARE(list->topLevelItem(i)->text(1),
                 QString::fromStdString(std::string(catalog::audioFormat(i).name)));
        QCOMPARE(list->topLevelItem(i)->text(2), QString::number(catalog::audioFormat(i).kbit));
    }
    // No sorting, no clickable headers and no editing, so the rows stay in catalogue order and
    // cannot change.
    QVERIFY(!list->isSortingEnabled());
    QVERIFY(!list->header()->sectionsClickable());
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    p->close();
}

void TestPrefsWindow::keyFilter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // The filter lets digits, "." and "," through, and Backspace still works. Letters, minus and
    // space leave the text as it was.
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
    QLineEdit* field = rateField(p, rateIndex("prfSubVideo4zu3"));
    typeInto(field, QStringLiteral("12"));
    // Sends the key with its own text, as a keyboard would, so the filter sees both the key code
    // and the character.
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
    // Typed subpicture rates are clamped to 0.01 to 3.36 and picture rates to at most 100. Text
    // that is not a number commits the lowest rate, 0.01. A comma reads as the decimal point, and
    // "1,2,3" stops at its second separator. The expected kilobytes in these rows all equal the
    // rate times 128, rounded: 2.5 gives 320, and 1.2 gives 153.6, so 154.
    QTest::newRow("0.0025 is below a typed subpicture's range")
        << "prfSubVideo288i"
        << "0.0025" << int(Qt::Key_Return) << 0.01 << ".01"
        << "";
    QTest::newRow("2,5 reads as 2.5") << "prfMenuBildMBit"
                                      << "2,5" << int(Qt::Key_Return) << 2.5 << "2.5"
                                      << "320";
    QTest::newRow("1,2,3 reads as 1.2") << "prfSlideBildMBit288i"
                                        << "1,2,3" << int(Qt::Key_Enter) << 1.2 << "1.2"
                                        << "154";
    QTest::newRow("150 is the largest picture") << "prfSlideBildMBit1080i16zu9"
                                                << "150" << int(Qt::Key_Tab) << 100.0 << "100"
                                                << "12800";
    QTest::newRow("3.37 is above a subpicture's range")
        << "prfSubMM1080i16zu9"
        << "3.37" << int(Qt::Key_unknown) << 3.36 << "3.36"
        << "";
    QTest::newRow("3.36 stays") << "prfSubMenu4zu3"
                                << "3.36" << int(Qt::Key_Return) << 3.36 << "3.36"
                                << "";
    QTest::newRow("0.01 stays") << "prfSubMM4zu3"
                                << "0.01" << int(Qt::Key_unknown) << 0.01 << ".01"
                                << "";
    QTest::newRow("no number is the lowest rate") << "prfMenuBildMBit720p16zu9"
                                                  << "." << int(Qt::Key_Return) << 0.01 << ".01"
                                                  << "1";
    // The stored value keeps every digit. Only the text is rounded to four decimals: 2.123456
    // shows as "2.1235".
    QTest::newRow("four decimals shown")
        << "prfMenuBildMbit576p16zu9"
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
    // The commit key varies with the row: Return, Enter, Tab, or leaving the field.
    typeAndCommit(*p, rateField(p, k), typed, Qt::Key(commit));
    QCOMPARE(rateOf(p->workingRates(), k), value);
    QCOMPARE(rateField(p, k)->text(), shown);
    if (rateKilobytes(p, k)) QCOMPARE(rateKilobytes(p, k)->text(), kilobytes);
    // Only the working copy: the calculation keeps its rates until Apply.
    QCOMPARE(w->model().prf, before);
    // Committing with Return or Enter selects the whole new text, so the next typing replaces it.
    if (commit == Qt::Key_Return || commit == Qt::Key_Enter)
        QCOMPARE(rateField(p, k)->selectedText(), shown);
    p->close();
}

void TestPrefsWindow::visitingAFieldChangesNothing() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    // The stored .0025 is below the 0.01 that a typed subpicture rate is clamped to. If just
    // visiting the field committed its text, the rate would become .01.
    QLineEdit* field = rateField(p, rateIndex("prfSubVideo288i"));
    focusField(field);
    QTest::keyClick(field, Qt::Key_Tab);
    prefsParts(p).cancel->setFocus();
    // Apply with no change pushes no undo step.
    click(prefsParts(p).apply);
    QCOMPARE(w->model().prf.prfSubVideo288i, 0.0025);
    QCOMPARE(w->edits().undoStack()->count(), 0);
}

void TestPrefsWindow::defaultButtonThenCancelLeavesTheRate() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    const int k = rateIndex("prfMenuBildMBit");
    // The first round applies 4 to the calculation, so the second opening starts from it.
    typeAndCommit(*p, rateField(p, k), QStringLiteral("4"), Qt::Key_Return);
    click(prefsParts(p).apply);
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.0);

    p = openPrefs(*w);
    QCOMPARE(rateField(p, k)->text(), QStringLiteral("4"));
    // Page 5 holds this rate; it is made current so its "X" button can be clicked.
    prefsParts(p).pages->setCurrentIndex(5);
    // The "X" restores the built-in default, 2.34, the same value FormatRates{} gives in
    // restoreDefaultsChangesOnlyTheWorkingCopies, and updates the field and the kilobytes label.
    click(rateDefault(p, k));
    QCOMPARE(p->workingRates().prfMenuBildMBit, 2.34);
    QCOMPARE(rateField(p, k)->text(), QStringLiteral("2.34"));
    QCOMPARE(rateKilobytes(p, k)->text(), QStringLiteral("300"));
    // The subpicture default lies below the range a typed value keeps to.
    const int sub = rateIndex("prfSubMenu288i");
    typeAndCommit(*p, rateField(p, sub), QStringLiteral("1"), Qt::Key_Return);
    // The default 0.0025 is set directly, even though it lies below the range a typed value is
    // clamped to.
    click(rateDefault(p, sub));
    QCOMPARE(p->workingRates().prfSubMenu288i, 0.0025);
    // Cancel drops both default-button changes. The calculation keeps the 4 applied earlier and
    // its own subpicture rate.
    click(prefsParts(p).cancel);
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.0);
    QCOMPARE(w->model().prf.prfSubMenu288i, 0.0025);
}

// Restore Defaults fills the working copies only: Cancel after it leaves the calculation as it
// was, Apply takes the built-in rates as one step.
void TestPrefsWindow::restoreDefaultsChangesOnlyTheWorkingCopies() {
    auto w = openWindow();
    EditController* edits = &w->edits();
    // With a still-menu row, the row's video content is count times prfMenuBildMBit, which makes a
    // rate change visible in the row.
    edits->apply(Edit::choice(EditKind::ContentType, 0, catalog::kStillMenu));
    PrefsWindow* p = openPrefs(*w);
    // 15 still menus of 1 MBit each.
    typeAndCommit(*p, rateField(p, rateIndex("prfMenuBildMBit")), QStringLiteral("1"),
                  Qt::Key_Return);
    click(prefsParts(p).apply);
    edits->apply(Edit::typed(EditKind::Count, 0, "15"));
    edits->endTyping();
    const ProjectModel before = w->model();
    // 15 still menus at 1 MBit each give 15.0, shown as "15.00 MBit".
    QCOMPARE(before.row(0).myContentMBitVideo, 15.0);
    QCOMPARE(rowParts(*w, 0).videoTrack->text(), QStringLiteral("15.00 MBit"));
    // The undo steps so far. Cancel must add none, and Apply later adds exactly one.
    const int steps = edits->undoStack()->count();

    p = openPrefs(*w);
    const int other = rateIndex("prfSlideBildMBit");
    typeAndCommit(*p, rateField(p, other), QStringLiteral("9"), Qt::Key_Return);
    // Restore Defaults replaces every working rate, including the 9 just typed, with
    // FormatRates{}.
    click(prefsParts(p).restoreDefaults);
    QCOMPARE(p->workingRates(), FormatRates{});
    QCOMPARE(rateField(p, rateIndex("prfSubVideo1080i16zu9"))->text(), QStringLiteral(".05"));
    QCOMPARE(rateField(p, rateIndex("prfMenuBildMBit"))->text(), QStringLiteral("2.34"));
    QCOMPARE(rateKilobytes(p, other)->text(), QStringLiteral("200"));
    QVERIFY(w->model() == before); // not yet
    // Cancel deletes the window later, so the guarded pointer turns null only after the event loop
    // runs. QTRY_VERIFY waits for that.
    QPointer<PrefsWindow> closing(p);
    click(prefsParts(p).cancel);
    QTRY_VERIFY(closing.isNull());
    QVERIFY(w->model() == before);
    QCOMPARE(rowParts(*w, 0).videoTrack->text(), QStringLiteral("15.00 MBit"));
    QCOMPARE(edits->undoStack()->count(), steps);
    // Reopening starts from the calculation's rate, 1, not from the defaults that were cancelled.
    QCOMPARE(openPrefs(*w)->workingRates().prfMenuBildMBit, 1.0);

    // This is the window openPrefs just opened, found again as a child of w.
    p = w->findChild<PrefsWindow*>();
    click(prefsParts(p).restoreDefaults);
    click(prefsParts(p).apply);
    QCOMPARE(w->model().prf, FormatRates{});
    // Apply recalculates the row with the new rate: 15 times the built-in prfMenuBildMBit.
    QCOMPARE(w->model().row(0).myContentMBitVideo, 15 * FormatRates{}.prfMenuBildMBit);
    QCOMPARE(edits->undoStack()->count(), steps + 1);
    QCOMPARE(edits->undoStack()->undoText(), QStringLiteral("Preferences"));
    // One undo returns the whole model to how it was before the Apply, not only the rates.
    edits->undoStack()->undo();
    QVERIFY(w->model() == before);
}

// Save All As Default writes the file; the calculation is marked changed only when the rates
// taken changed it.
void TestPrefsWindow::saveAllAsDefaultMarksOnlyAChangedCalculation() {
    auto w = openReadingWindow();
    // The window has just read the file, so it starts unmodified.
    QVERIFY(!w->isWindowModified());
    QPointer<PrefsWindow> closing(openPrefs(*w));
    // Saving with no change closes the window, but it leaves the calculation unmodified and pushes
    // no undo step.
    click(prefsParts(closing).saveAsDefault);
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w->edits().undoStack()->count(), 0);
    QVERIFY(!w->edits().isModified());

    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, rateField(p, rateIndex("prfSubVideo4zu3")), QStringLiteral("0.5"),
                  Qt::Key_Return);
    // With a changed rate, saving also applies it. That marks the window modified and pushes one
    // undo step.
    click(prefsParts(p).saveAsDefault);
    QCOMPARE(w->model().prf.prfSubVideo4zu3, 0.5);
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->edits().undoStack()->count(), 1);
    // The built-in rates back, for the tests after this one.
    p = openPrefs(*w);
    // Writes the built-in rates back to the shared file; later tests that read it expect those
    // rates.
    click(prefsParts(p).restoreDefaults);
    click(prefsParts(p).saveAsDefault);
}

void TestPrefsWindow::applyRecalculatesAsOneUndoStep() {
    auto w = openWindow();
    EditController* edits = &w->edits();
    edits->apply(Edit::choice(EditKind::ContentType, 0, catalog::kStillMenu));
    edits->apply(Edit::typed(EditKind::Count, 0, "3"));
    edits->endTyping();
    // Clearing the history makes the Apply below the only step on the stack.
    edits->clearHistory();
    const ProjectModel before = w->model();

    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, rateField(p, rateIndex("prfMenuBildMBit")), QStringLiteral("4.68"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    click(prefsParts(p).apply);
    QTRY_VERIFY(closing.isNull());

    ProjectModel expected = before;
    expected.prf.prfMenuBildMBit = 4.68;
    // The expected model comes from running the same calculation on a copy with the new rate, so
    // the test does not restate any formula.
    berechneContent(expected);
    QCOMPARE(w->model().prf, expected.prf);
    QCOMPARE(w->model().row(0).myContentMBitVideo, expected.row(0).myContentMBitVideo);
    // A higher rate must give more video content for this row.
    QVERIFY(w->model().row(0).myContentMBitVideo > before.row(0).myContentMBitVideo);
    QCOMPARE(w->model().summary, expected.summary);
    QCOMPARE(rowParts(*w, 0).videoTrack->text(),
             QString::fromStdString(expected.row(0).display.StaticTextVideoTrackValue));
    QVERIFY(w->isWindowModified());
    // The window opened again starts from the rates taken.
    PrefsWindow* again = openPrefs(*w);
    QCOMPARE(again->workingRates(), expected.prf);
    again->close();

    QUndoStack* undo = edits->undoStack();
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Preferences"));
    // Undo restores both the rates and the recalculated content, and it clears the modified flag
    // because the edits were cleared before the change.
    undo->undo();
    QCOMPARE(w->model().prf, before.prf);
    QCOMPARE(w->model().row(0).myContentMBitVideo, before.row(0).myContentMBitVideo);
    QVERIFY(!w->isWindowModified());
    // Redo brings the applied rate back.
    undo->redo();
    QCOMPARE(w->model().prf.prfMenuBildMBit, 4.68);
}

void TestPrefsWindow::cancelDropsTheWorkingCopies() {
    auto w = openWindow();
    const FormatRates before = w->model().prf;
    PrefsWindow* p = openPrefs(*w);
    // The value is typed and committed, so Cancel has a real working change to drop.
    typeAndCommit(*p, rateField(p, rateIndex("prfSubMM576p16zu9")), QStringLiteral("2"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    click(prefsParts(p).cancel);
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(w->model().prf, before);
    QCOMPARE(w->edits().undoStack()->count(), 0);
    // The next opening starts from the calculation's rates again.
    QCOMPARE(openPrefs(*w)->workingRates(), before);
}

void TestPrefsWindow::dvdPlusRCommits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("label");
    // The percentage is clamped to 0.4 to 100. Text that is not a number commits 0.4, and ","
    // reads as the decimal point.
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
    // DVD+R is switched on first, so the row computes a DVD+R data rate that can be checked
    // against the new percentage.
    w->edits().apply(Edit::check(EditKind::DVDPlusR, -1, true));
    PrefsWindow* p = openPrefs(*w);
    prefsParts(p).pages->setCurrentIndex(1);
    // A double-click swaps the shown label for the edit and selects the whole value, so the typed
    // keys replace "81.63".
    doubleClick(valueArea(prefsParts(p).dvdPlusR));
    QVERIFY(shownValue(prefsParts(p).dvdPlusR)->isHidden());
    QVERIFY(valueEdit(prefsParts(p).dvdPlusR)->isVisible());
    QCOMPARE(valueEdit(prefsParts(p).dvdPlusR)->selectedText(), QStringLiteral("81.63"));
    QTest::keyClicks(valueEdit(prefsParts(p).dvdPlusR), typed);
    QTest::keyClick(valueEdit(prefsParts(p).dvdPlusR), Qt::Key_Return);

    // Return writes straight into the model; the live setting does not wait for Apply.
    QCOMPARE(w->model().prfDVDplusRProzent, percent);
    QVERIFY(shownValue(prefsParts(p).dvdPlusR)->isVisible());
    QCOMPARE(prefsParts(p).dvdPlusR->text(), label);
    QVERIFY(valueEdit(prefsParts(p).dvdPlusR)->isHidden());
    // After the commit the edit hides again and is emptied, and the label shows the value in the
    // window's format.
    QVERIFY(valueEdit(prefsParts(p).dvdPlusR)->text().isEmpty());
    // The open calculation takes it at once.
    const Row& r = w->model().row(0);
    // The row's DVD+R rate is its MaxDataRate scaled by the new percentage.
    QCOMPARE(r.MaxDataRateDVDPlusR, r.MaxDataRate * percent / 100);
    QCOMPARE(w->edits().undoStack()->undoText(), QStringLiteral("DVD+R Rate"));
    // Cancel does not take it back.
    click(prefsParts(p).cancel);
    QCOMPARE(w->model().prfDVDplusRProzent, percent);
}

void TestPrefsWindow::dvdPlusRDragIsOneStep_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("percent");
    // The same path with Shift moves the value by 0.03, and without Shift by 0.0003. Shift gives
    // the coarser steps.
    QTest::newRow("shift") << int(Qt::ShiftModifier) << 81.66;
    QTest::newRow("plain") << int(Qt::NoModifier) << 81.6303;
}

void TestPrefsWindow::dvdPlusRDragIsOneStep() {
    QFETCH(int, modifiers);
    QFETCH(double, percent);
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    prefsParts(p).pages->setCurrentIndex(1);
    DragValueField* field = prefsParts(p).dvdPlusR;
    QWidget* label = valueArea(field);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 5));
    // The value moves as the pointer moves right. A second move to the same x is sent to check
    // that no movement means no change.
    for (int x : {14, 30, 31}) dragTo(label, x, Qt::KeyboardModifiers(modifiers));
    dragTo(label, 31, Qt::KeyboardModifiers(modifiers)); // no movement, no step
    // During the drag only the field's text follows; the model takes the value on release.
    QCOMPARE(field->text(), QString::number(percent));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(31, 5));
    QCOMPARE(w->model().prfDVDplusRProzent, percent);
    // The whole drag counts as a single undo step.
    QCOMPARE(w->edits().undoStack()->count(), 1);

    // Back to the left.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(31, 5));
    // Dragging back left of the starting point returns the value to 81.63.
    for (int x : {20, 10, 2}) dragTo(label, x, Qt::KeyboardModifiers(modifiers));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(w->model().prfDVDplusRProzent, 81.63);
    p->close();
}

void TestPrefsWindow::rowCountIsForNewCalculations_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maxIndex");
    // The typed row count is clamped to 6 to 100 rows, and text that is not a number gives 6.
    // maxIndex is rows minus one, so 30 rows give 29.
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
    prefsParts(p).pages->setCurrentIndex(0);
    doubleClick(valueArea(prefsParts(p).rowCount));
    QCOMPARE(valueEdit(prefsParts(p).rowCount)->selectedText(), QStringLiteral("20"));
    QTest::keyClicks(valueEdit(prefsParts(p).rowCount), typed);
    // Tab commits the count by leaving the edit.
    QTest::keyClick(valueEdit(prefsParts(p).rowCount), Qt::Key_Tab);
    QCOMPARE(p->contentMaxIndex(), maxIndex);
    QCOMPARE(prefsParts(p).rowCount->text(), QString::number(maxIndex + 1));
    QVERIFY(valueEdit(prefsParts(p).rowCount)->isHidden());
    // The choice goes into the run's prefs state, not into the open calculation, so no undo step
    // is made.
    QCOMPARE(w->prefsState().chosenMaxIndex, std::optional<int>(maxIndex));
    // The open calculation keeps its rows, and nothing of it changed.
    QCOMPARE(w->model().maxIndex, ProjectModel::kDefaultMaxIndex);
    QCOMPARE(w->edits().undoStack()->count(), 0);

    // A new calculation of the run starts with them, even where the file says otherwise.
    QCOMPARE(readStartPreferences(nullptr, w->prefsState()).maxIndex, maxIndex);
    p->close();
}

void TestPrefsWindow::rowCountDragAndDefault() {
    auto w = openWindow();
    PrefsWindow* p = openPrefs(*w);
    prefsParts(p).pages->setCurrentIndex(0);
    DragValueField* field = prefsParts(p).rowCount;
    QWidget* label = valueArea(field);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 5));
    // Shift drags from 20 up to 23 over the 31 pixels from x 10 to 41.
    for (int x : {20, 40, 41}) dragTo(label, x, Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("23"));
    // A plain drag one pixel at a time to the left, down to x 1, stops at the lowest count, 6
    // rows. The release records maxIndex 5.
    for (int x = 40; x > 0; --x) dragTo(label, x, Qt::NoModifier);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(1, 5));
    QCOMPARE(field->text(), QStringLiteral("6"));
    QCOMPARE(w->prefsState().chosenMaxIndex, std::optional<int>(5));
    // The count's own default button restores 20 rows, maxIndex 19, in the state at once.
    click(prefsParts(p).rowCountDefault);
    QCOMPARE(field->text(), QStringLiteral("20"));
    QCOMPARE(w->prefsState().chosenMaxIndex, std::optional<int>(19));
    p->close();
}

void TestPrefsWindow::saveAllAsDefaultWritesTheFile() {
    // With no file present, opening the reading window creates one, which the next check expects.
    std::filesystem::remove(prefsFile());
    auto w = openReadingWindow();
    QVERIFY(std::filesystem::exists(prefsFile()));
    PrefsWindow* p = openPrefs(*w);
    // The file's text page shows the file as written, with 19 as the content rows value, that is
    // 20 rows.
    QVERIFY(prefsParts(p).fileText->toPlainText().contains(QStringLiteral("<PrefContentRows>19<")));

    FormatRates typed;
    const auto& places = prefslayout::rateFieldPlaces();
    // Each rate gets a value of its own, so mixing up any two rates shows in the comparison.
    // Pictures get 10 + k and subpictures 0.(50 + k); for example, k = 3 gives "13" or "0.53". The
    // same values fill the expected FormatRates.
    for (int k = 0; k < kFormatRateCount; ++k) {
        // A value of each rate's own, within its range.
        const QString v = prefslayout::isPicture(places[static_cast<std::size_t>(k)])
                              ? QString::number(10 + k)
                              : QStringLiteral("0.%1").arg(50 + k);
        rateOf(typed, k) = v.toDouble();
        typeAndCommit(*p, rateField(p, k), v, Qt::Key_Return);
    }
    prefsParts(p).pages->setCurrentIndex(0);
    doubleClick(valueArea(prefsParts(p).rowCount));
    QTest::keyClicks(valueEdit(prefsParts(p).rowCount), QStringLiteral("30"));
    // Not committed by a key: leaving it for the button commits it.
    prefsParts(p).pages->setCurrentIndex(1);
    doubleClick(valueArea(prefsParts(p).dvdPlusR));
    QTest::keyClicks(valueEdit(prefsParts(p).dvdPlusR), QStringLiteral("75.5"));
    QTest::keyClick(valueEdit(prefsParts(p).dvdPlusR), Qt::Key_Return);
    // The typed row count of 30 is committed by the focus moving to the button; DVD+R is already
    // committed with Return.
    click(prefsParts(p).saveAsDefault);

    QCOMPARE(w->model().prf, typed);
    // The open calculation takes the rates but keeps its row count; the count applies only to new
    // calculations.
    QCOMPARE(w->model().maxIndex, ProjectModel::kDefaultMaxIndex);
    ProjectDefaults next;
    PrefsState state;
    // Reads the saved file into fresh defaults and a fresh state, so every value comes from the
    // file and none from this run.
    QVERIFY(!PrefsSearch(next, state));
    QCOMPARE(next.prf, typed);
    QCOMPARE(next.maxIndex, 29);
    QCOMPARE(next.prfDVDplusRProzent, 75.5);
    // The headroom was never touched, so the file keeps 4.
    QCOMPARE(next.myGBLDiscHeadroomProzent, 4.0);
    QCOMPARE(w->edits().undoStack()->undoText(), QStringLiteral("Preferences"));

    // So does a new calculation of this run.
    auto again = openReadingWindow();
    QCOMPARE(again->model().prf, typed);
    QCOMPARE(again->model().prfDVDplusRProzent, 75.5);
    QCOMPARE(again->model().maxIndex, 29);
}

void TestPrefsWindow::saveFailureIsShownAndTheRatesStay() {
    auto w = openReadingWindow();
    std::filesystem::remove(prefsFile());
    // A directory at the file's path makes the write fail.
    std::filesystem::create_directory(prefsFile()); // something in the way of the file
    PrefsWindow* p = openPrefs(*w);
    typeAndCommit(*p, rateField(p, rateIndex("prfSubVideo4zu3")), QStringLiteral("0.5"),
                  Qt::Key_Return);
    QPointer<PrefsWindow> closing(p);
    QString message;
    // Set before the click, so the error box that the click opens is answered and its text kept.
    answerMessageBox(&message);
    click(prefsParts(p).saveAsDefault);
    QVERIFY(message.startsWith(QStringLiteral("Error while writing Preferences.")));
    QTRY_VERIFY(closing.isNull());
    // The failed write still closes the window, and the calculation keeps the typed rate.
    QCOMPARE(w->model().prf.prfSubVideo4zu3, 0.5);
    // Removes the empty directory so later runs can write the file again.
    std::filesystem::remove(prefsFile());
}

void TestPrefsWindow::menuOpensOneWindow() {
    auto w = openWindow();
    QAction* item = menus(*w).helpPreferences;
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    // Triggering twice checks that a second trigger opens no second window.
    item->trigger();
    item->trigger();
    const auto windows = w->findChildren<PrefsWindow*>();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.front()->isVisible());
    // The single window is modal.
    QVERIFY(windows.front()->isModal());
    windows.front()->close();
}

int main(int argc, char** argv) {
    // The application object is created before the test object, because the tests build widgets.
    // qExec then runs the slots in the order they are declared.
    App app(argc, argv);
    TestPrefsWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_prefswindow.moc"

// The editing gestures of the calculation window, driven through its real widgets.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "presentation/rowpresentation.h"
#include "ui/controls/picturecanvas.h"
#include "ui/controls/valuefield.h"
#include "ui/editcontroller.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;

namespace {

// Exercises the calculation window's editing gestures end to end. Every test except the key-filter
// table opens a fresh window through the fixture, drives its real widgets with synthetic keys,
// clicks and hovers, and then checks three things: the widget text, the project model behind it,
// and the edit controller's modified flag. The key-filter table calls valueKey directly, with no
// window. The disc constants are indices that the tests pass to the disc-type combo box and also
// compare with the model's DiscTypeID.
constexpr int kDVD9 = 5, kDVD18 = 8, kHD15 = 9;

// Reads the Base role of the field's palette, the background behind the typed text, so a test can
// tell the duration field's editing look from its resting look.
QColor baseColour(const QLineEdit* f) {
    return f->palette().color(QPalette::Base);
}

} // namespace

// Qt Test runs each private slot as one test function; a slot ending in _data fills a table, and
// the slot of the same name then runs once per row of it.
class TestEditing : public QObject {
    Q_OBJECT
  private slots:
    void keyFilterTable_data();
    void keyFilterTable();

    void letterSwallowedInNumericFields_data();
    void letterSwallowedInNumericFields();
    void returnCommitsSelectsAndMarks();
    void tabCommitsAndMarks();
    void countRule();
    void pasteOfferedForWhatNumbersTake();
    void nameFieldFillsTitleAndMarks();
    void timeFieldTypedAsDigits();
    void averageFieldCommitKeepsLimits();
    void mixedAngleFollowsAnglesAndBox();
    void aspectBoxesCoupleOnRelease();
    void menuSubpicturesFollowAspects();
    void contentTypeStillMenuDisablesRateAndAudio();
    void floatingPopupMarksOnChoiceOnlyWhenChanged();
    void lockedRowHasNoPopupButLightWorks();
    void unlockRestoresStatesByContentType();
    void palClickSwitchesToNtsc();
    void discTypeSideTwoRomData();
    void hd15ClearsDvdPlusR();
    void projectNameAndAuthor();
    void takingAProjectIsNoEdit();
    void helpFollowsContentType();
};

// --- Key filter --------------------------------------------------------------------------------

void TestEditing::keyFilterTable_data() {
    // The columns must be declared in the same order in which each newRow streams its values
    // below.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verdict");
    // The verdicts and value kinds are stored as plain ints so the table columns need no extra
    // metatype; keyFilterTable casts them back.
    const int pass = int(KeyVerdict::Pass), commit = int(KeyVerdict::Commit),
              swallow = int(KeyVerdict::Swallow);
    // The settings fields and a row's average rate are decimal numbers alike.
    const int count = int(ValueKind::Count), setting = int(ValueKind::Number),
              time = int(ValueKind::TimeCode), average = int(ValueKind::Number);
    // The keypad modifier can change the verdict: a keypad point passes in a setting field but is
    // swallowed in a time field, where only the main-keyboard period passes.
    const int keypad = int(Qt::KeypadModifier);
    // One table row: the field kind, the key, its modifiers, the text the key would type, and the
    // verdict expected from the filter.
    struct Case {
        const char* name;
        int field, key, modifiers;
        const char* text;
        int verdict;
    };
    // The row text is what the key would type: "\r" for Return and Enter, "\t" for Tab, a control
    // character for Ctrl combinations, and empty for navigation and deletion keys.
    for (const Case& c : {
             Case{"digit in count", count, Qt::Key_7, 0, "7", pass},
             Case{"keypad digit in count", count, Qt::Key_7, keypad, "7", pass},
             Case{"letter in count", count, Qt::Key_A, 0, "a", swallow},
             Case{"period in count", count, Qt::Key_Period, 0, ".", swallow},
             Case{"backspace in count", count, Qt::Key_Backspace, 0, "", pass},
             Case{"return in count", count, Qt::Key_Return, 0, "\r", commit},
             Case{"keypad enter in setting", setting, Qt::Key_Enter, keypad, "\r", commit},
             Case{"comma in setting", setting, Qt::Key_Comma, 0, ",", pass},
             Case{"keypad point in setting", setting, Qt::Key_Period, keypad, ".", pass},
             Case{"minus in setting", setting, Qt::Key_Minus, 0, "-", swallow},
             Case{"letter in setting", setting, Qt::Key_X, 0, "x", swallow},
             Case{"forward delete in setting", setting, Qt::Key_Delete, 0, "", pass},
             Case{"up arrow in setting", setting, Qt::Key_Up, 0, "", pass},
             Case{"tab in setting", setting, Qt::Key_Tab, 0, "\t", pass},
             Case{"colon in time", time, Qt::Key_Colon, 0, ":", swallow},
             Case{"period in time", time, Qt::Key_Period, 0, ".", pass},
             Case{"comma in time", time, Qt::Key_Comma, 0, ",", swallow},
             Case{"keypad point in time", time, Qt::Key_Period, keypad, ".", swallow},
             Case{"return in time", time, Qt::Key_Return, 0, "\r", commit},
             Case{"comma in average", average, Qt::Key_Comma, 0, ",", pass},
             Case{"letter in average", average, Qt::Key_Q, 0, "q", swallow},
             Case{"home in average", average, Qt::Key_Home, 0, "", pass},
             Case{"end in count", count, Qt::Key_End, 0, "", pass},
             Case{"ctrl+a in time", time, Qt::Key_A, int(Qt::ControlModifier), "\x01", pass},
             Case{"shift+end in setting", setting, Qt::Key_End, int(Qt::ShiftModifier), "", pass},
             // A paste reaches the field, which takes it only whole and only where it fits.
             Case{"ctrl+v in count", count, Qt::Key_V, int(Qt::ControlModifier), "\x16", pass},
         })
        QTest::newRow(c.name) << c.field << c.key << c.modifiers << QString::fromLatin1(c.text)
                              << c.verdict;
}

void TestEditing::keyFilterTable() {
    QFETCH(int, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, verdict);
    // Builds a bare key-press event from the row and asks the filter for its verdict for that
    // field kind; no widget sees the key.
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(int(valueKey(e, ValueKind(field))), verdict);
}

// --- Numeric fields ----------------------------------------------------------------------------

void TestEditing::letterSwallowedInNumericFields_data() {
    QTest::addColumn<QString>("fieldName");
    // Four of these names are object names found anywhere in the window; the count field has none
    // and is taken from row 0 instead.
    for (const char* n : {"countField", "discHeadroomPercentField", "discHeadroomMbitField",
                          "dataRateHeadroomField", "romDataField"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestEditing::letterSwallowedInNumericFields() {
    QFETCH(QString, fieldName);
    auto w = openWindow();
    // The count belongs to a row, so it comes from the row parts of row 0 rather than from a name
    // lookup.
    QLineEdit* field =
        fieldName == "countField" ? rowParts(*w, 0).count : w->findChild<QLineEdit*>(fieldName);
    QVERIFY(field);
    // The letters and the colon are swallowed and only the digits reach the field, so "2x:a3"
    // leaves "23".
    typeInto(field, QStringLiteral("2x:a3"));
    QCOMPARE(field->text(), QStringLiteral("23"));
    // The count is taken as it is typed; the settings fields wait for their commit.
    QCOMPARE(w->edits().isModified(), fieldName == QStringLiteral("countField"));
}

void TestEditing::returnCommitsSelectsAndMarks() {
    auto w = openWindow();
    QLineEdit* f = windowParts(*w).discHeadroomPercent;
    typeInto(f, QStringLiteral("10"));
    // Typing alone does not commit a settings field, so the window is not yet marked.
    QVERIFY(!w->isWindowModified());
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(w->model().myGBLDiscHeadroomProzent, 10.0);
    // The commit reformats the value with two decimals, and the megabit twin follows: 10 % gives
    // 3760, which fits a capacity of 37600 megabits.
    QCOMPARE(f->text(), QStringLiteral("10.00"));
    QCOMPARE(windowParts(*w).discHeadroomMbit->text(), QStringLiteral("3760.00"));
    // After the commit the whole text is selected, so the next typing replaces it.
    QCOMPARE(f->selectedText(), f->text());
    QVERIFY(w->edits().isModified());
    QVERIFY(w->isWindowModified());
    // The title holds Qt's "[*]" placeholder, which Qt shows as an asterisk while the window is
    // modified.
    QVERIFY(w->windowTitle().contains(QStringLiteral("[*]")));

    // Out of range typed values are forced into the range, with the keypad Enter key too.
    typeInto(windowParts(*w).dataRateHeadroom, QStringLiteral("30"));
    QTest::keyClick(windowParts(*w).dataRateHeadroom, Qt::Key_Enter, Qt::KeypadModifier);
    // 30 is above the limit, so the commit stores 27.9 and the field shows it with two decimals.
    QCOMPARE(w->model().myGlobalHeadroomValue, 27.9);
    QCOMPARE(windowParts(*w).dataRateHeadroom->text(), QStringLiteral("27.90"));
}

void TestEditing::tabCommitsAndMarks() {
    auto w = openWindow();
    typeInto(windowParts(*w).romData, QStringLiteral("5000"));
    QTest::keyClick(windowParts(*w).romData, Qt::Key_Tab);
    // Tab moves the focus on, and losing the focus is what commits.
    QVERIFY(!windowParts(*w).romData->hasFocus());
    // DVD-5 with 4 % headroom leaves 36096 megabits for ROM data: 4512 MB.
    QCOMPARE(w->model().myROMMBit1, 36096.0);
    // The model keeps megabits while the field shows megabytes: 36096 / 8 = 4512, so the typed
    // 5000 is cut down to the space that is left.
    QCOMPARE(windowParts(*w).romData->text(), QStringLiteral("4512.00"));
    // The calculation changed: Quit must not discard it without asking.
    QVERIFY(w->edits().isModified());
    QVERIFY(w->isWindowModified());

    // A count left with Tab is taken as well.
    const RowParts r = rowParts(*w, 1);
    typeInto(r.count, QStringLiteral("4"));
    QTest::keyClick(r.count, Qt::Key_Tab);
    // The count of row 1 reaches the model as well.
    QCOMPARE(w->model().row(1).AnzahlVideo, 4);

    // A commit that changes nothing leaves no mark.
    w->edits().markSaved();
    QVERIFY(!w->isWindowModified());
    // Typing the value the model already holds; the commit reformats the text but finds no change
    // to record.
    typeInto(windowParts(*w).romData, QStringLiteral("4512"));
    QTest::keyClick(windowParts(*w).romData, Qt::Key_Tab);
    QCOMPARE(windowParts(*w).romData->text(), QStringLiteral("4512.00"));
    QVERIFY(!w->edits().isModified());
    QVERIFY(!w->isWindowModified());
}

void TestEditing::countRule() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    QLineEdit* f = r.count;
    // Give the row a duration so that the count shows in its megabits.
    w->edits().apply(Edit::typed(EditKind::Duration, 0, "100"));
    // The track total for a count of one, kept to compare against later.
    const QString oneCopy = r.totalTrack->text();

    typeInto(f, QStringLiteral("10"));
    QCOMPARE(f->text(), QStringLiteral("10"));
    // The count is taken keystroke by keystroke: without any commit the model already holds 10 and
    // the total has changed.
    QCOMPARE(w->model().row(0).AnzahlVideo, 10);
    QVERIFY(r.totalTrack->text() != oneCopy);
    // Typing into a row's field makes that row the current one.
    QCOMPARE(w->currentRow(), 0);

    // Deleting the last digit leaves the field empty while it is typed in; its commit makes it
    // "1".
    typeInto(f, QStringLiteral("5"));
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), QString());
    // An empty field is not taken while it is typed in, so the model keeps the 5.
    QCOMPARE(w->model().row(0).AnzahlVideo, 5);
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(f->text(), QStringLiteral("1"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 1);
    // With the count back at one, the total matches the snapshot again.
    QCOMPARE(r.totalTrack->text(), oneCopy);

    // "0" typed in front of "5" gives "05", which becomes "1" when committed.
    typeInto(f, QStringLiteral("5"));
    QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClick(f, Qt::Key_0);
    QCOMPARE(f->text(), QStringLiteral("05"));
    // While typing, "05" stays as typed and the model holds 5.
    QCOMPARE(w->model().row(0).AnzahlVideo, 5);
    QTest::keyClick(f, Qt::Key_Tab);
    QCOMPARE(f->text(), QStringLiteral("1"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 1);

    // At most five digits.
    typeInto(f, QStringLiteral("1234567"));
    // Of the seven digits typed, only the first five are kept, and the model takes 12345 at once.
    QCOMPARE(f->text(), QStringLiteral("12345"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 12345);
}

// Paste stays in the menu for number and time fields and is offered for what they take: digits
// yes, letters no (the name field takes both).
void TestEditing::pasteOfferedForWhatNumbersTake() {
    auto w = openWindow();
    auto* paste = w->menuWidget()->findChild<QAction*>(QStringLiteral("editPaste"));
    QVERIFY(paste);
    const WindowParts p = windowParts(*w);
    // Puts the text on the system clipboard and reads the Paste action straight away, so the test
    // counts on the window having updated the action by then.
    const auto offered = [&](const QString& clipboard) {
        QApplication::clipboard()->setText(clipboard);
        return paste->isVisible() && paste->isEnabled();
    };
    // The casts give the braced list one element type, which the range-for over an initializer
    // list needs.
    for (QLineEdit* f : {static_cast<QLineEdit*>(rowParts(*w, 0).count),
                         static_cast<QLineEdit*>(p.discHeadroomMbit),
                         static_cast<QLineEdit*>(p.dataRateHeadroom)}) {
        focusField(f);
        QVERIFY(offered(QStringLiteral("12")));
        QVERIFY(!offered(QStringLiteral("twelve")));
        // Dropping the focus makes the next field's focus a fresh focus change.
        f->clearFocus();
    }
    // The duration field opens only on a double click on its display area.
    doubleClick(rowParts(*w, 0).durationArea);
    QVERIFY(rowParts(*w, 0).durationEdit->hasFocus());
    QVERIFY(offered(QStringLiteral("100")));
    QVERIFY(!offered(QStringLiteral("1:00 h")));
    // Return commits and closes the duration editor before the name field is tried.
    QTest::keyClick(rowParts(*w, 0).durationEdit, Qt::Key_Return);
    // The name field takes any text.
    focusField(rowParts(*w, 0).name);
    QVERIFY(offered(QStringLiteral("twelve")));
}

void TestEditing::nameFieldFillsTitleAndMarks() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 2);
    QLineEdit* f = r.name;
    // Focusing the name field makes row 2 current.
    focusField(f);
    QCOMPARE(w->currentRow(), 2);
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), QString());
    // The name is the text before the key: still the old one.
    QVERIFY(!w->edits().isModified());

    // The first key into an empty field fills it with the numbered title; the name is the text
    // before the key.
    QTest::keyClicks(f, QStringLiteral("A"));
    // Rows are numbered from one in the title, so row index 2 gets "Title 3"; the typed "A"
    // follows it.
    QCOMPARE(f->text(), QStringLiteral("Title 3A"));
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3"));
    QVERIFY(w->edits().isModified());

    // The next key, an arrow too, takes the text before it.
    w->edits().markSaved();
    // Even a navigation key commits the text that stood before it.
    QTest::keyClick(f, Qt::Key_Left);
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3A"));
    QVERIFY(w->edits().isModified());
    QVERIFY(w->isWindowModified());

    // Leaving takes the whole text; an emptied field leaves as the title.
    f->clearFocus();
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3A"));
    focusField(f);
    QTest::keyClick(f, Qt::Key_Backspace);
    // An emptied name left with Tab is filled with the numbered title again, and the model takes
    // that title.
    QTest::keyClick(f, Qt::Key_Tab);
    QCOMPARE(f->text(), QStringLiteral("Title 3"));
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3"));
}

void TestEditing::timeFieldTypedAsDigits() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 1);
    QLineEdit* f = r.durationEdit;
    doubleClick(r.durationArea);
    QVERIFY(f->hasFocus());
    QCOMPARE(w->currentRow(), 1);
    // The open editor takes a distinct background colour, which the test compares by value.
    QCOMPARE(baseColour(f), QColor(0x7D, 0xAC, 0xD8));
    QVERIFY(!r.durationArea->isVisible());
    // While the editor is open, both step arrows show their disabled pictures.
    QCOMPARE(r.duration->leftArrowPicture(), std::string("PfeilLinksDisable"));
    QCOMPARE(r.duration->rightArrowPicture(), std::string("PfeilRechtsDisable"));
    QCOMPARE(f->selectedText(), f->text());

    QTest::keyClicks(f, QStringLiteral("1:30"));
    // The colon is swallowed, so only the digits "130" reach the field.
    QCOMPARE(f->text(), QStringLiteral("130"));
    QVERIFY(!w->edits().isModified());
    QTest::keyClick(f, Qt::Key_Return);
    // The last two digits are seconds and the ones before them minutes: "130" is 1 min 30 s, that
    // is 90 seconds.
    QCOMPARE(f->text(), QStringLiteral("00:01:30"));
    QCOMPARE(w->model().row(1).SekundeVideo, 90);
    QVERIFY(w->edits().isModified());
    // The commit closes the editor: the focus goes, the display area shows again, the arrows come
    // back and the colour returns to normal.
    QVERIFY(!f->hasFocus());
    QVERIFY(r.durationArea->isVisible());
    QCOMPARE(r.duration->leftArrowPicture(), std::string("PfeilLinks"));
    QVERIFY(baseColour(f) != QColor(0x7D, 0xAC, 0xD8));
    // The megabits follow at once.
    QVERIFY(r.totalTrack->text().startsWith(QStringLiteral("882.00")));

    // Leaving by a click elsewhere commits and marks as well.
    w->edits().markSaved();
    doubleClick(r.durationArea);
    QTest::keyClicks(f, QStringLiteral("2"));
    // A focus change with the mouse reason stands for a click elsewhere; "2" commits as two
    // seconds.
    rowParts(*w, 0).count->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w->model().row(1).SekundeVideo, 2);
    QCOMPARE(f->text(), QStringLiteral("00:00:02"));
    QVERIFY(w->edits().isModified());
    QVERIFY(r.durationArea->isVisible());
}

void TestEditing::averageFieldCommitKeepsLimits() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    doubleClick(r.averageArea);
    QVERIFY(r.averageEdit->hasFocus());
    QTest::keyClicks(r.averageEdit, QStringLiteral("5,5"));
    QTest::keyClick(r.averageEdit, Qt::Key_Return);
    // The comma is taken as the decimal point, so "5,5" commits as 5.5.
    QCOMPARE(r.averageEdit->text(), QStringLiteral("5.50"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 5.5);
    doubleClick(r.averageArea);
    QTest::keyClicks(r.averageEdit, QStringLiteral("99"));
    QTest::keyClick(r.averageEdit, Qt::Key_Return);
    // 99 is above the limit and is cut to 9.80.
    QCOMPARE(r.averageEdit->text(), QStringLiteral("9.80"));

    // The read-only maximum makes its row the current one.
    click(rowParts(*w, 2).maxRate);
    QCOMPARE(w->currentRow(), 2);
}

void TestEditing::mixedAngleFollowsAnglesAndBox() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    // "1000" reads as 10 min 00 s, so the row's video time is 600 seconds.
    w->edits().apply(Edit::typed(EditKind::Duration, 0, "1000"));
    // With a single angle, the mixed-angle check box stays disabled.
    QVERIFY(!r.mixedAngleBox->isEnabled());
    // One angle: the mixed-angle field does not open.
    doubleClick(r.mixedAngleArea);
    QVERIFY(!r.mixedAngleEdit->hasFocus());

    choose(r.angles, 2); // three angles
    QCOMPARE(w->model().row(0).Angles, 3);
    QVERIFY(w->edits().isModified());
    QVERIFY(r.mixedAngleBox->isEnabled());
    // The mixed-angle field is enabled only once its box is checked, not by the angle count alone.
    QVERIFY(!r.mixedAngleEdit->isEnabled());
    // Clicks on the box's indicator, which is what toggles it.
    clickIndicator(r.mixedAngleBox);
    QVERIFY(w->model().row(0).MixedAngle);
    QVERIFY(r.mixedAngleEdit->isEnabled());

    // A mixed-angle time longer than the video time takes the video time.
    doubleClick(r.mixedAngleArea);
    QVERIFY(r.mixedAngleEdit->hasFocus());
    QTest::keyClicks(r.mixedAngleEdit, QStringLiteral("2000"));
    QTest::keyClick(r.mixedAngleEdit, Qt::Key_Return);
    // "2000" is 20 minutes, that is 1200 seconds, longer than the 600 seconds of video, so it is
    // cut to 00:10:00.
    QCOMPARE(r.mixedAngleEdit->text(), QStringLiteral("00:10:00"));
    doubleClick(r.mixedAngleArea);
    QTest::keyClicks(r.mixedAngleEdit, QStringLiteral("500"));
    QTest::keyClick(r.mixedAngleEdit, Qt::Key_Return);
    // "500" is 5 min 00 s, that is 300 seconds, within the video time.
    QCOMPARE(w->model().row(0).SekundeMixedAngle2(), 300);

    // Unchecking gives the video time back and disables the field.
    clickIndicator(r.mixedAngleBox);
    QVERIFY(!w->model().row(0).MixedAngle);
    QCOMPARE(r.mixedAngleEdit->text(), QStringLiteral("00:10:00"));
    QVERIFY(!r.mixedAngleEdit->isEnabled());
}

// --- Aspect check boxes ------------------------------------------------------------------------

void TestEditing::aspectBoxesCoupleOnRelease() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    // A reference into the model that is read after each gesture, so the test relies on the row
    // staying where it is.
    const Row& m = w->model().row(0);

    // The press alone changes nothing; the release toggles and marks.
    QTest::mousePress(r.letterboxBox, Qt::LeftButton, {}, centre(r.letterboxBox));
    QVERIFY(!w->edits().isModified());
    QVERIFY(!m.SechzehnZuNeunLetterbox);
    QVERIFY(!r.letterboxBox->isChecked());
    QTest::mouseRelease(r.letterboxBox, Qt::LeftButton, {}, centre(r.letterboxBox));
    // Letterbox on turns 16:9 on.
    QVERIFY(w->edits().isModified());
    QVERIFY(m.SechzehnZuNeunLetterbox && m.SechzehnZuNeun);
    QVERIFY(r.letterboxBox->isChecked() && r.wideBox->isChecked());

    // The release counts wherever the pointer is.
    QTest::mousePress(r.panScanBox, Qt::LeftButton, {}, centre(r.panScanBox));
    // The release lands far outside the box and still toggles it.
    QTest::mouseRelease(r.panScanBox, Qt::LeftButton, {}, QPoint(-300, 40));
    QVERIFY(m.SechzehnZuNeunPanScan);
    QVERIFY(r.panScanBox->isChecked());

    // 16:9 off clears Letterbox and Pan&Scan.
    click(r.wideBox);
    QVERIFY(!m.SechzehnZuNeun && !m.SechzehnZuNeunLetterbox && !m.SechzehnZuNeunPanScan);
    QVERIFY(!r.wideBox->isChecked());
    QVERIFY(!r.letterboxBox->isChecked() && !r.panScanBox->isChecked());

    // The keyboard reaches them in the tab order (Space toggles them as a click does).
    QCOMPARE(r.wideBox->focusPolicy(), Qt::TabFocus);
}

void TestEditing::menuSubpicturesFollowAspects() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    // Hovers over the content-type label and picks the entry from the floating menu that appears
    // over it.
    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kMotionMenu);
    QCOMPARE(r.contentType->text(), QStringLiteral("Motion-Menu"));
    // No aspect variant: one stream.
    QCOMPARE(w->model().row(0).Subpictures, 1);
    QCOMPARE(r.subpictures->currentText(), QStringLiteral("1"));
    // For this menu row the stream count is derived, so its combo box is disabled.
    QVERIFY(!r.subpictures->isEnabled());
    click(r.letterboxBox);
    // Letterbox turns 16:9 on and adds a stream: one to start, two with Letterbox, three with
    // Pan&Scan as well, and back to one when 16:9 off clears both.
    QCOMPARE(w->model().row(0).Subpictures, 2);
    click(r.panScanBox);
    QCOMPARE(w->model().row(0).Subpictures, 3);
    QCOMPARE(r.subpictures->currentText(), QStringLiteral("3"));
    click(r.wideBox);
    QCOMPARE(w->model().row(0).Subpictures, 1);

    // A Video row's streams are its own choice.
    const RowParts v = rowParts(*w, 1);
    click(v.letterboxBox);
    // For a Video row the aspect boxes leave the stream count at 0.
    QCOMPARE(w->model().row(1).Subpictures, 0);
    choose(v.subpictures, 3);
    // Index 3 gives 3 streams, so this list starts at zero.
    QCOMPARE(w->model().row(1).Subpictures, 3);
}

// --- Floating pop-ups, lock and light ----------------------------------------------------------

void TestEditing::contentTypeStillMenuDisablesRateAndAudio() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    // Picks audio entry 3 through the pop-up over the label of track 2.
    chooseOver(r.audio(2), windowParts(*w).audioMenu, 3);
    QCOMPARE(w->model().row(0).audio(2).Index, 3);
    QCOMPARE(r.audio(2)->text(), QString::fromStdString(catalog::audioDisplayText(3)));
    QVERIFY(r.average->isEnabled());

    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kStillMenu);
    const Row& m = w->model().row(0);
    QCOMPARE(m.ContentTypeIndex, int(catalog::kStillMenu));
    // Switching to a still menu clears track 2 to index 0 and empties its label.
    QCOMPARE(m.audio(2).Index, 0);
    QCOMPARE(r.audio(2)->text(), QString());
    for (int k = 2; k <= 8; ++k) QVERIFY(!r.audio(k)->isEnabled());
    QVERIFY(r.audio(1)->isEnabled());
    QVERIFY(!r.average->isEnabled());
    QVERIFY(!r.averageEdit->isEnabled());
    QVERIFY(!r.maxRate->isEnabled());
    QVERIFY(!r.angles->isEnabled());
    // The backdrop must match the one named for this row and content type in the "en" language.
    QCOMPARE(r.panel->backdrop(), rowBackdropName(m, 0, "en"));
    QVERIFY(r.panel->backdrop().find("Menu") != std::string::npos);

    // A menu's one audio track is still chosen through the pop-up over its first audio label;
    // the disabled labels of tracks 2 to 8 take none.
    // Leaving the window parks the pop-ups.
    w->windowDeactivated();
    w->windowActivated();
    hover(r.audio(2));
    // A negative x is the parked position: hovering the disabled label of track 2 does not bring
    // the audio pop-up back.
    QVERIFY(windowParts(*w).audioMenu->x() < 0);
    chooseOver(r.audio(1), windowParts(*w).audioMenu, 1);
    QCOMPARE(w->model().row(0).audio(1).Index, 1);
    QCOMPARE(r.audio(1)->text(), QString::fromStdString(catalog::audioDisplayText(1)));
    QVERIFY(w->model().row(0).myContentMBitAudio == 0); // no duration yet: no audio megabits
}

void TestEditing::floatingPopupMarksOnChoiceOnlyWhenChanged() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    hover(r.videoType);
    // The pop-up opens on the row's current entry, index 1.
    QCOMPARE(windowParts(*w).videoTypeMenu->currentIndex(), 1);
    // Leaving without a choice changes nothing.
    hover(rowParts(*w, 0).name);
    QVERIFY(!w->edits().isModified());

    chooseOver(r.videoType, windowParts(*w).videoTypeMenu, 4);
    QCOMPARE(w->model().row(0).VideoTypeIndex, 4);
    QVERIFY(w->model().row(0).SechzehnZuNeun);
    // Video type 4 forces 16:9 on and locks the box: checked but disabled.
    QVERIFY(!r.wideBox->isEnabled() && r.wideBox->isChecked());
    // The choice that changed the row marks at once; leaving the pop-up changes nothing more.
    QVERIFY(w->edits().isModified());
    hover(rowParts(*w, 0).name);
    QVERIFY(w->edits().isModified());
    QCOMPARE(r.videoType->text(),
             QString::fromStdString(std::string(catalog::videoTypeText(4, true))));

    // Choosing the entry the row already has is no change.
    w->edits().markSaved();
    // Choosing the entry the row already has leaves the flag as markSaved left it.
    chooseOver(r.videoType, windowParts(*w).videoTypeMenu, 4);
    QVERIFY(!w->edits().isModified());
}

void TestEditing::lockedRowHasNoPopupButLightWorks() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 1);
    hover(r.contentType);
    // Before locking, hovering brings the content-type pop-up on screen.
    QVERIFY(windowParts(*w).contentTypeMenu->x() >= 0);
    click(r.lock);
    // The lock clears ContentOpen, marks the change, parks the pop-up and shows the closed-lock
    // and 16:9-off pictures.
    QVERIFY(!w->model().row(1).ContentOpen);
    QVERIFY(w->edits().isModified());
    QCOMPARE(r.lock->picture(), std::string("schloss_small_zu"));
    QVERIFY(windowParts(*w).contentTypeMenu->x() < 0); // parked
    QCOMPARE(r.wideIcon->picture(), std::string("icon_16zu9_OFF"));
    for (QWidget* c : {static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.count),
                       static_cast<QWidget*>(r.contentType), static_cast<QWidget*>(r.subpictures),
                       static_cast<QWidget*>(r.wideBox)})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    // A locked row takes the inactive backdrop.
    QVERIFY(r.panel->backdrop().find("InAktiv") != std::string::npos);

    // On a locked row, hovering any of these labels leaves all three pop-ups parked.
    for (QLabel* l : {r.contentType, r.videoType, r.audio(1)}) {
        hover(l);
        QVERIFY(windowParts(*w).contentTypeMenu->x() < 0 &&
                windowParts(*w).videoTypeMenu->x() < 0 && windowParts(*w).audioMenu->x() < 0);
    }

    // The light still toggles and the totals follow.
    w->setCurrentRow(1);
    // The total used megabits of the whole calculation, read before the light is toggled.
    auto* used = part<QLabel>(w.get(), QStringLiteral("usedMbitLabel"));
    const QString usedBefore = used->text();
    click(r.light);
    QVERIFY(!w->model().row(1).ContentBerechne);
    QCOMPARE(r.light->picture(), std::string("Licht_OFF"));
    click(r.light);
    QVERIFY(w->model().row(1).ContentBerechne);
    QCOMPARE(r.light->picture(), std::string("Licht_ON"));
    // Off and on again, the light brings the totals back to where they started.
    QCOMPARE(used->text(), usedBefore);
}

void TestEditing::unlockRestoresStatesByContentType() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kMotionMenu);
    // Locks and unlocks again; unlocking must restore the enabled states that a menu row has, not
    // enable everything.
    click(r.lock);
    click(r.lock);
    QVERIFY(w->model().row(0).ContentOpen);
    QCOMPARE(r.lock->picture(), std::string("schloss_small_auf"));
    QCOMPARE(r.wideIcon->picture(), std::string("icon_16zu9_ON"));
    QVERIFY(r.average->isEnabled());
    QVERIFY(r.maxRate->isEnabled());
    QVERIFY(r.audio(1)->isEnabled());
    // A menu row keeps only its first audio track; angles and stream count stay disabled.
    QVERIFY(!r.audio(2)->isEnabled());
    QVERIFY(!r.angles->isEnabled());
    QVERIFY(!r.subpictures->isEnabled());
    QVERIFY(r.name->isEnabled() && r.durationEdit->isEnabled());
    QVERIFY(r.contentType->isEnabled() && r.videoType->isEnabled());
}

// --- Settings bands ----------------------------------------------------------------------------

void TestEditing::palClickSwitchesToNtsc() {
    auto w = openWindow();
    QVERIFY(windowParts(*w).pal->isChecked());
    // Clicking the checked PAL box switches to NTSC; the two boxes act as an exclusive pair.
    click(windowParts(*w).pal);
    QVERIFY(!w->model().PAL);
    QVERIFY(windowParts(*w).ntsc->isChecked());
    QVERIFY(!windowParts(*w).pal->isChecked());
    QVERIFY(w->edits().isModified());
    // Entry 1 of the video-type menu and the row label that shows it follow the norm: 480 lines
    // for NTSC, 576 for PAL.
    QCOMPARE(windowParts(*w).videoTypeMenu->itemText(1), QStringLiteral("SD MPEG-2 720 x 480"));
    QCOMPARE(rowParts(*w, 0).videoType->text(), QStringLiteral("SD MPEG-2 720 x 480"));
    // Clicking the checked NTSC box goes back to PAL.
    click(windowParts(*w).ntsc);
    QVERIFY(w->model().PAL);
    QVERIFY(windowParts(*w).pal->isChecked() && !windowParts(*w).ntsc->isChecked());
    QCOMPARE(windowParts(*w).videoTypeMenu->itemText(1), QStringLiteral("SD MPEG-2 720 x 576"));
}

void TestEditing::discTypeSideTwoRomData() {
    auto w = openWindow();
    choose(windowParts(*w).discType, kDVD9);
    QCOMPARE(w->model().DiscTypeID, kDVD9);
    QVERIFY(w->edits().isModified());
    QVERIFY(!windowParts(*w).romData2Group->isEnabled());
    // The capacity label shows the megabits of the chosen disc.
    QCOMPARE(windowParts(*w).capacityMbit->text(), QStringLiteral("max: 68320 MBit"));

    choose(windowParts(*w).discType, kDVD18);
    QVERIFY(windowParts(*w).romData2Group->isEnabled());
    typeInto(windowParts(*w).romData2, QStringLiteral("100"));
    QTest::keyClick(windowParts(*w).romData2, Qt::Key_Return);
    // 100 MB on side two is stored as 100 × 8 = 800 megabits.
    QCOMPARE(w->model().myROMMBit2, 800.0);
    QCOMPARE(windowParts(*w).romData2->text(), QStringLiteral("100.00"));

    choose(windowParts(*w).discType, kDVD9);
    QVERIFY(!windowParts(*w).romData2Group->isEnabled());
    // A disc without side two clears its ROM data, and the field then shows "0" with no decimals.
    QCOMPARE(w->model().myROMMBit2, 0.0);
    QCOMPARE(windowParts(*w).romData2->text(), QStringLiteral("0"));
}

void TestEditing::hd15ClearsDvdPlusR() {
    auto w = openWindow();
    QVERIFY(windowParts(*w).dvdPlusR->isEnabled());
    click(windowParts(*w).dvdPlusR);
    QVERIFY(w->model().myDVDplusR);
    QVERIFY(w->edits().isModified());
    // With DVD+R on, each row's maximum rate is scaled: 9.8 × 0.8163 = 7.99974, shown as is.
    QCOMPARE(w->model().row(0).MaxDataRateDVDPlusR, 9.8 * 0.8163);
    QCOMPARE(rowParts(*w, 0).dvdPlusRMax->text(), QStringLiteral("7.99974"));

    // The HD15 disc unchecks and disables DVD+R and clears it from the model.
    choose(windowParts(*w).discType, kHD15);
    QVERIFY(!windowParts(*w).dvdPlusR->isChecked());
    QVERIFY(!windowParts(*w).dvdPlusR->isEnabled());
    QVERIFY(!w->model().myDVDplusR);
    // The loop runs from row 0 to maxIndex inclusive; every row's DVD+R maximum falls back to its
    // plain maximum.
    for (int i = 0; i <= w->model().maxIndex; ++i)
        QCOMPARE(w->model().row(i).MaxDataRateDVDPlusR, w->model().row(i).MaxDataRate);
    QCOMPARE(rowParts(*w, 0).dvdPlusRMax->text(), QStringLiteral("9.8"));
}

void TestEditing::projectNameAndAuthor() {
    auto w = openWindow();
    // The project name and author are taken as they are typed, with no commit.
    typeInto(windowParts(*w).projectName, QStringLiteral("Feature"));
    QCOMPARE(w->model().NameEFProjet, std::string("Feature"));
    QVERIFY(w->edits().isModified());
    typeInto(windowParts(*w).author, QStringLiteral("Kim"));
    QCOMPARE(w->model().NameEFAuthor, std::string("Kim"));
    // Showing the model again is no change.
    w->edits().markSaved();
    // Refreshes every widget from the model; showing values must not count as an edit.
    w->showAll();
    QVERIFY(!w->edits().isModified());
}

// Taking another project (a file opened, a new calculation) is no user change: the controls that
// show it make no edit, not even the field being typed into, which loses the focus.
void TestEditing::takingAProjectIsNoEdit() {
    auto w = openWindow();
    // A copy of the current project, which is edited apart from the window.
    ProjectModel other = w->project();
    applyEdit(other, Edit::discType(kDVD9));
    applyEdit(other, Edit::choice(EditKind::Angles, 0, 3));
    const RowParts r = rowParts(*w, 0);
    // The count is taken as it is typed, so this would be an edit if it survived the replacement.
    typeInto(r.count, QStringLiteral("5"));
    w->document().replaceProject(other);
    QVERIFY(w->project() == other);
    QVERIFY(!w->edits().isModified());
    // Replacing the project leaves the undo stack empty, so nothing from before can be undone into
    // the new project.
    QCOMPARE(w->edits().undoStack()->count(), 0);
    QCOMPARE(windowParts(*w).discType->currentIndex(), kDVD9);
    // Three angles show as combo index 2, and the count shows the copy's value, "1", not the typed
    // 5.
    QCOMPARE(r.angles->currentIndex(), 2);
    QCOMPARE(r.count->text(), QStringLiteral("1"));
}

void TestEditing::helpFollowsContentType() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    hover(r.count);
    // The count's tooltip is worded by content type and changes when the row becomes a
    // Motion-Menu.
    QCOMPARE(r.count->toolTip(), QStringLiteral("Number of Video"));
    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kMotionMenu);
    hover(r.count);
    QCOMPARE(r.count->toolTip(), QStringLiteral("Quantity Motion-Menus"));
}

int main(int argc, char** argv) {
    // The fixture's application object must exist before any widget is made, so it is created
    // before the test object and runs.
    App app(argc, argv);
    TestEditing t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_editing.moc"

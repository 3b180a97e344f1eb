// The editing gestures of the calculation window, driven through its real widgets.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "engine/rowcontrols.h"
#include "ui/editcontroller.h"
#include "ui/editgestures.h"
#include "ui/keyfilter.h"
#include "ui/picturecanvas.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

using namespace editfixture;

namespace {

constexpr int kDVD9 = 5, kDVD18 = 8, kHD15 = 9;

QColor baseColour(const QLineEdit* f) {
    return f->palette().color(QPalette::Base);
}

} // namespace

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
    void pasteHiddenWhileTypingNumbers();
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
    void resettingSilencesHandlers();
    void helpFollowsContentType();
};

// --- Key filter --------------------------------------------------------------------------------

void TestEditing::keyFilterTable_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verdict");
    const int pass = int(KeyVerdict::Pass), commit = int(KeyVerdict::Commit),
              swallow = int(KeyVerdict::Swallow);
    const int count = int(KeyField::Count), setting = int(KeyField::Setting),
              time = int(KeyField::Time), average = int(KeyField::Average);
    const int keypad = int(Qt::KeypadModifier);
    struct Case {
        const char* name;
        int field, key, modifiers;
        const char* text;
        int verdict;
    };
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
             Case{"ctrl+v in count", count, Qt::Key_V, int(Qt::ControlModifier), "\x16", swallow},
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
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(int(typedValueKey(e, KeyField(field))), verdict);
    // While a file is read the fields that allow it take any key.
    QCOMPARE(typedValueKey(e, KeyField(field), true), KeyVerdict::Pass);
}

// --- Numeric fields ----------------------------------------------------------------------------

void TestEditing::letterSwallowedInNumericFields_data() {
    QTest::addColumn<QString>("fieldName");
    for (const char* n : {"EditFieldAnzahl", "DiscHeadroomProzent", "DiscHeadroomMbit",
                          "HeadroomDataRateMbit", "RomDataValue"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestEditing::letterSwallowedInNumericFields() {
    QFETCH(QString, fieldName);
    auto w = openWindow();
    QLineEdit* field = fieldName == "EditFieldAnzahl" ? w->row(0)->EditFieldAnzahl
                                                      : w->findChild<QLineEdit*>(fieldName);
    QVERIFY(field);
    typeInto(field, QStringLiteral("2x:a3"));
    QCOMPARE(field->text(), QStringLiteral("23"));
    // The count is taken as it is typed; the settings fields wait for their commit.
    QCOMPARE(w->model().myModified, fieldName == QStringLiteral("EditFieldAnzahl"));
}

void TestEditing::returnCommitsSelectsAndMarks() {
    auto w = openWindow();
    QLineEdit* f = w->DiscHeadroomProzent;
    typeInto(f, QStringLiteral("10"));
    QVERIFY(!w->isWindowModified());
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(w->model().myGBLDiscHeadroomProzent, 10.0);
    QCOMPARE(f->text(), QStringLiteral("10.00"));
    QCOMPARE(w->DiscHeadroomMbit->text(), QStringLiteral("3760.00"));
    QCOMPARE(f->selectedText(), f->text());
    QVERIFY(w->model().myModified);
    QVERIFY(w->isWindowModified());
    QVERIFY(w->windowTitle().contains(QStringLiteral("[*]")));

    // Out of range typed values are forced into the range, with the keypad Enter key too.
    typeInto(w->HeadroomDataRateMbit, QStringLiteral("30"));
    QTest::keyClick(w->HeadroomDataRateMbit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->model().myGlobalHeadroomValue, 27.9);
    QCOMPARE(w->HeadroomDataRateMbit->text(), QStringLiteral("27.90"));
}

void TestEditing::tabCommitsAndMarks() {
    auto w = openWindow();
    typeInto(w->RomDataValue, QStringLiteral("5000"));
    QTest::keyClick(w->RomDataValue, Qt::Key_Tab);
    QVERIFY(!w->RomDataValue->hasFocus());
    // DVD-5 with 4 % headroom leaves 36096 megabits for ROM data: 4512 MB.
    QCOMPARE(w->model().myROMMBit1, 36096.0);
    QCOMPARE(w->RomDataValue->text(), QStringLiteral("4512.00"));
    // The calculation changed: Quit must not discard it without asking.
    QVERIFY(w->model().myModified);
    QVERIFY(w->isWindowModified());

    // A count left with Tab is taken as well.
    AssetRow* r = w->row(1);
    typeInto(r->EditFieldAnzahl, QStringLiteral("4"));
    QTest::keyClick(r->EditFieldAnzahl, Qt::Key_Tab);
    QCOMPARE(w->model().row(1).AnzahlVideo, 4);

    // A commit that changes nothing leaves no mark.
    w->editController()->markSaved();
    QVERIFY(!w->isWindowModified());
    typeInto(w->RomDataValue, QStringLiteral("4512"));
    QTest::keyClick(w->RomDataValue, Qt::Key_Tab);
    QCOMPARE(w->RomDataValue->text(), QStringLiteral("4512.00"));
    QVERIFY(!w->model().myModified);
    QVERIFY(!w->isWindowModified());
}

void TestEditing::countRule() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    QLineEdit* f = r->EditFieldAnzahl;
    // Give the row a duration so that the count shows in its megabits.
    w->editController()->apply(Edit::typed(EditKind::Duration, 0, "100"));
    const QString oneCopy = r->StaticTextTotalTrackValue->text();

    typeInto(f, QStringLiteral("10"));
    QCOMPARE(f->text(), QStringLiteral("10"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 10);
    QVERIFY(r->StaticTextTotalTrackValue->text() != oneCopy);
    QCOMPARE(w->model().curIndex, 0);

    // Deleting the last digit shows "1" at once.
    typeInto(f, QStringLiteral("5"));
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), QStringLiteral("1"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 1);
    QCOMPARE(r->StaticTextTotalTrackValue->text(), oneCopy);

    // "0" typed in front of "5" gives "05", which becomes "1".
    typeInto(f, QStringLiteral("5"));
    QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClick(f, Qt::Key_0);
    QCOMPARE(f->text(), QStringLiteral("1"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 1);

    // At most five digits.
    typeInto(f, QStringLiteral("1234567"));
    QCOMPARE(f->text(), QStringLiteral("12345"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 12345);
}

void TestEditing::pasteHiddenWhileTypingNumbers() {
    auto w = openWindow();
    auto* paste = w->menuWidget()->findChild<QAction*>(QStringLiteral("editPaste"));
    QVERIFY(paste);
    QVERIFY(paste->isVisible());
    for (QLineEdit* f :
         {w->row(0)->EditFieldAnzahl, w->DiscHeadroomMbit, w->HeadroomDataRateMbit}) {
        focusField(f);
        QVERIFY(!paste->isVisible());
        f->clearFocus();
        QVERIFY(paste->isVisible());
    }
    doubleClick(w->row(0)->DCCanvMinute);
    QVERIFY(w->row(0)->EditFieldMinute->hasFocus());
    QVERIFY(!paste->isVisible());
    QTest::keyClick(w->row(0)->EditFieldMinute, Qt::Key_Return);
    QVERIFY(paste->isVisible());
    // The name field keeps Paste.
    focusField(w->row(0)->EditFieldName);
    QVERIFY(paste->isVisible());
}

void TestEditing::nameFieldFillsTitleAndMarks() {
    auto w = openWindow();
    AssetRow* r = w->row(2);
    QLineEdit* f = r->EditFieldName;
    focusField(f);
    QCOMPARE(w->model().curIndex, 2);
    QTest::keyClick(f, Qt::Key_Backspace);
    QCOMPARE(f->text(), QString());
    // The name is the text before the key: still the old one.
    QVERIFY(!w->model().myModified);

    // The first key into an empty field fills it with the numbered title; the name is the text
    // before the key.
    QTest::keyClicks(f, QStringLiteral("A"));
    QCOMPARE(f->text(), QStringLiteral("Title 3A"));
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3"));
    QVERIFY(w->model().myModified);

    // The next key, an arrow too, takes the text before it.
    w->editController()->markSaved();
    QTest::keyClick(f, Qt::Key_Left);
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3A"));
    QVERIFY(w->model().myModified);
    QVERIFY(w->isWindowModified());

    // Leaving takes the whole text; an emptied field leaves as the title.
    f->clearFocus();
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3A"));
    focusField(f);
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClick(f, Qt::Key_Tab);
    QCOMPARE(f->text(), QStringLiteral("Title 3"));
    QCOMPARE(w->model().row(2).ContentName, std::string("Title 3"));
}

void TestEditing::timeFieldTypedAsDigits() {
    auto w = openWindow();
    AssetRow* r = w->row(1);
    QLineEdit* f = r->EditFieldMinute;
    doubleClick(r->DCCanvMinute);
    QVERIFY(f->hasFocus());
    QCOMPARE(w->model().curIndex, 1);
    QCOMPARE(baseColour(f), QColor(0x7D, 0xAC, 0xD8));
    QVERIFY(!r->DCCanvMinute->isVisible());
    QVERIFY(!r->CanvPfeilLinksMinute->isEnabled());
    QCOMPARE(r->CanvPfeilRechtsMinute->picture(), std::string("PfeilRechtsDisable"));
    QCOMPARE(f->selectedText(), f->text());

    QTest::keyClicks(f, QStringLiteral("1:30"));
    QCOMPARE(f->text(), QStringLiteral("130"));
    QVERIFY(!w->model().myModified);
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(f->text(), QStringLiteral("00:01:30"));
    QCOMPARE(w->model().row(1).SekundeVideo, 90);
    QVERIFY(w->model().myModified);
    QVERIFY(!f->hasFocus());
    QVERIFY(r->DCCanvMinute->isVisible());
    QVERIFY(r->CanvPfeilLinksMinute->isEnabled());
    QCOMPARE(r->CanvPfeilLinksMinute->picture(), std::string("PfeilLinks"));
    QVERIFY(baseColour(f) != QColor(0x7D, 0xAC, 0xD8));
    // The megabits follow at once.
    QVERIFY(r->StaticTextTotalTrackValue->text().startsWith(QStringLiteral("882.00")));

    // Leaving by a click elsewhere commits and marks as well.
    w->editController()->markSaved();
    doubleClick(r->DCCanvMinute);
    QTest::keyClicks(f, QStringLiteral("2"));
    w->row(0)->EditFieldAnzahl->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w->model().row(1).SekundeVideo, 2);
    QCOMPARE(f->text(), QStringLiteral("00:00:02"));
    QVERIFY(w->model().myModified);
    QVERIFY(r->DCCanvMinute->isVisible());
}

void TestEditing::averageFieldCommitKeepsLimits() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    doubleClick(r->DCCanvAvarage);
    QVERIFY(r->EditFieldAvarage->hasFocus());
    QTest::keyClicks(r->EditFieldAvarage, QStringLiteral("5,5"));
    QTest::keyClick(r->EditFieldAvarage, Qt::Key_Return);
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("5.50"));
    QCOMPARE(w->model().row(0).AvarageDataRate, 5.5);
    doubleClick(r->DCCanvAvarage);
    QTest::keyClicks(r->EditFieldAvarage, QStringLiteral("99"));
    QTest::keyClick(r->EditFieldAvarage, Qt::Key_Return);
    QCOMPARE(r->EditFieldAvarage->text(), QStringLiteral("9.80"));

    // The read-only maximum makes its row the current one.
    click(w->row(2)->EditFieldMaxDataRate);
    QCOMPARE(w->model().curIndex, 2);
}

void TestEditing::mixedAngleFollowsAnglesAndBox() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    w->editController()->apply(Edit::typed(EditKind::Duration, 0, "1000"));
    QVERIFY(!r->CheckBoxMixedAngle->isEnabled());
    // One angle: the mixed-angle field does not open.
    doubleClick(r->DCCanvMixedAngle);
    QVERIFY(!r->EditFieldMinuteMixedAngle->hasFocus());

    choose(r->PopupAngles, 2); // three angles
    QCOMPARE(w->model().row(0).Angles, 3);
    QVERIFY(w->model().myModified);
    QVERIFY(r->CheckBoxMixedAngle->isEnabled());
    QVERIFY(!r->EditFieldMinuteMixedAngle->isEnabled());
    clickIndicator(r->CheckBoxMixedAngle);
    QVERIFY(w->model().row(0).MixedAngle);
    QVERIFY(r->EditFieldMinuteMixedAngle->isEnabled());

    // A mixed-angle time longer than the video time takes the video time.
    doubleClick(r->DCCanvMixedAngle);
    QVERIFY(r->EditFieldMinuteMixedAngle->hasFocus());
    QTest::keyClicks(r->EditFieldMinuteMixedAngle, QStringLiteral("2000"));
    QTest::keyClick(r->EditFieldMinuteMixedAngle, Qt::Key_Return);
    QCOMPARE(r->EditFieldMinuteMixedAngle->text(), QStringLiteral("00:10:00"));
    doubleClick(r->DCCanvMixedAngle);
    QTest::keyClicks(r->EditFieldMinuteMixedAngle, QStringLiteral("500"));
    QTest::keyClick(r->EditFieldMinuteMixedAngle, Qt::Key_Return);
    QCOMPARE(w->model().row(0).SekundeMixedAngle2(), 300);

    // Unchecking gives the video time back and disables the field.
    clickIndicator(r->CheckBoxMixedAngle);
    QVERIFY(!w->model().row(0).MixedAngle);
    QCOMPARE(r->EditFieldMinuteMixedAngle->text(), QStringLiteral("00:10:00"));
    QVERIFY(!r->EditFieldMinuteMixedAngle->isEnabled());
}

// --- Aspect check boxes ------------------------------------------------------------------------

void TestEditing::aspectBoxesCoupleOnRelease() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    const Row& m = w->model().row(0);

    // The press alone changes nothing; the release toggles and marks.
    QTest::mousePress(r->CheckBoxLetterbox, Qt::LeftButton, {}, centre(r->CheckBoxLetterbox));
    QVERIFY(!w->model().myModified);
    QVERIFY(!m.SechzehnZuNeunLetterbox);
    QVERIFY(!r->CheckBoxLetterbox->isChecked());
    QTest::mouseRelease(r->CheckBoxLetterbox, Qt::LeftButton, {}, centre(r->CheckBoxLetterbox));
    // Letterbox on turns 16:9 on.
    QVERIFY(w->model().myModified);
    QVERIFY(m.SechzehnZuNeunLetterbox && m.SechzehnZuNeun);
    QVERIFY(r->CheckBoxLetterbox->isChecked() && r->CheckBox16zu9->isChecked());

    // The release counts wherever the pointer is.
    QTest::mousePress(r->CheckBoxPanScan, Qt::LeftButton, {}, centre(r->CheckBoxPanScan));
    QTest::mouseRelease(r->CheckBoxPanScan, Qt::LeftButton, {}, QPoint(-300, 40));
    QVERIFY(m.SechzehnZuNeunPanScan);
    QVERIFY(r->CheckBoxPanScan->isChecked());

    // 16:9 off clears Letterbox and Pan&Scan.
    click(r->CheckBox16zu9);
    QVERIFY(!m.SechzehnZuNeun && !m.SechzehnZuNeunLetterbox && !m.SechzehnZuNeunPanScan);
    QVERIFY(!r->CheckBox16zu9->isChecked());
    QVERIFY(!r->CheckBoxLetterbox->isChecked() && !r->CheckBoxPanScan->isChecked());

    // The keyboard cannot toggle them.
    QCOMPARE(r->CheckBox16zu9->focusPolicy(), Qt::NoFocus);
}

void TestEditing::menuSubpicturesFollowAspects() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    chooseOver(*w, r->STContentType, w->PopupContentType, catalog::kMotionMenu);
    QCOMPARE(r->STContentType->text(), QStringLiteral("Motion-Menu"));
    // No aspect variant: one stream.
    QCOMPARE(w->model().row(0).Subpictures, 1);
    QCOMPARE(r->PopupSubs->currentText(), QStringLiteral("1"));
    QVERIFY(!r->PopupSubs->isEnabled());
    click(r->CheckBoxLetterbox);
    QCOMPARE(w->model().row(0).Subpictures, 2);
    click(r->CheckBoxPanScan);
    QCOMPARE(w->model().row(0).Subpictures, 3);
    QCOMPARE(r->PopupSubs->currentText(), QStringLiteral("3"));
    click(r->CheckBox16zu9);
    QCOMPARE(w->model().row(0).Subpictures, 1);

    // A Video row's streams are its own choice.
    AssetRow* v = w->row(1);
    click(v->CheckBoxLetterbox);
    QCOMPARE(w->model().row(1).Subpictures, 0);
    choose(v->PopupSubs, 3);
    QCOMPARE(w->model().row(1).Subpictures, 3);
}

// --- Floating pop-ups, lock and light ----------------------------------------------------------

void TestEditing::contentTypeStillMenuDisablesRateAndAudio() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    chooseOver(*w, r->audioLabel(2), w->PopUpAudioType, 3);
    QCOMPARE(w->model().row(0).audio(2).Index, 3);
    QCOMPARE(r->audioLabel(2)->text(), QString::fromStdString(catalog::audioDisplayText(3)));
    QCOMPARE(w->editGestures()->feldname(), QStringLiteral("STAudio2"));
    QVERIFY(r->CanvDragFieldAvarage->isEnabled());

    chooseOver(*w, r->STContentType, w->PopupContentType, catalog::kStillMenu);
    const Row& m = w->model().row(0);
    QCOMPARE(m.ContentTypeIndex, int(catalog::kStillMenu));
    QCOMPARE(m.audio(2).Index, 0);
    QCOMPARE(r->audioLabel(2)->text(), QString());
    for (int k = 2; k <= 8; ++k) QVERIFY(!r->audioLabel(k)->isEnabled());
    QVERIFY(r->audioLabel(1)->isEnabled());
    QVERIFY(!r->CanvDragFieldAvarage->isEnabled());
    QVERIFY(!r->EditFieldAvarage->isEnabled());
    QVERIFY(!r->EditFieldMaxDataRate->isEnabled());
    QVERIFY(!r->PopupAngles->isEnabled());
    QCOMPARE(r->backdrop(), rowBackdropName(m, 0, "en"));
    QVERIFY(r->backdrop().find("Menu") != std::string::npos);

    // A menu's one audio track is still chosen through the pop-up over its first audio label;
    // the disabled labels of tracks 2 to 8 take none.
    w->parkPopups();
    hover(r->audioLabel(2));
    QVERIFY(w->PopUpAudioType->x() < 0);
    chooseOver(*w, r->audioLabel(1), w->PopUpAudioType, 1);
    QCOMPARE(w->model().row(0).audio(1).Index, 1);
    QCOMPARE(r->audioLabel(1)->text(), QString::fromStdString(catalog::audioDisplayText(1)));
    QVERIFY(w->model().row(0).myContentMBitAudio == 0); // no duration yet: no audio megabits
}

void TestEditing::floatingPopupMarksOnChoiceOnlyWhenChanged() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    hover(r->STVideoType);
    QCOMPARE(w->editGestures()->textInFieldOld(), r->STVideoType->text());
    QCOMPARE(w->PopUpVideoType->currentIndex(), 1);
    // Leaving without a choice changes nothing.
    hover(w->row(0)->EditFieldName);
    QVERIFY(!w->model().myModified);

    chooseOver(*w, r->STVideoType, w->PopUpVideoType, 4);
    QCOMPARE(w->model().row(0).VideoTypeIndex, 4);
    QVERIFY(w->model().row(0).SechzehnZuNeun);
    QVERIFY(!r->CheckBox16zu9->isEnabled() && r->CheckBox16zu9->isChecked());
    // The choice that changed the row marks at once; leaving the pop-up changes nothing more.
    QVERIFY(w->model().myModified);
    hover(w->row(0)->EditFieldName);
    QVERIFY(w->model().myModified);
    QCOMPARE(w->editGestures()->textInFieldNew(), r->STVideoType->text());

    // Choosing the entry the row already has is no change.
    w->editController()->markSaved();
    chooseOver(*w, r->STVideoType, w->PopUpVideoType, 4);
    QVERIFY(!w->model().myModified);
}

void TestEditing::lockedRowHasNoPopupButLightWorks() {
    auto w = openWindow();
    AssetRow* r = w->row(1);
    hover(r->STContentType);
    QVERIFY(w->PopupContentType->x() >= 0);
    click(r->CanvasSchloss);
    QVERIFY(!w->model().row(1).ContentOpen);
    QVERIFY(w->model().myModified);
    QCOMPARE(r->CanvasSchloss->picture(), std::string("schloss_small_zu"));
    QVERIFY(w->PopupContentType->x() < 0); // parked
    QCOMPARE(r->Canv16zu9->picture(), std::string("icon_16zu9_OFF"));
    for (QWidget* c :
         {static_cast<QWidget*>(r->EditFieldName), static_cast<QWidget*>(r->EditFieldAnzahl),
          static_cast<QWidget*>(r->STContentType), static_cast<QWidget*>(r->PopupSubs),
          static_cast<QWidget*>(r->CheckBox16zu9)})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(r->backdrop().find("InAktiv") != std::string::npos);

    for (QLabel* l : {r->STContentType, r->STVideoType, r->audioLabel(1)}) {
        hover(l);
        QVERIFY(w->PopupContentType->x() < 0 && w->PopUpVideoType->x() < 0 &&
                w->PopUpAudioType->x() < 0);
    }

    // The light still toggles and the totals follow.
    w->model().curIndex = 1;
    const QString usedBefore = w->usedLabels[0]->text();
    click(r->CanvasGreen);
    QVERIFY(!w->model().row(1).ContentBerechne);
    QCOMPARE(r->CanvasGreen->picture(), std::string("Licht_OFF"));
    click(r->CanvasGreen);
    QVERIFY(w->model().row(1).ContentBerechne);
    QCOMPARE(r->CanvasGreen->picture(), std::string("Licht_ON"));
    QCOMPARE(w->usedLabels[0]->text(), usedBefore);
}

void TestEditing::unlockRestoresStatesByContentType() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    chooseOver(*w, r->STContentType, w->PopupContentType, catalog::kMotionMenu);
    click(r->CanvasSchloss);
    click(r->CanvasSchloss);
    QVERIFY(w->model().row(0).ContentOpen);
    QCOMPARE(r->CanvasSchloss->picture(), std::string("schloss_small_auf"));
    QCOMPARE(r->Canv16zu9->picture(), std::string("icon_16zu9_ON"));
    QVERIFY(r->CanvDragFieldAvarage->isEnabled());
    QVERIFY(r->EditFieldMaxDataRate->isEnabled());
    QVERIFY(r->audioLabel(1)->isEnabled());
    QVERIFY(!r->audioLabel(2)->isEnabled());
    QVERIFY(!r->PopupAngles->isEnabled());
    QVERIFY(!r->PopupSubs->isEnabled());
    QVERIFY(r->EditFieldName->isEnabled() && r->EditFieldMinute->isEnabled());
    QVERIFY(r->STContentType->isEnabled() && r->STVideoType->isEnabled());
}

// --- Settings bands ----------------------------------------------------------------------------

void TestEditing::palClickSwitchesToNtsc() {
    auto w = openWindow();
    QVERIFY(w->CheckBoxPAL->isChecked());
    click(w->CheckBoxPAL);
    QVERIFY(!w->model().PAL);
    QVERIFY(w->CheckBoxNTSC->isChecked());
    QVERIFY(!w->CheckBoxPAL->isChecked());
    QVERIFY(w->model().myModified);
    QCOMPARE(w->PopUpVideoType->itemText(1), QStringLiteral("SD MPEG-2 720 x 480"));
    QCOMPARE(w->row(0)->STVideoType->text(), QStringLiteral("SD MPEG-2 720 x 480"));
    // Clicking the checked NTSC box goes back to PAL.
    click(w->CheckBoxNTSC);
    QVERIFY(w->model().PAL);
    QVERIFY(w->CheckBoxPAL->isChecked() && !w->CheckBoxNTSC->isChecked());
    QCOMPARE(w->PopUpVideoType->itemText(1), QStringLiteral("SD MPEG-2 720 x 576"));
}

void TestEditing::discTypeSideTwoRomData() {
    auto w = openWindow();
    choose(w->DiscTypePopUp, kDVD9);
    QCOMPARE(w->model().DiscTypeID, kDVD9);
    QVERIFY(w->model().myModified);
    QVERIFY(!w->GroupBoxROMData2->isEnabled());
    QCOMPARE(w->STMaxMbit->text(), QStringLiteral("max: 68320 MBit"));

    choose(w->DiscTypePopUp, kDVD18);
    QVERIFY(w->GroupBoxROMData2->isEnabled());
    typeInto(w->RomDataValue2, QStringLiteral("100"));
    QTest::keyClick(w->RomDataValue2, Qt::Key_Return);
    QCOMPARE(w->model().myROMMBit2, 800.0);
    QCOMPARE(w->RomDataValue2->text(), QStringLiteral("100.00"));

    choose(w->DiscTypePopUp, kDVD9);
    QVERIFY(!w->GroupBoxROMData2->isEnabled());
    QCOMPARE(w->model().myROMMBit2, 0.0);
    QCOMPARE(w->RomDataValue2->text(), QStringLiteral("0"));
}

void TestEditing::hd15ClearsDvdPlusR() {
    auto w = openWindow();
    QVERIFY(w->ChbDVDPlusR->isEnabled());
    click(w->ChbDVDPlusR);
    QVERIFY(w->model().myDVDplusR);
    QVERIFY(w->model().myModified);
    QCOMPARE(w->model().row(0).MaxDataRateDVDPlusR, 9.8 * 0.8163);
    QCOMPARE(w->row(0)->STMaxDataRate->text(), QStringLiteral("7.99974"));

    choose(w->DiscTypePopUp, kHD15);
    QVERIFY(!w->ChbDVDPlusR->isChecked());
    QVERIFY(!w->ChbDVDPlusR->isEnabled());
    QVERIFY(!w->model().myDVDplusR);
    for (int i = 0; i <= w->model().maxIndex; ++i)
        QCOMPARE(w->model().row(i).MaxDataRateDVDPlusR, w->model().row(i).MaxDataRate);
    QCOMPARE(w->row(0)->STMaxDataRate->text(), QStringLiteral("9.8"));
}

void TestEditing::projectNameAndAuthor() {
    auto w = openWindow();
    typeInto(w->EditFieldProjectName, QStringLiteral("Feature"));
    QCOMPARE(w->model().NameEFProjet, std::string("Feature"));
    QVERIFY(w->model().myModified);
    typeInto(w->EditFieldAuthorName, QStringLiteral("Kim"));
    QCOMPARE(w->model().NameEFAuthor, std::string("Kim"));
    // Showing the model again is no change.
    w->model().myModified = false;
    w->showAll();
    QVERIFY(!w->model().myModified);
}

void TestEditing::resettingSilencesHandlers() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    w->model().myReset = true;
    choose(w->DiscTypePopUp, kDVD9);
    QCOMPARE(w->model().DiscTypeID, 4);
    QVERIFY(!w->model().myModified);
    choose(r->PopupAngles, 3);
    QCOMPARE(w->model().row(0).Angles, 1);
    // The count takes any key and is not taken while resetting.
    typeInto(r->EditFieldAnzahl, QStringLiteral("x"));
    QCOMPARE(r->EditFieldAnzahl->text(), QStringLiteral("x"));
    QCOMPARE(w->model().row(0).AnzahlVideo, 1);
    w->model().myReset = false;
}

void TestEditing::helpFollowsContentType() {
    auto w = openWindow();
    AssetRow* r = w->row(0);
    hover(r->EditFieldAnzahl);
    QCOMPARE(r->EditFieldAnzahl->toolTip(), QStringLiteral("Number of Video"));
    chooseOver(*w, r->STContentType, w->PopupContentType, catalog::kMotionMenu);
    hover(r->EditFieldAnzahl);
    QCOMPARE(r->EditFieldAnzahl->toolTip(), QStringLiteral("Quantity Motion-Menus"));
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestEditing t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_editing.moc"

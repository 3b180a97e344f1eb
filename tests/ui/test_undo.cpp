// The one edit path of the calculation window: every gesture marks the project modified exactly
// when it changed the project, each change is one undo step, and undo restores the whole
// project. Driven through the real widgets and menu items.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "texts/sprachmodul.h"
#include "ui/controls/picturecanvas.h"
#include "ui/editcontroller.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace editfixture;

namespace {

constexpr int kDVD9 = 5;
constexpr int kPcm6144 = 26;

// The project as the undo history keeps it (the window's current row is no part of it).
ProjectModel project(const Window1& w) {
    return w.project();
}

void typeDuration(Window1& w, int row, const QString& digits, Qt::Key commitKey) {
    const RowParts r = rowParts(w, row);
    doubleClick(r.durationArea);
    QTest::keyClicks(r.durationEdit, digits);
    QTest::keyClick(r.durationEdit, commitKey);
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(Window1&)>)

class TestUndo : public QObject {
    Q_OBJECT
  private slots:
    void contentTypeChosenTwiceResetsTheStreams();
    void popupShowsTheRowAfterUndo();
    void audioPopupOverAMenuTakesNoChoice();
    void durationCommittedWithTabMarks();
    void undoRestoresTheWholeProject_data();
    void undoRestoresTheWholeProject();
    void menuNamesTheStep();
    void typingANameIsOneStep();
    void textItemsFollowTheFocusedField();
};

// Still-Menu, then Video in the same pop-up without leaving it: the row was a menu before the
// second choice, so its subpicture streams go back to none.
void TestUndo::contentTypeChosenTwiceResetsTheStreams() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kStillMenu);
    QCOMPARE(w->model().row(0).Subpictures, 1);
    choose(windowParts(*w).contentTypeMenu, catalog::kVideo);
    QCOMPARE(w->model().row(0).ContentTypeIndex, int(catalog::kVideo));
    QCOMPARE(w->model().row(0).Subpictures, 0);
    QCOMPARE(r.maxRate->text(), QStringLiteral("9.80"));
}

// A floating pop-up left over a label shows the row's choice after Ctrl+Z, and choosing the undone
// entry again changes the row again.
void TestUndo::popupShowsTheRowAfterUndo() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    QComboBox* menu = windowParts(*w).videoTypeMenu;
    const int before = w->model().row(0).VideoTypeIndex;
    chooseOver(r.videoType, menu, 4);
    QCOMPARE(w->model().row(0).VideoTypeIndex, 4);
    QVERIFY(menu->x() >= 0); // still over the label
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->model().row(0).VideoTypeIndex, before);
    QCOMPARE(menu->currentIndex(), before);
    choose(menu, 4);
    QCOMPARE(w->model().row(0).VideoTypeIndex, 4);
}

// The audio pop-up left over track 8 of a row that becomes a menu is put away, and a choice in
// it could not reach the menu's disabled track anyway.
void TestUndo::audioPopupOverAMenuTakesNoChoice() {
    auto w = openWindow();
    const RowParts r = rowParts(*w, 0);
    typeDuration(*w, 0, QStringLiteral("10000"), Qt::Key_Return);
    for (int k = 1; k <= 8; ++k) chooseOver(r.audio(k), windowParts(*w).audioMenu, 6);
    QCOMPARE(w->model().row(0).audio(8).Index, 6);

    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kMotionMenu);
    QVERIFY(!r.audio(8)->isEnabled());
    QVERIFY(windowParts(*w).audioMenu->x() < 0); // parked

    choose(windowParts(*w).audioMenu, kPcm6144);
    QCOMPARE(w->model().row(0).audio(8).Index, 0);
    chooseOver(r.contentType, windowParts(*w).contentTypeMenu, catalog::kVideo);
    QCOMPARE(w->model().row(0).audio(8).Index, 0);
    // Track 1 (AC-3 192) alone for one hour.
    QCOMPARE(w->model().row(0).myContentMBitAudio, 0.192 * 3600);
}

void TestUndo::durationCommittedWithTabMarks() {
    auto w = openWindow();
    typeDuration(*w, 1, QStringLiteral("130"), Qt::Key_Tab);
    QCOMPARE(w->model().row(1).SekundeVideo, 90);
    QVERIFY(w->edits().isModified());
    QVERIFY(w->isWindowModified());

    // The same value again is no change.
    w->edits().markSaved();
    typeDuration(*w, 1, QStringLiteral("130"), Qt::Key_Tab);
    QVERIFY(!w->edits().isModified());
    QVERIFY(!w->edits().undoStack()->canRedo());
    QCOMPARE(w->edits().undoStack()->count(), 1);

    // Also where a data-rate headroom clamps the rates (9.60 shown for 9.6000000000000014): the
    // same duration, or a count field left as it was, leaves no step and no mark.
    typeInto(windowParts(*w).dataRateHeadroom, QStringLiteral("0.2"));
    QTest::keyClick(windowParts(*w).dataRateHeadroom, Qt::Key_Tab);
    QCOMPARE(rowParts(*w, 1).averageEdit->text(), QStringLiteral("9.60"));
    w->edits().markSaved();
    const int steps = w->edits().undoStack()->count();
    typeDuration(*w, 1, QStringLiteral("130"), Qt::Key_Tab);
    focusField(rowParts(*w, 1).count);
    QTest::keyClick(rowParts(*w, 1).count, Qt::Key_Tab);
    focusField(windowParts(*w).dataRateHeadroom);
    QTest::keyClick(windowParts(*w).dataRateHeadroom, Qt::Key_Tab);
    QCOMPARE(w->edits().undoStack()->count(), steps);
    QVERIFY(!w->isWindowModified());
}

void TestUndo::undoRestoresTheWholeProject_data() {
    QTest::addColumn<std::function<void(Window1&)>>("gesture");
    QTest::newRow("duration") << std::function<void(Window1&)>(
        [](Window1& w) { typeDuration(w, 0, QStringLiteral("13000"), Qt::Key_Return); });
    QTest::newRow("pop-up choice") << std::function<void(Window1&)>([](Window1& w) {
        chooseOver(rowParts(w, 0).contentType, windowParts(w).contentTypeMenu,
                   catalog::kMotionMenu);
    });
    QTest::newRow("check box") << std::function<void(Window1&)>([](Window1& w) {
        QCheckBox* box = rowParts(w, 0).panScanBox;
        QTest::mouseClick(box, Qt::LeftButton, {}, centre(box));
    });
    QTest::newRow("disc type") << std::function<void(Window1&)>(
        [](Window1& w) { choose(windowParts(w).discType, kDVD9); });
    QTest::newRow("settings value") << std::function<void(Window1&)>([](Window1& w) {
        typeInto(windowParts(w).discHeadroomPercent, QStringLiteral("10"));
        QTest::keyClick(windowParts(w).discHeadroomPercent, Qt::Key_Return);
    });
    QTest::newRow("lock") << std::function<void(Window1&)>(
        [](Window1& w) { click(rowParts(w, 1).lock); });
}

void TestUndo::undoRestoresTheWholeProject() {
    QFETCH(std::function<void(Window1&)>, gesture);
    auto w = openWindow();
    // Something to change first, so that the step undone is not the only one.
    typeDuration(*w, 0, QStringLiteral("4500"), Qt::Key_Return);
    const ProjectModel start = project(*w);
    QVERIFY(w->edits().isModified());

    gesture(*w);
    const ProjectModel edited = project(*w);
    QVERIFY(!(edited == start));
    QCOMPARE(w->edits().undoStack()->count(), 2);

    menus(*w).editUndo->trigger();
    QVERIFY(project(*w) == start);
    // What the window shows follows: the first row's fields and the totals.
    QCOMPARE(rowParts(*w, 0).durationEdit->text().toStdString(), start.row(0).SekundeVideoString);
    QCOMPARE(rowParts(*w, 0).contentType->text().toStdString(), start.row(0).ContentTypeBez());
    QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text().toStdString(), start.summary.usedLabels.mbit);
    QCOMPARE(windowParts(*w).discType->currentIndex(), start.controls.DiscTypePopUp);
    QCOMPARE(windowParts(*w).discHeadroomPercent->text().toStdString(),
             start.controls.DiscHeadroomProzent);

    menus(*w).editRedo->trigger();
    QVERIFY(project(*w) == edited);
    QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text().toStdString(),
             edited.summary.usedLabels.mbit);

    // Undoing every step reaches the project as it was opened, and the mark goes.
    menus(*w).editUndo->trigger();
    menus(*w).editUndo->trigger();
    QVERIFY(!w->edits().isModified());
    QVERIFY(!w->isWindowModified());
    QVERIFY(!menus(*w).editUndo->isEnabled());
    // Redoing from there marks it again.
    menus(*w).editRedo->trigger();
    QVERIFY(w->isWindowModified());
}

void TestUndo::menuNamesTheStep() {
    for (const char* language : {"default", "de"}) {
        SprachModul::setLanguage(language);
        auto w = openWindow();
        const Menus m = menus(*w);
        QVERIFY(!m.editUndo->isEnabled());
        QCOMPARE(m.editUndo->shortcut(), QKeySequence(QKeySequence::Undo));
        // Redo shows the desktops' Ctrl+Shift+Z and keeps the platform's own keys.
        QCOMPARE(m.editRedo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
        QVERIFY(m.editRedo->shortcuts().contains(QKeySequence(QKeySequence::Redo)));
        typeDuration(*w, 0, QStringLiteral("100"), Qt::Key_Return);
        choose(windowParts(*w).discType, kDVD9);
        m.editUndo->trigger();
        const bool german = QByteArray(language) == "de";
        QCOMPARE(m.editUndo->text(),
                 german ? QStringLiteral("Dauer rückgängig") : QStringLiteral("Undo Duration"));
        QCOMPARE(m.editRedo->text(), german ? QStringLiteral("Disc-Typ wiederholen")
                                            : QStringLiteral("Redo Disc Type"));
    }
    SprachModul::setLanguage("default");
}

void TestUndo::typingANameIsOneStep() {
    auto w = openWindow();
    QLineEdit* f = rowParts(*w, 2).name;
    focusField(f);
    QTest::keyClicks(f, QStringLiteral("Trailer"));
    f->clearFocus();
    QCOMPARE(w->model().row(2).ContentName, std::string("Trailer"));
    focusField(windowParts(*w).projectName);
    QTest::keyClicks(windowParts(*w).projectName, QStringLiteral("Feature"));
    windowParts(*w).projectName->clearFocus();
    QCOMPARE(w->edits().undoStack()->count(), 2);

    menus(*w).editUndo->trigger();
    QCOMPARE(w->model().NameEFProjet, std::string());
    QCOMPARE(windowParts(*w).projectName->text(), QString());
    menus(*w).editUndo->trigger();
    QCOMPARE(w->model().row(2).ContentName, std::string("Name 3"));
    QCOMPARE(f->text(), QStringLiteral("Name 3"));
    QVERIFY(!w->isWindowModified());
}

void TestUndo::textItemsFollowTheFocusedField() {
    auto w = openWindow();
    const Menus m = menus(*w);
    QVERIFY(!m.editCopy->isEnabled());
    QVERIFY(!m.editSelectAll->isEnabled());

    QLineEdit* name = rowParts(*w, 0).name;
    focusField(name);
    QVERIFY(m.editCopy->isEnabled() && m.editCut->isEnabled() && m.editSelectAll->isEnabled());
    m.editCut->trigger();
    QCOMPARE(name->text(), QString());
    m.editPaste->trigger();
    QCOMPARE(name->text(), QStringLiteral("Name 1"));

    // The read-only maximum can be copied, not cut.
    QLineEdit* maximum = rowParts(*w, 0).maxRate;
    maximum->setFocus(Qt::MouseFocusReason);
    maximum->selectAll();
    m.bar->updateEnabling();
    QVERIFY(m.editCopy->isEnabled());
    QVERIFY(!m.editCut->isEnabled());
    QVERIFY(!m.editPaste->isEnabled());
}

int main(int argc, char** argv) {
    App app(argc, argv);
    TestUndo t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_undo.moc"

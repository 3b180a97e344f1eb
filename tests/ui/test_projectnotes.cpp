// Edit > Project Notes: the dialog shows the project's notes; OK with a change is one undo step
// that marks the project modified, Cancel and an unchanged text change nothing.

#include "windowfixture.h"

#include "app/app.h"
#include "ui/commands/menuitem.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QtTest>

using namespace windowfixture;

namespace {

// Looks for the dialog among the visible top-level widgets only, so a dialog that was closed and
// hidden counts as gone; the tests use a null result as proof that the dialog closed.
QDialog* notesDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("projectNotesDialog") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

} // namespace

// Each test starts from a fresh window made in init, and cleanup closes any notes dialog first, so
// a dialog left open by a failing test is not found by notesDialog in the next one.
class TestProjectNotes : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<Window1> window_;

    QAction* notesItem() {
        return part<QAction>(window_.get(), QStringLiteral("editProjectNotes"));
    }

    // Opens the dialog on a project whose notes are `notes`, and returns its field.
    QPlainTextEdit* openOn(const std::string& notes) {
        // The notes are set by replacing the whole project rather than through an edit, so the
        // window starts unmodified, as the OK test checks before typing.
        ProjectModel m = window_->project();
        m.NameEFBeschreibung = notes;
        window_->document().replaceProject(std::move(m));
        notesItem()->trigger();
        QDialog* d = notesDialog();
        // Aborts the whole run rather than failing one test, because every caller uses the
        // returned field at once.
        if (!d) qFatal("no notes dialog");
        return part<QPlainTextEdit>(d, QStringLiteral("projectNotesField"));
    }

    static void press(QDialogButtonBox::StandardButton which) {
        auto* buttons =
            part<QDialogButtonBox>(notesDialog(), QStringLiteral("projectNotesButtons"));
        // A real click on the box's button, so the dialog closes along the same path a user's
        // click takes.
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }

  private slots:
    void init() { window_ = showWindow(); }
    void cleanup() {
        if (QDialog* d = notesDialog()) d->reject();
        window_.reset();
    }

    void theItemIsInTheEditMenu() {
        const Menus m = menus(*window_);
        QVERIFY(m.edit->actions().contains(notesItem()));
        QCOMPARE(withoutMnemonic(notesItem()->text()), QStringLiteral("Project Notes..."));
    }

    void theFieldShowsTheNotesWithTheirLines() {
        QPlainTextEdit* field = openOn("Shot in May.\nDraft of the menus.");
        QCOMPARE(field->toPlainText(), QStringLiteral("Shot in May.\nDraft of the menus."));
        // Two blocks show that the "\n" became a real line break in the field, not a shown
        // character.
        QCOMPARE(field->document()->blockCount(), 2);
    }

    void okWithAChangeIsOneUndoStep() {
        QPlainTextEdit* field = openOn("First draft");
        QUndoStack* stack = window_->edits().undoStack();
        QVERIFY(!window_->isWindowModified());
        // Typed key by key and over several lines: still one step.
        QTest::keyClicks(field, " with");
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, "a second line");
        press(QDialogButtonBox::Ok);
        QVERIFY(!notesDialog());
        // The typing lands after the loaded text: "First draft" + " with" + Return + "a second
        // line" gives "First draft with\na second line".
        QCOMPARE(window_->project().NameEFBeschreibung, "First draft with\na second line");
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->undoText(), QStringLiteral("Project Notes"));
        QVERIFY(window_->isWindowModified());

        stack->undo();
        QCOMPARE(window_->project().NameEFBeschreibung, "First draft");
        // Undoing the only step brings the window back to unmodified, not just the text.
        QVERIFY(!window_->isWindowModified());
        stack->redo();
        QCOMPARE(window_->project().NameEFBeschreibung, "First draft with\na second line");

        // A second change is a step of its own.
        QPlainTextEdit* again = openOn(window_->project().NameEFBeschreibung);
        // Selecting all first makes the typed text replace the notes instead of adding to them.
        again->selectAll();
        QTest::keyClicks(again, "Final");
        press(QDialogButtonBox::Ok);
        QCOMPARE(window_->project().NameEFBeschreibung, "Final");
        QCOMPARE(stack->count(), 1); // setProject started the history again
        QCOMPARE(stack->undoText(), QStringLiteral("Project Notes"));
    }

    // The dialog is opened straight from the menu item, without openOn, so nothing replaces the
    // project between the rounds and both steps stay on the stack; one undo leaves "one", not the
    // original notes.
    void twoAcceptedDialogsAreTwoSteps() {
        QUndoStack* stack = window_->edits().undoStack();
        for (const char* text : {"one", "two"}) {
            notesItem()->trigger();
            QPlainTextEdit* field =
                part<QPlainTextEdit>(notesDialog(), QStringLiteral("projectNotesField"));
            field->selectAll();
            QTest::keyClicks(field, text);
            press(QDialogButtonBox::Ok);
        }
        QCOMPARE(stack->count(), 2);
        stack->undo();
        QCOMPARE(window_->project().NameEFBeschreibung, "one");
    }

    // Nothing changes: Cancel after typing, Escape, and OK on the text as it came, even when
    // the notes end their lines with CR or CR LF (as files from other systems do), which the
    // field shows as plain line breaks.
    void cancelAndUnchangedTextLeaveTheProject_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("typed");
        // 0 closes with Cancel, 1 with the Escape key, 2 with OK.
        QTest::addColumn<int>("close");
        QTest::newRow("cancel after typing") << "Draft"
                                             << " changed" << 0;
        QTest::newRow("escape after typing") << "Draft"
                                             << " changed" << 1;
        // The field shows these notes with plain line breaks, yet OK on the untouched text must
        // keep the stored CR LF bytes and add no step.
        QTest::newRow("ok unchanged, CR LF") << "first\r\nsecond"
                                             << "" << 2;
        QTest::newRow("ok unchanged, CR") << "first\rsecond"
                                          << "" << 2;
        QTest::newRow("ok unchanged, empty") << ""
                                             << "" << 2;
    }
    void cancelAndUnchangedTextLeaveTheProject() {
        QFETCH(QString, notes);
        QFETCH(QString, typed);
        QFETCH(int, close);
        QPlainTextEdit* field = openOn(notes.toStdString());
        // Rows closed with OK type nothing, so the field holds exactly the text it opened with.
        QTest::keyClicks(field, typed);
        if (close == 0) press(QDialogButtonBox::Cancel);
        // Escape goes to the dialog itself, which a QDialog treats as reject.
        if (close == 1) QTest::keyClick(notesDialog(), Qt::Key_Escape);
        if (close == 2) press(QDialogButtonBox::Ok);
        QVERIFY(!notesDialog());
        // Compared against the original string, carriage returns included.
        QCOMPARE(window_->project().NameEFBeschreibung, notes.toStdString());
        QCOMPARE(window_->edits().undoStack()->count(), 0);
        QVERIFY(!window_->isWindowModified());
    }

    void aSecondRequestKeepsTheOpenDialog() {
        QPlainTextEdit* field = openOn("Draft");
        QTest::keyClicks(field, " typed");
        // Asking again while the dialog is open must neither open a second dialog nor reset the
        // one that is open.
        notesItem()->trigger();
        int dialogs = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            dialogs += w->objectName() == QStringLiteral("projectNotesDialog") && w->isVisible();
        QCOMPARE(dialogs, 1);
        // The typed text survives, so the open dialog was kept and not refilled.
        QCOMPARE(field->toPlainText(), QStringLiteral("Draft typed"));
    }
};

int main(int argc, char** argv) {
    // The application object is made before the test object, so it exists when init builds the
    // first window.
    App app(argc, argv);
    TestProjectNotes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_projectnotes.moc"

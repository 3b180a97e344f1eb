#include "ui/commands/notescommand.h"

#include "engine/edit.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/dialogs/projectnotesdialog.h"
#include "ui/document.h"
#include "ui/editcontroller.h"

#include <QAction>

NotesCommand::NotesCommand(Document& document, QWidget* window)
    : QObject(window), document_(document), window_(window),
      action_(makeMenuItem(this, "editProjectNotes", AppTexts::kMenuProjectNotes())) {
    connect(action_, &QAction::triggered, this, &NotesCommand::showNotes);
}

void NotesCommand::showNotes() {
    // A dialog just closed is still there until the event loop deletes it: only an open one is
    // brought forward.
    if (dialog_ && dialog_->isVisible()) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new ProjectNotesDialog(QString::fromStdString(document_.project().NameEFBeschreibung),
                                     window_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this, dialog = dialog_.data()] {
        // Notes read from a file may end their lines with CR: OK on them unchanged must not turn
        // them into "\n" and leave an undo step nobody made.
        if (dialog->changed())
            document_.edits().apply(
                Edit::setting(EditKind::ProjectNotes, dialog->notes().toStdString()));
    });
    dialog_->open();
}

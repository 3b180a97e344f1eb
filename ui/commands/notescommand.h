#pragma once
// Edit > Project Notes: the notes of a document's project, in a dialog opened without
// waiting for it. OK with a changed text is one undo step; Cancel, or OK on the text as it was,
// changes nothing. A second request brings the open dialog forward.

#include <QObject>
#include <QPointer>

class Document;
class ProjectNotesDialog;
class QAction;

class NotesCommand : public QObject {
    Q_OBJECT
  public:
    // The command on `document`; its dialog opens over `window` (their parent).
    NotesCommand(Document& document, QWidget* window);

    QAction* action() const { return action_; }
    void showNotes();

  private:
    Document& document_;
    QWidget* window_;
    QAction* action_;
    QPointer<ProjectNotesDialog> dialog_;
};

#pragma once
// Edit > Project Notes: the notes of the project `view` shows, in a dialog opened without
// waiting for it. OK with a changed text is one undo step; Cancel, or OK on the text as it was,
// changes nothing. A second request brings the open dialog forward.

#include <QObject>
#include <QPointer>

class ProjectNotesDialog;
class ProjectView;
class QAction;

class NotesCommand : public QObject {
    Q_OBJECT
  public:
    NotesCommand(ProjectView& view, QWidget* window);

    QAction* action() const { return action_; }
    void showNotes();

  private:
    ProjectView& view_;
    QWidget* window_;
    QAction* action_;
    QPointer<ProjectNotesDialog> dialog_;
};

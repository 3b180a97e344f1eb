#pragma once
// The project's notes in a multi-line field ("projectNotesField"), with OK and Cancel. It only
// shows and takes text: what becomes of it is the command's business.

#include <QDialog>

class QPlainTextEdit;

class ProjectNotesDialog : public QDialog {
    Q_OBJECT
  public:
    ProjectNotesDialog(const QString& notes, QWidget* parent);

    QString notes() const;
    // Whether the text differs from the one the dialog opened with, as the field holds it (the
    // field gives its lines with "\n", whatever line ends the notes came with).
    bool changed() const;

  private:
    QPlainTextEdit* field_;
    QString shown_;
};

#pragma once
// The question before a calculation with unsaved changes is closed or replaced: Don't Save,
// Cancel, Save (the default, answering Return). Escape answers nothing; closing the dialog by
// its frame is Cancel, so no way out of the dialog loses the changes. Its parts are named for
// what they are ("questionLabel", "saveButton" ...).

#include <QDialog>

enum class SaveChangesAnswer { DontSave = 1, Cancel = 2, Save = 3 };

class SaveChangesDialog : public QDialog {
    Q_OBJECT
  public:
    // `documentName` is the name the calculation goes by, named in the question.
    SaveChangesDialog(QWidget* parent, const QString& documentName);

    SaveChangesAnswer answer() const { return answer_; }

    // Shows the dialog modally and returns the answer.
    static SaveChangesAnswer ask(QWidget* parent, const QString& documentName);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void answerWith(SaveChangesAnswer a);

    SaveChangesAnswer answer_ = SaveChangesAnswer::Cancel;
};

#pragma once
// The dialog at start-up that offers the recovery copies of calculations whose window ended
// without saving them: one item per copy by its name (nameOf) and the time of its last change,
// the newest first and selected. Recover (the default) and Discard act on the selected copy, and
// the dialog comes back with the others; Later keeps them all for the next start. Escape and the
// frame's close button answer Later, so no way out of the dialog loses a copy. Its parts are named
// for what they are ("copyList", "recoverButton" ...).

#include "recovery/recoverystore.h"

#include <QDialog>

#include <vector>

class QListWidget;

enum class RecoverAnswer { Recover, Discard, Later };

class RecoverDialog : public QDialog {
    Q_OBJECT
  public:
    RecoverDialog(QWidget* parent, const std::vector<recovery::CopyInfo>& copies);

    // A copy's name in the list: its file's name, or for a calculation never saved its project's
    // name ("Empty Calculation" without one).
    static QString nameOf(const recovery::CopyInfo& copy);

    RecoverAnswer answer() const { return answer_; }
    // The copy the answer is for (empty for Later).
    QString selectedId() const;

  private:
    void answerWith(RecoverAnswer a);

    std::vector<recovery::CopyInfo> copies_;
    QListWidget* list_;
    RecoverAnswer answer_ = RecoverAnswer::Later;
};

#pragma once
// The one way a user's change reaches the project: a gesture becomes an Edit, the engine applies
// it, and the controller records it as one undo step, keeps the unsaved-changes mark in step
// with the undo history, and has the window show only what changed.

#include "engine/edit.h"

#include <QObject>

class QUndoStack;
class Window1;

class EditController : public QObject {
    Q_OBJECT
  public:
    explicit EditController(Window1* window);

    // Applies a user's change. Returns whether the project changed; a change that changes
    // nothing (or that the control cannot make) leaves no undo step and no mark, and the
    // controls it came from show the project's values again.
    bool apply(const Edit& edit);

    // A run of typed keys into one field is one undo step until the field is left.
    void endTyping() { ++typingRun_; }

    QUndoStack* undoStack() const { return stack_; }

    // The project as it is now is the saved one (after opening or saving).
    void markSaved();
    // Forgets every step (a different project was opened).
    void clearHistory();

  private:
    void syncModified();

    Window1* window_;
    QUndoStack* stack_;
    int typingRun_ = 0;
};

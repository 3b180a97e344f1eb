#pragma once
// The one way a user's change reaches the project: a gesture becomes an Edit, the engine applies
// it, and the controller records it as one undo step, keeps the unsaved-changes mark in step
// with the undo history, and says what changed so that the views show only that. It works on the
// project its Document owns and knows nothing of the window.

#include "engine/edit.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EditCommand;

// Where the current row stood before and after a change to the row list; undo and redo put it
// back (EditController::currentRowRestored), so that the focus follows a moved row.
struct EditCurrentRows {
    int before = -1;
    int after = -1;
};
class QTimer;
class QUndoStack;

class EditController : public QObject {
    Q_OBJECT
  public:
    // Works on `project`, which outlives it (the Document owns both).
    EditController(ProjectModel& project, QObject* parent);
    ~EditController() override;

    // Applies a user's change. Returns whether the project changed; a change that changes
    // nothing (or that the control cannot make) leaves no undo step and no mark, and the
    // controls it came from show the project's values again.
    bool apply(const Edit& edit);

    using CurrentRows = EditCurrentRows;
    // A change that is no single control's edit (fit to disc, the preferences' rates applied):
    // `change` works on the project and calculates it; the result is one undo step named
    // `stepName`, and the mark and the views follow as for any edit. `currentRows` is asked for
    // once the change is made.
    bool applyChange(const std::string& stepName, const std::function<void(ProjectModel&)>& change,
                     const std::function<CurrentRows()>& currentRows = {});

    // A run of typed keys into one field is one undo step until the field is left.
    void endTyping() { ++typingRun_; }

    // The steps of one gesture (a drag, a held arrow, a slider movement) make one undo step
    // when the button is released: the steps applied between these two calls merge. A gesture
    // that ends where it began leaves no step.
    void beginGesture();
    void endGesture();
    // Applies one step of the open gesture. Without one (wheel turns and held keys have no
    // release), the steps of one kind of edit on one row make one undo step until they pause or
    // another gesture begins.
    bool applyStep(const Edit& edit);

    QUndoStack* undoStack() const { return stack_; }
    // Unsaved changes: the undo history is away from where the project was opened or saved.
    bool isModified() const;

    // The project as it is now is the saved one (after opening or saving).
    void markSaved();
    // The project as it is now is held by no file (a calculation recovered after a crash): it
    // stays modified whatever is done or undone, until it is saved.
    void markUnsaved();
    // Forgets every step.
    void clearHistory();
    // The document holds a different project (a new one, or one opened from a file): the
    // history starts again from it. Everything that changes the project other than through
    // apply() replaces it and says so here.
    void projectReplaced();

    // One side of an undo step: the settings and the rows the step changed.
    struct Side {
        ProjectSettings settings;
        std::vector<std::pair<int, Row>> rows;
    };

  signals:
    // An edit, an undo or a redo changed these rows and settings.
    void changed(const EditChanges& changes);
    // An edit changed nothing: the controls it came from show the project again.
    void refused(const Edit& edit);
    // Undo or redo of a change to the row list: the current row is `row` again.
    void currentRowRestored(int row);
    // The unsaved-changes mark (after every step, undo, redo, save).
    void modifiedChanged(bool modified);

  private:
    friend class EditCommand;
    void continueQuietGesture(const Edit& edit);
    void swapSide(Side& side, const EditChanges& changes);
    // Records the change from the project as last known to the project as it is as one step;
    // `reach` names the rows that may have changed (the rows an edit's operation and
    // calculation reached, all of them for any other change).
    bool record(const Edit* edit, const std::string& stepName, EditReach reach = {},
                CurrentRows currentRows = {});
    void catchUp();
    void syncModified();
    // Whether the project is as one side of a step holds it (the undo history's part of it).
    bool projectIs(const Side& side) const;

    ProjectModel& model_;
    QUndoStack* stack_;
    int typingRun_ = 0;
    int gestureRun_ = 0;
    bool gestureOpen_ = false;
    bool applyingStep_ = false;
    // The kind and row of a gesture without release; none for a held one.
    std::optional<std::pair<EditKind, int>> quietGesture_;
    QTimer* quietTimer_;
    // The project as the last edit, undo or redo left it: the state an edit is compared with.
    ProjectModel known_;
    bool hasProject_ = false;
};

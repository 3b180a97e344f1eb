#pragma once
// What the edit controller needs of the window that shows a project: the project itself, and
// showing what an edit, an undo or a redo changed.

#include "engine/edit.h"

class ProjectView {
  public:
    virtual ProjectModel& model() = 0;
    // The rows, settings and totals that changed.
    virtual void showChanges(const EditChanges& changes) = 0;
    // The controls of an edit that changed nothing show the project's values again.
    virtual void showEdited(const Edit& edit) = 0;
    // The unsaved-changes mark.
    virtual void showModified(bool modified) = 0;

  protected:
    ~ProjectView() = default;
};

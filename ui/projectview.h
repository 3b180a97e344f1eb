#pragma once
// What the window that shows a project offers to everything that is not one of its panels: the
// edit controller, the open and save workflow, the row and fit commands, the preferences window
// and the printing. They reach the project and the window's state through this interface and
// never through a widget.

#include "engine/edit.h"

#include <QString>

#include <functional>

class EditController;

class ProjectView {
  public:
    // The project shown. Every change goes through edits(), or replaces it whole.
    virtual const ProjectModel& project() const = 0;
    virtual EditController& edits() = 0;
    // Replaces the project (a file read, a new calculation): every row shows it once.
    virtual void setProject(ProjectModel project) = 0;

    // The row the user last pointed at or worked on; row commands act on it.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    // The decimal separator the window writes numbers with (the project's own texts use ".").
    virtual char decimalSeparator() const = 0;
    // Scrolls the rows so that `row` is in view.
    virtual void revealRow(int row) = 0;
    // The row control that has the keyboard focus (by name, empty when none has), giving that
    // control of another row the focus, and a row's name field the focus with its text selected.
    virtual QString focusedRowControl() const = 0;
    virtual void focusRowControl(int row, const QString& name) = 0;
    virtual void focusRowName(int row) = 0;

    // For the edit controller: the project to apply an edit to, what an edit, an undo or a redo
    // changed, the controls of an edit that changed nothing (they show the project again), and
    // the unsaved-changes mark.
    virtual ProjectModel& model() = 0;
    virtual void showChanges(const EditChanges& changes) = 0;
    virtual void showEdited(const Edit& edit) = 0;
    virtual void showModified(bool modified) = 0;

    // A note for a row's help text beside what the window says of it (the notes of rows made
    // from media files); nothing for none.
    virtual void setRowNotes(std::function<QString(const Row&)> notes) = 0;

  protected:
    ~ProjectView() = default;
};

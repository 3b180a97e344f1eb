#pragma once
// What a window that shows a Document offers the commands about the view itself: the current row,
// scrolling a row into view, the focus among the rows' controls and the decimal separator of the
// numbers it shows. The project, its file and its history are the Document's; a command that
// needs them works on the Document and, where it acts on the current row, on this view.

#include <QString>

class ProjectView {
  public:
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

  protected:
    ~ProjectView() = default;
};

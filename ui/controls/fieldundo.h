#pragma once
// Ctrl+Z and Ctrl+Shift+Z in the text fields of a window: a field undoes (redoes) its own typing
// while it has any; with nothing of its own left the keys go on to the window's Undo (Redo), as
// if no field had the focus. A line edit would otherwise take the keys and do nothing.

#include <QObject>

class QWidget;

class FieldUndoRouter : public QObject {
    Q_OBJECT
  public:
    // Routes the keys of the fields inside `window`; it lives as long as the window.
    explicit FieldUndoRouter(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
};

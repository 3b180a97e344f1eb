#pragma once
// What the text fields of a window's panel leave to the window. Ctrl+Z and Ctrl+Shift+Z: a field
// undoes (redoes) its own typing while it has any; with nothing of its own left the keys go on to
// the window's Undo (Redo), as if no field had the focus (a line edit would otherwise take them
// and do nothing). Dropped files: a field takes no drops, so that a file dropped on it reaches
// the window, which opens it.

#include <QObject>

class QWidget;

class FieldUndoRouter : public QObject {
    Q_OBJECT
  public:
    // Watches every text field in `panel` as it is now; it lives as long as the panel.
    explicit FieldUndoRouter(QWidget* panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#pragma once
// A double-click label that also steps its value with the pointer: a drag sideways steps it once
// per drag event, in the direction the pointer moved, however far it moved. The label only
// reports; its owner keeps the value.

#include "ui/doubleclick.h"

class DragValueLabel : public StaticTextDblClick {
    Q_OBJECT
  public:
    explicit DragValueLabel(QWidget* parent = nullptr);

  signals:
    // +1 for a step to the right, -1 to the left; `shift` when Shift was held at that event.
    void DragStep(int direction, bool shift);
    // The button came up after a drag that stepped the value.
    void DragEnded();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Where the pointer was when it came in or took the last step (window x).
    int myGBLMouseX = 0;
    bool stepped_ = false;
};

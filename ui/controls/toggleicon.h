#pragma once
// A picture that switches something of its row (the lock, the include light): a press asks for
// the switch, and from the keyboard it stands in the tab order, shows a frame while it has the
// focus, and asks for the switch with Space.

#include "ui/controls/picturecanvas.h"

class ToggleIcon : public PictureCanvas {
    Q_OBJECT
  public:
    explicit ToggleIcon(QWidget* parent = nullptr);

  signals:
    // Space on the focused icon.
    void keyToggled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

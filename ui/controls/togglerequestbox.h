#pragma once
// A check box that does not toggle itself: a left press on it and the release that follows,
// wherever the pointer then is, ask for the toggle, and its owner sets the checked state from what
// the toggle made of it. The keyboard does not reach it.

#include <QCheckBox>

class ToggleRequestBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit ToggleRequestBox(QWidget* parent = nullptr);

  signals:
    void pressed();
    void toggleRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool held_ = false;
};

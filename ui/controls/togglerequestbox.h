#pragma once
// A check box that does not toggle itself: a left press on it and the release that follows,
// wherever the pointer then is, ask for the toggle, and so does Space while it has the focus (it
// stands in the tab order); its owner sets the checked state from what the toggle made of it.

#include <QCheckBox>

class ToggleRequestBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit ToggleRequestBox(QWidget* parent = nullptr);

  signals:
    // A press of the pointer (not of a key).
    void pressed();
    void toggleRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    bool held_ = false;
};

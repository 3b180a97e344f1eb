#pragma once
// A pop-up menu of the row area (a row's angles and subtitles, the floating content, video and
// audio menus): a press first takes the keyboard focus away, so that a field being typed into
// commits before the menu opens, and the wheel over it goes to a target (the rows' scroll bar)
// instead of changing the choice.

#include <QComboBox>
#include <QPointer>

class PopupBox : public QComboBox {
    Q_OBJECT
  public:
    explicit PopupBox(QWidget* parent = nullptr);

    void setWheelTarget(QWidget* target) { wheelTarget_ = target; }

  signals:
    // The pointer left the closed menu.
    void pointerLeft();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPointer<QWidget> wheelTarget_;
};

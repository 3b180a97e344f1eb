#pragma once
// A label that a floating pop-up menu serves (a row's content type, video type and audio
// tracks): it reports the pointer coming over it, a press and the pointer leaving, so that its
// owner can lay the pop-up over it; from the keyboard it stands in the tab order, shows when it
// has the focus, and asks for its pop-up with Space, Return, Enter or Alt+Down. A disabled label
// reports nothing.

#include <QLabel>

class PopupLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PopupLabel(QWidget* parent = nullptr);

    // Whether a key asks a focused label for its pop-up.
    static bool opensPopup(const QKeyEvent& key);

  signals:
    void pointerEntered();
    void pressed();
    void pointerLeft();
    // A key asked for the pop-up to open over the label.
    void openRequested();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showFocus(bool focused);
};

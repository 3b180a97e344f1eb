#pragma once
// The gestures of one drag field of a row (duration, average rate or mixed-angle duration):
// dragging sideways over the value steps it once per drag event by the direction only, its two
// arrows step it while held and repeat, a double click opens the field for typing with its whole
// text selected, and the wheel or Up and Down step it too. Every step is an Edit for the window's
// EditController; a drag or a held arrow is one undo step.

#include "engine/edit.h"

#include <QObject>

class DblClickCanvas;
class PictureCanvas;
class QLineEdit;
class QMouseEvent;
class QTimer;
class Window1;

class DragField : public QObject {
    Q_OBJECT
  public:
    // `kind` is EditKind::Duration, MixedAngleDuration or Average.
    DragField(Window1* window, int row, EditKind kind);

    // A held arrow steps once on its press, again after kFirstRepeatMs and then every kRepeatMs.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 50;
    // The double-click canvas at rest and while dragging.
    static constexpr int kRestWidth = 44;
    static constexpr int kDraggingWidth = 72;

    QLineEdit* field() const { return field_; }
    // Double click: the field opens for typing with its whole text selected.
    void openForTyping();
    // Typing look (field highlighted, arrows off, double-click canvas away) or the resting look.
    void showTypingLook(bool typing);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the field takes gestures: enabled, and the angle streams' duration only with more
    // than one angle.
    bool reacts() const;
    bool typing() const;
    void step(int direction, bool large);
    int pointerX(const QMouseEvent* e) const;

    void pressed(QMouseEvent* e);
    void dragged(QMouseEvent* e);
    void released();
    void entered();
    void setDraggingLook(bool dragging);

    bool arrowEvent(PictureCanvas* arrow, QEvent* event);
    void repeatHeldArrow();
    void showArrow(PictureCanvas* arrow, bool pressed);
    bool wheel(QEvent* event);

    Window1* w_;
    int row_;
    EditKind kind_;
    PictureCanvas *back_, *left_, *right_;
    QLineEdit* field_;
    DblClickCanvas* dc_;
    // The pointer's x (window coordinates) at the last drag step.
    int myMouseX = 0;
    bool dragging_ = false;
    PictureCanvas* heldArrow_ = nullptr;
    QTimer* repeat_ = nullptr; // made on the first held arrow
    int wheelDelta_ = 0;       // eighths of a degree not yet stepped
};

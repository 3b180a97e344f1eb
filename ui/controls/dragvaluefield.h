#pragma once
// A value that is stepped with the pointer and typed after a double click: a row's duration,
// average rate and angle streams' duration, and the two live settings of the preferences window.
//
// Dragging sideways over the value steps it once per drag event, by the direction only, however
// far the pointer went; the arrows step it on their press, again after kFirstRepeatMs and then
// every kRepeatMs while held; the wheel steps it a notch at a time, and Up and Down while the
// pointer has given it the focus. A press starts a gesture and its release ends it. A double
// click by the program's own rule (a release that ends a drag is no click) opens the value for
// typing with its whole text selected; Return or leaving the field commits the typed text. The
// label look also opens from the keyboard: a click (or Tab) gives the value the focus, and a
// digit typed then replaces it.
//
// The field only reports: its owner turns a step or a commit into a change and shows the value
// that the project then holds with setText().

#include "ui/controls/doubleclick.h"
#include "ui/controls/valuefield.h"

#include <QRect>
#include <QWidget>

#include <string>

class QLabel;
class QTimer;

class DragValueField : public QWidget {
    Q_OBJECT
  public:
    // The row's look: the value in a bare field over a picture back with an arrow at each end;
    // the wheel and Up and Down step it. The label look: the value in a sunken label, whose line
    // edit shows only while typing; only the pointer steps it.
    enum class Look { Arrows, Label };
    // What the pointer coming over the value does to the keyboard focus: nothing, take it away
    // from the field that has it, or take it (so that Up and Down reach the field).
    enum class EntryFocus { Keep, Clear, Take };

    // The arrows look's parts, in the field's coordinates.
    static constexpr QRect kLeftArrow{0, 0, 15, 16};
    static constexpr QRect kRightArrow{61, 0, 15, 16};
    static constexpr QRect kValueEdit{17, 2, 42, 12};
    // The value takes the pointer in a strip centred on the field: this wide at rest, wider
    // (and highlighted) while dragged.
    static constexpr int kRestWidth = 44;
    static constexpr int kDraggingWidth = 72;
    static constexpr int kValueTop = 2, kValueHeight = 18;
    // A held arrow steps once on its press, again after kFirstRepeatMs and then every kRepeatMs.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 50;

    explicit DragValueField(QWidget* parent = nullptr);

    void setLook(Look look);
    void setKind(ValueKind kind);
    void setEntryFocus(EntryFocus focus) { entryFocus_ = focus; }
    // The value's font, alignment and longest text.
    void setValueFont(const QFont& font);
    void setAlignment(Qt::Alignment alignment);
    void setMaxLength(int length);

    // The value shown; `typed` is the text typing starts from, when it differs.
    void setText(const QString& shown, const QString& typed = {});
    QString text() const;
    // Whether the value takes steps and double clicks at all while enabled (a row's angle
    // streams' duration needs more than one angle).
    void setSteppable(bool steppable) { steppable_ = steppable; }
    void setHelpText(const QString& text);
    QString helpText() const;
    // The value in the warning colour (enabled or not), or in the field's own.
    void setWarning(bool warning);
    bool warning() const { return warning_; }

    // Opens the value for typing, as a double click does.
    void openForTyping();
    bool isDragging() const { return dragging_; }
    // The picture each arrow shows (for checks; the field paints them itself).
    const std::string& leftArrowPicture() const { return arrowPicture_[0]; }
    const std::string& rightArrowPicture() const { return arrowPicture_[1]; }

  signals:
    // One step up (+1) or down (-1); `large` with Shift.
    void stepped(int direction, bool large);
    // A press on the value or on an arrow, and its release.
    void gestureStarted();
    void gestureFinished();
    // The typed text, when Return was pressed or the field was left.
    void committed(const QString& text);
    // The pointer came over the value (its help text may follow the row).
    void pointerEntered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class ValueArea;
    friend class ValueArea;

    bool reacts() const { return steppable_ && isEnabled(); }
    void layOut();
    void step(int direction, bool large);

    // The value's gestures, from the area over it.
    void valueEntered(const QPoint& windowPos);
    void valuePressed(const QPoint& windowPos);
    void valueDragged(const QPoint& windowPos, bool large);
    void valueReleased();
    bool valueKey(QKeyEvent* event);
    bool labelKey(QKeyEvent* event);

    void showDraggingLook(bool dragging);
    void showTypingLook(bool typing);
    void editFocusChanged(bool in);
    void editCommitted(const QString& text);

    int arrowAt(const QPoint& pos) const; // 0 left, 1 right, -1 none
    void repeatHeldArrow();
    void showArrows();
    void showValueColour();

    Look look_ = Look::Arrows;
    EntryFocus entryFocus_ = EntryFocus::Keep;
    bool steppable_ = true;
    bool warning_ = false;
    ValueField* edit_;
    QLabel* label_ = nullptr; // the label look's value
    ValueArea* area_;
    QString typedText_;
    bool typing_ = false;
    bool dragging_ = false;
    bool stepped_ = false; // the drag in progress stepped the value
    int pointerX_ = 0;     // window x at the last step (or where the pointer came in)
    int heldArrow_ = -1;   // 0 left, 1 right
    bool heldLarge_ = false;
    QTimer* repeat_ = nullptr; // made on the first held arrow
    int wheelDelta_ = 0;       // eighths of a degree not yet stepped
    DoubleClickRule doubleClick_;
    std::string arrowPicture_[2];
};

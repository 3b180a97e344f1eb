#include "ui/dragfield.h"

#include "engine/dragstep.h"
#include "engine/projectmodel.h"
#include "ui/assetrow.h"
#include "ui/doubleclick.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The controls of a row's drag field.
struct Parts {
    EditKind kind;
    PictureCanvas* AssetRow::*back;
    PictureCanvas* AssetRow::*left;
    PictureCanvas* AssetRow::*right;
    QLineEdit* AssetRow::*field;
    DblClickCanvas* AssetRow::*dc;
};

constexpr Parts kParts[] = {
    {EditKind::Duration, &AssetRow::CanvDragFieldMinute, &AssetRow::CanvPfeilLinksMinute,
     &AssetRow::CanvPfeilRechtsMinute, &AssetRow::EditFieldMinute, &AssetRow::DCCanvMinute},
    {EditKind::Average, &AssetRow::CanvDragFieldAvarage, &AssetRow::CanvPfeilLinksAvarage,
     &AssetRow::CanvPfeilRechtsAvarage, &AssetRow::EditFieldAvarage, &AssetRow::DCCanvAvarage},
    {EditKind::MixedAngleDuration, &AssetRow::CanvDragFieldMixedAngle,
     &AssetRow::CanvPfeilLinksMixedAngle, &AssetRow::CanvPfeilRechtsMixedAngle,
     &AssetRow::EditFieldMinuteMixedAngle, &AssetRow::DCCanvMixedAngle},
};

const Parts& partsOf(EditKind kind) {
    for (const Parts& p : kParts)
        if (p.kind == kind) return p;
    return kParts[0];
}

// The typing look of a drag field's edit field.
const QColor kTypingBackground(0x7D, 0xAC, 0xD8);

// One wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

bool shiftIn(const QInputEvent* e) {
    return e->modifiers() & Qt::ShiftModifier;
}

void clearKeyboardFocus(QWidget* window) {
    if (QWidget* f = QApplication::focusWidget(); f && window->isAncestorOf(f)) f->clearFocus();
}

} // namespace

DragField::DragField(Window1* window, int row, EditKind kind)
    : QObject(window->row(row)), w_(window), row_(row), kind_(kind) {
    const Parts& p = partsOf(kind);
    AssetRow* r = w_->row(row);
    back_ = r->*p.back;
    left_ = r->*p.left;
    right_ = r->*p.right;
    field_ = r->*p.field;
    dc_ = r->*p.dc;
    dc_->setCoveredField(field_);
    dc_->setCursor(Qt::SizeHorCursor);
    for (QObject* o : {static_cast<QObject*>(back_), static_cast<QObject*>(left_),
                       static_cast<QObject*>(right_), static_cast<QObject*>(dc_)})
        o->installEventFilter(this);
    connect(dc_, &DblClickCanvas::MouseDown, this, [this](QMouseEvent* e) { pressed(e); });
    connect(dc_, &DblClickCanvas::MouseDrag, this, [this](QMouseEvent* e) { dragged(e); });
    connect(dc_, &DblClickCanvas::MouseUp, this, [this] { released(); });
    connect(dc_, &DblClickCanvas::DoubleClick, this, [this] {
        if (reacts()) openForTyping();
    });
}

bool DragField::reacts() const {
    if (!field_->isEnabled()) return false;
    return kind_ != EditKind::MixedAngleDuration || w_->model().row(row_).Angles > 1;
}

bool DragField::typing() const {
    return dc_->isHidden();
}

void DragField::step(int direction, bool large) {
    ProjectModel& m = w_->model();
    m.curIndex = row_;
    if (const std::optional<Edit> e = dragStepEdit(m, kind_, row_, direction, large))
        w_->editController()->applyStep(*e);
}

int DragField::pointerX(const QMouseEvent* e) const {
    return dc_->mapTo(w_, e->position().toPoint()).x();
}

// --- The value: drag and double click -----------------------------------------------------------

void DragField::entered() {
    clearKeyboardFocus(w_);
    // The durations take Up and Down while the pointer is over them.
    if (kind_ != EditKind::MixedAngleDuration) dc_->setFocus(Qt::MouseFocusReason);
    w_->model().curIndex = row_;
    dc_->setCursor(reacts() ? Qt::SizeHorCursor : Qt::ArrowCursor);
    myMouseX = w_->mapFromGlobal(QCursor::pos()).x();
}

void DragField::pressed(QMouseEvent* e) {
    if (!reacts()) return;
    w_->model().curIndex = row_;
    w_->editController()->beginGesture();
    dragging_ = true;
    // Before the canvas widens under the pointer.
    myMouseX = pointerX(e);
    setDraggingLook(true);
}

// One step per drag event, whatever the distance: only the direction counts.
void DragField::dragged(QMouseEvent* e) {
    if (!dragging_) return;
    const int x = pointerX(e);
    if (x == myMouseX) return;
    step(x > myMouseX ? +1 : -1, shiftIn(e));
    myMouseX = x;
}

void DragField::released() {
    if (!dragging_) return;
    dragging_ = false;
    setDraggingLook(false);
    w_->editController()->endGesture();
}

void DragField::setDraggingLook(bool dragging) {
    // Widened or narrowed about the drag field's centre.
    const int width = dragging ? kDraggingWidth : kRestWidth;
    dc_->setGeometry(back_->x() + back_->width() / 2 - width / 2, dc_->y(), width, dc_->height());
    dc_->setPicture(dragging ? "DragField76SelectAll" : "");
}

void DragField::openForTyping() {
    clearKeyboardFocus(w_);
    w_->model().curIndex = row_;
    showTypingLook(true);
    field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();
}

void DragField::showTypingLook(bool typing) {
    QPalette pal = field_->palette();
    // At rest the field shows the drag field's own background through it.
    pal.setColor(QPalette::Base, typing ? kTypingBackground : QColor(Qt::transparent));
    field_->setPalette(pal);
    field_->setAutoFillBackground(typing);
    const bool arrowsOn = !typing && field_->isEnabled();
    left_->setPicture(arrowsOn ? "PfeilLinks" : "PfeilLinksDisable");
    right_->setPicture(arrowsOn ? "PfeilRechts" : "PfeilRechtsDisable");
    left_->setEnabled(arrowsOn);
    right_->setEnabled(arrowsOn);
    dc_->setVisible(!typing);
    dc_->setEnabled(!typing && field_->isEnabled());
}

// --- Arrows, wheel and keys ---------------------------------------------------------------------

bool DragField::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) return wheel(event);
    // The stored pointers, not a cast of `watched`: an arrow being destroyed is no longer one.
    if (watched == left_) return arrowEvent(left_, event);
    if (watched == right_) return arrowEvent(right_, event);
    if (watched != dc_) return false;
    if (type == QEvent::Enter) entered();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
        if (reacts()) {
            w_->editController()->continueGesture(this);
            step(key->key() == Qt::Key_Up ? +1 : -1, shiftIn(key));
        }
        return true;
    }
    return false;
}

bool DragField::arrowEvent(PictureCanvas* arrow, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !reacts() || heldArrow_) return true;
        // The press is taken; the arrow then steps as a held button does from the start.
        heldArrow_ = arrow;
        w_->editController()->beginGesture();
        step(arrow == right_ ? +1 : -1, shiftIn(e));
        showArrow(arrow, true);
        if (!repeat_) {
            repeat_ = new QTimer(this);
            connect(repeat_, &QTimer::timeout, this, [this] { repeatHeldArrow(); });
        }
        repeat_->start(kFirstRepeatMs);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (heldArrow_ != arrow || !(e->buttons() & Qt::LeftButton)) return true;
        step(arrow == right_ ? +1 : -1, shiftIn(e));
        showArrow(arrow, true);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || heldArrow_ != arrow)
            return true;
        heldArrow_ = nullptr;
        repeat_->stop();
        showArrow(arrow, false);
        w_->editController()->endGesture();
        return true;
    }
    default:
        return false;
    }
}

// A held button that does not move sends no drag events: the repeat stands in for them.
void DragField::repeatHeldArrow() {
    if (!heldArrow_) return;
    step(heldArrow_ == right_ ? +1 : -1,
         QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    showArrow(heldArrow_, true);
    repeat_->start(kRepeatMs);
}

void DragField::showArrow(PictureCanvas* arrow, bool pressed) {
    const bool left = arrow == left_;
    if (pressed)
        arrow->setPicture(left ? "PfeilKreisLinks" : "PfeilKreisRechts");
    else if (arrow->isEnabled())
        arrow->setPicture(left ? "PfeilLinks" : "PfeilRechts");
    else
        arrow->setPicture(left ? "PfeilLinksDisable" : "PfeilRechtsDisable");
}

// The wheel steps the value as the arrows do, a notch at a time; up is more.
bool DragField::wheel(QEvent* event) {
    auto* e = static_cast<QWheelEvent*>(event);
    // While the field is being typed into its value is the typed text.
    if (typing() || !reacts()) return true;
    const QPoint angle = e->angleDelta();
    // Some systems turn a vertical wheel with Shift into a horizontal one.
    wheelDelta_ += angle.y() != 0 ? angle.y() : angle.x();
    while (wheelDelta_ >= kWheelNotch || wheelDelta_ <= -kWheelNotch) {
        const int direction = wheelDelta_ > 0 ? +1 : -1;
        wheelDelta_ -= direction * kWheelNotch;
        w_->editController()->continueGesture(this);
        step(direction, shiftIn(e));
    }
    return true;
}

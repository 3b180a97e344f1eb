#include "prefs/ui/dragvaluelabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <utility>

namespace {

int windowX(const QWidget* w, QPointF local) {
    return w->mapTo(w->window(), local.toPoint()).x();
}

} // namespace

DragValueLabel::DragValueLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::SizeHorCursor);
    // The label takes the focus back when its value is committed.
    setFocusPolicy(Qt::ClickFocus);
}

void DragValueLabel::enterEvent(QEnterEvent* e) {
    myGBLMouseX = windowX(this, e->position());
    QLabel::enterEvent(e);
}

void DragValueLabel::mousePressEvent(QMouseEvent* e) {
    // Steps count from where the press was, not from where the pointer came in.
    myGBLMouseX = windowX(this, e->position());
    stepped_ = false;
    e->accept();
}

void DragValueLabel::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    const int x = windowX(this, e->position());
    if (x == myGBLMouseX) return;
    const int direction = x > myGBLMouseX ? 1 : -1;
    myGBLMouseX = x;
    stepped_ = true;
    emit DragStep(direction, e->modifiers() & Qt::ShiftModifier);
}

void DragValueLabel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && std::exchange(stepped_, false)) emit DragEnded();
}

void DragValueLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton) emit DoubleClick();
}

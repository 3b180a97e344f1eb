#include "prefs/ui/dragvaluelabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <utility>

namespace {

int windowX(const QWidget* w, QPointF local) {
    return w->mapTo(w->window(), local.toPoint()).x();
}

} // namespace

DragValueLabel::DragValueLabel(QWidget* parent) : StaticTextDblClick(parent) {
    setCursor(Qt::SizeHorCursor);
    // The label takes the focus back when its value is committed.
    setFocusPolicy(Qt::ClickFocus);
}

void DragValueLabel::enterEvent(QEnterEvent* e) {
    myGBLMouseX = windowX(this, e->position());
    StaticTextDblClick::enterEvent(e);
}

void DragValueLabel::mousePressEvent(QMouseEvent* e) {
    // Steps count from where the press was, not from where the pointer came in.
    myGBLMouseX = windowX(this, e->position());
    stepped_ = false;
    StaticTextDblClick::mousePressEvent(e);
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
    // A drag is no click: the release that ends one does not count towards a double click.
    if (e->button() == Qt::LeftButton && std::exchange(stepped_, false)) {
        e->accept();
        emit DragEnded();
        return;
    }
    StaticTextDblClick::mouseReleaseEvent(e);
}

#include "ui/controls/togglerequestbox.h"

#include <QMouseEvent>

ToggleRequestBox::ToggleRequestBox(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ToggleRequestBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    held_ = true;
    emit pressed();
}

void ToggleRequestBox::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ToggleRequestBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ToggleRequestBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !held_) return;
    held_ = false;
    emit toggleRequested();
}

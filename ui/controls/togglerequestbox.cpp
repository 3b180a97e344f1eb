/*
 * Replaces the check box's own toggling with requests. A left press emits pressed and sets held_,
 * and the matching release emits toggleRequested. A bare Space press emits toggleRequested too.
 * The checked state is left to the owner.
 */
#include "ui/controls/togglerequestbox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool isBareSpace(const QKeyEvent* e) {
    return e->key() == Qt::Key_Space && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

ToggleRequestBox::ToggleRequestBox(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void ToggleRequestBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A right press or a disabled box leaves held_ false, so its release requests nothing.
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    held_ = true;
    emit pressed();
}

void ToggleRequestBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Treated as a press, so the second click of a double click also requests a toggle on its
    // release.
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

// The box's own Space would check it on the release; here the press asks, once per press.
void ToggleRequestBox::keyPressEvent(QKeyEvent* event) {
    if (!isBareSpace(event)) {
        QCheckBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat() && isEnabled()) emit toggleRequested();
}

// The Space release is accepted as well, so the base check box never handles either half of a
// Space.
void ToggleRequestBox::keyReleaseEvent(QKeyEvent* event) {
    if (isBareSpace(event)) {
        event->accept();
        return;
    }
    QCheckBox::keyReleaseEvent(event);
}

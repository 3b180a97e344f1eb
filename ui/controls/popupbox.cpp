/*
 * Sends wheel events to an optional target instead of changing the choice, clears the window's
 * focus before a press, and reports the pointer leaving only while the list is closed.
 */
#include "ui/controls/popupbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>

PopupBox::PopupBox(QWidget* parent) : QComboBox(parent) {}

void PopupBox::mousePressEvent(QMouseEvent* event) {
    if (QWidget* f = QApplication::focusWidget(); f && window()->isAncestorOf(f)) f->clearFocus();
    QComboBox::mousePressEvent(event);
}

void PopupBox::wheelEvent(QWheelEvent* event) {
    // QPointer becomes null once the target is destroyed, and the box then falls back to its own
    // wheel handling.
    if (!wheelTarget_) {
        QComboBox::wheelEvent(event);
        return;
    }
    QApplication::sendEvent(wheelTarget_, event);
    event->accept();
}

void PopupBox::leaveEvent(QEvent* event) {
    // Going into the open list is not leaving.
    if (!view()->isVisible()) emit pointerLeft();
    QComboBox::leaveEvent(event);
}

/*
 * Adds keyboard access to a picture canvas: Tab reaches it, a focus change repaints it so that the
 * frame appears or vanishes, and a bare Space emits keyToggled once per press.
 */
#include "ui/controls/toggleicon.h"

#include <QKeyEvent>
#include <QPainter>

ToggleIcon::ToggleIcon(QWidget* parent) : PictureCanvas(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void ToggleIcon::paintEvent(QPaintEvent* event) {
    PictureCanvas::paintEvent(event);
    if (!hasFocus()) return;
    // The icons are 12 px: the frame lies on their edge, in the selection colour.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ToggleIcon::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        event->accept();
        // Auto-repeats, and a Space on a disabled icon, are still accepted, so a held Space
        // neither toggles again nor passes to the parent.
        if (!event->isAutoRepeat() && isEnabled()) emit keyToggled();
        return;
    }
    PictureCanvas::keyPressEvent(event);
}

void ToggleIcon::focusInEvent(QFocusEvent* event) {
    update();
    PictureCanvas::focusInEvent(event);
}

void ToggleIcon::focusOutEvent(QFocusEvent* event) {
    update();
    PictureCanvas::focusOutEvent(event);
}

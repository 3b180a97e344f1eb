/*
 * Turns pointer entry, press and leave into signals for an owner that lays a pop-up over the
 * label. From the keyboard the label is reached with Tab, and keys approved by opensPopup ask for
 * the pop-up. Focus is shown by switching the label to the palette's highlight roles.
 */
#include "ui/controls/popuplabel.h"

#include <QKeyEvent>

PopupLabel::PopupLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::TabFocus);
}

bool PopupLabel::opensPopup(const QKeyEvent& e) {
    // The keypad flag is masked off so that keypad Enter counts as a bare Enter; any other
    // modifier, as in Shift+Space, opens nothing.
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    switch (e.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::NoModifier;
    case Qt::Key_Down:
        return mods == Qt::AltModifier;
    default:
        return false;
    }
}

void PopupLabel::enterEvent(QEnterEvent* event) {
    if (isEnabled()) emit pointerEntered();
    QLabel::enterEvent(event);
}

void PopupLabel::leaveEvent(QEvent* event) {
    if (isEnabled()) emit pointerLeft();
    QLabel::leaveEvent(event);
}

void PopupLabel::mousePressEvent(QMouseEvent* event) {
    if (isEnabled()) emit pressed();
    QLabel::mousePressEvent(event);
}

void PopupLabel::keyPressEvent(QKeyEvent* event) {
    if (isEnabled() && opensPopup(*event)) {
        emit openRequested();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PopupLabel::focusInEvent(QFocusEvent* event) {
    showFocus(true);
    QLabel::focusInEvent(event);
}

void PopupLabel::focusOutEvent(QFocusEvent* event) {
    showFocus(false);
    QLabel::focusOutEvent(event);
}

// The selection colours over the whole label: plain to see on the light and dark panels.
void PopupLabel::showFocus(bool focused) {
    // Without auto-fill the Highlight background role would not be painted; turning it off lets
    // the parent's background show again.
    setAutoFillBackground(focused);
    setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
    setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
}

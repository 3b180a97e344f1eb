#pragma once
// Files dragged onto a window. The commands that take them watch the whole application, because a
// drag goes to the innermost widget that takes drops (a text field as much as the window), and
// answer only for the window they belong to.

#include <functional>

class QDropEvent;
class QEvent;
class QObject;
class QWidget;

// The widget of `window` that a drag or drop event is over; nothing for any other event or window.
QWidget* dragTargetIn(const QWidget* window, QObject* watched, const QEvent* event);

// Takes the drag as a copy. On the drop itself `take` runs once the drop is over, so that the
// drag's source is not kept waiting and the widget under the drop may change meanwhile.
void takeDrop(QDropEvent* drop, QObject* context, std::function<void()> take);

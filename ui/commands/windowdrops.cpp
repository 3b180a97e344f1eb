/*
 * Recognises drag events over a given window's widgets and accepts them as copies, deferring a
 * drop's work.
 */
#include "ui/commands/windowdrops.h"

#include <QDropEvent>
#include <QWidget>

#include <utility>

QWidget* dragTargetIn(const QWidget* window, QObject* watched, const QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return nullptr;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    // A widget of another top-level window, or an object that is no widget, yields null.
    return target && target->window() == window ? target : nullptr;
}

void takeDrop(QDropEvent* drop, QObject* context, std::function<void()> take) {
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (drop->type() == QEvent::Drop)
        QMetaObject::invokeMethod(context, std::move(take), Qt::QueuedConnection);
}

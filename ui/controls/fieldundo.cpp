#include "ui/controls/fieldundo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

FieldUndoRouter::FieldUndoRouter(QWidget* window) : QObject(window), window_(window) {
    // The fields of rows built later are covered too.
    qApp->installEventFilter(this);
}

bool FieldUndoRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !window_->isAncestorOf(field)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
        // Not taken by the field: the shortcut of the window's menu gets the key.
        event->ignore();
        return true;
    }
    return false;
}

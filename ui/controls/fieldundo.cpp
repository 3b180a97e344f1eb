/*
 * Watches a panel's line edits for shortcut overrides and releases the undo or redo keys that the
 * field cannot act on.
 */
#include "ui/controls/fieldundo.h"

#include <QKeyEvent>
#include <QLineEdit>

FieldUndoRouter::FieldUndoRouter(QWidget* panel) : QObject(panel) {
    for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
        field->installEventFilter(this);
        field->setAcceptDrops(false);
    }
}

bool FieldUndoRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
        // Not taken by the field: the shortcut of the window's menu gets the key.
        event->ignore();
        // True stops the event before the field, which would otherwise claim the key; everything
        // else reaches the field as usual.
        return true;
    }
    return false;
}

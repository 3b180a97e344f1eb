#include "ui/keyfilter.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool isDigit(const QKeyEvent& e) {
    const QString t = e.text();
    return t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
}

bool isKeypadPoint(const QKeyEvent& e) {
    return (e.modifiers() & Qt::KeypadModifier) &&
           (e.key() == Qt::Key_Period || e.key() == Qt::Key_Comma);
}

// Moving, deleting and leaving the field.
bool isEditingKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Moving the cursor and selecting change no text: Home, End, Shift with the arrows, Ctrl+A.
bool movesOrSelects(const QKeyEvent& e) {
    if (e.matches(QKeySequence::SelectAll)) return true;
    return e.key() == Qt::Key_Home || e.key() == Qt::Key_End;
}

} // namespace

KeyVerdict typedValueKey(const QKeyEvent& e, KeyField field, bool resetting) {
    if (resetting) return KeyVerdict::Pass;
    if (isDigit(e) || movesOrSelects(e)) return KeyVerdict::Pass;
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    const int key = e.key();
    switch (field) {
    case KeyField::Count:
        // A count is a whole number: the separators have no place in it.
        if (isEditingKey(key)) return KeyVerdict::Pass;
        break;
    case KeyField::Setting:
    case KeyField::Average:
        if (isKeypadPoint(e) || key == Qt::Key_Comma || key == Qt::Key_Period || isEditingKey(key))
            return KeyVerdict::Pass;
        break;
    case KeyField::Time:
        if ((key == Qt::Key_Period && !keypad) || isEditingKey(key)) return KeyVerdict::Pass;
        break;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return KeyVerdict::Commit;
    return KeyVerdict::Swallow;
}

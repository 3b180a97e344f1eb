#include "ui/controls/valuefield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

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

// The field's own history and the clipboard: what a paste brings is checked as a whole (see
// pasteFiltered), what an undo brings back was typed.
bool isHistoryOrClipboard(const QKeyEvent& e) {
    for (QKeySequence::StandardKey k : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy,
                                        QKeySequence::Cut, QKeySequence::Paste})
        if (e.matches(k)) return true;
    return false;
}

// The characters a key may add to a field of each kind. Decimal numbers take either separator
// (a typed comma reads as a point); a duration takes the main keyboard's period, which reads as
// a colon.
bool addsAllowedCharacter(const QKeyEvent& e, ValueKind kind) {
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    switch (kind) {
    case ValueKind::Count:
        return false;
    case ValueKind::Number:
        return isKeypadPoint(e) || key == Qt::Key_Comma || key == Qt::Key_Period;
    case ValueKind::TimeCode:
        return key == Qt::Key_Period && !keypad;
    }
    return false;
}

} // namespace

KeyVerdict valueKey(const QKeyEvent& e, ValueKind kind) {
    // Return and Enter commit. No standard key of the platform's bindings uses them, so they
    // are decided before those bindings are asked.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return KeyVerdict::Commit;
    if (isDigit(e) || movesOrSelects(e) || isEditingKey(e.key()) || addsAllowedCharacter(e, kind) ||
        isHistoryOrClipboard(e))
        return KeyVerdict::Pass;
    return KeyVerdict::Swallow;
}

QValidator* makeValueValidator(ValueKind kind, QObject* parent) {
    const char* pattern = "[0-9]*";
    switch (kind) {
    case ValueKind::Count:
        break;
    case ValueKind::Number:
        pattern = "[0-9.,]*";
        break;
    case ValueKind::TimeCode:
        pattern = "[0-9.:]*";
        break;
    }
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)),
                                           parent);
}

ValueField::ValueField(QWidget* parent) : QLineEdit(parent) {
    setKind(ValueKind::Number);
}

void ValueField::setKind(ValueKind kind) {
    kind_ = kind;
    if (QValidator* old = const_cast<QValidator*>(validator())) old->deleteLater();
    setValidator(makeValueValidator(kind, this));
}

void ValueField::pasteFiltered() {
    if (isReadOnly()) return;
    // The spaces around a copied number are no part of it; anything else the field cannot hold
    // leaves the field as it was (the validator refuses the paste whole).
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (!pasted.isEmpty()) insert(pasted);
}

void ValueField::keyPressEvent(QKeyEvent* event) {
    switch (valueKey(*event, kind_)) {
    case KeyVerdict::Swallow:
        event->accept();
        return;
    case KeyVerdict::Pass:
        if (event->matches(QKeySequence::Paste)) {
            pasteFiltered();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    case KeyVerdict::Commit:
        if (leavesOnReturn_) {
            // The commit is this key's; the focus-out that follows commits nothing more.
            emit committed(text());
            leaving_ = true;
            clearFocus();
            leaving_ = false;
            event->accept();
            return;
        }
        emit committed(text());
        selectAll();
        QLineEdit::keyPressEvent(event);
        return;
    }
}

// A value is one word: a double click takes all of it, not the part between its separators.
void ValueField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    selectAll();
}

void ValueField::focusOutEvent(QFocusEvent* event) {
    if (!leaving_) emit committed(text());
    QLineEdit::focusOutEvent(event);
}

#pragma once
// A field for a typed value: the one key filter of every number field of the window and the
// preferences window, a validator per kind of value, and a commit when Return is pressed or the
// field is left.

#include <QLineEdit>

class QKeyEvent;
class QValidator;

// What a field holds. The key filter and the validator follow from it.
enum class ValueKind {
    Count,    // a whole number: digits only
    Number,   // a decimal number (rates, sizes, percentages): digits and "." or ","
    TimeCode, // a duration, typed as digits (the field shows "hh:mm:ss")
};

// What a field does with a key: pass it to the field, commit the field (Return or keypad Enter),
// or swallow it. Digits and the keys that move, select and delete always pass, and so do the
// field's undo and redo and the clipboard's keys; keys that would change the text otherwise (a
// letter) are swallowed.
enum class KeyVerdict { Pass, Commit, Swallow };
KeyVerdict valueKey(const QKeyEvent& event, ValueKind kind);

// The texts a field of the kind may hold: what the key filter lets through, and the separators
// the program itself shows ("00:10:00", "9,80"). A paste that would make anything else is
// refused whole.
QValidator* makeValueValidator(ValueKind kind, QObject* parent);

class ValueField : public QLineEdit {
    Q_OBJECT
  public:
    explicit ValueField(QWidget* parent = nullptr);

    void setKind(ValueKind kind);
    ValueKind kind() const { return kind_; }
    // On Return the field commits and keeps the focus with its text selected (as a settings
    // field does), or commits and gives the focus up (as a drag field's value does).
    void setLeavesOnReturn(bool leaves) { leavesOnReturn_ = leaves; }
    // Pastes the clipboard's text without the spaces around it, when the field can hold it all.
    void pasteFiltered();

  signals:
    // Return was pressed, or the field lost the focus.
    void committed(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    ValueKind kind_ = ValueKind::Number;
    bool leavesOnReturn_ = false;
    bool leaving_ = false; // Return is taking the focus away
};

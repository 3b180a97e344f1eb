#pragma once
// Copying the engine's texts into widgets: the engine speaks std::string (UTF-8), Qt QString.

#include <QString>

#include <string>

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A window title that shows `name` as it is, followed by the placeholder of the unsaved-changes
// mark: Qt reads "[*]" as that placeholder and "[*][*]" as the text "[*]".
inline QString titleWithMark(QString name) {
    return name.replace(QLatin1String("[*]"), QLatin1String("[*][*]")) + QLatin1String("[*]");
}

// Sets a widget's text only when it differs, so an unchanged row costs no relayout or repaint.
template <typename T> void setTextIfChanged(T* w, const std::string& text) {
    const QString t = qs(text);
    if (w->text() != t) w->setText(t);
}

// A text longer than its field shows its start ("Summer at the La", not "ummer at the Lake"),
// except while the user works in the field.
template <typename T> void showStartUnlessTyping(T* field) {
    // The window's focus, which an inactive window keeps for when it is active again.
    if (field->window()->focusWidget() != field && field->cursorPosition() != 0)
        field->setCursorPosition(0);
}

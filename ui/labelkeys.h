#pragma once
// The row labels that a floating pop-up serves (content type, video type, audio tracks) taken
// from the keyboard: they sit in the row's tab order, show when they have the focus, and open
// their pop-up with Space, Return or Alt+Down.

class AssetRow;
class QKeyEvent;
class QLabel;

// Makes the row's labels focusable and puts the row's controls in the order of the row's
// columns: count, name, content and video type, duration, rate, angles, audio, subtitles.
void setRowTabOrder(AssetRow* row);

// Whether a key opens the pop-up of a focused label.
bool opensLabelPopup(const QKeyEvent& key);

// Shows or hides a label's keyboard focus.
void showLabelFocus(QLabel* label, bool focused);

#pragma once
// Fonts that fit the window's small design rectangles: the 9 pt system font is kept wherever
// the text fits, and only the tight controls get the condensed cut, a half point smaller at a
// time, until their widest expected text fits.

#include <QFont>
#include <QString>
#include <QStringList>

// `base` itself when `sample` fits into `available` pixels; otherwise the condensed cut of the
// same face, shrunk until it fits (never below `minPoints`).
QFont fittedFont(QFont base, const QString& sample, int available, qreal minPoints = 6.5);

class QLabel;

// Sets a label's text unless it already shows it; a text that outgrows the label (the megabits of
// a badly overfull disc reach eight or nine digits) is set in the fitted cut of the label's own
// font, leaving `margin` pixels free, so that it is never clipped to a wrong-looking number.
// Such numbers may go down to 4 pt: small, but whole (only absurd projects reach 10^13 MBit).
void setFittedText(QLabel* label, const QString& text, int margin = 0);

class QComboBox;

// Gives a pop-up menu the fitted cut in which every one of `texts` fits its closed box.
void fitComboBox(QComboBox* box, const QStringList& texts);

// What the window's style takes from a control's width, leaving the rest for its text: a framed
// line edit's frame and margins, a check box's indicator and spacing, a closed pop-up menu's
// frame, margins and arrow.
inline constexpr int kFramedFieldPadding = 8;
inline constexpr int kCheckBoxIndicator = 19;
inline constexpr int kComboBoxPadding = 26;

/*
 * Returns the given font if the sample fits the width; otherwise a condensed family, shrunk in
 * half-point steps.
 */
#include "fontfit.h"

#include <QFontMetrics>

QFont fittedFont(QFont base, const QString& sample, int available) {
    if (QFontMetrics(base).horizontalAdvance(sample) <= available) return base;
    QFont f = base;
    f.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    qreal points = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    f.setPointSizeF(points);
    // Stops at 6.5 points even if the text still overflows; a zero or negative size starts at 9.
    while (QFontMetrics(f).horizontalAdvance(sample) > available && points > 6.5) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    return f;
}

#include "ui/controls/fontfit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QVariant>

namespace {
constexpr qreal kSmallestNumberPoints = 4.0;
}

QFont fittedFont(QFont base, const QString& sample, int available, qreal minPoints) {
    if (QFontMetrics(base).horizontalAdvance(sample) <= available) return base;
    QFont f = base;
    f.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    qreal points = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    f.setPointSizeF(points);
    while (QFontMetrics(f).horizontalAdvance(sample) > available && points > minPoints) {
        points -= 0.5;
        f.setPointSizeF(points);
    }
    return f;
}

void setFittedText(QLabel* label, const QString& text, int margin) {
    if (label->text() == text) return;
    // The font the label was built with is kept aside, so a shorter text gets it back.
    QVariant base = label->property("quorvexBaseFont");
    if (!base.isValid()) {
        base = label->font();
        label->setProperty("quorvexBaseFont", base);
    }
    const QFont fitted =
        fittedFont(base.value<QFont>(), text, label->width() - margin, kSmallestNumberPoints);
    if (fitted != label->font()) label->setFont(fitted);
    label->setText(text);
}

void fitComboBox(QComboBox* box, const QStringList& texts) {
    const QFontMetrics fm(box->font());
    QString widest;
    for (const QString& t : texts)
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
    box->setFont(fittedFont(box->font(), widest, box->width() - kComboBoxPadding));
}

#include "ui/controls/fontfit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QVariant>

#include <map>

namespace {
constexpr qreal kSmallestNumberPoints = 4.0;
constexpr qreal kStartPoints = 9.0;
constexpr qreal kPointStep = 0.5;

// The condensed cut of `base`'s face at `points`.
QFont condensedCut(const QFont& base, qreal points) {
    QFont f = base;
    f.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    f.setPointSizeF(points);
    return f;
}

// `base` when `sample` fits; otherwise the condensed cut from the base size down, half a point
// at a time, until it fits or reaches `minPoints`. `cut(points)` gives the cut at a size.
template <class Cut>
QFont fitted(const QFont& base, const QString& sample, int available, qreal minPoints, Cut cut) {
    if (QFontMetrics(base).horizontalAdvance(sample) <= available) return base;
    qreal points = base.pointSizeF() > 0 ? base.pointSizeF() : kStartPoints;
    QFont f = cut(points);
    while (QFontMetrics(f).horizontalAdvance(sample) > available && points > minPoints) {
        points -= kPointStep;
        f = cut(points);
    }
    return f;
}

// What a label's fitting keeps between its texts: the font the label was built with (a shorter
// text gets it back) and the cuts measured so far. A font object resolves its font engine once,
// so measuring with the same object again skips the font database: a total that changes on
// every edit is measured, not looked up again.
class LabelFit : public QObject {
  public:
    explicit LabelFit(QLabel* label) : QObject(label), base(label->font()) {}

    static LabelFit& of(QLabel* label) {
        static const char* const kProperty = "quorvexLabelFit";
        if (auto* fit = static_cast<LabelFit*>(label->property(kProperty).value<QObject*>()))
            return *fit;
        auto* fit = new LabelFit(label);
        label->setProperty(kProperty, QVariant::fromValue<QObject*>(fit));
        return *fit;
    }

    const QFont& cut(qreal points) {
        const auto key = static_cast<int>(points / kPointStep);
        auto it = cuts.find(key);
        if (it == cuts.end()) it = cuts.emplace(key, condensedCut(base, points)).first;
        return it->second;
    }

    const QFont base;

  private:
    std::map<int, QFont> cuts; // by half points
};

} // namespace

QFont fittedFont(QFont base, const QString& sample, int available, qreal minPoints) {
    return fitted(base, sample, available, minPoints,
                  [&base](qreal points) { return condensedCut(base, points); });
}

void setFittedText(QLabel* label, const QString& text, int margin) {
    if (label->text() == text) return;
    LabelFit& fit = LabelFit::of(label);
    const QFont font = fitted(fit.base, text, label->width() - margin, kSmallestNumberPoints,
                              [&fit](qreal points) { return fit.cut(points); });
    if (font != label->font()) label->setFont(font);
    label->setText(text);
}

void fitComboBox(QComboBox* box, const QStringList& texts) {
    const QFontMetrics fm(box->font());
    QString widest;
    for (const QString& t : texts)
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
    box->setFont(fittedFont(box->font(), widest, box->width() - kComboBoxPadding));
}

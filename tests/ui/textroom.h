#pragma once
// How much room a control leaves for its text, as the style lays the control out, and the
// controls under a widget whose text does not fit: the measure the window's own fitting code
// (its paddings in ui/controls/fontfit.h) is checked against.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

namespace textroom {

// The width of the widest line of a text.
inline int textWidth(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The room for the text of a control, in pixels; -1 for a control this check does not know.
inline int room(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->contentsRect().width() - 2 * l->margin();
    if (auto* c = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = c->text();
        // The caption starts where the contents do and may use the box's last pixel.
        return c->width() - c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).left();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // The box draws its label a pixel inside the edit field and clips it at the field's end.
        return c->style()
                   ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
                   .width() -
               1;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins m = e->textMargins();
        // QLineEdit keeps two pixels free at each side of its text.
        return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() -
               m.right() - 4;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->width() - 16;
    return -1;
}

// The texts a control can show: every item of a pop-up menu, else its one text.
inline QStringList texts(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return {l->text()};
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return {b->text()};
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return {e->text()};
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return {g->title()};
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        return items;
    }
    return {};
}

// "name: text (width > room)" for every text under `root` that outgrows its control. Controls
// hidden on purpose are left out; the rows out of view are there all the same.
inline QStringList misfits(const QWidget* root) {
    QStringList found;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(w->parentWidget())) continue;
        // A label that wraps its words needs the height of its lines.
        if (auto* l = qobject_cast<const QLabel*>(w); l && l->wordWrap()) {
            const int needed = l->heightForWidth(l->width());
            if (!l->text().isEmpty() && needed > l->height())
                found << QStringLiteral("%1: \"%2\" (%3 lines high > %4)")
                             .arg(w->objectName(), l->text())
                             .arg(needed)
                             .arg(l->height());
            continue;
        }
        const int r = room(w);
        if (r < 0) continue;
        for (const QString& t : texts(w)) {
            const int width = textWidth(w->font(), t);
            if (!t.isEmpty() && width > r)
                found << QStringLiteral("%1: \"%2\" (%3 > %4)")
                             .arg(w->objectName(), t)
                             .arg(width)
                             .arg(r);
        }
    }
    return found;
}

} // namespace textroom

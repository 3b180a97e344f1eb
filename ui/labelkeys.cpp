/*
 * Gives a row's pop-up labels keyboard access: a focus policy and a place in the tab chain, a test
 * for the keys that open their pop-up, and a focus look drawn with the palette.
 */
#include "ui/labelkeys.h"

#include "ui/assetrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <vector>

void setRowTabOrder(AssetRow* r) {
    // TabFocus lets the labels take the focus from Tab only, not from clicks, so mouse gestures on
    // them are unchanged.
    for (QLabel* l : {r->STContentType, r->STVideoType}) l->setFocusPolicy(Qt::TabFocus);
    for (QLabel* l : r->STAudio) l->setFocusPolicy(Qt::TabFocus);
    std::vector<QWidget*> order = {
        r->EditFieldAnzahl, r->EditFieldName,      r->STContentType,
        r->STVideoType,     r->EditFieldMinute,    r->EditFieldAvarage,
        r->PopupAngles,     r->CheckBoxMixedAngle, r->EditFieldMinuteMixedAngle};
    order.insert(order.end(), r->STAudio.begin(), r->STAudio.end());
    order.push_back(r->PopupSubs);
    // Each widget is chained to the next, so the tab order is exactly the vector's order.
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

bool opensLabelPopup(const QKeyEvent& e) {
    // The keypad flag is dropped so that keypad Enter counts as Return with no modifier.
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    switch (e.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::NoModifier;
    case Qt::Key_Down:
        return mods == Qt::AltModifier;
    default:
        return false;
    }
}

void showLabelFocus(QLabel* label, bool focused) {
    // The selection colours over the whole label: plain to see on the light and dark panels.
    label->setAutoFillBackground(focused);
    label->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
    label->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
}

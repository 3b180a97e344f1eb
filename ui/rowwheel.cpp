/*
 * An event filter that sends every wheel event from the rows, their two pop-ups and the window's
 * three pop-ups to the vertical scroll bar.
 */
#include "ui/rowwheel.h"

#include "ui/assetrow.h"
#include "ui/window1.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

RowWheel::RowWheel(Window1* window) : QObject(window), w_(window) {
    setObjectName(QStringLiteral("RowWheel"));
    for (int i = 0; i < w_->builtRowCount(); ++i) watchRow(w_->builtRow(i));
    for (QComboBox* c : {w_->PopupContentType, w_->PopUpVideoType, w_->PopUpAudioType})
        c->installEventFilter(this);
}

void RowWheel::watchRow(AssetRow* r) {
    r->installEventFilter(this);
    for (QComboBox* c : {r->PopupAngles, r->PopupSubs}) c->installEventFilter(this);
}

bool RowWheel::eventFilter(QObject*, QEvent* event) {
    // Every other event passes through unchanged.
    if (event->type() != QEvent::Wheel) return false;
    // The scroll bar turns the wheel into rows, one row a notch.
    QApplication::sendEvent(w_->ScrollBarVertical, event);
    // Returning true keeps the wheel from the watched widget itself.
    return true;
}

// The window's rows: one AssetRow per row of the project, built in the rows' order and only when
// needed. The rows in view are built before the window paints; the others follow from the event
// loop in short slices, so that opening a long project costs no more than a short one and the
// window answers while they are built. row(i) builds at once what is still missing up to row i.

#include "ui/window1.h"

#include "engine/rowcontrols.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/editgestures.h"
#include "ui/labelkeys.h"
#include "ui/picturecanvas.h"
#include "ui/rowwheel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace {

// How long one slice of building in the background may keep the event loop.
constexpr int kBuildSliceMs = 8;

} // namespace

AssetRow* Window1::row(int i) {
    Q_ASSERT(i >= 0 && i < rowCount());
    buildRowsUpTo(i);
    // Out of view a row may be behind the project; whoever asks for it gets it up to date.
    if (staleRows_[static_cast<std::size_t>(i)]) showRow(i);
    return rows_[static_cast<std::size_t>(i)];
}

void Window1::buildRowsUpTo(int last) {
    last = std::min(last, rowCount() - 1);
    while (builtRowCount() <= last) buildRow(builtRowCount());
}

AssetRow* Window1::buildRow(int i) {
    auto* r = new AssetRow(content_, i);
    // Under the frame that covers the rows' overflow, scrolled as the rows already built are.
    r->stackUnder(AbdeckungLinks);
    r->move(20 - ScrollBarWaagerecht->value(), rowTop(i));
    connect(r, &AssetRow::helpFieldEntered, this,
            [this](int row, QWidget* field) { updateRowHelp(row, field); });
    connect(r, &AssetRow::labelHovered, this,
            [this](int row, QLabel* label) { placePopupOver(row, label); });
    r->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(r, &QWidget::customContextMenuRequested, this, [this, r](const QPoint& pos) {
        emit rowMenuRequested(r->index(), r->mapToGlobal(pos));
    });
    rows_.push_back(r);
    staleRows_.push_back(false);
    if (editGestures_) editGestures_->connectRow(r);
    if (rowWheel_) rowWheel_->watchRow(r);
    // In the tab order the rows follow the settings bands, each after the row before it.
    QWidget* before = RomDataValue2;
    if (i > 0) before = rows_[static_cast<std::size_t>(i - 1)]->PopupSubs;
    QWidget::setTabOrder(before, r->EditFieldAnzahl);
    setRowTabOrder(r);

    showRow(i);
    if (inactive_) r->setBackdrop(inactiveBackdropName(SprachModul::kCurLang()));
    applyRowVisibility(r);
    return r;
}

void Window1::buildPendingRows() {
    QElapsedTimer slice;
    slice.start();
    while (builtRowCount() < rowCount() && slice.elapsed() < kBuildSliceMs)
        buildRow(builtRowCount());
    if (builtRowCount() < rowCount()) rowBuilder_->start();
}

void Window1::matchRowsToProject() {
    const int wanted = rowCount();
    // Rows gained are built when they come into view (placeRows), or after the next paint.
    if (builtRowCount() <= wanted) return;
    // Nothing may keep pointing into a row that goes: focus, the floating pop-ups, the gestures.
    if (QWidget* f = QApplication::focusWidget(); f && content_->isAncestorOf(f)) f->clearFocus();
    parkPopups();
    popupLabels_.fill(nullptr);
    while (builtRowCount() > wanted) {
        AssetRow* r = rows_.back();
        rows_.pop_back();
        staleRows_.pop_back();
        editGestures_->forgetRow(r->index());
        r->hide();
        // The row may be in the middle of delivering the event that replaced the project.
        r->deleteLater();
    }
}

// The window's rows: one AssetRow per row of the project, built at start and again when an
// opened project has another row count.

#include "ui/window1.h"

#include "engine/rowcontrols.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/editgestures.h"
#include "ui/picturecanvas.h"
#include "ui/rowwheel.h"

#include <QApplication>
#include <QScrollBar>

AssetRow* Window1::addRow(int i) {
    auto* r = new AssetRow(content_, i);
    r->move(20, 220 + 100 * i);
    r->setBackdrop(rowBackdropName(model_.row(i), i, SprachModul::kCurLang()));
    connect(r, &AssetRow::helpFieldEntered, this,
            [this](int row, QWidget* field) { updateRowHelp(row, field); });
    connect(r, &AssetRow::labelHovered, this,
            [this](int row, QLabel* label) { placePopupOver(row, label); });
    r->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(r, &QWidget::customContextMenuRequested, this, [this, r](const QPoint& pos) {
        emit rowMenuRequested(r->index(), r->mapToGlobal(pos));
    });
    rows_.push_back(r);
    return r;
}

void Window1::matchRowsToProject() {
    const int wanted = model_.rowCount();
    if (wanted == rowCount()) return;
    // Nothing may keep pointing into a row that goes: focus, the floating pop-ups, the gestures.
    if (QWidget* f = QApplication::focusWidget(); f && content_->isAncestorOf(f)) f->clearFocus();
    parkPopups();
    popupLabels_.fill(nullptr);
    while (rowCount() > wanted) {
        AssetRow* r = rows_.back();
        rows_.pop_back();
        editGestures_->forgetRow(r->index());
        r->hide();
        // The row may be in the middle of delivering the event that replaced the project.
        r->deleteLater();
    }
    rows_.reserve(static_cast<std::size_t>(wanted));
    while (rowCount() < wanted) {
        AssetRow* r = addRow(rowCount());
        // Under the frame that covers the rows' overflow, as the rows built at start are.
        r->stackUnder(AbdeckungLinks);
        r->move(20 - ScrollBarWaagerecht->value(), r->y());
        editGestures_->connectRow(r);
        if (auto* wheel = findChild<RowWheel*>(QString(), Qt::FindDirectChildrenOnly))
            wheel->watchRow(r);
    }
    // Rows kept stay behind the model where they were; the caller shows the rows built.
    staleRows_.resize(static_cast<std::size_t>(wanted), false);
}

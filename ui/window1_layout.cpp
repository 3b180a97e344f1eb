// Row placement by the vertical scroll bar, the row area by window height, the horizontal scroll
// bars by width, sideways scrolling, the screen fit and the row backgrounds.

#include "ui/window1.h"

#include "engine/rowcontrols.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/doubleclick.h"
#include "ui/picturecanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kRowAreaTop = 220;

} // namespace

// Each 100 pixels of content height above 550 adds one row slot and moves every measure down by
// 100. For example, h = 700 gives the second-smallest area, with 2 slots. Below 550 there is no
// row area, and callers leave the row frame as it is.
std::optional<Window1::RowArea> Window1::rowAreaForHeight(int h) {
    if (h >= 850) return RowArea{4, 418, 401, 417, 620, 621};
    if (h >= 750) return RowArea{3, 318, 301, 317, 520, 521};
    if (h >= 650) return RowArea{2, 218, 201, 217, 420, 421};
    if (h >= 550) return RowArea{1, 118, 101, 117, 320, 321};
    return std::nullopt;
}

// The width and height are clamped once to the content limits, and the window gets that size plus
// the menu bar's height.
void Window1::resizeContent(int width, int height) {
    // The window is the content plus the menu bar; its size limits follow the content's.
    const int extra = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(std::clamp(width, kMinWidth, kMaxWidth),
           std::clamp(height, kMinHeight, kMaxHeight) + extra);
    // A hidden window does not pass the resize on to its content, so the content is compared with
    // the clamped size and set directly.
    if (content_->size() != QSize(std::clamp(width, kMinWidth, kMaxWidth),
                                  std::clamp(height, kMinHeight, kMaxHeight))) {
        // Not yet laid out (hidden window): size the content directly.
        content_->resize(std::clamp(width, kMinWidth, kMaxWidth),
                         std::clamp(height, kMinHeight, kMaxHeight));
    }
    ResizingWindow();
}

// The three shared pop-ups are moved off the content's left edge. Callers do this before rows or
// groups move, so that a pop-up placed over one row's label is not left standing over another.
void Window1::parkPopups() {
    for (QComboBox* c : {PopupContentType, PopUpVideoType, PopUpAudioType}) c->move(-180, 0);
}

// A row is shown only while it lies wholly inside the row area.
void Window1::applyRowVisibility(AssetRow* r) const {
    // The bottom test subtracts one row height, so a row that would reach past the bottom line is
    // hidden rather than cut.
    const int top = r->y();
    r->setVisible(top >= kRowAreaTop && top <= StrichWaagerechtUnten->y() - AssetRow::kHeight);
}

// For example, at value 3, row 2 sits at exactly kRowAreaTop, and row 0 sits two row heights above
// it, which is outside the area. Values below 1 count as 1.
int Window1::rowTop(int i) const {
    // Scroll value v puts row v - 1 at the top of the row area.
    return kRowAreaTop + AssetRow::kHeight * (i + 1 - std::max(1, ScrollBarVertical->value()));
}

// With room for n rows between kRowAreaTop and the bottom line, value 1 gives n - 1, the last of
// rows 0 to n - 1.
int Window1::lastRowInView() const {
    const int v = std::max(1, ScrollBarVertical->value());
    return v - 2 + (StrichWaagerechtUnten->y() - kRowAreaTop) / AssetRow::kHeight;
}

// Rows are built only up to the last one in view. A row marked stale is refreshed only once it is
// visible, so hidden rows do not pay for a refresh.
void Window1::placeRows() {
    if (QWidget* f = QApplication::focusWidget(); f && content_->isAncestorOf(f)) f->clearFocus();
    parkPopups();
    buildRowsUpTo(lastRowInView());
    for (AssetRow* r : rows_) {
        r->move(r->x(), rowTop(r->index()));
        applyRowVisibility(r);
        if (!r->isHidden() && staleRows_[static_cast<std::size_t>(r->index())]) showRow(r->index());
    }
}

// Nothing scrolls when there is no row area or the index is out of range.
void Window1::revealRow(int i) {
    const auto area = rowAreaForHeight(content_->height());
    if (!area || i < 0 || i >= rowCount()) return;
    // Row i stands in view for scroll values from i + 2 - rows to i + 1.
    const int v = ScrollBarVertical->value();
    // For example, with 3 slots, row 10 and value 5, the first test fails, and 10 + 2 - 3 = 9 > 5.
    // The value becomes 9, which shows rows 8 to 10 with row 10 at the bottom.
    if (i + 1 < v)
        ScrollBarVertical->setValue(i + 1);
    else if (i + 2 - area->rows > v)
        ScrollBarVertical->setValue(i + 2 - area->rows);
}

// When the height has no row area, the row frame keeps its old measures, but the anchored controls
// and the sideways scroll bars still follow the new size.
void Window1::ResizingWindow() {
    parkPopups();
    const int w = content_->width();
    const int h = content_->height();
    if (const auto area = rowAreaForHeight(h)) {
        AbdeckungLinks->resize(AbdeckungLinks->width(), area->cover);
        AbdeckungRechts->resize(AbdeckungRechts->width(), area->cover);
        ScrollBarVertical->resize(ScrollBarVertical->width(), area->scrollBar);
        StrichSenkrechtLinks->resize(1, area->edgeLine);
        StrichSenkrechtRechts->resize(1, area->edgeLine);
        StrichWaagerechtUnten->move(StrichWaagerechtUnten->x(), area->bottomLine);
        ScrollBarWaagerecht->move(ScrollBarWaagerecht->x(), area->rowScrollBar);
        // With fewer rows than slots the maximum would fall below the minimum 1; the range then
        // stays at 1 and every row stands from the top. When the maximum clamps the value, the
        // scroll bar's own signal re-places the rows.
        ScrollBarVertical->setRange(1, std::max(1, model_.maxIndex + 2 - area->rows));
        // The row count used for this range is recorded here.
        rowAreaRowCount_ = rowCount();
        buildRowsUpTo(lastRowInView());
        for (AssetRow* r : rows_) applyRowVisibility(r);
    }

    // Anchored controls: right-anchored frame parts and bottom-anchored groups.
    AbdeckungRechts->move(w - 36, AbdeckungRechts->y());
    ScrollBarVertical->move(w - 35, ScrollBarVertical->y());
    StrichSenkrechtRechts->move(w - 35, StrichSenkrechtRechts->y());
    GroupBoxTotal->move(GroupBoxTotal->x(), h - 202);
    // A hidden layer-break group is parked below the content's bottom edge instead of beside the
    // totals.
    GroupBoxLayerbreak->move(GroupBoxLayerbreak->x(),
                             GroupBoxLayerbreak->isHidden() ? h + 22 : h - 202);
    BBTabFakeLayerbreak->move(BBTabFakeLayerbreak->x(), h - 203);
    BBTabFakeTotal->move(BBTabFakeTotal->x(), h - 203);
    GlobalScrollBarWaagerecht->move(GlobalScrollBarWaagerecht->x(), h - 15);

    // Both sideways scroll bars scroll only as far as the content falls short of the design width.
    // For example, a width of kDesignWidth - 200 gives a maximum of 200. At full width they are
    // hidden.
    const bool narrow = w < kDesignWidth;
    ScrollBarWaagerecht->resize(w - 54, ScrollBarWaagerecht->height());
    GlobalScrollBarWaagerecht->resize(w - 40, GlobalScrollBarWaagerecht->height());
    for (QScrollBar* s : {ScrollBarWaagerecht, GlobalScrollBarWaagerecht}) {
        s->setMinimum(0);
        s->setMaximum(std::max(0, kDesignWidth - w));
        s->setVisible(narrow);
    }
    content_->update();
}

// The headline and every row move together, so their columns stay aligned.
void Window1::scrollRowsSideways(int h) {
    if (QWidget* f = QApplication::focusWidget(); f && content_->isAncestorOf(f)) f->clearFocus();
    parkPopups();
    CanvasHeadline->move(19 - h, CanvasHeadline->y());
    for (AssetRow* r : rows_) r->move(20 - h, r->y());
}

// Each group is placed at its own left edge at scroll value 0, minus g. This keeps the bands and
// the bottom part aligned whatever the scroll value.
void Window1::scrollGroupsSideways(int g) {
    if (QWidget* f = QApplication::focusWidget(); f && content_->isAncestorOf(f)) f->clearFocus();
    parkPopups();
    struct Anchor {
        QWidget* w;
        int left;
    };
    for (const Anchor& a :
         {Anchor{GroupBoxProject, 20}, Anchor{GroupBoxDisctype, 286}, Anchor{GroupBoxNN, 558},
          Anchor{GroupBox2, 730}, Anchor{GroupBox1, 930}, Anchor{GroupBoxDiscHeadroom, 20},
          Anchor{GroupBoxDatarateHeadroom, 330}, Anchor{GroupBoxROMData, 530},
          Anchor{GroupBoxROMData2, 730}, Anchor{BBTabFakeLayerbreak, 479},
          Anchor{BBTabFakeTotal, 538}, Anchor{GroupBoxTotal, 20}, Anchor{GroupBoxLayerbreak, 20}})
        a.w->move(a.left - g, a.w->y());
}

// Each axis is shrunk only where the screen's free area is below its threshold; otherwise the
// current size stays. resizeContent then clamps the result to the content's limits.
void Window1::BildschirmGroesseErmitteln() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect a = screen->availableGeometry();
    int w = content_->width();
    int h = content_->height();
    if (a.width() - a.left() < 1302) w = a.width() - a.left() - 80;
    if (a.height() - a.top() < 816) h = a.height() - a.top() - 100;
    resizeContent(w, h);
}

// Each row's backdrop depends on its project row, its index, the current language and the backdrop
// it already has.
void Window1::SetBackdrop() {
    const std::string lang = SprachModul::kCurLang();
    for (AssetRow* r : rows_)
        r->setBackdrop(rowBackdropName(model_.row(r->index()), r->index(), lang, r->backdrop()));
}

// While inactive, every row shows the same inactive backdrop. The repaint shows the change at once
// rather than at the next scheduled paint.
void Window1::windowDeactivated() {
    inactive_ = true;
    parkPopups();
    const std::string inactive = inactiveBackdropName(SprachModul::kCurLang());
    for (AssetRow* r : rows_) r->setBackdrop(inactive);
    content_->repaint();
}

void Window1::windowActivated() {
    inactive_ = false;
    SetBackdrop();
    content_->repaint();
}

void Window1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            windowActivated();
        else
            windowDeactivated();
    }
    QMainWindow::changeEvent(event);
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    // Events that arrive before the controls are built are passed on untouched.
    if (watched == content_ && controlsBuilt_) {
        if (event->type() == QEvent::Resize) ResizingWindow();
        // The rows out of view are built once the window has painted, in the background.
        if (event->type() == QEvent::Paint && builtRowCount() < rowCount() &&
            !rowBuilder_->isActive())
            rowBuilder_->start();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Help texts and the floating pop-ups --------------------------------------------------------

void Window1::updateRowHelp(int rowIndex, QWidget* field) {
    // Only the three time and count fields get help here; any other field is left alone.
    AssetRow* r = row(rowIndex);
    const Row& m = model_.row(rowIndex);
    if (field == r->EditFieldAnzahl) {
        r->EditFieldAnzahl->setToolTip(QString::fromStdString(countFieldHelp(m)));
    } else if (field == r->EditFieldMinute) {
        const QString help = QString::fromStdString(timeFieldHelp(m));
        r->EditFieldMinute->setToolTip(help);
        r->DCCanvMinute->setToolTip(help);
    } else if (field == r->EditFieldMinuteMixedAngle) {
        // The mixed-angle help is built from the tooltip the field already carries.
        const QString help = QString::fromStdString(
            mixedAngleFieldHelp(m, r->EditFieldMinuteMixedAngle->toolTip().toStdString()));
        r->EditFieldMinuteMixedAngle->setToolTip(help);
        r->DCCanvMixedAngle->setToolTip(help);
    }
}

void Window1::placePopupOver(int rowIndex, QLabel* label) {
    const Row& m = model_.row(rowIndex);
    // A closed row or a disabled label gets no pop-up.
    if (!m.ContentOpen || !label->isEnabled()) return;
    AssetRow* r = row(rowIndex);
    QComboBox* popup = nullptr;
    int current = 0;
    if (label == r->STContentType) {
        popup = PopupContentType;
        current = m.ContentTypeIndex;
    } else if (label == r->STVideoType) {
        popup = PopUpVideoType;
        current = m.VideoTypeIndex;
    } else {
        // Any enabled audio label takes the pop-up: all eight on video and transition rows,
        // track 1 on menus and slideshows.
        for (int k = 1; k <= 8; ++k) {
            // The loop does not stop at the first match, but each label belongs to one track, so
            // at most one index matches.
            if (r->audioLabel(k) == label) {
                popup = PopUpAudioType;
                current = m.audio(k).Index;
            }
        }
    }
    if (!popup) return;
    // Slots 0, 1 and 2 remember which label the content, video and audio pop-ups now stand over.
    popupLabels_[popup == PopupContentType ? 0 : popup == PopUpVideoType ? 1 : 2] = label;
    // Signals are blocked so that setting the row's current choice is not taken as a choice made
    // by the user.
    const QSignalBlocker block(popup);
    popup->setCurrentIndex(current);
    const QPoint at = label->mapTo(content_, QPoint(0, 0));
    // The pop-up is placed at the label's position in content coordinates, 7 pixels to its left.
    popup->move(at.x() - 7, at.y());
    popup->setEnabled(true);
    popup->show();
    popup->raise();
}

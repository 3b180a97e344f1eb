#include "ui/panels/rowarea.h"

#include "engine/projectmodel.h"
#include "presentation/rowpresentation.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/picturecanvas.h"
#include "ui/panels/assetrow.h"
#include "ui/panels/floatingpopups.h"
#include "ui/windowlayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

using namespace windowlayout;

namespace {

// How long one slice of building in the background may keep the event loop.
constexpr int kBuildSliceMs = 8;

// A design rectangle of the content in the area's coordinates.
QRect inArea(const QRect& r) {
    return r.translated(0, -kRowAreaTop);
}

} // namespace

int RowArea::areaY(int contentY) {
    return contentY - kRowAreaTop;
}

RowArea::RowArea(const ProjectModel& project, char decimalSeparator, QWidget* parent)
    : Panel(project, decimalSeparator, parent) {
    setObjectName(QStringLiteral("rowArea"));
    setAttribute(Qt::WA_NoSystemBackground);
    move(0, kRowAreaTop);
    buildHeadings();
    buildFrame();
    popups_ = new FloatingPopups(this, scrollBar_);
    connect(popups_, &FloatingPopups::editRequested, this, &Panel::editRequested);
    rowBuilder_ = new QTimer(this);
    rowBuilder_->setSingleShot(true);
    connect(rowBuilder_, &QTimer::timeout, this, [this] { buildPendingRows(); });
    // The row that holds the keyboard focus is the current row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget())
            if (auto* r = qobject_cast<AssetRow*>(w); r && r->parentWidget() == this) {
                emit rowAddressed(r->index());
                return;
            }
    });
}

void RowArea::buildHeadings() {
    headings_ =
        new PictureCanvas(this, "rowHeadings", "Leiste_1104x17", PictureCanvas::Fill::Stretch);
    headings_->setGeometry(inArea(kHeadings));
    QFont font = headings_->font();
    font.setPointSize(10);
    font.setBold(true);
    const int count = static_cast<int>(std::size(kHeadingTexts));
    for (int k = 0; k < count; ++k) {
        const Heading& h = kHeadingTexts[k];
        const int end = k + 1 < count ? kHeadingTexts[k + 1].left : kHeadings.right();
        const QString text = QString::fromStdString(h.text());
        auto* l = new QLabel(text, headings_);
        l->setObjectName(QString::fromLatin1(h.name));
        l->setFont(fittedFont(font, text, end - kHeadingGap - h.left));
        l->adjustSize();
        l->move(h.left - kHeadings.left(), (kHeadings.height() - l->height()) / 2);
    }
}

void RowArea::buildFrame() {
    leftCover_ =
        new PictureCanvas(this, "leftCover", "AbdeckungLI_grau", PictureCanvas::Fill::Stretch);
    leftCover_->setGeometry(inArea(kLeftCover));
    rightCover_ =
        new PictureCanvas(this, "rightCover", "AbdeckungRE_grau", PictureCanvas::Fill::Stretch);
    rightCover_->setGeometry(inArea(kRightCover));
    const auto line = [this](const char* name, const QRect& r) {
        auto* l = new ColourBox(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(inArea(r));
        return l;
    };
    leftEdgeLine_ = line("leftEdgeLine", kLeftEdgeLine);
    rightEdgeLine_ = line("rightEdgeLine", kRightEdgeLine);
    bottomLine_ = line("bottomLine", kBottomLine);
    // The right cover lies over the bottom line, which reaches past it in a narrow window.
    rightCover_->raise();

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("rowScrollBar"));
    scrollBar_->setGeometry(inArea(kRowScrollBar));
    scrollBar_->setMinimum(1);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    sidewaysScrollBar_ = new QScrollBar(Qt::Horizontal, this);
    sidewaysScrollBar_->setObjectName(QStringLiteral("rowsSidewaysScrollBar"));
    sidewaysScrollBar_->setGeometry(inArea(kSidewaysScrollBar));
    sidewaysScrollBar_->setSingleStep(kSidewaysScrollStep);
    sidewaysScrollBar_->setPageStep(kSidewaysScrollStep);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { placeRows(); });
    connect(sidewaysScrollBar_, &QScrollBar::valueChanged, this,
            [this](int h) { scrollSideways(h); });
}

// --- Size ----------------------------------------------------------------------------------------

void RowArea::fitTo(const QSize& content) {
    parkPopups();
    const int w = content.width();
    if (const auto area = rowAreaForHeight(content.height())) {
        leftCover_->resize(leftCover_->width(), area->cover);
        rightCover_->resize(rightCover_->width(), area->cover);
        scrollBar_->resize(scrollBar_->width(), area->scrollBar);
        leftEdgeLine_->resize(leftEdgeLine_->width(), area->edgeLine);
        rightEdgeLine_->resize(rightEdgeLine_->width(), area->edgeLine);
        bottomLine_->move(bottomLine_->x(), areaY(area->bottomLine));
        sidewaysScrollBar_->move(sidewaysScrollBar_->x(), areaY(area->sidewaysScrollBar));
        resize(w, areaY(area->sidewaysScrollBar) + sidewaysScrollBar_->height());
        // With fewer rows than slots the maximum would fall below the minimum 1; the range then
        // stays at 1 and every row stands from the top. When the maximum clamps the value, the
        // scroll bar's own signal places the rows again.
        scrollBar_->setRange(1, std::max(1, project().maxIndex + 2 - area->rows));
        laidOutRowCount_ = project().rowCount();
        buildRowsUpTo(lastRowInView());
        for (AssetRow* r : rows_) applyRowVisibility(r);
    }
    resize(w, height());
    rightCover_->move(w - kRightCoverFromRight, rightCover_->y());
    scrollBar_->move(w - kRowScrollBarFromRight, scrollBar_->y());
    rightEdgeLine_->move(w - kRowScrollBarFromRight, rightEdgeLine_->y());

    sidewaysScrollBar_->resize(w - kSidewaysScrollBarShorter, sidewaysScrollBar_->height());
    sidewaysScrollBar_->setMinimum(0);
    sidewaysScrollBar_->setMaximum(std::max(0, kDesignSize.width() - w));
    sidewaysScrollBar_->setVisible(w < kDesignSize.width());
}

// --- Rows ----------------------------------------------------------------------------------------

AssetRow* RowArea::row(int i) {
    buildRowsUpTo(i);
    return rows_[static_cast<std::size_t>(i)];
}

void RowArea::prepareRow(int i) {
    if (i < 0 || i >= project().rowCount()) return;
    buildRowsUpTo(i);
    // Out of view a row may be behind the project; whoever asks for it gets it up to date.
    if (staleRows_[static_cast<std::size_t>(i)]) showRow(i);
}

void RowArea::buildRowsUpTo(int last) {
    last = std::min(last, project().rowCount() - 1);
    while (builtRowCount() <= last) buildRow(builtRowCount());
}

AssetRow* RowArea::buildRow(int i) {
    auto* r = new AssetRow(project(), decimalSeparator(), i, this);
    // Under the frame that covers the rows' overflow, scrolled as the rows already built are.
    r->stackUnder(leftCover_);
    r->move(kRowLeft - sidewaysScrollBar_->value(), rowTop(i));
    forwardEdits(r);
    connect(r, &AssetRow::popupLabelUsed, this,
            [this, i](PopupKind kind, int track, bool open) { serveLabel(i, kind, track, open); });
    connect(r, &QWidget::customContextMenuRequested, this,
            [this, r, i](const QPoint& pos) { emit rowMenuRequested(i, r->mapToGlobal(pos)); });
    r->setWheelTarget(scrollBar_);
    // In the tab order the rows follow one another, the first where the area stands: after the
    // last control before it.
    if (i == 0) {
        QWidget* before = previousInFocusChain();
        while (before != this && before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        r->placeInTabOrderAfter(before);
    } else {
        r->placeInTabOrderAfter(*rows_.back());
    }
    rows_.push_back(r);
    staleRows_.push_back(false);

    showRow(i);
    if (inactive_) r->setBackdrop(inactiveBackdropName(SprachModul::kCurLang()));
    applyRowVisibility(r);
    return r;
}

void RowArea::paintEvent(QPaintEvent*) {
    // The rows out of view are built once the window has painted, in the background.
    if (builtRowCount() < project().rowCount() && !rowBuilder_->isActive()) rowBuilder_->start();
}

void RowArea::buildPendingRows() {
    QElapsedTimer slice;
    slice.start();
    while (builtRowCount() < project().rowCount() && slice.elapsed() < kBuildSliceMs)
        buildRow(builtRowCount());
    if (builtRowCount() < project().rowCount()) rowBuilder_->start();
}

void RowArea::removeRowsBeyondProject() {
    const int wanted = project().rowCount();
    // Rows gained are built when they come into view (placeRows), or after the next paint.
    if (builtRowCount() <= wanted) return;
    // Nothing may keep pointing into a row that goes: the focus, the floating pop-ups.
    clearKeyboardFocus();
    parkPopups();
    while (builtRowCount() > wanted) {
        AssetRow* r = rows_.back();
        rows_.pop_back();
        staleRows_.pop_back();
        r->hide();
        // The row may be in the middle of delivering the event that replaced the project.
        r->deleteLater();
    }
}

void RowArea::showRow(int i) {
    // A row not yet built shows the project when it is.
    if (i < 0 || i >= builtRowCount() || i >= project().rowCount()) return;
    AssetRow* r = rows_[static_cast<std::size_t>(i)];
    r->showRow(project().row(i));
    r->setNotes(rowNotes_ ? rowNotes_(project().row(i)) : QString());
    r->setBackdrop(rowBackdropName(project().row(i), i, SprachModul::kCurLang(), r->backdrop()));
    staleRows_[static_cast<std::size_t>(i)] = false;
}

void RowArea::showOrMarkStale(int i) {
    if (rows_[static_cast<std::size_t>(i)]->isHidden())
        staleRows_[static_cast<std::size_t>(i)] = true;
    else
        showRow(i);
}

void RowArea::showChanges(const EditChanges& changes) {
    // Rows inserted or deleted (or brought back by undo): the rows kept show their project rows
    // first, so that a field losing the focus while the area follows the row count commits the
    // text of the row it shows, which changes nothing. Rows built afterwards show theirs.
    const int kept = std::min(builtRowCount(), project().rowCount());
    for (int i = 0; i < kept; ++i)
        if (changes.rows.test(static_cast<std::size_t>(i))) showOrMarkStale(i);
    if (project().rowCount() != laidOutRowCount_ || builtRowCount() > project().rowCount()) {
        removeRowsBeyondProject();
        fitTo(parentWidget()->size());
        placeRows();
    }
    nameVideoTypes(project().PAL);
    // A menu left over a label that the change disabled (a menu's second audio track, a locked
    // row) must not take a choice.
    popups_->parkWhereNotTaken([this](PopupKind kind, int row, int track) {
        return row < builtRowCount() &&
               rows_[static_cast<std::size_t>(row)]->popupLabelEnabled(kind, track);
    });
    showPopupChoices();
}

void RowArea::setRowNotes(std::function<QString(const Row&)> notes) {
    rowNotes_ = std::move(notes);
}

void RowArea::showAll() {
    for (int i = 0; i < std::min(builtRowCount(), project().rowCount()); ++i) showOrMarkStale(i);
    showPopupChoices();
}

void RowArea::showNewProject() {
    // The menus lay over the old project's rows.
    parkPopups();
    removeRowsBeyondProject();
    nameVideoTypes(project().PAL);
    // Each row shows the project once, when it stands in view.
    for (std::size_t i = 0; i < staleRows_.size(); ++i) staleRows_[i] = true;
    fitTo(parentWidget()->size());
    scrollBar_->setValue(scrollBar_->minimum());
    placeRows();
}

void RowArea::nameVideoTypes(bool pal) {
    popups_->nameVideoTypes(pal);
}

// --- Placing -------------------------------------------------------------------------------------

int RowArea::rowTop(int i) const {
    // Scroll value v puts row v - 1 at the top of the slots.
    return areaY(kRowsTop) + kRowPitch * (i + 1 - std::max(1, scrollBar_->value()));
}

int RowArea::lastRowInView() const {
    const int v = std::max(1, scrollBar_->value());
    // The row cut by the bottom line counts: its upper part is in view.
    const int slotHeight = bottomLine_->y() - areaY(kRowsTop);
    return v - 2 + (slotHeight + kRowPitch - 1) / kRowPitch;
}

// A row is shown while its top lies inside the slots; the one that reaches past the bottom line
// shows only what lies above it.
void RowArea::applyRowVisibility(AssetRow* r) const {
    const int top = r->y();
    const int bottom = bottomLine_->y();
    const bool shown = top >= areaY(kRowsTop) && top < bottom;
    // A row that goes out of view takes its focus with it, before Qt would pass it on.
    if (!shown && !r->isHidden())
        if (QWidget* f = QApplication::focusWidget(); f && r->isAncestorOf(f)) f->clearFocus();
    r->setVisible(shown);
    if (top + r->height() > bottom && top < bottom)
        r->setMask(QRegion(0, 0, r->width(), bottom - top));
    else if (!r->mask().isEmpty())
        r->clearMask();
}

void RowArea::placeRows() {
    clearKeyboardFocus();
    parkPopups();
    buildRowsUpTo(lastRowInView());
    for (AssetRow* r : rows_) {
        r->move(r->x(), rowTop(r->index()));
        applyRowVisibility(r);
        if (!r->isHidden() && staleRows_[static_cast<std::size_t>(r->index())]) showRow(r->index());
    }
}

void RowArea::revealRow(int i) {
    if (i < 0 || i >= project().rowCount()) return;
    const int inView = (bottomLine_->y() - areaY(kRowsTop)) / kRowPitch;
    // Row i stands in view for scroll values from i + 2 - inView to i + 1.
    const int v = scrollBar_->value();
    if (i + 1 < v)
        scrollBar_->setValue(i + 1);
    else if (i + 2 - inView > v)
        scrollBar_->setValue(i + 2 - inView);
}

void RowArea::scrollSideways(int h) {
    clearKeyboardFocus();
    parkPopups();
    headings_->move(kHeadings.left() - h, headings_->y());
    for (AssetRow* r : rows_) r->move(kRowLeft - h, r->y());
}

void RowArea::wheelEvent(QWheelEvent* event) {
    // The wheel anywhere over the area scrolls the rows, one row a notch.
    QApplication::sendEvent(scrollBar_, event);
    event->accept();
}

void RowArea::clearKeyboardFocus() {
    if (QWidget* f = QApplication::focusWidget(); f && window()->isAncestorOf(f)) f->clearFocus();
}

// --- The floating pop-ups ------------------------------------------------------------------------

namespace {

// The choice a row's label of `kind` (and `track`) shows.
int choiceOf(const Row& m, PopupKind kind, int track) {
    return kind == PopupKind::ContentType ? m.ContentTypeIndex
           : kind == PopupKind::VideoType ? m.VideoTypeIndex
                                          : m.audio(track).Index;
}

} // namespace

void RowArea::showPopupChoices() {
    popups_->showCurrent([this](PopupKind kind, int row, int track) {
        return choiceOf(project().row(row), kind, track);
    });
}

void RowArea::serveLabel(int i, PopupKind kind, int track, bool open) {
    const Row& m = project().row(i);
    AssetRow* r = row(i);
    // A locked row gets no pop-up.
    if (!m.ContentOpen || !r->popupLabelEnabled(kind, track)) return;
    const int current = choiceOf(m, kind, track);
    if (kind == PopupKind::VideoType) nameVideoTypes(project().PAL);
    if (kind == PopupKind::Audio) popups_->enableAudioEntries(m);
    const QRect label = r->popupLabelRect(kind, track).translated(r->pos());
    popups_->serve(kind, i, track, label, current, open);
}

void RowArea::parkPopups() {
    popups_->park();
}

// --- The keyboard's walk ------------------------------------------------------------------------

AssetRow* RowArea::rowOf(const QWidget* w) const {
    while (w && w->parentWidget() != this) w = w->parentWidget();
    auto* r = qobject_cast<AssetRow*>(const_cast<QWidget*>(w));
    // A row on its way out is no longer one of the area's.
    if (!r || r->index() >= builtRowCount() || rows_[static_cast<std::size_t>(r->index())] != r)
        return nullptr;
    return r;
}

QRect RowArea::viewRect() const {
    const int left = leftCover_->geometry().right() + 1;
    return QRect(QPoint(left, areaY(kRowsTop)), QPoint(rightCover_->x() - 1, bottomLine_->y() - 1));
}

void RowArea::prepareTabWalk(const QWidget* from, bool forward) {
    if (builtRowCount() >= project().rowCount()) return;
    const AssetRow* r = rowOf(from);
    // Forward the next row follows the one left; backward from below the rows the walk comes
    // into the last one.
    if (forward && r)
        buildRowsUpTo(r->index() + 1);
    else if (!forward && !r)
        buildRowsUpTo(project().rowCount() - 1);
}

bool RowArea::holdsRowControl(const QWidget* w) const {
    return rowOf(w) != nullptr;
}

bool RowArea::rowControlTakesTurn(const QWidget* w) const {
    const AssetRow* r = rowOf(w);
    return r && r->index() < project().rowCount() && w->isVisibleTo(r) && w->isEnabled();
}

void RowArea::bringIntoView(const QWidget* w) {
    const AssetRow* r = rowOf(w);
    if (!r) return;
    prepareRow(r->index());
    revealRow(r->index());
    const QRect view = viewRect();
    const QRect at(w->mapTo(this, QPoint(0, 0)), w->size());
    int h = sidewaysScrollBar_->value();
    if (at.left() < view.left())
        h -= view.left() - at.left();
    else if (at.right() > view.right())
        h += at.right() - view.right();
    sidewaysScrollBar_->setValue(
        std::clamp(h, sidewaysScrollBar_->minimum(), sidewaysScrollBar_->maximum()));
}

bool RowArea::inView(const QWidget* w) const {
    const AssetRow* r = rowOf(w);
    if (!r) return w->isVisible();
    return w->isVisible() && viewRect().contains(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
}

// --- Focus and backdrops -------------------------------------------------------------------------

QString RowArea::focusedRowControl() const {
    for (const AssetRow* r : rows_) {
        const QString name = r->focusedControl();
        if (!name.isEmpty()) return name;
    }
    return {};
}

void RowArea::focusRowControl(int i, const QString& name) {
    if (i < 0 || i >= project().rowCount() || name.isEmpty()) return;
    prepareRow(i);
    row(i)->focusControl(name);
}

void RowArea::focusRowName(int i) {
    if (i < 0 || i >= project().rowCount()) return;
    prepareRow(i);
    row(i)->focusName();
}

void RowArea::setInactive(bool inactive) {
    inactive_ = inactive;
    if (inactive) {
        parkPopups();
        const std::string picture = inactiveBackdropName(SprachModul::kCurLang());
        for (AssetRow* r : rows_) r->setBackdrop(picture);
    } else {
        showBackdrops();
    }
}

void RowArea::showBackdrops() {
    const std::string lang = SprachModul::kCurLang();
    for (AssetRow* r : rows_)
        r->setBackdrop(rowBackdropName(project().row(r->index()), r->index(), lang, r->backdrop()));
}

/*
 * Counts time in sixtieths of a second and uses it to decide double clicks for two controls.
 * ticks() calls the replaceable source when one is set and otherwise converts the steady clock's
 * milliseconds. intervalTicks converts the system double-click interval the same way.
 * DblClickCanvas forwards left-button press, drag and release as signals and asks its rule on each
 * release. StaticTextDblClick takes every mouse event and asks its rule only on left releases.
 */
#include "ui/doubleclick.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <chrono>

namespace {

constexpr std::int64_t kTicksPerSecond = 60;

std::function<std::int64_t()>& tickSource() {
    // The function-local static exists from first use; while it holds no function, ticks() falls
    // back to the steady clock.
    static std::function<std::int64_t()> source;
    return source;
}

} // namespace

namespace doubleclick {

std::int64_t ticks() {
    if (const auto& source = tickSource()) return source();
    using namespace std::chrono;
    const auto sinceStart = steady_clock::now().time_since_epoch();
    // Integer division truncates: 1234 ms gives 1234 * 60 / 1000 = 74 ticks.
    return duration_cast<milliseconds>(sinceStart).count() * kTicksPerSecond / 1000;
}

std::int64_t intervalTicks() {
    // A 500 ms interval gives 500 * 60 / 1000 = 30 ticks.
    return std::int64_t{QGuiApplication::styleHints()->mouseDoubleClickInterval()} *
           kTicksPerSecond / 1000;
}

void setTickSource(std::function<std::int64_t()> source) {
    tickSource() = std::move(source);
}

} // namespace doubleclick

bool DoubleClickRule::WasDoubleClick() {
    const std::int64_t now = doubleclick::ticks();
    // A first release, or one more than the interval after the sequence's start, starts a new
    // sequence and returns false. Any other release counts without moving the start. With a
    // 30-tick interval and releases at 100, 120 and 125, the last two both count.
    if (!clicked_ || now - mLastClickTicks > doubleclick::intervalTicks()) {
        clicked_ = true;
        mLastClickTicks = now;
        return false;
    }
    return true;
}

// --- DblClickCanvas -----------------------------------------------------------------------------

DblClickCanvas::DblClickCanvas(QWidget* parent, const char* name) : PictureCanvas(parent, name) {}

void DblClickCanvas::paintEvent(QPaintEvent* e) {
    PictureCanvas::paintEvent(e);
    if (picture().empty() || !covered_) return;
    QPainter p(this);
    p.setFont(covered_->font());
    p.setPen(covered_->palette().color(QPalette::Text));
    // Across the field's width, centred in the picture's height.
    const QRect r(covered_->x() - x(), 0, covered_->width(), height());
    p.drawText(r, static_cast<int>(covered_->alignment()), covered_->text());
}

void DblClickCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Taking the press makes the drag and the release come here.
    pressed_ = true;
    emit MouseDown(e);
}

// The toolkit's own double click is the second press of the sequence; the rule decides.
void DblClickCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
}

void DblClickCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (pressed_ && (e->buttons() & Qt::LeftButton)) emit MouseDrag(e);
}

void DblClickCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rule_.WasDoubleClick()) emit DoubleClick();
    emit MouseUp(e);
}

// --- StaticTextDblClick -------------------------------------------------------------------------

StaticTextDblClick::StaticTextDblClick(QWidget* parent) : QLabel(parent) {}

void StaticTextDblClick::mousePressEvent(QMouseEvent* e) {
    // Presses are accepted here so they do not pass on to the parent; the label acts only on
    // release.
    e->accept();
}

void StaticTextDblClick::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

void StaticTextDblClick::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rule_.WasDoubleClick()) emit DoubleClick();
}

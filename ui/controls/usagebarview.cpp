/*
 * Splits the widget's width into the disc and a hatched strip for overfill, has layOutUsageBar
 * place the segments in that split, then paints the empty disc, the strip, each non-empty segment
 * with its black line, the used-end line and a frame. showProject copies only the fields the
 * layout reads, and a resize lays the bar out again from that copy.
 */
#include "ui/controls/usagebarview.h"

#include "pictures/pictures.h"

#include <QPainter>

namespace {

// The pictures of the totals' bar, by category in the order of the bar.
constexpr const char* kSegmentPictures[kSummaryCategoryCount] = {
    "Spur_HEADROOM", "Spur_BLAU",   "Spur_BLASSBLAU", "Spur_ROSA", "Spur_GRUEN",
    "Spur_GELB",     "Spur_ORANGE", "Spur_CYAN",      "Spur_ROT"};
constexpr const char* kEmptyDisc = "Spur_LEER";
constexpr const char* kBeyondCapacity = "SPUR_mehrAls100";
// The share of the width beyond the capacity, as in the totals' bar (120 of 1000 pixels).
constexpr int kBeyondPerMille = 120;

} // namespace

UsageBarView::UsageBarView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(14);
}

QSize UsageBarView::sizeHint() const {
    return {500, 18};
}

UsageBarGeometry UsageBarView::geometry() const {
    // At 500 px the strip is 500*120/1000 = 60 px, so the disc spans 0..440 and the strip
    // 440..500; integer division rounds the strip down.
    const int beyond = width() * kBeyondPerMille / 1000;
    return {0, width() - beyond, width()};
}

void UsageBarView::showProject(const ProjectModel& m) {
    shown_.summary = m.summary;
    shown_.myGBLDiscHeadroomProzent = m.myGBLDiscHeadroomProzent;
    shown_.maxDiscSpaceMbit = m.maxDiscSpaceMbit;
    layOut();
}

void UsageBarView::layOut() {
    bar_ = layOutUsageBar(shown_, geometry());
    update();
}

void UsageBarView::resizeEvent(QResizeEvent*) {
    layOut();
}

void UsageBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const UsageBarGeometry g = geometry();
    p.drawPixmap(QRect(g.discLeft, 0, g.discWidth, height()), Pictures::get(kEmptyDisc));
    p.drawTiledPixmap(
        QRect(g.discLeft + g.discWidth, 0, g.over100Right - g.discLeft - g.discWidth, height()),
        Pictures::get(kBeyondCapacity));
    p.setPen(Qt::black);
    for (int c = 0; c < kSummaryCategoryCount; ++c) {
        const UsageBarSegment& s = bar_.segments[c];
        // A category with no width draws neither its picture nor its line.
        if (s.width <= 0) continue;
        p.drawPixmap(QRect(s.left, 0, s.width, height()), Pictures::get(kSegmentPictures[c]));
        p.drawLine(s.lineLeft, 0, s.lineLeft, height() - 1);
    }
    p.drawLine(bar_.usedEndLine, 0, bar_.usedEndLine, height() - 1);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

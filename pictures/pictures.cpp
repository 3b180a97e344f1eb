// The picture library: every picture of the window painted by code, cached by name.

#include "pictures/pictures.h"
#include "pictures/pictures_paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <functional>
#include <map>
#include <unordered_map>

namespace Pictures {

namespace detail {

// The gradient runs from r's top edge to its bottom edge in the painter's coordinates, so the
// colour changes only with y. Every row of r gets one colour, `top` on the first row and `bottom`
// on the last.
void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Draws `text` normally when the current font's advance fits in r. Otherwise it squeezes the text
// horizontally to r's width and keeps its height. For example, a 150-px caption in a 100-px box
// gets sx = 100 / 150 ≈ 0.667. It is then laid out in a 150-px box that maps back onto the 100 px
// of r.
void drawFittedText(QPainter& p, const QRectF& r, const QString& text, int flags) {
    const qreal width = QFontMetricsF(p.font()).horizontalAdvance(text);
    // A width of zero or less (empty text) goes the plain way, which also keeps the division for
    // sx from dividing by zero.
    if (width <= r.width() || width <= 0) {
        p.drawText(r, flags, text);
        return;
    }
    // Squeeze sideways rather than cut: a caption must stay whole.
    const qreal sx = r.width() / width;
    // The translate and scale are undone by restore, so later painting on p keeps its old
    // transform.
    p.save();
    // The translation comes before the scale so that only the text is squeezed, not r's offset.
    // Scaling first would also shrink r.left() and move the caption left.
    p.translate(r.left(), r.top());
    p.scale(sx, 1.0);
    // The box is exactly as wide as the text, so it is aligned left to start at r's left edge. The
    // vertical alignment bits of `flags` still apply within r's height.
    p.drawText(QRectF(0, 0, width, r.height()), (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft,
               text);
    p.restore();
}

} // namespace detail

namespace {

using detail::blank;
using detail::fillVertical;

using detail::kAccent;
using detail::kInk;

// --- Segments of the usage bars --------------------------------------------------------------

QImage segment(const QColor& c, int h = 29) {
    // Each segment is an 8-px wide slice of a bar. Its gradient is lighter at the top, reaches the
    // plain colour at 45 % of the height and is slightly darker at the bottom. The default height
    // of 29 suits the usage bars; the layer strip asks for 18.
    QImage img = blank(8, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, c.lighter(128));
    g.setColorAt(0.45, c);
    g.setColorAt(1, c.darker(112));
    p.fillRect(QRectF(0, 0, 8, h), g);
    return img;
}

QImage hatched(const QColor& base, const QColor& line, int w, int h) {
    QImage img = blank(w, h);
    QPainter p(&img);
    p.fillRect(img.rect(), base);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(line, 1));
    // Each stroke rises 45 degrees from (x, h) to (x + h, 0), and the strokes lie 6 px apart along
    // x. Starting at -h and running to w + h keeps strokes entering through the left or right
    // edge. For w = 24 and h = 29, x runs -29, -23, …, 49.
    for (int x = -h; x < w + h; x += 6) p.drawLine(QPointF(x, h), QPointF(x + h, 0));
    return img;
}

QImage solid(const QColor& c, int w, int h) {
    QImage img = blank(w, h);
    img.fill(c);
    return img;
}

// --- Small controls ----------------------------------------------------------------------------

QImage dragField(int w, int h, bool selected) {
    // The rectangle is inset half a pixel and is one pixel smaller than the image. This puts the
    // 1-px antialiased outline on pixel centres and keeps it inside the picture. `selected`
    // switches both the fill gradient and the border colour.
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient g(0, 0, 0, h);
    if (selected) {
        g.setColorAt(0, QColor(0x9C, 0xC2, 0xF2));
        g.setColorAt(1, QColor(0x74, 0xA6, 0xE8));
        p.setPen(QColor(0x3C, 0x6F, 0xB8));
    } else {
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xEC, 0xEE, 0xF2));
        p.setPen(QColor(0x84, 0x8B, 0x99));
    }
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
    return img;
}

// Returns a triangle that fills `box`: pointing left, the tip sits mid-height on the left edge and
// the base on the right edge; pointing right, the reverse. For box (5, 4.5, 5, 8) pointing left,
// the points are (5, 8.5), (10, 4.5) and (10, 12.5).
QPolygonF arrow(bool left, const QRectF& box) {
    const qreal cx = box.center().x(), cy = box.center().y();
    const qreal hw = box.width() / 2, hh = box.height() / 2;
    if (left)
        return QPolygonF(
            {QPointF(cx - hw, cy), QPointF(cx + hw, cy - hh), QPointF(cx + hw, cy + hh)});
    return QPolygonF({QPointF(cx + hw, cy), QPointF(cx - hw, cy - hh), QPointF(cx - hw, cy + hh)});
}

QImage arrowPicture(bool left, const QColor& c) {
    // A filled triangle with no outline on a 15×16 picture, the same size as the pressed arrow, so
    // the two can replace each other.
    QImage img = blank(15, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(arrow(left, QRectF(left ? 5 : 5, 4.5, 5, 8)));
    return img;
}

QImage arrowPressed(bool left) {
    QImage img = blank(15, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gradient's centre (6.5, 6) lies up and to the left of the circle's centre (7.5, 8). This
    // puts the lightest spot off-centre.
    QRadialGradient g(QPointF(6.5, 6), 8);
    g.setColorAt(0, kAccent.lighter(140));
    g.setColorAt(1, kAccent);
    p.setPen(QColor(0x24, 0x55, 0x9C));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white arrow's box is one pixel shorter than the plain arrow's 8 px, so it fits inside
    // the circle.
    p.drawPolygon(arrow(left, QRectF(5, 4.5, 5, 7)));
    return img;
}

QImage sliderScale(bool active) {
    QImage img = blank(159, 17);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The groove spans x 1.5 to 157.5 on the 159-px picture. The ticks below it run from x = 5 to
    // 154.
    const QRectF groove(1.5, 5.5, 156, 5);
    QLinearGradient g(0, 5, 0, 11);
    if (active) {
        g.setColorAt(0, QColor(0x8E, 0x96, 0xA4));
        g.setColorAt(1, QColor(0xD8, 0xDC, 0xE3));
        p.setPen(QColor(0x6B, 0x73, 0x82));
    } else {
        g.setColorAt(0, QColor(0xB9, 0xBC, 0xC2));
        g.setColorAt(1, QColor(0xD6, 0xD8, 0xDC));
        p.setPen(QColor(0xA4, 0xA8, 0xB0));
    }
    p.setBrush(g);
    p.drawRoundedRect(groove, 2.5, 2.5);
    // Antialiasing is turned off so that each tick is a single crisp pixel column.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(active ? QColor(0x6B, 0x73, 0x82) : QColor(0xA8, 0xAC, 0xB3));
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks, with the multiplication done before the integer division. For i = 3, 5 +
        // 447 / 10 = 49; for i = 10, the result is 154. Ticks 0, 5 and 10 reach y = 16, and the
        // others stop at 14.
        const int x = 5 + i * 149 / 10;
        p.drawLine(x, 13, x, i % 5 == 0 ? 16 : 14);
    }
    return img;
}

// A pentagon pointing down, with its tip at (5, 14.5). Despite the parameter names, the gradient
// runs from left to right: `top` is at x = 0 and `bottom` at x = 10.
QImage sliderKnob(const QColor& top, const QColor& bottom, const QColor& border) {
    QImage img = blank(10, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(1, 1.5);
    path.lineTo(9, 1.5);
    path.lineTo(9, 10);
    path.lineTo(5, 14.5);
    path.lineTo(1, 10);
    path.closeSubpath();
    QLinearGradient g(0, 0, 10, 0);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(g);
    p.drawPath(path);
    return img;
}

QImage lock(bool open) {
    QImage img = blank(12, 13);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The two states differ in colour and in the shackle's right leg.
    const QColor body = open ? QColor(0x9A, 0xA2, 0xB0) : QColor(0xC8, 0x9B, 0x1E);
    const QColor edge = open ? QColor(0x5C, 0x63, 0x70) : QColor(0x7A, 0x5A, 0x0C);
    p.setPen(QPen(edge, 1.4));
    p.setBrush(Qt::NoBrush);
    // The shackle: closed it enters the body on both sides, open its right leg stands free.
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(3.5, 6.5);
        shackle.lineTo(3.5, 3.8);
        shackle.arcTo(QRectF(3.5, 0.8, 5, 5), 180, -180);
        shackle.lineTo(8.5, 4.5);
    } else {
        shackle.moveTo(3.5, 6.5);
        shackle.lineTo(3.5, 4.0);
        shackle.arcTo(QRectF(3.5, 1.0, 5, 5), 180, -180);
        shackle.lineTo(8.5, 6.5);
    }
    // The shackle is painted before the body, so the body covers the lower ends of its legs.
    p.drawPath(shackle);
    QLinearGradient g(0, 6, 0, 13);
    g.setColorAt(0, body.lighter(130));
    g.setColorAt(1, body);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 6.0, 9, 6.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    // The keyhole, in the edge colour.
    p.drawEllipse(QRectF(5.2, 8.2, 1.6, 1.8));
    return img;
}

QImage light(bool on) {
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The highlight at (4.5, 4) is up and to the left of the lamp's centre (6, 6).
    QRadialGradient g(QPointF(4.5, 4), 7);
    if (on) {
        g.setColorAt(0, QColor(0xB8, 0xF5, 0xA8));
        g.setColorAt(0.5, QColor(0x3C, 0xC8, 0x3A));
        g.setColorAt(1, QColor(0x1C, 0x8A, 0x22));
        p.setPen(QColor(0x16, 0x6B, 0x1B));
    } else {
        g.setColorAt(0, QColor(0xC4, 0xC7, 0xCD));
        g.setColorAt(0.5, QColor(0x8C, 0x91, 0x9A));
        g.setColorAt(1, QColor(0x62, 0x67, 0x70));
        p.setPen(QColor(0x50, 0x55, 0x5E));
    }
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return img;
}

QImage warning() {
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF tri({QPointF(6, 0.8), QPointF(11.4, 11), QPointF(0.6, 11)});
    p.setPen(QPen(QColor(0x6E, 0x55, 0x00), 1));
    p.setBrush(QColor(0xF5, 0xC4, 0x00));
    p.drawPolygon(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // The exclamation mark: a bar from y 3.8 to 8.0 and a dot from 8.8 to 10.1.
    p.drawRect(QRectF(5.3, 3.8, 1.4, 4.2));
    p.drawRect(QRectF(5.3, 8.8, 1.4, 1.3));
    return img;
}

QImage stopSign() {
    QImage img = blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF oct;
    for (int i = 0; i < 8; ++i) {
        // The vertices sit at 22.5 + 45·i degrees, so the octagon's sides are horizontal, vertical
        // or diagonal, on a radius of 5.6 around (6, 6). For i = 0, the vertex is (6 + 5.17, 6 +
        // 2.14) = (11.17, 8.14).
        const double a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
        oct << QPointF(6 + 5.6 * std::cos(a), 6 + 5.6 * std::sin(a));
    }
    p.setPen(QPen(QColor(0x7A, 0x00, 0x0B), 1));
    p.setBrush(QColor(0xD3, 0x00, 0x14));
    p.drawPolygon(oct);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white bar across the middle.
    p.drawRect(QRectF(2.6, 5.0, 6.8, 2.0));
    return img;
}

// The three display forms: a 16:9 picture, 16:9 letterboxed into 4:3, 16:9 cropped to 4:3.
enum class Aspect { Wide, Letterbox, PanScan };

QImage aspectIcon(Aspect a, bool on) {
    QImage img = blank(22, 17);
    QPainter p(&img);
    // Antialiasing is off, so rectangles land on whole pixels. A non-antialiased drawRect of width
    // w with a 1-px pen covers w + 1 columns. This is why each outline is one pixel smaller than
    // its fill: QRect(1, 3, 19, 10) outlines exactly the 20×11 fill.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor frame = on ? QColor(0x30, 0x36, 0x42) : QColor(0x98, 0x9C, 0xA4);
    const QColor picture = on ? QColor(0x4A, 0x8F, 0xD8) : QColor(0xC6, 0xC9, 0xCF);
    const QColor bars = on ? QColor(0x1C, 0x1F, 0x26) : QColor(0xAE, 0xB1, 0xB7);
    switch (a) {
    case Aspect::Wide:
        p.fillRect(QRect(1, 3, 20, 11), picture);
        p.setPen(frame);
        p.drawRect(QRect(1, 3, 19, 10));
        break;
    case Aspect::Letterbox:
        // Letterbox: a portrait frame filled with the bar colour, with the picture as a band 7 px
        // high across its middle.
        p.fillRect(QRect(4, 1, 14, 15), bars);
        p.fillRect(QRect(4, 5, 14, 7), picture);
        p.setPen(frame);
        p.drawRect(QRect(4, 1, 13, 14));
        break;
    case Aspect::PanScan:
        // Pan-scan: a dotted wide frame behind a narrower, full-height picture, showing what is
        // cut off.
        p.setPen(QPen(frame, 1, Qt::DotLine));
        p.drawRect(QRect(0, 3, 21, 10));
        p.fillRect(QRect(5, 1, 12, 15), picture);
        p.setPen(frame);
        p.drawRect(QRect(5, 1, 11, 14));
        break;
    }
    return img;
}

// --- Larger pictures ---------------------------------------------------------------------------

QImage headingStrip() {
    // A plain QImage; the gradient covers every pixel, so it needs no clearing. The outline covers
    // the outermost pixels, and the translucent white line on row 1 forms a highlight inside it.
    QImage img(1104, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    fillVertical(p, QRectF(0, 0, 1104, 20), QColor(0xF0, 0xF2, 0xF5), QColor(0xCC, 0xD1, 0xDA));
    p.setPen(QColor(0x7D, 0x85, 0x95));
    p.drawRect(QRect(0, 0, 1103, 19));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawLine(1, 1, 1102, 1);
    return img;
}

} // namespace

void detail::drawDisc(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gradient's centre is moved up and left by 15 % and 18 % of the size, with a radius of 62
    // % of the width. The pen grows with the disc but is never thinner than 1 px: a 211.2-px disc
    // gets 1.76.
    QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.18), r.width() * 0.62);
    g.setColorAt(0, QColor(0xF4, 0xF6, 0xFA));
    g.setColorAt(0.55, QColor(0xB7, 0xC3, 0xD8));
    g.setColorAt(0.8, QColor(0xC9, 0xB6, 0xD6));
    g.setColorAt(1, QColor(0x8E, 0x98, 0xAC));
    p.setPen(QPen(QColor(0x5A, 0x62, 0x72), qMax<qreal>(1.0, r.width() / 120.0)));
    p.setBrush(g);
    p.drawEllipse(r);
    // The hub measures 34 % of the disc and the hole 14 %, both centred.
    const QRectF hub(r.center().x() - r.width() * 0.17, r.center().y() - r.height() * 0.17,
                     r.width() * 0.34, r.height() * 0.34);
    p.setBrush(QColor(0xE4, 0xE8, 0xEE));
    p.drawEllipse(hub);
    const QRectF hole(r.center().x() - r.width() * 0.07, r.center().y() - r.height() * 0.07,
                      r.width() * 0.14, r.height() * 0.14);
    // Clear mode erases the hole's pixels to full transparency, including anything painted under
    // the disc earlier. The mode is set back to SourceOver before the hole's outline is drawn;
    // otherwise that outline would erase too. The painter is left with antialiasing on.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.drawEllipse(hole);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(QColor(0x5A, 0x62, 0x72), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hole);
}

namespace {

// The logo: a disc with a usage arc in the colours of the totals, and the initial Q.
QImage logo(int size, bool onGrey, bool withWarning) {
    QImage img = blank(size, size);
    QPainter p(&img);
    if (onGrey) img.fill(QColor(0xAB, 0xB1, 0xBE));
    // The margin is 6 % of the size. For 240 px, m = 14.4 and the disc is 211.2 px. The arc
    // rectangle is inset a further 24 px on each side.
    const qreal m = size * 0.06;
    const QRectF disc(m, m, size - 2 * m, size - 2 * m);
    detail::drawDisc(p, disc);
    // Usage arc: the categories of the bar, clockwise from the top.
    const QColor colours[] = {QColor(0x00, 0x78, 0xDC), QColor(0x00, 0xAF, 0xF0),
                              QColor(0x00, 0xA3, 0x1D), QColor(0xE0, 0xE3, 0x29),
                              QColor(0xD2, 0xAA, 0x21), QColor(0xB7, 0x38, 0x32)};
    const int spans[] = {30, 25, 110, 40, 25, 20};
    const qreal arcWidth = size * 0.07;
    const QRectF arcRect = disc.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1);
    // Qt angles are in sixteenths of a degree, with 90 at the top and negative spans turning
    // clockwise. The spans add up to 250 degrees, leaving a 110-degree gap. For example, the first
    // colour covers 90 to 60 degrees and the second 60 to 35.
    int start = 90;
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(colours[i], arcWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(arcRect, start * 16, -spans[i] * 16);
        start -= spans[i];
    }
    if (withWarning) {
        // The warning triangle's side s is 55 % of the size, set in the bottom-right corner. For
        // 48 px, s = 26.4: the apex is at (33.8, 21.6) and the base runs from (20.6, 47) to (47,
        // 47).
        const qreal s = size * 0.55;
        QPolygonF tri({QPointF(size - s / 2 - 1, size - s), QPointF(size - 1, size - 1),
                       QPointF(size - s - 1, size - 1)});
        p.setPen(QPen(QColor(0x6E, 0x55, 0x00), 1));
        p.setBrush(QColor(0xF5, 0xC4, 0x00));
        p.drawPolygon(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        const qreal cx = size - s / 2 - 1;
        p.drawRect(QRectF(cx - s * 0.05, size - s * 0.72, s * 0.1, s * 0.4));
        p.drawRect(QRectF(cx - s * 0.05, size - s * 0.24, s * 0.1, s * 0.1));
    }
    return img;
}

QImage layerBreakMarker() {
    QImage img = blank(100, 29);
    QPainter p(&img);
    // A translucent fill (alpha 110) with bracket marks: 2-px vertical lines at both ends, plus
    // short ticks pointing inwards at the top and bottom.
    p.fillRect(QRect(0, 0, 100, 29), QColor(0xF0, 0x8C, 0x00, 110));
    p.setPen(QPen(QColor(0xB0, 0x50, 0x00), 2));
    p.drawLine(1, 0, 1, 28);
    p.drawLine(99, 0, 99, 28);
    p.drawLine(1, 1, 6, 1);
    p.drawLine(1, 27, 6, 27);
    p.drawLine(94, 1, 99, 1);
    p.drawLine(94, 27, 99, 27);
    return img;
}

// A mask picture: black where the picture is opaque, white where it is transparent.
QImage maskOf(const QImage& picture) {
    // Every pixel is set below, so the new image needs no clearing. An alpha of 128 or more
    // becomes black and anything less becomes white, so half-transparent antialiased edges fall to
    // one side or the other.
    QImage m(picture.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            m.setPixel(x, y,
                       qAlpha(picture.pixel(x, y)) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return m;
}

using Painter = std::function<QImage()>;

const std::map<std::string, Painter>& painters() {
    // Built once, on the first call, by the lambda. Each entry paints a fresh picture every time
    // it is called; cachedImage ensures that happens only once per name. Assigning a name a second
    // time would replace the earlier painter.
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        // Usage bar colours: the colour squares of the totals group.
        t["Spur_BLAU"] = [] { return segment(QColor(0x00, 0x78, 0xDC)); };
        t["Spur_BLASSBLAU"] = [] { return segment(QColor(0x00, 0xAF, 0xF0)); };
        t["Spur_ROSA"] = [] { return segment(QColor(0xCD, 0x54, 0x8F)); };
        t["Spur_GRUEN"] = [] { return segment(QColor(0x00, 0xA3, 0x1D)); };
        t["Spur_GELB"] = [] { return segment(QColor(0xE0, 0xE3, 0x29)); };
        t["Spur_ORANGE"] = [] { return segment(QColor(0xD2, 0xAA, 0x21)); };
        t["Spur_CYAN"] = [] { return segment(QColor(0x00, 0x80, 0x80)); };
        t["Spur_ROT"] = [] { return segment(QColor(0xB7, 0x38, 0x32)); };
        t["Spur_HEADROOM"] = [] { return segment(QColor(0xF0, 0xF0, 0xF0)); };
        t["Spur_LEER"] = [] {
            QImage img = blank(8, 29);
            QPainter p(&img);
            fillVertical(p, QRectF(0, 0, 8, 29), QColor(0xFB, 0xFC, 0xFD),
                         QColor(0xDF, 0xE2, 0xE8));
            p.setPen(QColor(0x5A, 0x60, 0x70));
            p.drawLine(0, 0, 7, 0);
            p.drawLine(0, 28, 7, 28);
            return img;
        };
        // These two names paint identical pictures.
        t["Spur_Leer_Start"] = [] { return solid(QColor(0x5A, 0x60, 0x70), 2, 29); };
        t["Spur_Leer_Ende"] = [] { return solid(QColor(0x5A, 0x60, 0x70), 2, 29); };
        t["SPUR_mehrAls100"] = [] {
            return hatched(QColor(0xEE, 0xD9, 0xD9), QColor(0xD8, 0xA8, 0xA8), 24, 29);
        };
        t["SpurLinie"] = [] { return solid(QColor(0x30, 0x34, 0x3C), 1, 29); };
        t["SPUR_LayerLeiste_01"] = [] { return segment(QColor(0x8A, 0x95, 0xAA), 18); };
        t["LayerBreak_03"] = [] { return layerBreakMarker(); };
        // A mask entry paints its picture again rather than reading the cache. MaskPfeilLinks and
        // MaskPfeilRechts are taken from the pressed, circled arrows.
        t["LayerBreak_Mask_03"] = [] { return maskOf(layerBreakMarker()); };

        t["Leiste_1104x17"] = [] { return headingStrip(); };
        t["AbdeckungLI_grau"] = [] { return solid(QColor(0xAB, 0xB1, 0xBE), 25, 340); };
        t["AbdeckungRE_grau"] = [] { return solid(QColor(0xAB, 0xB1, 0xBE), 38, 319); };

        t["BackDragField76"] = [] { return dragField(76, 20, false); };
        t["MaskBackDragField76"] = [] { return maskOf(dragField(76, 20, false)); };
        t["DragField76SelectAll"] = [] { return dragField(72, 18, true); };
        t["MaskDragField76SelectAll"] = [] { return maskOf(dragField(72, 18, true)); };
        t["PfeilLinks"] = [] { return arrowPicture(true, kInk); };
        t["PfeilRechts"] = [] { return arrowPicture(false, kInk); };
        t["PfeilKreisLinks"] = [] { return arrowPressed(true); };
        t["PfeilKreisRechts"] = [] { return arrowPressed(false); };
        t["MaskPfeilLinks"] = [] { return maskOf(arrowPressed(true)); };
        t["MaskPfeilRechts"] = [] { return maskOf(arrowPressed(false)); };
        t["PfeilLinksDisable"] = [] { return arrowPicture(true, QColor(0xB4, 0xB8, 0xC0)); };
        t["PfeilRechtsDisable"] = [] { return arrowPicture(false, QColor(0xB4, 0xB8, 0xC0)); };

        t["SliderScala"] = [] { return sliderScale(true); };
        t["SliderScalaINAKTIV"] = [] { return sliderScale(false); };
        t["SliderKnobOFF"] = [] {
            return sliderKnob(QColor(0xFA, 0xFB, 0xFC), QColor(0xC4, 0xC9, 0xD2),
                              QColor(0x5C, 0x63, 0x70));
        };
        t["SliderKnobON"] = [] {
            return sliderKnob(kAccent.lighter(150), kAccent, QColor(0x24, 0x55, 0x9C));
        };
        t["SliderKnobINAKTIV"] = [] {
            return sliderKnob(QColor(0xE2, 0xE3, 0xE6), QColor(0xCC, 0xCE, 0xD2),
                              QColor(0xA4, 0xA8, 0xB0));
        };

        t["schloss_small_auf"] = [] { return lock(true); };
        t["schloss_small_zu"] = [] { return lock(false); };
        t["Licht_ON"] = [] { return light(true); };
        t["Licht_OFF"] = [] { return light(false); };
        t["Achtung_01"] = [] { return warning(); };
        t["STOP_01"] = [] { return stopSign(); };

        t["icon_16zu9_ON"] = [] { return aspectIcon(Aspect::Wide, true); };
        t["icon_16zu9_OFF"] = [] { return aspectIcon(Aspect::Wide, false); };
        t["icon_Letterbox_ON"] = [] { return aspectIcon(Aspect::Letterbox, true); };
        t["icon_Letterbox_OFF"] = [] { return aspectIcon(Aspect::Letterbox, false); };
        t["icon_PanScan_ON"] = [] { return aspectIcon(Aspect::PanScan, true); };
        t["icon_PanScan_OFF"] = [] { return aspectIcon(Aspect::PanScan, false); };

        // Each toolbar icon gets an entry and a mask entry. The lambdas capture `name` by value,
        // because the loop variable ends with each pass.
        for (const std::string& name : detail::toolbarIconNames()) {
            t[name] = [name] { return detail::paintToolbarIcon(name); };
            // Only icon_disc has its mask under a different name, icon_disc_2_mask; every other
            // icon appends "_mask".
            const std::string mask = name == "icon_disc" ? "icon_disc_2_mask" : name + "_mask";
            t[mask] = [name] { return maskOf(detail::paintToolbarIcon(name)); };
        }

        t["Logo_240x240"] = [] { return logo(240, false, false); };
        t["Logo_48x48_vor_grau"] = [] { return logo(48, true, false); };
        t["Achtung_u_logo_vor_grau"] = [] { return logo(48, true, true); };

        for (const char* base :
             {"BackDunkelAllAktiv", "BackHellAllAktiv", "BackMenuDunkelAllAktiv",
              "BackMenuHellAllAktiv", "BackDunkelAllInAktiv", "BackHellAllInAktiv"}) {
            // Each base name also gets an "EN" variant, so six bases make twelve row-panel names.
            for (const std::string& name : {std::string(base), std::string(base) + "EN"})
                t[name] = [name] { return detail::paintRowPanel(name); };
        }
        return t;
    }();
    return table;
}

struct Cache {
    // Images and pixmaps are kept apart, so a name used only through image() is never turned into
    // a pixmap. Nothing is ever erased. Since references to unordered_map elements survive
    // insertions and rehashing, the pointers and references handed out stay valid for the
    // program's lifetime.
    std::unordered_map<std::string, QImage> images;
    std::unordered_map<std::string, QPixmap> pixmaps;
};

Cache& cache() {
    // A function-local static, constructed on first use.
    static Cache c;
    return c;
}

// Returns the painted image for a name, painting it on the first request, or nullptr for a name
// not in the table. Unknown names are not cached, so each request for one searches the table
// again.
const QImage* cachedImage(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.images.find(name); it != c.images.end()) return &it->second;
    const auto& table = painters();
    auto painter = table.find(name);
    if (painter == table.end()) return nullptr;
    // The earlier find failed, so emplace inserts. Its iterator leads to the stored image.
    return &c.images.emplace(name, painter->second()).first->second;
}

} // namespace

const QPixmap& get(const std::string& name) {
    // One shared empty pixmap is returned for every unknown name.
    static const QPixmap none;
    Cache& c = cache();
    if (auto it = c.pixmaps.find(name); it != c.pixmaps.end()) return it->second;
    const QImage* img = cachedImage(name);
    if (!img) return none;
    // The pixmap is made from the cached image once. A name first asked for through image() is not
    // painted again here.
    return c.pixmaps.emplace(name, QPixmap::fromImage(*img)).first->second;
}

QImage image(const std::string& name) {
    const QImage* img = cachedImage(name);
    // Returns a copy. QImage copies share their pixel data until one of them is changed. An
    // unknown name gives a null image.
    return img ? *img : QImage();
}

bool exists(const std::string& name) {
    // Looks only at the table, so nothing is painted.
    return painters().count(name) != 0;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    // The names come in the std::map's order, sorted by byte comparison. They include the mask
    // names and the EN variants.
    for (const auto& [name, painter] : painters()) out.push_back(name);
    return out;
}

} // namespace Pictures

// The icons of the preferences window's toolbar: one per page, 32 x 32, drawn with the ink,
// gradients and usage-bar colours of the calculation window so that they read as its own.

#include "pictures/pictures_paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <map>

namespace Pictures::detail {

namespace {

const QColor kVideoBlue(0x00, 0x78, 0xDC);
const QColor kPaleBlue(0x00, 0xAF, 0xF0);
const QColor kGreen(0x00, 0xA3, 0x1D);
const QColor kYellow(0xE0, 0xE3, 0x29);
const QColor kFilm(0x2A, 0x2E, 0x38);
const QColor kPaper(0xF7, 0xF5, 0xEE);

// Gradient from the rectangle's top edge to its bottom edge in painter coordinates, so a shape
// filled with it takes the colours of where it lies inside r, not of its own bounds.
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// A strip of film with its sprocket holes; returns the picture area between them.
QRectF filmStrip(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFilm);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE4, 0xE8, 0xEE));
    // Holes start 2.5 px in and repeat every 4.5 px while a whole 2.5 px hole still ends before
    // the right edge: for the 29 px strip at x 1.5 they start at 4, 8.5, … 26.5, six per edge.
    for (qreal x = r.left() + 2.5; x + 2.5 < r.right(); x += 4.5) {
        p.drawRect(QRectF(x, r.top() + 1.5, 2.5, 2));
        p.drawRect(QRectF(x, r.bottom() - 3.5, 2.5, 2));
    }
    // The picture lies 1.5 px in from the sides and 5 px in from top and bottom, clear of the
    // holes: the 29 x 21 strip at (1.5, 5.5) yields 26 x 11 at (3, 10.5).
    return r.adjusted(1.5, 5, -1.5, -5);
}

// A small landscape: sky, a sun and two hills, clipped to the rectangle.
void landscape(QPainter& p, const QRectF& r) {
    // Save and restore keep this clip, pen and brush from reaching the caller, which goes on
    // drawing outlines afterwards.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, vertical(r, kPaleBlue.lighter(150), kPaleBlue));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(r.right() - r.width() * 0.38, r.top() + r.height() * 0.14, r.width() * 0.2,
                         r.width() * 0.2));
    // One closed path: up the left side, two curves across to the right side and back along the
    // bottom, so the hills fill down to the lower edge.
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.bottom() - r.height() * 0.3);
    hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.25,
                 r.left() + r.width() * 0.6, r.bottom() - r.height() * 0.25);
    hills.quadTo(r.left() + r.width() * 0.8, r.bottom() - r.height() * 0.45, r.right(),
                 r.bottom() - r.height() * 0.2);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(vertical(r, kGreen.lighter(140), kGreen.darker(110)));
    p.drawPath(hills);
    p.restore();
}

// Menu buttons: rounded bars in the accent blue, one under the other.
void menuButtons(QPainter& p, qreal left, qreal top, qreal width, int count, qreal step) {
    p.setPen(QPen(kAccent.darker(130), 0.8));
    for (int i = 0; i < count; ++i) {
        // Odd-numbered buttons are 3 px narrower, staggering their right ends; each is step − 2
        // high, leaving a 2 px gap to the next.
        const QRectF b(left, top + i * step, width - (i % 2) * 3, step - 2);
        p.setBrush(vertical(b, kAccent.lighter(150), kAccent));
        // Half the height as radius gives round ends: step 4.5 makes 2.5 px bars with radius 1.25.
        p.drawRoundedRect(b, (step - 2) / 2, (step - 2) / 2);
    }
}

QImage general() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // With the origin at the centre, one upright tooth can be rotated about the middle eight
    // times, 45° apart.
    p.translate(16, 16);
    QPainterPath cog;
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-3, -14.5, 6, 7), 1.2, 1.2);
        cog.addPath(QTransform().rotate(45.0 * i).map(tooth));
    }
    cog.addEllipse(QRectF(-10.5, -10.5, 21, 21));
    // The teeth reach in to 7.5 px from the centre and the body circle out to 10.5 px, so they
    // overlap; merging them leaves one outline and the pen draws no seams before the hole is cut
    // out.
    cog = cog.simplified();
    QPainterPath hole;
    hole.addEllipse(QRectF(-4, -4, 8, 8));
    p.setPen(QPen(kInk, 1));
    p.setBrush(
        vertical(QRectF(-16, -16, 32, 32), QColor(0xC9, 0xCE, 0xD6), QColor(0x7E, 0x86, 0x94)));
    p.drawPath(cog.subtracted(hole));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawEllipse(QRectF(-7, -7, 14, 14));
    return img;
}

QImage disc() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    drawDisc(p, QRectF(2, 2, 28, 28));
    return img;
}

QImage audio() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF speaker({QPointF(4, 12), QPointF(9, 12), QPointF(16, 6), QPointF(16, 26),
                             QPointF(9, 20), QPointF(4, 20)});
    p.setPen(QPen(kInk, 1.1));
    p.setBrush(vertical(QRectF(4, 6, 12, 20), QColor(0xD8, 0xDC, 0xE3), QColor(0x8E, 0x96, 0xA4)));
    p.drawPolygon(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: each arc starts 50° below the horizontal and sweeps
    // 100°, opening to the right; all three boxes share left edge 12 and centre height 16.
    p.drawArc(QRectF(12, 11, 8, 10), -50 * 16, 100 * 16);
    p.drawArc(QRectF(12, 7.5, 13, 17), -50 * 16, 100 * 16);
    p.drawArc(QRectF(12, 4, 18, 24), -50 * 16, 100 * 16);
    return img;
}

// Video and transition: a film frame whose picture is half wiped into the next one.
QImage videoTransition() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF picture = filmStrip(p, QRectF(1.5, 5.5, 29, 21));
    p.save();
    p.setClipRect(picture);
    p.fillRect(picture, vertical(picture, kVideoBlue.lighter(130), kVideoBlue.darker(110)));
    QPainterPath wipe;
    // The wipe's slanted edge runs from 62 % of the width at the top to 38 % at the bottom: in the
    // 26 px picture, from x 19.12 down to x 12.88.
    wipe.moveTo(picture.left() + picture.width() * 0.62, picture.top());
    wipe.lineTo(picture.right(), picture.top());
    wipe.lineTo(picture.right(), picture.bottom());
    wipe.lineTo(picture.left() + picture.width() * 0.38, picture.bottom());
    wipe.closeSubpath();
    p.fillPath(wipe, vertical(picture, kGreen.lighter(140), kGreen));
    // The white line along that edge is still clipped to the picture because the restore comes
    // after it.
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(picture.left() + picture.width() * 0.62, picture.top()),
               QPointF(picture.left() + picture.width() * 0.38, picture.bottom()));
    p.restore();
    return img;
}

// Motion menu: menu buttons on a running film frame.
QImage motionMenu() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF picture = filmStrip(p, QRectF(1.5, 5.5, 29, 21));
    p.fillRect(picture, vertical(picture, QColor(0x4A, 0x52, 0x62), QColor(0x30, 0x36, 0x42)));
    // Two buttons fit the 11 px high picture: the second starts 6 px and ends 8.5 px below its
    // top.
    menuButtons(p, picture.left() + 2.5, picture.top() + 1.5, 14, 2, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The play triangle is centred 5.5 px in from the right edge at mid height, clear of the 14 px
    // wide buttons.
    const qreal cx = picture.right() - 5.5, cy = picture.center().y();
    p.drawPolygon(
        QPolygonF({QPointF(cx - 2.5, cy - 3.5), QPointF(cx + 3, cy), QPointF(cx - 2.5, cy + 3.5)}));
    return img;
}

// Still menu: a screen with a title picture and its buttons.
QImage stillMenu() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF screen(3.5, 4.5, 25, 23);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(screen, 1.5, 1.5);
    landscape(p, QRectF(6, 7, 20, 7));
    p.setPen(QPen(kInk, 0.6));
    p.setBrush(Qt::NoBrush);
    // landscape draws no border, so its frame is added afterwards with a thinner pen.
    p.drawRect(QRectF(6, 7, 20, 7));
    menuButtons(p, 8, 16.5, 16, 2, 5);
    return img;
}

// Slideshow: a stack of pictures.
QImage slideshow() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Drawn from the back (i = 2) to the front so the front frame covers the others; each step
    // back moves a frame 3.5 px right and 4 px up.
    for (int i = 2; i >= 0; --i) {
        const QRectF frame(2.5 + i * 3.5, 12.5 - i * 4, 20, 16);
        p.setPen(QPen(kInk, 1));
        p.setBrush(i == 0 ? kPaper : QColor(0xD9, 0xD4, 0xC4));
        p.drawRect(frame);
        if (i == 0) {
            const QRectF inner = frame.adjusted(2, 2, -2, -2);
            landscape(p, inner);
            p.setPen(QPen(kInk, 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawRect(inner);
        }
    }
    return img;
}

using IconPainter = QImage (*)();

// Asset name to painter; std::map keeps the names sorted, not in the order of the toolbar's pages.
const std::map<std::string, IconPainter>& iconPainters() {
    static const std::map<std::string, IconPainter> table{
        {"icon_einstellungen", general}, {"icon_disc", disc},
        {"icon_audio_2", audio},         {"icon_video", videoTransition},
        {"icon_motionmenu", motionMenu}, {"icon_menu", stillMenu},
        {"icon_slideshow", slideshow},
    };
    return table;
}

} // namespace

const std::vector<std::string>& toolbarIconNames() {
    // Built once, on the first call, from the map's keys, hence in sorted order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, painter] : iconPainters()) n.push_back(name);
        return n;
    }();
    return names;
}

QImage paintToolbarIcon(const std::string& name) {
    const auto it = iconPainters().find(name);
    // An unknown name gives a null QImage; each call paints the icon afresh.
    return it == iconPainters().end() ? QImage() : it->second();
}

} // namespace Pictures::detail

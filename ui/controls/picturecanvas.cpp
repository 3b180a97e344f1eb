/*
 * Paints either a named picture fetched from Pictures at each repaint, drawn at its size,
 * stretched or tiled, or a filled rectangle with an optional 1 px border. Each setter stores its
 * value and schedules a repaint that reads it back. The picture canvas also turns a left press and
 * the pointer's entry into signals.
 */
#include "ui/controls/picturecanvas.h"

#include "pictures/pictures.h"

#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

PictureCanvas::PictureCanvas(QWidget* parent, const char* name, const std::string& picture,
                             Fill fill)
    : PictureCanvas(parent) {
    setObjectName(QString::fromLatin1(name));
    picture_ = picture;
    fill_ = fill;
}

void PictureCanvas::setPicture(const std::string& picture) {
    // An unchanged name schedules no repaint; setFill has no such check and always repaints.
    if (picture == picture_) return;
    picture_ = picture;
    update();
}

void PictureCanvas::setFill(Fill fill) {
    fill_ = fill;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    // An empty name, or a picture that Pictures returns as null, leaves the canvas unpainted.
    if (picture_.empty()) return;
    const QPixmap& pm = Pictures::get(picture_);
    if (pm.isNull()) return;
    QPainter p(this);
    switch (fill_) {
    case Fill::Natural:
        p.drawPixmap(0, 0, pm);
        break;
    case Fill::Stretch:
        p.drawPixmap(rect(), pm);
        break;
    case Fill::Tile:
        p.drawTiledPixmap(rect(), pm);
        break;
    }
}

void PictureCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit pressed();
}

// QWidget's default double-click handler calls mousePressEvent, so this empty override keeps a
// double click's second press from emitting pressed again.
void PictureCanvas::mouseDoubleClickEvent(QMouseEvent*) {}
void PictureCanvas::mouseMoveEvent(QMouseEvent*) {}
void PictureCanvas::mouseReleaseEvent(QMouseEvent*) {}

void PictureCanvas::enterEvent(QEnterEvent*) {
    emit entered();
}

ColourBox::ColourBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void ColourBox::setColour(const QColor& colour) {
    fill_ = colour;
    update();
}

void ColourBox::setBorder(bool border) {
    border_ = border;
    update();
}

void ColourBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (border_) {
        p.setPen(Qt::black);
        // The rectangle loses a pixel on the right and bottom so the 1 px pen stays inside the
        // widget: on a 20×10 box the frame runs from (0,0) to (19,9).
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

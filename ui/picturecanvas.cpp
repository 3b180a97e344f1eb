/*
 * Two self-painting widgets. PictureCanvas looks up its named picture in Pictures on every paint,
 * draws it in one of three fills, and turns hover and left-button activity into signals that carry
 * the pointer position. ColourBox paints a single colour, with an optional outline. Neither widget
 * keeps a pixmap of its own.
 */
#include "ui/picturecanvas.h"

#include "pictures/pictures.h"

#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent, const char* name, const std::string& picture,
                             Fill fill)
    : QWidget(parent), picture_(picture), fill_(fill) {
    setObjectName(QString::fromLatin1(name));
    // The widget's background is not erased before painting, so nothing is cleared when the name
    // is empty or yields no picture.
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureCanvas::setPicture(const std::string& picture) {
    // An unchanged name skips the repaint.
    if (picture == picture_) return;
    picture_ = picture;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    if (picture_.empty()) return;
    const QPixmap& pm = Pictures::get(picture_);
    // A name that yields a null pixmap paints nothing, just like an empty name.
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
    if (e->button() == Qt::LeftButton) emit pressed(e->position().toPoint());
}
void PictureCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit released(e->position().toPoint());
}
void PictureCanvas::mouseMoveEvent(QMouseEvent* e) {
    // Move events report no single button(), so the held set buttons() is tested: dragged fires
    // only while the left button stays down.
    if (e->buttons() & Qt::LeftButton) emit dragged(e->position().toPoint());
}
void PictureCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked(e->position().toPoint());
}
void PictureCanvas::enterEvent(QEnterEvent*) {
    emit entered();
}
void PictureCanvas::leaveEvent(QEvent*) {
    emit left();
}

ColourBox::ColourBox(QWidget* parent, const char* name, const QColor& fill, bool border)
    : QWidget(parent), fill_(fill), border_(border) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_NoSystemBackground);
}

void ColourBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (border_) {
        p.setPen(Qt::black);
        // The outline's rectangle is one pixel smaller on the right and bottom, which keeps the 1
        // px pen inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

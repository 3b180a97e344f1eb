#pragma once
// Painting helpers shared by the picture painters (internal to the picture library).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace Pictures::detail {

// A transparent canvas of the given size with antialiasing switched on by the caller's painter.
inline QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A vertical gradient from `top` to `bottom` over the rectangle.
void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);

// Draws a caption in the rectangle, squeezed sideways when it would not fit, never clipped.
void drawFittedText(QPainter& p, const QRectF& r, const QString& text, int flags);

// Row panels: `panelName` is one of the twelve row-panel names.
bool isRowPanelName(const std::string& panelName);
QImage paintRowPanel(const std::string& panelName);

} // namespace Pictures::detail

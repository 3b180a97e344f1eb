#pragma once
// Painting helpers shared by the picture painters (internal to the picture library).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

namespace Pictures::detail {

// The program's ink for outlines and symbols, and its accent blue.
inline const QColor kInk{0x3A, 0x40, 0x4D};
inline const QColor kAccent{0x2F, 0x6F, 0xC8};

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

// A disc seen from above, with its hub and hole, filling the rectangle.
void drawDisc(QPainter& p, const QRectF& r);

// The seven icons of the preferences window's toolbar, 32 x 32.
const std::vector<std::string>& toolbarIconNames();
QImage paintToolbarIcon(const std::string& name);

} // namespace Pictures::detail

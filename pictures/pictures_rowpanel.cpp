// The row panels: one background per kind of row (video-like, menu-like, inactive), dark for even
// and light for odd rows, with the captions of the row's fields painted in, so the fields of a
// row explain themselves without extra widgets. German panels for "de", English ones otherwise.

#include "pictures/pictures_paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <array>
#include <string>

namespace Pictures::detail {

namespace {

constexpr int kPanelWidth = 1086;
constexpr int kPanelHeight = 100;

enum class PanelKind { Video, Menu, Inactive };

struct PanelStyle {
    QColor top, bottom; // body gradient
    QColor side;        // the band behind the light and the lock
    QColor caption;     // caption text
    QColor inset;       // the box behind the track values
};

PanelStyle styleFor(PanelKind kind, bool dark) {
    switch (kind) {
    case PanelKind::Video:
        return dark ? PanelStyle{QColor(0xD2, 0xD7, 0xE0), QColor(0xC3, 0xC9, 0xD4),
                                 QColor(0xB4, 0xBB, 0xC8), QColor(0x33, 0x3A, 0x48),
                                 QColor(0xDC, 0xE0, 0xE8)}
                    : PanelStyle{QColor(0xE6, 0xE9, 0xEF), QColor(0xD9, 0xDD, 0xE5),
                                 QColor(0xC6, 0xCC, 0xD7), QColor(0x33, 0x3A, 0x48),
                                 QColor(0xEE, 0xF0, 0xF4)};
    case PanelKind::Menu:
        return dark ? PanelStyle{QColor(0xD9, 0xD4, 0xC4), QColor(0xCB, 0xC5, 0xB2),
                                 QColor(0xBD, 0xB6, 0xA1), QColor(0x3D, 0x39, 0x2E),
                                 QColor(0xE2, 0xDE, 0xD1)}
                    : PanelStyle{QColor(0xEB, 0xE7, 0xDC), QColor(0xE0, 0xDB, 0xCC),
                                 QColor(0xCF, 0xC9, 0xB7), QColor(0x3D, 0x39, 0x2E),
                                 QColor(0xF1, 0xEE, 0xE6)};
    case PanelKind::Inactive:
        break;
    }
    return dark ? PanelStyle{QColor(0xC2, 0xC3, 0xC6), QColor(0xB6, 0xB7, 0xBA),
                             QColor(0xAA, 0xAB, 0xAF), QColor(0x6E, 0x71, 0x78),
                             QColor(0xC8, 0xC9, 0xCC)}
                : PanelStyle{QColor(0xD2, 0xD3, 0xD6), QColor(0xC7, 0xC8, 0xCB),
                             QColor(0xBA, 0xBB, 0xBF), QColor(0x6E, 0x71, 0x78),
                             QColor(0xD8, 0xD9, 0xDC)};
}

// Where a caption sits, in panel coordinates, and its English and German text. Each rectangle
// lies in a gap between the row's controls (the floating pop-ups take the label's top and start
// 7 px left of it, so the captions on the left end before that).
struct Caption {
    QRectF rect;
    int align;
    const char* en;
    const char* de;
};

const std::array<Caption, 18>& captions() {
    constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;
    constexpr int kCenter = Qt::AlignHCenter | Qt::AlignVCenter;
    static const std::array<Caption, 18> table = {{
        {QRectF(24, 8, 47, 16), kRight, "Quantity", "Anzahl"},
        {QRectF(24, 30, 47, 16), kRight, "Name", "Name"},
        {QRectF(24, 53, 47, 16), kRight, "Type", "Typ"},
        {QRectF(24, 76, 47, 16), kRight, "Video", "Video"},
        {QRectF(261, 27, 76, 14), kCenter, "Duration", "Dauer"},
        {QRectF(362, 27, 76, 14), kCenter, "Average", "Durchschnitt"},
        {QRectF(338, 64, 38, 16), kRight, "max.", "max."},
        {QRectF(414, 16, 52, 16), kRight, "Angles", "Winkel"},
        {QRectF(446, 82, 84, 14), kCenter, "Mixed Angle", "Winkel gemischt"},
        {QRectF(529, 7, 33, 16), kRight, "Audio 1", "Audio 1"},
        {QRectF(529, 30, 33, 16), kRight, "Audio 2", "Audio 2"},
        {QRectF(529, 53, 33, 16), kRight, "Audio 3", "Audio 3"},
        {QRectF(529, 76, 33, 16), kRight, "Audio 4", "Audio 4"},
        {QRectF(677, 7, 33, 16), kRight, "Audio 5", "Audio 5"},
        {QRectF(677, 30, 33, 16), kRight, "Audio 6", "Audio 6"},
        {QRectF(677, 53, 33, 16), kRight, "Audio 7", "Audio 7"},
        {QRectF(677, 76, 33, 16), kRight, "Audio 8", "Audio 8"},
        {QRectF(824, 27, 74, 14), kCenter, "Subpictures", "Untertitel"},
    }};
    return table;
}

// The captions of the four track values, right of the aspect icons.
struct TrackCaption {
    int y;
    const char* en;
    const char* de;
};
constexpr std::array<TrackCaption, 4> kTrackCaptions = {{
    {21, "Video", "Video"},
    {35, "Audio", "Audio"},
    {49, "Subs", "Untert."},
    {67, "Total", "Gesamt"},
}};

} // namespace

bool isRowPanelName(const std::string& panelName) {
    static const std::array<const char*, 6> bases = {
        "BackDunkelAllAktiv",   "BackHellAllAktiv",     "BackMenuDunkelAllAktiv",
        "BackMenuHellAllAktiv", "BackDunkelAllInAktiv", "BackHellAllInAktiv"};
    for (const char* b : bases) {
        const std::string base(b);
        if (panelName == base || panelName == base + "EN") return true;
    }
    return false;
}

QImage paintRowPanel(const std::string& panelName) {
    const bool english = panelName.size() > 2 && panelName.ends_with("EN");
    const bool dark = panelName.find("Dunkel") != std::string::npos;
    const PanelKind kind = panelName.find("InAktiv") != std::string::npos ? PanelKind::Inactive
                           : panelName.find("Menu") != std::string::npos  ? PanelKind::Menu
                                                                          : PanelKind::Video;
    const PanelStyle s = styleFor(kind, dark);

    QImage img(kPanelWidth, kPanelHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    fillVertical(p, QRectF(0, 0, kPanelWidth, kPanelHeight), s.top, s.bottom);

    // The band behind the light and the lock, and the box behind the track values.
    fillVertical(p, QRectF(0, 0, 23, kPanelHeight), s.side.lighter(104), s.side);
    p.setPen(s.side.darker(115));
    p.drawLine(QPointF(23.5, 0), QPointF(23.5, kPanelHeight));

    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF inset(951.5, 16.5, 130, 68);
    p.setPen(s.side.darker(112));
    p.setBrush(s.inset);
    p.drawRoundedRect(inset, 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The sum line above the total.
    p.setPen(s.caption.lighter(250));
    p.drawLine(QPointF(956, 64.5), QPointF(1077, 64.5));

    // 1 px edges: a light top line and a darker bottom line separate neighbouring rows.
    p.setPen(QColor(255, 255, 255, 150));
    p.drawLine(QPointF(0, 0.5), QPointF(kPanelWidth, 0.5));
    p.setPen(s.bottom.darker(125));
    p.drawLine(QPointF(0, kPanelHeight - 0.5), QPointF(kPanelWidth, kPanelHeight - 0.5));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(s.caption);
    for (const Caption& c : captions()) {
        drawFittedText(p, c.rect, QString::fromUtf8(english ? c.en : c.de), c.align);
    }
    for (const TrackCaption& t : kTrackCaptions) {
        drawFittedText(p, QRectF(953, t.y, 42, 12), QString::fromUtf8(english ? t.en : t.de),
                       Qt::AlignRight | Qt::AlignVCenter);
    }
    p.end();
    return img;
}

} // namespace Pictures::detail

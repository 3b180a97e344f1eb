#include "print/reportrender.h"

#include "engine/projectmodel.h"
#include "pictures/pictures.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <type_traits>

namespace report {
namespace {

double unitsToDevice(const QPaintDevice& device) {
    return device.logicalDpiX() / 72.0;
}

QColor qcolour(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Row lines are hairlines of half a unit; the block frame a little heavier so that blocks read
// as units on paper.
constexpr double kRuleWidth = 0.5;
constexpr double kFrameRuleWidth = 0.8;

} // namespace

QImage defaultPicture(const std::string& name) {
    return Pictures::image(name);
}

QFont reportFont(bool bold) {
    // Where Arial itself is missing, a face with its widths keeps the columns as laid out.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QString::fromLatin1(kFontFamily),
                                   {"Liberation Sans", "Arimo", "DejaVu Sans Condensed"});
        return true;
    }();
    (void)substituted;
    // Point sizes resolve against the device the font is used on: 9 points at any resolution.
    QFont font(QString::fromLatin1(kFontFamily), -1, bold ? QFont::Bold : QFont::Normal);
    font.setPointSizeF(kFontSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

TextMeasure textMeasureFor(const QPaintDevice& device) {
    const double scale = unitsToDevice(device);
    auto regular =
        std::make_shared<QFontMetricsF>(reportFont(false), const_cast<QPaintDevice*>(&device));
    auto bold =
        std::make_shared<QFontMetricsF>(reportFont(true), const_cast<QPaintDevice*>(&device));
    return [regular, bold, scale](const std::string& text, bool isBold) {
        const QFontMetricsF& fm = isBold ? *bold : *regular;
        return fm.horizontalAdvance(QString::fromStdString(text)) / scale;
    };
}

int printableHeightOf(const QPaintDevice& device) {
    return static_cast<int>(device.height() / (device.logicalDpiY() / 72.0));
}

int printableWidthOf(const QPaintDevice& device) {
    return static_cast<int>(device.width() / (device.logicalDpiX() / 72.0));
}

std::string reportDateText() {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    return (locale.toString(now.date(), QLocale::ShortFormat) + " - " +
            locale.toString(now.time(), QLocale::LongFormat))
        .toStdString();
}

char localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

void renderPage(QPainter& painter, const ReportPage& page, const PictureSource& pictures) {
    const QPaintDevice& device = *painter.device();
    const double s = unitsToDevice(device);
    const QFont regular = reportFont(false);
    const QFont bold = reportFont(true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Lines and frames fill the unit below and right of their coordinates, as on a pixel grid:
    // drawn along the middle of that unit, a frame's bottom edge lies on its last row's line.
    auto at = [s](double units) { return (units + 0.5) * s; };
    for (const DrawOp& op : page.ops) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, LineOp>) {
                    painter.setPen(
                        QPen(qcolour(o.colour), kRuleWidth * s, Qt::SolidLine, Qt::SquareCap));
                    painter.drawLine(QPointF(at(o.x1), at(o.y1)), QPointF(at(o.x2), at(o.y2)));
                } else if constexpr (std::is_same_v<T, FrameOp>) {
                    painter.setPen(QPen(qcolour(o.colour), kFrameRuleWidth * s, Qt::SolidLine,
                                        Qt::SquareCap, Qt::MiterJoin));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(QRectF(at(o.x), at(o.y), (o.w - 1) * s, (o.h - 1) * s));
                } else if constexpr (std::is_same_v<T, FillOp>) {
                    painter.fillRect(QRectF(o.x * s, o.y * s, o.w * s, o.h * s), qcolour(o.colour));
                } else if constexpr (std::is_same_v<T, PictureOp>) {
                    const QImage image = pictures ? pictures(o.name) : QImage();
                    if (!image.isNull())
                        painter.drawImage(QRectF(o.x * s, o.y * s, o.w * s, o.h * s), image);
                } else if constexpr (std::is_same_v<T, TextOp>) {
                    if (o.size == kFontSize) {
                        painter.setFont(o.bold ? bold : regular);
                    } else {
                        QFont smaller = o.bold ? bold : regular;
                        smaller.setPointSizeF(o.size);
                        painter.setFont(smaller);
                    }
                    painter.setPen(qcolour(o.colour));
                    painter.drawText(QPointF(o.x * s, o.baseline * s),
                                     QString::fromStdString(o.text));
                }
            },
            op);
    }
}

int printReport(QPagedPaintDevice& device, const ProjectModel& m, const std::string& dateText,
                const PictureSource& pictures) {
    // Enlarged, a page holds fewer report units down: the plan breaks its pages for that height.
    // The report speaks the user's locale, from the window and from quorvex-report alike.
    const double zoom = pageZoom(printableWidthOf(device), printableHeightOf(device));
    const ReportPlan plan =
        buildReportPlan(m, static_cast<int>(printableHeightOf(device) / zoom), dateText,
                        textMeasureFor(device), localeDecimalSeparator());
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    int drawn = 0;
    for (const ReportPage& page : plan.pages) {
        if (drawn > 0 && !device.newPage()) break;
        painter.setWorldTransform(QTransform::fromScale(zoom, zoom));
        renderPage(painter, page, pictures);
        ++drawn;
    }
    painter.end();
    return drawn;
}

} // namespace report

#pragma once
// Draws a report plan with QPainter on a printer or a PDF: report units (1/72 inch) are scaled to
// the device's resolution, texts are set in "Arial" 9 pt (the platform substitutes a
// metric-compatible face where Arial is missing).

#include "print/reportplan.h"

#include <QImage>

#include <functional>
#include <string>

class QFont;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
struct ProjectModel;

namespace report {

// The picture of a name ("Achtung_01", "STOP_01"); a null image draws nothing.
using PictureSource = std::function<QImage(const std::string& name)>;

// The window's pictures, from its picture cache.
QImage defaultPicture(const std::string& name);

QFont reportFont(bool bold);
// Text widths in report units on the given device.
TextMeasure textMeasureFor(const QPaintDevice& device);
// The printable height and width of the device in report units.
int printableHeightOf(const QPaintDevice& device);
int printableWidthOf(const QPaintDevice& device);

// The date text of the header: the user's short date, " - ", the long time.
std::string reportDateText();

// The decimal separator of the user's locale, with which the window shows numbers and every
// report prints them; "." where the locale's is not a single ASCII character.
char localeDecimalSeparator();

// Draws one page of a plan; `painter` is active on a device whose origin is the printable area.
void renderPage(QPainter& painter, const ReportPage& page, const PictureSource& pictures);

// Plans the report for the device and draws every page (enlarged to the width of a landscape
// page, pageZoom), its numbers with the locale's decimal separator. Returns the number of pages
// drawn, or 0 when the painter could not start on the device.
int printReport(QPagedPaintDevice& device, const ProjectModel& m, const std::string& dateText,
                const PictureSource& pictures = defaultPicture);

} // namespace report

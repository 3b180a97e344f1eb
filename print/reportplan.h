#pragma once
// The printed report as a list of draw operations (drawops.h), page by page. Building the plan
// needs no toolkit: the caller supplies the printable height, the date text and a way to measure
// text widths, and a renderer draws the operations on a printer or a PDF.

#include "print/drawops.h"

#include <string>

struct ProjectModel;

namespace report {

// The whole report of the model as the last calculation left it. `printableHeight` is the height
// of the printable area in report units; `dateText` is printed in the header as given; numbers
// are written with `decimalSeparator`.
ReportPlan buildReportPlan(const ProjectModel& m, int printableHeight, const std::string& dateText,
                           const TextMeasure& measure, char decimalSeparator = '.');

// The report is laid out for a portrait page: its tables with the same margin on both sides of
// them (kLeft + kFrameWidth + kLeft units). A page wider than it is high (landscape) gets the
// report enlarged by this factor so that it fills the page's width; any other page gets it as
// laid out (1). Sizes in report units.
double pageZoom(double printableWidth, double printableHeight);

// The height F of the asset block of row i (the rows it draws times the row height), whether the
// row is printed or not.
double assetBlockHeight(const ProjectModel& m, int i);

} // namespace report

#include "print/reportwriter.h"

#include "texts/sprachmodul.h"

#include <cmath>

namespace report {

ReportWriter::ReportWriter(ReportPlan& plan, const TextMeasure& measure, int printableHeight)
    : plan_(plan), measure_(measure), h_(printableHeight) {
    plan_.pages.emplace_back();
}

void ReportWriter::add(DrawOp op) {
    plan_.pages.back().ops.push_back(std::move(op));
}

void ReportWriter::rowFrame(std::initializer_list<double> separators, const std::string& label) {
    rowFrame(std::vector<double>(separators), label);
}

void ReportWriter::rowFrame(const std::vector<double>& separators, const std::string& label) {
    add(LineOp{kLeft, D, kLeft + kLineWidth, D, kGrey});
    for (double s : separators) add(LineOp{kLeft + s, D - kRowHeight, kLeft + s, D, kGrey});
    if (!label.empty()) left(3, label, kGrey, false);
}

void ReportWriter::text(double x, double baseline, const std::string& t, Colour colour, bool bold,
                        Align align, double anchor) {
    add(TextOp{x, baseline, t, bold, colour, align, anchor});
}

void ReportWriter::left(double n, const std::string& t, Colour colour, bool bold) {
    text(kLeft + n, D - 2, t, colour, bold, Align::Left, kLeft + n);
}

void ReportWriter::centred(double n, const std::string& t, Colour colour, bool bold) {
    // Whole units, as the drawing surface takes them: the fraction is dropped.
    const double x = std::trunc(kLeft + n - measure_(t, bold) / 2);
    text(x, D - 2, t, colour, bold, Align::Centre, kLeft + n);
}

void ReportWriter::right(double n, const std::string& t, Colour colour, bool bold, double inset) {
    const double anchor = kLeft + n;
    text(anchor - inset - measure_(t, bold), D - 2, t, colour, bold, Align::Right, anchor);
}

void ReportWriter::picture(const std::string& name) {
    add(PictureOp{name, kLeft + 3, D - 9, kPictureSize - 5, kPictureSize - 5});
}

void ReportWriter::fill(double x, double y, double w, double h, Colour colour) {
    add(FillOp{x, y, w, h, colour});
}

void ReportWriter::closeBlock(BlockExtent::Kind kind, int row, double F) {
    add(FrameOp{kLeft, K, kFrameWidth, F + 1, kBlack});
    plan_.blocks.push_back(BlockExtent{kind, row, page, K, F});
    K = K + F + 1 + kBlockGap;
}

void ReportWriter::newPage() {
    plan_.pages.emplace_back();
    ++page;
    D = 12;
    K = 0;
}

void ReportWriter::pageFoot(const std::string& version) {
    const std::string pageText = SprachModul::prntTxtPage() + " " + std::to_string(page);
    const double h = h_;
    text(kLeft + 499 - measure_(pageText, false), h - 3, pageText, kBlack, false, Align::Right,
         kLeft + 499);
    const std::string versionText = SprachModul::prntTxtCalculateWith() + " " + version;
    text(kLeft, page == 1 ? h - 1 : h - 3, versionText, kBlack, false, Align::Left, kLeft);
}

} // namespace report

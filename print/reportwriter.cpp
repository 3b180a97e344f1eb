/*
 * Turns a report's rows into drawing operations appended to the last page of a plan, and tracks
 * the row bottom D, the block top K and the page number that the block drawers move. Texts are
 * measured with the given measure, then cut with an ellipsis or, for numbers, shrunk until they
 * fit, and placed by their alignment. closeBlock frames a block and records its extent; newPage
 * opens the next page and resets D and K.
 */
#include "print/reportwriter.h"

#include "common/displaytext.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <cmath>

namespace report {

ReportWriter::ReportWriter(ReportPlan& plan, const TextMeasure& measure, int printableHeight)
    : plan_(plan), measure_(measure), h_(printableHeight) {
    // Page 1 is opened at once because add always appends to the last page, so the page list must
    // never be empty.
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
    double labelEnd = kLineWidth;
    for (double s : separators) {
        add(LineOp{kLeft + s, D - kRowHeight, kLeft + s, D, kGrey});
        // The label starts at 3, so only separators beyond it bound it. With separators {150, 300}
        // the label may take 150 - 3 - kGap = 145 units.
        if (s > 3) labelEnd = std::min(labelEnd, s);
    }
    if (!label.empty()) left(3, label, kGrey, false, labelEnd - 3 - kGap);
}

std::string ReportWriter::fitted(const std::string& text, bool bold, double maxWidth) const {
    // Names from the file are drawn without their controls and invisible format characters.
    const std::string t = textutil::displayable(text, textutil::ShownIn::Pdf);
    if (measure_(t, bold) <= maxWidth) return t;
    static const std::string kEllipsis = "\u2026";
    // Cut only between characters: the starts of the UTF-8 sequences.
    std::vector<std::size_t> cuts;
    // Index 0 is skipped so that every cut keeps at least one character. For "Hello" the cuts are
    // {1, 2, 3, 4}.
    for (std::size_t i = 1; i < t.size(); ++i)
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) cuts.push_back(i);
    auto shortened = [&](std::size_t k) {
        std::string s = t.substr(0, k == 0 ? 0 : cuts[k - 1]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + kEllipsis;
    };
    // The longest start that fits with the ellipsis after it.
    std::size_t lo = 0, hi = cuts.size();
    // Rounding mid up lets lo = mid advance. For "Hello", mid = 2 tries "He…". The search takes
    // widths to grow with the length of the start.
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure_(shortened(mid), bold) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    const std::string s = shortened(lo);
    // Even the ellipsis alone may be too wide, and then nothing is drawn.
    return measure_(s, bold) <= maxWidth ? s : std::string();
}

void ReportWriter::text(double x, double baseline, const std::string& t, Colour colour, bool bold,
                        Align align, double anchor, double size) {
    add(TextOp{x, baseline, t, bold, colour, align, anchor, size});
}

void ReportWriter::left(double n, const std::string& t, Colour colour, bool bold, double maxWidth) {
    text(kLeft + n, D - 2, fitted(t, bold, maxWidth), colour, bold, Align::Left, kLeft + n);
}

void ReportWriter::centred(double n, const std::string& t, Colour colour, bool bold,
                           double maxWidth) {
    const std::string shown = fitted(t, bold, maxWidth);
    // Whole units, as the drawing surface takes them: the fraction is dropped.
    const double x = std::trunc(kLeft + n - measure_(shown, bold) / 2);
    text(x, D - 2, shown, colour, bold, Align::Centre, kLeft + n);
}

void ReportWriter::right(double n, const std::string& t, Colour colour, bool bold, double inset,
                         double maxWidth) {
    const std::string shown = fitted(t, bold, maxWidth);
    const double anchor = kLeft + n;
    text(anchor - inset - measure_(shown, bold), D - 2, shown, colour, bold, Align::Right, anchor);
}

void ReportWriter::rightNumber(double n, const std::string& t, Colour colour, bool bold,
                               double inset, double maxWidth) {
    const double width = measure_(t, bold);
    double size = kFontSize;
    while (width * size / kFontSize > maxWidth && size > kSmallestFontSize) size -= 0.5;
    const double anchor = kLeft + n;
    text(anchor - inset - width * size / kFontSize, D - 2, t, colour, bold, Align::Right, anchor,
         size);
}

void ReportWriter::picture(const std::string& name) {
    add(PictureOp{name, kLeft + 3, D - 9, kPictureSize - 5, kPictureSize - 5});
}

void ReportWriter::fill(double x, double y, double w, double h, Colour colour) {
    add(FillOp{x, y, w, h, colour});
}

void ReportWriter::closeBlock(BlockExtent::Kind kind, int row, double F) {
    // The frame is F + 1 high, so with K = 0 and F = 100 the next block starts at 101 + kBlockGap.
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
    // On page 1 the version sits two units lower than the page number. On later pages both share
    // the baseline h - 3.
    text(kLeft, page == 1 ? h - 1 : h - 3, versionText, kBlack, false, Align::Left, kLeft);
}

} // namespace report

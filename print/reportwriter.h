#pragma once
// The drawing state of a report being planned: the page, the current row bottom D, the top K of
// the current block, and the primitives every block is drawn with. Internal to the plan.

#include "print/drawops.h"

#include <initializer_list>
#include <string>
#include <vector>

struct ProjectModel;

namespace report {

class ReportWriter {
  public:
    ReportWriter(ReportPlan& plan, const TextMeasure& measure, int printableHeight);

    double D = 12;               // bottom line of the current row
    double K = 0;                // top of the current block
    int page = 1;                // 1-based
    bool beganPage = true;       // the current block opened its page (page 1 counts as opened)
    char decimalSeparator = '.'; // the report's numbers are written with it
    int printableHeight() const { return h_; }

    // A row's bottom line, its separators and its grey label at 3, cut to end before the first
    // separator.
    void rowFrame(std::initializer_list<double> separators, const std::string& label);
    void rowFrame(const std::vector<double>& separators, const std::string& label);
    double width(const std::string& text, bool bold) const { return measure_(text, bold); }
    void nextRow() { D += kRowHeight; }

    // The text, or as much of it as fits `maxWidth` followed by "…".
    std::string fitted(const std::string& text, bool bold, double maxWidth) const;

    // Texts on the current row's baseline; positions relative to x0. `inset` is how far before
    // its anchor a right-aligned text ends. A text wider than `maxWidth` is cut to it.
    void left(double n, const std::string& text, Colour colour, bool bold,
              double maxWidth = kNoLimit);
    void centred(double n, const std::string& text, Colour colour, bool bold,
                 double maxWidth = kNoLimit);
    void right(double n, const std::string& text, Colour colour, bool bold, double inset,
               double maxWidth = kNoLimit);
    // The same for a number, which keeps all its digits: too wide for `maxWidth`, it is set in
    // a smaller size that fits, as the window's number labels are.
    void rightNumber(double n, const std::string& text, Colour colour, bool bold, double inset,
                     double maxWidth);
    static constexpr double kNoLimit = 1e9;
    // Room kept between a text and a separator or the next text.
    static constexpr double kGap = 2;
    // A warning sign in the current row.
    void picture(const std::string& name);

    void fill(double x, double y, double w, double h, Colour colour);
    // Frames the block of height F and moves K below it.
    void closeBlock(BlockExtent::Kind kind, int row, double F);
    // Starts a new page: D = 12, K = 0.
    void newPage();
    void pageFoot(const std::string& version);

  private:
    void add(DrawOp op);
    void text(double x, double baseline, const std::string& text, Colour colour, bool bold,
              Align align, double anchor, double size = kFontSize);

    ReportPlan& plan_;
    const TextMeasure& measure_;
    int h_;
};

// Plans the block of asset row i at the current position, breaking the page first if it does
// not fit, and draws the page foot after it when it opened a page.
void drawAssetBlock(ReportWriter& w, const ProjectModel& m, int i, const std::string& version);

} // namespace report

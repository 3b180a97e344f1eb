#pragma once
// The printed report as data: pages of draw operations in report units (1/72 inch) measured
// from the printable area's top left corner, the layout constants every table shares, and where
// each block landed. The plan (reportplan.h) makes them; a renderer draws them.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace report {

struct Colour {
    int r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kGrey{128, 128, 128};         // lines and labels
inline constexpr Colour kRed{255, 0, 0};              // warnings and values over their limits
inline constexpr Colour kExcludedGrey{236, 236, 236}; // background of an excluded asset

// Layout constants of every table.
inline constexpr double kLeft = 46;        // x0
inline constexpr double kLineWidth = 500;  // row lines run from x0 to x0 + 500
inline constexpr double kFrameWidth = 502; // block frames and backgrounds
inline constexpr double kRowHeight = 12;
inline constexpr double kBlockGap = 16;    // between blocks, plus 1 for the frame's bottom line
inline constexpr double kPictureSize = 12; // Achtung_01 and STOP_01
inline constexpr const char* kFontFamily = "Arial";
inline constexpr double kFontSize = 9;
// A number too wide for its column is set smaller, in half points, down to this size.
inline constexpr double kSmallestFontSize = 4;

struct LineOp {
    double x1, y1, x2, y2;
    Colour colour;
};
// A block frame: the outline of the w x h area at (x, y), one unit wide on its inside.
struct FrameOp {
    double x, y, w, h;
    Colour colour;
};
struct FillOp {
    double x, y, w, h;
    Colour colour;
};
struct PictureOp {
    std::string name;
    double x, y, w, h;
};

enum class Align { Left, Centre, Right };

// A text on a baseline. `x` is where the text starts; `anchor` and `align` say how it was placed
// (left texts start at the anchor, centred ones have their middle there, right-aligned ones end
// at it, or 3 before it in the asset blocks). `size` is in points.
struct TextOp {
    double x;
    double baseline;
    std::string text;
    bool bold = false;
    Colour colour;
    Align align = Align::Left;
    double anchor = 0;
    double size = kFontSize;
};

using DrawOp = std::variant<LineOp, FrameOp, FillOp, PictureOp, TextOp>;

struct ReportPage {
    std::vector<DrawOp> ops;
};

// Where a block landed, for checks and for anyone laying out around it.
struct BlockExtent {
    enum class Kind { Header, Summary, Asset } kind;
    int row = -1; // the asset row for Kind::Asset
    int page = 1; // 1-based
    double top = 0;
    double height = 0; // F: the rows drawn times the row height
};

struct ReportPlan {
    std::vector<ReportPage> pages;
    std::vector<BlockExtent> blocks;
};

// Width of a text in report units in the report's font (bold or regular) at its size of 9 points;
// a smaller size scales it.
using TextMeasure = std::function<double(const std::string& text, bool bold)>;

} // namespace report

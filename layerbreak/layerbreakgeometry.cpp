/*
 * Turns a layer-break analysis into pixel positions for the view. stripLayout splits the disc bar
 * into equal strips, one per layer, with centred labels. layerBreakGeometry first resets every bar
 * to hidden or empty, and stops there when the analysis shows no bars. Otherwise it places the
 * headroom bars by disc family, then lays each side's asset bars one after another from the end of
 * that side's first headroom bar, followed by the ROM bar, the end-of-data line and the
 * break-range markers. keepInsideFrame works on the finished geometry and only shortens or hides
 * bars that pass the frame's right end.
 */
#include "layerbreak/layerbreakgeometry.h"

#include "engine/catalogues.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <cmath>

namespace {

// Disc-type IDs as layerBreakDiscType returns them, used only to pick labels.
constexpr int kDVD3 = 2, kDVD10 = 6, kDVD14 = 7;

int roundToInt(double x) {
    return static_cast<int>(std::lround(x));
}

// The width of a headroom bar of p percent against a bar of B pixels.
int percentWidth(int B, double p) {
    // Example: B = 600 and p = 4 give 600 / 100 * 4 = 24 pixels.
    return roundToInt(B / 100.0 * p);
}

int layerCount(const ProjectModel& m) {
    // A layer count of 1 to 4 in the model wins; any other value falls back to the layer count of
    // the disc type in the catalogue.
    if (m.AnzahlLayer >= 1 && m.AnzahlLayer <= 4) return m.AnzahlLayer;
    return catalog::discType(layerBreakDiscType(m)).layers;
}

} // namespace

int megabitsToPixels(double m, int C, int W) {
    // A disc capacity of zero or less gives 0 pixels instead of dividing by it.
    if (C <= 0) return 0;
    // Example: m = 4000, C = 40000 and W = 800 give 10 percent of the disc, so 800 / 100 * 10 = 80
    // pixels.
    return roundToInt(W / 100.0 * (m / C * 100));
}

StripLayout stripLayout(const ProjectModel& m, int L, int W) {
    StripLayout s;
    const int disc = layerBreakDiscType(m);
    s.labels[0].text = SprachModul::txtLayer0Side1();
    s.labels[1].text = SprachModul::txtLayer1Side1();
    s.labels[2].text = SprachModul::txtLayer0Side2();
    s.labels[3].text = SprachModul::txtLayer1Side2();
    // The double-sided single-layer discs have one layer per side.
    if (disc == kDVD3 || disc == kDVD10) s.labels[1].text = SprachModul::txtLayer0Side2();
    // DVD-14's second strip keeps the side-1 layer-1 label; its third is layer 0 of side 2 and its
    // fourth is marked unused.
    if (disc == kDVD14) {
        s.labels[2].text = SprachModul::txtLayer0Side2();
        s.labels[3].text = SprachModul::txtunused();
    }

    // A single-sided three-layer disc names its third strip layer 2 of side 1 instead of a side-2
    // layer.
    if (catalog::discType(disc).sides == 1 && layerCount(m) == 3)
        s.labels[2].text = SprachModul::txtLayer2Side1();

    // One strip per layer; DVD-14's two sides show two strips each, the fourth unused.
    const int layers = layerCount(m);
    // A two-sided disc with three layers is drawn with four strips.
    const int shown = layers == 3 && catalog::discType(disc).sides == 2 ? 4 : layers;
    // Integer division: W = 800 over 3 strips gives 266 pixels each, leaving the last 2 pixels of
    // the bar uncovered.
    const int width = W / shown;
    for (int k = 0; k < shown; ++k) {
        LayerStrip& strip = s.strips[static_cast<std::size_t>(k)];
        strip.visible = true;
        strip.left = L + k * width;
        strip.width = width;
        LayerLabel& label = s.labels[static_cast<std::size_t>(k)];
        label.visible = true;
        // Example: a strip at 100 of width 200 has its centre at 200, so the 120-pixel label
        // starts at 140.
        label.left = static_cast<int>(strip.left + strip.width / 2.0 - kLayerLabelWidth / 2.0);
    }
    return s;
}

std::optional<std::string> assetBarToolTip(const Row& r) {
    // The four fixed prefixes are the same in every language; only the transition's is localized.
    std::string_view prefix;
    // Each kind either sets a fixed prefix and reaches the assembly after the switch, or returns
    // directly: transitions with their localized prefix, unknown content with no text.
    switch (r.kind()) {
    case catalog::RowKind::Video:
        prefix = "Video: ";
        break;
    case catalog::RowKind::MotionMenu:
        prefix = "Motion-Menu: ";
        break;
    case catalog::RowKind::StillMenu:
        prefix = "Still-Menu: ";
        break;
    case catalog::RowKind::Slideshow:
        prefix = "Slideshow: ";
        break;
    case catalog::RowKind::Transition: {
        std::string text = SprachModul::helpTransition();
        text += ": ";
        text += r.ContentName;
        return text;
    }
    case catalog::RowKind::Unknown:
        return std::nullopt;
    }
    std::string text;
    text.reserve(prefix.size() + r.ContentName.size());
    text += prefix;
    text += r.ContentName;
    return text;
}

LayerBreakGeometry layerBreakGeometry(const LayerBreakAnalysis& a, const ProjectModel& m, int L,
                                      int T, int W) {
    LayerBreakGeometry g;
    g.layout = stripLayout(m, L, W);
    g.STSorryDVD14Visible = a.STSorryDVD14Visible;
    g.ChbShowLayerbreakEnabled = a.ChbShowLayerbreakEnabled;
    g.ChbShowLayerbreakChecked = a.ChbShowLayerbreakChecked;
    // Clamped so that the row loops below never index past the arrays.
    g.rowCount = std::clamp(a.rowCount, 0, ProjectModel::kRowCapacity);

    // Every bar made with bar(), edgeLine() or endLine() carries this visibility.
    const bool shown = a.barsVisible && a.family != LayerBreakFamily::None;
    const int C = m.maxDiscSpaceMbit;
    const auto px = [&](double mbit) { return megabitsToPixels(mbit, C, W); };
    const auto bar = [&](int left, int width) { return Bar{shown, left, T, width}; };
    const auto edgeLine = [&](int left) { return Bar{shown, left, T, kEdgeLineWidth}; };
    const auto endLine = [&](int left) { return Bar{shown, left, T, kDataEndLineWidth}; };
    // Unused edge lines and headroom bars start hidden at the out-of-view position; the families
    // below move only the ones they use.
    const Bar hiddenLine{false, kOutOfViewLeft, T, kEdgeLineWidth};
    const Bar parked = bar(kOutOfViewLeft, 0);

    // Tool tips are set for every row even when nothing is shown; the asset bars start empty at 0.
    for (int i = 0; i < g.rowCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        g.assetBars[slot] = bar(0, 0);
        g.toolTips[slot] = assetBarToolTip(m.row(i));
    }
    g.LinieLB5 = g.LinieLB6 = g.LinieLB7 = g.LinieLB8 = hiddenLine;
    g.LinieLB9 = g.LinieLB11 = g.LinieLB12 = hiddenLine;
    g.LinieLBLastLinie1 = g.LinieLBLastLinie2 = Bar{false, kOutOfViewLeft, T, kDataEndLineWidth};
    g.headroom.fill(parked);
    g.rom1 = g.rom2 = bar(0, 0);
    g.CanvasLayerBreak0 = g.CanvasLayerBreak2 = Bar{};
    // Without bars, the reset values are the result.
    if (!shown) {
        for (Bar& h : g.headroom) h.visible = false;
        return g;
    }

    const auto& p = a.myHeadroomProzentLayer;
    const StripLayout& layout = g.layout;
    if (a.family == LayerBreakFamily::TwoSided) {
        // Each side's headroom is drawn against that side's half of the bar.
        const int S1 = layout.strips[0].width + layout.strips[1].width;
        const int S2 = layout.strips[2].width + layout.strips[3].width;
        // Example: two side-1 strips of 200 pixels give S1 = 400, and at 5 percent a headroom bar
        // is 20 pixels wide.
        const int w0 = percentWidth(S1, p[0]);
        const int w1 = percentWidth(S1, p[1]);
        const int w2 = percentWidth(S2, p[2]);
        const int w3 = percentWidth(S2, p[3]);
        g.headroom[0] = bar(layout.strips[0].left, w0);
        // One pixel wider, so that it meets the strip's end line.
        g.headroom[1] = bar(layout.stripRight(1) - w1, w1 + 1);
        g.headroom[2] = bar(layout.strips[2].left, w2);
        g.headroom[3] = bar(layout.stripRight(3) - w3, w3);
        g.LinieLB5 = edgeLine(g.headroom[0].left);
        g.LinieLB6 = edgeLine(g.headroom[0].left + w0);
        g.LinieLB7 = edgeLine(g.headroom[1].left);
        // The line sits on the last pixel of layer 1's headroom bar, including its extra pixel.
        g.LinieLB8 = edgeLine(g.headroom[1].left + g.headroom[1].width - 1);
        g.LinieLB9 = edgeLine(g.headroom[2].left);
        g.LinieLB11 = edgeLine(g.headroom[3].left);
        g.LinieLB12 = edgeLine(g.headroom[3].left + w3 - 1);
        g.LinieLBLastLinie1 = endLine(g.headroom[0].left + w0);
        g.LinieLBLastLinie2 = endLine(g.headroom[2].left + w2);
    } else {
        // Every other family draws its headroom against the whole disc bar, with layer 0's at the
        // left end.
        const int w0 = percentWidth(W, p[0]);
        g.headroom[0] = bar(L, w0);
        g.LinieLB5 = edgeLine(L);
        g.LinieLB6 = edgeLine(L + w0);
        g.LinieLBLastLinie1 = endLine(L + w0);
        // Both end-of-data lines start at the end of layer 0's headroom; the side-1 line is moved
        // after the assets below.
        g.LinieLBLastLinie2 = endLine(L + w0);
        if (a.family == LayerBreakFamily::SingleSequence) {
            // Layer 1's headroom closes the disc bar; both layers carry the same percentage.
            g.headroom[1] = bar(L + W - w0, w0);
            g.LinieLB7 = edgeLine(L + W - w0);
            g.LinieLB8 = edgeLine(L + W - 1);
        } else if (a.family == LayerBreakFamily::ThreeLayer) {
            // Layer 1's headroom ends its strip, layer 2's closes the disc bar.
            const int w1 = percentWidth(W, p[1]);
            const int w2 = percentWidth(W, p[2]);
            g.headroom[1] = bar(layout.stripRight(1) - w1, w1);
            g.headroom[2] = bar(L + W - w2, w2);
            g.LinieLB7 = edgeLine(g.headroom[1].left);
            g.LinieLB8 = edgeLine(layout.stripRight(1) - 1);
            g.LinieLB9 = edgeLine(g.headroom[2].left);
        }
    }

    // Each bar starts where the previous one ended, so rounding accumulates along the bar. On a
    // three-layer disc the run passes over layer 1's headroom: the bar that reaches it spans it
    // (the headroom bar is drawn over it), and a bar that begins there begins after it.
    const double runStart = a.myHeadroomLayer[0];
    // The gap's distance into the run. Example: a layer-0 headroom of 500 and a gap starting at
    // 20000 on the disc line give gapAt = 19500.
    const double gapAt = a.runGap ? a.runGap->start - runStart : 0;
    // On the bar the gap is as wide as layer 1's headroom bar.
    const int gapWidth = a.runGap ? g.headroom[1].width : 0;
    bool gapPassed = !a.runGap;
    double offset = 0; // into the run of side 1
    // Takes effect at most once. A bar that starts at or after the gap is shifted past it, and
    // because x is the running position every later bar follows. A bar that runs into the gap is
    // widened over it instead. Example: with gapAt = 19500, a bar at offset 19000 of 1000 megabits
    // is widened, and the next one at 20000 is not moved again.
    const auto passGap = [&](int& x, int& width, double length) {
        if (gapPassed) return;
        if (offset >= gapAt) {
            x += gapWidth;
            gapPassed = true;
        } else if (offset + length > gapAt) {
            width += gapWidth;
            gapPassed = true;
        }
    };
    // Side 1's bars begin where layer 0's headroom ends, side 2's where layer 2's headroom ends.
    int x1 = g.headroom[0].left + g.headroom[0].width;
    int x2 = g.headroom[2].left + g.headroom[2].width;
    for (int i = 0; i < g.rowCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const LayerBreakSide side = a.side[slot];
        // Excluded rows keep their empty bar at 0 and advance no position.
        if (side == LayerBreakSide::None) continue;
        const double t = m.row(i).myContentMBitTotal;
        int width = px(t);
        int& x = side == LayerBreakSide::Side1 ? x1 : x2;
        // Only side 1 runs through the gap, so only its rows advance the run offset.
        if (side == LayerBreakSide::Side1) {
            passGap(x, width, t);
            offset += t;
        }
        g.assetBars[slot] = bar(x, width);
        x += width;
    }

    // A side without ROM data keeps a zero-width ROM bar at the running position, so the
    // end-of-data line lands right after the assets.
    g.rom1 = bar(x1, 0);
    if (a.rom[0].length > 0) {
        int width = px(a.rom[0].length);
        // The ROM data continue the run and may cross or start past the gap like a row.
        passGap(x1, width, a.rom[0].length);
        g.rom1 = bar(x1, width);
    }
    g.LinieLBLastLinie1.left = x1 + g.rom1.width;
    // Side 2's ROM bar and end line are placed only for two-sided discs, with no gap.
    if (a.family == LayerBreakFamily::TwoSided) {
        g.rom2 = bar(x2, 0);
        if (a.rom[1].length > 0) g.rom2.width = px(a.rom[1].length);
        g.LinieLBLastLinie2.left = x2 + g.rom2.width;
    }

    // A range whose point lies past its far end (no data, or more than the side holds) has no
    // place for the break and is not drawn.
    const auto marker = [&](const BreakRange& range, int sideLeft, int dataEnd, int layerEnd) {
        const int left = sideLeft + px(range.start);
        const int end = range.toDataEnd ? dataEnd : layerEnd;
        return Bar{range.start <= range.end, left, T, std::max(0, end - left)};
    };
    if (a.range0)
        g.CanvasLayerBreak0 =
            marker(*a.range0, layout.strips[0].left, x1 + g.rom1.width, layout.stripRight(0));
    // Side 2's range is drawn only on a two-sided disc.
    if (a.range2 && a.family == LayerBreakFamily::TwoSided)
        g.CanvasLayerBreak2 =
            marker(*a.range2, layout.strips[2].left, x2 + g.rom2.width, layout.stripRight(2));
    return g;
}

void keepInsideFrame(LayerBreakGeometry& g, int frameRight) {
    // Hidden bars and bars ending at or before the frame's right end are untouched. Example: with
    // frameRight = 900, a bar at 850 of width 100 becomes 50 wide, and one at 900 is hidden.
    const auto cut = [frameRight](Bar& b) {
        if (!b.visible || b.left + b.width <= frameRight) return;
        if (b.left >= frameRight) {
            b.visible = false;
            return;
        }
        b.width = frameRight - b.left;
    };
    // Only the rows in use are clipped, matching the rows layerBreakGeometry filled.
    for (int i = 0; i < g.rowCount; ++i) cut(g.assetBars[static_cast<std::size_t>(i)]);
    for (Bar& h : g.headroom) cut(h);
    for (Bar* b : {&g.rom1, &g.rom2, &g.LinieLB5, &g.LinieLB6, &g.LinieLB7, &g.LinieLB8,
                   &g.LinieLB9, &g.LinieLB11, &g.LinieLB12, &g.LinieLBLastLinie1,
                   &g.LinieLBLastLinie2, &g.CanvasLayerBreak0, &g.CanvasLayerBreak2})
        cut(*b);
}

/*
 * Builds and drives the layer-break group, which takes the totals group's place. It holds picture
 * canvases for the layer strips, the disc bar, one bar per row, the ROM and headroom bars, edge
 * lines and break-range markers, each made at a fixed design rectangle in window coordinates.
 * CheckLayerbreakSettings lays out the strips from the model. While the group is shown, it also
 * runs runAnalysis, which asks the layer-break library for an analysis and a geometry and places
 * every bar from them. The two tab buttons swap this group with the totals group, and the show box
 * goes through the EditController as an edit.
 */
#include "ui/layerbreakpanel.h"

#include "engine/edit.h"
#include "layerbreak/layerbreakhelp.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"
#include "ui/fontfit.h"
#include "ui/picturecanvas.h"
#include "ui/widgettext.h"
#include "ui/window1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using Fill = PictureCanvas::Fill;

// The group's controls at their design rectangles (window coordinates). Bars whose place the
// analysis sets start here too; the layer-break library moves and sizes them.
struct CanvasDesign {
    const char* name;
    const char* picture;
    Fill fill;
    QRect rect;
};

// Tops and heights in window coordinates; local() turns every rectangle below into group
// coordinates before it is set.
constexpr int kStripTop = 803, kStripHeight = 18;
constexpr int kLabelTop = 807, kLabelHeight = 12;
constexpr int kBarTop = 820, kBarHeight = 29;

// layOutStrips later sets each strip's left and width from the model and keeps this top and
// height; the strips start hidden.
constexpr CanvasDesign kStrips[4] = {
    {"CanvLBPSize0", "SPUR_LayerLeiste_01", Fill::Stretch, {40, kStripTop, 137, kStripHeight}},
    {"CanvLBPSize1", "SPUR_LayerLeiste_01", Fill::Stretch, {212, kStripTop, 40, kStripHeight}},
    {"CanvLBPSize2", "SPUR_LayerLeiste_01", Fill::Stretch, {376, kStripTop, 40, kStripHeight}},
    {"CanvLBPSize3", "SPUR_LayerLeiste_01", Fill::Stretch, {508, kStripTop, 40, kStripHeight}},
};
constexpr const char* kLabelNames[4] = {"STLayerBez0", "STLayerBez1", "STLayerBez2", "STLayerBez3"};
// Only the starting lefts; layOutStrips moves each label and sets its text.
constexpr int kLabelLefts[4] = {560, 680, 800, 928};
// The strips' closing line: a one-pixel line at the left of its 5-pixel canvas, the strips' last
// pixel at the design width.
constexpr CanvasDesign kStripEnd = {
    "CanvLBPSizeLastLinie", "SpurLinie", Fill::Natural, {919, kStripTop, 5, kStripHeight}};
// Made before the disc bar, so the disc bar is drawn over this tiled overflow zone.
constexpr CanvasDesign kOverflow = {
    "CanvMehrAls1002", "SPUR_mehrAls100", Fill::Tile, {40, kBarTop, 1000, kBarHeight}};
// kDiscBarRect also gives the left, top and width passed to stripLayout and layerBreakGeometry, so
// the strips and bars line up with this bar.
constexpr CanvasDesign kDisc = {"CanvLBDiscSpace", "Spur_LEER", Fill::Stretch,
                                LayerBreakPanel::kDiscBarRect};
constexpr CanvasDesign kDiscStart = {
    "AnfangLeereSpur", "Spur_Leer_Start", Fill::Natural, {40, kBarTop, 2, kBarHeight}};
constexpr CanvasDesign kDiscEnd = {
    "EndeLeereSpur", "Spur_Leer_Ende", Fill::Natural, {918, kBarTop, 2, kBarHeight}};
constexpr CanvasDesign kAssetBar = {
    "CanvLBVideo", "Spur_GRUEN", Fill::Stretch, {112, kBarTop, 20, kBarHeight}};
constexpr CanvasDesign kRom[2] = {
    {"CanvLBRom1", "Spur_ROT", Fill::Stretch, {146, kBarTop, 20, kBarHeight}},
    {"CanvLBRom2", "Spur_ROT", Fill::Stretch, {182, kBarTop, 20, kBarHeight}},
};
constexpr CanvasDesign kHeadroom[4] = {
    {"CanvLBHeadroomLayer0", "Spur_HEADROOM", Fill::Stretch, {228, kBarTop, 20, kBarHeight}},
    {"CanvLBHeadroomLayer1", "Spur_HEADROOM", Fill::Stretch, {258, kBarTop, 20, kBarHeight}},
    {"CanvLBHeadroomLayer2", "Spur_HEADROOM", Fill::Stretch, {292, kBarTop, 20, kBarHeight}},
    {"CanvLBHeadroomLayer3", "Spur_HEADROOM", Fill::Stretch, {328, kBarTop, 20, kBarHeight}},
};
// Edge lines of the headroom bars; the analysis places them, the design leaves them at the bar.
constexpr const char* kEdgeLineNames[7] = {"LinieLB5", "LinieLB6",  "LinieLB7", "LinieLB8",
                                           "LinieLB9", "LinieLB11", "LinieLB12"};
// The end of each side's data: a line at the left of a 5-pixel canvas.
constexpr CanvasDesign kDataEnd[2] = {
    {"LinieLBLastLinie1", "SpurLinie", Fill::Natural, {686, kBarTop, 5, kBarHeight}},
    {"LinieLBLastLinie2", "SpurLinie", Fill::Natural, {706, kBarTop, 5, kBarHeight}},
};
// Placed by the geometry and hidden until the first analysis.
constexpr CanvasDesign kMarkers[2] = {
    {"CanvasLayerBreak0", "LayerBreak_03", Fill::Stretch, {929, 870, 100, kBarHeight}},
    {"CanvasLayerBreak2", "LayerBreak_03", Fill::Stretch, {931, 906, 100, kBarHeight}},
};
constexpr QRect kScaleStart{40, 852, 60, 12};
constexpr QRect kScaleEnd{905, 852, 60, 12};
// Reaching left over the empty scale, as in the totals group.
constexpr QRect kUtilisation{305, 852, 200, 12};
constexpr QRect kShowBox{40, 870, 100, 20};
constexpr QRect kSorryNote{301, 906, 430, 20};

// Fixed one-pixel lines inside a bar, at its left and right edge at design: the left one travels
// with the bar's left edge, the right one is never shown.
struct InnerLines {
    const char* left;
    const char* right;
};
constexpr InnerLines kRomLines[2] = {{"LinieLB3", "LinieLB4"},
                                     {"LinieROMMbit2Links", "LinieROMMbit2Rechts"}};

// The group's top-left in window coordinates, subtracted from every design rectangle and Bar.
constexpr QPoint kOrigin = LayerBreakPanel::kGroupRect.topLeft();

// A group whose top-left were (30, 780) would put kScaleStart (40, 852) at (10, 72) inside the
// group.
QRect local(const QRect& windowRect) {
    return windowRect.translated(-kOrigin);
}

// A one-pixel-wide line at x inside its parent and of the full bar height; as a child of the bar,
// it moves and hides with it.
PictureCanvas* line(QWidget* parent, const char* name, int x, bool shown) {
    auto* l = new PictureCanvas(parent, name, "SpurLinie", Fill::Stretch);
    l->setGeometry(x, 0, 1, kBarHeight);
    l->setVisible(shown);
    return l;
}

// Vertical centring is always added to the given horizontal alignment.
QLabel* label(QWidget* parent, const char* name, const QRect& rect, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(local(rect));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

LayerBreakPanel::LayerBreakPanel(Window1* window)
    : QGroupBox(QStringLiteral("Layerbreak"), window->content()), window_(window) {
    setObjectName(QStringLiteral("GroupBoxLayerbreak"));
    setGeometry(kGroupRect);
    const auto canvas = [this](const CanvasDesign& d) {
        auto* c = new PictureCanvas(this, d.name, d.picture, d.fill);
        c->setGeometry(local(d.rect));
        return c;
    };

    // Creation order is stacking order: strips, the disc bar over its overflow zone, the bars,
    // the lines, the end caps, then the range markers on top.
    QFont labelFont = font();
    // The layer labels use a 7.5-point copy of the group's font; the group's own font is
    // unchanged.
    labelFont.setPointSizeF(7.5);
    for (int k = 0; k < 4; ++k) {
        const auto K = static_cast<std::size_t>(k);
        CanvLBPSize[K] = canvas(kStrips[k]);
        CanvLBPSize[K]->hide();
    }
    for (int k = 0; k < 4; ++k) {
        const auto K = static_cast<std::size_t>(k);
        STLayerBez[K] = label(this, kLabelNames[k],
                              QRect(kLabelLefts[k], kLabelTop, kLayerLabelWidth, kLabelHeight),
                              Qt::AlignHCenter);
        STLayerBez[K]->setFont(labelFont);
        STLayerBez[K]->hide();
    }
    CanvLBPSizeLastLinie = canvas(kStripEnd);
    CanvMehrAls1002 = canvas(kOverflow);
    CanvLBDiscSpace = canvas(kDisc);

    CanvLBRom1 = canvas(kRom[0]);
    CanvLBRom2 = canvas(kRom[1]);
    for (int s = 0; s < 2; ++s) {
        PictureCanvas* rom = s == 0 ? CanvLBRom1 : CanvLBRom2;
        rom->setToolTip(QStringLiteral("ROM-DATA"));
        line(rom, kRomLines[s].left, 0, true);
        // For the 20-pixel ROM bars, the right line sits at x 19 and starts hidden.
        line(rom, kRomLines[s].right, kRom[s].rect.width() - 1, false);
    }
    for (int k = 0; k < 4; ++k) {
        CanvLBHeadroomLayer[static_cast<std::size_t>(k)] = canvas(kHeadroom[k]);
        CanvLBHeadroomLayer[static_cast<std::size_t>(k)]->setToolTip(QStringLiteral("Headroom"));
    }
    // The one fixed line of a headroom bar: at layer 2's right edge at design.
    line(CanvLBHeadroomLayer[2], "LinieLB10", kHeadroom[2].rect.width() - 1, true);
    // The rows' bars are made here, before the edge lines, so the lines are stacked above them.
    ensureAssetBars(window->rowCount());

    PictureCanvas** const edgeLines[7] = {&LinieLB5, &LinieLB6,  &LinieLB7, &LinieLB8,
                                          &LinieLB9, &LinieLB11, &LinieLB12};
    // All seven lines start at headroom layer 0's left edge with kEdgeLineWidth; runAnalysis moves
    // each one.
    const QRect edgeLineRect(kHeadroom[0].rect.left(), kBarTop, kEdgeLineWidth, kBarHeight);
    for (int k = 0; k < 7; ++k) {
        auto* l = new PictureCanvas(this, kEdgeLineNames[k], "SpurLinie", Fill::Stretch);
        l->setGeometry(local(edgeLineRect));
        *edgeLines[k] = l;
    }
    LinieLBLastLinie1 = canvas(kDataEnd[0]);
    LinieLBLastLinie2 = canvas(kDataEnd[1]);
    AnfangLeereSpur = canvas(kDiscStart);
    EndeLeereSpur = canvas(kDiscEnd);
    CanvasLayerBreak0 = canvas(kMarkers[0]);
    CanvasLayerBreak2 = canvas(kMarkers[1]);
    CanvasLayerBreak0->hide();
    CanvasLayerBreak2->hide();

    StaticText19 = label(this, "StaticText19", kScaleStart, Qt::AlignLeft);
    StaticText19->setText(QStringLiteral("0 %"));
    StaticText20 = label(this, "StaticText20", kScaleEnd, Qt::AlignLeft);
    StaticText20->setText(QStringLiteral("100 %"));
    STAuslastungProzent2 = label(this, "STAuslastungProzent2", kUtilisation, Qt::AlignRight);

    const QString showText = qs(SprachModul::WinChbShowLayerbreak());
    ChbShowLayerbreak = new QCheckBox(showText, this);
    ChbShowLayerbreak->setObjectName(QStringLiteral("ChbShowLayerbreak"));
    ChbShowLayerbreak->setGeometry(local(kShowBox));
    // The width left after the tick box is kShowBox's 100 pixels less kCheckBoxIndicator, so the
    // text is shrunk to fit beside the box.
    ChbShowLayerbreak->setFont(
        fittedFont(ChbShowLayerbreak->font(), showText, kShowBox.width() - kCheckBoxIndicator));
    // clicked fires only for a user's click, not for setChecked, so runAnalysis can set the box
    // without starting another edit.
    connect(ChbShowLayerbreak, &QCheckBox::clicked, this,
            [this](bool on) { showLayerbreakToggled(on); });

    STSorryDVD14 = label(this, "STSorryDVD14", kSorryNote, Qt::AlignHCenter);
    STSorryDVD14->setText(qs(SprachModul::WinSTSorryDVD14()));
    STSorryDVD14->hide();

    // The tab buttons carry each other's names: BBTabFakeTotal shows this group. As a group, a
    // press never releases the pressed one, and a button finds its partner without searching
    // every control of the window.
    auto* tabs = new QButtonGroup(this);
    tabs->addButton(window->BBTabFakeLayerbreak);
    tabs->addButton(window->BBTabFakeTotal);
    connect(window->BBTabFakeTotal, &QPushButton::clicked, this, [this] { showLayerbreakView(); });
    connect(window->BBTabFakeLayerbreak, &QPushButton::clicked, this, [this] { showTotalsView(); });
}

void LayerBreakPanel::ensureAssetBars(int count) {
    // Capped at the model's row capacity. Bars are only ever added, never deleted; runAnalysis
    // hides the spare ones.
    count = std::min(count, ProjectModel::kRowCapacity);
    while (static_cast<int>(CanvLBVideo.size()) < count) {
        // The index is captured by value, so each bar reports the row it was made for.
        const int row = static_cast<int>(CanvLBVideo.size());
        auto* bar = new PictureCanvas(this, kAssetBar.name, kAssetBar.picture, kAssetBar.fill);
        bar->setGeometry(local(kAssetBar.rect));
        // Made with the row's bar: the left edge travels with it, the right one stays hidden.
        line(bar, "LinieLB1", 0, true);
        line(bar, "LinieLB2", kAssetBar.rect.width() - 1, false);
        connect(bar, &PictureCanvas::entered, this, [this, row] { assetBarEntered(row); });
        // Stacked under the ROM bars, as the rows' bars were made before them.
        bar->stackUnder(CanvLBRom1);
        bar->hide();
        CanvLBVideo.push_back(bar);
    }
}

void LayerBreakPanel::place(QWidget* w, const Bar& bar) {
    // Only left, top and width come from the Bar, shifted by the group's origin; the height stays
    // at its design value.
    w->setGeometry(bar.left - kOrigin.x(), bar.top - kOrigin.y(), bar.width, w->height());
    w->setVisible(bar.visible);
}

void LayerBreakPanel::layOutStrips(const StripLayout& layout) {
    for (std::size_t k = 0; k < 4; ++k) {
        const LayerStrip& s = layout.strips[k];
        // The top and height stay fixed; only the left, width and visibility come from the layout.
        CanvLBPSize[k]->setGeometry(s.left - kOrigin.x(), kStripTop - kOrigin.y(), s.width,
                                    kStripHeight);
        CanvLBPSize[k]->setVisible(s.visible);
        const LayerLabel& l = layout.labels[k];
        setTextIfChanged(STLayerBez[k], l.text);
        STLayerBez[k]->move(l.left - kOrigin.x(), kLabelTop - kOrigin.y());
        STLayerBez[k]->setVisible(l.visible);
    }
}

void LayerBreakPanel::CheckLayerbreakSettings() {
    const ProjectModel& m = window_->model();
    layOutStrips(stripLayout(m, kDiscBarRect.left(), kDiscBarRect.width()));
    // The strips are updated even while the group is hidden; the costlier analysis runs only while
    // it is shown.
    if (isShown()) runAnalysis();
}

void LayerBreakPanel::runAnalysis() {
    const ProjectModel& m = window_->model();
    // Kept in a member because the marker and headroom tooltips below read its ranges and layers.
    analysis_ = CheckForLayerBreak(m, m.controls.ChbShowLayerbreakChecked);
    geometry_ = layerBreakGeometry(analysis_, m, kDiscBarRect.left(), kDiscBarRect.top(),
                                   kDiscBarRect.width());
    const LayerBreakGeometry& g = geometry_;

    ensureAssetBars(g.rowCount);
    // Runs over every bar ever made, not only g.rowCount: with five bars and a rowCount of 3, bars
    // 3 and 4 are hidden.
    for (int i = 0; i < static_cast<int>(CanvLBVideo.size()); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (i < g.rowCount)
            place(CanvLBVideo[slot], g.assetBars[slot]);
        else
            CanvLBVideo[slot]->hide();
    }
    place(CanvLBRom1, g.rom1);
    place(CanvLBRom2, g.rom2);
    const char sep = m.decimalSeparator;
    for (std::size_t k = 0; k < 4; ++k) {
        place(CanvLBHeadroomLayer[k], g.headroom[k]);
        // Each headroom bar's tooltip is rebuilt on every analysis, with numbers in the project's
        // decimal separator.
        CanvLBHeadroomLayer[k]->setToolTip(qs(headroomBarHelp(analysis_.myHeadroomLayer[k], sep)));
    }
    const std::array<std::pair<PictureCanvas*, const Bar*>, 9> lines = {{
        {LinieLB5, &g.LinieLB5},
        {LinieLB6, &g.LinieLB6},
        {LinieLB7, &g.LinieLB7},
        {LinieLB8, &g.LinieLB8},
        {LinieLB9, &g.LinieLB9},
        {LinieLB11, &g.LinieLB11},
        {LinieLB12, &g.LinieLB12},
        {LinieLBLastLinie1, &g.LinieLBLastLinie1},
        {LinieLBLastLinie2, &g.LinieLBLastLinie2},
    }};
    for (const auto& [widget, bar] : lines) place(widget, *bar);

    const std::array<std::pair<PictureCanvas*, const std::optional<BreakRange>*>, 2> markers = {{
        {CanvasLayerBreak0, &analysis_.range0},
        {CanvasLayerBreak2, &analysis_.range2},
    }};
    place(CanvasLayerBreak0, g.CanvasLayerBreak0);
    place(CanvasLayerBreak2, g.CanvasLayerBreak2);
    // A marker gets a tooltip only when its range exists; whether it is shown comes from its Bar.
    for (const auto& [marker, range] : markers)
        if (*range) marker->setToolTip(qs(breakRangeHelp(**range, sep)));

    STSorryDVD14->setVisible(g.STSorryDVD14Visible);
    ChbShowLayerbreak->setEnabled(g.ChbShowLayerbreakEnabled);
    // setChecked does not emit clicked, so mirroring the geometry here starts no edit.
    ChbShowLayerbreak->setChecked(g.ChbShowLayerbreakChecked);
}

void LayerBreakPanel::showLayerbreakView() {
    Window1& w = *window_;
    // Both groups use the same spot: the totals group's x and 202 pixels above the content's
    // bottom, for example y 698 in a content area 900 high.
    move(w.GroupBoxTotal->x(), w.content()->height() - 202);
    w.GroupBoxTotal->hide();
    // The names are crossed: the Total tab stays checked while this group is shown, so a press on
    // it again does nothing new.
    w.BBTabFakeTotal->setChecked(true);
    show();
    w.BBTabFakeLayerbreak->setChecked(false);
    // Refreshes the strips and, now that the group is shown, runs the analysis that was skipped
    // while it was hidden.
    CheckLayerbreakSettings();
}

void LayerBreakPanel::showTotalsView() {
    Window1& w = *window_;
    // The mirror of showLayerbreakView: the totals group takes this group's x and the same height
    // offset.
    w.GroupBoxTotal->move(x(), w.content()->height() - 202);
    hide();
    w.BBTabFakeLayerbreak->setChecked(true);
    w.GroupBoxTotal->show();
    w.BBTabFakeTotal->setChecked(false);
}

void LayerBreakPanel::assetBarEntered(int row) {
    ProjectModel& m = window_->model();
    // Bars can outlive their rows, because bars are never deleted, so a hover over a bar beyond
    // maxIndex is ignored.
    if (row > m.maxIndex) return;
    // Which row is current is the window's view, not an edit of the project.
    m.curIndex = row;
    if (const auto tip = assetBarToolTip(m.row(row)))
        CanvLBVideo[static_cast<std::size_t>(row)]->setToolTip(qs(*tip));
}

void LayerBreakPanel::showLayerbreakToggled(bool on) {
    // The box changes what the analysis shows; the edit recalculates, which refreshes the panel.
    if (!window_->editController()->apply(Edit::check(EditKind::ShowLayerbreak, -1, on))) {
        const QSignalBlocker block(ChbShowLayerbreak);
        ChbShowLayerbreak->setChecked(window_->model().controls.ChbShowLayerbreakChecked);
    }
}

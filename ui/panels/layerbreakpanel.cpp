/*
 * Builds the layer-break group from its form and places what the layer-break library computes for
 * the project. showProject lays out the layer strips and their labels. runAnalysis runs the
 * analysis, stores it and its geometry, and places every bar, line and tooltip from them. Asset
 * bars are made as they are needed, one per row up to the model's row capacity, and each reports
 * the pointer entering it as the row addressed. runAnalysis runs only while the panel is not
 * hidden, so a hidden panel keeps its last bars until it is shown again.
 */
#include "ui/panels/layerbreakpanel.h"

#include "ui_layerbreakpanel.h"

#include "engine/catalogues.h"
#include "layerbreak/layerbreakhelp.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/widgettext.h"

#include <vector>

namespace {

using Fill = PictureCanvas::Fill;

// Point size given to all four layer labels, keeping the rest of the form's font.
constexpr qreal kLayerLabelPoints = 7.5;

// An edge line kEdgeLineWidth wide and `height` tall, stretched, at x in its parent; the parent
// owns it, so callers may drop the pointer.
PictureCanvas* line(QWidget* parent, const QString& name, int x, int height, bool shown) {
    auto* l = new PictureCanvas(parent);
    l->setObjectName(name);
    l->setPicture("SpurLinie");
    l->setFill(Fill::Stretch);
    l->setGeometry(x, 0, kEdgeLineWidth, height);
    l->setVisible(shown);
    return l;
}

// Takes left, top, width and visibility from the library's Bar, but keeps the height the form gave
// the widget.
void place(QWidget* w, const Bar& bar) {
    w->setGeometry(bar.left, bar.top, bar.width, w->height());
    w->setVisible(bar.visible);
}

} // namespace

// One bar per row, made as rows come; the first one stands where the form's asset bar does.
struct LayerBreakPanel::AssetBars {
    // Bar i belongs to row i; bars are only ever added, and those past the project's rows are
    // hidden.
    std::vector<PictureCanvas*> bars;
};

LayerBreakPanel::LayerBreakPanel(const ProjectModel& project, char decimalSeparator,
                                 QWidget* parent)
    : Panel(project, decimalSeparator, parent), ui_(std::make_unique<Ui::LayerBreakPanel>()),
      assetBars_(std::make_unique<AssetBars>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("layerBreakPanel"));
    Ui::LayerBreakPanel& ui = *ui_;
    QFont labelFont = ui.layerLabel0->font();
    labelFont.setPointSizeF(kLayerLabelPoints);
    for (QLabel* l : {ui.layerLabel0, ui.layerLabel1, ui.layerLabel2, ui.layerLabel3})
        l->setFont(labelFont);
    ui.layerBreakGroup->setTitle(qs(AppTexts::kTabLayerbreak()));
    const QString showText = qs(SprachModul::WinChbShowLayerbreak());
    ui.showBreakBox->setText(showText);
    // Fitted to the box's width less the room taken by its check indicator.
    ui.showBreakBox->setFont(fittedFont(ui.showBreakBox->font(), showText,
                                        ui.showBreakBox->width() - kCheckBoxIndicator));
    ui.dvd14Note->setText(qs(SprachModul::WinSTSorryDVD14()));
    // The box changes only what the view shows: the project and its undo history stay.
    connect(ui.showBreakBox, &QCheckBox::clicked, this, [this](bool on) {
        // Set first, because runAnalysis reads it when it asks the library for the analysis.
        showBreakRange_ = on;
        // A hidden panel analyses again through showProject when ResultTabs shows it.
        if (!isHidden()) runAnalysis();
    });
    // Bars for the rows the project already has; runAnalysis adds any more the geometry counts.
    ensureAssetBars(project.rowCount());
}

LayerBreakPanel::~LayerBreakPanel() = default;

QRect LayerBreakPanel::discBar() const {
    return ui_->breakDiscBar->geometry();
}

void LayerBreakPanel::ensureAssetBars(int count) {
    // Never more bars than the model has row slots; a count of 0 or less makes none.
    count = std::min(count, ProjectModel::kRowCapacity);
    std::vector<PictureCanvas*>& bars = assetBars_->bars;
    const QRect disc = discBar();
    while (static_cast<int>(bars.size()) < count) {
        const int row = static_cast<int>(bars.size());
        auto* bar = new PictureCanvas(ui_->layerBreakGroup);
        bar->setObjectName(QStringLiteral("assetBar%1").arg(row));
        bar->setPicture("Spur_GRUEN");
        bar->setFill(Fill::Stretch);
        // Zero wide at the disc bar's left until runAnalysis places it.
        bar->setGeometry(disc.left(), disc.top(), 0, disc.height());
        // Made with the row's bar: the left edge travels with it, the right one stays hidden.
        line(bar, QStringLiteral("assetBar%1LeftLine").arg(row), 0, disc.height(), true);
        line(bar, QStringLiteral("assetBar%1RightLine").arg(row), 0, disc.height(), false);
        // The row is captured by value, so each bar reports its own index.
        connect(bar, &PictureCanvas::entered, this, [this, row] { assetBarEntered(row); });
        // Under the ROM bars, as the rows' data lies before the ROM data.
        bar->stackUnder(ui_->rom1Bar);
        bar->hide();
        bars.push_back(bar);
    }
}

void LayerBreakPanel::layOutStrips(const StripLayout& layout) {
    const Ui::LayerBreakPanel& ui = *ui_;
    const std::array<PictureCanvas*, 4> strips = {ui.layerStrip0, ui.layerStrip1, ui.layerStrip2,
                                                  ui.layerStrip3};
    const std::array<QLabel*, 4> labels = {ui.layerLabel0, ui.layerLabel1, ui.layerLabel2,
                                           ui.layerLabel3};
    // The layout holds exactly four strips and four labels, one per recording layer.
    for (std::size_t k = 0; k < 4; ++k) {
        const LayerStrip& s = layout.strips[k];
        // Only x and width come from the layout; y and height stay where the form put them.
        strips[k]->setGeometry(s.left, strips[k]->y(), s.width, strips[k]->height());
        strips[k]->setVisible(s.visible);
        const LayerLabel& l = layout.labels[k];
        setTextIfChanged(labels[k], l.text);
        labels[k]->move(l.left, labels[k]->y());
        labels[k]->setVisible(l.visible);
    }
}

void LayerBreakPanel::showProject() {
    // A disc without a break to choose has none to show (DVD-14, not analysed, keeps the box).
    const int discType = project().controls.DiscTypePopUp;
    // The ID is checked first because discType is looked up only for a valid one. The option is
    // cleared before runAnalysis below, so the analysis is not asked for a range.
    if (catalog::isDiscTypeID(discType) &&
        catalog::discType(discType).layerBreak == catalog::LayerBreakChoice::None)
        showBreakRange_ = false;
    // The group repeats the utilisation under its own bar, shown or not.
    setFittedText(ui_->breakUtilisationLabel, shownNumber(project().summary.utilisationText));
    const QRect disc = discBar();
    layOutStrips(stripLayout(project(), disc.left(), disc.width()));
    if (!isHidden()) runAnalysis();
}

void LayerBreakPanel::runAnalysis() {
    const ProjectModel& m = project();
    const Ui::LayerBreakPanel& ui = *ui_;
    const QRect disc = discBar();
    // Stored, not local: the tooltips below read it, and geometry() hands out geometry_
    // afterwards.
    analysis_ = CheckForLayerBreak(m, showBreakRange_);
    geometry_ = layerBreakGeometry(analysis_, m, disc.left(), disc.top(), disc.width());
    // An overfull disc's data runs on over the overflow zone, and no further than its end.
    keepInsideFrame(geometry_, ui.breakOverfullArea->geometry().right() + 1);
    const LayerBreakGeometry& g = geometry_;

    // Made first so that bars[slot] exists for each slot placed below; any slot past g.rowCount is
    // hidden instead.
    ensureAssetBars(g.rowCount);
    const std::vector<PictureCanvas*>& bars = assetBars_->bars;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (i < g.rowCount)
            place(bars[slot], g.assetBars[slot]);
        else
            bars[slot]->hide();
    }
    place(ui.rom1Bar, g.rom1);
    place(ui.rom2Bar, g.rom2);
    const char sep = decimalSeparator();
    const std::array<PictureCanvas*, 4> headroom = {ui.headroomBar0, ui.headroomBar1,
                                                    ui.headroomBar2, ui.headroomBar3};
    for (std::size_t k = 0; k < 4; ++k) {
        place(headroom[k], g.headroom[k]);
        // Each headroom bar's tooltip comes from its own layer's headroom in the analysis, written
        // with the window's separator.
        headroom[k]->setToolTip(qs(headroomBarHelp(analysis_.myHeadroomLayer[k], sep)));
    }
    const std::array<std::pair<PictureCanvas*, const Bar*>, 9> lines = {{
        {ui.headroomEdgeLine1, &g.LinieLB5},
        {ui.headroomEdgeLine2, &g.LinieLB6},
        {ui.headroomEdgeLine3, &g.LinieLB7},
        {ui.headroomEdgeLine4, &g.LinieLB8},
        {ui.headroomEdgeLine5, &g.LinieLB9},
        {ui.headroomEdgeLine6, &g.LinieLB11},
        {ui.headroomEdgeLine7, &g.LinieLB12},
        {ui.side1DataEnd, &g.LinieLBLastLinie1},
        {ui.side2DataEnd, &g.LinieLBLastLinie2},
    }};
    for (const auto& [widget, bar] : lines) place(widget, *bar);

    place(ui.side1BreakRange, g.CanvasLayerBreak0);
    place(ui.side2BreakRange, g.CanvasLayerBreak2);
    const std::array<std::pair<PictureCanvas*, const std::optional<BreakRange>*>, 2> markers = {{
        {ui.side1BreakRange, &analysis_.range0},
        {ui.side2BreakRange, &analysis_.range2},
    }};
    // The help text is built only where the analysis found that range.
    for (const auto& [marker, range] : markers)
        if (*range) marker->setToolTip(qs(breakRangeHelp(**range, sep)));

    // A disc whose layers fill in order has no break to show: each layer's strip tells where its
    // data lie instead.
    const std::array<PictureCanvas*, 4> strips = {ui.layerStrip0, ui.layerStrip1, ui.layerStrip2,
                                                  ui.layerStrip3};
    const std::array<QLabel*, 4> labels = {ui.layerLabel0, ui.layerLabel1, ui.layerLabel2,
                                           ui.layerLabel3};
    const bool layersInOrder = analysis_.family == LayerBreakFamily::ThreeLayer;
    // The help is built from the label's text as layOutStrips left it; strips past the analysis'
    // layer data, or any strip when the layers do not fill in order, get an empty tooltip.
    for (std::size_t k = 0; k < strips.size(); ++k)
        strips[k]->setToolTip(
            layersInOrder && k < analysis_.layerData.size()
                ? qs(layerDataHelp(labels[k]->text().toStdString(), analysis_.layerData[k], sep))
                : QString());

    ui.dvd14Note->setVisible(g.STSorryDVD14Visible);
    ui.showBreakBox->setEnabled(g.ChbShowLayerbreakEnabled);
    // setChecked does not emit clicked, so this neither changes showBreakRange_ nor starts another
    // analysis.
    ui.showBreakBox->setChecked(g.ChbShowLayerbreakChecked);
}

void LayerBreakPanel::assetBarEntered(int row) {
    const ProjectModel& m = project();
    // Bars are never removed, so one may stand for a row the project no longer has.
    if (row > m.maxIndex) return;
    // Which row is current is the window's view, not an edit of the project.
    emit rowAddressed(row);
    // The tooltip is made when the pointer enters, so it describes the row as the project has it
    // then.
    if (const auto tip = assetBarToolTip(m.row(row)))
        assetBars_->bars[static_cast<std::size_t>(row)]->setToolTip(qs(*tip));
}

#pragma once
// The layer-break group, built from its form (layerbreakpanel.ui): the disc drawn as a bar with
// one strip per recording layer above it, the headroom, asset and ROM bars laid along it, the
// end of each side's data and the range where the layer break may lie. Every position comes from
// the layer-break library, for the disc bar where the form puts it; the panel only places it.

#include "layerbreak/layerbreakgeometry.h"
#include "ui/panels/panel.h"

#include <memory>

namespace Ui {
class LayerBreakPanel;
}

class LayerBreakPanel : public Panel {
    Q_OBJECT
  public:
    LayerBreakPanel(const ProjectModel& project, char decimalSeparator, QWidget* parent);
    ~LayerBreakPanel() override;

    // The strips and their labels for the disc type, and while the panel is not hidden the
    // analysis and every bar. A hidden panel keeps its bars.
    void showProject();

    // The disc bar the library lays the bars out on, and the last geometry placed.
    QRect discBar() const;
    const LayerBreakGeometry& geometry() const { return geometry_; }
    // Whether the view shows the break range ("Show Layerbreak"): a view option of the window,
    // neither an edit nor saved; a disc type without a break to choose clears it.
    bool showsBreakRange() const { return showBreakRange_; }

  private:
    struct AssetBars;
    void layOutStrips(const StripLayout& layout);
    void runAnalysis();
    void ensureAssetBars(int count);
    void assetBarEntered(int row);

    std::unique_ptr<Ui::LayerBreakPanel> ui_;
    std::unique_ptr<AssetBars> assetBars_;
    LayerBreakGeometry geometry_;
    LayerBreakAnalysis analysis_;
    bool showBreakRange_ = false;
};

#pragma once
// The layer-break group: the disc drawn as a bar with one strip per recording layer above it, the
// headroom, asset and ROM bars laid along it, the end of each side's data and the range where the
// layer break may lie. Every position comes from the layer-break library; the panel only places
// it. It also switches the window's bottom between the totals and itself (the two tab buttons).

#include "layerbreak/layerbreakgeometry.h"

#include <QGroupBox>

#include <array>
#include <vector>

class PictureCanvas;
class QCheckBox;
class QLabel;
class Window1;

class LayerBreakPanel : public QGroupBox {
    Q_OBJECT
  public:
    // Design rectangles, in window coordinates at the design size. The group is moved as a
    // whole; its children stay where these put them inside it.
    static constexpr QRect kGroupRect{20, 772, 1040, 176};
    static constexpr QRect kDiscBarRect{40, 820, 880, 29}; // CanvLBDiscSpace: L, T, W

    explicit LayerBreakPanel(Window1* window);

    // The strips and their labels for the disc type, and while the group is on screen the
    // analysis and every bar. Called after each recalculation; a hidden group keeps its bars.
    void CheckLayerbreakSettings();

    // The tab buttons: the layer-break view (BBTabFakeTotal) or the totals (BBTabFakeLayerbreak).
    void showLayerbreakView();
    void showTotalsView();
    bool isShown() const { return !isHidden(); }

    // The last geometry placed (for the tests: what the bars must show).
    const LayerBreakGeometry& geometry() const { return geometry_; }

    // Controls, named as the group's controls are named.
    std::array<PictureCanvas*, 4> CanvLBPSize{};
    std::array<QLabel*, 4> STLayerBez{};
    PictureCanvas *CanvLBPSizeLastLinie, *CanvMehrAls1002, *CanvLBDiscSpace;
    PictureCanvas *AnfangLeereSpur, *EndeLeereSpur;
    std::vector<PictureCanvas*> CanvLBVideo; // one per row
    PictureCanvas *CanvLBRom1, *CanvLBRom2;
    std::array<PictureCanvas*, 4> CanvLBHeadroomLayer{};
    PictureCanvas *LinieLB5, *LinieLB6, *LinieLB7, *LinieLB8, *LinieLB9, *LinieLB11, *LinieLB12;
    PictureCanvas *LinieLBLastLinie1, *LinieLBLastLinie2;
    PictureCanvas *CanvasLayerBreak0, *CanvasLayerBreak2;
    QLabel *StaticText19, *StaticText20, *STAuslastungProzent2, *STSorryDVD14;
    QCheckBox* ChbShowLayerbreak;

  private:
    void layOutStrips(const StripLayout& layout);
    void runAnalysis();
    void ensureAssetBars(int count);
    void place(QWidget* w, const Bar& bar);
    void assetBarEntered(int row);
    void showLayerbreakToggled(bool on);

    Window1* window_;
    LayerBreakGeometry geometry_;
    LayerBreakAnalysis analysis_;
};

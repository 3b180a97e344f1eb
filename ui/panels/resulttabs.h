#pragma once
// The bottom of the calculation window: two tab buttons over the totals group and the layer-break
// group, of which one is shown. "Total" shows the totals, "Layerbreak" the layer-break view,
// which then lays its bars out at once.

#include "ui/panels/panel.h"

class LayerBreakPanel;
class QPushButton;
class TotalsPanel;

class ResultTabs : public Panel {
    Q_OBJECT
  public:
    ResultTabs(const ProjectModel& project, char decimalSeparator, QWidget* parent);

    void showProject();
    void showTotals();
    void showLayerBreak();
    bool layerBreakShown() const;

  private:
    QPushButton *totalsTab_, *layerBreakTab_;
    TotalsPanel* totals_;
    LayerBreakPanel* layerBreak_;
};

#pragma once
// The totals group, built from its form (totalspanel.ui): the usage bar with a segment per kind
// of data, the utilisation, and the megabits, megabytes and gigabytes of each kind and of the
// used and free space, green while the project fits and red when not. It only shows.

#include <QWidget>

#include <memory>

namespace Ui {
class TotalsPanel;
}
struct ProjectModel;

class TotalsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TotalsPanel(QWidget* parent);
    ~TotalsPanel() override;

    // Shows the totals of `m`, numbers with `decimalSeparator`.
    void showProject(const ProjectModel& m, char decimalSeparator);

  private:
    std::unique_ptr<Ui::TotalsPanel> ui_;
};

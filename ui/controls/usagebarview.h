#pragma once
// The disc's usage bar as one widget: the empty disc, a segment for each kind of data in the
// colours of the totals' bar, and the hatched area beyond the capacity, laid out by
// presentation/usagebar.h for the width it has. The check of the encodes shows the disc with the
// real sizes put in with it.

#include "engine/projectmodel.h"
#include "presentation/usagebar.h"

#include <QWidget>

class UsageBarView : public QWidget {
    Q_OBJECT
  public:
    explicit UsageBarView(QWidget* parent = nullptr);

    // The bar of a calculated project's summary.
    void showProject(const ProjectModel& m);
    // The segments shown, in the widget's coordinates.
    const UsageBar& bar() const { return bar_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    UsageBarGeometry geometry() const;
    void layOut();

    // What the layout reads of the project shown (its summary, headroom and capacity), kept so
    // that a resize lays the bar out again.
    ProjectModel shown_;
    UsageBar bar_;
};

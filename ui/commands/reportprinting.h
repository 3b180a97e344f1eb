#pragma once
// File > Printer Setup... and File > Print...: the printer settings kept for the window's
// lifetime (not saved with the project), and the printed report of the project as it stands.

#include <QObject>

#include <memory>

class ProjectView;
class QWidget;
struct PrintSetup;

class ReportPrinting : public QObject {
    Q_OBJECT
  public:
    // The printing of the project `view` shows in `window` (their parent).
    ReportPrinting(ProjectView& view, QWidget* window);
    ~ReportPrinting() override;

    void pageSetup();
    void print();

  private:
    ProjectView& view_;
    QWidget* window_;
    std::unique_ptr<PrintSetup> setup_;
};

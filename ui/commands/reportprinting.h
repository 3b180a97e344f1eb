#pragma once
// File > Printer Setup... and File > Print...: the printer settings kept for the window's
// lifetime (not saved with the project), and the printed report of the project as it stands.

#include <QObject>

#include <memory>

class Document;
class QWidget;
struct PrintSetup;

class ReportPrinting : public QObject {
    Q_OBJECT
  public:
    // The printing of `document`'s project; the dialogs show over `window` (their parent).
    ReportPrinting(Document& document, QWidget* window);
    ~ReportPrinting() override;

    void pageSetup();
    void print();

  private:
    Document& document_;
    QWidget* window_;
    std::unique_ptr<PrintSetup> setup_;
};

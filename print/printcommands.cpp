#include "printcommands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {

QPrinter& keptPrinter(PrintSetup& setup) {
    if (!setup.PrntPageSetup) setup.PrntPageSetup = std::make_unique<QPrinter>();
    return *setup.PrntPageSetup;
}

} // namespace

void recordPageFields(PrintSetup& setup) {
    const QPrinter& printer = keptPrinter(setup);
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    setup.PrntPageLeft = paper.left() - printable.left();
    setup.PrntPageTop = paper.top() - printable.top();
    setup.PrntPageHeight = paper.height();
    setup.PrntPageWidth = paper.width();
    setup.PrntPageDruckbarHeight = printable.height();
    setup.PrntPageDruckbarWidth = printable.width();
}

void DruckerEinrichten(QWidget* parent, PrintSetup& setup) {
    QPageSetupDialog dialog(&keptPrinter(setup), parent);
    dialog.exec();
    recordPageFields(setup);
}

bool Drucken(QWidget* parent, PrintSetup& setup, const ProjectModel& m,
             const report::PictureSource& pictures) {
    // The date is taken when the command starts, as the report's moment.
    const std::string dateText = report::reportDateText();
    QPrinter& printer = keptPrinter(setup);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return report::printReport(printer, m, dateText, pictures) > 0;
}

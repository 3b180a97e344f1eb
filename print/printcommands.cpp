/*
 * Runs the calculation window's page setup and print commands on one QPrinter kept in PrintSetup
 * and created on first use, so settings chosen in page setup carry into the next print. Page setup
 * shows Qt's dialog for a print-system printer, or a small paper-and-orientation dialog for a
 * PDF-writing one, and then copies the resulting geometry into the page fields. Printing shows the
 * print dialog; printReportTo then either draws straight onto the printer or, for a PDF file,
 * checks the target and passes the drawing to writeReportPdfFile, so the file is replaced whole.
 */
#include "print/printcommands.h"

#include "common/displaytext.h"
#include "common/fileio.h"
#include "engine/projectmodel.h"
#include "print/pdfreport.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {

// Every command gets its printer here, so all of them share the one QPrinter; a fresh one starts
// with Qt's default settings.
QPrinter& keptPrinter(PrintSetup& setup) {
    if (!setup.PrntPageSetup) setup.PrntPageSetup = std::make_unique<QPrinter>();
    return *setup.PrntPageSetup;
}

// Qt's page setup dialog serves only printers of the print system; where there is none, the kept
// printer writes PDF and this small dialog of paper size and orientation stands in for it.
void pdfPageSetup(QWidget* parent, QPrinter& printer) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QDialog::tr("Page Setup"));
    auto* form = new QFormLayout(&dialog);
    auto* paper = new QComboBox(&dialog);
    for (QPageSize::PageSizeId id :
         {QPageSize::A4, QPageSize::Letter, QPageSize::Legal, QPageSize::A3, QPageSize::A5,
          QPageSize::B5, QPageSize::Executive}) {
        paper->addItem(QPageSize::name(id), static_cast<int>(id));
        // Preselects the printer's current size. A size not in the list leaves the first entry,
        // A4, selected, and accepting the dialog then sets A4.
        if (printer.pageLayout().pageSize().id() == id) paper->setCurrentIndex(paper->count() - 1);
    }
    auto* orientation = new QComboBox(&dialog);
    orientation->addItem(QDialog::tr("Portrait"), static_cast<int>(QPageLayout::Portrait));
    orientation->addItem(QDialog::tr("Landscape"), static_cast<int>(QPageLayout::Landscape));
    // The bool gives index 1 for landscape and 0 otherwise, which matches the order in which the
    // two items were added.
    orientation->setCurrentIndex(printer.pageLayout().orientation() == QPageLayout::Landscape);
    form->addRow(QDialog::tr("Paper size:"), paper);
    form->addRow(QDialog::tr("Orientation:"), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // A cancelled dialog leaves the printer as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    // Each item's data holds its enum value as an int, so it is cast back here.
    printer.setPageSize(
        QPageSize(static_cast<QPageSize::PageSizeId>(paper->currentData().toInt())));
    printer.setPageOrientation(
        static_cast<QPageLayout::Orientation>(orientation->currentData().toInt()));
}

} // namespace

void recordPageFields(PrintSetup& setup) {
    const QPrinter& printer = keptPrinter(setup);
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    // Both rectangles are in device pixels at the printer's resolution. The full rectangle starts
    // at 0,0, so the left and top fields come out as the negated margins: for example, -150 for
    // half an inch at 300 dpi.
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
    QPrinter& printer = keptPrinter(setup);
    // A printer set to write PDF has no print-system page setup, so it gets the small dialog
    // instead.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, parent);
        dialog.exec();
    } else {
        pdfPageSetup(parent, printer);
    }
    // Runs after either dialog, whether it was accepted or cancelled.
    recordPageFields(setup);
}

PrintResult printReportTo(QPrinter& printer, const ProjectModel& m, const std::string& dateText,
                          const report::PictureSource& pictures) {
    PrintResult result;
    // The PDF's title, as the command line's PDF has it; a print job's name.
    printer.setDocName(
        QString::fromStdString(textutil::displayable(m.NameEFProjet, textutil::ShownIn::Pdf)));
    const std::string path = printer.outputFileName().toStdString();
    // A real printer, or a PDF printer with no file name, is drawn on directly, and this path
    // never sets an error.
    if (printer.outputFormat() != QPrinter::PdfFormat || path.empty()) {
        result.pages = report::printReport(printer, m, dateText, pictures);
        return result;
    }
    // A PDF file is drawn into memory and written as every file of the program is: the old file
    // stays whole until the new one is.
    if (const auto reason = fileio::checkWritableTarget(path)) {
        // The target is refused before anything is drawn, and pages stays 0.
        result.error = "Cannot write " + path + ": " + *reason;
        return result;
    }
    // Passes the printer's own layout, document name and creator, so the file matches what the
    // dialog chose. The window already runs the Qt application that this call needs.
    const report::PdfResult pdf = report::writeReportPdfFile(
        path, printer.pageLayout(), printer.docName(), printer.creator(), m, dateText, pictures);
    result.pages = pdf.pages;
    result.error = pdf.error;
    return result;
}

bool Drucken(QWidget* parent, PrintSetup& setup, const ProjectModel& m,
             const report::PictureSource& pictures) {
    // The date is taken when the command starts, as the report's moment.
    const std::string dateText = report::reportDateText();
    QPrinter& printer = keptPrinter(setup);
    QPrintDialog dialog(&printer, parent);
    // A cancelled dialog returns before anything is drawn or any message is shown.
    if (dialog.exec() != QDialog::Accepted) return false;
    const PrintResult result = printReportTo(printer, m, dateText, pictures);
    // A draw that yields no pages and no error shows no message; the false return is all the
    // caller sees.
    if (!result.error.empty())
        QMessageBox::warning(parent, QString(), QString::fromStdString(result.error));
    return result.pages > 0;
}

#pragma once
// The File menu's page setup and print commands of the calculation window.

#include "print/reportrender.h"

#include <QPrinter>

#include <memory>
#include <string>

class QWidget;
struct ProjectModel;

// The printer settings kept for the window's lifetime (not saved with the project) and the page
// geometry recorded after each page setup, in the printer's device units.
struct PrintSetup {
    std::unique_ptr<QPrinter> PrntPageSetup; // created on first use
    int PrntPageLeft = 0;                    // the paper's left edge relative to the printable area
    int PrntPageTop = 0;                     // the paper's top edge relative to the printable area
    int PrntPageHeight = 0;                  // paper
    int PrntPageWidth = 0;
    int PrntPageDruckbarHeight = 0; // printable area
    int PrntPageDruckbarWidth = 0;
};

// Copies the printer's page and printable geometry into the six page fields.
void recordPageFields(PrintSetup& setup);

// Page setup: creates the kept printer settings if needed, shows the page setup dialog on them
// and records the page fields (whatever the dialog's answer).
void DruckerEinrichten(QWidget* parent, PrintSetup& setup);

// Prints the report of `m` on `printer`, titled with the project's name. A printer that writes a
// PDF file gets it through the program's one output path (fileio::writeFileAtomically); `error`
// then says why a file could not be written.
struct PrintResult {
    int pages = 0;
    std::string error;
};
PrintResult printReportTo(QPrinter& printer, const ProjectModel& m, const std::string& dateText,
                          const report::PictureSource& pictures = report::defaultPicture);

// Shows the print dialog on the kept settings (created with defaults before the first page
// setup) and prints the report of `m`. A cancelled dialog prints nothing; returns whether the
// report was printed.
bool Drucken(QWidget* parent, PrintSetup& setup, const ProjectModel& m,
             const report::PictureSource& pictures = report::defaultPicture);

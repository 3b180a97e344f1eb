/*
 * Owns one PrintSetup per window, made at construction, and hands it with the window to
 * DruckerEinrichten and, with the document's current project, to Drucken.
 */
#include "ui/commands/reportprinting.h"

#include "print/printcommands.h"
#include "ui/document.h"

#include <QWidget>

ReportPrinting::ReportPrinting(Document& document, QWidget* window)
    : QObject(window), document_(document), window_(window),
      setup_(std::make_unique<PrintSetup>()) {
    setObjectName(QStringLiteral("ReportPrinting"));
}

ReportPrinting::~ReportPrinting() = default;

void ReportPrinting::pageSetup() {
    DruckerEinrichten(window_, *setup_);
}

void ReportPrinting::print() {
    Drucken(window_, *setup_, document_.project());
}

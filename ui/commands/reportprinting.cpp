#include "ui/commands/reportprinting.h"

#include "print/printcommands.h"
#include "ui/projectview.h"

#include <QWidget>

ReportPrinting::ReportPrinting(ProjectView& view, QWidget* window)
    : QObject(window), view_(view), window_(window), setup_(std::make_unique<PrintSetup>()) {
    setObjectName(QStringLiteral("ReportPrinting"));
}

ReportPrinting::~ReportPrinting() = default;

void ReportPrinting::pageSetup() {
    DruckerEinrichten(window_, *setup_);
}

void ReportPrinting::print() {
    Drucken(window_, *setup_, view_.project());
}

#include "print/pdfreport.h"

#include "common/version.h"
#include "engine/projectmodel.h"
#include "print/reportrender.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdlib>

namespace report {
namespace {

// Fonts and painting need a QGuiApplication; a script has no display, so the offscreen platform
// is used unless the caller chose one.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvex-report";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the run: tearing Qt down during static destruction is not safe.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// The report's table is 548 units wide from the printable area's left edge; with no side margins
// it sits centred on an A4 page (595 units).
const QMarginsF kPdfMargins(0, 36, 0, 36);

} // namespace

PdfResult writeReportPdf(const ProjectModel& m, const std::string& path,
                         const std::string& dateText) {
    ensureGuiApplication();
    PdfResult result;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = "Cannot write " + path + ": " + file.errorString().toStdString();
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kPdfMargins, QPageLayout::Point));
        writer.setTitle(QString::fromStdString(m.NameEFProjet));
        writer.setCreator(QString::fromStdString("Quorvex " + Globals::myVersion));
        result.pages = printReport(writer, m, dateText.empty() ? reportDateText() : dateText);
    }
    if (result.pages == 0) {
        file.cancelWriting();
        result.error = "Cannot draw the report into " + path;
        return result;
    }
    if (!file.commit()) {
        result.error = "Cannot write " + path + ": " + file.errorString().toStdString();
        result.pages = 0;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace report

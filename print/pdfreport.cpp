#include "print/pdfreport.h"

#include "common/displaytext.h"
#include "common/fileio.h"
#include "common/version.h"
#include "engine/projectmodel.h"
#include "print/reportrender.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdlib>

namespace report {
namespace {

QtMessageHandler previousHandler = nullptr;

// While the platform starts, Qt looks for a display server's socket in the runtime folder and
// warns when XDG_RUNTIME_DIR is unset (as under cron or a bare ssh). A PDF needs no display, so
// that one warning would only make a successful run look like a failed one.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}

// Fonts and painting need a QGuiApplication; a script has no display, so the offscreen platform
// is used unless the caller chose one.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvex-report";
    static char* argv[] = {name, nullptr};
    previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    // Kept for the rest of the run: tearing Qt down during static destruction is not safe.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    qInstallMessageHandler(previousHandler);
}

// The report's table is 548 units wide from the printable area's left edge; with no side margins
// it sits centred on an A4 page (595 units).
const QMarginsF kPdfMargins(0, 36, 0, 36);

} // namespace

PdfResult writeReportPdfFile(const std::string& path, const QPageLayout& layout,
                             const QString& title, const QString& creator, const ProjectModel& m,
                             const std::string& dateText, const PictureSource& pictures) {
    PdfResult result;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(creator);
        result.pages = printReport(writer, m, dateText, pictures);
    }
    if (result.pages == 0) return result;
    const QByteArray& bytes = pdf.data();
    if (const auto reason = fileio::writeFileAtomically(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        result.error = "Cannot write " + path + ": " + *reason;
        result.pages = 0;
        return result;
    }
    result.ok = true;
    return result;
}

PdfResult writeReportPdf(const ProjectModel& m, const std::string& path,
                         const std::string& dateText) {
    // What cannot be written is refused before the report is drawn (and before Qt starts).
    if (const auto reason = fileio::checkWritableTarget(path))
        return {false, 0, "Cannot write " + path + ": " + *reason};
    ensureGuiApplication();
    PdfResult result = writeReportPdfFile(
        path,
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kPdfMargins,
                    QPageLayout::Point),
        QString::fromStdString(textutil::displayable(m.NameEFProjet, textutil::ShownIn::Pdf)),
        QString::fromStdString("Quorvex " + Globals::myVersion), m,
        dateText.empty() ? reportDateText() : dateText);
    if (!result.ok && result.error.empty()) result.error = "Cannot draw the report into " + path;
    return result;
}

} // namespace report

/*
 * Runs File > Export Encoder Targets. It computes the project's targets and reports through
 * OpenSave::fail instead of asking when there are none. It then asks a replaceable dialog for a
 * path and format, and writes the format's text atomically to that path's system bytes. The
 * default dialog offers one name filter per entry of targetFormats, in that order. Choosing a
 * filter changes the default suffix and the suggested name to match that format.
 */
#include "ui/commands/targetexport.h"

#include "common/fileio.h"
#include "engine/encodertargets.h"
#include "texts/sprachmodul.h"
#include "ui/commands/opensave.h"
#include "ui/commands/recentfiles.h"
#include "ui/commands/systemfilename.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The file type's name followed by " (*.suffix)", for example " (*.csv)" for the suffix "csv";
// formatOf maps this exact text back to its format.
QString filterOf(const TargetFormatInfo& f) {
    return qs(f.fileTypeName()) + QStringLiteral(" (*.") +
           QString::fromLatin1(f.suffix.data(), qsizetype(f.suffix.size())) + QLatin1Char(')');
}

QString suggestedPath(const QString& projectPath, TargetFormat format) {
    // A project never saved: "encoder-targets.csv" ... in the last folder used.
    const QString base =
        projectPath.isEmpty() ? RecentFiles::lastFolder() + QLatin1Char('/') : projectPath;
    return QString::fromStdString(targetsFileName(base.toStdString(), format));
}

std::optional<TargetExport::Choice> platformDialog(QWidget* parent, const QString& projectPath) {
    QFileDialog d(parent, qs(AppTexts::kDlgExportTargetsTitle()));
    d.setObjectName(QStringLiteral("ExportTargetsDialog"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const TargetFormatInfo& f : targetFormats()) filters << filterOf(f);
    d.setNameFilters(filters);
    // indexOf gives -1 for filter text not in the list; the clamp turns that into the first format
    // instead of an out-of-range index.
    const auto formatOf = [filters](const QString& filter) {
        const auto i = std::max<qsizetype>(0, filters.indexOf(filter));
        return targetFormats()[std::size_t(i)].format;
    };
    // The suggested name and the ending of a name typed without one follow the file type.
    const auto follow = [&d, projectPath](TargetFormat format) {
        const TargetFormatInfo& f = targetFormatInfo(format);
        d.setDefaultSuffix(QString::fromLatin1(f.suffix.data(), qsizetype(f.suffix.size())));
        const QFileInfo s(suggestedPath(projectPath, format));
        d.setDirectory(s.absolutePath());
        d.selectFile(s.fileName());
    };
    // The dialog starts on the first name filter, so the suggestion starts with the first format.
    follow(targetFormats().front().format);
    // The dialog is the connection's context, so the lambda, which refers to the dialog, cannot
    // outlive it.
    QObject::connect(&d, &QFileDialog::filterSelected, &d,
                     [follow, formatOf](const QString& filter) { follow(formatOf(filter)); });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return TargetExport::Choice{d.selectedFiles().first(), formatOf(d.selectedNameFilter())};
}

TargetExport::Dialog& currentDialog() {
    static TargetExport::Dialog dialog = platformDialog;
    return dialog;
}

} // namespace

// Returns the dialog it replaces, so a test can put it back.
TargetExport::Dialog TargetExport::setDialog(Dialog dialog) {
    return std::exchange(currentDialog(), std::move(dialog));
}

TargetExport::TargetExport(Document& document, OpenSave& files, QWidget* window)
    : QObject(window), document_(document), files_(files), window_(window) {
    setObjectName(QStringLiteral("TargetExport"));
}

bool TargetExport::exportTargets() {
    using namespace AppTexts;
    const EncoderTargets targets = encoderTargets(document_.project());
    // With no target there is no dialog and no file.
    if (targets.targets.empty()) {
        files_.fail(qs(kMsgNoEncoderTargets()));
        return false;
    }
    const std::optional<Choice> choice = currentDialog()(window_, document_.filePath());
    if (!choice || choice->path.isEmpty()) return false;
    // Absolute, so the failure message names the full path that was written to.
    const QString path = QFileInfo(choice->path).absoluteFilePath();
    const TargetFormatInfo& format = targetFormatInfo(choice->format);
    const std::string text = targetsText(targets, choice->format);
    // Converts back to the name's original bytes, so a name holding escaped bytes reaches the same
    // file. A script format is written with its run bit.
    const auto reason = fileio::writeFileAtomically(systemFileName(path).toStdString(), text,
                                                    {.executable = format.script});
    // A reason means the write failed; the message gives the text, then on a new line the native
    // path, a colon and the reason.
    if (reason) {
        files_.fail(qs(kMsgExportTargetsFailed()) + QLatin1Char('\n') +
                    QDir::toNativeSeparators(path) + QStringLiteral(": ") + qs(*reason));
        return false;
    }
    return true;
}

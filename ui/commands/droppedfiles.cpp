#include "ui/commands/droppedfiles.h"

#include "projectfile/projectwriter.h"
#include "texts/sprachmodul.h"
#include "ui/commands/mediarows.h"
#include "ui/commands/opensave.h"
#include "ui/controls/widgettext.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace droppedfiles {

QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

void take(const QStringList& dropped, OpenSave& files, MediaRowCommands& media) {
    QStringList projects, clips;
    for (const QString& f : dropped)
        (OpenSaveProject::fileVariantFor(QFileInfo(f).fileName().toStdString()) ? projects : clips)
            << f;
    QStringList leftOut;
    if (!projects.isEmpty()) {
        leftOut = projects.mid(1);
        // The clips of a mixed drop go with the project dropped with them: a project that did not
        // open (it said why, or the user kept the calculation) takes them along.
        if (!files.openFile(projects.front(), OpenSave::Unsaved::Ask)) {
            leftOut += clips;
            clips.clear();
        }
    }
    if (!clips.isEmpty()) media.addFiles(clips);
    if (leftOut.isEmpty()) return;
    QStringList names;
    for (const QString& f : leftOut) names << QFileInfo(f).fileName();
    files.fail(qs(AppTexts::kDropLeftOut()) + QLatin1Char('\n') + names.join(QLatin1Char('\n')));
}

} // namespace droppedfiles

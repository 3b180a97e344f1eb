/*
 * Finds the user guide's index page and shows it, first through the given browser callback and
 * otherwise in a HelpWindow. Two folders are searched, both relative to the program's folder. On
 * failure, a warning lists the folders searched, and the result has an empty page and a null
 * window.
 */
#include "ui/commands/userguide.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#ifndef QUORVEX_GUIDE_FROM_PROGRAM
// A build may define this folder, relative to the program's folder; otherwise this default
// applies.
#define QUORVEX_GUIDE_FROM_PROGRAM "../share/quorvex/guide"
#endif

QStringList guideFolders(const QString& programFolder) {
    const QDir dir(programFolder);
    // The build tree keeps the guide beside bin/; an installation under share/.
    return {QDir::cleanPath(dir.filePath(QStringLiteral("../guide"))),
            QDir::cleanPath(dir.filePath(QStringLiteral(QUORVEX_GUIDE_FROM_PROGRAM)))};
}

QString guideIndexPage(const QStringList& folders, const QString& language) {
    // The language comes first, then English, each across the folders in order. For "de" with
    // folders F1 and F2, the order is F1/de, F2/de, F1/en, F2/en.
    for (const QString& lang : {language, QStringLiteral("en")})
        for (const QString& folder : folders) {
            const QFileInfo page(QDir(folder).filePath(lang + QStringLiteral("/index.html")));
            if (page.isFile() && page.isReadable()) return page.absoluteFilePath();
        }
    return {};
}

GuideOpening openUserGuide(QWidget* parent, const std::function<bool(const QUrl&)>& openInBrowser) {
    GuideOpening opening{{}, nullptr};
    const QStringList folders = guideFolders(QCoreApplication::applicationDirPath());
    const QString language =
        SprachModul::language() == "de" ? QStringLiteral("de") : QStringLiteral("en");
    const QString index = guideIndexPage(folders, language);
    if (index.isEmpty()) {
        QMessageBox::warning(parent, qs(AppTexts::kHelpWindowTitle()),
                             qs(AppTexts::kMsgGuideMissing()).arg(folders.join(QLatin1Char('\n'))));
        return opening;
    }
    opening.page = QUrl::fromLocalFile(index);
    // When the callback reports that it opened the page, no window is made and opening.window
    // stays null.
    if (openInBrowser(opening.page)) return opening;
    opening.window = new HelpWindow(opening.page, parent);
    opening.window->show();
    opening.window->raise();
    return opening;
}

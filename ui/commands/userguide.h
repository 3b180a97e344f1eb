#pragma once
// Help > Quorvex Help: the user guide that ships with the program, in the desktop's browser or,
// where the desktop cannot show it, in a window of the program (HelpWindow). The guide is an HTML
// page per language ("en", "de"), in "guide/" beside the program's folder in the build tree and
// in "share/quorvex/guide" once installed.

#include <QDesktopServices>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class HelpWindow;
class QWidget;

// The folders the guide may lie in for a program in `programFolder`, in the order they are tried.
QStringList guideFolders(const QString& programFolder);

// The guide's first page in `language` from the first folder that holds one; the English page
// where the language has none; empty when no folder holds the guide.
QString guideIndexPage(const QStringList& folders, const QString& language);

// How the guide is opened: in the browser when `openInBrowser` takes it, else in a window of the
// program (returned). Without a guide, a message names the folders looked in.
struct GuideOpening {
    QUrl page;          // empty: no guide found
    HelpWindow* window; // the program's own window, when the browser did not take the page
};
GuideOpening
openUserGuide(QWidget* parent,
              const std::function<bool(const QUrl&)>& openInBrowser = &QDesktopServices::openUrl);

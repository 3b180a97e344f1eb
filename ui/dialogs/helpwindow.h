#pragma once
// The user guide in a window of the program, for a desktop that has no browser to show it in:
// the guide's pages in a text browser ("guideBrowser") that follows their links; links out of the
// guide go to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    HelpWindow(const QUrl& page, QWidget* parent);

    QUrl page() const;

  private:
    QTextBrowser* browser_;
};

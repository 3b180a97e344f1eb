/*
 * Opens the guide in a top-level window that deletes itself when closed. The browser does not
 * follow links itself: local, relative and qrc links are resolved against the current page and
 * shown here, any other goes to QDesktopServices. The back button follows the browser's history
 * and is enabled only while there is a page to go back to; the contents button returns to the
 * first page shown.
 */
#include "ui/dialogs/helpwindow.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Room for the guide's screenshots at their size.
constexpr QSize kWindowSize{1200, 800};
} // namespace

HelpWindow::HelpWindow(const QUrl& page, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    using namespace AppTexts;
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(kHelpWindowTitle()));
    browser_->setObjectName(QStringLiteral("guideBrowser"));
    // The guide's own pages open here; a web address goes to the desktop.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // E.g. a relative "b.html" clicked on "qrc:/guide/a.html" resolves to "qrc:/guide/b.html".
        if (url.isLocalFile() || url.isRelative() || url.scheme() == QLatin1String("qrc"))
            browser_->setSource(browser_->source().resolved(url));
        else
            QDesktopServices::openUrl(url);
    });
    auto* contents = new QPushButton(qs(kHelpGuideIndex()), this);
    contents->setObjectName(QStringLiteral("guideContentsButton"));
    connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("guideBackButton"));
    // Starts disabled; backwardAvailable enables it once a second page has been visited.
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(contents);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    resize(kWindowSize);
    // The first source set becomes the home page that the contents button returns to.
    browser_->setSource(page);
}

QUrl HelpWindow::page() const {
    return browser_->source();
}

/*
 * Builds the About window as a fixed-size dialog: a LogoPanel on top and, below it on the same
 * palette, a strip with the licence line and a Licences button. Presses on the window itself
 * arrive in mousePressEvent, and presses on the panel, its child widgets, the licence label and
 * the strip are caught by eventFilter. Both map the point into window coordinates and hand it to
 * clickedAt, which opens the web address when the point lies on the panel's web line and then
 * closes the window in every case. The button is not filtered, so its click reaches showLicences,
 * which opens a LicencesWindow under this window's parent and leaves About open.
 */
#include "app/aboutwindow.h"

#include "app/licenceswindow.h"
#include "app/logopanel.h"
#include "app/makerinfo.h"
#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("AboutWindow"));
    // Every close(), from clickedAt or from Escape, also deletes the window, so a pointer kept to
    // it stops referring to a live window once Qt deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(SprachModul::WinAboutTitel()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel_ = new LogoPanel(this);
    layout->addWidget(panel_);
    panel_->webLine()->setCursor(Qt::PointingHandCursor);
    // Clicks on the panel's labels reach the window through this filter.
    for (QWidget* w : panel_->findChildren<QWidget*>()) w->installEventFilter(this);
    // The panel itself is filtered too, for presses that land between its children.
    panel_->installEventFilter(this);

    // Below the panel, on its background: the licence, and a button for the notices that, unlike
    // the rest of the window, does not close it.
    auto* licenceStrip = new QWidget(this);
    licenceStrip->setPalette(panel_->palette());
    licenceStrip->setAutoFillBackground(true);
    auto* strip = new QVBoxLayout(licenceStrip);
    strip->setContentsMargins(24, 0, 24, 16);
    auto* licence = new QLabel(qs(AppTexts::kAboutLicence()), licenceStrip);
    licence->setObjectName(QStringLiteral("licenceLine"));
    licence->setAlignment(Qt::AlignCenter);
    licence->setWordWrap(true);
    licence->installEventFilter(this);
    strip->addWidget(licence);
    auto* button = new QPushButton(qs(AppTexts::kAboutLicencesButton()), licenceStrip);
    button->setObjectName(QStringLiteral("licencesButton"));
    connect(button, &QPushButton::clicked, this, &AboutWindow::showLicences);
    strip->addWidget(button, 0, Qt::AlignHCenter);
    licenceStrip->installEventFilter(this);
    layout->addWidget(licenceStrip);
    // adjustSize lets the layouts compute the size the texts need first; fixing that size
    // afterwards stops the window from being resized.
    adjustSize();
    setFixedSize(size());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The cast holds because the filter is installed only on widgets: the panel, its children,
        // the licence label and the strip.
        auto* w = static_cast<QWidget*>(watched);
        // The press position is relative to the watched widget, so mapTo turns it into window
        // coordinates for clickedAt's rectangle test; returning true consumes the press, so the
        // label under it does not handle it as well.
        clickedAt(w->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    clickedAt(event->position().toPoint());
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

LicencesWindow* AboutWindow::showLicences() {
    // Owned by the About window's parent, so that it stays when a click closes About.
    auto* licences = new LicencesWindow(parentWidget());
    licences->show();
    licences->raise();
    licences->activateWindow();
    emit licencesShown(licences);
    return licences;
}

void AboutWindow::clickedAt(const QPoint& windowPos) {
    QLabel* web = panel_->webLine();
    // The web line's rectangle in window coordinates, from its mapped top-left corner and its own
    // size: a label at (40, 120) that is 200 by 18 covers x 40 to 239 and y 120 to 137.
    const QRect webRect(web->mapTo(this, QPoint(0, 0)), web->size());
    if (webRect.contains(windowPos)) {
        const QString address = MakerInfo::webAddress();
        QDesktopServices::openUrl(QUrl(address));
        emit webAddressOpened(address);
    }
    close();
}

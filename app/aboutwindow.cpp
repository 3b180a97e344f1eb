#include "app/aboutwindow.h"

#include "app/logopanel.h"
#include "app/makerinfo.h"
#include "texts/sprachmodul.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(SprachModul::WinAboutTitel()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_ = new LogoPanel(this);
    layout->addWidget(panel_);
    panel_->webLine()->setCursor(Qt::PointingHandCursor);
    // Clicks on the panel's labels reach the window through this filter.
    for (QWidget* w : panel_->findChildren<QWidget*>()) w->installEventFilter(this);
    panel_->installEventFilter(this);
    adjustSize();
    setFixedSize(size());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = static_cast<QWidget*>(watched);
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

void AboutWindow::clickedAt(const QPoint& windowPos) {
    QLabel* web = panel_->webLine();
    const QRect webRect(web->mapTo(this, QPoint(0, 0)), web->size());
    if (webRect.contains(windowPos)) {
        const QString address = MakerInfo::webAddress();
        QDesktopServices::openUrl(QUrl(address));
        emit webAddressOpened(address);
    }
    close();
}

/*
 * Builds a fixed-size modal dialog with the logo, two explanation lines, a caption with the status
 * line, and a progress bar. showOver places and paints it before the work starts. setProgress and
 * setStatus then change the labels and bar and repaint them at once through paintNow, which does
 * nothing while the window is hidden.
 */
#include "ui/progresswindow.h"

#include "pictures/pictures.h"
#include "texts/sprachmodul.h"
#include "ui/widgettext.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

ProgressWindow::ProgressWindow(Kind kind, QWidget* parent) : QDialog(parent) {
    const bool load = kind == Kind::Load;
    setObjectName(load ? QStringLiteral("WindowProgressBarLaden")
                       : QStringLiteral("WindowProgressBarSichern"));
    // The titles are the same in every language.
    setWindowTitle(load ? QStringLiteral("Einen Moment bitte, lade die Datei")
                        : QStringLiteral("Einen Moment bitte, sichere die Datei"));
    setWindowModality(Qt::ApplicationModal);

    auto* icon = new QLabel(this);
    icon->setPixmap(Pictures::get("Logo_48x48_vor_grau"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* line1 =
        new QLabel(qs(load ? SprachModul::WinWantLoad1() : SprachModul::WinWantSave1()), this);
    auto* line2 =
        new QLabel(qs(load ? SprachModul::WinWantLoad2() : SprachModul::WinWantSave2()), this);
    auto* what = new QLabel(qs(load ? SprachModul::WinWantLoad3() : SprachModul::WinWantSave3()) +
                                QLatin1Char(':'),
                            this);
    what->setObjectName(QStringLiteral("StaticTextWhat"));
    STLade = new QLabel(this);
    STLade->setObjectName(QStringLiteral("STLade"));
    STLade->setTextFormat(Qt::PlainText);
    // A long file or row name must not widen the window.
    STLade->setMinimumWidth(1);
    // Ignored lets the layout give the label less width than its text needs, so the fixed
    // 400-pixel window keeps its size.
    STLade->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    auto* grid = new QGridLayout(this);
    // The icon fills column 0 across all four grid rows; the texts and bar use columns 1 and 2,
    // and only column 2 stretches.
    grid->addWidget(icon, 0, 0, 4, 1);
    grid->addWidget(line1, 0, 1, 1, 2);
    grid->addWidget(line2, 1, 1, 1, 2);
    grid->addWidget(what, 2, 1);
    grid->addWidget(STLade, 2, 2);
    grid->addWidget(ProgressBar1, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(10);
    setFixedSize(400, 140);
}

void ProgressWindow::showOver(QWidget* over) {
    // Example: over spans 100..899 by 100..699, so its centre is (499,399). The dialog's own
    // centre is (199,69), so it moves to (300,330).
    if (over) move(over->geometry().center() - rect().center());
    show();
    // Let the window system map it before the work starts; input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void ProgressWindow::setProgress(int percent, const QString& status) {
    if (percent < 0) {
        // A 0..0 range makes the bar show activity without a value.
        ProgressBar1->setRange(0, 0);
    } else {
        // The range is set back here because an earlier -1 left it at 0..0.
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(percent);
    }
    STLade->setText(status);
    paintNow();
}

void ProgressWindow::setStatus(const QString& status) {
    STLade->setText(status);
    paintNow();
}

void ProgressWindow::paintNow() {
    // repaint() paints synchronously, which is needed because the event loop is not running during
    // the work.
    if (!isVisible()) return;
    STLade->repaint();
    ProgressBar1->repaint();
}

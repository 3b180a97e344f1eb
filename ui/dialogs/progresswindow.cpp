/*
 * A fixed-size, application-modal window that the caller shows with showOver and then feeds
 * through setProgress and setStatus while the work goes on. Those calls only store the values;
 * paintWhenDue copies them into the bar and label and runs the event loop, at most once per
 * kPaintInterval as measured by sincePaint_. Nothing is painted while the window is hidden, and
 * showOver paints the stored values at once and starts the interval.
 */
#include "ui/dialogs/progresswindow.h"

#include "pictures/pictures.h"
#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

// How often the window is brought up to date while the work goes on.
constexpr qint64 kPaintInterval = 50; // ms

} // namespace

ProgressWindow::ProgressWindow(Kind kind, QWidget* parent) : QDialog(parent) {
    const bool load = kind == Kind::Load;
    setObjectName(load ? QStringLiteral("LoadProgressWindow")
                       : QStringLiteral("SaveProgressWindow"));
    // The titles are the same in every language.
    setWindowTitle(qs(load ? AppTexts::kTitleLoading() : AppTexts::kTitleSaving()));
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
    what->setObjectName(QStringLiteral("actionLabel"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLabel"));
    status_->setTextFormat(Qt::PlainText);
    // A long file or row name must not widen the window.
    status_->setMinimumWidth(1);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 4, 1);
    grid->addWidget(line1, 0, 1, 1, 2);
    grid->addWidget(line2, 1, 1, 1, 2);
    grid->addWidget(what, 2, 1);
    grid->addWidget(status_, 2, 2);
    grid->addWidget(bar_, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(10);
    // Fixed size, together with the status label's ignored width, keeps long names from resizing
    // the window.
    setFixedSize(400, 140);
}

void ProgressWindow::showOver(QWidget* over) {
    // A null `over` leaves the position to the window system.
    if (over) move(over->geometry().center() - rect().center());
    showValues();
    show();
    sincePaint_.start();
}

void ProgressWindow::setProgress(int percent, const QString& status) {
    percent_ = percent;
    statusText_ = status;
    paintWhenDue();
}

void ProgressWindow::setStatus(const QString& status) {
    statusText_ = status;
    paintWhenDue();
}

void ProgressWindow::showValues() {
    // A negative percent, e.g. -1, sets the range to 0..0, which makes the bar show activity only;
    // any other value restores 0..100.
    if (percent_ < 0) {
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, 100);
        bar_->setValue(percent_);
    }
    status_->setText(statusText_);
}

void ProgressWindow::paintWhenDue() {
    // Returns while hidden or within 50 ms of the last paint; the stored values are shown on a
    // later call.
    if (!isVisible() || sincePaint_.elapsed() < kPaintInterval) return;
    showValues();
    // The window system maps and paints the window only from the event loop; input waits until
    // the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after processing events, so the interval counts from the end of the last paint.
    sincePaint_.start();
}

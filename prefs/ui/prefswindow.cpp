// The preferences window's behaviour: the key filter, the commits and their ranges, the two live
// settings, and the four buttons. Its controls are built in prefswindow_pages.cpp.

#include "prefs/ui/prefswindow.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "prefs/ui/dragvaluelabel.h"
#include "prefs/ui/prefslayout.h"
#include "texts/sprachmodul.h"
#include "ui/editcontroller.h"
#include "ui/widgettext.h"
#include "ui/window1.h"
#include "ui/windowpreferences.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLowestRate = 0.01;
constexpr double kHighestSubpictureRate = 3.36;
constexpr double kHighestPictureSize = 100;
constexpr double kLowestDVDplusR = 0.4, kHighestDVDplusR = 100;
constexpr double kDefaultDVDplusR = 81.63;
constexpr int kLowestMaxIndex = 5, kHighestMaxIndex = 99;
// A picture's size in kilobytes: megabits times 1000000 / 8 / 1024, rounded, as the page shows.
constexpr double kKilobytesPerMegabit = 128;

enum class KeyVerdict { Pass, CommitAndPass, Swallow };

// Digits, the keys that move and delete, and the decimal separators pass; Return, Enter and Tab
// commit the field and pass on (so Tab still moves on); every other key is swallowed. The comma
// passes too: the commit reads it as a point.
KeyVerdict fieldKey(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyVerdict::CommitAndPass;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return KeyVerdict::Pass;
    default:
        break;
    }
    const QString t = e.text();
    if (t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9') return KeyVerdict::Pass;
    return KeyVerdict::Swallow;
}

// A typed number: the first ":", the first "," and the first ";" each read as a point, then the
// leading number (none reads as 0).
double committedNumber(QString text) {
    for (const QChar c : {u':', u',', u';'}) {
        const qsizetype at = text.indexOf(c);
        if (at >= 0) text[at] = u'.';
    }
    return numfmt::parseLeadingNumber(text.toStdString());
}

// Drag steps of 0.0001 would otherwise leave binary noise in the value the file gets.
double toStep(double v) {
    return std::round(v * 10000) / 10000;
}

} // namespace

PrefsWindow* PrefsWindow::open(Window1* window) {
    for (auto* w : window->findChildren<PrefsWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) {
            w->raise();
            w->activateWindow();
            return w;
        }
    auto* w = new PrefsWindow(window);
    w->show();
    return w;
}

PrefsWindow::~PrefsWindow() = default;

int PrefsWindow::currentPage() const {
    return PagePanel1->currentIndex();
}

char PrefsWindow::decimalSeparator() const {
    return window_->model().decimalSeparator;
}

void PrefsWindow::selectPage(int page) {
    ToolbarItem[static_cast<std::size_t>(page)]->setChecked(true);
    PagePanel1->setCurrentIndex(page);
}

// --- Showing ------------------------------------------------------------------------------------

void PrefsWindow::showRate(int k) {
    const double v = RawPrf_.*formatRateFields()[static_cast<std::size_t>(k)].member;
    const RateControls& c = rate(k);
    c.field->setText(qs(numfmt::format(v, "####.####", decimalSeparator())));
    if (c.sizeLabel) c.sizeLabel->setText(QString::number(std::lround(v * kKilobytesPerMegabit)));
}

void PrefsWindow::showDVDplusRLabel(const std::string& text) {
    STDCDVDplusRProzent->setText(qs(text));
}

void PrefsWindow::showContentRows() {
    STDCContentZeilen->setText(QString::number(contentMaxIndex_ + 1));
}

// --- Rates --------------------------------------------------------------------------------------

void PrefsWindow::commitRate(int k) {
    // Only what the user typed: passing through a field must not raise a built-in 0.0025 to
    // the lowest rate a field takes.
    if (!rate(k).field->isModified()) return;
    const bool picture =
        prefslayout::isPicture(prefslayout::rateFieldPlaces()[static_cast<std::size_t>(k)]);
    const double highest = picture ? kHighestPictureSize : kHighestSubpictureRate;
    RawPrf_.*formatRateFields()[static_cast<std::size_t>(k)].member =
        std::clamp(committedNumber(rate(k).field->text()), kLowestRate, highest);
    showRate(k);
}

void PrefsWindow::defaultRate(int k) {
    const FormatRateField& f = formatRateFields()[static_cast<std::size_t>(k)];
    RawPrf_.*f.member = f.defaultValue;
    showRate(k);
}

// --- The two live settings -----------------------------------------------------------------------

void PrefsWindow::openDVDplusR() {
    openLiveField(STDCDVDplusRProzent, EFDVDplusRProzent,
                  qs(numfmt::generalNumber(window_->model().prfDVDplusRProzent)));
}

void PrefsWindow::openContentRows() {
    openLiveField(STDCContentZeilen, EFContentZeilen, QString::number(contentMaxIndex_ + 1));
}

void PrefsWindow::openLiveField(DragValueLabel* label, QLineEdit* field, const QString& text) {
    field->setText(text);
    field->show();
    label->hide();
    field->selectAll();
    field->setFocus(Qt::OtherFocusReason);
}

void PrefsWindow::closeLiveField(DragValueLabel* label, QLineEdit* field) {
    // Hidden first: the focus it loses must not commit it a second time.
    field->hide();
    field->clear();
    label->show();
    label->setFocus(Qt::OtherFocusReason);
}

void PrefsWindow::commitDVDplusR() {
    if (EFDVDplusRProzent->isHidden()) return;
    const double v =
        std::clamp(committedNumber(EFDVDplusRProzent->text()), kLowestDVDplusR, kHighestDVDplusR);
    closeLiveField(STDCDVDplusRProzent, EFDVDplusRProzent);
    setDVDplusR(v);
    showDVDplusRLabel(numfmt::format(v, "###.##", decimalSeparator()));
}

void PrefsWindow::commitContentRows() {
    if (EFContentZeilen->isHidden()) return;
    const int maxIndex = numfmt::truncateToInt(committedNumber(EFContentZeilen->text()) - 1);
    closeLiveField(STDCContentZeilen, EFContentZeilen);
    setContentMaxIndex(std::clamp(maxIndex, kLowestMaxIndex, kHighestMaxIndex));
    showContentRows();
}

// The percentage is the open calculation's: it changes at once, as one undo step.
void PrefsWindow::setDVDplusR(double percent) {
    draggedDVDplusR_ = percent;
    window_->editController()->applyChange(AppTexts::kStepDVDPlusRPercent(),
                                           [percent](ProjectModel& m) {
                                               m.prfDVDplusRProzent = percent;
                                               SetDVDPlusR(m);
                                               berechneContent(m);
                                           });
}

// The row count is not the open calculation's: it is the one new calculations start with.
void PrefsWindow::setContentMaxIndex(int maxIndex) {
    contentMaxIndex_ = maxIndex;
    setNewCalculationMaxIndex(maxIndex);
}

void PrefsWindow::stepDVDplusR(int direction, bool shift) {
    const double step = shift ? 0.01 : 0.0001;
    draggedDVDplusR_ =
        std::clamp(toStep(draggedDVDplusR_ + direction * step), kLowestDVDplusR, kHighestDVDplusR);
    showDVDplusRLabel(numfmt::generalNumber(draggedDVDplusR_));
}

void PrefsWindow::stepContentRows(int direction) {
    setContentMaxIndex(std::clamp(contentMaxIndex_ + direction, kLowestMaxIndex, kHighestMaxIndex));
    showContentRows();
}

void PrefsWindow::defaultDVDplusR() {
    setDVDplusR(kDefaultDVDplusR);
    showDVDplusRLabel(numfmt::generalNumber(kDefaultDVDplusR));
}

void PrefsWindow::defaultContentRows() {
    setContentMaxIndex(ProjectModel::kDefaultMaxIndex);
    showContentRows();
}

// --- Keys and focus ------------------------------------------------------------------------------

bool PrefsWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress;
    const bool focusOut = event->type() == QEvent::FocusOut;
    if (!key && !focusOut) return QDialog::eventFilter(watched, event);

    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return QDialog::eventFilter(watched, event);
    if (key) {
        const KeyVerdict verdict = fieldKey(*static_cast<QKeyEvent*>(event));
        if (verdict == KeyVerdict::Swallow) return true;
        if (verdict == KeyVerdict::Pass) return false;
    }
    // A commit: the key that asked for it passes on afterwards. Leaving a live field commits
    // it too, so that a typed value is not lost to a click on a button.
    if (field == EFDVDplusRProzent) {
        commitDVDplusR();
    } else if (field == EFContentZeilen) {
        commitContentRows();
    } else {
        for (int k = 0; k < kFormatRateCount; ++k)
            if (rate(k).field == field) {
                commitRate(k);
                if (key) field->selectAll();
            }
    }
    return false;
}

// --- The buttons ---------------------------------------------------------------------------------

void PrefsWindow::takeRates() {
    window_->editController()->applyChange(AppTexts::kStepPreferences(),
                                           [rates = RawPrf_](ProjectModel& m) {
                                               m.prf = rates;
                                               m.RawPrf = rates;
                                               berechneContent(m);
                                           });
}

// The built-in rates go into the calculation at once; Cancel does not take them back.
void PrefsWindow::restoreDefaults() {
    RawPrf_ = FormatRates{};
    window_->editController()->applyChange(AppTexts::kStepDefaultRates(), [](ProjectModel& m) {
        m.prf = FormatRates{};
        m.RawPrf = m.prf;
        berechneContent(m);
    });
    for (int k = 0; k < kFormatRateCount; ++k) showRate(k);
}

void PrefsWindow::apply() {
    takeRates();
    close();
}

void PrefsWindow::saveAllAsDefault() {
    takeRates();
    PrefsState& state = window_->prefsState();
    auto error = PrefsSetStartValues(contentMaxIndex_, window_->model().prfDVDplusRProzent, state);
    if (!error) error = PrefsUpdate(window_->model().prf, state);
    // The applied rates stay whether or not the file could be written.
    if (error) QMessageBox::warning(this, QStringLiteral("Quorvex"), qs(*error));
    close();
}

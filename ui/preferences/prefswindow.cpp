// The preferences window's values: the ranges of what is typed, the two live settings, and the
// four buttons. Its controls, and showing the values in them, are in prefswindow_controls.cpp.

#include "ui/preferences/prefswindow.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/preferences/prefslayout.h"
#include "ui/preferences/windowpreferences.h"

#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLowestRate = 0.01;
constexpr double kHighestSubpictureRate = 3.36;
constexpr double kHighestPictureSize = 100;
constexpr double kLowestDVDplusR = 0.4, kHighestDVDplusR = 100;
constexpr double kDefaultDVDplusR = 81.63;
constexpr int kLowestMaxIndex = 5, kHighestMaxIndex = 99;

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

double& PrefsWindow::rateIn(FormatRates& rates, int k) {
    return rates.*formatRateFields()[static_cast<std::size_t>(k)].member;
}

PrefsWindow* PrefsWindow::open(Document& document, char decimalSeparator, PrefsState& state,
                               QWidget* window) {
    for (auto* w : window->findChildren<PrefsWindow*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) {
            w->raise();
            w->activateWindow();
            return w;
        }
    auto* w = new PrefsWindow(document, decimalSeparator, state, window);
    w->show();
    return w;
}

// --- Rates --------------------------------------------------------------------------------------

void PrefsWindow::setRate(int k, const QString& typed) {
    const bool picture =
        prefslayout::isPicture(prefslayout::rateFieldPlaces()[static_cast<std::size_t>(k)]);
    const double highest = picture ? kHighestPictureSize : kHighestSubpictureRate;
    rateIn(workingRates_, k) = std::clamp(committedNumber(typed), kLowestRate, highest);
    showRate(k);
}

void PrefsWindow::defaultRate(int k) {
    rateIn(workingRates_, k) = formatRateFields()[static_cast<std::size_t>(k)].defaultValue;
    showRate(k);
}

// --- The two live settings -----------------------------------------------------------------------

void PrefsWindow::commitDVDplusR(const QString& text) {
    const double v = std::clamp(committedNumber(text), kLowestDVDplusR, kHighestDVDplusR);
    setDVDplusR(v);
    showDVDplusR(numfmt::format(v, "###.##", decimalSeparator()));
}

void PrefsWindow::commitContentRows(const QString& text) {
    const int maxIndex = numfmt::truncateToInt(committedNumber(text) - 1);
    setContentMaxIndex(std::clamp(maxIndex, kLowestMaxIndex, kHighestMaxIndex));
    showContentRows();
}

// The percentage is the open calculation's: it changes at once, as one undo step.
void PrefsWindow::setDVDplusR(double percent) {
    draggedDVDplusR_ = percent;
    document_.edits().applyChange(AppTexts::kStepDVDPlusRPercent(), [percent](ProjectModel& m) {
        m.prfDVDplusRProzent = percent;
        SetDVDPlusR(m);
        berechneContent(m);
    });
}

// The row count is not the open calculation's: it is the one new calculations start with.
void PrefsWindow::setContentMaxIndex(int maxIndex) {
    contentMaxIndex_ = maxIndex;
    state_.chosenMaxIndex = clampMaxIndex(maxIndex);
}

void PrefsWindow::stepDVDplusR(int direction, bool large) {
    const double step = large ? 0.01 : 0.0001;
    draggedDVDplusR_ =
        std::clamp(toStep(draggedDVDplusR_ + direction * step), kLowestDVDplusR, kHighestDVDplusR);
    showDVDplusR(numfmt::generalNumber(draggedDVDplusR_));
}

void PrefsWindow::stepContentRows(int direction) {
    setContentMaxIndex(std::clamp(contentMaxIndex_ + direction, kLowestMaxIndex, kHighestMaxIndex));
    showContentRows();
}

void PrefsWindow::defaultDVDplusR() {
    setDVDplusR(kDefaultDVDplusR);
    showDVDplusR(numfmt::generalNumber(kDefaultDVDplusR));
}

void PrefsWindow::defaultContentRows() {
    setContentMaxIndex(ProjectModel::kDefaultMaxIndex);
    showContentRows();
}

// --- The buttons ---------------------------------------------------------------------------------

void PrefsWindow::takeRates() {
    document_.edits().applyChange(AppTexts::kStepPreferences(),
                                  [rates = workingRates_](ProjectModel& m) {
                                      m.prf = rates;
                                      berechneContent(m);
                                  });
}

// The built-in rates become the working copies: Apply or Save All As Default takes them, Cancel
// drops them with every other change of this visit.
void PrefsWindow::restoreDefaults() {
    workingRates_ = FormatRates{};
    for (int k = 0; k < kFormatRateCount; ++k) showRate(k);
}

void PrefsWindow::apply() {
    takeRates();
    close();
}

void PrefsWindow::saveAllAsDefault() {
    takeRates();
    const ProjectModel& m = document_.project();
    auto error = PrefsSetStartValues(contentMaxIndex_, m.prfDVDplusRProzent, state_);
    if (!error) error = PrefsUpdate(m.prf, state_);
    // The applied rates stay whether or not the file could be written.
    if (error) QMessageBox::warning(this, QStringLiteral("Quorvex"), qs(*error));
    close();
}

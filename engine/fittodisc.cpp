#include "engine/fittodisc.h"

#include "common/textutil.h"
#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace catalog;

namespace {

using Hundredths = std::int64_t;

constexpr const char* kRatePattern = "######.00";
constexpr const char* kMbitPattern = "########.00";
// Rates from files are bounded, but not to anything a rate could sensibly be; keep the
// conversion to whole hundredths defined.
constexpr double kRateBound = 1e12;

bool takesPart(const Row& r) {
    const RowKind kind = r.kind();
    return r.ContentBerechne && r.ContentOpen &&
           (kind == RowKind::Video || kind == RowKind::Transition);
}

double rateOf(Hundredths h) {
    return static_cast<double>(h) / 100.0;
}

// The largest two-decimal rate not above `rate`. Dividing whole hundredths by 100 gives the same
// double as reading the two-decimal text, so the comparison is the calculation's own.
Hundredths hundredthsAtMost(double rate) {
    rate = std::clamp(rate, -kRateBound, kRateBound);
    auto h = static_cast<Hundredths>(std::floor(rate * 100));
    while (rateOf(h + 1) <= rate) ++h;
    while (rateOf(h) > rate) --h;
    return h;
}

// The smallest two-decimal rate not below `rate`.
Hundredths hundredthsAtLeast(double rate) {
    rate = std::clamp(rate, -kRateBound, kRateBound);
    auto h = static_cast<Hundredths>(std::ceil(rate * 100));
    while (rateOf(h - 1) >= rate) --h;
    while (rateOf(h) < rate) ++h;
    return h;
}

// A maximum computed by subtractions misses its cent by a few units of the last place at most
// (29.4 - 0.64 is 28.759999999999998); no sum of the catalogue's rates comes this close to a
// cent otherwise.
constexpr double kRepresentationError = 1e-9;

struct Part {
    int row = 0;
    Hundredths low = 0;  // the row's minimum, rounded up to the cent
    Hundredths high = 0; // its maximum, rounded down to the cent
    Hundredths at(Hundredths x) const { return std::clamp(x, low, high); }
};

// The used space as a function of the taking-part rows' video megabits: the other totals as the
// calculation left them, the video and transition totals added again in row order, all summed as
// the summary sums them. A trial rate so costs a pass over a few numbers instead of a full
// calculation, and gives exactly the calculation's answer.
class UsagePrediction {
  public:
    UsagePrediction(const ProjectModel& m, const std::vector<Part>& parts)
        : m_(m), parts_(parts), totals_(m.summary.total) {
        std::size_t next = 0;
        const int last = clampMaxIndex(m.maxIndex);
        for (int i = 0; i <= last; ++i) {
            const Row& r = m.row(i);
            const bool part = next < parts.size() && parts[next].row == i;
            const int index = part ? static_cast<int>(next++) : -1;
            if (!r.ContentBerechne) continue;
            const RowKind kind = r.kind();
            for (std::size_t c = 0; c < kVideoLike.size(); ++c)
                if (kind == kVideoLike[c].kind)
                    entries_[c].push_back({index, r.myContentMBitVideo});
        }
    }

    // The video megabits of part `p` with `h` as its average-rate text.
    double partMegabits(std::size_t p, Hundredths h) const {
        const Row& r = m_.row(parts_[p].row);
        return videoLikeMegabits(r, clampedAverageRate(r, rateOf(h))).total;
    }

    double used(const std::vector<double>& partMbit) const {
        std::array<double, kSummaryCategoryCount> t = totals_;
        for (std::size_t c = 0; c < kVideoLike.size(); ++c) {
            double sum = 0; // in a register: this loop is the search's inner loop
            for (const Entry& e : entries_[c])
                sum += e.part < 0 ? e.fixedMbit : partMbit[static_cast<std::size_t>(e.part)];
            t[static_cast<int>(kVideoLike[c].category)] = sum;
        }
        return usedMegabits(t);
    }

    bool fits(const std::vector<double>& partMbit) const {
        return fitsOnDisc(used(partMbit), m_.maxDiscSpaceMbit);
    }

  private:
    struct VideoLike {
        RowKind kind;
        SummaryCategory category;
    };
    static constexpr std::array<VideoLike, 2> kVideoLike{
        {{RowKind::Video, SummaryCategory::Video},
         {RowKind::Transition, SummaryCategory::Transitions}}};
    struct Entry {
        int part; // index into the parts, or -1 for a row that keeps its megabits
        double fixedMbit;
    };
    const ProjectModel& m_;
    const std::vector<Part>& parts_;
    std::array<double, kSummaryCategoryCount> totals_;
    std::array<std::vector<Entry>, kVideoLike.size()> entries_;
};

struct Plan {
    FitOutcome outcome = FitOutcome::NothingToFit;
    std::vector<Part> parts;
    std::vector<Hundredths> text; // each part's average-rate text
    Hundredths common = 0;
    bool allAtMaximum = false;
    double overMbit = 0;
};

// The fit of a calculated model, found without changing it.
Plan planFit(const ProjectModel& m, std::optional<int> onlyRow) {
    Plan plan;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        const Row& r = m.row(i);
        if ((onlyRow && *onlyRow != i) || !takesPart(r)) continue;
        Part p{i, minimumRateCents(r.MinDataRate), maximumRateCents(r.MaxAvarageDataRate)};
        // A maximum below the minimum (a tiny DVD+R percentage) pins the row at it.
        p.low = std::min(p.low, p.high);
        plan.parts.push_back(p);
    }
    if (plan.parts.empty()) return plan;

    const std::size_t n = plan.parts.size();
    Hundredths lowest = plan.parts.front().low;
    Hundredths highest = plan.parts.front().high;
    for (const Part& p : plan.parts) {
        lowest = std::min(lowest, p.low);
        highest = std::max(highest, p.high);
    }
    const UsagePrediction usage(m, plan.parts);
    std::vector<double> mbit(n);
    auto atCommonRate = [&](Hundredths x) {
        for (std::size_t i = 0; i < n; ++i) mbit[i] = usage.partMegabits(i, plan.parts[i].at(x));
        return usage.fits(mbit);
    };

    // At the lowest common rate every row is at its minimum; above the highest nothing changes.
    if (!atCommonRate(lowest)) {
        plan.outcome = FitOutcome::DoesNotFit;
        plan.overMbit = usage.used(mbit) - m.maxDiscSpaceMbit;
        return plan;
    }
    Hundredths good = lowest;
    if (atCommonRate(highest)) {
        good = highest;
    } else {
        Hundredths bad = highest;
        while (bad - good > 1) {
            const Hundredths mid = good + (bad - good) / 2;
            (atCommonRate(mid) ? good : bad) = mid;
        }
    }
    atCommonRate(good);

    plan.outcome = FitOutcome::Fitted;
    plan.common = good;
    plan.text.resize(n);
    plan.allAtMaximum = true;
    for (std::size_t i = 0; i < n; ++i) {
        const Part& p = plan.parts[i];
        plan.text[i] = p.at(good);
        // One more hundredth where it still fits, first rows first, for the rows at x.
        if (plan.text[i] == good && good < p.high) {
            const double before = mbit[i];
            mbit[i] = usage.partMegabits(i, good + 1);
            if (usage.fits(mbit))
                plan.text[i] = good + 1;
            else
                mbit[i] = before;
        }
        if (plan.text[i] != p.high) plan.allAtMaximum = false;
    }
    return plan;
}

// What holds a taking-part row's rate after the fit.
FitLimit limitOf(const Part& p, Hundredths text, Hundredths common) {
    if (text == p.high) return FitLimit::MaximumRate;
    if (common < p.low) return FitLimit::MinimumRate;
    return FitLimit::DiscSpace;
}

std::string mbitText(double value, char sep) {
    return numfmt::format(value, kMbitPattern, sep);
}

} // namespace

std::int64_t minimumRateCents(double minimumRate) {
    return hundredthsAtLeast(minimumRate);
}

std::int64_t maximumRateCents(double maximumRate) {
    Hundredths h = hundredthsAtMost(maximumRate);
    if (rateOf(h + 1) - maximumRate <= kRepresentationError * std::max(1.0, std::abs(maximumRate)))
        ++h;
    return h;
}

FitResult fitToDisc(ProjectModel& m, std::optional<int> onlyRow) {
    const int last = clampMaxIndex(m.maxIndex);
    FitResult result;
    result.rows.resize(static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        FitRow& row = result.rows[static_cast<std::size_t>(i)];
        // The rate each row is calculated with (a locked row's kept rate within its limits).
        row.rateBefore = row.rate = clampedAverageRate(m.row(i), m.row(i).AvarageDataRate);
    }
    result.used = m.summary.used;
    result.free = m.summary.free;

    // The limits and the megabits of the fixed rows as the next calculation will have them.
    ProjectModel trial = m;
    berechneContent(trial);
    const Plan plan = planFit(trial, onlyRow);
    for (const Part& p : plan.parts)
        result.rows[static_cast<std::size_t>(p.row)].limitedBy = FitLimit::DiscSpace;
    result.outcome = plan.outcome;
    result.overMbit = plan.overMbit;
    if (plan.outcome != FitOutcome::Fitted) return result;

    // One normal calculation from the texts as they were, with the new rates written in.
    for (int i = 0; i <= last; ++i) trial.row(i).EditFieldAvarage = m.row(i).EditFieldAvarage;
    for (std::size_t i = 0; i < plan.parts.size(); ++i)
        trial.row(plan.parts[i].row).EditFieldAvarage =
            numfmt::format(rateOf(plan.text[i]), kRatePattern);
    calculateSettled(trial);
    if (!trial.summary.fits) { // the prediction and the calculation disagree: change nothing
        result.outcome = FitOutcome::DoesNotFit;
        result.overMbit = trial.summary.used - trial.maxDiscSpaceMbit;
        return result;
    }

    result.commonRateHundredths =
        static_cast<int>(std::clamp<Hundredths>(plan.common, INT32_MIN, INT32_MAX));
    result.allAtMaximum = plan.allAtMaximum;
    for (std::size_t i = 0; i < plan.parts.size(); ++i)
        result.rows[static_cast<std::size_t>(plan.parts[i].row)].limitedBy =
            limitOf(plan.parts[i], plan.text[i], plan.common);
    for (int i = 0; i <= last; ++i) {
        result.rows[static_cast<std::size_t>(i)].rate =
            clampedAverageRate(trial.row(i), trial.row(i).AvarageDataRate);
        if (trial.row(i).EditFieldAvarage != m.row(i).EditFieldAvarage) ++result.rowsChanged;
    }
    result.used = trial.summary.used;
    result.free = trial.summary.free;
    m = std::move(trial);
    return result;
}

std::vector<DiscComparison> compareDiscs(const ProjectModel& m) {
    std::vector<DiscComparison> discs;
    discs.reserve(kDiscTypeCount);
    ProjectModel onDisc;
    for (int id = 0; id < kDiscTypeCount; ++id) {
        DiscComparison d;
        d.discTypeID = id;
        d.name = std::string(discType(id).name);
        d.current = id == m.DiscTypeID;
        onDisc = m;
        if (!d.current) { // as choosing it in the pop-up applies it
            DiscTypePopUpChanged(onDisc, id);
            settleAverageFields(onDisc);
        }
        const ProjectModel& shown = d.current ? m : onDisc;
        d.capacityMbit = shown.maxDiscSpaceMbit;
        d.used = shown.summary.used;
        d.free = shown.summary.free;
        d.utilisation = shown.summary.utilisation;
        d.fits = shown.summary.fits;
        berechneContent(onDisc); // what a fit would start from
        const Plan plan = planFit(onDisc, std::nullopt);
        if (plan.outcome == FitOutcome::Fitted) {
            d.fitRate = rateOf(plan.common);
            d.fitAllAtMaximum = plan.allAtMaximum;
        }
        discs.push_back(std::move(d));
    }
    return discs;
}

const std::string& fitLimitText(FitLimit limit) {
    switch (limit) {
    case FitLimit::DiscSpace:
        return SprachModul::txtFitLimitDiscSpace();
    case FitLimit::MaximumRate:
        return SprachModul::txtFitLimitMaxRate();
    case FitLimit::MinimumRate:
        return SprachModul::txtFitLimitMinRate();
    case FitLimit::Fixed:
        break;
    }
    return SprachModul::txtFitLimitFixed();
}

std::string fitMessage(const FitResult& r, char sep) {
    auto fill = [](std::string text, std::initializer_list<std::string> values) {
        int k = 1;
        for (const std::string& v : values)
            text = textutil::replaceAll(text, "%" + std::to_string(k++), v);
        return text;
    };
    const std::string changed = std::to_string(r.rowsChanged);
    switch (r.outcome) {
    case FitOutcome::Fitted:
        if (r.allAtMaximum)
            return fill(SprachModul::msgFitAllAtMaximum(),
                        {changed, mbitText(r.used, sep), mbitText(r.free, sep)});
        return fill(SprachModul::msgFitDone(),
                    {numfmt::format(r.commonRate(), kRatePattern, sep), changed,
                     mbitText(r.used, sep), mbitText(r.free, sep)});
    case FitOutcome::DoesNotFit:
        return fill(SprachModul::msgFitTooFull(), {mbitText(r.overMbit, sep)});
    case FitOutcome::NothingToFit:
        break;
    }
    return SprachModul::msgFitNoRows();
}

#include "engine/calculation.h"

#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "texts/sprachmodul.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

using namespace catalog;

namespace {

constexpr numfmt::Pattern kRowPattern{"######.00"};
// The project's texts write numbers with a point, as its files do; the window shows them with the
// user's separator.
constexpr char kPoint = '.';
constexpr std::string_view kMbit = " MBit";

constexpr std::string_view kZeroCode = "00:00:00";

// Sets a time-code text unless it already reads the same. Time codes are eight characters, so
// they are compared as one word before the general comparison.
inline void setCode(std::string& text, std::string_view code) {
    if (text.size() == code.size()) {
        if (code.size() == 8) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::memcpy(&a, text.data(), 8);
            std::memcpy(&b, code.data(), 8);
            if (a == b) return;
        } else if (std::string_view(text) == code) {
            return;
        }
    }
    text.assign(code);
}

} // namespace

void angleDurations(Row& r) {
    const int n = r.Angles;
    if (n < kMinAngles || n > kMaxAngles) return;
    if (n == 1) {
        r.SekundeMixedAngle[2] = 0;
        setCode(r.SekundeMixedAngleString[2], kZeroCode);
    }
    const int copied = std::max(n, 2);
    const std::string& angle2 = r.SekundeMixedAngleString[2];
    for (int k = 3; k <= copied; ++k) {
        r.SekundeMixedAngle[k] = r.SekundeMixedAngle[2];
        setCode(r.SekundeMixedAngleString[k], angle2);
    }
    for (int k = copied + 1; k <= kMaxAngles; ++k) {
        r.SekundeMixedAngle[k] = 0;
        setCode(r.SekundeMixedAngleString[k], kZeroCode);
    }
}

namespace {

FormatClass formatClassOf(const Row& r) {
    return isVideoTypeIndex(r.VideoTypeIndex) ? videoType(r.VideoTypeIndex).formatClass
                                              : FormatClass::None;
}

// The rate (or, for still menus, the size) of one subpicture stream of the row.
double subpictureRate(const FormatRates& prf, const Row& r, FormatClass cls) {
    switch (r.ContentTypeIndex) {
    case kVideo:
    case kTransition:
        return prf.subVideo(cls);
    case kMotionMenu:
        return prf.subMotionMenu(cls);
    case kStillMenu:
        return prf.subStillMenu(cls);
    default:
        return 0.0;
    }
}

double pictureSize(const FormatRates& prf, RowKind kind, FormatClass cls) {
    return kind == RowKind::StillMenu ? prf.menuPicture(cls) : prf.slidePicture(cls);
}

// `high` unless high > value, else `low` unless value > low, else the value (NaN goes to the
// bound it meets first). Without branches: the way it goes changes from row to row and waits on a
// division.
inline double clampRate(double value, double low, double high) {
    const double notBelow = value > low ? value : low;
    return high > value ? notBelow : high;
}

// The chosen rate as read from the row's average-rate field, and whether the field already shows
// it exactly as the calculation writes it back.
struct AverageField {
    double rate = 0;
    bool textFits = false;
};

AverageField readAverageField(const Row& r) {
    AverageField f;
    f.rate = numfmt::parseTypedNumber(r.EditFieldAvarage, kRowPattern, kPoint, f.textFits);
    return f;
}

// The rate a row is calculated from: an open row's field, read anew each run; a locked row's
// kept rate.
AverageField chosenRate(Row& r) {
    if (!r.ContentOpen) return {r.AvarageDataRate, false};
    const AverageField f = readAverageField(r);
    r.AvarageDataRate = f.rate;
    return f;
}

// Pass 2 for a row: rates, clamps, warnings, megabits and what the row shows.
void rowRatesAndMegabits(ProjectModel& m, Row& r, RowKind kind, const AverageField& field,
                         const std::string& minRateWarning) {
    const bool videoLike = kind == RowKind::Video || kind == RowKind::Transition;
    const bool menuOrSlide =
        kind == RowKind::MotionMenu || kind == RowKind::StillMenu || kind == RowKind::Slideshow;

    // Step 3: audio rate in MBit/s.
    double A = 0.0;
    if (videoLike) {
        int sum = 0;
        for (const AudioTrack& t : r.Audio) sum += t.MBit;
        A = sum / 1000.0;
    } else if (menuOrSlide) {
        A = r.Audio[0].MBit / 1000.0;
    }
    r.myContentMBitAudio = A;

    // Step 4: subpicture rate.
    const FormatClass cls = formatClassOf(r);
    const double S = subpictureRate(m.prf, r, cls);
    r.myContentMBitSubs = S;

    // Steps 5 and 6: display forms and the subpicture warning.
    const int F = displayForms(r);
    r.display.CanvasAchtungSubs =
        (r.ContentTypeIndex == kVideo || r.ContentTypeIndex == kTransition) && r.Subpictures >= 1 &&
        r.Subpictures < F;

    // Step 7: the highest usable average rate, evaluated left to right. A Blu-ray stream carries
    // its audio and subpictures within one total rate, so they lower the video rate only where
    // the total would pass it.
    if (isBluRayVideoType(r.VideoTypeIndex))
        r.MaxAvarageDataRate =
            std::min(r.MaxDataRateDVDPlusR, kBluRayStreamMaxRate - A - S * r.Subpictures) -
            m.myGlobalHeadroomValue;
    else
        r.MaxAvarageDataRate =
            r.MaxDataRateDVDPlusR - m.myGlobalHeadroomValue - A - S * r.Subpictures;

    // Step 8: the minimum-rate warning, on the unclamped value.
    if (!(r.MaxAvarageDataRate > r.MinDataRate)) {
        r.display.CanvasAchtung = true;
        r.AchtungMinDataRate = minRateWarning;
    } else {
        r.display.CanvasAchtung = false;
        r.AchtungMinDataRate.clear();
    }

    // Step 9: clamp the maximum.
    r.MaxAvarageDataRate = clampRate(r.MaxAvarageDataRate, r.MinDataRate, r.MaxDataRateDVDPlusR);

    // Step 10: clamp the chosen rate. A locked row keeps its rate and is calculated with it held
    // within its limits.
    const double V = clampedAverageRate(r, field.rate);
    if (r.ContentOpen) r.AvarageDataRate = V;

    // Step 11: megabits, each product left to right.
    const int N = r.AnzahlVideo;
    const int T = r.SekundeVideo;
    const int n = r.Angles;
    const int s = r.Subpictures;
    // Only video and transition rows have further angles: a row that had them as a video keeps
    // no megabits of them once it is a menu or a slideshow.
    r.myContentMBitVideoAngle = 0;
    switch (kind) {
    case RowKind::Video:
    case RowKind::Transition: {
        const VideoMegabits video = videoLikeMegabits(r, V);
        r.myContentMBitVideo = video.total;
        r.myContentMBitVideoAngle = video.angle;
        r.myContentMBitAudio = A * n * N * T;
        r.myContentMBitSubs = S * n * s * N * T;
        break;
    }
    case RowKind::MotionMenu:
        r.myContentMBitVideo = V * N * T;
        r.myContentMBitAudio = A * N * T;
        r.myContentMBitSubs = S * s * N * T;
        break;
    case RowKind::StillMenu:
        r.myContentMBitVideo = pictureSize(m.prf, kind, cls) * N;
        r.myContentMBitAudio = A * N * T;
        r.myContentMBitSubs = S * s * N;
        break;
    case RowKind::Slideshow:
        r.myContentMBitVideo = pictureSize(m.prf, kind, cls) * N;
        r.myContentMBitAudio = A * N * T;
        r.myContentMBitSubs = 0;
        break;
    case RowKind::Unknown:
        r.myContentMBitVideo = 0;
        r.myContentMBitAudio = 0;
        r.myContentMBitSubs = 0;
        break;
    }
    r.myContentMBitAudioAngle = 0;
    r.myContentMBitSubsAngle = 0;

    // Steps 13 and 14: what the row shows.
    const char sep = kPoint;
    RowDisplay& d = r.display;
    // A field showing the unclamped rate in the pattern already has the text to write back.
    if (!field.textFits || V != field.rate)
        numfmt::formatInto(r.EditFieldAvarage, V, kRowPattern, sep);
    // A locked rate above the row's maximum shows the maximum, the row calculated with it.
    d.averageHeldAtMaximum = !r.ContentOpen && field.rate > r.MaxAvarageDataRate &&
                             numfmt::format(field.rate, kRowPattern, sep) != r.EditFieldAvarage;
    numfmt::formatInto(d.EditFieldMaxDataRate, r.MaxAvarageDataRate, kRowPattern, sep);
    numfmt::formatInto(d.StaticTextVideoTrackValue, r.myContentMBitVideo, kRowPattern, sep, kMbit);
    numfmt::formatInto(d.StaticTextAudioTrackValue, r.myContentMBitAudio, kRowPattern, sep, kMbit);
    numfmt::formatInto(d.StaticTextSubsTrackValue, r.myContentMBitSubs, kRowPattern, sep, kMbit);
    r.myContentMBitTotal = r.myContentMBitVideo + r.myContentMBitAudio + r.myContentMBitSubs;
    numfmt::formatInto(d.StaticTextTotalTrackValue, r.myContentMBitTotal, kRowPattern, sep, kMbit);
}

bool isMenu(RowKind kind) {
    return kind == RowKind::MotionMenu || kind == RowKind::StillMenu;
}

// The one-gigabyte limit is a DVD rule: Blu-ray menus neither count toward it nor are warned.
bool underMenuLimit(const Row& r, RowKind kind) {
    return isMenu(kind) && !isBluRayVideoType(r.VideoTypeIndex);
}

void addToMenuTotals(ProjectModel& m, const Row& r, RowKind kind) {
    if (!r.ContentBerechne || !underMenuLimit(r, kind)) return;
    if (!r.SechzehnZuNeun) {
        m.Menu4zu3VideoMbit += r.myContentMBitVideo;
        m.Menu4zu3AudioMbit += r.myContentMBitAudio;
        m.Menu4zu3SubsMbit += r.myContentMBitSubs;
        m.Menu4zu3TotalMbit = m.Menu4zu3VideoMbit + m.Menu4zu3AudioMbit + m.Menu4zu3SubsMbit;
    } else {
        m.Menu16zu9VideoMbit += r.myContentMBitVideo;
        m.Menu16zu9AudioMbit += r.myContentMBitAudio;
        m.Menu16zu9SubsMbit += r.myContentMBitSubs;
        m.Menu16zu9TotalMbit = m.Menu16zu9VideoMbit + m.Menu16zu9AudioMbit + m.Menu16zu9SubsMbit;
    }
}

// Pass 3 on a menu row: the one-gigabyte limit of the menus of its aspect ratio.
void menuLimit(const ProjectModel& m, Row& r, const std::string& warning4zu3,
               const std::string& warning16zu9) {
    const bool wide = r.SechzehnZuNeun;
    const double total = wide ? m.Menu16zu9TotalMbit : m.Menu4zu3TotalMbit;
    const bool over = total / kMenuLimitMbit > 1.0;
    (wide ? r.display.CanvasStop16zu9 : r.display.CanvasStop4zu3) = over;
    std::string& warning = wide ? r.Achtung16zu9Menu : r.Achtung4zu3Menu;
    // The other aspect's warning went with the aspect: a menu that was 4:3 keeps no 4:3 text.
    (wide ? r.Achtung4zu3Menu : r.Achtung16zu9Menu).clear();
    if (!over)
        warning.clear();
    else
        warning = wide ? warning16zu9 : warning4zu3;
}

} // namespace

double clampedAverageRate(const Row& r, double chosen) {
    return clampRate(chosen, r.MinDataRate, r.MaxAvarageDataRate);
}

VideoMegabits videoLikeMegabits(const Row& r, double V) {
    VideoMegabits v;
    v.total = V * r.AnzahlVideo * r.SekundeVideo;
    v.angle = V * (r.Angles - 1) * r.SekundeMixedAngle[2] * r.AnzahlVideo;
    v.total += v.angle;
    return v;
}

void berechneContent(ProjectModel& m) {
    m.Menu4zu3VideoMbit = m.Menu4zu3AudioMbit = m.Menu4zu3SubsMbit = m.Menu4zu3TotalMbit = 0;
    m.Menu16zu9VideoMbit = m.Menu16zu9AudioMbit = m.Menu16zu9SubsMbit = m.Menu16zu9TotalMbit = 0;
    const int last = clampMaxIndex(m.maxIndex);
    std::array<bool, ProjectModel::kRowCapacity> limited{};
    CategoryTotals totals{};
    // The warning texts are looked up once per run, not once per row.
    const std::string& minRateWarning = SprachModul::txtAchtungMinDataRate();
    const std::string& warning4zu3 = SprachModul::txtAchtung4zu3Menu();
    const std::string& warning16zu9 = SprachModul::txtAchtung16zu9Menu();

    // Passes 1 and 2 read and write one row only, so they run together with the summary's row
    // totals: each row is brought into the cache once. The menu limit of pass 3 waits for the
    // menu totals of all rows.
    for (int i = 0; i <= last; ++i) {
        Row& r = m.row(i);
        const RowKind kind = r.kind();
        limited[i] = underMenuLimit(r, kind);
        r.display.CanvasStop4zu3 = false;
        r.display.CanvasStop16zu9 = false;
        if (!limited[i]) {
            r.Achtung4zu3Menu.clear();
            r.Achtung16zu9Menu.clear();
        }
        angleDurations(r);
        rowRatesAndMegabits(m, r, kind, chosenRate(r), minRateWarning);
        // A locked menu does not count toward the limit of its aspect ratio.
        if (r.ContentOpen) addToMenuTotals(m, r, kind);
        addRowToCategoryTotals(totals, r, kind);
    }

    for (int i = 0; i <= last; ++i)
        if (limited[i]) menuLimit(m, m.row(i), warning4zu3, warning16zu9);

    UpdateGraphicAssets(m, &totals);
}

bool averageFieldsSettled(const ProjectModel& m) {
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        const Row& r = m.row(i);
        if (r.ContentOpen && clampedAverageRate(r, readAverageField(r).rate) != r.AvarageDataRate)
            return false;
    }
    return true;
}

bool settleAverageFields(ProjectModel& m) {
    if (averageFieldsSettled(m)) return false;
    berechneContent(m);
    return true;
}

void calculateSettled(ProjectModel& m) {
    berechneContent(m);
    settleAverageFields(m);
}

#include "engine/calculation.h"

#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowoperations.h"
#include "texts/sprachmodul.h"
#include "engine/summary.h"

#include <array>

using namespace catalog;

namespace {

constexpr const char* kRowPattern = "######.00";
const std::string kZeroCode = "00:00:00";

// Pass 1: angles 3..9 copy angle 2's duration up to the angle count; one angle clears angle 2.
void angleDurations(Row& r) {
    const int n = r.Angles;
    if (n < kMinAngles || n > kMaxAngles) return;
    if (n == 1) {
        r.SekundeMixedAngle[2] = 0;
        r.SekundeMixedAngleString[2] = "00:00:00";
    }
    for (int k = 3; k <= kMaxAngles; ++k) {
        const bool copy = k <= n;
        r.SekundeMixedAngle[k] = copy ? r.SekundeMixedAngle[2] : 0;
        const std::string& code = copy ? r.SekundeMixedAngleString[2] : kZeroCode;
        if (r.SekundeMixedAngleString[k] != code) r.SekundeMixedAngleString[k] = code;
    }
}

// The rate (or, for still menus, the size) of one subpicture stream of the row.
double subpictureRate(const FormatRates& prf, const Row& r) {
    const FormatClass cls = isVideoTypeIndex(r.VideoTypeIndex)
                                ? videoType(r.VideoTypeIndex).formatClass
                                : FormatClass::None;
    switch (r.ContentTypeIndex) {
    case kVideo:
    case kTransition: return prf.subVideo(cls);
    case kMotionMenu: return prf.subMotionMenu(cls);
    case kStillMenu: return prf.subStillMenu(cls);
    default: return 0.0;
    }
}

double pictureSize(const FormatRates& prf, const Row& r, RowKind kind) {
    const FormatClass cls = isVideoTypeIndex(r.VideoTypeIndex)
                                ? videoType(r.VideoTypeIndex).formatClass
                                : FormatClass::None;
    return kind == RowKind::StillMenu ? prf.menuPicture(cls) : prf.slidePicture(cls);
}

// Formats `value` into `text` unless the text already shows exactly this value.
void showNumber(Row::FormatCache& cache, int slot, std::string& text, double value, char sep,
                bool withUnit) {
    (void)sep;
    if (cache.valid[slot] && cache.value[slot] == value) return;
    numfmt::formatInto(text, value, kRowPattern, sep);
    if (withUnit) text += " MBit";
    cache.value[slot] = value;
    cache.valid[slot] = true;
}

// The chosen rate, read from the average-rate field; the text the calculation wrote itself is
// not parsed again.
double readAverageField(Row& r) {
    Row::FormatCache& c = r.formatCache;
    if (c.valid[0] && r.EditFieldAvarage == c.averageText) return c.averageParsed;
    c.valid[0] = false;
    return numfmt::parseTypedNumber(r.EditFieldAvarage);
}

// Pass 2 for an open row: rates, clamps, warnings, megabits and what the row shows.
void rowRatesAndMegabits(ProjectModel& m, Row& r, RowKind kind) {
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
    const double S = subpictureRate(m.prf, r);
    r.myContentMBitSubs = S;

    // Steps 5 and 6: display forms and the subpicture warning.
    const int F = displayForms(r);
    r.display.CanvasAchtungSubs =
        (r.ContentTypeIndex == kVideo || r.ContentTypeIndex == kTransition) && r.Subpictures >= 1 &&
        r.Subpictures < F;

    // Step 7: the highest usable average rate, evaluated left to right.
    r.MaxAvarageDataRate =
        r.MaxDataRateDVDPlusR - m.myGlobalHeadroomValue - A - S * r.Subpictures;

    // Step 8: the minimum-rate warning, on the unclamped value.
    if (!(r.MaxAvarageDataRate > r.MinDataRate)) {
        r.display.CanvasAchtung = true;
        r.AchtungMinDataRate = SprachModul::txtAchtungMinDataRate();
    } else {
        r.display.CanvasAchtung = false;
        r.AchtungMinDataRate.clear();
    }

    // Step 9: clamp the maximum.
    if (!(r.MaxDataRateDVDPlusR > r.MaxAvarageDataRate)) r.MaxAvarageDataRate = r.MaxDataRateDVDPlusR;
    else if (!(r.MaxAvarageDataRate > r.MinDataRate)) r.MaxAvarageDataRate = r.MinDataRate;

    // Step 10: clamp the chosen rate.
    r.AvarageDataRate = clampedAverageRate(r, r.AvarageDataRate);

    // Step 11: megabits, each product left to right.
    const double V = r.AvarageDataRate;
    const int N = r.AnzahlVideo;
    const int T = r.SekundeVideo;
    const int n = r.Angles;
    const int s = r.Subpictures;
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
        r.myContentMBitVideo = pictureSize(m.prf, r, kind) * N;
        r.myContentMBitAudio = A * N * T;
        r.myContentMBitSubs = S * s * N;
        break;
    case RowKind::Slideshow:
        r.myContentMBitVideo = pictureSize(m.prf, r, kind) * N;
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
    const char sep = m.decimalSeparator;
    Row::FormatCache& cache = r.formatCache;
    if (cache.separator != sep) {
        cache.valid.fill(false);
        cache.separator = sep;
    }
    const bool averageShown = cache.valid[0] && cache.value[0] == r.AvarageDataRate &&
                              r.EditFieldAvarage == cache.averageText;
    if (!averageShown) {
        numfmt::formatInto(r.EditFieldAvarage, r.AvarageDataRate, kRowPattern, sep);
        cache.averageText = r.EditFieldAvarage;
        cache.averageParsed = numfmt::parseTypedNumber(r.EditFieldAvarage);
        cache.value[0] = r.AvarageDataRate;
        cache.valid[0] = true;
    }
    showNumber(cache, 1, r.display.EditFieldMaxDataRate, r.MaxAvarageDataRate, sep, false);
    showNumber(cache, 2, r.display.StaticTextVideoTrackValue, r.myContentMBitVideo, sep, true);
    showNumber(cache, 3, r.display.StaticTextAudioTrackValue, r.myContentMBitAudio, sep, true);
    showNumber(cache, 4, r.display.StaticTextSubsTrackValue, r.myContentMBitSubs, sep, true);
    r.myContentMBitTotal = r.myContentMBitVideo + r.myContentMBitAudio + r.myContentMBitSubs;
    showNumber(cache, 5, r.display.StaticTextTotalTrackValue, r.myContentMBitTotal, sep, true);
}

void addToMenuTotals(ProjectModel& m, const Row& r, RowKind kind) {
    if (!r.ContentBerechne) return;
    if (kind != RowKind::MotionMenu && kind != RowKind::StillMenu) return;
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

// Pass 3: the one-gigabyte limit of the menus of each aspect ratio, on every menu row.
void menuLimit(const ProjectModel& m, Row& r, RowKind kind) {
    if (kind == RowKind::MotionMenu || kind == RowKind::StillMenu) {
        if (r.SechzehnZuNeun) {
            const bool over = m.Menu16zu9TotalMbit / kMenuLimitMbit > 1.0;
            r.display.CanvasStop16zu9 = over;
            r.Achtung16zu9Menu = over ? SprachModul::txtAchtung16zu9Menu() : std::string();
        } else {
            const bool over = m.Menu4zu3TotalMbit / kMenuLimitMbit > 1.0;
            r.display.CanvasStop4zu3 = over;
            r.Achtung4zu3Menu = over ? SprachModul::txtAchtung4zu3Menu() : std::string();
        }
    } else {
        r.display.CanvasStop4zu3 = false;
        r.display.CanvasStop16zu9 = false;
        r.Achtung4zu3Menu.clear();
        r.Achtung16zu9Menu.clear();
    }
}

} // namespace

double clampedAverageRate(const Row& r, double chosen) {
    if (!(r.MaxAvarageDataRate > chosen)) return r.MaxAvarageDataRate;
    if (!(chosen > r.MinDataRate)) return r.MinDataRate;
    return chosen;
}

VideoMegabits videoLikeMegabits(const Row& r, double V) {
    VideoMegabits v;
    v.total = V * r.AnzahlVideo * r.SekundeVideo;
    v.angle = V * (r.Angles - 1) * r.SekundeMixedAngle[2] * r.AnzahlVideo;
    v.total += v.angle;
    return v;
}

void calculateRow(ProjectModel& m, int index) {
    Row& r = m.row(index);
    angleDurations(r);
    r.AvarageDataRate = readAverageField(r);
    rowRatesAndMegabits(m, r, rowKindFromName(r.ContentTypeBez));
}

void berechneContent(ProjectModel& m) {
    m.Menu4zu3VideoMbit = m.Menu4zu3AudioMbit = m.Menu4zu3SubsMbit = m.Menu4zu3TotalMbit = 0;
    m.Menu16zu9VideoMbit = m.Menu16zu9AudioMbit = m.Menu16zu9SubsMbit = m.Menu16zu9TotalMbit = 0;
    const int last = clampMaxIndex(m.maxIndex);
    std::array<RowKind, ProjectModel::kRowCapacity> kinds{};
    for (int i = 0; i <= last; ++i) {
        m.row(i).display.CanvasStop4zu3 = false;
        m.row(i).display.CanvasStop16zu9 = false;
        kinds[i] = rowKindFromName(m.row(i).ContentTypeBez);
    }

    for (int i = 0; i <= last; ++i) angleDurations(m.row(i));

    for (int i = 0; i <= last; ++i) {
        Row& r = m.row(i);
        r.AvarageDataRate = readAverageField(r);
        if (!r.ContentOpen) continue;
        rowRatesAndMegabits(m, r, kinds[i]);
        addToMenuTotals(m, r, kinds[i]);
    }

    for (int i = 0; i <= last; ++i) menuLimit(m, m.row(i), kinds[i]);

    UpdateGraphicAssets(m, kinds.data());
}

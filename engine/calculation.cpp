#include "calculation.h"

#include "numberformat.h"
#include "projectmodel.h"
#include "sprachmodul.h"
#include "summary.h"

using namespace catalog;

namespace {

constexpr const char* kRowPattern = "######.00";

// Pass 1: angles 3..9 copy angle 2's duration up to the angle count; one angle clears angle 2.
void angleDurations(Row& r) {
    const int n = r.Angles;
    if (n < kMinAngles || n > kMaxAngles) return;
    if (n == 1) {
        r.SekundeMixedAngle[2] = 0;
        r.SekundeMixedAngleString[2] = "00:00:00";
    }
    for (int k = 3; k <= kMaxAngles; ++k) {
        if (k <= n) {
            r.SekundeMixedAngle[k] = r.SekundeMixedAngle[2];
            r.SekundeMixedAngleString[k] = r.SekundeMixedAngleString[2];
        } else {
            r.SekundeMixedAngle[k] = 0;
            r.SekundeMixedAngleString[k] = "00:00:00";
        }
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

void setLabel(std::string& label, double mbit, char sep) {
    numfmt::formatInto(label, mbit, kRowPattern, sep);
    label += " MBit";
}

// Pass 2 for an open row: rates, clamps, warnings, megabits and what the row shows.
void rowRatesAndMegabits(ProjectModel& m, Row& r) {
    const RowKind kind = rowKindFromName(r.ContentTypeBez);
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
    if (!(r.MaxAvarageDataRate > r.AvarageDataRate)) r.AvarageDataRate = r.MaxAvarageDataRate;
    else if (!(r.AvarageDataRate > r.MinDataRate)) r.AvarageDataRate = r.MinDataRate;

    // Step 11: megabits, each product left to right.
    const double V = r.AvarageDataRate;
    const int N = r.AnzahlVideo;
    const int T = r.SekundeVideo;
    const int n = r.Angles;
    const int T2 = r.SekundeMixedAngle[2];
    const int s = r.Subpictures;
    switch (kind) {
    case RowKind::Video:
    case RowKind::Transition:
        r.myContentMBitVideo = V * N * T;
        r.myContentMBitVideoAngle = V * (n - 1) * T2 * N;
        r.myContentMBitVideo += r.myContentMBitVideoAngle;
        r.myContentMBitAudio = A * n * N * T;
        r.myContentMBitSubs = S * n * s * N * T;
        break;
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
    numfmt::formatInto(r.EditFieldAvarage, r.AvarageDataRate, kRowPattern, sep);
    numfmt::formatInto(r.display.EditFieldMaxDataRate, r.MaxAvarageDataRate, kRowPattern, sep);
    setLabel(r.display.StaticTextVideoTrackValue, r.myContentMBitVideo, sep);
    setLabel(r.display.StaticTextAudioTrackValue, r.myContentMBitAudio, sep);
    setLabel(r.display.StaticTextSubsTrackValue, r.myContentMBitSubs, sep);
    r.myContentMBitTotal = r.myContentMBitVideo + r.myContentMBitAudio + r.myContentMBitSubs;
    setLabel(r.display.StaticTextTotalTrackValue, r.myContentMBitTotal, sep);
}

void addToMenuTotals(ProjectModel& m, const Row& r) {
    if (!r.ContentBerechne) return;
    const RowKind kind = rowKindFromName(r.ContentTypeBez);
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
void menuLimit(const ProjectModel& m, Row& r) {
    const RowKind kind = rowKindFromName(r.ContentTypeBez);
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

void calculateRow(ProjectModel& m, int index) {
    Row& r = m.row(index);
    angleDurations(r);
    r.AvarageDataRate = numfmt::parseTypedNumber(r.EditFieldAvarage);
    rowRatesAndMegabits(m, r);
}

void berechneContent(ProjectModel& m) {
    m.Menu4zu3VideoMbit = m.Menu4zu3AudioMbit = m.Menu4zu3SubsMbit = m.Menu4zu3TotalMbit = 0;
    m.Menu16zu9VideoMbit = m.Menu16zu9AudioMbit = m.Menu16zu9SubsMbit = m.Menu16zu9TotalMbit = 0;
    const int last = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= last; ++i) {
        m.row(i).display.CanvasStop4zu3 = false;
        m.row(i).display.CanvasStop16zu9 = false;
    }

    for (int i = 0; i <= last; ++i) angleDurations(m.row(i));

    for (int i = 0; i <= last; ++i) {
        Row& r = m.row(i);
        r.AvarageDataRate = numfmt::parseTypedNumber(r.EditFieldAvarage);
        if (!r.ContentOpen) continue;
        rowRatesAndMegabits(m, r);
        addToMenuTotals(m, r);
    }

    for (int i = 0; i <= last; ++i) menuLimit(m, m.row(i));

    UpdateGraphicAssets(m);
}

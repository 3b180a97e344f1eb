#include "engine/projectmodel.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/timecode.h"

#include <algorithm>

using namespace catalog;

namespace {

void recalculateUnlessResetting(ProjectModel& m) {
    if (!m.myReset) berechneContent(m);
}

void clearAudioTrack(AudioTrack& t) {
    t.Index = 0;
    t.Bez.clear();
    t.MBit = 0;
    t.Sec = 0;
}

void setMixedAngleToVideo(Row& r) {
    r.SekundeMixedAngle2() = r.SekundeVideo;
    r.SekundeMixedAngleString2() = r.SekundeVideoString;
}

// With one angle the mixed-angle part is off and follows the video time.
void applyAngleRule(Row& r) {
    if (r.Angles <= 1) {
        r.MixedAngle = false;
        setMixedAngleToVideo(r);
    }
}

Row initialRow(int index) {
    Row r;
    r.ContentName = "Name " + std::to_string(index);
    r.EditFieldName = r.ContentName;
    r.SekundeMixedAngleString2() = "00:00:00";
    r.display.STMaxDataRate = numfmt::generalNumber(r.MaxDataRateDVDPlusR);
    r.display.STMinDataRate = numfmt::generalNumber(r.MinDataRate);
    return r;
}

} // namespace

int clampMaxIndex(int maxIndex) {
    return std::clamp(maxIndex, 0, ProjectModel::kMaxRowIndex);
}

int displayForms(const Row& r) {
    return static_cast<int>(r.SechzehnZuNeun) + static_cast<int>(r.SechzehnZuNeunLetterbox) +
           static_cast<int>(r.SechzehnZuNeunPanScan);
}

int menuSubpictureCount(const Row& r) {
    return std::max(1, displayForms(r));
}

void applyMaxDataRate(Row& r) {
    if (isVideoTypeIndex(r.VideoTypeIndex)) r.MaxDataRate = maxDataRate(r.VideoTypeIndex, r.Angles);
}

void SetContentVariables(ProjectModel& m) {
    const ProjectDefaults keep = projectDefaultsOf(m);
    const FormatRates keepRaw = m.RawPrf;
    const SummaryGeometry keepGeometry = m.summaryGeometry;

    m = ProjectModel{};
    // What the preferences set survives, and the working copies and the bar it is shown on.
    applyProjectDefaults(m, keep);
    m.RawPrf = keepRaw;
    m.summaryGeometry = keepGeometry;
    m.DiscHeadroomValue = m.maxDiscSpaceMbit * m.myGBLDiscHeadroomProzent / 100;
    m.controls.DiscHeadroomProzent = numfmt::generalNumber(m.myGBLDiscHeadroomProzent);
    for (int i = 0; i <= ProjectModel::kMaxRowIndex; ++i) {
        m.row(i) = initialRow(i);
        m.row(i).EditFieldAvarage =
            numfmt::format(m.row(i).AvarageDataRate, "######.00", m.decimalSeparator);
    }
}

void OpenEmptyProject(ProjectModel& m) {
    m.curIndex = 0;
    m.maxIndex = clampMaxIndex(m.maxIndex);
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        r.ContentName = "Name " + std::to_string(i + 1);
        r.EditFieldName = r.ContentName;
    }
    BuildVideoTypePopUp(m);
    BuildDiscTypePopUp(m);
    HeadroomGlobalDiscProzentChange(m);
    berechneContent(m);
    m.myReset = false;
    m.myModified = false;
}

ProjectModel makeNewProject(const ProjectDefaults& defaults) {
    ProjectModel m;
    applyProjectDefaults(m, defaults);
    SetContentVariables(m);
    OpenEmptyProject(m);
    return m;
}

ProjectModel makeNewProject(int maxIndex) {
    ProjectDefaults d;
    d.maxIndex = maxIndex;
    return makeNewProject(d);
}

void SetContentTypePopUp(ProjectModel& m, int contentTypeIndex) {
    if (!isContentTypeIndex(contentTypeIndex)) return;
    Row& r = m.row(m.curIndex);
    const int previous = m.myOldContentType;
    r.ContentTypeIndex = contentTypeIndex;
    r.ContentTypeBez = contentTypeName(contentTypeIndex);

    if (contentTypeIndex == kMotionMenu || contentTypeIndex == kStillMenu ||
        contentTypeIndex == kSlideshow) {
        r.Angles = 1;
        r.PopUpAngleSleep = true;
        r.MixedAngle = false;
        setMixedAngleToVideo(r);
        for (int k = 2; k <= kAudioTracks; ++k) clearAudioTrack(r.audio(k));
        r.Subpictures = contentTypeIndex == kSlideshow ? 0 : menuSubpictureCount(r);
    } else {
        applyAngleRule(r);
        const bool wasMenuOrSlideshow =
            previous == kMotionMenu || previous == kStillMenu || previous == kSlideshow;
        if (wasMenuOrSlideshow) r.Subpictures = 0;
    }
    applyMaxDataRate(r);
    SetDVDPlusR(m);
    recalculateUnlessResetting(m);
}

void SetVideoTypePopUp(ProjectModel& m, int videoTypeIndex) {
    if (!isVideoTypeIndex(videoTypeIndex)) return;
    Row& r = m.row(m.curIndex);
    const VideoTypeInfo& v = videoType(videoTypeIndex);
    r.VideoTypeIndex = videoTypeIndex;
    r.VideoTypeBez = std::string(videoTypeText(videoTypeIndex, m.PAL));
    r.MinDataRate = v.minRate;
    applyMaxDataRate(r);
    if (v.only16zu9) r.SechzehnZuNeun = true;
    r.display.STMinDataRate = numfmt::generalNumber(r.MinDataRate);
    SetDVDPlusR(m);
    recalculateUnlessResetting(m);
}

void SetAnglePopUp(ProjectModel& m, int angles) {
    if (angles < kMinAngles || angles > kMaxAngles) return;
    Row& r = m.row(m.curIndex);
    r.Angles = angles;
    if (angles == 1) {
        r.PopUpAngleSleep = true;
        r.MixedAngle = false;
        setMixedAngleToVideo(r);
    } else {
        if (r.PopUpAngleSleep) setMixedAngleToVideo(r);
        r.PopUpAngleSleep = false;
    }
    applyMaxDataRate(r);
    SetDVDPlusR(m);
    recalculateUnlessResetting(m);
}

void SetAudioTypePopUp(ProjectModel& m, int track, int audioIndex) {
    if (track < 1 || track > kAudioTracks || !isAudioFormatIndex(audioIndex)) return;
    AudioTrack& t = m.row(m.curIndex).audio(track);
    t.Index = audioIndex;
    t.MBit = audioFormat(audioIndex).kbit;
    t.Bez = audioDisplayText(audioIndex);
    recalculateUnlessResetting(m);
}

void SetTCSekundeVideo(ProjectModel& m, std::string_view text) {
    Row& r = m.row(m.curIndex);
    r.SekundeVideo = timecode::toSeconds(text);
    r.SekundeVideoString = timecode::fromSeconds(r.SekundeVideo);
    if (r.SekundeMixedAngle2() > r.SekundeVideo || !r.MixedAngle) setMixedAngleToVideo(r);
    recalculateUnlessResetting(m);
}

void SetTCSekundeMixedAngle(ProjectModel& m, std::string_view text) {
    Row& r = m.row(m.curIndex);
    r.SekundeMixedAngle2() = timecode::toSeconds(text);
    r.SekundeMixedAngleString2() = timecode::fromSeconds(r.SekundeMixedAngle2());
    if (r.SekundeMixedAngle2() > r.SekundeVideo || !r.MixedAngle) setMixedAngleToVideo(r);
    recalculateUnlessResetting(m);
}

void SetSubpictures(ProjectModel& m, int streams) {
    if (streams < 0 || streams > kMaxSubpictures) return;
    m.row(m.curIndex).Subpictures = streams;
    recalculateUnlessResetting(m);
}

void BuildVideoTypePopUp(ProjectModel& m) {
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        if (r.VideoTypeIndex >= 0 && r.VideoTypeIndex < kVideoTypeCount)
            r.VideoTypeBez = std::string(videoTypeText(r.VideoTypeIndex, m.PAL));
    }
}

void ContentAusschliessen(ProjectModel& m) {
    Row& r = m.row(m.curIndex);
    r.ContentBerechne = !r.ContentBerechne;
}

void LockUnlock(ProjectModel& m) {
    Row& r = m.row(m.curIndex);
    r.ContentOpen = !r.ContentOpen;
    berechneContent(m);
}

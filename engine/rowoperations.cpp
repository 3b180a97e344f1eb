/*
 * Row-level operations behind the window's pop-ups, time fields, aspect boxes, lock and light,
 * each addressed by an explicit row index and none of them calculating. Content type, video type
 * and angle count share one chain: they fix the row's angle, mixed-angle, audio and subpicture
 * fields, applyMaxDataRate refreshes the rate limit, and the model-taking ones finish with
 * SetDVDPlusR. Time codes pass through timecode::toSeconds and back, so each stored string is the
 * normalised form of its seconds, and the two time setters hold the mixed-angle time at or below
 * the video time.
 */
#include "engine/rowoperations.h"

#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "engine/timecode.h"

using namespace catalog;

namespace {

// Empties a track: index 0, no text, zero rate and seconds.
void clearAudioTrack(AudioTrack& t) {
    t.Index = 0;
    t.Bez.clear();
    t.MBit = 0;
    t.Sec = 0;
}

// Copies the video time and its text into the mixed-angle part, so both fields stay in step.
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

bool isMenuOrSlideshow(int contentTypeIndex) {
    return contentTypeIndex == kMotionMenu || contentTypeIndex == kStillMenu ||
           contentTypeIndex == kSlideshow;
}

} // namespace

// An index outside the video types leaves MaxDataRate as it was.
void applyMaxDataRate(Row& r) {
    if (isVideoTypeIndex(r.VideoTypeIndex)) r.MaxDataRate = maxDataRate(r.VideoTypeIndex, r.Angles);
}

void SetContentTypePopUp(ProjectModel& m, int row, int contentTypeIndex) {
    if (!isContentTypeIndex(contentTypeIndex)) return;
    applyContentType(m.row(row), contentTypeIndex);
    SetDVDPlusR(m);
}

void applyContentType(Row& r, int contentTypeIndex) {
    if (!isContentTypeIndex(contentTypeIndex)) return;
    const int previous = r.ContentTypeIndex;
    r.ContentTypeIndex = contentTypeIndex;

    if (isMenuOrSlideshow(contentTypeIndex)) {
        r.Angles = 1;
        r.PopUpAngleSleep = true;
        r.MixedAngle = false;
        setMixedAngleToVideo(r);
        // Menus and slideshows keep track 1 only; tracks 2 onward are emptied.
        for (int k = 2; k <= kAudioTracks; ++k) clearAudioTrack(r.audio(k));
        // A slideshow has no subpicture streams; a menu's count comes from its aspect flags.
        r.Subpictures = contentTypeIndex == kSlideshow ? 0 : menuSubpictureCount(r);
    } else {
        applyAngleRule(r);
        // A video that stays a video keeps its streams; only a former menu or slideshow starts at
        // zero.
        if (isMenuOrSlideshow(previous)) r.Subpictures = 0;
    }
    applyMaxDataRate(r);
}

void SetVideoTypePopUp(ProjectModel& m, int row, int videoTypeIndex) {
    if (!isVideoTypeIndex(videoTypeIndex)) return;
    Row& r = m.row(row);
    const VideoTypeInfo& v = videoType(videoTypeIndex);
    r.VideoTypeIndex = videoTypeIndex;
    r.VideoTypeBez = std::string(videoTypeText(videoTypeIndex, m.PAL));
    r.MinDataRate = v.minRate;
    applyMaxDataRate(r);
    // A 16:9-only type forces the wide flag on, and the control states then keep that box from
    // being changed.
    if (v.only16zu9) r.SechzehnZuNeun = true;
    // Blu-ray audio leaves with the Blu-ray type: the tracks are cleared in the same change.
    for (AudioTrack& t : r.Audio)
        if (isAudioFormatIndex(t.Index) && !audioFormatAllowed(t.Index, videoTypeIndex))
            clearAudioTrack(t);
    r.display.STMinDataRate = numfmt::generalNumber(r.MinDataRate);
    SetDVDPlusR(m);
}

void SetAnglePopUp(ProjectModel& m, int row, int angles) {
    if (angles < kMinAngles || angles > kMaxAngles) return;
    Row& r = m.row(row);
    r.Angles = angles;
    if (angles == 1) {
        r.PopUpAngleSleep = true;
        r.MixedAngle = false;
        setMixedAngleToVideo(r);
    } else {
        // Waking the pop-up from one angle restarts the mixed-angle part at the video time;
        // changing among two or more angles keeps it.
        if (r.PopUpAngleSleep) setMixedAngleToVideo(r);
        r.PopUpAngleSleep = false;
    }
    applyMaxDataRate(r);
    SetDVDPlusR(m);
}

void SetAudioTypePopUp(ProjectModel& m, int row, int track, int audioIndex) {
    if (track < 1 || track > kAudioTracks) return;
    if (!audioFormatAllowed(audioIndex, m.row(row).VideoTypeIndex)) return;
    AudioTrack& t = m.row(row).audio(track);
    t.Index = audioIndex;
    t.MBit = audioFormat(audioIndex).kbit;
    t.Bez = audioDisplayText(audioIndex);
}

void SetTCSekundeVideo(ProjectModel& m, int row, std::string_view text) {
    Row& r = m.row(row);
    r.SekundeVideo = timecode::toSeconds(text);
    r.SekundeVideoString = timecode::fromSeconds(r.SekundeVideo);
    // Example: a 3600 s video with a mixed part at 4000 s brings the mixed part down to 3600; with
    // the switch off it always follows the video.
    if (r.SekundeMixedAngle2() > r.SekundeVideo || !r.MixedAngle) setMixedAngleToVideo(r);
}

void SetTCSekundeMixedAngle(ProjectModel& m, int row, std::string_view text) {
    Row& r = m.row(row);
    r.SekundeMixedAngle2() = timecode::toSeconds(text);
    r.SekundeMixedAngleString2() = timecode::fromSeconds(r.SekundeMixedAngle2());
    // Same clamp for the mixed-angle field: typing a time of 5000 s against a 3600 s video stores
    // 3600.
    if (r.SekundeMixedAngle2() > r.SekundeVideo || !r.MixedAngle) setMixedAngleToVideo(r);
}

void SetSubpictures(ProjectModel& m, int row, int streams) {
    if (streams < 0 || streams > kMaxSubpictures) return;
    m.row(row).Subpictures = streams;
}

void ContentAusschliessen(ProjectModel& m, int row) {
    Row& r = m.row(row);
    r.ContentBerechne = !r.ContentBerechne;
}

void LockUnlock(ProjectModel& m, int row) {
    Row& r = m.row(row);
    r.ContentOpen = !r.ContentOpen;
    // A row locks at the rate its field shows; unlocked, it reads its field again.
    if (!r.ContentOpen) r.AvarageDataRate = numfmt::parseTypedNumber(r.EditFieldAvarage);
}

void ToggleAspectFlag(ProjectModel& m, int row, AspectFlag flag) {
    Row& r = m.row(row);
    switch (flag) {
    case AspectFlag::Wide:
        r.SechzehnZuNeun = !r.SechzehnZuNeun;
        if (!r.SechzehnZuNeun) r.SechzehnZuNeunLetterbox = r.SechzehnZuNeunPanScan = false;
        break;
    case AspectFlag::Letterbox:
        r.SechzehnZuNeunLetterbox = !r.SechzehnZuNeunLetterbox;
        if (r.SechzehnZuNeunLetterbox) r.SechzehnZuNeun = true;
        break;
    case AspectFlag::PanScan:
        r.SechzehnZuNeunPanScan = !r.SechzehnZuNeunPanScan;
        if (r.SechzehnZuNeunPanScan) r.SechzehnZuNeun = true;
        break;
    }
    if (r.ContentTypeIndex == kMotionMenu || r.ContentTypeIndex == kStillMenu)
        r.Subpictures = menuSubpictureCount(r);
}

void SetAnzahlVideo(ProjectModel& m, int row, std::string_view text) {
    Row& r = m.row(row);
    r.EditFieldAnzahl = normalizedCountText(text);
    r.AnzahlVideo = countValue(r.EditFieldAnzahl);
}

void SetMixedAngle(ProjectModel& m, int row, bool on) {
    Row& r = m.row(row);
    r.MixedAngle = on;
    // A copy, so the text handed on does not alias the field that SetTCSekundeMixedAngle rewrites.
    const std::string code = r.SekundeMixedAngleString2();
    SetTCSekundeMixedAngle(m, row, code);
}

void SetContentName(ProjectModel& m, int row, std::string_view text) {
    Row& r = m.row(row);
    // Row index 0 gives the localized title word followed by " 1".
    r.ContentName = text.empty() ? filledNameText({}, row) : std::string(text);
    r.EditFieldName = r.ContentName;
}

void SetTVStandard(ProjectModel& m, bool pal) {
    m.PAL = pal;
    BuildVideoTypePopUp(m);
}

void BuildVideoTypePopUp(ProjectModel& m) {
    for (int i = 0; i <= m.maxIndex; ++i) {
        Row& r = m.row(i);
        // Rows whose index lies outside the video table keep their previous text.
        if (r.VideoTypeIndex >= 0 && r.VideoTypeIndex < kVideoTypeCount)
            r.VideoTypeBez = std::string(videoTypeText(r.VideoTypeIndex, m.PAL));
    }
}

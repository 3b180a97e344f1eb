#include "engine/edit.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/rowcontrols.h"
#include "engine/rowoperations.h"
#include "texts/sprachmodul.h"

namespace {

// The five value fields of the settings bands: the text each one edits and the rule that takes
// it (the rule recalculates).
struct SettingField {
    EditKind kind;
    std::string DiscControls::*text;
    void (*commit)(ProjectModel&);
};
constexpr SettingField kSettingFields[] = {
    {EditKind::DiscHeadroomPercent, &DiscControls::DiscHeadroomProzent,
     HeadroomGlobalDiscProzentChange},
    {EditKind::DiscHeadroomMbit, &DiscControls::DiscHeadroomMbit, HeadroomGlobalDiscFieldChange},
    {EditKind::DataRateHeadroom, &DiscControls::HeadroomDataRateMbit, HeadroomGlobalFieldChange},
    {EditKind::RomData, &DiscControls::RomDataValue, ROMFieldChange},
    {EditKind::RomData2, &DiscControls::RomDataValue2, ROMFieldChange2},
};

// The four sliders and the rule each drag runs (the rule recalculates).
struct SliderRule {
    EditKind kind;
    void (*drag)(ProjectModel&, double);
};
constexpr SliderRule kSliders[] = {
    {EditKind::DiscHeadroomSlider, HeadroomGlobalDiscSliderChange},
    {EditKind::DataRateHeadroomSlider, HeadroomGlobalSliderChange},
    {EditKind::RomSlider, ROMSliderChange},
    {EditKind::RomSlider2, ROMSliderChange2},
};

bool rowEditApplies(const ProjectModel& m, const Edit& e) {
    if (e.row < 0 || e.row > m.maxIndex) return false;
    const RowControlStates s = rowControlStates(m.row(e.row));
    switch (e.kind) {
    case EditKind::Lock:
    case EditKind::Light:
        return true;
    case EditKind::ContentType:
        return s.contentLabel;
    case EditKind::VideoType:
        return s.videoLabel;
    case EditKind::Angles:
        return s.anglePopup;
    case EditKind::Audio:
        return e.track >= 1 && e.track <= catalog::kAudioTracks && s.audio[e.track - 1] &&
               audioEntryEnabled(m.row(e.row), e.number);
    case EditKind::Subpictures:
        return s.subsPopup;
    case EditKind::Duration:
        return s.timeField;
    case EditKind::MixedAngleDuration:
        return s.mixedAngleField && m.row(e.row).Angles > 1;
    case EditKind::Average:
        return s.averageDrag;
    case EditKind::Count:
        return s.countField;
    case EditKind::Name:
        return s.nameField;
    case EditKind::Wide:
        return s.box16zu9;
    case EditKind::Letterbox:
        return s.boxLetterbox;
    case EditKind::PanScan:
        return s.boxPanScan;
    case EditKind::MixedAngle:
        return s.mixedAngleBox;
    default:
        return false;
    }
}

// A row edit: the operation, then the one calculation every edit runs. A name changes no number
// and is not calculated, as typing it never was.
void applyRowEdit(ProjectModel& m, const Edit& e) {
    const int i = e.row;
    const Row before = m.row(i);
    switch (e.kind) {
    case EditKind::ContentType:
        SetContentTypePopUp(m, i, e.number);
        break;
    case EditKind::VideoType:
        SetVideoTypePopUp(m, i, e.number);
        break;
    case EditKind::Angles:
        SetAnglePopUp(m, i, e.number);
        break;
    case EditKind::Audio:
        SetAudioTypePopUp(m, i, e.track, e.number);
        break;
    case EditKind::Subpictures:
        SetSubpictures(m, i, e.number);
        break;
    case EditKind::Duration:
        SetTCSekundeVideo(m, i, e.text);
        break;
    case EditKind::MixedAngleDuration:
        SetTCSekundeMixedAngle(m, i, e.text);
        break;
    // The calculation reads the typed rate, keeps it within the row's limits and writes it back
    // with two decimals.
    case EditKind::Average:
        m.row(i).EditFieldAvarage = e.text;
        break;
    case EditKind::Count:
        SetAnzahlVideo(m, i, e.text);
        break;
    case EditKind::Name:
        SetContentName(m, i, e.text);
        return;
    case EditKind::Wide:
        ToggleAspectFlag(m, i, AspectFlag::Wide);
        break;
    case EditKind::Letterbox:
        ToggleAspectFlag(m, i, AspectFlag::Letterbox);
        break;
    case EditKind::PanScan:
        ToggleAspectFlag(m, i, AspectFlag::PanScan);
        break;
    case EditKind::MixedAngle:
        SetMixedAngle(m, i, e.on);
        break;
    case EditKind::Lock:
        LockUnlock(m, i);
        break;
    case EditKind::Light:
        ContentAusschliessen(m, i);
        break;
    default:
        return;
    }
    // A commit of what the row already holds (a field left as it was) runs no calculation: a
    // clamped rate read back from its two-decimal field would move in its last digit and make
    // an undo step out of nothing. The angle durations are compared as the calculation leaves
    // them.
    Row settled = m.row(i);
    angleDurations(settled);
    if (settled == before) {
        m.row(i) = before;
        return;
    }
    berechneContent(m);
}

// The box is enabled on discs with a break to choose.
bool showLayerbreakApplies(const ProjectModel& m) {
    const int id = m.controls.DiscTypePopUp;
    return catalog::isDiscTypeID(id) &&
           catalog::discType(id).layerBreak == catalog::LayerBreakChoice::Choosable;
}

} // namespace

bool editApplies(const ProjectModel& m, const Edit& e) {
    if (m.myReset) return false;
    if (e.isRowEdit()) return rowEditApplies(m, e);
    switch (e.kind) {
    case EditKind::DiscType:
        return catalog::isDiscTypeID(e.number);
    case EditKind::DVDPlusR:
        return m.controls.ChbDVDPlusREnabled;
    case EditKind::RomData2:
    case EditKind::RomSlider2:
        return m.controls.GroupBoxROMData2Enabled;
    case EditKind::ShowLayerbreak:
        return showLayerbreakApplies(m);
    default:
        return true;
    }
}

void applyEdit(ProjectModel& m, const Edit& e) {
    if (!editApplies(m, e)) return;
    if (e.isRowEdit()) {
        applyRowEdit(m, e);
        return;
    }
    for (const SettingField& f : kSettingFields)
        if (f.kind == e.kind) {
            // The field left with the text it shows changes nothing (as for a row's fields).
            if (m.controls.*f.text == e.text) return;
            m.controls.*f.text = e.text;
            f.commit(m);
            return;
        }
    for (const SliderRule& s : kSliders)
        if (s.kind == e.kind) {
            s.drag(m, e.percent);
            return;
        }
    switch (e.kind) {
    case EditKind::ProjectName:
        m.NameEFProjet = e.text;
        break;
    case EditKind::AuthorName:
        m.NameEFAuthor = e.text;
        break;
    case EditKind::DiscType:
        DiscTypePopUpChanged(m, e.number);
        break;
    case EditKind::DVDPlusR:
        ChbDVDPlusRChanged(m, e.on);
        break;
    case EditKind::TVStandard:
        SetTVStandard(m, e.on);
        break;
    case EditKind::ShowLayerbreak:
        m.controls.ChbShowLayerbreakChecked = e.on;
        berechneContent(m);
        break;
    default:
        break;
    }
}

EditChanges compareModels(const ProjectModel& before, const ProjectModel& after) {
    EditChanges c;
    for (int i = 0; i < ProjectModel::kRowCapacity; ++i)
        if (!(before.row(i) == after.row(i))) c.rows.set(static_cast<std::size_t>(i));
    c.model = c.rows.any() || !(before == after);
    return c;
}

const std::string& editName(EditKind kind) {
    using namespace AppTexts;
    switch (kind) {
    case EditKind::ContentType:
        return kStepContentType();
    case EditKind::VideoType:
        return kStepVideoType();
    case EditKind::Angles:
        return kStepAngles();
    case EditKind::Audio:
        return kStepAudio();
    case EditKind::Subpictures:
        return kStepSubpictures();
    case EditKind::Duration:
        return kStepDuration();
    case EditKind::MixedAngleDuration:
        return kStepMixedAngleDuration();
    case EditKind::Average:
        return kStepAverage();
    case EditKind::Count:
        return kStepCount();
    case EditKind::Name:
        return kStepName();
    case EditKind::Wide:
    case EditKind::Letterbox:
    case EditKind::PanScan:
        return kStepAspect();
    case EditKind::MixedAngle:
        return kStepMixedAngle();
    case EditKind::Lock:
        return kStepLock();
    case EditKind::Light:
        return kStepLight();
    case EditKind::ProjectName:
        return kStepProjectName();
    case EditKind::AuthorName:
        return kStepAuthorName();
    case EditKind::DiscType:
        return kStepDiscType();
    case EditKind::DVDPlusR:
        return kStepDVDPlusR();
    case EditKind::TVStandard:
        return kStepTVStandard();
    case EditKind::DiscHeadroomPercent:
    case EditKind::DiscHeadroomMbit:
    case EditKind::DiscHeadroomSlider:
        return kStepDiscHeadroom();
    case EditKind::DataRateHeadroom:
    case EditKind::DataRateHeadroomSlider:
        return kStepDataRateHeadroom();
    case EditKind::RomData:
    case EditKind::RomData2:
    case EditKind::RomSlider:
    case EditKind::RomSlider2:
        return kStepRomData();
    case EditKind::ShowLayerbreak:
        return kStepShowLayerbreak();
    }
    return kStepName();
}

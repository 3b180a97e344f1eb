#include "engine/edit.h"

#include "engine/calculation.h"
#include "engine/discsettings.h"
#include "engine/rowcontrols.h"
#include "engine/rowoperations.h"
#include "texts/sprachmodul.h"

#include <array>

namespace {

using Applies = bool (*)(const ProjectModel&, const Edit&);
using Apply = void (*)(ProjectModel&, const Edit&);
using StepName = const std::string& (*)();

// Everything the program knows of one kind of edit.
struct EditKindInfo {
    EditKind kind;
    bool row;          // a row edit: the row's controls make it, on a row that exists
    StepMerge merge;   // how its undo steps join
    Applies applies;   // whether the control that makes it takes it (a locked row's are disabled)
    Apply apply;       // the operation; a row edit's calculation follows it
    StepName stepName; // the undo step's name
};

// --- When an edit applies ---

bool always(const ProjectModel&, const Edit&) {
    return true;
}

// A row edit applies while the row's control for it is enabled.
template <bool RowControlStates::*control> bool whileEnabled(const ProjectModel& m, const Edit& e) {
    return rowControlStates(m.row(e.row)).*control;
}

// The track's label is enabled and offers the chosen entry.
bool audioTrackEnabled(const ProjectModel& m, const Edit& e) {
    return e.track >= 1 && e.track <= catalog::kAudioTracks &&
           rowControlStates(m.row(e.row)).audio[e.track - 1] &&
           audioEntryEnabled(m.row(e.row), e.number);
}

// The multi-angle duration needs a second angle.
bool mixedAngleFieldEnabled(const ProjectModel& m, const Edit& e) {
    return whileEnabled<&RowControlStates::mixedAngleField>(m, e) && m.row(e.row).Angles > 1;
}

bool validDiscType(const ProjectModel&, const Edit& e) {
    return catalog::isDiscTypeID(e.number);
}

bool dvdPlusRBoxEnabled(const ProjectModel& m, const Edit&) {
    return dvdPlusRAvailable(m);
}

bool secondRomSideEnabled(const ProjectModel& m, const Edit&) {
    return secondRomSideAvailable(m);
}

// --- How an edit is applied ---

template <AspectFlag flag> void toggleAspect(ProjectModel& m, const Edit& e) {
    ToggleAspectFlag(m, e.row, flag);
}

// A settings field takes its text through its rule; the field left with the text it shows
// changes nothing (as for a row's fields).
template <std::string DiscControls::*text, void (*commit)(ProjectModel&)>
void settingField(ProjectModel& m, const Edit& e) {
    if (m.controls.*text == e.text) return;
    m.controls.*text = e.text;
    commit(m);
}

template <void (*drag)(ProjectModel&, double)> void slider(ProjectModel& m, const Edit& e) {
    drag(m, e.percent);
}

using namespace AppTexts;
using enum EditKind;
constexpr StepMerge kGesture = StepMerge::Gesture;
constexpr StepMerge kVisit = StepMerge::FieldVisit;

// One line per kind, in the order of the enum.
constexpr EditKindInfo kEditKinds[] = {
    {ContentType, true, kGesture, whileEnabled<&RowControlStates::contentLabel>,
     [](ProjectModel& m, const Edit& e) { SetContentTypePopUp(m, e.row, e.number); },
     kStepContentType},
    {VideoType, true, kGesture, whileEnabled<&RowControlStates::videoLabel>,
     [](ProjectModel& m, const Edit& e) { SetVideoTypePopUp(m, e.row, e.number); }, kStepVideoType},
    {Angles, true, kGesture, whileEnabled<&RowControlStates::anglePopup>,
     [](ProjectModel& m, const Edit& e) { SetAnglePopUp(m, e.row, e.number); }, kStepAngles},
    {Audio, true, kGesture, audioTrackEnabled,
     [](ProjectModel& m, const Edit& e) { SetAudioTypePopUp(m, e.row, e.track, e.number); },
     kStepAudio},
    {Subpictures, true, kGesture, whileEnabled<&RowControlStates::subsPopup>,
     [](ProjectModel& m, const Edit& e) { SetSubpictures(m, e.row, e.number); }, kStepSubpictures},
    {Duration, true, kGesture, whileEnabled<&RowControlStates::timeField>,
     [](ProjectModel& m, const Edit& e) { SetTCSekundeVideo(m, e.row, e.text); }, kStepDuration},
    {MixedAngleDuration, true, kGesture, mixedAngleFieldEnabled,
     [](ProjectModel& m, const Edit& e) { SetTCSekundeMixedAngle(m, e.row, e.text); },
     kStepMixedAngleDuration},
    // The calculation reads the typed rate, keeps it within the row's limits and writes it back
    // with two decimals.
    {Average, true, kGesture, whileEnabled<&RowControlStates::averageDrag>,
     [](ProjectModel& m, const Edit& e) { m.row(e.row).EditFieldAvarage = e.text; }, kStepAverage},
    {Count, true, kVisit, whileEnabled<&RowControlStates::countField>,
     [](ProjectModel& m, const Edit& e) { SetAnzahlVideo(m, e.row, e.text); }, kStepCount},
    {Name, true, kVisit, whileEnabled<&RowControlStates::nameField>,
     [](ProjectModel& m, const Edit& e) { SetContentName(m, e.row, e.text); }, kStepName},
    {Wide, true, kGesture, whileEnabled<&RowControlStates::box16zu9>,
     toggleAspect<AspectFlag::Wide>, kStepAspect},
    {Letterbox, true, kGesture, whileEnabled<&RowControlStates::boxLetterbox>,
     toggleAspect<AspectFlag::Letterbox>, kStepAspect},
    {PanScan, true, kGesture, whileEnabled<&RowControlStates::boxPanScan>,
     toggleAspect<AspectFlag::PanScan>, kStepAspect},
    {MixedAngle, true, kGesture, whileEnabled<&RowControlStates::mixedAngleBox>,
     [](ProjectModel& m, const Edit& e) { SetMixedAngle(m, e.row, e.on); }, kStepMixedAngle},
    {Lock, true, kGesture, always, [](ProjectModel& m, const Edit& e) { LockUnlock(m, e.row); },
     kStepLock},
    {Light, true, kGesture, always,
     [](ProjectModel& m, const Edit& e) { ContentAusschliessen(m, e.row); }, kStepLight},

    {ProjectName, false, kVisit, always,
     [](ProjectModel& m, const Edit& e) { m.NameEFProjet = e.text; }, kStepProjectName},
    {AuthorName, false, kVisit, always,
     [](ProjectModel& m, const Edit& e) { m.NameEFAuthor = e.text; }, kStepAuthorName},
    // One step per accepted notes dialog: each acceptance is a change of its own.
    {ProjectNotes, false, kGesture, always,
     [](ProjectModel& m, const Edit& e) { m.NameEFBeschreibung = e.text; }, kStepProjectNotes},
    {DiscType, false, kGesture, validDiscType,
     [](ProjectModel& m, const Edit& e) { DiscTypePopUpChanged(m, e.number); }, kStepDiscType},
    {DVDPlusR, false, kGesture, dvdPlusRBoxEnabled,
     [](ProjectModel& m, const Edit& e) { ChbDVDPlusRChanged(m, e.on); }, kStepDVDPlusR},
    {TVStandard, false, kGesture, always,
     [](ProjectModel& m, const Edit& e) { SetTVStandard(m, e.on); }, kStepTVStandard},
    {DiscHeadroomPercent, false, kGesture, always,
     settingField<&DiscControls::DiscHeadroomProzent, HeadroomGlobalDiscProzentChange>,
     kStepDiscHeadroom},
    {DiscHeadroomMbit, false, kGesture, always,
     settingField<&DiscControls::DiscHeadroomMbit, HeadroomGlobalDiscFieldChange>,
     kStepDiscHeadroom},
    {DataRateHeadroom, false, kGesture, always,
     settingField<&DiscControls::HeadroomDataRateMbit, HeadroomGlobalFieldChange>,
     kStepDataRateHeadroom},
    {RomData, false, kGesture, always, settingField<&DiscControls::RomDataValue, ROMFieldChange>,
     kStepRomData},
    {RomData2, false, kGesture, secondRomSideEnabled,
     settingField<&DiscControls::RomDataValue2, ROMFieldChange2>, kStepRomData},
    {DiscHeadroomSlider, false, kGesture, always, slider<HeadroomGlobalDiscSliderChange>,
     kStepDiscHeadroom},
    {DataRateHeadroomSlider, false, kGesture, always, slider<HeadroomGlobalSliderChange>,
     kStepDataRateHeadroom},
    {RomSlider, false, kGesture, always, slider<ROMSliderChange>, kStepRomData},
    {RomSlider2, false, kGesture, secondRomSideEnabled, slider<ROMSliderChange2>, kStepRomData},
};

constexpr bool tableFollowsTheEnum() {
    for (std::size_t i = 0; i < std::size(kEditKinds); ++i)
        if (static_cast<std::size_t>(kEditKinds[i].kind) != i) return false;
    return std::size(kEditKinds) == static_cast<std::size_t>(RomSlider2) + 1;
}
static_assert(tableFollowsTheEnum(), "one line per edit kind, in the order of EditKind");

const EditKindInfo& info(EditKind kind) {
    return kEditKinds[static_cast<std::size_t>(kind)];
}

// A row edit: the operation, then the one calculation every edit runs. A name changes no number
// and is not calculated, as typing it never was. Returns whether the calculation ran.
bool applyRowEdit(ProjectModel& m, const Edit& e) {
    const Row before = m.row(e.row);
    info(e.kind).apply(m, e);
    if (e.kind == Name) return false;
    // A commit of what the row already holds (a field left as it was) runs no calculation: a
    // clamped rate read back from its two-decimal field would move in its last digit and make
    // an undo step out of nothing. The angle durations are compared as the calculation leaves
    // them.
    Row settled = m.row(e.row);
    angleDurations(settled);
    if (settled == before) {
        m.row(e.row) = before;
        return false;
    }
    berechneContent(m);
    return true;
}

} // namespace

bool Edit::isRowEdit() const {
    return info(kind).row;
}

StepMerge stepMerge(EditKind kind) {
    return info(kind).merge;
}

bool editApplies(const ProjectModel& m, const Edit& e) {
    const EditKindInfo& k = info(e.kind);
    if (k.row && (e.row < 0 || e.row > m.maxIndex)) return false;
    return k.applies(m, e);
}

EditReach applyEdit(ProjectModel& m, const Edit& e) {
    if (!editApplies(m, e)) return {false, -1};
    // A row operation changes its own row only; a setting's rule may touch any row.
    EditReach reach{true, -1};
    if (e.isRowEdit())
        reach = {applyRowEdit(m, e), e.row};
    else
        info(e.kind).apply(m, e);
    if (settleAverageFields(m)) reach.allRows = true;
    return reach;
}

EditChanges compareModels(const ProjectModel& before, const ProjectModel& after, EditReach reach) {
    EditChanges c;
    const auto compareRow = [&](int i) {
        if (!(before.row(i) == after.row(i))) c.rows.set(static_cast<std::size_t>(i));
    };
    if (reach.allRows)
        for (int i = 0; i < ProjectModel::kRowCapacity; ++i) compareRow(i);
    else if (reach.row >= 0 && reach.row < ProjectModel::kRowCapacity)
        compareRow(reach.row);
    c.model = c.rows.any() || !(static_cast<const ProjectSettings&>(before) ==
                                static_cast<const ProjectSettings&>(after));
    return c;
}

const std::string& editName(EditKind kind) {
    return info(kind).stepName();
}

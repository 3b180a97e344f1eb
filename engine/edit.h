#pragma once
// One user change as a value, and the one function that applies it: the operation, the
// recalculation, and the answer of what changed. The window turns every gesture into an Edit;
// the tests and the benchmarks use the same path.

#include "engine/projectmodel.h"

#include <bitset>
#include <string>

enum class EditKind {
    // Row edits
    ContentType,        // number: content type index
    VideoType,          // number: video type index
    Angles,             // number: angle count 1..9
    Audio,              // track 1..8, number: audio format index
    Subpictures,        // number: streams 0..32
    Duration,           // text: time code as typed
    MixedAngleDuration, // text: time code as typed
    Average,            // text: the average rate as typed
    Count,              // text: the count as typed
    Name,               // text
    Wide,               // the three aspect boxes toggle
    Letterbox,
    PanScan,
    MixedAngle, // on
    Lock,       // toggles
    Light,      // toggles
    // Project and disc settings
    ProjectName,         // text
    AuthorName,          // text
    ProjectNotes,        // text, lines as the notes dialog gives them
    DiscType,            // number: disc type ID
    DVDPlusR,            // on
    TVStandard,          // on: PAL
    DiscHeadroomPercent, // text
    DiscHeadroomMbit,    // text
    DataRateHeadroom,    // text
    RomData,             // text, megabytes
    RomData2,            // text, megabytes
    DiscHeadroomSlider,  // percent of the slider's range
    DataRateHeadroomSlider,
    RomSlider,
    RomSlider2,
};

struct Edit {
    EditKind kind = EditKind::Name;
    int row = -1;   // the row of a row edit
    int track = 0;  // the audio track, 1..8
    int number = 0; // a pop-up's choice
    double percent = 0;
    bool on = false;
    std::string text;

    static Edit choice(EditKind kind, int row, int number) {
        Edit e = make(kind, row);
        e.number = number;
        return e;
    }
    static Edit audio(int row, int track, int format) {
        Edit e = choice(EditKind::Audio, row, format);
        e.track = track;
        return e;
    }
    static Edit typed(EditKind kind, int row, std::string text) {
        Edit e = make(kind, row);
        e.text = std::move(text);
        return e;
    }
    static Edit toggle(EditKind kind, int row) { return make(kind, row); }
    static Edit check(EditKind kind, int row, bool on) {
        Edit e = make(kind, row);
        e.on = on;
        return e;
    }
    static Edit setting(EditKind kind, std::string text) {
        return typed(kind, -1, std::move(text));
    }
    static Edit discType(int id) { return choice(EditKind::DiscType, -1, id); }
    static Edit slider(EditKind kind, double percent) {
        Edit e = make(kind, -1);
        e.percent = percent;
        return e;
    }
    static Edit make(EditKind kind, int row) {
        Edit e;
        e.kind = kind;
        e.row = row;
        return e;
    }

    // Whether the edit changes one row (the row's controls make it) rather than the project.
    bool isRowEdit() const;
};

// How the undo history joins the steps of one kind. A gesture without pause (a drag, a held
// arrow, a slider, the wheel) is always one step; typed texts that arrive key by key are one step
// per visit to their field.
enum class StepMerge {
    Gesture,    // only the steps of one gesture
    FieldVisit, // also the keys typed during one visit to the field
};
StepMerge stepMerge(EditKind kind);

// What an edit changed, for the window to show again.
struct EditChanges {
    bool model = false; // anything at all: the project now differs from before
    std::bitset<ProjectModel::kRowCapacity> rows;
};

// Whether the control that makes this edit takes it: a row index in use, a locked row takes
// only its lock and light, and each field only while the row's control for it is enabled (a
// menu has one audio track, the multi-angle duration needs more than one angle, ...).
bool editApplies(const ProjectModel& m, const Edit& e);

// Which rows an applied edit may have changed besides the settings: every row once the
// calculation ran, otherwise at most the edited row (a name, a field committed as it was) or
// none (an edit that did not apply). Finding the changes then compares only those rows.
struct EditReach {
    bool allRows = true;
    int row = -1; // without allRows: the one row the edit may have changed, -1 for none
};

// Applies the edit and recalculates, settled (engine/calculation.h). An edit that does not apply
// changes nothing.
EditReach applyEdit(ProjectModel& m, const Edit& e);

// What differs between two states of one project, looking at the rows `reach` names (all of
// them by default).
EditChanges compareModels(const ProjectModel& before, const ProjectModel& after,
                          EditReach reach = {});

// The localized name of an edit's kind, for "Undo Duration".
const std::string& editName(EditKind kind);

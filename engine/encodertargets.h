#pragma once
// Encoder targets: what an encoder needs of each row of a calculated project to reproduce the
// plan, the average and the highest video rate in whole kbit/s, rounded down so that no encode
// ever takes more room than the plan gave it. The formats these are written in live in
// engine/targetformats.h.

#include "engine/catalogues.h"
#include "engine/discstreams.h"

#include <string>
#include <string_view>
#include <vector>

struct ProjectModel;

// "mpeg1", "mpeg2", "h264", "vc1", "unknown": the codec as the CSV and JSON carry it.
std::string_view codecName(CodecFamily codec);

// A rate in MBit/s as whole kbit/s, rounded down from the decimal the rate stands for, taken to
// twelve significant digits (8.1665 gives 8166, 1.005 gives 1005); 0 for what is not a positive
// rate.
int kbpsRoundedDown(double mbitPerSecond);

struct TargetAudio {
    int track = 1;      // 1 to 8, as the row numbers its tracks
    std::string format; // the catalogue's name: "AC-3", "PCM", ...
    int kbps = 0;
};

struct EncoderTarget {
    int row = 0; // 0-based, as the report numbers rows
    std::string name;
    catalog::RowKind kind = catalog::RowKind::Video;
    int videoTypeIndex = 0;
    std::string videoType; // the catalogue's text for the project's standard, blanks collapsed
    CodecFamily codec = CodecFamily::Unknown;
    FrameSize frame;           // as the disc takes it (see videoStreamRules)
    bool pal = true;           // the project's TV standard
    bool wide = false;         // the row's 16:9 box
    int seconds = 0;           // one item, angle 1
    int mixedAngleSeconds = 0; // each further angle; 0 with one angle
    int count = 1;
    int angles = 1;
    int averageKbps = 0;
    int maximumKbps = 0; // never below the average
    std::vector<TargetAudio> audio;
    int subpictures = 0;
    // A file stem made of the name: ASCII letters, digits and "_" only, never empty, unique
    // among the targets of one project, and so are the names of all their outputs (see
    // PlannedOutput), also when letter case is ignored.
    std::string stem;

    // The seconds the average rate is spent on: every item, every angle.
    long long encodedSeconds() const {
        return static_cast<long long>(count) *
               (seconds + static_cast<long long>(angles - 1) * mixedAngleSeconds);
    }
};

// The language-independent name of a row kind: "video", "motionMenu", "transition", ...
std::string_view kindName(catalog::RowKind kind);

// What every format states about the project besides its targets.
struct EncoderTargets {
    std::string projectName;
    std::string author;
    std::string discType; // the catalogue name, blanks collapsed
    int discTypeID = 0;
    bool pal = true;
    bool dvdPlusR = false;
    std::vector<EncoderTarget> targets;
};

// The targets of a calculated project: one per included Video, Motion-Menu and Transition row
// that holds video (a duration and a count above zero), in row order; excluded rows are left
// out and locked rows taken with the rates they have. The maximum is the row's highest average
// rate, the chain after the DVD+R reduction, the data-rate headroom and the row's own audio and
// subpicture streams, so that a peak leaves room for the streams it is multiplexed with.
EncoderTargets encoderTargets(const ProjectModel& m);

// The name as a file stem (see EncoderTarget::stem), before it is made unique; `row` names
// a stem for a name that gives none.
std::string fileStem(std::string_view name, int row);

// The encoder programs the scripts are written for.
enum class EncoderTool { Ffmpeg, HandBrake };

enum class OutputKind { Video, Audio };

// One file a target is encoded into, and what of the plan it stands for. Each item of a row and
// each angle of an item is a video file of its own, each audio track of an item an audio file.
struct PlannedOutput {
    OutputKind kind = OutputKind::Video;
    // The file name without its ending: "<stem>" for a row of one item and one angle,
    // "<stem>_<n>" for item n of several, "_a<k>" added for angle k from 2 on; an audio track T
    // adds "_audio<T>" to the name of its item's first angle. Unique within the project, also
    // when letter case is ignored.
    std::string name;
    // "m2v", "m1v", "264", "mkv", "ac3", "eac3", "mp2" or "wav"; empty where the tool writes no
    // such file, so that it is to be brought from elsewhere.
    std::string ending;
    int item = 1;  // 1 to the row's count
    int angle = 1; // 1 to the row's angles; audio: 1
    int track = 0; // audio: 1 to 8; video: 0
    int seconds = 0;
    int kbps = 0;       // video: the average; audio: the track's rate
    int peakKbps = 0;   // video: the most the encoder may spend in a second; audio: its rate
    std::string format; // audio: the catalogue's name ("AC-3", "DTS", ...)
    // How often the plan counts it: an item's audio once for each angle (the disc carries the
    // tracks with every angle); video once.
    int timesPlanned = 1;

    std::string fileName() const { return ending.empty() ? name : name + "." + ending; }
    bool written() const { return !ending.empty(); }
    // The shell variable that names its source.
    std::string inputVariable() const { return "INPUT_" + name; }
};

// Every output of a target, video first (by item, then angle), then audio (by item, then
// track), with the endings `tool` writes. Angles of no duration (a mixed angle of 0 s) have none.
// The scripts write exactly these files; this is also how encoded files are matched to rows.
std::vector<PlannedOutput> plannedOutputs(const EncoderTarget& target, EncoderTool tool);

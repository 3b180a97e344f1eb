#pragma once
// Encoder targets: what an encoder needs of each row of a calculated project to reproduce the
// plan, the average and the highest video rate in whole kbit/s, rounded down so that no encode
// ever takes more room than the plan gave it. The formats these are written in live in
// engine/targetformats.h.

#include "engine/catalogues.h"

#include <string>
#include <string_view>
#include <vector>

struct ProjectModel;

// The family of video codec a video type is encoded with, read from the catalogue's name of the
// type, so that every video type the catalogue holds has one.
enum class CodecFamily { Mpeg1, Mpeg2, H264, Vc1, Unknown };

// "mpeg1", "mpeg2", "h264", "vc1", "unknown": the codec as the CSV and JSON carry it.
std::string_view codecName(CodecFamily codec);
CodecFamily codecFamily(int videoTypeIndex);

// The frame size a video type names ("720 x 576"); 0 x 0 when its name gives none.
struct FrameSize {
    int width = 0;
    int height = 0;
};
FrameSize frameSize(int videoTypeIndex, bool pal);

// A rate in MBit/s as whole kbit/s, rounded down from the decimal the rate stands for, taken to
// twelve significant digits (8.1665 gives 8166, 1.005 gives 1005); 0 for what is not a positive
// rate.
int kbpsRoundedDown(double mbitPerSecond);

struct TargetAudio {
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
    FrameSize frame;
    int seconds = 0;           // one item, angle 1
    int mixedAngleSeconds = 0; // each further angle; 0 with one angle
    int count = 1;
    int angles = 1;
    int averageKbps = 0;
    int maximumKbps = 0; // never below the average
    std::vector<TargetAudio> audio;
    int subpictures = 0;
    // A file stem made of the name: ASCII letters, digits and "_" only, never empty, unique
    // among the targets of one project (also when letter case is ignored).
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

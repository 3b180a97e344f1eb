#pragma once
// The check of the encodes against the plan: the files an encoder wrote, measured by the media
// helper (engine/measuredfile.h), matched to the rows whose outputs they are, and each row's
// planned megabits set beside what its files really hold; then the disc as the plan gives it with
// the real sizes put in. A pure function of a calculated project and the measurements, so that
// the window, the command-line report and the tests share it.
//
// A file is matched to a row by its name without its folder and ending, as the target export
// names the outputs (engine/encodertargets.h: "<stem>", "<stem>_<n>", "<stem>_a<k>",
// "..._audio<T>"), letter case ignored; a file assigned to a row by hand goes there whatever its
// name. A file holding video stands for its item and angle, and its audio streams for the item's
// audio tracks in track order, as a muxed file carries them; a file of audio alone for its track.
// An assigned file whose name names no output of its row takes the row's first output of its
// kind still without a file.

#include "engine/measuredfile.h"
#include "engine/usagesummary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProjectModel;

enum class CheckStatus {
    Ok,      // within 1 % above and 10 % below the plan
    Over,    // more than 1 % above the plan
    Under,   // more than 10 % below the plan
    Missing, // a planned item, angle or audio track has no file
};
// "ok", "over", "under", "missing": as the JSON carries it.
std::string_view checkStatusName(CheckStatus status);
// In the user's language, as the text report and the window show it.
const std::string& checkStatusText(CheckStatus status);
// A stream's kind in the user's language ("video", "audio", "subpictures", "other").
const std::string& streamKindText(media::StreamKind kind);

inline constexpr double kOverShare = 1.01;
inline constexpr double kUnderShare = 0.90;

// A file put on a row by hand (the row counted from 0), whatever its name.
struct FileAssignment {
    int row = 0;
    std::string file; // as the measurement names it
};

struct RowCheck {
    int row = 0;
    std::string name;
    std::vector<std::string> files; // in the order they were given
    double plannedVideoMbit = 0;
    double plannedAudioMbit = 0;
    double plannedSubpictureMbit = 0;
    // What the files hold of each kind; none where no file holds it. Audio in a file of its own
    // counts once for each angle, as the plan counts it.
    std::optional<double> actualVideoMbit;
    std::optional<double> actualAudioMbit;
    std::optional<double> actualSubpictureMbit;
    // The kinds the files hold, as planned and as encoded (planned for the outputs without a
    // file). Without a file: everything the row plans, and 0.
    double comparedPlannedMbit = 0;
    double comparedActualMbit = 0;
    // comparedActualMbit ÷ comparedPlannedMbit; none without a file or a plan.
    std::optional<double> ratio;
    CheckStatus status = CheckStatus::Missing;
    // The planned outputs without a file, by name.
    std::vector<std::string> missing;
    // What the row takes on the disc as checked: the actual megabits of each kind its files
    // hold, and the planned ones of what they do not.
    double checkedVideoMbit = 0;
    double checkedAudioMbit = 0;
    double checkedSubpictureMbit = 0;
    // The seconds its video rate is spent on, every item and angle as the calculation counts
    // them; 0 for a row without a planned video output.
    long long encodedSeconds = 0;
    // Every planned video output has its file.
    bool videoComplete = false;

    bool checked() const { return !files.empty(); }
    // The rate its video files really have (MBit/s), where they are all there.
    std::optional<double> realRate() const;
};

// A row's status with the outputs it misses: "missing (no file for Feature_2, Feature_audio1)".
std::string rowStatusText(const RowCheck& row);
// A row's difference from its plan, "+2.94 %" with the decimal separator given; "-" without
// one.
std::string differenceText(const RowCheck& row, char decimalSeparator);

struct DiscCheck {
    std::string type; // the catalogue name, blanks collapsed
    int capacityMbit = 0;
    double usableMbit = 0; // the capacity less the disc headroom
    double plannedUsedMbit = 0;
    double checkedUsedMbit = 0;
    // The checked use with each matched file's container overhead added.
    double checkedUsedWithOverheadMbit = 0;
    double freeMbit = 0;
    bool fits = true;
    // The usage summary with the checked rows' actual sizes put in, for the bar.
    UsageSummary summary;
};

struct FileMatch {
    const media::MeasuredFile* file = nullptr;
    std::optional<int> row; // none: unmatched
    std::string output;     // the planned output its name gives; empty when none
};

struct EncodeCheck {
    DiscCheck disc;
    // Every row with a planned output, and every other row a file was assigned to, by index.
    std::vector<RowCheck> rows;
    std::vector<FileMatch> files; // in the order given
    std::vector<std::string> unmatched;

    const RowCheck* rowCheck(int row) const;
};

// The check of `files` against the calculated project `m`.
EncodeCheck checkEncodes(const ProjectModel& m, const std::vector<media::MeasuredFile>& files,
                         const std::vector<FileAssignment>& assignments = {});

// Megabits of a number of bytes.
inline double megabitsOf(std::int64_t bytes) {
    return static_cast<double>(bytes) * 8 / 1e6;
}

// The name a file is matched by: without its folder and its ending.
std::string matchName(std::string_view path);

// Use Real Rates: gives each checked row whose video files are all there the rate they really
// have (RowCheck::realRate), locked, so that a later fit leaves it and shares what is left among
// the others; then calculates. Returns the rows changed.
std::vector<int> useRealRates(ProjectModel& m, const EncodeCheck& check);

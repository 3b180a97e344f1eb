#pragma once
// Building rows in one go, for everything that makes a project without a window: the example
// maker, the tests and the benchmarks. A recipe is applied through the same row operations the
// window's controls use, without a calculation in between; the caller calculates once when the
// rows are complete.

#include "engine/catalogues.h"

#include <array>
#include <optional>
#include <string>

struct ProjectModel;

struct RowRecipe {
    std::optional<std::string> name{}; // none keeps the row's name
    int contentType = catalog::kVideo;
    int videoType = 1;
    int count = 1;
    int seconds = 0;                                // the duration, typed as its time code
    std::optional<std::string> average{};           // the average-rate field's text; none keeps it
    std::array<int, catalog::kAudioTracks> audio{}; // format index per track, 0 = none
    int subpictures = 0; // video and transition rows; menus derive theirs
    bool wide = false, letterbox = false, panScan = false;
    int angles = 1;
    bool mixedAngle = false;
    std::optional<int> mixedAngleSeconds{}; // angle 2's part; none leaves it to the rules
    bool excluded = false;
};

// Applies a recipe to row `row` of `m`. Nothing is calculated.
void buildRow(ProjectModel& m, int row, const RowRecipe& recipe);

// The time code a number of seconds is typed as ("13000" for 1 h 30 min).
std::string typedTimeCode(int seconds);
// A duration in seconds from hours, minutes and seconds.
constexpr int hms(int hours, int minutes, int seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}

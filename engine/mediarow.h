#pragma once
// The row a media file makes: its name, its duration, the video type of its video, an audio
// format entry for each audio stream and its subtitle streams, for the project's disc and TV
// standard; with notes where the file does not fit the catalogue as it is. A pure function of the
// probe's value (engine/mediainfo.h), so that the window, the command-line report and the tests
// make the same rows.
//
// The window's command has every file read by the media helper (media/helperprotocol.h), maps
// each with mediaRow for mediaRowTarget(project), and hands the rows to insertMediaRows.

#include "engine/mediainfo.h"
#include "engine/rowrecipe.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ProjectModel;

// What of the project the mapping depends on.
struct MediaRowTarget {
    int discTypeID = catalog::kDefaultDiscTypeID;
    bool pal = true;
    // The video type of a row whose video has none of its own: the one a new row has.
    int fallbackVideoType = 1;
};

// The disc type and standard of a project, and the video type its new rows have.
MediaRowTarget mediaRowTarget(const ProjectModel& m);

struct MediaRow {
    // A Video row with count 1 and one angle; name, duration, video type, audio and subpictures
    // from the file.
    RowRecipe recipe;
    int seconds = 0; // the duration the recipe types
    // The display aspect of its video: "16:9", "4:3", or empty when unknown or neither.
    std::string aspect;
    // Localized, one sentence each, in the order the row's fields come; empty when the file fits.
    std::vector<std::string> notes;
};

MediaRow mediaRow(const media::MediaInfo& info, const MediaRowTarget& target);

// A file's name without its folder and its ending, as a row may be named: well-formed UTF-8
// with U+FFFD in place of control characters.
std::string mediaRowName(std::string_view path);

// The window's messages after an addition. Files that could not be read: the localized heading,
// then "file: reason" for each, by the file's name without its folder. The notes of the rows
// added: the heading, then each row that has notes by its name with its notes indented below
// it; empty when no row has a note.
std::string unreadableFilesText(const std::vector<media::ProbeError>& errors);
std::string mediaNotesText(const std::vector<MediaRow>& rows);

// Whether `count` more rows fit the project (a calculation has at most 100 rows).
bool mediaRowsFit(const ProjectModel& m, std::size_t count);

// Inserts the rows before row `at` (the row count appends) in their order, the first of them at
// `at`, each with its notes (Row::mediaNotes), and calculates. Changes nothing and returns false
// when they do not all fit or `at` is no place among the rows.
bool insertMediaRows(ProjectModel& m, int at, const std::vector<MediaRow>& rows);

#pragma once
// The operations on one asset row that the window's controls make: the pop-ups, the typed
// values, the aspect boxes, the mixed-angle switch, lock and light. Each takes its row
// explicitly and only changes the model; the caller recalculates (applyEdit does, and the batch
// builders run one calculation when the rows are complete).

#include <string_view>

struct ProjectModel;
struct Row;

// The content type. What the row was before is its own type at this moment: a menu or
// slideshow becoming a video or transition loses its subpicture streams.
void SetContentTypePopUp(ProjectModel& m, int row, int contentTypeIndex);
// The same for the row alone, without the DVD+R maxima of the rows: a caller that sets many rows
// runs SetDVDPlusR once when they are all set.
void applyContentType(Row& r, int contentTypeIndex);
// A row leaving the Blu-ray types loses its Blu-ray audio tracks.
void SetVideoTypePopUp(ProjectModel& m, int row, int videoTypeIndex);
void SetAnglePopUp(ProjectModel& m, int row, int angles);
// An entry the row's video type does not allow (catalog::audioFormatAllowed) changes nothing.
void SetAudioTypePopUp(ProjectModel& m, int row, int track, int audioIndex);
void SetTCSekundeVideo(ProjectModel& m, int row, std::string_view timeCodeText);
void SetTCSekundeMixedAngle(ProjectModel& m, int row, std::string_view timeCodeText);
void SetSubpictures(ProjectModel& m, int row, int streams);
// Toggles ContentBerechne (the row's light).
void ContentAusschliessen(ProjectModel& m, int row);
// Toggles ContentOpen (the row's lock). A row locked keeps the rate its average-rate field
// shows.
void LockUnlock(ProjectModel& m, int row);

enum class AspectFlag { Wide, Letterbox, PanScan };

// Inverts one aspect flag. Turning 16:9 off turns Letterbox and Pan&Scan off; turning Letterbox
// or Pan&Scan on turns 16:9 on. A menu row then carries one subpicture stream per display form,
// at least one.
void ToggleAspectFlag(ProjectModel& m, int row, AspectFlag flag);

// Takes the count field's text: the text as the count rule leaves it (empty and texts sorting
// at or before "1" become "1") and the count it stands for.
void SetAnzahlVideo(ProjectModel& m, int row, std::string_view text);

// Switches the mixed-angle part on or off and takes its time again.
void SetMixedAngle(ProjectModel& m, int row, bool on);

// Takes the name field's text; an empty name becomes the localized "Title" and the row number.
void SetContentName(ProjectModel& m, int row, std::string_view text);

// Chooses PAL or NTSC and names every row's video type for it. The standard changes no rate.
void SetTVStandard(ProjectModel& m, bool pal);
// Refills the video type texts of every row for the TV standard.
void BuildVideoTypePopUp(ProjectModel& m);

// Applies the angle table to MaxDataRate of a row for its video type and angle count.
void applyMaxDataRate(Row& r);

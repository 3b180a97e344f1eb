#pragma once
// Writing a project file (module OpenSaveProject). Both forms are built as text, byte for byte,
// with TAB indentation. The formatted form: CR line ends, no LF, no CR after the root's end tag,
// texts with references. The project form is the same tree as an XML library prints it (the form
// files have always had): LF line ends, an empty element as "<name />", a line end after the
// root's end tag, a CR inside a text as "&#13;".

#include <optional>
#include <string>
#include <string_view>

struct ProjectModel;

namespace OpenSaveProject {

// The escaping of the four free-text fields (project name, author, notes, row names):
// "&" -> "%26", "<" -> "%3C", ">" -> "%3E", undone in the same order.
std::string escapeName(std::string_view text);
std::string unescapeName(std::string_view text);

// The moment of saving as the ProjectDate element shows it: short date, "-", long time.
std::string currentDateText();

// The block builders: each returns its block from the start tag to the end tag, without its own
// leading indentation and trailing CR. The row builder returns every row block, each beginning
// with two TABs and ending with a CR.
std::string aCreateStringPrefDisctype();
std::string aCreateStringPrefVideoType();
std::string aCreateStringPrefAudioType();
std::string aCreateStringPrefContentType();
std::string aCreateStringPrefMenu(const ProjectModel& m);
std::string aCreateStringPrefSubpicture(const ProjectModel& m);
std::string aCreateStringPrefSlideshow(const ProjectModel& m);
// Both write what the preparation pass below would leave in the model (default names, the DVD+R
// flag from its box; per row the time codes and the audio tracks) without changing the model.
std::string aCreateStringProjectSettings(const ProjectModel& m, const std::string& dateText);
std::string aCreateStringProjectContent(const ProjectModel& m);

// The whole formatted form. The version text is Globals::myVersionShort.
std::string bCreateStringProject(const ProjectModel& m, const std::string& dateText);

// The writer's preparation pass: the model takes the values a save writes for its blank names,
// the DVD+R flag, the row time codes and the audio tracks (an empty author becomes "Unknown", an
// unused track "Not set", 0 s, "00:00:00"). Writing never needs it: a save calls it so that the
// calculation shows what the file holds. Preparing and then writing writes the same text.
void prepareForSaving(ProjectModel& m);

// The whole project form.
std::string projectFormText(const ProjectModel& m, const std::string& dateText);

// Which form a file name asks for, by its last three characters (letter case disregarded).
enum class FileVariant { ProjectForm, Formatted };
std::optional<FileVariant> fileVariantFor(std::string_view fileName);
// The last three characters of a file name (all of it when shorter).
std::string lastThreeCharacters(std::string_view fileName);

// Save and Save As: builds the document and writes it atomically in the form the path's ending
// chooses. Returns the message to show, or nothing on success: "Error while saving File." with
// the reason on the next line ("Permission denied"). An unknown ending writes nothing: Save As
// reports "Unknown File-Format: xyz", Save "Error while saving File.".
enum class SaveKind { Save, SaveAs };
std::optional<std::string> saveProjectFile(const ProjectModel& m, const std::string& path,
                                           SaveKind kind, const std::string& dateText);

} // namespace OpenSaveProject

#pragma once
// Reading a project file (module OpenSaveProject). The file is read into a fresh model; only a
// file read completely gives a model, so a failure leaves the caller's calculation as it was.

#include "engine/projectmodel.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace OpenSaveProject {

// Files larger than this are refused before parsing: a 100-row project is about 350 kB.
inline constexpr std::size_t kMaxProjectFileBytes = 16u * 1024u * 1024u;

struct LoadError {
    std::string message; // the localized message: "Error while loading File", ...
    int line = 0;        // the parser's line, for a text that is not well-formed XML
    std::string node;    // the element the parser stopped in, or the element that failed
    std::string detail;  // what went wrong, in a few words
    bool parseError = false;

    // The text of the message box: for parse errors with line and element as the open
    // workflow shows them, otherwise the message and the failing element, or the message and on
    // the next line the reason the file could not be read ("Permission denied").
    std::string dialogText() const;
    // The same on one line, for the command-line report.
    std::string oneLine() const;
};

// Progress of a read: percent (0..100) and the status text.
using ProgressCallback = std::function<void(int percent, std::string_view status)>;

struct LoadResult {
    std::unique_ptr<ProjectModel> model; // set when the file was read completely
    LoadError error;                     // meaningful when model is empty
    bool ok() const { return model != nullptr; }
};

// Reads a project text (either form, any line ends) into a new model that starts from `current`
// put back to its initial values (so the preferences carry over), then refreshes the disc settings
// and every row and recalculates.
LoadResult readProjectText(std::string_view text, const ProjectModel& current,
                           const ProgressCallback& progress = {});
LoadResult readProjectFile(const std::string& path, const ProjectModel& current,
                           const ProgressCallback& progress = {});
// The same as from a new calculation with the built-in preferences, without building one (the
// command-line report).
LoadResult readProjectText(std::string_view text);
LoadResult readProjectFile(const std::string& path);
// The text of a project file as readProjectFile reads it, or the error that read gives (not a
// regular file, larger than the limit, the system's reason).
std::variant<std::string, LoadError> readProjectFileText(const std::string& path);

// A parsed project file, for a caller that parses first and reads later (the open workflow shows
// the file's name in between). Opaque: the XML library stays inside this module.
class ProjectDocument {
  public:
    ProjectDocument();
    ~ProjectDocument();
    ProjectDocument(ProjectDocument&&) noexcept;
    ProjectDocument& operator=(ProjectDocument&&) noexcept;

    // Parses a project text (either form, any line ends, whitespace-only text dropped); the
    // error, with line and element, when it is not a well-formed document.
    std::optional<LoadError> parse(std::string_view text);

  private:
    friend struct ProjectDocumentAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The two steps after parsing: the root check, then the reading into a fresh model (which
// cCheckLoadedDocument calls when the root is right).
LoadResult cCheckLoadedDocument(const ProjectDocument& doc, const ProjectModel& current,
                                const ProgressCallback& progress = {});
LoadResult cLoadIntoVariables(const ProjectDocument& doc, const ProjectModel& current,
                              const ProgressCallback& progress = {});

} // namespace OpenSaveProject

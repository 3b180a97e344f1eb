// Any byte string as a project file, read through the file access of the program. A file that
// loads must also be written and loaded again from both forms: what the program saves, it can
// open, and it opens it unchanged; saved onto a file, it reads back the same.

#include "scratchfiles.h"

#include "common/fileio.h"
#include "engine/newproject.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <cstdint>
#include <string>
#include <string_view>

using fuzzfiles::finding;
using fuzzfiles::Kind;

namespace {

// Saves `m` onto a target of the kind the input's size picks and reads it back.
void saveAndReopen(const ProjectModel& m, const ProjectModel& start, const std::string& twice,
                   std::size_t size, const std::filesystem::path& folder) {
    const Kind kind = fuzzfiles::saveKind(size);
    for (const char* name : {"saved.xml", "saved.qvxproj"}) {
        const std::filesystem::path target = folder / name;
        const std::string old = "old";
        fuzzfiles::Scratch::present(target, old, kind);
        std::optional<std::string> error;
        {
            const fuzzfiles::DiscFullWhile full(kind == Kind::DiscFull);
            error = OpenSaveProject::saveProjectFile(m, target.string(),
                                                     OpenSaveProject::SaveKind::SaveAs, "date");
        }
        fuzzfiles::Scratch::checkAfterSave(target, kind, old);
        if (fuzzfiles::Scratch::saveSucceeds(kind) == bool(error))
            finding("a save succeeded or failed against its target", error.value_or("saved"));
        if (error) continue;
        const OpenSaveProject::LoadResult back =
            OpenSaveProject::readProjectFile(target.string(), start);
        if (!back.ok()) finding("a saved file does not open", back.error.oneLine());
        if (OpenSaveProject::bCreateStringProject(*back.model, "date") != twice)
            finding("a saved file reads differently", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ProjectModel start = makeNewProject();
    static fuzzfiles::Scratch scratch;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path& folder = scratch.fresh();
    const std::filesystem::path input = folder / "input.qvxproj";
    const Kind kind = fuzzfiles::readKind(size);
    fuzzfiles::Scratch::present(input, text, kind);

    OpenSaveProject::LoadResult first = OpenSaveProject::readProjectFile(input.string(), start);
    if (fuzzfiles::readFails(kind)) {
        if (first.ok()) finding("a path that is no readable file was read", input.string());
        return 0;
    }
    if (!first.ok()) {
        if (first.error.message.empty()) finding("an error without a message", "");
        (void)first.error.oneLine();
        (void)first.error.dialogText();
        return 0;
    }
    const std::string once = OpenSaveProject::bCreateStringProject(*first.model, "date");
    OpenSaveProject::LoadResult second = OpenSaveProject::readProjectText(once, start);
    if (!second.ok()) finding("a written file does not load", second.error.oneLine());
    // A locked row is calculated once, from the file's values as they stand; a file whose
    // values the calculation would still clamp therefore settles after one save. From then on
    // saving and opening must change nothing.
    const std::string twice = OpenSaveProject::bCreateStringProject(*second.model, "date");
    OpenSaveProject::LoadResult third = OpenSaveProject::readProjectText(twice, start);
    if (!third.ok()) finding("a written file does not load", third.error.oneLine());
    if (OpenSaveProject::bCreateStringProject(*third.model, "date") != twice)
        finding("saving a loaded file changes it", twice);

    const std::string form = OpenSaveProject::projectFormText(*second.model, "date");
    OpenSaveProject::LoadResult fromForm = OpenSaveProject::readProjectText(form, start);
    if (!fromForm.ok()) finding("the project form does not load", fromForm.error.oneLine());
    if (OpenSaveProject::bCreateStringProject(*fromForm.model, "date") != twice)
        finding("the project form reads differently", form);

    saveAndReopen(*second.model, start, twice, size, folder);
    return 0;
}

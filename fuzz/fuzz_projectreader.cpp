// Any byte string as a project file. A file that loads must also be written and loaded again
// from both forms: what the program saves, it can open, and it opens it unchanged.

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "finding: %s\n%.2000s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ProjectModel start = makeNewProject();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    OpenSaveProject::LoadResult first = OpenSaveProject::readProjectText(text, start);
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

    const auto form = OpenSaveProject::projectFormText(twice);
    if (!form) finding("the project form cannot be built", twice);
    OpenSaveProject::LoadResult fromForm = OpenSaveProject::readProjectText(*form, start);
    if (!fromForm.ok()) finding("the project form does not load", fromForm.error.oneLine());
    if (OpenSaveProject::bCreateStringProject(*fromForm.model, "date") != twice)
        finding("the project form reads differently", *form);
    return 0;
}

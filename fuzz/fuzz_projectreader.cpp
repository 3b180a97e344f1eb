// Any byte string as a project file. A file that loads must also be written, loaded again from
// both forms, and give the same document the second time: what the program saves, it can open.

#include "projectreader.h"
#include "projectwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "finding: %s\n%s\n", what, detail.c_str());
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
    if (!second.ok()) finding("a written file does not load", second.error.oneLine() + "\n" + once);
    const std::string twice = OpenSaveProject::bCreateStringProject(*second.model, "date");
    if (once != twice) finding("saving a loaded file changes it", once + "\n----\n" + twice);

    const auto form = OpenSaveProject::projectFormText(once);
    if (!form) finding("the project form cannot be built", once);
    OpenSaveProject::LoadResult third = OpenSaveProject::readProjectText(*form, start);
    if (!third.ok())
        finding("the project form does not load", third.error.oneLine() + "\n" + *form);
    if (OpenSaveProject::bCreateStringProject(*third.model, "date") != once)
        finding("the project form reads differently", *form);
    return 0;
}

// Any byte string as the preferences file, found and read as at start-up; a new calculation is
// then built from what was read. Preferences that were read are written back ("Save All As
// Default") and must read again the same, and the calculation must save and open again.

#include "scratchfiles.h"

#include "common/version.h"
#include "engine/calculation.h"
#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <cstdint>
#include <string_view>

using fuzzfiles::finding;
using fuzzfiles::Kind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfiles::Scratch scratch;
    const std::filesystem::path& folder = scratch.fresh();
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::create_directories(folder / "quorvex" / "real");
    const std::filesystem::path file = prefsFilePath();
    const Kind kind = fuzzfiles::readKind(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzfiles::Scratch::present(file, text, kind);

    ProjectDefaults d;
    PrefsState state;
    const auto error = PrefsSearch(d, state);
    if ((kind == Kind::Fifo || kind == Kind::Folder || kind == Kind::Oversized) && !error)
        finding("a path that is no readable file was read", file.string());
    // A link that points nowhere is where the file is created with the built-in defaults.
    if (kind == Kind::Dangling && (error || !std::filesystem::is_symlink(file)))
        finding("the file was not created behind its link", error.value_or(file.string()));

    if (!error) {
        if (const auto written = PrefsUpdate(d.prf, state)) finding("cannot write back", *written);
        ProjectDefaults again;
        PrefsState next;
        if (const auto reread = PrefsSearch(again, next))
            finding("written back, unreadable", *reread);
        if (!(again == d)) finding("written back, read differently", file.string());

        // What the preferences put into a project file are its rates and percents (both forms
        // write the same numbers); a row carries them as well as a hundred.
        ProjectDefaults few = d;
        few.maxIndex = 0;
        const auto r = OpenSaveProject::readProjectText(
            OpenSaveProject::bCreateStringProject(makeNewProject(few), "date"), ProjectModel{});
        if (!r.ok())
            finding("a calculation from these preferences does not open", r.error.oneLine());
    }
    ProjectModel fresh = makeNewProject(d);
    berechneContent(fresh);
    Globals::myVersionShort = "0.5.2";
    return 0;
}

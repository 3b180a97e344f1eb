// Any byte string as a preferences file; a new calculation is then built from what was read.

#include "common/version.h"
#include "engine/calculation.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProjectDefaults d;
    PrefsState state;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)PrefsReadText(text, d, state);
    ProjectModel fresh = makeNewProject(d);
    berechneContent(fresh);
    Globals::myVersionShort = "0.5.2";
    return 0;
}

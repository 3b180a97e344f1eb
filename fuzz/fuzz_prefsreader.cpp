// Any byte string as a preferences file; a new calculation is then built from what was read.

#include "engine/calculation.h"
#include "common/version.h"
#include "prefs/prefsfile.h"
#include "engine/projectmodel.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ProjectModel base = makeNewProject();
    ProjectModel m = base;
    PrefsState state;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)PrefsReadText(text, m, state);
    ProjectModel fresh =
        makeNewProject(m.maxIndex, m.prf, m.myGBLDiscHeadroomProzent, m.prfDVDplusRProzent);
    berechneContent(fresh);
    Globals::myVersionShort = "0.5.2";
    return 0;
}

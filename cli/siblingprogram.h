#pragma once
// The helper programs of quorvex-report lie beside it: found from the running program's own path
// (/proc/self/exe), not from PATH, so that an installed report never runs a stranger's helper.

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The path of program `name` in the folder of the running program; nothing (and the reason) when
// the running program's path cannot be read.
std::optional<std::string> siblingProgramPath(std::string_view name, std::string* reason);

} // namespace report

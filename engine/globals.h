#pragma once
// Program-wide version texts. The preferences reader replaces myVersionShort with the version
// found in the preferences file.

#include <string>

namespace Globals {
inline std::string myVersion = "0.5.2 BETA";
inline std::string myVersionShort = "0.5.2";
} // namespace Globals

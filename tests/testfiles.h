#pragma once
// Whole files read and written by the tests: fixtures, saved projects, captured output.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testfiles {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes `text` as the whole file, creating its folder first when it has none.
inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::error_code ignored;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace testfiles

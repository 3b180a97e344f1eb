/*
 * Helps the tests that run encoder scripts through the POSIX shell. shell() runs a command with
 * standard error merged into standard output, installed() asks the shell whether a program can be
 * found, and TempDir makes a unique directory that it removes with its contents when destroyed.
 */
#pragma once
// Shell commands and a private folder for the tests that run the encoder scripts.

#include "engine/targetscripts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace shellrun {

struct Result {
    int exitCode = -1;
    std::string output; // standard output and error together
};

inline Result shell(const std::string& command) {
    Result r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = ::pclose(p);
    // A command that does not exit normally, for example one killed by a signal, reports -1, as a
    // failed popen does.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string quotedPath(const std::filesystem::path& p) {
    return shellQuoted(p.string());
}

inline bool installed(const char* program) {
    return ::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvex-targets-XXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place; on failure dir_ stays empty, so path() is
        // empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    // Copying is deleted so that exactly one object removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

} // namespace shellrun

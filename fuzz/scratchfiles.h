#pragma once
// The fuzzers' files: every input also goes through the program's file access, on a memory-backed
// folder where there is one. The input's size picks how a file is presented (a regular file, a
// link to it, a FIFO, a folder, a link to nothing, a file beyond the size limit) and what a save
// meets at its target (also a loop of links, or a disc that fills up half-way), so the seeds of
// the corpus stay what they are and every kind of path and failure is reached.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzzfiles {

[[noreturn]] inline void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "finding: %s\n%.2000s\n", what, detail.c_str());
    std::abort();
}

enum class Kind {
    Regular,
    Link,
    Fifo,
    Folder,
    Dangling,
    Oversized,
    ExistingFile,
    WriteProtected,
    LinkLoop,
    DiscFull,
};

// How an input of this size is presented for reading: mostly as a regular file.
inline Kind readKind(std::size_t size) {
    constexpr Kind kinds[] = {Kind::Regular,  Kind::Regular, Kind::Regular,
                              Kind::Link,     Kind::Fifo,    Kind::Folder,
                              Kind::Dangling, Kind::Regular, Kind::Oversized};
    return kinds[size % 9];
}

// What a save of an input of this size meets at its target.
inline Kind saveKind(std::size_t size) {
    constexpr Kind kinds[] = {Kind::Regular,  Kind::ExistingFile,   Kind::Link,
                              Kind::Dangling, Kind::WriteProtected, Kind::Folder,
                              Kind::LinkLoop, Kind::DiscFull};
    return kinds[(size / 9) % 8];
}

// Whether reading a path of this kind must fail.
inline bool readFails(Kind kind) {
    return kind == Kind::Fifo || kind == Kind::Folder || kind == Kind::Dangling ||
           kind == Kind::Oversized;
}

// A file size limit while it lives, as a full disc would stop a write half-way.
class DiscFullWhile {
  public:
    explicit DiscFullWhile(bool on) : on_(on) {
        if (!on_) return;
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit tiny{16, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiscFullWhile() {
        if (!on_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    DiscFullWhile(const DiscFullWhile&) = delete;
    DiscFullWhile& operator=(const DiscFullWhile&) = delete;

  private:
    bool on_;
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class Scratch {
  public:
    Scratch() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        root_ = base / ("quorvex-fuzz-" + std::to_string(::getpid()));
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // An empty folder for one input.
    const std::filesystem::path& fresh() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        std::filesystem::create_directories(root_ / "real");
        return root_;
    }

    // Puts `text` where `path` (inside the folder) leads, as `kind` says.
    static void present(const std::filesystem::path& path, std::string_view text, Kind kind) {
        const std::filesystem::path real = path.parent_path() / "real" / path.filename();
        switch (kind) {
        case Kind::Regular:
        case Kind::ExistingFile:
        case Kind::DiscFull:
            write(path, text);
            break;
        case Kind::Oversized:
            // Sparse: beyond every reader's limit without taking the memory.
            write(path, text);
            std::filesystem::resize_file(path, 17u << 20);
            break;
        case Kind::WriteProtected:
            write(path, text);
            ::chmod(path.c_str(), 0444);
            break;
        case Kind::Link:
            write(real, text);
            std::filesystem::create_symlink(real, path);
            break;
        case Kind::Dangling:
            std::filesystem::create_symlink(real, path);
            break;
        case Kind::LinkLoop:
            std::filesystem::create_symlink(path.filename().string() + ".loop", path);
            std::filesystem::create_symlink(path.filename(), path.string() + ".loop");
            break;
        case Kind::Fifo:
            ::mkfifo(path.c_str(), 0644);
            break;
        case Kind::Folder:
            std::filesystem::create_directory(path);
            break;
        }
    }

    // Whether a save onto a target of this kind must succeed.
    static bool saveSucceeds(Kind kind) {
        return kind != Kind::WriteProtected && kind != Kind::Folder && kind != Kind::Fifo &&
               kind != Kind::LinkLoop && kind != Kind::DiscFull;
    }

    // After a save onto `path` of this kind: a link is still a link, a refused or failed target
    // is unchanged, and no temporary file is left.
    static void checkAfterSave(const std::filesystem::path& path, Kind kind, std::string_view old) {
        if ((kind == Kind::Link || kind == Kind::Dangling || kind == Kind::LinkLoop) &&
            !std::filesystem::is_symlink(path))
            finding("saving replaced a link", path.string());
        if ((kind == Kind::WriteProtected || kind == Kind::DiscFull) && read(path) != old)
            finding("a failed save changed the file", path.string());
        for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
            if (e.path().filename().string().rfind(".qvx-", 0) == 0)
                finding("a temporary file was left", e.path().string());
    }

    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    static void write(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    }

    std::filesystem::path root_;
};

} // namespace fuzzfiles

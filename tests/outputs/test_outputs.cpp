// Each output kind against each kind of target. The suite runs as the superuser, whom permissions
// do not stop: ownership is checked by giving files to the user nobody, and the case of a file
// that may be written but not owned by dropping to that user in a child process. Every case runs
// in a child process of its own, which also starts Qt afresh for the PDF.

#include "engine/newproject.h"
#include "engine/projectmodel.h"
#include "prefs/prefsfile.h"
#include "print/pdfreport.h"
#include "projectfile/projectwriter.h"
#include "recovery/recoverystore.h"

#include "testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `f` in a child process and returns what it returned; nothing when the child failed.
std::optional<std::string> inChild(const std::function<std::string()>& f) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const std::string result = f();
        const bool written =
            ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(out[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        result.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

// A target that an output kind refuses where the others write (or refuses for its own reason):
// the target's name and the reason. Such a target must be left exactly as it was arranged.
struct OwnRefusal {
    const char* target;
    const char* refusal;
};

// One kind of file the program writes: where it goes in a folder, the writing, which gives the
// message of a failure, and the targets it refuses where the others do not.
struct OutputKind {
    const char* name;
    std::function<std::string(const fs::path& dir)> target;
    std::function<std::optional<std::string>(const std::string& path)> write;
    std::vector<OwnRefusal> ownRefusals = {};
};

std::unique_ptr<recovery::RecoveryCopy> recoveryCopy; // in the child that writes it

const std::vector<OutputKind>& outputKinds() {
    static const std::vector<OutputKind> kinds = {
        {"project", [](const fs::path& dir) { return (dir / "target.xml").string(); },
         [](const std::string& path) {
             return OpenSaveProject::saveProjectFile(makeNewProject(), path,
                                                     OpenSaveProject::SaveKind::SaveAs, "DATE");
         }},
        {"PDF", [](const fs::path& dir) { return (dir / "target.pdf").string(); },
         [](const std::string& path) -> std::optional<std::string> {
             const report::PdfResult r = report::writeReportPdf(makeNewProject(), path, "DATE");
             if (r.ok) return std::nullopt;
             return r.error;
         }},
        {"preferences", [](const fs::path& dir) { return (dir / "target.pref").string(); },
         [](const std::string& path) {
             ProjectDefaults d;
             PrefsState state;
             state.path = path;
             return PrefsCreate(d, state);
         }},
        // The copies live in a folder of the user's alone, and are taken as they are: never
        // written through a link, never over another user's file.
        {"recovery copy",
         [](const fs::path& dir) {
             const fs::path own = dir / "recovery";
             fs::create_directory(own);
             fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace);
             recoveryCopy = std::make_unique<recovery::RecoveryCopy>(QString::fromStdString(own));
             return (own / (recoveryCopy->id().toStdString() + ".qvxproj")).string();
         },
         [](const std::string&) -> std::optional<std::string> {
             if (const auto error = recoveryCopy->write(makeNewProject(), {}, {}))
                 return error->toStdString();
             return std::nullopt;
         },
         {{"another user's file", "the file belongs to another user"},
          {"link to a file", "a symbolic link"},
          {"link to nowhere", "a symbolic link"},
          {"link to a device", "a symbolic link"},
          {"file nobody may write but not own", "belongs to another user"}}},
    };
    return kinds;
}

// One kind of target: how it is laid out before the write, whether the write is made as the
// user nobody, the reason of the refusal (empty: written) and what must hold afterwards
// (empty when it does; otherwise what is wrong).
struct TargetKind {
    const char* name;
    std::function<void(const std::string& path)> arrange;
    bool asNobody;
    const char* refusal;
    std::function<std::string(const std::string& path)> check;
};

std::string modeAndOwner(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "missing";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%o %u:%u", st.st_mode & 07777, st.st_uid, st.st_gid);
    return buf;
}

// What a refused write must leave as it was: the target as it is (a link itself, not followed)
// and the files the links of the arranged targets name.
std::string arranged(const std::string& path) {
    std::string seen;
    for (const std::string& p : {path, path + ".real", path + ".new"}) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            seen += "-;";
            continue;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%o %u:%u ", st.st_mode, st.st_uid, st.st_gid);
        seen += buf + (S_ISREG(st.st_mode) ? testfiles::readFile(p) : std::string()) + ";";
    }
    return seen;
}

std::string expect(bool holds, const std::string& what) {
    return holds ? std::string() : what;
}

const std::vector<TargetKind>& targetKinds() {
    using testfiles::readFile;
    using testfiles::writeFile;
    static const std::vector<TargetKind> kinds = {
        {"new file", [](const std::string&) {}, false, "",
         [](const std::string& p) {
             return expect(modeAndOwner(p) == "644 0:0", "mode and owner " + modeAndOwner(p));
         }},
        {"file of 0640",
         [](const std::string& p) {
             writeFile(p, "old");
             fs::permissions(p, fs::perms(0640));
         },
         false, "",
         [](const std::string& p) {
             return expect(modeAndOwner(p) == "640 0:0" && readFile(p) != "old",
                           "mode and owner " + modeAndOwner(p));
         }},
        {"another user's file",
         [](const std::string& p) {
             writeFile(p, "old");
             fs::permissions(p, fs::perms(0640));
             (void)::chown(p.c_str(), kNobody, kNobody);
         },
         false, "",
         [](const std::string& p) {
             return expect(modeAndOwner(p) == "640 65534:65534" && readFile(p) != "old",
                           "mode and owner " + modeAndOwner(p));
         }},
        {"link to a file",
         [](const std::string& p) {
             writeFile(p + ".real", "old");
             fs::create_symlink(fs::path(p).filename().string() + ".real", p);
         },
         false, "",
         [](const std::string& p) {
             return expect(fs::is_symlink(p) && readFile(p + ".real") != "old", "link not kept");
         }},
        {"link to nowhere",
         [](const std::string& p) {
             fs::create_symlink(fs::path(p).filename().string() + ".new", p);
         },
         false, "",
         [](const std::string& p) {
             return expect(fs::is_symlink(p) && fs::is_regular_file(p + ".new"), "link not kept");
         }},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, false,
         "not a regular file", [](const std::string& p) { return expect(fs::is_fifo(p), "gone"); }},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         false, "not a regular file",
         [](const std::string&) {
             return expect(fs::is_character_file("/dev/null"), "/dev/null replaced");
         }},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, false, "Is a directory",
         [](const std::string& p) { return expect(fs::is_directory(p), "gone"); }},
        {"write-protected file",
         [](const std::string& p) {
             writeFile(p, "old");
             fs::permissions(p, fs::perms(0444));
         },
         false, "Permission denied",
         [](const std::string& p) {
             return expect(readFile(p) == "old" && modeAndOwner(p) == "444 0:0", "changed");
         }},
        // nobody may write it but could not give it back to its owner.
        {"file nobody may write but not own",
         [](const std::string& p) {
             writeFile(p, "old");
             fs::permissions(p, fs::perms(0666));
         },
         true, "the file's owner cannot be kept",
         [](const std::string& p) {
             return expect(readFile(p) == "old" && modeAndOwner(p) == "666 0:0", "changed");
         }},
    };
    return kinds;
}

} // namespace

TEST(Outputs, EveryOutputKindAgainstEveryTargetKind) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give files away";
    const fs::path root =
        fs::temp_directory_path() / ("quorvex-outputs-" + std::to_string(::getpid()));
    for (const OutputKind& output : outputKinds()) {
        for (const TargetKind& target : targetKinds()) {
            SCOPED_TRACE(std::string(output.name) + " onto " + target.name);
            const fs::path dir = root / "case";
            fs::remove_all(dir);
            fs::create_directories(dir);
            fs::permissions(dir, fs::perms::all); // nobody may make files here
            const char* refusal = target.refusal;
            bool ownRefusal = false;
            for (const OwnRefusal& r : output.ownRefusals)
                if (std::string(r.target) == target.name) refusal = r.refusal, ownRefusal = true;
            const auto result = inChild([&] {
                ::umask(022);
                const std::string path = output.target(dir);
                target.arrange(path);
                if (target.asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                    return std::string("cannot become nobody");
                // As the writer sees it.
                const std::string before = arranged(path);
                const auto error = output.write(path);
                std::string said = error ? "refused: " + *error : "written";
                const std::string wrong =
                    ownRefusal ? expect(arranged(path) == before, "changed") : target.check(path);
                if (!wrong.empty()) said += " but " + wrong;
                // A refused or finished write leaves no temporary file behind.
                for (const auto& e : fs::recursive_directory_iterator(
                         dir, fs::directory_options::skip_permission_denied))
                    if (e.path().filename().string().rfind(".qvx-", 0) == 0)
                        said += " and left " + e.path().filename().string();
                return said;
            });
            ASSERT_TRUE(result);
            if (*refusal == '\0') {
                EXPECT_EQ(*result, "written");
            } else {
                EXPECT_EQ(result->rfind("refused: ", 0), 0u) << *result;
                EXPECT_NE(result->find(refusal), std::string::npos) << *result;
                EXPECT_EQ(result->find(" but "), std::string::npos) << *result;
                EXPECT_EQ(result->find(" and left "), std::string::npos) << *result;
            }
        }
    }
    fs::remove_all(root);
}

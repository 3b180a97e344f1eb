// What `cmake --install` put into a fresh prefix (the install_into_prefix fixture): every file a
// desktop, a software centre and a packager look for, checked by their own tools where they have
// one, and the project type as Qt's QMimeDatabase recognises it there.

#include "ui/commands/exampleprojects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = QUORVEX_INSTALL_PREFIX;
const std::string kBin = kPrefix + "/" QUORVEX_INSTALL_BINDIR;
const std::string kShare = kPrefix + "/" QUORVEX_INSTALL_DATADIR;
const std::string kMan = kPrefix + "/" QUORVEX_INSTALL_MANDIR;
constexpr const char* kAppId = "org.quorvex.Quorvex";
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr const char* kExamples[] = {"concert-hd30.qvxproj", "feature-film-bd50.qvxproj",
                                     "feature-film-dvd9.qvxproj", "slideshow-dvd5.xml"};

struct Outcome {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

Outcome run(const std::string& command) {
    Outcome r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The width and height a PNG file's header gives, or -1 when it is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string head = readText(path).substr(0, 24);
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {-1, -1};
    auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// A man page's text with its escaped dashes ("\\-") as plain ones.
std::string unescapedRoff(const std::string& page) {
    std::string out;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-') ++i;
        out += page[i];
    }
    return out;
}

// The options a help text names: words of one or two dashes and lower-case letters, at the start
// of a line or after a blank or a comma ("-h, --help", "-platform NAME").
std::vector<std::string> optionsIn(const std::string& help) {
    std::vector<std::string> found;
    auto isLower = [&](std::size_t at) {
        return at < help.size() && help[at] >= 'a' && help[at] <= 'z';
    };
    for (std::size_t i = 0; i < help.size(); ++i) {
        if (help[i] != '-' ||
            (i > 0 && help[i - 1] != ' ' && help[i - 1] != ',' && help[i - 1] != '\n'))
            continue;
        const std::size_t name = help[i + 1] == '-' ? i + 2 : i + 1;
        if (!isLower(name)) continue;
        std::size_t end = name;
        while (isLower(end) || (end < help.size() && help[end] == '-')) ++end;
        found.push_back(help.substr(i, end - i));
        i = end;
    }
    return found;
}

TEST(Install, PutsEveryFileInPlace) {
    std::vector<std::string> files = {
        kBin + "/quorvex",
        kBin + "/quorvex-report",
        kBin + "/quorvex-report-pdf",
        kBin + "/quorvex-media-helper",
        kShare + "/applications/" + kAppId + ".desktop",
        kShare + "/metainfo/" + kAppId + ".metainfo.xml",
        kShare + "/mime/packages/quorvex.xml",
        kShare + "/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        kMan + "/man1/quorvex.1",
        kMan + "/man1/quorvex-report.1",
        kShare + "/doc/quorvex/LICENSE",
        kShare + "/doc/quorvex/NOTICES",
        kShare + "/quorvex/guide/en/index.html",
        kShare + "/quorvex/guide/de/index.html",
    };
    for (const char* example : kExamples) files.push_back(kShare + "/quorvex/examples/" + example);
    for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(f)) << f;
    EXPECT_EQ(readText(kShare + "/doc/quorvex/LICENSE"), readText(QUORVEX_SOURCE_DIR "/LICENSE"));
    for (const char* example : kExamples)
        EXPECT_EQ(readText(kShare + "/quorvex/examples/" + example),
                  readText(std::string(QUORVEX_SOURCE_DIR "/resources/examples/") + example));
}

// The icon in every size of the hicolor theme from 16 to 256, each a PNG of that size.
TEST(Install, IconsInEverySize) {
    for (const int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = kShare + "/icons/hicolor/" + dir + "/apps/" + kAppId + ".png";
        EXPECT_EQ(pngSize(png), std::make_pair(size, size)) << png;
    }
}

// The desktop entry and the AppStream metadata pass their validators, name each other, and the
// metadata knows the release being installed.
TEST(Install, DesktopEntryAndMetadataPassTheirValidators) {
    const std::string desktop = kShare + "/applications/" + kAppId + ".desktop";
    const std::string metainfo = kShare + "/metainfo/" + kAppId + ".metainfo.xml";
    const Outcome entry = run("desktop-file-validate " + quoted(desktop));
    EXPECT_EQ(entry.exitCode, 0) << entry.output;
    EXPECT_EQ(entry.output, "");
    const Outcome appstream = run("appstreamcli validate --no-net " + quoted(metainfo));
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;

    const std::string meta = readText(metainfo);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + std::string(kAppId) + ".desktop<"),
              std::string::npos);
    EXPECT_NE(meta.find("<release version=\"" QUORVEX_VERSION "\""), std::string::npos)
        << "no release " QUORVEX_VERSION " in the metadata";
    for (const char* provided : {"<mediatype>application/x-quorvex-project<", "<binary>quorvex<",
                                 "<binary>quorvex-report<"})
        EXPECT_NE(meta.find(provided), std::string::npos) << provided;
    const std::string entryText = readText(desktop);
    EXPECT_NE(entryText.find("\nIcon=" + std::string(kAppId) + "\n"), std::string::npos);
    EXPECT_NE(entryText.find("\nMimeType=application/x-quorvex-project;\n"), std::string::npos);
    EXPECT_NE(entryText.find("Blu-ray"), std::string::npos);
}

// Each installed program answers --version without a display, and its man page renders without
// a warning and names every option its --help names.
TEST(Install, ManPagesNameEveryOptionOfTheirProgram) {
    for (const char* program : {"quorvex", "quorvex-report"}) {
        SCOPED_TRACE(program);
        const std::string binary = kBin + "/" + program;
        const Outcome version = run("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                    quoted(binary) + " --version");
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output.rfind(std::string(program) + " " QUORVEX_VERSION, 0), 0u)
            << version.output;

        const std::string page = kMan + "/man1/" + program + ".1";
        const Outcome render = run("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z " + quoted(page));
        EXPECT_EQ(render.exitCode, 0);
        EXPECT_EQ(render.output, "") << "groff warns";

        const std::string source = unescapedRoff(readText(page));
        const std::string help =
            run("env -u DISPLAY -u QT_QPA_PLATFORM LANGUAGE=en " + quoted(binary) + " --help")
                .output;
        int options = 0;
        for (const std::string& option : optionsIn(help)) {
            ++options;
            EXPECT_NE(source.find(option), std::string::npos) << option << " is not in " << page;
        }
        EXPECT_GE(options, 3) << help;
    }
}

// File > Open Example lists the examples from beside the build tree's programs and from an
// installed program's share folder.
TEST(Install, ExamplesAreFoundWhereTheProgramLies) {
    QStringList installed, built;
    for (const char* example : kExamples) {
        installed << QString::fromStdString(kShare + "/quorvex/examples/" + example);
        built << QDir::cleanPath(QStringLiteral(QUORVEX_BUILD_BIN "/../examples/") +
                                 QLatin1String(example));
    }
    EXPECT_EQ(exampleProjects(exampleFolders(QString::fromStdString(kBin))), installed);
    EXPECT_EQ(exampleProjects(exampleFolders(QStringLiteral(QUORVEX_BUILD_BIN))), built);
    EXPECT_TRUE(exampleProjects(exampleFolders(QDir::tempPath() + "/no-such-program")).isEmpty());
}

// The type Qt's QMimeDatabase gives each file, asked by a program of its own with only `dataDirs`
// (and no home) to look in.
std::map<std::string, std::string> mimeTypesOf(const std::vector<std::string>& files,
                                               const std::string& dataDirs) {
    std::string command = "env XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=" + quoted(dataDirs) + " " +
                          quoted(QUORVEX_MIMETYPE_OF);
    for (const std::string& f : files) command += " " + quoted(f);
    const Outcome r = run(command);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, std::string> types;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        if (const auto space = line.rfind(' '); space != std::string::npos)
            types[line.substr(0, space)] = line.substr(space + 1);
    return types;
}

// Projects in both forms and under any name, and an XML file that is none, to ask about.
class MimeFiles : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* example : kExamples) projects.push_back(examplePath(example));
        // Copies without an ending, of either form.
        for (const auto& [from, to] : {std::pair{"feature-film-dvd9.qvxproj", "film"},
                                       std::pair{"slideshow-dvd5.xml", "slides"}}) {
            withoutEnding.push_back(path(to));
            fs::copy_file(examplePath(from), withoutEnding.back());
        }
        otherXml = path("other.xml");
        std::ofstream(otherXml)
            << "<?xml version=\"1.0\"?>\n<notAProject><quorvex/></notAProject>\n";
    }
    std::string path(const char* name) const {
        return dir_.filePath(QLatin1String(name)).toStdString();
    }
    static std::string examplePath(const char* name) {
        return std::string(QUORVEX_SOURCE_DIR "/resources/examples/") + name;
    }

    std::vector<std::string> projects, withoutEnding;
    std::string otherXml;

  private:
    QTemporaryDir dir_;
};

constexpr const char* kProjectType = "application/x-quorvex-project";

// Installed as a distribution installs it (into /usr, beside the system's own types): a file
// manager knows every example, the .xml form and a copy without an ending for a project, by
// their content where the name does not tell, and an XML file with another root for XML.
TEST_F(MimeFiles, PackagedUnderUsrByNameAndByContent) {
    const std::string share = QUORVEX_INSTALL_ROOT "/usr/share";
    ASSERT_TRUE(fs::is_regular_file(share + "/mime/mime.cache")) << "update-mime-database ran";
    std::vector<std::string> files = projects;
    files.insert(files.end(), withoutEnding.begin(), withoutEnding.end());
    files.push_back(otherXml);
    const auto types = mimeTypesOf(files, share);
    for (const std::string& f : projects) EXPECT_EQ(types.at(f), kProjectType) << f;
    for (const std::string& f : withoutEnding) EXPECT_EQ(types.at(f), kProjectType) << f;
    EXPECT_EQ(types.at(otherXml), "application/xml");
}

// Installed into a prefix of its own (~/.local, /usr/local), in front of the system's types: the
// project form is known by its name, and no other XML file is taken for a project.
TEST_F(MimeFiles, InAPrefixOfItsOwnOtherXmlStaysXml) {
    ASSERT_TRUE(fs::is_regular_file(kShare + "/mime/mime.cache")) << "update-mime-database ran";
    std::vector<std::string> files = projects;
    files.push_back(otherXml);
    const auto types = mimeTypesOf(files, kShare + ":/usr/share");
    for (const std::string& f : projects) {
        if (f.ends_with(".qvxproj")) {
            EXPECT_EQ(types.at(f), kProjectType) << f;
        }
    }
    EXPECT_EQ(types.at(otherXml), "application/xml");
    // The packaged database has the .xml glob; this one must not.
    EXPECT_EQ(readText(kShare + "/mime/packages/quorvex.xml").find("pattern=\"*.xml\""),
              std::string::npos);
    EXPECT_NE(readText(QUORVEX_INSTALL_ROOT "/usr/share/mime/packages/quorvex.xml")
                  .find("pattern=\"*.xml\""),
              std::string::npos);
}

} // namespace

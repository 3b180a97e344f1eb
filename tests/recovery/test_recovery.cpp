#include "recovery/recoverystore.h"

#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace recovery;

namespace {

// The calculation of a window with unsaved changes: the feature-film example, edited.
ProjectModel editedProject() {
    OpenSaveProject::LoadResult r = OpenSaveProject::readProjectFile(
        std::string(QUORVEX_SOURCE_DIR) + "/resources/examples/feature-film-dvd9.qvxproj");
    EXPECT_TRUE(r.ok()) << r.error.oneLine();
    ProjectModel m = *r.model;
    m.row(0).ContentName = "Main <Feature> & \xE2\x80\xAE"
                           "cut";
    m.NameEFAuthor.clear(); // Save writes "Unknown" for it
    return m;
}

// What Save would write for a calculation, with a fixed date.
std::string savedBytes(const ProjectModel& m) {
    return OpenSaveProject::projectFormText(m, "DATE");
}

std::vector<QString> idsOf(const std::vector<CopyInfo>& copies) {
    std::vector<QString> ids;
    for (const CopyInfo& c : copies) ids.push_back(c.id);
    return ids;
}

class Recovery : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_recovery";
        static char* argv[] = {name, nullptr};
        // Named as the program names itself, which is not the executable's name: the locks must
        // still tell a running window from one that is gone.
        static QCoreApplication* app = new QCoreApplication(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quorvex"));
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvex"));
        (void)app;
    }
    QString folder() const { return dir_.path() + QStringLiteral("/recovery"); }
    QStringList files() const {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(Recovery, CopyIsWrittenBesideItsPathTitleAndTime) {
    const ProjectModel m = editedProject();
    RecoveryCopy copy(folder());
    EXPECT_FALSE(copy.exists());
    EXPECT_TRUE(files().isEmpty()); // nothing before the first write
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    ASSERT_FALSE(
        copy.write(m, QStringLiteral("/films/feature.qvxproj"), QStringLiteral("feature.qvxproj")));
    EXPECT_TRUE(copy.exists());
    const QString id = copy.id();
    EXPECT_EQ(files(), QStringList({id + ".info", id + ".lock", id + ".qvxproj"}));
    EXPECT_EQ(QFileInfo(folder()).permissions() & 0x0077, 0); // for the user's eyes only

    // A window that is gone leaves it behind, to be offered with what was kept beside it.
    copy.~RecoveryCopy();
    new (&copy) RecoveryCopy(folder());
    const std::vector<CopyInfo> copies = RecoveryStore(folder()).orphanedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].id, id);
    EXPECT_EQ(copies[0].originalPath, QStringLiteral("/films/feature.qvxproj"));
    EXPECT_EQ(copies[0].title, QStringLiteral("feature.qvxproj"));
    EXPECT_GE(copies[0].writtenAt, before);
    EXPECT_LE(copies[0].writtenAt, QDateTime::currentDateTimeUtc());
}

TEST_F(Recovery, RecoverGivesTheExactProject) {
    const ProjectModel m = editedProject();
    QString id;
    {
        RecoveryCopy copy(folder());
        ASSERT_FALSE(copy.write(m, QStringLiteral("/films/feature.qvxproj"), QStringLiteral("t")));
        id = copy.id();
    }
    RecoveryStore store(folder());
    Recovered r = store.take(id, ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(savedBytes(*r.model), savedBytes(m));
    EXPECT_EQ(r.model->row(0).ContentName, m.row(0).ContentName);
    EXPECT_EQ(r.info.originalPath, QStringLiteral("/films/feature.qvxproj"));

    // The copy is now the new window's: no one else is offered it, and it goes on being
    // replaced under the same id until its window saves.
    EXPECT_TRUE(store.orphanedCopies().empty());
    ASSERT_TRUE(r.copy);
    EXPECT_EQ(r.copy->id(), id);
    ProjectModel edited = *r.model;
    edited.row(1).AnzahlVideo = 7;
    ASSERT_FALSE(r.copy->write(edited, r.info.originalPath, r.info.title));
    EXPECT_EQ(files().size(), 3);
    r.copy->remove(); // saved
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(store.orphanedCopies().empty());
}

TEST_F(Recovery, ARunningWindowsCopyIsNeverTaken) {
    RecoveryCopy mine(folder());
    ASSERT_FALSE(mine.write(editedProject(), QString(), QStringLiteral("Empty Calculation")));
    RecoveryStore other(folder());
    EXPECT_TRUE(other.orphanedCopies().empty());
    EXPECT_FALSE(other.take(mine.id(), ProjectModel{}).ok());
    EXPECT_FALSE(other.discard(mine.id()));
    EXPECT_TRUE(mine.exists());
    // Nor does a second copy object with the same folder disturb it.
    RecoveryCopy second(folder());
    ASSERT_FALSE(second.write(editedProject(), QString(), QStringLiteral("Second")));
    EXPECT_TRUE(other.orphanedCopies().empty());
}

// Another process: while it runs its copy is not offered; once it is killed, the copy is.
TEST_F(Recovery, CopyOfAKilledWindowIsOfferedAndTheExactProjectComesBack) {
    const ProjectModel m = editedProject();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        RecoveryCopy copy(folder());
        const bool written = !copy.write(m, QStringLiteral("/films/a.qvxproj"), "a.qvxproj");
        const QByteArray id = copy.id().toUtf8();
        if (!written || ::write(ready[1], id.constData(), id.size()) != id.size()) ::_exit(1);
        ::pause(); // until killed, as a window that crashes
        ::_exit(0);
    }
    ::close(ready[1]);
    char buf[64] = {};
    const ssize_t n = ::read(ready[0], buf, sizeof buf);
    ::close(ready[0]);
    ASSERT_GT(n, 0);
    const QString id = QString::fromUtf8(buf, static_cast<int>(n));

    RecoveryStore store(folder());
    EXPECT_TRUE(store.orphanedCopies().empty());
    EXPECT_FALSE(store.take(id, ProjectModel{}).ok());

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(idsOf(store.orphanedCopies()), std::vector<QString>{id});
    Recovered r = store.take(id, ProjectModel{});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(savedBytes(*r.model), savedBytes(m));
    EXPECT_EQ(r.info.title, QStringLiteral("a.qvxproj"));
}

TEST_F(Recovery, DiscardRemovesLaterKeeps) {
    QString keep, drop;
    {
        RecoveryCopy a(folder()), b(folder());
        ASSERT_FALSE(a.write(editedProject(), QString(), QStringLiteral("keep")));
        ASSERT_FALSE(b.write(editedProject(), QString(), QStringLiteral("drop")));
        keep = a.id();
        drop = b.id();
    }
    RecoveryStore store(folder());
    ASSERT_EQ(store.orphanedCopies().size(), 2u);
    EXPECT_TRUE(store.discard(drop));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/" + drop + ".qvxproj"));
    // "Later": nothing is done, and the next start offers the copy again.
    EXPECT_EQ(idsOf(RecoveryStore(folder()).orphanedCopies()), std::vector<QString>{keep});
    EXPECT_EQ(files().size(), 2); // the kept copy's project and side file, no lock
}

TEST_F(Recovery, CopiesAreOfferedNewestFirstAndAnUnreadableOneStays) {
    QString older, newer;
    {
        RecoveryCopy a(folder());
        ASSERT_FALSE(a.write(editedProject(), QString(), QStringLiteral("older")));
        older = a.id();
        ::usleep(5000);
        RecoveryCopy b(folder());
        ASSERT_FALSE(b.write(editedProject(), QString(), QStringLiteral("newer")));
        newer = b.id();
    }
    RecoveryStore store(folder());
    EXPECT_EQ(idsOf(store.orphanedCopies()), (std::vector<QString>{newer, older}));

    QFile damaged(folder() + "/" + older + ".qvxproj");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<quorvexProject>");
    damaged.close();
    const Recovered r = store.take(older, ProjectModel{});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Error while loading File")))
        << r.error.toStdString();
    EXPECT_EQ(store.orphanedCopies().size(), 2u);
}

TEST_F(Recovery, DefaultFolderIsInTheProgramsDataFolder) {
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit());
    const QString folder = defaultFolder();
    qputenv("XDG_DATA_HOME", before);
    EXPECT_EQ(folder, dir_.path() + QStringLiteral("/Quorvex/Quorvex/recovery"));
}

// What may be planted in the folder in place of a copy's file: a link (to the user's own file), a
// FIFO, another user's file. Each is refused, and the file a link names stays as it was.
TEST_F(Recovery, PlantedFilesAreNeitherWrittenNorReadThrough) {
    struct Plant {
        const char* what;
        std::function<bool(const QByteArray& at, const QByteArray& victim)> make;
    };
    const Plant plants[] = {
        {"link",
         [](const QByteArray& at, const QByteArray& victim) { return ::symlink(victim, at) == 0; }},
        {"fifo", [](const QByteArray& at, const QByteArray&) { return ::mkfifo(at, 0600) == 0; }},
        {"another user's file",
         [](const QByteArray& at, const QByteArray&) {
             QFile f(QFile::decodeName(at));
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1 &&
                    ::chown(at.constData(), 4242, 4242) == 0;
         }},
    };
    const QByteArray victim = QFile::encodeName(dir_.filePath(QStringLiteral("victim.qvxproj")));
    for (const Plant& p : plants)
        for (const char* ending : {".qvxproj", ".info"}) {
            SCOPED_TRACE(std::string(p.what) + " as " + ending);
            QDir(folder()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder()));
            QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            {
                QFile v(QFile::decodeName(victim));
                ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
                v.write("the user's own file");
            }
            RecoveryCopy copy(folder());
            const QByteArray at = QFile::encodeName(folder() + '/' + copy.id() + ending);
            ASSERT_TRUE(p.make(at, victim));
            const auto error = copy.write(editedProject(), QString(), QStringLiteral("t"));
            ASSERT_TRUE(error.has_value());
            QFile v(QFile::decodeName(victim));
            ASSERT_TRUE(v.open(QIODevice::ReadOnly));
            EXPECT_EQ(v.readAll(), QByteArray("the user's own file"));
        }

    // A copy left by a window that is gone, its project file then replaced: not taken.
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        QDir(folder()).removeRecursively();
        QString id;
        {
            RecoveryCopy copy(folder());
            ASSERT_FALSE(copy.write(editedProject(), QString(), QStringLiteral("t")));
            id = copy.id();
        }
        const QByteArray at = QFile::encodeName(folder() + '/' + id + ".qvxproj");
        ASSERT_EQ(::unlink(at.constData()), 0);
        ASSERT_TRUE(p.make(
            at, QFile::encodeName(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/examples/"
                                                                    "feature-film-dvd9.qvxproj"))));
        const Recovered r = RecoveryStore(folder()).take(id, ProjectModel{});
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.isEmpty());
    }
}

// The folder is made for the user alone; one open to others, another user's, or a link to a
// folder is refused for writing and offering alike.
TEST_F(Recovery, AFolderNotTheUsersAloneIsRefused) {
    {
        RecoveryCopy copy(folder());
        ASSERT_FALSE(copy.write(editedProject(), QString(), QStringLiteral("t")));
    }
    ASSERT_EQ(QFileInfo(folder()).permissions() & 0x0077, 0);
    ASSERT_EQ(RecoveryStore(folder()).orphanedCopies().size(), 1u);
    const QByteArray path = QFile::encodeName(folder());
    const QString linked = dir_.filePath(QStringLiteral("linked"));
    ASSERT_EQ(::symlink(path.constData(), QFile::encodeName(linked).constData()), 0);
    struct Case {
        const char* what;
        QString folder;
        std::function<void()> make, undo;
    };
    const Case cases[] = {
        {"open to others", folder(), [&] { ::chmod(path, 0755); }, [&] { ::chmod(path, 0700); }},
        {"open to the group", folder(), [&] { ::chmod(path, 0730); }, [&] { ::chmod(path, 0700); }},
        {"another user's", folder(), [&] { ::chown(path, 4242, 4242); },
         [&] { ::chown(path, ::geteuid(), ::getegid()); }},
        {"a link", linked, [] {}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_TRUE(folderProblem(c.folder).has_value());
        EXPECT_TRUE(RecoveryStore(c.folder).orphanedCopies().empty());
        RecoveryCopy copy(c.folder);
        EXPECT_TRUE(copy.write(editedProject(), QString(), QStringLiteral("t")).has_value());
        c.undo();
    }
    EXPECT_FALSE(folderProblem(folder()).has_value());
    EXPECT_EQ(RecoveryStore(folder()).orphanedCopies().size(), 1u);
}

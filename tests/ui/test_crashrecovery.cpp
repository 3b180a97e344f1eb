// Crash recovery in the window: the recovery copy follows the unsaved changes; a window that
// crashed (a child process killed with SIGKILL) leaves its copy, which the next start offers with
// Recover, Discard and Later; the recovered calculation is exactly the crashed one, and the start
// does not open its file over it. Also the names around it: a title shows a file's name as it
// is, and a file name that is not UTF-8 opens.

#include "opensavefixture.h"

#include "recovery/recoverystore.h"
#include "ui/commands/crashrecovery.h"
#include "ui/commands/systemfilename.h"
#include "ui/dialogs/recoverdialog.h"
#include "ui/document.h"

#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <unistd.h>

using namespace editfixture;
using namespace opensavefixture;

namespace {

const char* const kCrashChild = "--crash-child";
// A name the file form must carry as it is.
const char* const kCrashedName = "Main <Feature> & \xE2\x80\xAE"
                                 "cut";

Window1::Options recoveringOptions(const QString& folder) {
    Window1::Options o = fixedOptions(ProjectModel::kDefaultMaxIndex);
    o.recoveryFolder = folder;
    return o;
}

QByteArray projectText(const ProjectModel& m) {
    return QByteArray::fromStdString(OpenSaveProject::projectFormText(m, "-"));
}

// A folder's files by their bytes.
QList<QByteArray> filesIn(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names << QByteArray(e->d_name);
        ::closedir(d);
    }
    return names;
}

// Offers the copies of `folder` with `w` taking the one recovered; whether one was.
bool offerInto(Window1& w, const QString& folder) {
    return crashrecovery::offerOrphanedCopies(
               folder, &w, w.project(),
               [&w](const recovery::CopyInfo&) -> Document& { return w.document(); }) > 0;
}

QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.qvxproj")}, QDir::Files);
}

// The child: opens `path`, changes it, waits for its copy, writes beside `path` what Save would
// have written, and dies as a crash does.
int crashChild(const QString& folder, const QString& path) {
    auto w = windowfixture::makeWindow(recoveringOptions(folder));
    if (!w->openSave()->openFile(path, OpenSave::Unsaved::Replace)) return 2;
    w->edits().apply(Edit::typed(EditKind::Name, 0, kCrashedName));
    w->edits().apply(Edit::typed(EditKind::Count, 1, "4"));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(w->document().recoveryCopyPath()) && t.elapsed() < 30000)
        QTest::qWait(50);
    if (!writeAll(path + QStringLiteral(".expected"), projectText(w->project()))) return 3;
    std::fflush(nullptr);
    std::raise(SIGKILL);
    return 4;
}

// Answers the recovery dialogs that show, each within 0.3 s of the last: notes what the first
// lists and how many showed, clicks the next of `buttons` in each.
struct DialogAnswer {
    QStringList listed;
    bool shown = false;
    int dialogs = 0;
};
std::shared_ptr<DialogAnswer> answerRecoverDialogs(QStringList buttons) {
    auto seen = std::make_shared<DialogAnswer>();
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, buttons, seen]() mutable {
        auto* d = qobject_cast<RecoverDialog*>(QApplication::activeModalWidget());
        if (d && !buttons.isEmpty()) {
            auto* list = part<QListWidget>(d, QStringLiteral("copyList"));
            if (!seen->shown)
                for (int i = 0; i < list->count(); ++i) seen->listed << list->item(i)->text();
            seen->shown = true;
            ++seen->dialogs;
            part<QPushButton>(d, buttons.takeFirst())->click();
            waited->restart();
        }
        if (buttons.isEmpty() || waited->elapsed() > 300) {
            poll->stop();
            poll->deleteLater();
            delete waited;
        }
    });
    poll->start(10);
    return seen;
}
std::shared_ptr<DialogAnswer> answerRecoverDialog(const QString& button) {
    return answerRecoverDialogs({button});
}

App& app() {
    return *qobject_cast<App*>(qApp);
}

} // namespace

class TestCrashRecovery : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder() const { return dir_->filePath(QStringLiteral("recovery")); }
    QString planCopy(const char* name = "plan.qvxproj") {
        return copyInto(dir_->path(), example("feature-film-dvd9.qvxproj"),
                        QString::fromLatin1(name));
    }

    // A child window that crashed with unsaved changes to `path`.
    void crashWith(const QString& path) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kCrashChild), folder(), path});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(copiesIn(folder()).size(), 1);
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
    }
    void init() {
        script().reset();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { QCOMPARE(script().unscripted, 0); }

    // Due after a pause in the changes, never later than kRecoveryLatestMs after the first change
    // not in the copy: the schedule read from a clock the test moves, so no load on the machine
    // changes the outcome.
    void copyIsDueAfterAPauseButNeverLate() {
        auto w = makeWindow(recoveringOptions(folder()));
        qint64 now = 1000000;
        w->document().setRecoveryClock([&now] { return now; });
        QCOMPARE(w->document().recoveryDueInMs(), -1);
        const int quiet = Document::kRecoveryQuietMs, latest = Document::kRecoveryLatestMs;
        struct Step {
            qint64 at; // ms after the first change
            int due;
        };
        // Changes every second: each one puts the copy off by the pause, until the latest time.
        for (const Step& s :
             {Step{0, quiet}, Step{1000, quiet}, Step{2000, quiet}, Step{3500, latest - 3500},
              Step{4400, latest - 4400}, Step{4600, 0}}) {
            now = 1000000 + s.at;
            w->edits().apply(Edit::typed(EditKind::Name, 0, "x" + std::to_string(s.at)));
            QCOMPARE(w->document().recoveryDueInMs(), s.due);
        }
        w->document().writeRecoveryCopy();
        QCOMPARE(w->document().recoveryDueInMs(), -1);
        // The next change starts a new wait.
        now += 10000;
        changeCount(*w);
        QCOMPARE(w->document().recoveryDueInMs(), quiet);
    }

    // Written with what Save would write; gone when nothing is unsaved.
    void copyFollowsTheUnsavedChanges() {
        auto w = makeWindow(recoveringOptions(folder()));
        const QString path = planCopy();
        QVERIFY(w->openSave()->openFile(path, OpenSave::Unsaved::Replace));
        const QString copy = w->document().recoveryCopyPath();
        QVERIFY(!QFile::exists(copy));

        // The timer writes it (how soon is the schedule's test above).
        changeCount(*w);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 60000);
        QCOMPARE(withoutDate(readAll(copy)), withoutDate(projectText(w->project())));
        QCOMPARE(QFileInfo(folder()).permissions() & 0x0077, QFile::Permissions());

        // While the window lives, another window of the same folder neither offers nor takes it.
        {
            auto second = makeWindow(recoveringOptions(folder()));
            const auto seen = answerRecoverDialog(QStringLiteral("recoverButton"));
            QVERIFY(!offerInto(*second, folder()));
            QTest::qWait(400);
            QVERIFY(!seen->shown);
            QCoreApplication::processEvents();
        }
        QVERIFY(QFile::exists(copy));

        // Undone back to the saved state: nothing left to recover.
        QUndoStack* undo = w->edits().undoStack();
        undo->setIndex(0);
        QVERIFY(!w->edits().isModified());
        QVERIFY(!QFile::exists(copy));
        undo->redo();
        w->document().writeRecoveryCopy();
        QVERIFY(QFile::exists(copy));
        QVERIFY(w->openSave()->save());
        QVERIFY(!QFile::exists(copy));
        QVERIFY(copiesIn(folder()).isEmpty());

        // A window that ends after its changes were settled ("Don't Save") leaves nothing.
        changeCount(*w, QStringLiteral("5"));
        w->document().writeRecoveryCopy();
        QVERIFY(QFile::exists(copy));
        w.reset();
        QVERIFY(copiesIn(folder()).isEmpty());
    }

    void crashedWindowIsOffered_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Recover") << QStringLiteral("recoverButton");
        QTest::newRow("Discard") << QStringLiteral("discardButton");
        QTest::newRow("Later") << QStringLiteral("laterButton");
    }
    void crashedWindowIsOffered() {
        QFETCH(QString, button);
        const QString path = planCopy();
        const QByteArray original = readAll(path);
        crashWith(path);
        if (QTest::currentTestFailed()) return;
        const QByteArray expected = readAll(path + QStringLiteral(".expected"));
        QVERIFY(!expected.isEmpty());

        auto w = makeWindow(recoveringOptions(folder()));
        const ProjectModel fresh = w->project();
        const auto seen = answerRecoverDialog(button);
        const bool recovered = offerInto(*w, folder());
        QVERIFY(seen->shown);
        QCOMPARE(seen->listed.size(), 1);
        QVERIFY2(seen->listed[0].startsWith(QStringLiteral("plan.qvxproj, last changed ")),
                 qPrintable(seen->listed[0]));
        QCOMPARE(recovered, button == QStringLiteral("recoverButton"));
        QCOMPARE(readAll(path), original); // nothing written to the file yet

        if (button == QStringLiteral("recoverButton")) {
            QCOMPARE(withoutDate(projectText(w->project())), withoutDate(expected));
            QVERIFY(w->edits().isModified());
            QCOMPARE(w->document().name(), QStringLiteral("plan.qvxproj"));
            QCOMPARE(w->document().filePath(), path);
            // Undo has nothing that would make it the saved file again.
            QVERIFY(!w->edits().undoStack()->canUndo());
            // Taken by this window: no other start offers it, and Save goes to the file.
            QVERIFY(recovery::RecoveryStore(folder()).orphanedCopies().empty());
            QVERIFY(w->openSave()->save());
            QCOMPARE(withoutDate(readAll(path)), withoutDate(expected));
            QVERIFY(copiesIn(folder()).isEmpty());
        } else if (button == QStringLiteral("discardButton")) {
            QVERIFY(w->project() == fresh);
            QVERIFY(!w->edits().isModified());
            QVERIFY(copiesIn(folder()).isEmpty());
        } else {
            QVERIFY(w->project() == fresh);
            QCOMPARE(copiesIn(folder()).size(), 1);
            // Offered again at the next start.
            auto next = makeWindow(recoveringOptions(folder()));
            const auto again = answerRecoverDialog(QStringLiteral("discardButton"));
            QVERIFY(!offerInto(*next, folder()));
            QCOMPARE(again->listed, seen->listed);
            QVERIFY(copiesIn(folder()).isEmpty());
        }
    }

    // A recovered calculation that was never saved keeps its title, and Save asks for a file. The
    // list names it by its project's name.
    void untitledCalculationIsRecovered() {
        {
            recovery::RecoveryCopy copy(folder());
            ProjectModel m = makeWindow()->project();
            m.row(0).ContentName = "Extras";
            m.NameEFProjet = "Summer Concert";
            QVERIFY(!copy.write(m, QString(), QStringLiteral("Empty Calculation")));
        } // its window is gone
        auto w = makeWindow(recoveringOptions(folder()));
        const auto seen = answerRecoverDialog(QStringLiteral("recoverButton"));
        QVERIFY(offerInto(*w, folder()));
        QCOMPARE(seen->listed.size(), 1);
        QVERIFY2(seen->listed[0].startsWith(QStringLiteral("Summer Concert, last changed ")),
                 qPrintable(seen->listed[0]));
        QCOMPARE(w->project().row(0).ContentName, std::string("Extras"));
        QCOMPARE(w->document().filePath(), QString());
        QCOMPARE(w->document().name(), QStringLiteral("Empty Calculation"));
        const QString target = dir_->filePath(QStringLiteral("extras.qvxproj"));
        script().savePaths << target;
        QVERIFY(w->openSave()->save());
        QCOMPARE(script().suggestions.size(), 1);
        QVERIFY(readAll(target).contains("Extras"));
        QVERIFY(copiesIn(folder()).isEmpty());
    }

    // The start with a recovery copy and a file, as main() makes it: a copy of the file named on
    // the command line (or opened by the desktop) is what the window shows, with no question and
    // the file not opened over it; a copy of another file leaves that file its own window.
    void startWithACopyAndAFile_data() {
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<bool>("fromDesktop");
        QTest::newRow("same file, command line") << true << false;
        QTest::newRow("same file, desktop") << true << true;
        QTest::newRow("other file, command line") << false << false;
        QTest::newRow("other file, desktop") << false << true;
    }
    void startWithACopyAndAFile() {
        QFETCH(bool, sameFile);
        QFETCH(bool, fromDesktop);
        const QString path = planCopy();
        crashWith(path);
        if (QTest::currentTestFailed()) return;
        const QByteArray expected = readAll(path + QStringLiteral(".expected"));
        const QString other = planCopy("other.qvxproj");
        const QString opened = sameFile ? path : other;

        app().setRecoveryFolder(folder());
        app().openWindow();
        const auto seen = answerRecoverDialog(QStringLiteral("recoverButton"));
        QVERIFY(app().offerRecovery());
        if (fromDesktop) {
            QFileOpenEvent event(opened);
            QCoreApplication::sendEvent(&app(), &event);
        } else {
            app().openArguments({opened});
        }
        const QList<Window1*> windows = app().windows();
        QCOMPARE(windows.size(), sameFile ? 1 : 2);
        Window1* recovered = windows[0];
        QCOMPARE(withoutDate(projectText(recovered->project())), withoutDate(expected));
        QVERIFY(recovered->edits().isModified());
        QCOMPARE(recovered->document().filePath(), path);
        QCOMPARE(script().questions, QStringList()); // nothing asked about saving
        if (!sameFile) {
            QCOMPARE(windows[1]->document().filePath(), other);
            QVERIFY(!windows[1]->edits().isModified());
        }
        for (Window1* w : windows) delete w;
        QVERIFY(copiesIn(folder()).isEmpty());
    }

    // Several copies: each one the user recovers comes back in a window of its own.
    void everyChosenCopyOpensInItsOwnWindow() {
        const char* names[] = {"Summer Concert", "Winter Ballet", "Spring Gala"};
        for (const char* name : names) {
            recovery::RecoveryCopy copy(folder());
            ProjectModel m = makeWindow()->project();
            m.NameEFProjet = name;
            QVERIFY(!copy.write(m, QString(), QStringLiteral("Empty Calculation")));
        }
        app().setRecoveryFolder(folder());
        app().openWindow();
        const auto seen =
            answerRecoverDialogs({QStringLiteral("recoverButton"), QStringLiteral("recoverButton"),
                                  QStringLiteral("laterButton")});
        QVERIFY(app().offerRecovery());
        QCOMPARE(seen->dialogs, 3);
        QCOMPARE(seen->listed.size(), 3);
        const QList<Window1*> windows = app().windows();
        QCOMPARE(windows.size(), 2);
        QStringList recovered;
        for (Window1* w : windows) {
            QVERIFY(w->edits().isModified());
            recovered << QString::fromStdString(w->project().NameEFProjet);
        }
        QCOMPARE(recovered.size(), 2);
        QVERIFY(recovered[0] != recovered[1]);
        for (Window1* w : windows) delete w;
        // The one left for later is offered at the next start.
        QCOMPARE(recovery::RecoveryStore(folder()).orphanedCopies().size(), std::size_t(1));
    }

    // A recovery folder others could write to is refused with a message, and nothing is offered.
    void aFolderOpenToOthersIsRefused() {
        {
            recovery::RecoveryCopy copy(folder());
            QVERIFY(!copy.write(makeWindow()->project(), QString(), QStringLiteral("x")));
        }
        QFile::setPermissions(folder(),
                              QFile::permissions(folder()) | QFile::ReadOther | QFile::ExeOther);
        app().setRecoveryFolder(folder());
        Window1* w = app().openWindow();
        const auto seen = answerRecoverDialog(QStringLiteral("recoverButton"));
        QVERIFY(!app().offerRecovery());
        QTest::qWait(350);
        QVERIFY(!seen->shown);
        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].contains(QStringLiteral("not yours alone")),
                 qPrintable(script().messages[0]));
        delete w;
    }

    // The title bar shows a file's name as it is, with the mark after it only when modified.
    void titleShowsTheNameAsItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("plan.qvxproj");
        QTest::newRow("placeholder") << QStringLiteral("a[*]b.qvxproj");
        QTest::newRow("two") << QStringLiteral("[*][*]x.qvxproj");
    }
    void titleShowsTheNameAsItIs() {
        QFETCH(QString, name);
        auto w = showWindow();
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("Empty Calculation"));
        changeCount(*w);
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("Empty Calculation*"));
        w->edits().markSaved();
        const QString path = planCopy(name.toUtf8().constData());
        QVERIFY(w->openSave()->openFile(path, OpenSave::Unsaved::Replace));
        QCOMPARE(w->windowHandle()->title(), name);
        QCOMPARE(w->document().name(), name);
        changeCount(*w);
        QCOMPARE(w->windowHandle()->title(), name + QLatin1Char('*'));
        QCOMPARE(w->document().name(), name);
        w->edits().markSaved();
    }

    // Names as the system gives them: bytes that are not UTF-8 survive the way there and back.
    void fileNamesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("plan.qvxproj");
        QTest::newRow("utf8") << QByteArray("Pl\xC3\xA4n \xE2\x80\xAE.qvxproj");
        QTest::newRow("latin1") << QByteArray("Pl\xE4n.qvxproj");
        QTest::newRow("lone byte") << QByteArray("\xFF.qvxproj");
        QTest::newRow("cut sequence") << QByteArray("a\xE2\x80.qvxproj");
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xB2\x80.qvxproj");
    }
    void fileNamesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        const QString name = fileNameFromSystem(bytes);
        QCOMPARE(systemFileName(name), bytes);
        if (QString::fromUtf8(bytes).toUtf8() == bytes) QCOMPARE(name, QString::fromUtf8(bytes));

        // Opened from the command line and saved back to the same file.
        const QByteArray folder = QFile::encodeName(dir_->path()) + '/';
        QVERIFY(writeAll(QFile::decodeName(folder) + QStringLiteral("source"),
                         readAll(example("concert-hd30.qvxproj"))));
        QVERIFY(::rename((folder + "source").constData(), (folder + bytes).constData()) == 0);
        auto w = makeWindow();
        QVERIFY(w->openSave()->openFile(fileNameFromSystem(folder + bytes)));
        changeCount(*w);
        QVERIFY(w->openSave()->save());
        // The same file, and no second one under a mangled name (QDir cannot list such names).
        QCOMPARE(filesIn(folder), QList<QByteArray>({bytes}));
        const OpenSaveProject::LoadResult saved =
            OpenSaveProject::readProjectFile((folder + bytes).toStdString());
        QVERIFY(saved.ok());
        QCOMPARE(saved.model->row(0).AnzahlVideo, 3);
        ::unlink((folder + bytes).constData()); // QTemporaryDir cannot remove it
        QCOMPARE(script().messages, QStringList());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == kCrashChild)
        return crashChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestCrashRecovery t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_crashrecovery.moc"

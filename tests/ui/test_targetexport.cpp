// File > Export Encoder Targets...: the save dialog's file types and suggested names, each format
// written as the engine makes it (scripts with their run bit), and the messages for a project
// without video and for a file that cannot be written.

#include "opensavefixture.h"

#include "engine/targetformats.h"
#include "ui/commands/targetexport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

using namespace editfixture;
using namespace opensavefixture;

// Registers the enum with Qt's meta-type system, which lets QTest::addColumn and QFETCH carry a
// TargetFormat as a data column.
Q_DECLARE_METATYPE(TargetFormat)

namespace {

// Returns the permission bits plus setuid, setgid and sticky (mask 07777), or 0 when stat fails,
// so a file that was never written never matches 0644 or 0755.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

class TestTargetExport : public QObject {
    Q_OBJECT
  private:
    // Checked in initTestCase; every test depends on it being valid.
    windowfixture::PrivateHome home_;
    // A fresh folder from init for each test, so no file from an earlier row is still there.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Window1> w_;
    // One entry per call to the scripted dialog; an empty list means the export never asked for a
    // file.
    QStringList dialogProjects_; // what the dialog was given
    // What the scripted dialog returns; init clears it, so an unset answer returns an empty
    // optional.
    std::optional<TargetExport::Choice> answer_;
    // What setDialog returned when initTestCase cleared the dialog;
    // dialogOffersEveryFormatBesideTheProject installs it again to drive the real file dialog.
    TargetExport::Dialog platform_;

    // A path inside the current test's temporary folder, e.g. at("t.csv") gives "<dir>/t.csv".
    QString at(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    // The window with the feature film open from the test's folder.
    void openFeatureFilm() {
        // The copy puts the project's path in dir_, and the dialog tests expect that folder and
        // file name.
        const QString path = copyInto(dir_->path(), example("feature-film-dvd9.qvxproj"),
                                      QStringLiteral("feature-film-dvd9.qvxproj"));
        // Replace lets the open go ahead without asking about the new window's unsaved state.
        QVERIFY(w_->openSave()->openFile(path, OpenSave::Unsaved::Replace));
    }
    void useScriptedDialog() {
        // Records which project the dialog was opened for and answers with answer_ as it is when
        // the dialog is called, not when it was installed.
        TargetExport::setDialog([this](QWidget*, const QString& project) {
            dialogProjects_ << project;
            return answer_;
        });
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
        ::umask(022);
        // Installs an empty dialog and keeps the one it replaced.
        platform_ = TargetExport::setDialog({});
    }
    void init() {
        // Clears the scripted message state, so messages and the unscripted count start empty in
        // each test.
        script().reset();
        dialogProjects_.clear();
        answer_.reset();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // A new window per test, so a project opened in one test never reaches the next.
        w_ = showWindow();
        useScriptedDialog();
    }
    void cleanup() {
        w_.reset();
        // A nonzero count means some dialog came up that the test gave no answer for.
        QCOMPARE(script().unscripted, 0);
    }

    void eachFormatIsWrittenAsTheEngineMakesIt_data() {
        QTest::addColumn<TargetFormat>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        // Under the umask of 022 set in initTestCase, data files come out 0644 and scripts 0755.
        QTest::newRow("csv") << TargetFormat::Csv << "t.csv" << 0644;
        QTest::newRow("json") << TargetFormat::Json << "t.json" << 0644;
        QTest::newRow("ffmpeg") << TargetFormat::Ffmpeg << "encode.sh" << 0755;
        QTest::newRow("handbrake") << TargetFormat::HandBrake << "hb.sh" << 0755;
    }
    void eachFormatIsWrittenAsTheEngineMakesIt() {
        QFETCH(TargetFormat, format);
        QFETCH(QString, name);
        QFETCH(int, mode);
        openFeatureFilm();
        answer_ = TargetExport::Choice{at(name), format};
        menuItem(*w_, "fileExportTargets")->trigger();
        // The dialog was asked once, for the path of the open project.
        QCOMPARE(dialogProjects_, QStringList({at(QStringLiteral("feature-film-dvd9.qvxproj"))}));
        const QByteArray written = readAll(at(name));
        // The file must match the engine's text byte for byte, with nothing added or left out.
        QCOMPARE(written, QByteArray::fromStdString(targetsText(w_->project(), format)));
        QVERIFY(written.contains("Main"));
        QCOMPARE(int(modeOf(at(name))), mode);
        QCOMPARE(script().messages, QStringList());
        QVERIFY(!w_->edits().isModified()); // exporting changes nothing
    }

    // The platform's dialog: one file type per format, the name beside the project's file
    // following the type chosen.
    void dialogOffersEveryFormatBesideTheProject() {
        openFeatureFilm();
        TargetExport::setDialog(platform_);
        QStringList filters, names;
        QString folder;
        // The zero timer fires inside the modal dialog's event loop; if no QFileDialog is up,
        // nothing is recorded and the filter comparison fails.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            filters = d->nameFilters();
            folder = d->directory().absolutePath();
            auto* name = part<QLineEdit>(d, QStringLiteral("fileNameEdit"));
            auto* types = part<QComboBox>(d, QStringLiteral("fileTypeCombo"));
            names << name->text();
            // The name for the first type is already recorded, so each Down picks the next type
            // and records the name that follows it.
            for (int i = 1; i < types->count(); ++i) {
                QTest::keyClick(types, Qt::Key_Down);
                names << name->text();
            }
            // Back to the ffmpeg script, and saved under the name suggested for it.
            QTest::keyClick(types, Qt::Key_Up);
            // After one Up from the last type, HandBrake, the ffmpeg type is chosen and Return
            // saves under its suggested name.
            QTest::keyClick(name, Qt::Key_Return);
        });
        menuItem(*w_, "fileExportTargets")->trigger();
        QCOMPARE(filters, QStringList({"CSV Table (*.csv)", "JSON File (*.json)",
                                       "ffmpeg Script (*.sh)", "HandBrakeCLI Script (*.sh)"}));
        // Compared as a canonical path because the temporary folder's path may contain symlinks.
        QCOMPARE(folder, QDir(dir_->path()).canonicalPath());
        QCOMPARE(names,
                 QStringList({"feature-film-dvd9-targets.csv", "feature-film-dvd9-targets.json",
                              "feature-film-dvd9-ffmpeg.sh", "feature-film-dvd9-handbrake.sh"}));
        const QString ffmpeg = at(QStringLiteral("feature-film-dvd9-ffmpeg.sh"));
        QCOMPARE(readAll(ffmpeg),
                 QByteArray::fromStdString(targetsText(w_->project(), TargetFormat::Ffmpeg)));
        QCOMPARE(int(modeOf(ffmpeg)), 0755);
        QCOMPARE(script().messages, QStringList());
    }

    // No project is opened, so the window still holds the new calculation.
    void projectWithoutVideoSaysSoAndAsksNothing() {
        // A new calculation's rows have no duration: nothing to encode.
        answer_ = TargetExport::Choice{at(QStringLiteral("t.csv")), TargetFormat::Csv};
        menuItem(*w_, "fileExportTargets")->trigger();
        // The message comes up before the dialog, so the dialog is never asked.
        QVERIFY(dialogProjects_.isEmpty());
        QCOMPARE(script().messages, QStringList({"No included row holds video to encode."}));
        QVERIFY(!QFile::exists(at(QStringLiteral("t.csv"))));
    }

    void fileThatCannotBeWrittenSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "nowhere/t.csv"
                                        << "No such file or directory";
        QTest::newRow("a folder") << "folder"
                                  << "Is a directory";
    }
    void fileThatCannotBeWrittenSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        openFeatureFilm();
        // Makes the "folder" row's target a directory; the other row ignores it.
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
        answer_ = TargetExport::Choice{at(name), TargetFormat::Csv};
        menuItem(*w_, "fileExportTargets")->trigger();
        QCOMPARE(script().messages.size(), 1);
        const QString m = script().messages[0];
        // The message is the heading line, then the path and a colon, then the system's reason.
        QVERIFY2(m.startsWith(QStringLiteral("Error while exporting the Encoder Targets.\n") +
                              at(name) + QStringLiteral(": ")),
                 qPrintable(m));
        QVERIFY2(m.contains(reason), qPrintable(m));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestTargetExport t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_targetexport.moc"

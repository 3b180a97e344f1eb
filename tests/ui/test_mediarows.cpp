// File > Add Rows from Media Files... and media files dropped on the window: the rows the test
// clips make, after the current row, as one undo step; the notes in a message and in the rows'
// help text, kept with their rows; a damaged file refused with its reason and no change; too many
// rows refused before any file is read; a file that never answers leaves the window answering,
// runs into its deadline, and Cancel in the progress window ends the helper and adds nothing.

#include "opensavefixture.h"

#include "media/helperprotocol.h"
#include "media/readpolicy.h"
#include "media/testmedia.h"
#include "ui/commands/mediarows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

namespace {

QString clip(const char* name) {
    return QString::fromStdString(testmedia::path(name));
}

const testmedia::ExpectedRow& expected(const char* file) {
    for (const testmedia::ExpectedRow& r : testmedia::dvdRows())
        if (std::string_view(r.file) == file) return r;
    qFatal("no expected row for %s", file);
}

// The row as the clip's expected row on a DVD-5, PAL.
void checkRow(const Row& row, const char* file) {
    const testmedia::ExpectedRow& want = expected(file);
    QCOMPARE(QString::fromStdString(row.ContentName),
             QFileInfo(QString::fromLatin1(file)).completeBaseName());
    QCOMPARE(row.SekundeVideo, want.seconds);
    QCOMPARE(row.VideoTypeIndex, want.videoType);
    std::vector<int> audio;
    for (const AudioTrack& a : row.Audio)
        if (a.Index) audio.push_back(a.Index);
    QCOMPARE(audio, want.audio);
    QCOMPARE(row.Subpictures, want.subpictures);
}

struct Messages {
    QStringList problems, notes;
};

// The real helper's reply for one file, read once, outside any deadline.
QByteArray helperReply(const QString& file) {
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvex-media-helper"));
    helper.write(QByteArray::fromStdString(
        media::requestLine({media::Operation::Probe, file.toStdString()}) + "\n"));
    helper.closeWriteChannel();
    helper.waitForFinished(60'000);
    return helper.readAllStandardOutput().trimmed();
}

// A stand-in helper that answers every request with `reply` at once, but never answers for a
// file whose name holds "slow".
media::HelperCommand helperSlowOn(const QByteArray& reply, int deadlineMs) {
    return {{"/bin/sh", "-c",
             "while read -r line; do case \"$line\" in *slow*) exec sleep 1000;; esac; "
             "echo '" +
                 reply.toStdString() + "'; done"},
            deadlineMs};
}

} // namespace

class TestMediaRows : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    std::unique_ptr<Window1> w_;
    QList<QStringList> dialogAnswers_;
    Messages messages_;
    QByteArray mpeg1Reply_;

    MediaRowCommands* commands() const { return w_->mediaRows(); }
    QStringList names() const {
        QStringList n;
        for (int i = 0; i < w_->rowCount(); ++i)
            n << QString::fromStdString(w_->project().row(i).ContentName);
        return n;
    }
    // Dropped over `over` (the row area unless said), as the desktop delivers it.
    void drop(const QStringList& files, const QWidget* over = nullptr) {
        if (!over) over = part(w_.get(), QStringLiteral("rowArea"));
        QVERIFY(dropFiles(*w_, over, files));
        QCoreApplication::processEvents(); // the rows are added once the drop is over
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
        QVERIFY2(QFile::exists(clip(testmedia::kDamaged)), "the media_files fixture makes them");
        mpeg1Reply_ = helperReply(clip("mpeg1-mp2.mpg"));
        QVERIFY2(mpeg1Reply_.startsWith("media "), mpeg1Reply_.constData());
        MediaRowCommands::setDialog([this](QWidget*) {
            return dialogAnswers_.isEmpty() ? QStringList() : dialogAnswers_.takeFirst();
        });
        MediaRowCommands::setMessage([this](QWidget*, const QString& text, bool problem) {
            (problem ? messages_.problems : messages_.notes) << text;
        });
    }
    void init() {
        script().reset();
        messages_ = {};
        w_ = showWindow(2); // three rows
    }
    void cleanup() {
        MediaRowCommands::setHelperCommand(std::nullopt);
        w_.reset();
        QCOMPARE(script().unscripted, 0);
    }

    void threeFilesThroughTheCommandAreOneStep() {
        const QStringList before = names();
        const ProjectModel original = w_->project();
        w_->setCurrentRow(0);
        dialogAnswers_ << QStringList{clip("mpeg2-pal-ac3-subs.mpg"), clip("mpeg1-mp2.mpg"),
                                      clip("h264-720-aac.mp4")};
        QTest::keyClick(w_.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(commands()->reading());
        QTRY_VERIFY(!commands()->reading());
        QCOMPARE(names(), QStringList({"Name 1", "mpeg2-pal-ac3-subs", "mpeg1-mp2", "h264-720-aac",
                                       "Name 2", "Name 3"}));
        checkRow(w_->project().row(1), "mpeg2-pal-ac3-subs.mpg");
        checkRow(w_->project().row(2), "mpeg1-mp2.mpg");
        checkRow(w_->project().row(3), "h264-720-aac.mp4");
        QCOMPARE(w_->currentRow(), 1);
        QVERIFY(w_->edits().isModified());
        QVERIFY(messages_.problems.isEmpty());

        // The 16:9 clip ticks its box; the pop-up of a row without subpictures shows "0".
        QVERIFY(!rowParts(*w_, 1).wideBox->isChecked());
        QVERIFY(rowParts(*w_, 3).wideBox->isChecked());
        QCOMPARE(rowParts(*w_, 1).subpictures->currentText(), QStringLiteral("2"));
        QCOMPARE(rowParts(*w_, 2).subpictures->currentText(), QStringLiteral("0"));

        // The notes: in one message, and in the help text of the rows they are about.
        QCOMPARE(messages_.notes.size(), 1);
        const QString notes = messages_.notes[0];
        QVERIFY2(notes.startsWith(QStringLiteral("Notes on the rows added:\nh264-720-aac\n    ")),
                 qPrintable(notes));
        QVERIFY(!notes.contains(QStringLiteral("mpeg2-pal-ac3-subs")));
        QVERIFY(rowParts(*w_, 1).name->toolTip().isEmpty());
        QVERIFY(rowParts(*w_, 2).name->toolTip().isEmpty());
        const auto aacNoteAt = [this](int row) {
            return testmedia::matches(rowParts(*w_, row).name->toolTip().toStdString(),
                                      testmedia::kAacNote);
        };
        QVERIFY(aacNoteAt(3));
        // The notes stay with their row when it moves and when it is renamed, through undo and
        // redo; the row that takes its place has none.
        menuItem(*w_, "editInsertRow")->trigger();
        QVERIFY(aacNoteAt(4));
        QVERIFY(w_->edits().apply(Edit::typed(EditKind::Name, 4, "Promo")));
        QCOMPARE(QString::fromStdString(w_->project().row(4).ContentName), QStringLiteral("Promo"));
        QVERIFY(aacNoteAt(4));
        QVERIFY(w_->project().row(3).mediaNotes.empty());
        w_->edits().undoStack()->undo();
        w_->edits().undoStack()->undo();
        QVERIFY(aacNoteAt(3));
        w_->edits().undoStack()->redo();
        QVERIFY(aacNoteAt(4));
        w_->edits().undoStack()->undo();

        QUndoStack* undo = w_->edits().undoStack();
        QCOMPARE(undo->undoText(), QStringLiteral("Add Rows from Media Files"));
        undo->undo();
        QCOMPARE(names(), before);
        QVERIFY(w_->project() == original);
        QVERIFY(!w_->edits().isModified());
        undo->redo();
        QCOMPARE(w_->rowCount(), 6);
        QVERIFY(aacNoteAt(3));
    }

    void filesDroppedOnTheRowsAddRows() {
        w_->setCurrentRow(2);
        drop({clip("mpeg2-pal-ac3-subs.mpg")});
        QTRY_VERIFY(!commands()->reading());
        QCOMPARE(names(), QStringList({"Name 1", "Name 2", "Name 3", "mpeg2-pal-ac3-subs"}));
        checkRow(w_->project().row(3), "mpeg2-pal-ac3-subs.mpg");
        QCOMPARE(w_->edits().undoStack()->count(), 1);
        QVERIFY(messages_.notes.isEmpty()); // a clip that fits has no notes

        // A project file dropped there still opens as the calculation.
        w_->edits().markSaved();
        drop({example("concert-hd30.qvxproj")});
        QTRY_COMPARE(w_->document().filePath(), example("concert-hd30.qvxproj"));
    }

    // Wherever it lands on the window (a settings field, the totals), a media file becomes a row
    // and a project file opens; a drop of both opens the project and adds the clip's row to it;
    // what a drop leaves out is said.
    void dropsGoToTheDocumentWhereverTheyLand() {
        const QString clipFile = clip("mpeg2-pal-ac3-subs.mpg");
        w_->setCurrentRow(0);
        drop({clipFile}, part(w_.get(), QStringLiteral("projectNameField")));
        QTRY_VERIFY(!commands()->reading());
        QCOMPARE(names(), QStringList({"Name 1", "mpeg2-pal-ac3-subs", "Name 2", "Name 3"}));
        QCOMPARE(part<QLineEdit>(w_.get(), QStringLiteral("projectNameField"))->text(),
                 QString::fromStdString(w_->project().NameEFProjet));
        QCOMPARE(script().messages, QStringList());

        w_->edits().markSaved();
        const QString project = example("concert-hd30.qvxproj");
        drop({project, clipFile}, part(w_.get(), QStringLiteral("resultTabs")));
        QTRY_COMPARE(w_->document().filePath(), project);
        QTRY_VERIFY(!commands()->reading());
        QVERIFY(names().contains(QStringLiteral("mpeg2-pal-ac3-subs")));
        QCOMPARE(w_->edits().undoStack()->count(), 1); // the clip's row, on the opened project
        QCOMPARE(script().messages, QStringList());

        // Two projects: the first opens, the other is named as left out.
        w_->edits().markSaved();
        const QString other = example("feature-film-dvd9.qvxproj");
        drop({other, project}, part(w_.get(), QStringLiteral("rowArea")));
        QTRY_COMPARE(w_->document().filePath(), other);
        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].contains(QStringLiteral("concert-hd30.qvxproj")),
                 qPrintable(script().messages[0]));
    }

    void damagedFileAddsNothingAndSaysWhy() {
        const ProjectModel original = w_->project();
        dialogAnswers_ << QStringList{clip(testmedia::kDamaged)};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QTRY_VERIFY(!commands()->reading());
        QVERIFY(w_->project() == original);
        QCOMPARE(w_->edits().undoStack()->count(), 0);
        QCOMPARE(messages_.problems,
                 QStringList({QStringLiteral("These files could not be read and add no row:\n"
                                             "damaged.mp4: ") +
                              QLatin1String(testmedia::kDamagedReason)}));

        // With a file that can be read, that one's row comes all the same.
        messages_ = {};
        dialogAnswers_ << QStringList{clip(testmedia::kDamaged), clip("mpeg1-mp2.mpg")};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QTRY_VERIFY(!commands()->reading());
        QCOMPARE(w_->rowCount(), 4);
        QCOMPARE(messages_.problems.size(), 1);
        checkRow(w_->project().row(1), "mpeg1-mp2.mpg");
    }

    void rowsBeyondTheLimitAreRefusedBeforeAnyChange() {
        w_ = showWindow(98); // 99 rows
        const ProjectModel original = w_->project();
        dialogAnswers_ << QStringList{clip("mpeg1-mp2.mpg"), clip(testmedia::kDamaged)};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QVERIFY(!commands()->reading());
        QVERIFY(w_->project() == original);
        // The damaged file was not read: only the refusal is said.
        QCOMPARE(messages_.problems,
                 QStringList({"2 more rows do not fit: a calculation holds at most 100 rows, and "
                              "this one has 99. Nothing was added."}));
    }

    // A file that never answers: the window goes on answering and keeps what the user does
    // meanwhile; the progress window comes after half a second; Cancel ends the helper at once
    // and adds nothing.
    void cancelWhileAFileNeverAnswersAddsNothing() {
        MediaRowCommands::setHelperCommand(helperSlowOn(mpeg1Reply_, 60'000));
        const QString slow = QDir::temp().filePath(QStringLiteral("slow.mpg"));
        QFile::copy(clip("mpeg1-mp2.mpg"), slow);
        dialogAnswers_ << QStringList{clip("mpeg1-mp2.mpg"), slow};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QVERIFY(commands()->reading());
        QVERIFY(!menuItem(*w_, "fileAddMediaRows")->isEnabled());
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY((progress = w_->findChild<QProgressDialog*>(QStringLiteral("MediaProgress"))) &&
                    progress->isVisible());
        QCOMPARE(progress->windowModality(), Qt::NonModal);
        QTRY_COMPARE(progress->value(), 1); // the first file is read

        // The window answers: a row is renamed while the helper waits.
        typeInto(rowParts(*w_, 0).name, QStringLiteral("Kept"));
        QTest::keyClick(rowParts(*w_, 0).name, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(w_->project().row(0).ContentName), QStringLiteral("Kept"));
        const ProjectModel edited = w_->project();

        part<QPushButton>(progress, QString())->click();
        QVERIFY(!commands()->reading());
        QVERIFY(menuItem(*w_, "fileAddMediaRows")->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(w_->project() == edited);
        QVERIFY(w_->edits().isModified());
        QCOMPARE(w_->edits().undoStack()->count(), 1);
        QVERIFY(messages_.problems.isEmpty() && messages_.notes.isEmpty());
        QFile::remove(slow);
    }

    // Past the deadline the helper is killed, the file is named with the reason, and a new
    // helper reads the rest.
    void aFileThatTakesTooLongIsGivenUpAndTheRestRead() {
        MediaRowCommands::setHelperCommand(helperSlowOn(mpeg1Reply_, 1000));
        const QString slow = QDir::temp().filePath(QStringLiteral("slow.mpg"));
        QFile::copy(clip("mpeg1-mp2.mpg"), slow);
        dialogAnswers_ << QStringList{slow, clip("mpeg1-mp2.mpg")};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QTRY_VERIFY(!commands()->reading());
        QCOMPARE(messages_.problems,
                 QStringList({QStringLiteral("These files could not be read and add no row:\n"
                                             "slow.mpg: reading took longer than 1 s")}));
        QCOMPARE(names(), QStringList({"Name 1", "mpeg1-mp2", "Name 2", "Name 3"}));
        QFile::remove(slow);
    }

    // The window starts the helper with the memory limit (here the stand-in says its limit).
    void theHelperRunsUnderTheMemoryLimit() {
        MediaRowCommands::setHelperCommand(
            media::HelperCommand{{"/bin/sh", "-c", "read -r line; echo \"refused $(ulimit -v)\""}});
        dialogAnswers_ << QStringList{clip("mpeg1-mp2.mpg")};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QTRY_VERIFY(!commands()->reading());
        const QString limit = media::helperMemoryLimited()
                                  ? QString::number(media::kHelperAddressSpaceBytes / 1024)
                                  : QStringLiteral("unlimited");
        QCOMPARE(messages_.problems,
                 QStringList({QStringLiteral("These files could not be read and add no row:\n"
                                             "mpeg1-mp2.mpg: ") +
                              limit}));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestMediaRows t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_mediarows.moc"

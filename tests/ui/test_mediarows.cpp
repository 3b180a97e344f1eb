// File > Add Rows from Media Files... and media files dropped on the row area: the rows the test
// clips make, after the current row, as one undo step; the notes in a message and in the rows'
// help text; a damaged file refused with its reason and no change; too many rows refused before
// any file is read; Cancel in the progress window adds nothing.

#include "opensavefixture.h"

#include "media/testmedia.h"
#include "ui/commands/mediarows.h"

#include <QDropEvent>
#include <QMimeData>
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

} // namespace

class TestMediaRows : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    std::unique_ptr<Window1> w_;
    QList<QStringList> dialogAnswers_;
    Messages messages_;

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
        QCOMPARE(names(), QStringList({"Name 1", "mpeg2-pal-ac3-subs", "mpeg1-mp2", "h264-720-aac",
                                       "Name 2", "Name 3"}));
        checkRow(w_->project().row(1), "mpeg2-pal-ac3-subs.mpg");
        checkRow(w_->project().row(2), "mpeg1-mp2.mpg");
        checkRow(w_->project().row(3), "h264-720-aac.mp4");
        QCOMPARE(w_->currentRow(), 1);
        QVERIFY(w_->edits().isModified());
        QVERIFY(messages_.problems.isEmpty());

        // The notes: in one message, and in the help text of the rows they are about.
        QCOMPARE(messages_.notes.size(), 1);
        const QString notes = messages_.notes[0];
        QVERIFY2(notes.startsWith(QStringLiteral("Notes on the rows added:\nmpeg1-mp2\n    ")),
                 qPrintable(notes));
        QVERIFY(notes.contains(QString::fromLatin1(testmedia::kMp2Note)));
        QVERIFY(!notes.contains(QStringLiteral("mpeg2-pal-ac3-subs")));
        QVERIFY(rowParts(*w_, 1).name->toolTip().isEmpty());
        QCOMPARE(rowParts(*w_, 2).name->toolTip(), QString::fromLatin1(testmedia::kMp2Note));
        QVERIFY(testmedia::matches(rowParts(*w_, 3).name->toolTip().toStdString(),
                                   testmedia::kAacNote));
        // The notes stay with their row when it moves.
        menuItem(*w_, "editInsertRow")->trigger();
        QVERIFY(testmedia::matches(rowParts(*w_, 4).name->toolTip().toStdString(),
                                   testmedia::kAacNote));
        w_->edits().undoStack()->undo();

        QUndoStack* undo = w_->edits().undoStack();
        QCOMPARE(undo->undoText(), QStringLiteral("Add Rows from Media Files"));
        undo->undo();
        QCOMPARE(names(), before);
        QVERIFY(w_->project() == original);
        QVERIFY(!w_->edits().isModified());
        undo->redo();
        QCOMPARE(w_->rowCount(), 6);
    }

    void filesDroppedOnTheRowsAddRows() {
        w_->setCurrentRow(2);
        drop({clip("mpeg2-pal-ac3-subs.mpg")});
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
        QCOMPARE(names(), QStringList({"Name 1", "mpeg2-pal-ac3-subs", "Name 2", "Name 3"}));
        QCOMPARE(part<QLineEdit>(w_.get(), QStringLiteral("projectNameField"))->text(),
                 QString::fromStdString(w_->project().NameEFProjet));
        QCOMPARE(script().messages, QStringList());

        w_->edits().markSaved();
        const QString project = example("concert-hd30.qvxproj");
        drop({project, clipFile}, part(w_.get(), QStringLiteral("resultTabs")));
        QTRY_COMPARE(w_->document().filePath(), project);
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
        QCOMPARE(w_->rowCount(), 4);
        QCOMPARE(messages_.problems.size(), 1);
        checkRow(w_->project().row(1), "mpeg1-mp2.mpg");
    }

    void rowsBeyondTheLimitAreRefusedBeforeAnyChange() {
        w_ = showWindow(98); // 99 rows
        const ProjectModel original = w_->project();
        dialogAnswers_ << QStringList{clip("mpeg1-mp2.mpg"), clip(testmedia::kDamaged)};
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QVERIFY(w_->project() == original);
        // The damaged file was not read: only the refusal is said.
        QCOMPARE(messages_.problems,
                 QStringList({"2 more rows do not fit: a calculation holds at most 100 rows, and "
                              "this one has 99. Nothing was added."}));
    }

    void cancelInTheProgressWindowAddsNothing() {
        const ProjectModel original = w_->project();
        QStringList files;
        for (int i = 0; i < MediaRowCommands::kProgressFrom + 1; ++i)
            files << clip("mpeg1-mp2.mpg");
        dialogAnswers_ << files;
        bool cancelled = false;
        QTimer::singleShot(0, [&cancelled] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!progress) return;
            part<QPushButton>(progress, QString())->click();
            cancelled = true;
        });
        menuItem(*w_, "fileAddMediaRows")->trigger();
        QVERIFY(cancelled);
        QVERIFY(w_->project() == original);
        QVERIFY(messages_.problems.isEmpty() && messages_.notes.isEmpty());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestMediaRows t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_mediarows.moc"

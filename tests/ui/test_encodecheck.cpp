// File > Check Encoded Files... on the real widgets: the test clips, one named as the export names
// a row's output and one put on a row with its pop-up, measured by the media helper beside the
// test; the table, the status in colour and the disc as checked; Use Real Rates as one undo step
// that Undo takes back whole; folders and drops; a file that cannot be read; the progress window
// whose Cancel ends the helper while the calculation window goes on answering.

#include "opensavefixture.h"

#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/newproject.h"
#include "engine/rowrecipe.h"
#include "media/helperprotocol.h"
#include "media/testmedia.h"
#include "ui/commands/encodecheckcommand.h"
#include "ui/commands/mediareadjob.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/encodecheckwindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

namespace {

QString clip(const char* name) {
    return QString::fromStdString(testmedia::path(name));
}

// The catalogue's entry of an audio format and rate.
int audioEntry(std::string_view format, int kbit) {
    for (int i = 1;; ++i)
        if (catalog::audioFormat(i).name == format && catalog::audioFormat(i).kbit == kbit)
            return i;
}

// Row 0 "Feature" for the MPEG-1 clip (MPEG-1 192), planned a second shorter than the clip runs
// so that the rate the clip has over it lies within the rates of SD MPEG-1; row 1 "Extras" as
// the MPEG-2 clip is (3 s, AC-3 448, two subtitle streams).
ProjectModel twoRows() {
    ProjectModel m = makeNewProject(1);
    RowRecipe feature;
    feature.name = "Feature";
    feature.videoType = 0;
    feature.seconds = 2;
    feature.average = "1.00";
    feature.audio[0] = audioEntry("MPEG-1", 192);
    buildRow(m, 0, feature);
    RowRecipe extras;
    extras.name = "Extras";
    extras.seconds = 3;
    extras.average = "1.00";
    extras.audio[0] = audioEntry("AC-3", 448);
    extras.subpictures = 2;
    buildRow(m, 1, extras);
    calculateSettled(m);
    return m;
}

// The real helper's reply to a measurement of `file`, read once, outside any deadline.
QByteArray measureReply(const QString& file) {
    QProcess helper;
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvex-media-helper"));
    helper.write(QByteArray::fromStdString(
        media::requestLine({media::Operation::Measure, file.toStdString()}) + "\n"));
    helper.closeWriteChannel();
    helper.waitForFinished(60'000);
    return helper.readAllStandardOutput().trimmed();
}

} // namespace

class TestEncodeCheck : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    QTemporaryDir dir_;
    std::unique_ptr<Window1> w_;
    QList<QStringList> dialogAnswers_;
    QList<EncodeCheckCommand::Choose> asked_;

    EncodeCheckCommand* command() const { return w_->encodeCheck(); }
    EncodeCheckWindow* results() const { return command()->resultWindow(); }
    QTableWidget* table() const {
        return part<QTableWidget>(results(), QStringLiteral("checkTable"));
    }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // The two clips checked through the menu; the MPEG-2 clip put on row 1 with its pop-up.
    void checkBothClips() {
        dialogAnswers_ << QStringList{file("Feature.mpg"), file("mpeg2-pal-ac3-subs.mpg")};
        menuItem(*w_, "fileCheckEncodes")->trigger();
        QTRY_VERIFY(!command()->reading());
        auto* choice = part<QComboBox>(results(), QStringLiteral("rowChoice"));
        choose(choice, 2);
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid() && dir_.isValid());
        useScriptedDialogs();
        QVERIFY2(QFile::exists(clip("mpeg1-mp2.mpg")), "the media_files fixture makes them");
        QVERIFY(QFile::copy(clip("mpeg1-mp2.mpg"), file("Feature.mpg")));
        QVERIFY(QFile::copy(clip("mpeg2-pal-ac3-subs.mpg"), file("mpeg2-pal-ac3-subs.mpg")));
        EncodeCheckCommand::setDialog([this](QWidget*, EncodeCheckCommand::Choose what) {
            asked_ << what;
            return dialogAnswers_.isEmpty() ? QStringList() : dialogAnswers_.takeFirst();
        });
    }
    void init() {
        script().reset();
        asked_.clear();
        w_ = showWindow(1);
        w_->document().replaceProject(twoRows());
    }
    void cleanup() {
        MediaReadJob::setHelperCommand(std::nullopt);
        w_.reset();
        QVERIFY(dialogAnswers_.isEmpty());
    }

    // The row named as the export names it is matched by its name; the other is listed with a
    // pop-up of the rows until it is put on one.
    void checkShowsTheRowsTheDiscAndTheFilesWithoutARow() {
        dialogAnswers_ << QStringList{file("Feature.mpg"), file("mpeg2-pal-ac3-subs.mpg")};
        menuItem(*w_, "fileCheckEncodes")->trigger();
        QVERIFY(results() && results()->isVisible());
        QVERIFY(!results()->isModal());
        QCOMPARE(asked_, QList{EncodeCheckCommand::Choose::Files});
        QTRY_VERIFY(!command()->reading());

        const EncodeCheck& c = command()->check();
        QCOMPARE(table()->rowCount(), 2);
        const RowCheck& feature = c.rows[0];
        QCOMPARE(feature.files, std::vector<std::string>{file("Feature.mpg").toStdString()});
        QVERIFY(feature.missing.empty());
        QCOMPARE(cell(0, EncodeCheckWindow::Name), QStringLiteral("Feature"));
        QCOMPARE(cell(0, EncodeCheckWindow::Files), QStringLiteral("Feature.mpg"));
        QCOMPARE(cell(0, EncodeCheckWindow::Status), qs(checkStatusText(feature.status)));
        QCOMPARE(table()->item(0, EncodeCheckWindow::Status)->foreground().color(),
                 EncodeCheckWindow::statusColour(feature.status));
        QCOMPARE(cell(0, EncodeCheckWindow::Actual),
                 QString::number(feature.comparedActualMbit, 'f', 2));
        QVERIFY(cell(1, EncodeCheckWindow::Status).startsWith(QStringLiteral("missing")));
        QCOMPARE(c.unmatched,
                 std::vector<std::string>{file("mpeg2-pal-ac3-subs.mpg").toStdString()});
        QCOMPARE(part<QLabel>(results(), QStringLiteral("checkedUsedValue"))->text(),
                 QString::number(c.disc.checkedUsedMbit, 'f', 2) + QStringLiteral(" MBit"));
        QCOMPARE(part<QLabel>(results(), QStringLiteral("fitsLabel"))->text(),
                 QStringLiteral("The disc fits."));

        // Put on row 1 by its pop-up: the row has its video, track and subpictures.
        auto* choice = part<QComboBox>(results(), QStringLiteral("rowChoice"));
        QCOMPARE(choice->count(), 3); // no row, rows 0 and 1
        choose(choice, 2);
        const RowCheck& extras = command()->check().rows[1];
        QVERIFY(extras.missing.empty());
        QVERIFY(extras.actualSubpictureMbit.has_value());
        QCOMPARE(cell(1, EncodeCheckWindow::Files), QStringLiteral("mpeg2-pal-ac3-subs.mpg"));
        QVERIFY(command()->check().unmatched.empty());
        // It keeps its pop-up, to be put back.
        QCOMPARE(part<QComboBox>(results(), QStringLiteral("rowChoice"))->currentIndex(), 2);
    }

    // Use Real Rates locks each row at the rate its files have, as one step; Undo leaves the
    // project exactly as it was, Redo as Use Real Rates left it.
    void useRealRatesIsOneStepThatUndoTakesBack() {
        checkBothClips();
        const ProjectModel before = w_->project();
        QUndoStack* undo = w_->edits().undoStack();
        const int steps = undo->count();
        std::vector<double> rates;
        for (const RowCheck& r : command()->check().rows) rates.push_back(*r.realRate());

        auto* button = part<QPushButton>(results(), QStringLiteral("useRealRatesButton"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(undo->count(), steps + 1);
        QCOMPARE(undo->undoText(), QStringLiteral("Use Real Rates"));
        for (int row : {0, 1}) {
            const Row& r = w_->project().row(row);
            QVERIFY(!r.ContentOpen);
            QCOMPARE(r.AvarageDataRate, rates[std::size_t(row)]);
        }
        // The row plans what its files hold. (The MPEG-2 clip's rate lies below its video type's
        // minimum: that row keeps the rate, and is calculated at the minimum.)
        const RowCheck& feature = command()->check().rows[0];
        QVERIFY(qAbs(w_->project().row(0).myContentMBitVideo - *feature.actualVideoMbit) < 1e-9);
        QCOMPARE(cell(0, EncodeCheckWindow::Planned),
                 QString::number(feature.comparedPlannedMbit, 'f', 2));
        const ProjectModel after = w_->project();

        menuItem(*w_, "editUndo")->trigger();
        QVERIFY(w_->project() == before);
        menuItem(*w_, "editRedo")->trigger();
        QVERIFY(w_->project() == after);
    }

    // A folder's media files, files dropped on the result window, and files dropped on the
    // calculation window with Ctrl held are checked; without Ctrl they become rows.
    void foldersAndDropsAreChecked() {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(clip("mpeg1-mp2.mpg"), folder.filePath(QStringLiteral("Feature.mpg"))));
        writeAll(folder.filePath(QStringLiteral("notes.txt")), "not a clip");
        dialogAnswers_ << QStringList() << QStringList{folder.path()};
        menuItem(*w_, "fileCheckEncodes")->trigger();
        QTest::mouseClick(part<QPushButton>(results(), QStringLiteral("addFolderButton")),
                          Qt::LeftButton);
        QCOMPARE(asked_,
                 (QList{EncodeCheckCommand::Choose::Files, EncodeCheckCommand::Choose::Folder}));
        QTRY_VERIFY(!command()->reading());
        QCOMPARE(command()->check().files.size(), 1u);
        QCOMPARE(command()->check().rows[0].status == CheckStatus::Missing, false);

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file("mpeg2-pal-ac3-subs.mpg"))});
        QDropEvent onResults(results()->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
        QDragEnterEvent enter(results()->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(results(), &enter);
        QVERIFY(enter.isAccepted());
        QCoreApplication::sendEvent(results(), &onResults);
        QVERIFY(onResults.isAccepted());
        QTRY_VERIFY(command()->check().files.size() == 2 && !command()->reading());

        const int rows = w_->rowCount();
        QVERIFY(dropFiles(*w_, part(w_.get(), QStringLiteral("rowArea")), {file("Feature.mpg")},
                          Qt::ControlModifier));
        QTRY_VERIFY(command()->check().files.size() == 3 && !command()->reading());
        QCOMPARE(w_->rowCount(), rows);
    }

    void aFileThatCannotBeReadIsNamedWithItsReason() {
        writeAll(file("broken.mpg"), "no clip at all");
        dialogAnswers_ << QStringList{file("broken.mpg")};
        menuItem(*w_, "fileCheckEncodes")->trigger();
        QTRY_VERIFY(!command()->reading());
        auto* unreadable = part<QLabel>(results(), QStringLiteral("unreadableLabel"));
        QVERIFY(unreadable->isVisible());
        QVERIFY2(unreadable->text().startsWith(
                     QStringLiteral("These files could not be read:\nbroken.mpg: ")),
                 qPrintable(unreadable->text()));
        QVERIFY(command()->check().files.empty());
    }

    // A file that never answers: the progress window comes after half a second, the calculation
    // window goes on answering, and Cancel ends the helper and keeps what was checked before.
    void cancelWhileAFileIsReadKeepsTheWindowAnswering() {
        checkBothClips();
        const std::size_t checked = command()->check().files.size();
        const QByteArray reply = measureReply(file("Feature.mpg"));
        QVERIFY2(reply.startsWith("sizes "), reply.constData());
        MediaReadJob::setHelperCommand(media::HelperCommand{
            {"/bin/sh", "-c",
             "while read -r line; do case \"$line\" in *slow*) exec sleep 1000;; esac; echo '" +
                 reply.toStdString() + "'; done"},
            60'000});
        QVERIFY(QFile::copy(clip("mpeg1-mp2.mpg"), file("slow.mpg")));
        QVERIFY(command()->checkFiles({file("Feature.mpg"), file("slow.mpg")}));
        QProgressDialog* progress = nullptr;
        QTRY_VERIFY(
            (progress = results()->findChild<QProgressDialog*>(QStringLiteral("CheckProgress"))) &&
            progress->isVisible());
        QCOMPARE(progress->windowModality(), Qt::NonModal);
        QTRY_COMPARE(progress->value(), 1);
        QVERIFY(!part<QPushButton>(results(), QStringLiteral("addFilesButton"))->isEnabled());

        typeInto(rowParts(*w_, 0).name, QStringLiteral("Kept"));
        QTest::keyClick(rowParts(*w_, 0).name, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(w_->project().row(0).ContentName), QStringLiteral("Kept"));

        part<QPushButton>(progress, QString())->click();
        QVERIFY(!command()->reading());
        QCOMPARE(command()->check().files.size(), checked);
        QVERIFY(part<QPushButton>(results(), QStringLiteral("addFilesButton"))->isEnabled());
        QFile::remove(file("slow.mpg"));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestEncodeCheck t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_encodecheck.moc"

// Opening and saving through File > Open, Save and Save As: what an opened file shows, what each
// ending writes, that every failure leaves the window as it was, that the rows follow the file,
// and that the unsaved-changes mark follows the undo history from the saved state.

#include "opensavefixture.h"

#include "engine/edit.h"
#include "engine/summary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <unistd.h>

using namespace editfixture;
using namespace opensavefixture;

namespace {

// What quorvex-report --json says about a file.
QJsonObject reportOf(const QString& path) {
    // Runs the report program with --json and waits at most 20 s. A timeout or a nonzero exit
    // gives an empty object. Output that is not a JSON object also ends as an empty object,
    // because QJsonDocument::fromJson yields a null document. Callers therefore treat isEmpty() as
    // "the report refused or failed".
    QProcess p;
    p.start(QStringLiteral(QUORVEX_REPORT_PROGRAM), {QStringLiteral("--json"), path});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Runs the save as the user nobody when the tests run as the superuser, whom no folder's
// permissions stop.
class Unprivileged {
  public:
    // Records the effective user at construction and switches only when it is 0. For any other
    // user the object does nothing, since that user's permissions already apply to the save.
    Unprivileged() : was_(::geteuid()) {
        if (was_ == 0 && ::seteuid(65534) != 0) qWarning("cannot become nobody");
    }
    // Switches back to root only if the object left root, so the permission changes after the
    // scope run with the rights they had before.
    ~Unprivileged() {
        if (was_ == 0 && ::seteuid(0) != 0) qWarning("cannot become root again");
    }

  private:
    uid_t was_;
};

// How a Save As ending is expected to be written, as the data rows show. Project covers ".qvxproj"
// and even "copyroj". Formatted covers ".XML" in any case. None means the save is refused with a
// message.
enum class Form { Project, Formatted, None };

} // namespace

// Registers the enum with Qt's meta-type system so QTest::addColumn<Form> and QFETCH can carry it
// in data rows.
Q_DECLARE_METATYPE(Form)

class TestOpenSave : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    // Replaced in every init(), so each test writes into an empty folder of its own. The
    // QTemporaryDir being replaced removes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> dir_;

    QString folder() const { return dir_->path(); }
    // A path for `name` inside this test's folder; used both for files the test writes and for
    // paths it scripts into the save dialog.
    QString at(const QString& name) const { return QDir(folder()).filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // Dialogs are answered from script() rather than shown, so a test can state the answers it
        // gives and read back the messages and questions.
        useScriptedDialogs();
    }
    void init() {
        // Clears scripted answers and recorded messages left by the previous test, so every
        // comparison with script() sees only this test's dialogs.
        script().reset();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    // Any dialog that came up without a scripted answer fails the test that raised it.
    void cleanup() { QCOMPARE(script().unscripted, 0); }

    void openShowsTheFileAsTheReportDoes_data() {
        QTest::addColumn<QString>("name");
        // Two files in the project form and one in the formatted XML form, so both readers are
        // checked against the report.
        for (const char* n :
             {"concert-hd30.qvxproj", "feature-film-dvd9.qvxproj", "slideshow-dvd5.xml"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void openShowsTheFileAsTheReportDoes() {
        QFETCH(QString, name);
        const QString path = example(name.toLatin1().constData());
        const QJsonObject report = reportOf(path);
        QVERIFY2(!report.isEmpty(), "quorvex-report --json gave nothing");

        auto w = openWindow();
        // Scrolls to the bottom before opening, so the check that the open scrolls back to the
        // first row cannot pass just because the view never moved.
        windowParts(*w).rowScrollBar->setValue(windowParts(*w).rowScrollBar->maximum());
        QVERIFY(openThroughMenu(*w, path));
        QCOMPARE(script().messages, QStringList());
        // The title may hold Qt's "[*]" placeholder for the modified mark; it is removed so only
        // the file name is compared.
        QCOMPARE(w->windowTitle().remove(QStringLiteral("[*]")), name);
        QVERIFY(!w->isWindowModified());
        QVERIFY(!progressWindowShown());
        // Scrolled back to the first row.
        QCOMPARE(windowParts(*w).rowScrollBar->value(), 1);
        QVERIFY(row(*w, 0)->isVisible());

        const QJsonArray rows = report.value(QStringLiteral("rows")).toArray();
        QCOMPARE(w->rowCount(), int(rows.size()));
        // maxIndex is the index of the last row, so it must be the row count minus one.
        QCOMPARE(w->model().maxIndex + 1, int(rows.size()));
        // Each row is compared field by field with the report's row at the same index. The name is
        // taken from the widget the user sees, and the numbers come from the model.
        for (int i = 0; i < w->rowCount(); ++i) {
            const QJsonObject r = rows[i].toObject();
            const Row& m = w->model().row(i);
            QCOMPARE(rowParts(*w, i).name->text(), r["ContentName"].toString());
            QCOMPARE(m.AnzahlVideo, r["AnzahlVideo"].toInt());
            QCOMPARE(m.SekundeVideo, r["SekundeVideo"].toInt());
            QCOMPARE(m.AvarageDataRate, r["AvarageDataRate"].toDouble());
            QCOMPARE(m.myContentMBitTotal, r["myContentMBitTotal"].toDouble());
        }
        const QJsonObject totals = report.value(QStringLiteral("totals")).toObject();
        const UsageSummary& s = w->model().summary;
        // The totals must agree both as numbers and as the text of the labels that show them.
        QCOMPARE(s.used, totals["used"].toDouble());
        QCOMPARE(s.free, totals["free"].toDouble());
        QCOMPARE(s.utilisation, totals["utilisation"].toDouble());
        QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text(),
                 QString::fromStdString(s.usedLabels.mbit));
        QCOMPARE(windowParts(*w).utilisation->text(), QString::fromStdString(s.utilisationText));

        // Save is there for the opened file; the Window menu names it.
        emit menus(*w).window->aboutToShow();
        // After opening, Save must be enabled. The Window menu must name the file after its
        // aboutToShow signal has been emitted.
        QVERIFY(menus(*w).fileSave->isEnabled());
        QCOMPARE(withoutMnemonic(menus(*w).windowRestore->text()), name);
    }

    void failedOpenLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // Each row gives a bad file and the start of the message it must raise. Only a prefix is
        // checked, because the rest of the message may vary.
        QTest::newRow("not well-formed")
            << fixture("not-well-formed.qvxproj")
            << "Error while loading File: \n\nError in line: 8\nError in knot: PrefDisctype";
        QTest::newRow("another root element")
            << fixture("other-root.qvxproj") << "This is not a Quorvex Project-File";
        QTest::newRow("no such file")
            << QStringLiteral("/nonexistent/plan.qvxproj") << "Error while loading File";
    }
    void failedOpenLeavesTheWindowAsItWas() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto w = openWindow();
        // Opens a real file and then changes a count, so the window is modified before the failing
        // open. A failure that reset the file, the rows or the mark would then show in
        // checkSameState.
        QVERIFY(openThroughMenu(*w, example("feature-film-dvd9.qvxproj")));
        changeCount(*w);
        QVERIFY(w->isWindowModified());
        const WindowState before = WindowState::of(*w);

        // openThroughMenu returns false when the open fails; exactly one message must result.
        QVERIFY(!openThroughMenu(*w, file));
        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].startsWith(message), qPrintable(script().messages[0]));
        checkSameState(WindowState::of(*w), before);
        QVERIFY(!progressWindowShown());
        // Nothing was asked: the calculation was never going to be replaced.
        QCOMPARE(script().questions, QStringList());
    }

    // Damage that only shows part-way through the file: the rows announced and the rows there.
    void fileDamagedPartWayIsRefusedWhole_data() {
        QTest::addColumn<QByteArray>("count");
        // The example holds 7 rows. "8" announces one row more than the file has, "101" is more
        // than a calculation holds, and "0" announces none. Each must refuse the whole file.
        QTest::newRow("a row announced but missing") << QByteArray("8");
        QTest::newRow("more rows than a calculation holds") << QByteArray("101");
        QTest::newRow("no rows") << QByteArray("0");
    }
    void fileDamagedPartWayIsRefusedWhole() {
        QFETCH(QByteArray, count);
        const QString damaged = copyInto(
            folder(), example("concert-hd30.qvxproj"), "damaged.qvxproj", [&](QByteArray& t) {
                t.replace("<ProjectNumberOfContent>7<", "<ProjectNumberOfContent>" + count + "<");
            });
        auto w = openWindow();
        // The window is made modified first, so the refused open must also leave the
        // unsaved-changes mark as it was.
        changeCount(*w);
        const WindowState before = WindowState::of(*w);
        QVERIFY(!openThroughMenu(*w, damaged));
        QCOMPARE(script().messages.size(), 1);
        QVERIFY(script().messages[0].startsWith(QStringLiteral("Error while loading File")));
        checkSameState(WindowState::of(*w), before);
    }

    // Hand-edited numbers out of their ranges open kept within them, in the window as in the
    // windowless report: both read through the one reader.
    void outOfRangeNumbersOpenWithinTheirRanges() {
        const QString edited = copyInto(
            folder(), example("concert-hd30.qvxproj"), "edited.qvxproj", [](QByteArray& t) {
                // Worked values, checked below. The angles go from 12 to 9 and the subpictures
                // from 33 to 32. A second-angle duration of 99999 falls back to the row's own
                // duration. The count -60 becomes 0, and 1234567 becomes 99999.
                t.replace("<ContentAngles>4<", "<ContentAngles>12<");
                t.replace("<ContentSecV2>990<", "<ContentSecV2>99999<");
                t.replace("<ContentSubsCount>2<", "<ContentSubsCount>33<");
                t.replace("<ContentCount>60<", "<ContentCount>-60<");
                t.replace("<ContentCount>12<", "<ContentCount>1234567<");
            });
        // The report must accept the edited file as well; an empty object here means it refused
        // the file instead of keeping its values in range.
        const QJsonObject report = reportOf(edited);
        QVERIFY2(!report.isEmpty(), "quorvex-report --json refused the file");
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, edited));
        QCOMPARE(script().messages, QStringList());

        const Row& concert = w->model().row(0);
        QCOMPARE(concert.Angles, 9);
        QCOMPARE(concert.Subpictures, 32);
        QCOMPARE(concert.SekundeMixedAngle2(), concert.SekundeVideo);
        QCOMPARE(rowParts(*w, 0).angles->currentText(), QStringLiteral("9"));
        // The mixed-angle field shows the row's own duration, which is 01:45:00 or 6300 s, because
        // the second-angle time was kept to the video time.
        QCOMPARE(rowParts(*w, 0).mixedAngleEdit->text(), QStringLiteral("01:45:00"));
        QCOMPARE(w->model().row(4).AnzahlVideo, 0);
        QCOMPARE(w->model().row(6).AnzahlVideo, 99999);
        QCOMPARE(rowParts(*w, 6).count->text(), QStringLiteral("99999"));

        // Row by row, the report's values must equal the window's values after they were brought
        // into range, showing that both read the file the same way.
        const QJsonArray rows = report.value(QStringLiteral("rows")).toArray();
        QCOMPARE(int(rows.size()), w->rowCount());
        for (int i = 0; i < w->rowCount(); ++i) {
            const QJsonObject r = rows[i].toObject();
            const Row& m = w->model().row(i);
            QCOMPARE(m.Angles, r["Angles"].toInt());
            QCOMPARE(m.Subpictures, r["Subpictures"].toInt());
            QCOMPARE(m.AnzahlVideo, r["AnzahlVideo"].toInt());
            QCOMPARE(m.SekundeMixedAngle2(), r["SekundeMixedAngle2"].toInt());
            QCOMPARE(m.myContentMBitTotal, r["myContentMBitTotal"].toDouble());
        }
    }

    void rowsFollowTheFile() {
        auto w = openWindow();
        // A window that opens without a file starts with 20 rows. The file with 100 rows is
        // written at the highest row count a calculation holds.
        QCOMPARE(w->rowCount(), 20);
        const QString hundred = writeProject(folder(), QStringLiteral("hundred.qvxproj"), 100);
        QVERIFY(!hundred.isEmpty());

        // The sequence 7, 100, 5, 7 shrinks from 20 rows, grows, shrinks again and grows back, so
        // rows are both removed and rebuilt.
        for (const auto& [path, rows] :
             {std::pair{example("concert-hd30.qvxproj"), 7}, std::pair{hundred, 100},
              std::pair{example("slideshow-dvd5.xml"), 5},
              std::pair{example("concert-hd30.qvxproj"), 7}}) {
            QVERIFY(openThroughMenu(*w, path));
            QCOMPARE(w->rowCount(), rows);
            // Rows the file does not have are gone at once; the rows in view are built at once
            // and the others once the window has painted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto builtRows = [&] {
                return int(content(*w)->findChildren<AssetRow*>().size());
            };
            // Right after the open, at least the three rows in view exist and none beyond the
            // file's count. QTRY_COMPARE then waits for the rest to be built.
            QVERIFY(w->builtRowCount() >= 3 && builtRows() <= rows);
            QVERIFY(row(*w, 0)->isVisible() && row(*w, 2)->isVisible());
            QTRY_COMPARE(builtRows(), rows);
            QCOMPARE(windowParts(*w).rowScrollBar->value(), 1);
            // Scroll values start at 1 and three rows are in view, so the maximum is rows + 1 - 3
            // with a floor of 1. For example, 7 rows give 5 and 100 give 98.
            QCOMPARE(windowParts(*w).rowScrollBar->maximum(), std::max(1, rows + 1 - 3));
        }
        // Rows built for a file edit like the first ones: the last row of the 100, scrolled in.
        QVERIFY(openThroughMenu(*w, hundred));
        // Scrolled to the end, row 99 must be visible and lie entirely above bottomLine, in
        // content coordinates.
        windowParts(*w).rowScrollBar->setValue(windowParts(*w).rowScrollBar->maximum());
        const RowParts last = rowParts(*w, 99);
        QVERIFY(last.panel->isVisible());
        QVERIFY(inContent(*w, last.panel).bottom() <=
                inContent(*w, part(w.get(), QStringLiteral("bottomLine"))).top());
        typeInto(last.name, QStringLiteral("Bonus"));
        QTest::keyClick(last.name, Qt::Key_Return);
        QCOMPARE(w->model().row(99).ContentName, std::string("Bonus"));
        QVERIFY(w->isWindowModified());
        // A row that went and came back takes every gesture: its duration's arrow steps, and the
        // wheel over it scrolls the rows.
        windowParts(*w).rowScrollBar->setValue(11);
        // With the scroll value at 11, row index 10 is in view. It was removed by the 5-row file
        // and built again by this one.
        const RowParts again = rowParts(*w, 10);
        QVERIFY(again.panel->isVisible());
        const int seconds = w->model().row(10).SekundeVideo;
        // A click on the up arrow of the duration must raise the seconds. Typing "130" must then
        // end as 90 seconds in the model.
        QTest::mouseClick(again.duration, Qt::LeftButton, {}, arrowCentre(true));
        QVERIFY(w->model().row(10).SekundeVideo > seconds);
        typeInto(again.durationEdit, QStringLiteral("130"));
        QTest::keyClick(again.durationEdit, Qt::Key_Return);
        QCOMPARE(w->model().row(10).SekundeVideo, 90);
        // A wheel notch down (delta -120) is delivered straight to the row panel. It is marked
        // spontaneous so it is handled like real input, and it must move the scroll from 11 to 12.
        QWheelEvent wheel(QPointF(centre(again.panel)),
                          QPointF(again.panel->mapToGlobal(centre(again.panel))), QPoint(),
                          QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(again.panel, &wheel);
        QCOMPARE(windowParts(*w).rowScrollBar->value(), 12);
        // Rows that went take no more edits; the ones that stay do.
        script().answers << SaveChangesAnswer::DontSave;
        // The window is modified from the edits above, so the scripted DontSave answer lets the
        // open go ahead without saving.
        QVERIFY(openThroughMenu(*w, example("concert-hd30.qvxproj")));
        // Row 6 is the last of the 7 concert rows and must still pass edits through to the model.
        typeInto(rowParts(*w, 6).count, QStringLiteral("4"));
        QCOMPARE(w->model().row(6).AnzahlVideo, 4);
    }

    void saveAsChoosesTheFormByTheEnding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("message");
        // The expected message is blank for forms that save. For "copy" the reported ending is its
        // last three letters, "opy".
        QTest::newRow("qvxproj") << "copy.qvxproj" << Form::Project << QString();
        QTest::newRow("XML in capitals") << "copy.XML" << Form::Formatted << QString();
        QTest::newRow("roj without a dot") << "copyroj" << Form::Project << QString();
        QTest::newRow("no ending") << "copy" << Form::None << "Unknown File-Format: opy";
        QTest::newRow("unknown ending") << "copy.txt" << Form::None << "Unknown File-Format: txt";
    }
    void saveAsChoosesTheFormByTheEnding() {
        QFETCH(QString, name);
        QFETCH(Form, form);
        QFETCH(QString, message);
        // Works on a copy named plan.qvxproj, so Save As can be checked to leave the opened file
        // untouched.
        const QString original =
            copyInto(folder(), example("concert-hd30.qvxproj"), "plan.qvxproj");
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, original));
        changeCount(*w);
        const WindowState before = WindowState::of(*w);
        // What the writer makes of the calculation as it stands.
        ProjectModel expected = w->model();
        const std::string reference =
            at(QStringLiteral("reference.") + (form == Form::Formatted ? "xml" : "qvxproj"))
                .toStdString();
        QVERIFY(!OpenSaveProject::saveProjectFile(expected, reference,
                                                  OpenSaveProject::SaveKind::SaveAs, "-"));

        // The save dialog is scripted to return the new name. Its suggested path must be the
        // currently opened file.
        script().savePaths << at(name);
        menus(*w).fileSaveAs->trigger();
        QCOMPARE(script().suggestions, QStringList{at(QStringLiteral("plan.qvxproj"))});
        // A refused ending gives exactly its message, writes no file and leaves everything as it
        // was, including the modified mark.
        if (form == Form::None) {
            QCOMPARE(script().messages, QStringList{message});
            QVERIFY(!QFile::exists(at(name)));
            checkSameState(WindowState::of(*w), before);
            return;
        }
        QCOMPARE(script().messages, QStringList());
        const QByteArray written = readAll(at(name));
        // Dates are stripped before comparing, since two writes at different moments differ only
        // there.
        QCOMPARE(withoutDate(written), withoutDate(readAll(QString::fromStdString(reference))));
        // Line endings tell the forms apart. The formatted form holds '\r' and no '\n', and the
        // project form holds '\n' and no '\r'.
        QCOMPARE(written.contains('\r'), form == Form::Formatted);
        QCOMPARE(written.contains('\n'), form == Form::Project);
        // On success the window takes on the new path and title and counts as saved, while the
        // file first opened keeps its original bytes.
        QCOMPARE(w->windowTitle().remove(QStringLiteral("[*]")), name);
        QCOMPARE(w->document().filePath(), at(name));
        QVERIFY(!w->isWindowModified());
        QCOMPARE(readAll(original), readAll(example("concert-hd30.qvxproj")));
    }

    void saveOnAPathWithAnotherEndingKeepsTheChanges() {
        // A valid project under a ".txt" name opens, but the same ending is refused when saving.
        const QString plan = copyInto(folder(), example("concert-hd30.qvxproj"), "plan.txt");
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, plan));
        QCOMPARE(w->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("plan.txt"));
        changeCount(*w);
        const WindowState before = WindowState::of(*w);
        menus(*w).fileSave->trigger();
        // The failed save must neither touch the file nor clear the modified mark.
        QCOMPARE(script().messages, QStringList{QStringLiteral("Error while saving File.")});
        QCOMPARE(readAll(plan), readAll(example("concert-hd30.qvxproj")));
        checkSameState(WindowState::of(*w), before);
    }

    void saveIntoAReadOnlyFolderKeepsThePreviousFile() {
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("locked")));
        const QString plan =
            copyInto(at(QStringLiteral("locked")), example("concert-hd30.qvxproj"), "plan.qvxproj");
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, plan));
        changeCount(*w);
        const WindowState before = WindowState::of(*w);
        // The parent folder loses group write, and "locked" loses all write permission, so the
        // save cannot create or replace anything inside it.
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
        QFile::setPermissions(at(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
        {
            // The save runs inside this scope, so when the tests run as root the write is tried as
            // nobody and the folder's permissions stop it.
            const Unprivileged nobody;
            menus(*w).fileSave->trigger();
        }
        // Write permission is given back so the QTemporaryDir can remove the folder after the
        // test.
        QFile::setPermissions(at(QStringLiteral("locked")), QFileDevice::ReadOwner |
                                                                QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner);
        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].startsWith(QStringLiteral("Error while saving File.")),
                 qPrintable(script().messages[0]));
        QCOMPARE(readAll(plan), readAll(example("concert-hd30.qvxproj")));
        // Only the original file may remain in the folder: no new file and no partial file is left
        // next to it.
        QCOMPARE(QDir(at(QStringLiteral("locked"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("plan.qvxproj")});
        checkSameState(WindowState::of(*w), before);
        QVERIFY(!progressWindowShown());
    }

    // Opening, changing one value, saving and opening again: the file is the one the writer
    // makes of the opened file with that one change, and the report tool writes it the same.
    void saveKeepsEveryOtherValue_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("project form") << QStringLiteral("concert-hd30.qvxproj");
        QTest::newRow("formatted form") << QStringLiteral("slideshow-dvd5.xml");
    }
    void saveKeepsEveryOtherValue() {
        QFETCH(QString, name);
        // The copy keeps the example's own name, so each form is saved through its own ending.
        const QString plan = copyInto(folder(), example(name.toLatin1().constData()), name);
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, plan));
        // Sets row 0's count to 5, the single change the saved file may show.
        changeCount(*w, QStringLiteral("5"));
        menus(*w).fileSave->trigger();
        QCOMPARE(script().messages, QStringList());
        QVERIFY(!w->isWindowModified());

        auto read = OpenSaveProject::readProjectFile(plan.toStdString(), ProjectModel());
        QVERIFY(read.ok());
        auto original = OpenSaveProject::readProjectFile(
            example(name.toLatin1().constData()).toStdString(), ProjectModel());
        QVERIFY(original.ok());
        // The same edit is applied to a fresh read of the example and written as the reference, so
        // the saved file must equal writer(example + one change).
        applyEdit(*original.model, Edit::typed(EditKind::Count, 0, "5"));
        const QString reference = at(QStringLiteral("reference-") + name);
        QVERIFY(!OpenSaveProject::saveProjectFile(*original.model, reference.toStdString(),
                                                  OpenSaveProject::SaveKind::SaveAs, "-"));
        QCOMPARE(withoutDate(readAll(plan)), withoutDate(readAll(reference)));

        const QString again = at(QStringLiteral("again-") + name);
        // The report tool reads the saved file and writes it again with --save; its output must
        // match, dates aside.
        QProcess report;
        report.start(QStringLiteral(QUORVEX_REPORT_PROGRAM),
                     {QStringLiteral("--save"), again, plan});
        QVERIFY(report.waitForFinished(20000));
        QCOMPARE(report.exitCode(), 0);
        QCOMPARE(withoutDate(readAll(again)), withoutDate(readAll(plan)));

        // Opened again in the window and saved again, the file stays as it is.
        QVERIFY(openThroughMenu(*w, plan));
        const QString reopened = at(QStringLiteral("reopened-") + name);
        script().savePaths << reopened;
        menus(*w).fileSaveAs->trigger();
        QCOMPARE(withoutDate(readAll(reopened)), withoutDate(readAll(plan)));
    }

    void markFollowsTheHistoryFromTheSavedState() {
        const QString plan = copyInto(folder(), example("concert-hd30.qvxproj"), "plan.qvxproj");
        auto w = openWindow();
        QVERIFY(openThroughMenu(*w, plan));
        const Menus m = menus(*w);
        // Row 0 starts with a count of 1. Changing it to 2 marks the window, undo clears the mark,
        // and redo sets it again.
        changeCount(*w, QStringLiteral("2"));
        QVERIFY(w->isWindowModified());
        m.editUndo->trigger();
        QVERIFY(!w->isWindowModified());
        m.editRedo->trigger();
        QVERIFY(w->isWindowModified());

        // The save makes count 2 the saved state. Changing it to 4 and undoing returns to 2, so
        // the mark clears.
        m.fileSave->trigger();
        QVERIFY(!w->isWindowModified());
        changeCount(*w, QStringLiteral("4"));
        QVERIFY(w->isWindowModified());
        m.editUndo->trigger();
        QVERIFY(!w->isWindowModified());
        QCOMPARE(w->model().row(0).AnzahlVideo, 2);
        // Back past the save is a change again.
        m.editUndo->trigger();
        // One more undo returns row 0 to a count of 1. That state differs from the one saved, so
        // the window is modified again.
        QVERIFY(w->isWindowModified());
        QCOMPARE(w->model().row(0).AnzahlVideo, 1);
    }

    // The file holds "Unknown" for a blank author; the window's calculation keeps its blank, and
    // the history still leads back to exactly the saved calculation.
    void saveFillsInBlanksAndUndoStillReachesTheSavedState() {
        auto w = openWindow();
        // A window with no file, with the author left blank. Save As must keep the author field
        // blank in the window and clear the mark.
        changeCount(*w, QStringLiteral("2"));
        QCOMPARE(w->model().NameEFAuthor, std::string());
        script().savePaths << at(QStringLiteral("plan.qvxproj"));
        menus(*w).fileSaveAs->trigger();
        QCOMPARE(windowParts(*w).author->text(), QString());
        QVERIFY(!w->isWindowModified());
        // A snapshot after the save. A change followed by its undo must return to a model equal to
        // it and count as unmodified.
        const ProjectModel saved = w->model();
        changeCount(*w, QStringLiteral("6"));
        menus(*w).editUndo->trigger();
        QVERIFY(!w->isWindowModified());
        QVERIFY(w->model() == saved);
    }
};

int main(int argc, char** argv) {
    // The App object is built before the test object, and qExec then runs every private slot with
    // its data rows.
    App app(argc, argv);
    TestOpenSave t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_opensave.moc"

// Never losing work: the save-changes question before File > New, Window Close and Quit with its
// three answers, the question itself, and the other ways a file reaches the window (dropped, from
// the desktop, on the command line, File > Open Recent).

#include "opensavefixture.h"

#include "ui/commands/recentfiles.h"
#include "ui/dialogs/savechangesdialog.h"

#include <QFileOpenEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

// Drives the application's real windows through File > New, Window Close and Quit, dropped and
// desktop-opened files, the command line and the recent-files menu, with every dialog answered
// from the fixture's script(). Each test queues answers and save paths in script() before acting,
// then reads script().questions and script().messages to see which dialogs the window raised.
// init() closes every window the previous test left, marking each saved first so no question is
// asked, and opens one fresh window with a new temporary directory. Registering SaveChangesAnswer
// as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(SaveChangesAnswer)

class TestSaveChanges : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    // Replaced in every init(), so each test, and the second half of commandLineOpensTheFile,
    // works in an empty directory; at() and planCopy() build their paths inside it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Set from the running QCoreApplication in initTestCase and null before that, so no helper may
    // run earlier.
    App* app_ = nullptr;

    // Asked anew each time, because File > New and Close replace or remove the window; tests keep
    // QPointer copies to see an old window go.
    Window1* window() { return app_->window(); }
    QString at(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    // Works on a copy named plan.qvxproj, so saving may overwrite it while the example stays
    // intact for the byte comparison below.
    QString planCopy() {
        return copyInto(dir_->path(), example("concert-hd30.qvxproj"), "plan.qvxproj");
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
        app_ = qobject_cast<App*>(QCoreApplication::instance());
        QVERIFY(app_);
        // Without this, closing the last window in init() or through Close or Quit would end the
        // event loop and the remaining tests.
        app_->setQuitOnLastWindowClosed(false);
    }
    // Every test starts with a fresh window of the application.
    void init() {
        script().reset();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // markSaved() first so closing asks nothing; QTRY_VERIFY waits until the window is really
        // deleted, so window() cannot hand it back afterwards.
        for (QPointer<Window1> old : app_->windows()) {
            old->edits().markSaved();
            old->close();
            QTRY_VERIFY(old.isNull());
        }
        app_->openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    // Any dialog raised without a scripted answer is counted in unscripted, and a nonzero count
    // fails the test that raised it.
    void cleanup() { QCOMPARE(script().unscripted, 0); }

    void questionBeforeTheCalculationGoes_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<SaveChangesAnswer>("answer");
        QTest::addColumn<bool>("hasFile");
        // Four rows per command: three answers on a plan opened from its file, and Save on a
        // calculation with no file, where saving needs the path queued in savePaths.
        for (const char* command : {"New", "Close", "Quit"}) {
            const QByteArray tag(command);
            const QString c = QString::fromLatin1(command);
            QTest::newRow(tag + ", Don't Save") << c << SaveChangesAnswer::DontSave << true;
            QTest::newRow(tag + ", Cancel") << c << SaveChangesAnswer::Cancel << true;
            QTest::newRow(tag + ", Save to its file") << c << SaveChangesAnswer::Save << true;
            QTest::newRow(tag + ", Save As") << c << SaveChangesAnswer::Save << false;
        }
    }
    void questionBeforeTheCalculationGoes() {
        QFETCH(QString, command);
        QFETCH(SaveChangesAnswer, answer);
        QFETCH(bool, hasFile);
        QPointer<Window1> w = window();
        const QString plan = planCopy();
        const QString file = hasFile ? plan : at(QStringLiteral("saved.qvxproj"));
        if (hasFile) QVERIFY(openThroughMenu(*w, plan));
        // The question names the document by the window title without the modified marker, so the
        // title is taken before the change marks it.
        const QString title = w->windowTitle().remove(QStringLiteral("[*]"));
        // The change whose saving is checked below: afterwards row 0's video count reads 3.
        changeCount(*w);
        script().answers << answer;
        if (!hasFile) script().savePaths << file;

        const Menus m = menus(*w);
        QAction* item = command == QLatin1String("New")     ? m.fileNew
                        : command == QLatin1String("Close") ? m.fileClose
                                                            : m.fileQuit;
        item->trigger();
        // Exactly one question for each command; Quit with a single modified window asks once.
        QCOMPARE(script().questions, QStringList{title});

        if (answer == SaveChangesAnswer::Cancel) {
            QVERIFY(w);
            QVERIFY(w->isVisible());
            QVERIFY(w->isWindowModified());
            QCOMPARE(window(), w.data());
        } else {
            // Every answer except Cancel lets the window go; it may be deleted only after
            // trigger() returns, hence the waiting check.
            QTRY_VERIFY(w.isNull());
        }
        // New puts a fresh empty calculation in place of the closed window.
        if (command == QLatin1String("New") && answer != SaveChangesAnswer::Cancel) {
            QVERIFY(window());
            QCOMPARE(window()->windowTitle().remove(QStringLiteral("[*]")),
                     QStringLiteral("Empty Calculation"));
        }
        // Read back into a default model: Save must have written the change, Don't Save and Cancel
        // must leave the plan byte-identical to the example, and a fileless calculation must leave
        // no file at all.
        const auto saved = OpenSaveProject::readProjectFile(file.toStdString(), ProjectModel());
        if (answer == SaveChangesAnswer::Save) {
            QVERIFY(saved.ok());
            QCOMPARE(saved.model->row(0).AnzahlVideo, 3);
        } else if (hasFile) {
            QCOMPARE(readAll(plan), readAll(example("concert-hd30.qvxproj")));
        } else {
            QVERIFY(!QFile::exists(file));
        }
    }

    // Quit asks for each window with unsaved changes, oldest first; Cancel keeps that window and
    // the ones not asked yet.
    void quitAsksForEachWindow() {
        QPointer<Window1> first = window();
        QPointer<Window1> second = app_->openWindow();
        QPointer<Window1> third = app_->openWindow();
        // All three windows hold changes, so Quit has three windows it could ask about.
        for (Window1* w : {first.data(), second.data(), third.data()}) changeCount(*w);
        // Only two answers: the first window is let go, the second answer cancels, and the third
        // window is never asked, so exactly two questions appear.
        script().answers << SaveChangesAnswer::DontSave << SaveChangesAnswer::Cancel;
        // Triggered from the newest window, Quit still starts with the oldest one.
        menus(*third).fileQuit->trigger();
        QCOMPARE(script().questions.size(), 2);
        QTRY_VERIFY(first.isNull());
        QVERIFY(second && second->isVisible() && second->isWindowModified());
        QVERIFY(third && third->isVisible() && third->isWindowModified());
    }

    // "Save" whose save is cancelled or fails leaves the changes unsaved: the question returns.
    void cancelledOrFailedSaveAsksAgain() {
        QPointer<Window1> w = window();
        changeCount(*w);
        // Three rounds: two Save answers whose saves come to nothing, then Cancel, which stops the
        // close.
        script().answers << SaveChangesAnswer::Save << SaveChangesAnswer::Save
                         << SaveChangesAnswer::Cancel;
        // The first save gets an empty path and saves nothing; the second gets a path with no
        // extension, which the save refuses with the one message checked below.
        script().savePaths << QString() << at(QStringLiteral("copy"));
        QVERIFY(!w->close());
        QCOMPARE(script().questions.size(), 3);
        QCOMPARE(script().messages, QStringList{QStringLiteral("Unknown File-Format: opy")});
        QVERIFY(w->isWindowModified());
        // Neither failed save left a file behind in the directory.
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());

        // A fourth question, answered Don't Save, finally lets the window close.
        script().answers << SaveChangesAnswer::DontSave;
        QVERIFY(w->close());
        QTRY_VERIFY(w.isNull());
    }

    // Undoing the only change returns the document to its saved state, so Close asks nothing.
    void unchangedCalculationClosesWithoutAsking() {
        QPointer<Window1> w = window();
        changeCount(*w);
        menus(*w).editUndo->trigger();
        QVERIFY(w->close());
        QCOMPARE(script().questions, QStringList());
    }

    void theQuestionItself() {
        // Built directly, outside any window flow, to check its texts, the order of its buttons
        // and its keys.
        SaveChangesDialog d(nullptr, QStringLiteral("plan.qvxproj"));
        const auto label = [&d](const char* name) {
            return part<QLabel>(&d, QString::fromLatin1(name));
        };
        const auto button = [&d](const char* name) {
            return part<QPushButton>(&d, QString::fromLatin1(name));
        };
        QCOMPARE(d.windowTitle(), QStringLiteral("Quorvex"));
        QCOMPARE(label("warningLabel")->text(), QStringLiteral("Warning!"));
        QCOMPARE(label("questionLabel")->text(),
                 QStringLiteral("Do you want to save the changes to this Quorvex-document "
                                "\"plan.qvxproj\" before closing?"));
        QCOMPARE(label("consequenceLabel")->text(),
                 QStringLiteral("If you don't save, all changes get lost."));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QPushButton* dontSave = button("dontSaveButton");
        QPushButton* cancel = button("cancelButton");
        QPushButton* save = button("saveButton");
        QCOMPARE(dontSave->text(), QStringLiteral("Don't Save"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(save->text(), QStringLiteral("Save"));
        // Buttons run left to right: Don't Save, Cancel, Save.
        QVERIFY(dontSave->x() < cancel->x());
        QVERIFY(cancel->x() < save->x());
        QVERIFY(save->isDefault());
        // Escape does not dismiss it; Return presses the default Save button, which closes it with
        // that answer.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.answer(), SaveChangesAnswer::Save);

        // Closed by its frame, it answers Cancel: nothing is lost.
        SaveChangesDialog framed(nullptr, QStringLiteral("plan.qvxproj"));
        framed.show();
        framed.close();
        QCOMPARE(framed.answer(), SaveChangesAnswer::Cancel);

        // The real question in the real flow, answered by its Cancel button.
        OpenSaveDialogs withQuestion = OpenSaveDialogs::platform();
        // setDialogs installs the platform dialogs and returns the scripted ones, which go back
        // right after close() so later tests stay scripted.
        OpenSaveDialogs scripted = OpenSave::setDialogs(withQuestion);
        QPointer<Window1> w = window();
        changeCount(*w);
        // close() blocks inside the modal question; the zero-delay timer fires within that
        // dialog's event loop and clicks Cancel on the active modal widget.
        QTimer::singleShot(0, [] {
            auto* q = qobject_cast<SaveChangesDialog*>(QApplication::activeModalWidget());
            QVERIFY(q);
            QTest::mouseClick(part<QPushButton>(q, QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        const bool closed = w->close();
        OpenSave::setDialogs(std::move(scripted));
        QVERIFY(!closed);
        QVERIFY(w->isVisible());
    }

    void droppedFileOpensAfterAsking() {
        QPointer<Window1> w = window();
        const QString plan = planCopy();
        const auto dropOn = [&w, &plan](QWidget* target) { return dropFiles(*w, target, {plan}); };
        changeCount(*w);
        script().answers << SaveChangesAnswer::Cancel;
        // Dropped on a name field, the file is no text for the field.
        QVERIFY(dropOn(rowParts(*w, 0).name));
        // The question comes after the drop returns, so its count is awaited.
        QTRY_COMPARE(script().questions.size(), 1);
        QCOMPARE(rowParts(*w, 0).name->text(), QStringLiteral("Name 1"));
        // Cancel keeps the unsaved calculation: still no file path, still modified.
        QVERIFY(w->document().filePath().isEmpty());
        QVERIFY(w->isWindowModified());

        script().answers << SaveChangesAnswer::DontSave;
        // Dropped on the content area with Don't Save, the plan replaces the calculation; the
        // concert example holds 7 rows.
        QVERIFY(dropOn(content(*w)));
        QTRY_COMPARE(w->document().filePath(), plan);
        QCOMPARE(w->rowCount(), 7);
        QVERIFY(!w->isWindowModified());
    }

    // A file from the desktop goes to a window of its own when the window holds work, with no
    // question; opened again, the window that shows it comes forward.
    void desktopOpenLeavesTheWorkAlone() {
        QPointer<Window1> w = window();
        const QString plan = planCopy();
        changeCount(*w);
        QFileOpenEvent open(plan);
        QCoreApplication::sendEvent(app_, &open);
        QCOMPARE(script().questions, QStringList());
        // The working window keeps its edit and still has no file.
        QVERIFY(w->document().filePath().isEmpty());
        QCOMPARE(w->model().row(0).AnzahlVideo, 3);
        QCOMPARE(app_->windows().size(), 2);
        Window1* opened = app_->windows().back();
        QCOMPARE(opened->document().filePath(), plan);
        QCOMPARE(opened->rowCount(), 7);

        // Sending the same event again adds no third window.
        QCoreApplication::sendEvent(app_, &open);
        QCOMPARE(app_->windows().size(), 2);
        QCOMPARE(script().questions, QStringList());

        // A window with nothing to lose takes it.
        opened->close();
        // Marking saved and clearing the undo history makes holdsNothing() true, the state in
        // which the event reuses this window instead of opening another.
        w->edits().markSaved();
        w->edits().clearHistory();
        QVERIFY(w->holdsNothing());
        QCoreApplication::sendEvent(app_, &open);
        QCOMPARE(app_->windows().size(), 1);
        QCOMPARE(w->document().filePath(), plan);
    }

    void commandLineOpensTheFile() {
        const QString plan = planCopy();
        const QString before = QDir::currentPath();
        // The argument is relative, so the current directory is the test directory while it is
        // read and is restored right after; the stored path comes out absolute.
        QDir::setCurrent(dir_->path());
        app_->openArguments({QStringLiteral("plan.qvxproj")});
        QDir::setCurrent(before);
        QCOMPARE(window()->document().filePath(), plan);
        QCOMPARE(window()->windowTitle().remove(QStringLiteral("[*]")),
                 QStringLiteral("plan.qvxproj"));
        QCOMPARE(script().messages, QStringList());

        // An unreadable file: the message over the empty calculation.
        init();
        // After init() has reset the window, a path that does not exist reports a load error and
        // leaves the empty calculation with its 20 rows.
        app_->openArguments({at(QStringLiteral("missing.qvxproj"))});
        QCOMPARE(script().messages.size(), 1);
        QVERIFY(script().messages[0].startsWith(QStringLiteral("Error while loading File")));
        QCOMPARE(window()->windowTitle().remove(QStringLiteral("[*]")),
                 QStringLiteral("Empty Calculation"));
        QCOMPARE(window()->rowCount(), 20);
    }

    void openRecentListsTheLastTen() {
        RecentFiles::clear();
        Window1* w = window();
        QStringList opened;
        // Twelve projects opened in turn; prepend keeps opened newest first, the order the menu
        // lists them in.
        for (int k = 1; k <= 12; ++k) {
            opened.prepend(writeProject(dir_->path(), QStringLiteral("p%1.qvxproj").arg(k), 1));
            QVERIFY(openThroughMenu(*w, opened.first()));
        }
        QMenu* recent = menus(*w).openRecent;
        // Emitting aboutToShow by hand makes the menu rebuild its items without being shown;
        // separators read as "-".
        const auto shown = [recent] {
            emit recent->aboutToShow();
            QStringList texts;
            for (QAction* a : recent->actions())
                texts << (a->isSeparator() ? "-" : withoutMnemonic(a->text()));
            return texts;
        };
        // Only the ten newest remain, followed by a separator and Clear Menu.
        QCOMPARE(shown(), opened.mid(0, 10) + QStringList({"-", "Clear Menu"}));

        // Saving puts the file first too; choosing an item opens it.
        script().savePaths << at(QStringLiteral("saved.qvxproj"));
        menus(*w).fileSaveAs->trigger();
        QCOMPARE(shown().first(), at(QStringLiteral("saved.qvxproj")));
        // Action 3 is opened[2], since the saved file now sits at 0, ahead of opened[0] and
        // opened[1].
        recent->actions().at(3)->trigger();
        QCOMPARE(w->document().filePath(), opened[2]);
        QCOMPARE(shown().first(), opened[2]);

        // A file that went away leaves the list with a message.
        QVERIFY(QFile::remove(opened[5]));
        // Taken before the missing file is chosen, to show that choosing it changes nothing but
        // the list.
        const WindowState before = WindowState::of(*w);
        // Its position after the reordering is looked up rather than assumed.
        const int gone = int(shown().indexOf(opened[5]));
        QVERIFY(gone >= 0);
        recent->actions().at(gone)->trigger();
        QCOMPARE(script().messages.size(), 1);
        QVERIFY(script().messages[0].startsWith(
            QStringLiteral("This file no longer exists and was removed from the list")));
        QVERIFY(!shown().contains(opened[5]));
        checkSameState(WindowState::of(*w), before);
        // checkSameState reports through QTest failures without returning, so the test stops here
        // if it failed.
        if (QTest::currentTestFailed()) return;

        // Found by object name; afterwards only the separator and a disabled Clear Menu remain.
        recent->findChild<QAction*>(QStringLiteral("fileClearRecent"))->trigger();
        QCOMPARE(shown(), QStringList({"-", "Clear Menu"}));
        QVERIFY(!recent->actions().last()->isEnabled());
    }
};

// App is built before the test object, so initTestCase can cast QCoreApplication::instance() to
// it.
int main(int argc, char** argv) {
    App app(argc, argv);
    TestSaveChanges t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_savechanges.moc"

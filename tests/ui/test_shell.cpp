// The application shell: menu texts, shortcuts and enabling, the About window,
// File > New.

#include "windowfixture.h"

#include "app/aboutwindow.h"
#include "app/app.h"
#include "app/licenceswindow.h"
#include "app/makerinfo.h"
#include "app/menubar1.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/opensave.h"
#include "ui/window1.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace windowfixture;

// Receives the URLs QDesktopServices would otherwise pass to the system, so the About test can see
// which address a click opens without launching anything.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Every URL handed to open(), in the order received.
    QList<QUrl> opened;
  public slots:
    // setUrlHandler names this slot by its string, so it must stay a slot called open taking a
    // const QUrl&.
    void open(const QUrl& url) { opened.append(url); }
};

class TestShell : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    App* app_ = nullptr;

    // Asked anew each call, because File > New and Window Close replace or remove the current
    // window.
    Window1* window() { return app_->window(); }
    // Menus of whichever window is current at the moment of the call.
    Menus menus() { return windowfixture::menus(*window()); }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        app_ = qobject_cast<App*>(QCoreApplication::instance());
        QVERIFY(app_);
        // Closing the window in fileNewReplacesTheWindowWithAFreshOne or closeWindowClosesIt must
        // not quit the application mid-run.
        app_->setQuitOnLastWindowClosed(false);
        app_->openWindow();
        QVERIFY(window());
        // The menu lookups expect a MenuBar1 on the window.
        QVERIFY(qobject_cast<MenuBar1*>(window()->menuWidget()));
    }

    void menusCarryTheirTextsAndShortcuts() {
        const Menus m = menus();
        struct Item {
            QAction* action;
            const char* text;
            QKeySequence key;
        };
        // Quit takes the platform's standard Quit key instead of a fixed one; Delete has no
        // shortcut, so its empty sequence must match exactly.
        const Item items[] = {
            {m.fileQuit, "Quit", QKeySequence(QKeySequence::Quit)},
            {m.fileNew, "New", QKeySequence(QStringLiteral("Ctrl+N"))},
            {m.fileOpen, "Open...", QKeySequence(QStringLiteral("Ctrl+O"))},
            {m.fileClose, "Window Close", QKeySequence(QStringLiteral("Ctrl+W"))},
            {m.fileSave, "Save", QKeySequence(QStringLiteral("Ctrl+S"))},
            {m.fileSaveAs, "Save As...", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
            {m.filePageSetup, "Printer Setup...", QKeySequence(QStringLiteral("Ctrl+Shift+P"))},
            {m.filePrint, "Print...", QKeySequence(QStringLiteral("Ctrl+P"))},
            {m.editUndo, "Undo", QKeySequence(QStringLiteral("Ctrl+Z"))},
            {m.editCut, "Cut", QKeySequence(QStringLiteral("Ctrl+X"))},
            {m.editCopy, "Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
            {m.editPaste, "Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
            {m.editDelete, "Delete", QKeySequence()},
            {m.editSelectAll, "Select All", QKeySequence(QStringLiteral("Ctrl+A"))},
            {m.windowMinimize, "Move To Dock", QKeySequence(QStringLiteral("Ctrl+M"))},
            {m.helpHelp, "Quorvex Help", QKeySequence(QStringLiteral("Ctrl+?"))},
            {m.helpAbout, "About Quorvex", QKeySequence(QStringLiteral("Ctrl+1"))},
            {m.helpPreferences, "Preferences", QKeySequence(QStringLiteral("Ctrl+,"))},
        };
        for (const Item& i : items) {
            // withoutMnemonic drops the accelerator marker, so only the shown words are compared;
            // shortcut() is the primary key.
            QCOMPARE(withoutMnemonic(i.action->text()), QString::fromLatin1(i.text));
            QCOMPARE(i.action->shortcut(), i.key);
        }
        // Every standard Close key closes the window; Ctrl+W is the one the menu shows.
        for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Close))
            QVERIFY(m.fileClose->shortcuts().contains(k));
        QCOMPARE(withoutMnemonic(m.file->title()), QStringLiteral("File"));
        QCOMPARE(withoutMnemonic(m.edit->title()), QStringLiteral("Edit"));
        QCOMPARE(withoutMnemonic(m.window->title()), QStringLiteral("Window"));
        QCOMPARE(withoutMnemonic(m.help->title()), QStringLiteral("Help"));
        // The File menu in its order, separators included.
        QStringList file;
        // Open Recent appears as its submenu's action, and both separators are compared in place.
        for (QAction* a : m.file->actions())
            file << (a->isSeparator() ? "-" : withoutMnemonic(a->text()));
        QCOMPARE(file, QStringList({"Quit", "New", "Open...", "Open Recent", "Window Close", "-",
                                    "Save", "Save As...", "Add Rows from Media Files...",
                                    "Check Encoded Files...", "Export Encoder Targets...", "-",
                                    "Printer Setup...", "Print..."}));
    }

    void enablingRulesFollowTheProject() {
        const Menus m = menus();
        // Emitting aboutToShow by hand lets the File menu refresh its enabling without being
        // opened.
        emit m.file->aboutToShow();
        // A fresh calculation has no file, so Save is off while Save As and Print stay on; with
        // nothing to undo or select, every Edit item is off.
        QVERIFY(!m.fileSave->isEnabled());
        QVERIFY(m.fileSaveAs->isEnabled());
        QVERIFY(m.filePrint->isEnabled());
        for (QAction* a :
             {m.editUndo, m.editCut, m.editCopy, m.editPaste, m.editDelete, m.editSelectAll})
            QVERIFY(!a->isEnabled());
        // The Window menu ends with the item for this window, titled by the calculation.
        QCOMPARE(m.window->actions().last(), m.windowRestore);
        QCOMPARE(m.windowRestore->text(), QStringLiteral("Empty Calculation"));

        // A project with a file: the title names it.
        QVERIFY(window()->openSave()->openFile(
            QStringLiteral(QUORVEX_SOURCE_DIR "/resources/examples/slideshow-dvd5.xml"),
            OpenSave::Unsaved::Replace));
        emit m.window->aboutToShow();
        // After a file is opened, Save is on and the Window item carries the file's name instead
        // of the empty calculation's title.
        QVERIFY(m.fileSave->isEnabled());
        QCOMPARE(withoutMnemonic(m.windowRestore->text()), QStringLiteral("slideshow-dvd5.xml"));
    }

    void aboutWindowOpensTheWebPageAndClosesOnAnyClick() {
        UrlCatcher catcher;
        // Both schemes go to the catcher so no browser opens; they are unset again before the
        // About window is gone.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");

        QPointer<AboutWindow> about = new AboutWindow;
        about->show();
        QCOMPARE(about->windowTitle(), QStringLiteral("About Quorvex"));
        QLabel* version = about->findChild<QLabel*>(QStringLiteral("versionLine"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("0.5.2 BETA"));
        // Any click closes About; only the web line also opens an address, so this click opens
        // none.
        QTest::mouseClick(version, Qt::LeftButton);
        QTRY_VERIFY(about.isNull());
        QVERIFY(catcher.opened.isEmpty());

        about = new AboutWindow;
        about->show();
        QLabel* web = about->findChild<QLabel*>(QStringLiteral("webLine"));
        QVERIFY(web);
        const QString address = web->text();
        QCOMPARE(address, MakerInfo::webAddress());
        // The click must pass exactly the line's text, as a URL, to the handler, and close About
        // as well.
        QTest::mouseClick(web, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QTRY_VERIFY(about.isNull());
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().toString(), address);
    }

    // About names the licence; its button shows the notices of every library and the GPL's
    // full text, and leaves About open (every other click closes it).
    void aboutShowsTheLicenceAndItsButtonTheNotices() {
        // Parented to the window this time, unlike the About windows above.
        QPointer<AboutWindow> about = new AboutWindow(window());
        about->show();
        QLabel* licence = about->findChild<QLabel*>(QStringLiteral("licenceLine"));
        QVERIFY(licence);
        QVERIFY(licence->text().contains(QStringLiteral("GNU General Public License")));
        QVERIFY(licence->text().contains(QStringLiteral("version 3 or later")));
        auto* button = about->findChild<QPushButton*>(QStringLiteral("licencesButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Licences..."));

        QPointer<LicencesWindow> shown;
        // licencesShown hands over the notices window the button opened; the QPointer turns null
        // if that window is deleted.
        connect(about, &AboutWindow::licencesShown, this,
                [&shown](LicencesWindow* w) { shown = w; });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QVERIFY(about->isVisible());
        QCOMPARE(shown->windowTitle(), QStringLiteral("Quorvex Licences"));
        auto* notices = shown->findChild<QPlainTextEdit*>(QStringLiteral("noticesText"));
        auto* gpl = shown->findChild<QPlainTextEdit*>(QStringLiteral("licenceText"));
        QVERIFY(notices && gpl);
        for (const char* library :
             {"GPL-3.0-or-later", "Qt 6", "FFmpeg", "pugixml", "nlohmann-json"})
            QVERIFY2(notices->toPlainText().contains(QLatin1String(library)), library);
        // Checks the full licence text's first heading lines, leading spaces included, and its
        // closing line.
        QVERIFY(gpl->toPlainText().startsWith(QStringLiteral(
            "                    GNU GENERAL PUBLIC LICENSE\n                       Version 3")));
        QVERIFY(gpl->toPlainText().contains(QStringLiteral("END OF TERMS AND CONDITIONS")));
        // The notices window stays when a click closes About.
        QTest::mouseClick(licence, Qt::LeftButton);
        QTRY_VERIFY(about.isNull());
        QVERIFY(shown);
        shown->close();
        QTRY_VERIFY(shown.isNull());
    }

    void fileNewReplacesTheWindowWithAFreshOne() {
        QPointer<Window1> before = window();
        // Changed in the model and shown in row 0, so the check below can tell the new window by
        // its default name.
        before->model().row(0).EditFieldName = "Changed";
        before->showRow(0);
        menus().fileNew->trigger();
        // The old window goes, and the current window becomes a new one whose row 0 shows the
        // default name again.
        QTRY_VERIFY(before.isNull());
        QVERIFY(window());
        QCOMPARE(rowParts(*window(), 0).name->text(), QStringLiteral("Name 1"));
        QVERIFY(window()->isVisible());
        // The splash went away once the rows were built.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(w->objectName() == QStringLiteral("SplashScreen") && w->isVisible()));
    }

    void closeWindowClosesIt() {
        QPointer<Window1> w = window();
        menus().fileClose->trigger();
        // With nothing changed, Window Close asks nothing and the window is deleted; the run goes
        // on because quitting on the last closed window is off.
        QTRY_VERIFY(w.isNull());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestShell test;
    // Sets this source file's directory as the base that QFINDTESTDATA searches from.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"

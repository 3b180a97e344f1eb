/*
 * Runs the program as a QApplication subclass that keeps its calculation windows in windows_, a
 * list of QPointers, so a deleted window becomes null instead of dangling. windows() narrows that
 * list to live, visible windows, and window(), windowShowing() and windowHoldingNothing() choose
 * among those; openFile and offerRecovery use them to reuse a window before openWindow builds a
 * new one. openWindow shows a splash that the rowsBuilt callback handed to the window closes, and
 * gives each window the shared preferences_, the recovery folder and a menu bar from makeMenuBar,
 * whose signals lead back to newWindow, quitApplication, showHelp and showAbout. Desktop
 * open-document events and session-end requests are handled here as well.
 */
#include "app/app.h"

#include "app/aboutwindow.h"
#include "app/menubar1.h"
#include "app/qttranslations.h"
#include "app/splashscreen.h"
#include "common/fileio.h"
#include "common/version.h"
#include "pictures/pictures.h"
#include "prefs/prefsfile.h"
#include "recovery/recoverystore.h"
#include "texts/sprachmodul.h"
#include "ui/commands/crashrecovery.h"
#include "ui/commands/opensave.h"
#include "ui/commands/systemfilename.h"
#include "ui/commands/userguide.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/window1.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFont>
#include <QIcon>
#include <QSessionManager>
#include <QStyleFactory>

App::App(int& argc, char** argv)
    : QApplication(argc, argv), preferences_(std::make_shared<PrefsState>()) {
    setApplicationName(QStringLiteral("Quorvex"));
    setOrganizationName(QStringLiteral("Quorvex"));
    setApplicationVersion(QString::fromLatin1(Globals::kProjectVersion));
    installQtTranslations(*this, SprachModul::language());
    applyLook(*this);
    // Quitting happens through the Quit item or when the last window closes.
    setQuitOnLastWindowClosed(true);
    setDesktopFileName(QStringLiteral("org.quorvex.Quorvex"));
    setWindowIcon(QIcon(Pictures::get("Logo_240x240")));
    // openWindow copies recoveryFolder_ into each new window's options, so a later change does not
    // reach the windows already open.
    recoveryFolder_ = recovery::defaultFolder();
    // Logging out asks about unsaved changes as closing the windows does, window by window.
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without interaction no question can be shown, so the request is left untouched.
        if (!manager.allowsInteraction()) return;
        bool settled = true;
        // The loop stops at the first window whose settleForSessionEnd returns false; the windows
        // after it are not asked.
        for (Window1* w : windows())
            if (!(settled = w->openSave()->settleForSessionEnd())) break;
        // release() hands the interaction back to the session manager; if a window was not
        // settled, cancel() then stops the logout.
        manager.release();
        if (!settled) manager.cancel();
    });
}

QList<Window1*> App::windows() const {
    QList<Window1*> open;
    // A window closed is gone, though Qt deletes it only later.
    for (const QPointer<Window1>& w : windows_)
        if (w && !w->isHidden()) open << w.data();
    return open;
}

Window1* App::window() const {
    const QList<Window1*> open = windows();
    for (Window1* w : open)
        if (w->isActiveWindow()) return w;
    // With no window active, the last entry is the newest one still open, because openWindow
    // appends.
    return open.isEmpty() ? nullptr : open.back();
}

Window1* App::windowShowing(const QString& path) const {
    for (Window1* w : windows()) {
        const QString file = w->document().filePath();
        // A window without a file path never matches; both paths pass through systemFileName
        // before fileio::sameFile compares them.
        if (!file.isEmpty() && fileio::sameFile(systemFileName(file).toStdString(),
                                                systemFileName(path).toStdString()))
            return w;
    }
    return nullptr;
}

Window1* App::windowHoldingNothing() const {
    for (Window1* w : windows())
        if (w->holdsNothing()) return w;
    return nullptr;
}

bool App::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        // The event is consumed here, so QApplication does not handle it again.
        openFromDesktop(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

bool App::offerRecovery() {
    Window1* first = window();
    // Without a window there is nowhere to show the offer, and an empty folder means no recovery
    // copies are kept.
    if (!first || recoveryFolder_.isEmpty()) return false;
    // A folder that others could write to is not trusted with the user's work.
    if (const auto problem = recovery::folderProblem(recoveryFolder_)) {
        OpenSave::showFailure(
            first,
            qs(AppTexts::kRecoveryFolderRefused()).arg(QDir::toNativeSeparators(recoveryFolder_)) +
                QLatin1Char('\n') + *problem);
        return false;
    }
    // Called for each copy recovered: a window that holds nothing is reused if there is one, else
    // a new window opens for it.
    const auto documentFor = [this](const recovery::CopyInfo&) -> Document& {
        Window1* w = windowHoldingNothing();
        return (w ? w : openWindow())->document();
    };
    // True only when offerOrphanedCopies reports at least one copy recovered.
    return crashrecovery::offerOrphanedCopies(recoveryFolder_, first, first->project(),
                                              documentFor) > 0;
}

void App::openArguments(const QStringList& arguments) {
    for (const QString& a : arguments) {
        // Empty words and options, anything starting with '-', are skipped; relative names are
        // made absolute against the current folder.
        if (a.isEmpty() || a.startsWith(QLatin1Char('-'))) continue;
        openFile(QFileInfo(a).absoluteFilePath());
    }
}

void App::openFromDesktop(const QString& path) {
    openFile(QFileInfo(path).absoluteFilePath());
}

Window1* App::openFile(const QString& path) {
    Window1* w = windowShowing(path);
    if (!w) {
        Window1* empty = windowHoldingNothing();
        w = empty ? empty : openWindow();
        // Replace is passed, so no question about unsaved changes is asked; the window here is
        // either one holding nothing or a new one.
        if (!w->openSave()->openFile(path, OpenSave::Unsaved::Replace)) {
            // A window opened only for a file that did not open (it said why) goes again.
            if (!empty && windows().size() > 1) w->close();
            // A reused window, or the only one left, stays open, so a failed open never closes the
            // program's last window.
            return nullptr;
        }
    }
    w->raise();
    w->activateWindow();
    return w;
}

void App::applyLook(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(9);
    QApplication::setFont(f);
}

Window1* App::openWindow() {
    auto* splash = new SplashScreen;
    splash->show();
    // repaint and processEvents draw the splash now, before the window is built within this same
    // call.
    splash->repaint();
    processEvents();
    Window1::Options options;
    // The splash is closed and deleted later, once the window reports its rows built through this
    // callback.
    options.rowsBuilt = [splash] {
        splash->close();
        splash->deleteLater();
    };
    options.makeMenuBar = [this](Window1* w) { return makeMenuBar(w); };
    options.preferences = preferences_;
    options.recoveryFolder = recoveryFolder_;
    auto* w = new Window1(std::move(options));
    // Drops entries whose windows are already deleted, so the list does not grow with every window
    // ever opened.
    windows_.removeAll(nullptr);
    windows_ << w;
    w->show();
    return w;
}

MenuBar1* App::makeMenuBar(Window1* window) {
    auto* menus = new MenuBar1(window);
    // The captured window makes New replace the window whose menu was used.
    connect(menus, &MenuBar1::newRequested, this, [this, window] { newWindow(window); });
    connect(menus, &MenuBar1::quitRequested, this, &App::quitApplication);
    connect(menus, &MenuBar1::helpRequested, this, [this, window] { showHelp(window); });
    connect(menus, &MenuBar1::aboutRequested, this, &App::showAbout);
    return menus;
}

void App::newWindow(Window1* window) {
    if (window) {
        // Keep the program alive while the old window goes and the new one comes.
        const bool quitOnClose = quitOnLastWindowClosed();
        setQuitOnLastWindowClosed(false);
        const bool closed = window->close();
        setQuitOnLastWindowClosed(quitOnClose);
        // The window refused to close, so it is brought forward and no new window opens.
        if (!closed) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
    openWindow();
}

void App::quitApplication() {
    // Windows close oldest first; the first that refuses stops the loop, comes forward, and the
    // program keeps running.
    for (Window1* w : windows()) {
        if (w->close()) continue;
        w->raise();
        w->activateWindow();
        return;
    }
    // Reached only after every window has closed.
    quit();
}

void App::showHelp(QWidget* parent) {
    openUserGuide(parent);
}

void App::showAbout() {
    Window1* over = window();
    auto* about = new AboutWindow(over);
    // Moves About by the offset between the two centres: a window centred at (600, 400) and an
    // About rect of 300 by 200, centre (149, 99), put its top-left at (451, 301).
    if (over) about->move(over->geometry().center() - about->rect().center());
    about->show();
}

#include "app/app.h"

#include "app/aboutwindow.h"
#include "app/menubar1.h"
#include "app/qttranslations.h"
#include "app/splashscreen.h"
#include "common/version.h"
#include "pictures/pictures.h"
#include "prefs/prefsfile.h"
#include "recovery/recoverystore.h"
#include "texts/sprachmodul.h"
#include "ui/commands/crashrecovery.h"
#include "ui/commands/opensave.h"
#include "ui/commands/userguide.h"
#include "ui/window1.h"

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
    // Logging out asks about unsaved changes as closing the window does.
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!window_ || !manager.allowsInteraction()) return;
        const bool settled = window_->openSave()->settleForSessionEnd();
        manager.release();
        if (!settled) manager.cancel();
    });
}

bool App::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        openFromDesktop(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

bool App::offerRecovery() {
    if (!window_ || !window_->crashRecovery()) return false;
    return window_->crashRecovery()->offerOrphanedCopies(window_);
}

void App::openArguments(const QStringList& arguments, bool windowHoldsWork) {
    for (const QString& a : arguments) {
        if (a.isEmpty() || a.startsWith(QLatin1Char('-'))) continue;
        if (!window_) openWindow();
        window_->openSave()->openFile(QFileInfo(a).absoluteFilePath(),
                                      windowHoldsWork ? OpenSave::Unsaved::Ask
                                                      : OpenSave::Unsaved::Replace);
        return;
    }
}

void App::openFromDesktop(const QString& path) {
    if (!window_) openWindow();
    window_->raise();
    window_->activateWindow();
    window_->openSave()->openFile(path, OpenSave::Unsaved::Ask);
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
    splash->repaint();
    processEvents();
    Window1::Options options;
    options.rowsBuilt = [splash] {
        splash->close();
        splash->deleteLater();
    };
    options.makeMenuBar = [this](Window1* w) { return makeMenuBar(w); };
    options.preferences = preferences_;
    options.recoveryFolder = recovery::defaultFolder();
    auto* w = new Window1(std::move(options));
    window_ = w;
    w->show();
    return w;
}

MenuBar1* App::makeMenuBar(Window1* window) {
    auto* menus = new MenuBar1(window);
    connect(menus, &MenuBar1::newRequested, this, &App::newWindow);
    connect(menus, &MenuBar1::quitRequested, this, &App::quitApplication);
    connect(menus, &MenuBar1::helpRequested, this, [this, window] { showHelp(window); });
    connect(menus, &MenuBar1::aboutRequested, this, &App::showAbout);
    return menus;
}

void App::newWindow() {
    if (window_) {
        // Keep the program alive while the old window goes and the new one comes.
        const bool quitOnClose = quitOnLastWindowClosed();
        setQuitOnLastWindowClosed(false);
        const bool closed = window_->close();
        setQuitOnLastWindowClosed(quitOnClose);
        if (!closed) {
            window_->raise();
            window_->activateWindow();
            return;
        }
    }
    openWindow();
}

void App::quitApplication() {
    if (window_ && !window_->close()) return;
    quit();
}

void App::showHelp(QWidget* parent) {
    openUserGuide(parent);
}

void App::showAbout() {
    auto* about = new AboutWindow(window_);
    if (window_) about->move(window_->geometry().center() - about->rect().center());
    about->show();
}

#pragma once
// The application object: starts the program (splash, then a calculation window), keeps its
// calculation windows, decides where a file opened from outside a window goes, and handles the
// menu items that need no project: New, Quit, Help and About.

#include <QApplication>
#include <QList>
#include <QPointer>

#include "ui/window1.h"

#include <memory>

class MenuBar1;

class App : public QApplication {
    Q_OBJECT
  public:
    App(int& argc, char** argv);

    // Sets the look (Fusion, 9 pt) shared by every window.
    static void applyLook(QApplication& app);

    // Shows the splash, builds a calculation window, closes the splash and shows the window.
    Window1* openWindow();
    // The menu bar of a calculation window, its application items handled here.
    MenuBar1* makeMenuBar(Window1* window);
    // The calculation windows open now, oldest first; the active one (else the newest), or none.
    QList<Window1*> windows() const;
    Window1* window() const;

    // Where the windows keep their recovery copies (recovery::defaultFolder() unless set; empty
    // keeps none). Set before the first window opens.
    void setRecoveryFolder(const QString& folder) { recoveryFolder_ = folder; }
    const QString& recoveryFolder() const { return recoveryFolder_; }

    // At start-up: offers the recovery copies that windows which are gone left behind. Each one
    // recovered opens in a window of its own (the first in the window that holds nothing yet).
    // Returns whether any was recovered.
    bool offerRecovery();
    // Opens the project files named on the command line (a relative path from the folder the
    // program was started in), each as openFile does.
    void openArguments(const QStringList& arguments);
    // A project file opened from the desktop (the platform's open-document event).
    void openFromDesktop(const QString& path);
    // Opens `path` where a user expects it: the window that shows that file already (a recovered
    // copy of it included) comes forward, else a window with nothing to lose takes it, else a new
    // window opens for it. Nothing asks about unsaved changes. Returns the window that shows it.
    Window1* openFile(const QString& path);

  public slots:
    // File > New in `window`: closes that window and opens a fresh one.
    void newWindow(Window1* window);
    // File > Quit: closes every window, each asking about its unsaved changes, and ends the
    // program; a Cancel keeps that window and the ones not yet closed.
    void quitApplication();
    // Help > Quorvex Help: the user guide.
    void showHelp(QWidget* parent);
    void showAbout();

  protected:
    bool event(QEvent* event) override;

  private:
    Window1* windowShowing(const QString& path) const;
    Window1* windowHoldingNothing() const;

    QList<QPointer<Window1>> windows_;
    QString recoveryFolder_;
    // The preferences of the run, which every window of it shares.
    std::shared_ptr<PrefsState> preferences_;
};

#pragma once
// The application object: starts the program (splash, then the calculation window), and
// handles the menu items that need no project: New, Quit, Help and About.

#include <QApplication>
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

    // Shows the splash, builds the calculation window, closes the splash and shows the window.
    Window1* openWindow();
    // The menu bar of a calculation window, its application items handled here.
    MenuBar1* makeMenuBar(Window1* window);
    Window1* window() const { return window_; }

    // Opens the project files named on the command line (the first one; a relative path from
    // the folder the program was started in) into the window, which has nothing to lose yet.
    void openArguments(const QStringList& arguments);
    // A project file opened from the desktop (the platform's open-document event).
    void openFromDesktop(const QString& path);

  public slots:
    // File > New: closes the current window and opens a fresh one.
    void newWindow();
    // File > Quit: closes the window and ends the program.
    void quitApplication();
    // Help > Quorvex Help: the user guide.
    void showHelp(QWidget* parent);
    void showAbout();

  protected:
    bool event(QEvent* event) override;

  private:
    QPointer<Window1> window_;
    // The preferences of the run, which every window of it shares.
    std::shared_ptr<PrefsState> preferences_;
};

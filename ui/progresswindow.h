#pragma once
// The window shown while a calculation is read or written: two lines of explanation, "Load:" or
// "Save:" with the status line (the file's name, then what is being read), and the progress bar.
// Modal for as long as it is open; it paints itself at once on every change, since the work runs
// on the one thread without returning to the event loop.

#include <QDialog>

#include <string_view>

class QLabel;
class QProgressBar;

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Load, Save };

    ProgressWindow(Kind kind, QWidget* parent);

    // Shows the window centred over `over` and paints it.
    void showOver(QWidget* over);
    // Sets the status line and the bar (0..100; -1 for a bar that only shows activity).
    void setProgress(int percent, const QString& status);
    void setStatus(const QString& status);

    QLabel* STLade;
    QProgressBar* ProgressBar1;

  private:
    void paintNow();
};

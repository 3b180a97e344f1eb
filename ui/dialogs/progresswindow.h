#pragma once
// The window shown while a calculation is read or written: two lines of explanation, "Load:" or
// "Save:" with the status line (the file's name, then what is being read), and the progress bar.
// Modal for as long as it is open. The work runs on the one thread; every 50 ms of it the window
// is brought up to date through the event loop, so a read of a few milliseconds costs no paint
// and a long one shows its progress.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Load, Save };

    ProgressWindow(Kind kind, QWidget* parent);

    // Shows the window centred over `over`.
    void showOver(QWidget* over);
    // Sets the status line and the bar (0..100; -1 for a bar that only shows activity).
    void setProgress(int percent, const QString& status);
    void setStatus(const QString& status);

  private:
    void showValues();
    void paintWhenDue();

    QLabel* status_;
    QProgressBar* bar_;
    QElapsedTimer sincePaint_;
    // What the window shows next: setting the bar on every row would repaint it every time.
    int percent_ = 0;
    QString statusText_;
};

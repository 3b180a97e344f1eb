#pragma once
// The window's fit-to-disc commands: Fit to Disc and Fit Current Row to Disc, each one undo step
// with a short message of its outcome, and the disc comparison, from which a disc type can be
// chosen as one undo step. The message and the dialog are opened without waiting for them.

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <optional>

class CompareDiscsDialog;
class QAction;
class QMenu;
class Window1;

class FitCommands : public QObject {
    Q_OBJECT
  public:
    // A child of the window.
    explicit FitCommands(Window1* window);

    // Adds the three items to a menu.
    void addTo(QMenu* menu);

    // All taking-part rows, or only `onlyRow`.
    void fit(std::optional<int> onlyRow);
    void showComparison();

    // What is on screen now (null once closed).
    QMessageBox* message() const;
    CompareDiscsDialog* comparison() const;

    QAction *fitToDisc, *fitCurrentRow, *compareDiscs;

  private:
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QString& detail);

    Window1* window_;
    QPointer<QMessageBox> message_;
    QPointer<CompareDiscsDialog> comparison_;
};

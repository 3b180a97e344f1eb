#pragma once
// The window's fit-to-disc commands: Fit to Disc and Fit Current Row to Disc, each one undo step
// with a short message of its outcome ("FitMessage"), and the disc comparison
// ("CompareDiscsDialog"), from which a disc type can be chosen as one undo step. The message and
// the dialog are opened without waiting for them; a later one replaces the one on screen.

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <optional>

class CompareDiscsDialog;
class Document;
class ProjectView;
class QAction;
class QMenu;

class FitCommands : public QObject {
    Q_OBJECT
  public:
    // The commands on `document`, whose current row and numbers `view` shows in `window` (their
    // parent).
    FitCommands(Document& document, ProjectView& view, QWidget* window);

    // Adds the three items to a menu.
    void addTo(QMenu* menu);

    // All taking-part rows, or only `onlyRow`.
    void fit(std::optional<int> onlyRow);
    void showComparison();

  private:
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QString& detail);

    Document& document_;
    ProjectView& view_;
    QWidget* window_;
    QAction *fitToDisc_, *fitCurrentRow_, *compareDiscs_;
    QPointer<QMessageBox> message_;
    QPointer<CompareDiscsDialog> comparison_;
};

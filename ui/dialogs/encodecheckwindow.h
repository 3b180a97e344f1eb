#pragma once
// The result of File > Check Encoded Files...: a table of the rows with their planned and actual
// megabits and the status in colour, the disc's usage bar and totals as checked, the files that
// match no row (or were put on one by hand) each with a pop-up of the rows, and the files that
// could not be read. It shows a check (engine/encodecheck.h) and asks for what the user wants;
// ui/commands/encodecheckcommand.h does it. Files and folders dropped on it are checked too.
// Not modal: the calculation window goes on answering beside it.

#include "engine/encodecheck.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class UsageBarView;

class EncodeCheckWindow : public QDialog {
    Q_OBJECT
  public:
    enum Column { RowColumn, Name, Planned, Actual, Difference, Status, Files, ColumnCount };

    EncodeCheckWindow(char decimalSeparator, QWidget* parent);

    // Shows the check of the project `m`, named `projectName`; `assigned` are the files put on
    // a row by hand.
    void showCheck(const ProjectModel& m, const QString& projectName, const EncodeCheck& check,
                   const std::vector<media::ProbeError>& unreadable,
                   const std::vector<FileAssignment>& assigned);
    // While files are measured nothing else is added.
    void setReading(bool reading);

    // The colour a status is shown in.
    static QColor statusColour(CheckStatus status);

  signals:
    void addFilesRequested();
    void addFolderRequested();
    void filesDropped(const QStringList& paths);
    // A file's row chosen in its pop-up (the file as the system names it); -1 for none.
    void rowChosen(const QByteArray& file, int row);
    void useRealRatesRequested();
    void clearRequested();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool takeDrag(QDropEvent* event) const;
    void showRows(const EncodeCheck& check);
    void showDisc(const ProjectModel& m, const DiscCheck& disc);
    void showFileChoices(const ProjectModel& m, const EncodeCheck& check,
                         const std::vector<FileAssignment>& assigned);
    QString number(double value) const;

    char sep_;
    bool reading_ = false;
    QLabel* title_;
    QLabel* hint_;
    QTableWidget* table_;
    UsageBarView* bar_;
    std::vector<QLabel*> discValues_;
    QLabel* fits_;
    QGroupBox* choices_;
    QGridLayout* choicesGrid_;
    QLabel* unreadable_;
    QPushButton* addFiles_;
    QPushButton* addFolder_;
    QPushButton* clear_;
    QPushButton* useRealRates_;
};

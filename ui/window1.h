#pragma once
// The calculation window. It owns the project and composes the panels that show it: the settings
// bands, the row area, and the totals and layer-break view behind their tabs. The panels turn
// gestures into Edit values; the window hands them to its EditController, which applies them and
// has the panels show what changed. Everything else (opening and saving, the row and fit
// commands, the preferences window) reaches the window through ProjectView.

#include "engine/projectmodel.h"
#include "ui/projectview.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CrashRecovery;
class OpenSave;
class Panel;
class QMenuBar;
class QScrollBar;
class ResultTabs;
class RowArea;
class SettingsPanel;
struct PrefsState;
struct ValueStep;

class Window1;

// How a window is opened.
struct Window1Options {
    // Makes the window's menu bar; called before the rows are built so that the window's size
    // already counts it.
    std::function<QMenuBar*(Window1*)> makeMenuBar;
    // Called once the rows are built (the splash screen closes there).
    std::function<void()> rowsBuilt;
    // Shrink the window to the screen when it opens.
    bool fitToScreen = true;
    // The preferences of the run, shared with the other windows of the run and the preferences
    // window; without them the window has its own, with the built-in values.
    std::shared_ptr<PrefsState> preferences;
    // Read (or create) the preferences file into `preferences`; off, the values in effect there
    // are used. Either way the numbers are shown with the locale's decimal separator.
    bool readPreferences = true;
    // Where recovery copies of the unsaved changes are kept (recovery::defaultFolder() for the
    // program); empty keeps none.
    QString recoveryFolder;
};

class Window1 : public QMainWindow, public ProjectView {
    Q_OBJECT
  public:
    using Options = Window1Options;

    explicit Window1(Options options = {});
    ~Window1() override;

    // --- ProjectView ----------------------------------------------------------------------------
    const ProjectModel& project() const override { return model_; }
    ProjectModel& model() override { return model_; }
    EditController& edits() override { return *editController_; }
    void setProject(ProjectModel project) override;
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }
    char decimalSeparator() const override { return decimalSeparator_; }
    void revealRow(int row) override;
    QString focusedRowControl() const override;
    void focusRowControl(int row, const QString& name) override;
    void focusRowName(int row) override;
    void showChanges(const EditChanges& changes) override;
    void showEdited(const Edit& edit) override;
    void showModified(bool modified) override;
    void setRowNotes(std::function<QString(const Row&)> notes) override;

    // The project's row count; the rows built so far (rows 0 .. builtRowCount() - 1), and
    // building the rows up to row i with row i showing the project.
    int rowCount() const { return model_.rowCount(); }
    int builtRowCount() const;
    void prepareRow(int i);

    // The content area's size (everything below the menu bar), and setting it (the window
    // follows, within its minimum and maximum).
    QSize contentSize() const;
    void resizeContent(int width, int height);

    // Showing the project again after it was changed outside an edit.
    void showRow(int i);
    void showAll();
    // The rows' backdrops for the project, as when the window is activated.
    void showBackdrops();
    // The window lost or gained the focus of the desktop.
    void windowDeactivated();
    void windowActivated();

    // The preferences of the run.
    PrefsState& prefsState() { return *prefsState_; }
    // Opening, saving and closing the project.
    OpenSave* openSave() const { return openSave_; }
    // The recovery copies of the unsaved changes; none without a recovery folder.
    CrashRecovery* crashRecovery() const { return crashRecovery_; }

  signals:
    // A right click on the panel of row `row` (not on one of its fields).
    void rowMenuRequested(int row, const QPoint& globalPos);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab walk every control of the window in order, every row included, each
    // brought into view before it takes the focus; the walk wraps at either end.
    bool focusNextPrevChild(bool next) override;

  private:
    ProjectDefaults loadPreferences();
    void connectPanel(Panel* panel);
    void stepValue(const ValueStep& step);
    void layOut();
    void fitToScreen();
    void keepSizeLimits();
    void scrollGroupsSideways(int g);
    void clearKeyboardFocus();
    // The keyboard's walk: whether a control takes its turn, bringing it into view, and whether
    // the control holding the focus is still in view.
    bool takesTabTurn(const QWidget* w) const;
    void bringIntoView(const QWidget* w);
    bool inView(const QWidget* w) const;
    // Shows the unsaved-changes mark in the title bar.
    void showModifiedMark(bool modified);

    Options options_;
    std::shared_ptr<PrefsState> prefsState_;
    ProjectModel model_;
    // The row the user last pointed at or worked on; not part of the project or its history.
    int currentRow_ = 0;
    // The user's locale's, taken when the window opens: every number the window shows is
    // written with it.
    char decimalSeparator_ = '.';
    QWidget* content_ = nullptr;
    SettingsPanel* settings_ = nullptr;
    RowArea* rowArea_ = nullptr;
    ResultTabs* results_ = nullptr;
    QScrollBar* groupsScrollBar_ = nullptr;
    EditController* editController_ = nullptr;
    OpenSave* openSave_ = nullptr;
    CrashRecovery* crashRecovery_ = nullptr;
    std::function<QString(const Row&)> rowNotes_;
};

#pragma once
// The calculation window. It owns one Document and composes the panels that show it: the settings
// bands, the row area, and the totals and layer-break view behind their tabs. The panels turn
// gestures into Edit values; the window hands them to the document's EditController, and the
// panels follow what the document says changed. The commands (opening and saving, rows, fit,
// media rows, ...) work on the Document and reach the view's own state (current row, focus,
// reveal) through ProjectView. The window decides its own closing and takes files dropped
// anywhere on it.

#include "engine/edit.h"
#include "ui/projectview.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Document;
class EditController;
class EncodeCheckCommand;
class MediaRowCommands;
class OpenSave;
class Panel;
class QMenuBar;
struct ProjectModel;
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

    // The calculation the window shows, and shortcuts to its parts.
    Document& document() const { return *document_; }
    const ProjectModel& project() const;
    ProjectModel& model();
    EditController& edits() const;

    // --- ProjectView ----------------------------------------------------------------------------
    int currentRow() const override { return currentRow_; }
    void setCurrentRow(int row) override { currentRow_ = row; }
    char decimalSeparator() const override { return decimalSeparator_; }
    void revealRow(int row) override;
    QString focusedRowControl() const override;
    void focusRowControl(int row, const QString& name) override;
    void focusRowName(int row) override;

    // The project's row count; the rows built so far (rows 0 .. builtRowCount() - 1), and
    // building the rows up to row i with row i showing the project.
    int rowCount() const;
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
    // Opening, saving and closing the document; adding rows from media files.
    OpenSave* openSave() const { return openSave_; }
    MediaRowCommands* mediaRows() const { return mediaRows_; }
    EncodeCheckCommand* encodeCheck() const { return encodeCheck_; }
    // Whether the window has nothing to lose: no file, no change. A file opened from outside the
    // window (the command line, the desktop) goes into such a window rather than a new one.
    bool holdsNothing() const;

  signals:
    // A right click on the panel of row `row` (not on one of its fields).
    void rowMenuRequested(int row, const QPoint& globalPos);

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab walk every control of the window in order, every row included, each
    // brought into view before it takes the focus; the walk wraps at either end.
    bool focusNextPrevChild(bool next) override;

  private:
    ProjectDefaults loadPreferences();
    void connectPanel(Panel* panel);
    void connectDocument();
    // The views after the document changed: what an edit, undo or redo changed; the controls of
    // an edit that changed nothing; a project replaced whole; the title.
    void showChanges(const EditChanges& changes);
    void showEdited(const Edit& edit);
    void showNewProject();
    void showTitle();
    void followRestoredRow(int row);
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

    Options options_;
    std::shared_ptr<PrefsState> prefsState_;
    Document* document_ = nullptr;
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
    OpenSave* openSave_ = nullptr;
    MediaRowCommands* mediaRows_ = nullptr;
    EncodeCheckCommand* encodeCheck_ = nullptr;
};

#pragma once
// The calculation window: every control at its design rectangle on an absolutely positioned
// central widget, one AssetRow per row, the totals group with its usage bar, and the rules that
// place rows and groups for the scroll bars and the window's size. It owns the project model and
// shows it: showRow() per row, showTotals() for the summary, showSettings() for the settings bands.
//
// Rows are built in their order and only when needed: the rows in view before the window first
// paints, the others a few at a time once it has painted (or at once when asked for by row()).
// A 100-row project opens as fast as a short one.

#include "engine/projectmodel.h"
#include "ui/projectview.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AssetRow;
class ColourBox;
class EditController;
class EditGestures;
class OpenSave;
class LayerBreakPanel;
class PictureCanvas;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTimer;
class RowWheel;
struct PrefsState;
struct PrintSetup;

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
    // Read (or create) the preferences file; off, `preferences` are used. Either way the numbers
    // are shown with the locale's decimal separator.
    bool readPreferences = true;
    ProjectDefaults preferences{};
};

class Window1 : public QMainWindow, public ProjectView {
    Q_OBJECT
  public:
    static constexpr int kDesignWidth = 1142;
    static constexpr int kDesignHeight = 750;
    static constexpr int kMinWidth = 720;
    static constexpr int kMinHeight = 550;
    static constexpr int kMaxWidth = 1142;
    static constexpr int kMaxHeight = 850;

    using Options = Window1Options;

    explicit Window1(Options options = {});
    ~Window1() override;

    ProjectModel& model() override { return model_; }
    const ProjectModel& model() const { return model_; }
    // The project's row count; row(i) is the widget of row i showing the project's values, built
    // (with every row before it) if it was not yet.
    int rowCount() const { return model_.rowCount(); }
    AssetRow* row(int i);
    // The rows built so far are rows 0 .. builtRowCount() - 1; builtRow() gives null for others.
    int builtRowCount() const { return static_cast<int>(rows_.size()); }
    AssetRow* builtRow(int i) const {
        return i >= 0 && i < builtRowCount() ? rows_[static_cast<std::size_t>(i)] : nullptr;
    }

    // The content area (everything below the menu bar); the layout rules read its size.
    QWidget* content() const { return content_; }
    // Sets the content area's size (the window follows, within its minimum and maximum).
    void resizeContent(int width, int height);

    // The preferences document read when the window opened, kept for the run.
    PrefsState& prefsState() { return *prefsState_; }

    // The project's file; empty until the project is saved or opened.
    const QString& projectFilePath() const { return bAbsolutePath; }
    void setProjectFilePath(const QString& path);

    // --- Showing the model --------------------------------------------------------------------
    // What an edit, an undo or a redo changed: the rows whose state changed (rows out of view
    // when they scroll into view), the settings bands and the totals.
    void showChanges(const EditChanges& changes) override;
    // The controls of an edit that changed nothing show the project's values again.
    void showEdited(const Edit& edit) override;
    // Sets myModified and shows it as the title bar's mark.
    void showModified(bool modified) override;
    void showRow(int i);
    void showTotals();
    void showSettings();
    void showAll();

    // --- Rows, scrolling and size -------------------------------------------------------------
    // The row area for a content height: visible rows, cover, vertical scroll bar and edge line
    // heights, the bottom line's top and the row scroll bar's top. Below the smallest height
    // there is none (the row area stays as it was).
    struct RowArea {
        int rows, cover, scrollBar, edgeLine, bottomLine, rowScrollBar;
    };
    static std::optional<RowArea> rowAreaForHeight(int height);
    void ResizingWindow();
    void BildschirmGroesseErmitteln();
    void SetBackdrop();
    // Removes the widgets of rows the project no longer has (after the project was replaced by
    // one with another row count, or a row command). Rows it gained are built as they come into
    // view, or in the background.
    void matchRowsToProject();
    void placeRows();
    // Scrolls the row area so that row `i` is wholly in view.
    void revealRow(int i);
    void scrollRowsSideways(int h);
    void scrollGroupsSideways(int g);
    void parkPopups();
    // The window lost or gained the focus of the desktop.
    void windowDeactivated();
    void windowActivated();

    // --- Editing (editgestures.cpp) -----------------------------------------------------------
    // Shows myModified as the title bar's unsaved-changes mark.
    void PunktImPunkt();
    EditGestures* editGestures() const { return editGestures_; }
    // Every change the user makes goes through it; it keeps the undo history.
    EditController* editController() const { return editController_; }
    // Opening, saving and closing the project (ui/opensave.h).
    OpenSave* openSave() const { return openSave_; }
    // The layer-break view (GroupBoxLayerbreak).
    LayerBreakPanel* layerBreakPanel() const { return layerBreakPanel_; }

    // Settings bands
    QGroupBox *GroupBoxProject, *GroupBoxDisctype, *GroupBoxNN, *GroupBox2, *GroupBox1;
    QGroupBox *GroupBoxDiscHeadroom, *GroupBoxDatarateHeadroom, *GroupBoxROMData, *GroupBoxROMData2;
    QLineEdit *EditFieldProjectName, *EditFieldAuthorName;
    QComboBox* DiscTypePopUp;
    QCheckBox *ChbDVDPlusR, *CheckBoxPAL, *CheckBoxNTSC;
    QLabel *STMaxMbit, *STMaxGigabyte;
    QLineEdit *DiscHeadroomProzent, *DiscHeadroomMbit, *HeadroomDataRateMbit, *RomDataValue,
        *RomDataValue2;
    QLabel *StaticText25, *STNutzbarGB, *STnutzbarMB, *STnutzbarMbit;
    PictureCanvas *SliderHeadroomDisc, *SliderHeadroomDataRate, *SliderRomData, *SliderRomData2;
    PictureCanvas *KnobHeadroomDisc, *KnobHeadroomDataRate, *KnobRomData, *KnobRomData2;

    // Row area frame
    PictureCanvas *CanvasHeadline, *AbdeckungLinks, *AbdeckungRechts;
    QScrollBar *ScrollBarVertical, *ScrollBarWaagerecht, *GlobalScrollBarWaagerecht;
    ColourBox *StrichSenkrechtLinks, *StrichSenkrechtRechts, *StrichWaagerechtUnten;

    // Bottom: tabs, totals, layer break
    QPushButton *BBTabFakeLayerbreak, *BBTabFakeTotal;
    QGroupBox *GroupBoxTotal, *GroupBoxLayerbreak;
    PictureCanvas *CanvMehrAls100, *CanvGlobalDiscSpace, *Canvas10, *Canvas11;
    // The segments in the bar's order: headroom, menus ... ROM data.
    std::array<PictureCanvas*, 9> segmentCanvas{};
    std::array<PictureCanvas*, 18> Linie{}; // Linie1 .. Linie18
    PictureCanvas* LinieLast;
    QLabel *STAuslastungProzent, *STAuslastungProzent2;
    // Totals per category (bar order) and the used/free columns.
    std::array<QLabel*, 9> totalMBit{}, totalMB{}, totalGB{};
    std::array<QLabel*, 3> usedLabels{}, freeLabels{};

    // The floating pop-ups
    QComboBox *PopupContentType, *PopUpVideoType, *PopUpAudioType;

  signals:
    // A right click on the panel of row `row` (not on one of its fields).
    void rowMenuRequested(int row, const QPoint& globalPos);

  public slots:
    // Printing: filled by the printing module.
    void onPrinterSetup();
    void onPrint();

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildSettingsBands();
    void buildRowFrame();
    void buildTotals();
    void buildFloatingPopups();
    // Builds rows up to row `last` (window_rows.cpp): placed for the scroll bars, shown with
    // the project's values, wired to the gestures, the wheel and the tab order.
    void buildRowsUpTo(int last);
    AssetRow* buildRow(int i);
    // The last row that stands in view at the current scroll value and height, the top of row
    // `i` at the current scroll value, and showing a row only while it stands wholly in view.
    int lastRowInView() const;
    int rowTop(int i) const;
    void applyRowVisibility(AssetRow* r) const;
    // Builds the rows not yet built a few at a time, from the event loop, once the window has
    // painted; stops when all are built.
    void buildPendingRows();
    // Shows a built row's project values, or, out of view, marks it to show them when it comes
    // into view.
    void showOrMarkStale(int i);
    void OpenEmptyProject();
    void updateRowHelp(int rowIndex, QWidget* field);
    void placePopupOver(int rowIndex, QLabel* label);
    ProjectDefaults loadPreferences();

    Options options_;
    ProjectModel model_;
    std::unique_ptr<PrefsState> prefsState_; // the preferences document, kept for the run
    std::unique_ptr<PrintSetup> printSetup_;
    QWidget* content_;
    std::vector<AssetRow*> rows_; // the rows built: rows 0 .. rows_.size() - 1
    QTimer* rowBuilder_ = nullptr;
    RowWheel* rowWheel_ = nullptr;
    bool inactive_ = false;      // the window lost the desktop's focus; rows show the grey backdrop
    bool controlsBuilt_ = false; // every control exists; size changes place them from now on
    int rowAreaRowCount_ = 0;    // the project row count the row area was last laid out for
    QString bAbsolutePath;
    friend class EditGestures;
    EditGestures* editGestures_ = nullptr; // the gesture handlers, a child of the window
    EditController* editController_ = nullptr;
    OpenSave* openSave_ = nullptr;
    LayerBreakPanel* layerBreakPanel_ = nullptr;
    std::vector<bool> staleRows_; // per row built: out of view, its display is behind the model
    // The row label each floating pop-up was last put over.
    std::array<QLabel*, 3> popupLabels_{};
};

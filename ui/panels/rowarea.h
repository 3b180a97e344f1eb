#pragma once
// The row area of the calculation window: the column headings, one AssetRow per row of the
// project, the frame that covers the rows' overflow, the vertical scroll bar that places the rows
// and the one that moves them sideways, and the floating pop-ups over the rows' labels.
//
// Rows are built in their order and only when needed: the rows in view before the window first
// paints, the others a few at a time once it has painted (or at once when one of them is asked
// for). A 100-row project opens as fast as a short one. A row out of view shows the project when
// it comes into view.

#include "ui/panels/panel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AssetRow;
class ColourBox;
class FloatingPopups;
class PictureCanvas;
class QScrollBar;
class QTimer;
enum class PopupKind;

class RowArea : public Panel {
    Q_OBJECT
  public:
    RowArea(const ProjectModel& project, char decimalSeparator, QWidget* parent);

    // Fits the area to the content's size: the rows in view, the scroll range, the frame, the
    // right-anchored parts and the sideways scroll bar.
    void fitTo(const QSize& content);

    // The rows that changed (rows out of view when they come into view); a change of the row
    // count builds or removes rows and lays the area out again.
    void showChanges(const EditChanges& changes);
    void showRow(int i);
    void showAll();
    // Notes on a row for its help text (shown from the next time the row is shown).
    void setRowNotes(std::function<QString(const Row&)> notes);
    // A different project: the rows it lacks go, every row shows it (once, as it comes into
    // view), and the area scrolls to its top.
    void showNewProject();
    // The video types of the floating menu named for the TV standard.
    void nameVideoTypes(bool pal);

    // Scrolls so that row `i` is wholly in view.
    void revealRow(int i);
    // Builds the rows up to row `i` and brings row i up to date.
    void prepareRow(int i);
    int builtRowCount() const { return static_cast<int>(rows_.size()); }

    // The control of a row holding the keyboard focus, by name; giving a row's control of that
    // name the focus; the name field of a row taking it with its text selected.
    QString focusedRowControl() const;
    void focusRowControl(int row, const QString& name);
    void focusRowName(int row);

    // The keyboard's walk through the rows (the window's Tab and Shift+Tab). Before a step from
    // `from` the rows it may reach are built; a control of a row takes its turn wherever its row
    // stands, and is brought into view (the rows scrolled up, down or sideways) before it takes
    // the focus.
    void prepareTabWalk(const QWidget* from, bool forward);
    bool holdsRowControl(const QWidget* w) const;
    bool rowControlTakesTurn(const QWidget* w) const;
    void bringIntoView(const QWidget* w);
    // Whether a control of a row lies wholly in view: its row shown, the control between the
    // covers.
    bool inView(const QWidget* w) const;

    // The rows' panels when the window is inactive, and when it is active again.
    void setInactive(bool inactive);
    void showBackdrops();
    void parkPopups();

  signals:
    // A right click on the panel of row `row` (not on one of its fields).
    void rowMenuRequested(int row, const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void buildHeadings();
    void buildFrame();
    AssetRow* row(int i);
    void buildRowsUpTo(int last);
    AssetRow* buildRow(int i);
    void buildPendingRows();
    void removeRowsBeyondProject();
    void showOrMarkStale(int i);
    void placeRows();
    void scrollSideways(int h);
    void serveLabel(int row, PopupKind kind, int track, bool open);
    void showPopupChoices();
    int rowTop(int i) const;
    int lastRowInView() const;
    void applyRowVisibility(AssetRow* r) const;
    void clearKeyboardFocus();
    // The row (of this area) that `w` is part of.
    AssetRow* rowOf(const QWidget* w) const;
    // The part of the area where the rows are seen, between the covers and above the bottom line.
    QRect viewRect() const;
    // The content's y of a point of the area.
    static int areaY(int contentY);

    PictureCanvas* headings_;
    PictureCanvas *leftCover_, *rightCover_;
    ColourBox *leftEdgeLine_, *rightEdgeLine_, *bottomLine_;
    QScrollBar *scrollBar_, *sidewaysScrollBar_;
    FloatingPopups* popups_;
    QTimer* rowBuilder_;
    std::vector<AssetRow*> rows_; // rows 0 .. rows_.size() - 1
    std::vector<bool> staleRows_; // per row built: out of view, its display is behind the project
    bool inactive_ = false;       // the window lost the desktop's focus
    int laidOutRowCount_ = 0;     // the row count the scroll range was last set for
    std::function<QString(const Row&)> rowNotes_;
};

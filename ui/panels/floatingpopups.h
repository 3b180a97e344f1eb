#pragma once
// The three pop-up menus that float over the rows: content type, video type and audio format.
// Each is parked out of sight until the pointer (or a key) asks for it over a row's label; it
// then lies over that label showing the row's choice, and a choice in it is the Edit of that row
// (and track). Scrolling, resizing and leaving the window park them again.

#include "engine/edit.h"
#include "ui/panels/assetrow.h"

#include <QObject>

#include <array>
#include <functional>

class PopupBox;
class QWidget;
struct Row;

class FloatingPopups : public QObject {
    Q_OBJECT
  public:
    // The menus are made in `area` (the row area) and give the wheel to `wheelTarget`.
    FloatingPopups(QWidget* area, QWidget* wheelTarget);

    // Lays the menu of `kind` over `label` (the area's coordinates) for `row` and `track`,
    // showing `current`; opens it when `open`.
    void serve(PopupKind kind, int row, int track, const QRect& label, int current, bool open);
    void park();
    // Each menu lying over a label shows that label's choice as the project has it now
    // (`choiceOf` the choice of a kind of menu, row and track): an undo, a redo or a new project
    // must not leave a menu showing a choice the row no longer has.
    void showCurrent(const std::function<int(PopupKind kind, int row, int track)>& choiceOf);
    // The audio menu's entries enabled as `row` takes them: the Blu-ray formats stay listed for
    // every row but are chosen only on a row of a Blu-ray video type.
    void enableAudioEntries(const Row& row);
    // The video types named for the TV standard.
    void nameVideoTypes(bool pal);
    // Parks every menu whose label no longer takes it (a locked row, a menu's second track) or
    // whose row is gone.
    template <typename StillTakes> void parkWhereNotTaken(StillTakes stillTakes) {
        for (Served& s : served_)
            if (s.row >= 0 && !stillTakes(s.kind, s.row, s.track)) {
                park();
                return;
            }
    }

  signals:
    void editRequested(const Edit& edit);

  private:
    struct Served {
        PopupKind kind;
        int row = -1; // none while parked
        int track = 1;
    };
    void choose(PopupKind kind, int index);
    void parkMenu(std::size_t k);

    std::array<PopupBox*, 3> menus_{};
    std::array<Served, 3> served_{};
};

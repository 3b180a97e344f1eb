#pragma once
// One asset row of the calculation window, built from its form (assetrow.ui): the panel with its
// backdrop picture and every control of the row. It shows its row of the project with showRow()
// and turns each gesture on its controls into one Edit for the row. Its content-type, video-type
// and audio labels are served by the row area's floating pop-ups: the row reports when one is
// pointed at or asked for from the keyboard, and where it lies.

#include "ui/panels/panel.h"

#include <QPointer>

#include <array>
#include <memory>
#include <string>

namespace Ui {
class AssetRow;
}
class DragValueField;
class PopupLabel;
struct Row;

// The labels a floating pop-up serves.
enum class PopupKind { ContentType, VideoType, Audio };

class AssetRow : public Panel {
    Q_OBJECT
  public:
    AssetRow(const ProjectModel& project, char decimalSeparator, int index, QWidget* parent);
    ~AssetRow() override;

    int index() const { return index_; }

    // Copies the row's project state into the controls: texts, signs, enabled states, pictures.
    void showRow(const Row& r);
    // Notes on the row beside what the window says of it: the name field's help text.
    void setNotes(const QString& notes);
    // The panel's background picture (a row-panel name of the picture library).
    void setBackdrop(const std::string& picture);
    const std::string& backdrop() const { return backdrop_; }

    // Where a pop-up label lies in the row (`track` 1..8 for the audio labels), and whether it
    // takes a pop-up now.
    QRect popupLabelRect(PopupKind kind, int track) const;
    bool popupLabelEnabled(PopupKind kind, int track) const;

    // The wheel over the row's panel, labels and pop-up menus goes to `target` (the rows' scroll
    // bar); its values keep theirs.
    void setWheelTarget(QWidget* target);
    // The row's controls in the tab order, in the order of its columns: include light, lock,
    // count, name, content and video type, duration, rate, angles, audio, subtitles, the aspect
    // boxes.
    QList<QWidget*> tabOrder() const;
    // Puts the row's controls into the tab order after `previous` (or after the previous row).
    void placeInTabOrderAfter(QWidget* previous);
    void placeInTabOrderAfter(const AssetRow& previous);
    // The control that holds the keyboard focus, by name (empty when none of the row does), and
    // giving the control of that name the focus.
    QString focusedControl() const;
    void focusControl(const QString& name);
    // The name field takes the focus with its text selected.
    void focusName();

  signals:
    // A pop-up label was pointed at or pressed (`open` when a key asked for the pop-up).
    void popupLabelUsed(PopupKind kind, int track, bool open);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpControls();
    void connectControls();
    void connectDragField(DragValueField* field, EditKind kind);
    void connectPopupLabel(PopupLabel* label, PopupKind kind, int track);
    void nameKey();
    void clearKeyboardFocus();
    PopupLabel* popupLabel(PopupKind kind, int track) const;
    std::array<PopupLabel*, 8> audioLabels() const;
    void showHelpOnEntry(QWidget* control);

    std::unique_ptr<Ui::AssetRow> ui_;
    int index_;
    std::string backdrop_;
    QPointer<QWidget> wheelTarget_;
};

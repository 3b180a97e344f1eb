#pragma once
// The settings bands of the calculation window, built from their form (settingspanel.ui): the
// project's name and author, the disc type with DVD+R and its capacity, the TV standard, the disc
// and data-rate headroom, the ROM data of both sides and their sliders. It shows the project's
// settings with showProject() and turns each gesture into one Edit.

#include "ui/panels/panel.h"

#include <memory>

namespace Ui {
class SettingsPanel;
}
class PictureSlider;
class ValueField;

class SettingsPanel : public Panel {
    Q_OBJECT
  public:
    SettingsPanel(const ProjectModel& project, char decimalSeparator, QWidget* parent);
    ~SettingsPanel() override;

    void showProject();

  private:
    void setUpControls();
    void connectControls();
    void connectValueField(ValueField* field, EditKind kind);
    void connectSlider(PictureSlider* slider, EditKind kind);
    void clearKeyboardFocus();

    std::unique_ptr<Ui::SettingsPanel> ui_;
};

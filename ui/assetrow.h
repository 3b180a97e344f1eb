#pragma once
// One asset row of the calculation window: the panel (CanvasContent) and every control of the row
// as its children, at their offsets in the panel. Built once per row; the window copies the row's
// model state into it with show().

#include <QLabel>
#include <QWidget>

#include <array>
#include <string>

class DblClickCanvas;
class PictureCanvas;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct Row;

class AssetRow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 1086;
    static constexpr int kHeight = 100;

    AssetRow(QWidget* parent, int index);

    int index() const { return index_; }

    // Copies the row's model state into the controls: texts, signs, enabled states, pictures.
    void showRow(const Row& r);
    // The panel's background picture (a row-panel name of the picture library).
    void setBackdrop(const std::string& picture);
    const std::string& backdrop() const { return backdrop_; }

    // The label of audio track k (1..8).
    QLabel* audioLabel(int track) const { return STAudio[static_cast<std::size_t>(track - 1)]; }

    // Controls, named as the row's control arrays are named.
    PictureCanvas* CanvasGreen;
    PictureCanvas* CanvasSchloss;
    PictureCanvas* CanvasAchtung;
    PictureCanvas* CanvasStop4zu3;
    PictureCanvas* CanvasStop16zu9;
    QLineEdit* EditFieldAnzahl;
    QLineEdit* EditFieldName;
    PictureCanvas* CanvDragFieldMinute;
    PictureCanvas* CanvPfeilLinksMinute;
    PictureCanvas* CanvPfeilRechtsMinute;
    QLineEdit* EditFieldMinute;
    DblClickCanvas* DCCanvMinute;
    PictureCanvas* CanvDragFieldAvarage;
    PictureCanvas* CanvPfeilLinksAvarage;
    PictureCanvas* CanvPfeilRechtsAvarage;
    QLineEdit* EditFieldAvarage;
    DblClickCanvas* DCCanvAvarage;
    QLineEdit* EditFieldMaxDataRate;
    PictureCanvas* CanvDragFieldMixedAngle;
    PictureCanvas* CanvPfeilLinksMixedAngle;
    PictureCanvas* CanvPfeilRechtsMixedAngle;
    QLineEdit* EditFieldMinuteMixedAngle;
    DblClickCanvas* DCCanvMixedAngle;
    QLabel* STVideoType;
    QLabel* STContentType;
    std::array<QLabel*, 8> STAudio{};
    QComboBox* PopupAngles;
    QComboBox* PopupSubs;
    QCheckBox* CheckBoxMixedAngle;
    QCheckBox* CheckBox16zu9;
    QCheckBox* CheckBoxLetterbox;
    QCheckBox* CheckBoxPanScan;
    QCheckBox* CheckBoxLayerBreak;
    PictureCanvas* Canv16zu9;
    PictureCanvas* CanvLetterbox;
    PictureCanvas* CanvPanScan;
    PictureCanvas* CanvasAchtungSubs;
    QLabel* STMaxDataRate;
    QLabel* STMinDataRate;
    QLabel* StaticTextVideoTrackValue;
    QLabel* StaticTextAudioTrackValue;
    QLabel* StaticTextSubsTrackValue;
    QLabel* StaticTextTotalTrackValue;

  signals:
    // The pointer entered one of the row's fields whose help text follows the content type.
    void helpFieldEntered(int rowIndex, QWidget* field);
    // The pointer entered or pressed on a content-type, video-type or audio label.
    void labelHovered(int rowIndex, QLabel* label);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int index_;
    std::string backdrop_;
};

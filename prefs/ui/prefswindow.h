#pragma once
// The preferences window: seven pages behind a toolbar, for the thirty per-format rates, the
// DVD+R percentage and the row count of new calculations, with the list of audio formats.
//
// The rates are edited as working copies (RawPrf); "Apply" and "Save All As Default" hand them
// to the calculation as one undo step, "Restore Defaults" puts the built-in rates into it at
// once, "Cancel" drops the copies. The DVD+R percentage changes the open calculation as soon as
// it is committed; the row count is the one new calculations of this run start with. "Save All
// As Default" also writes the rates, the row count and the percentage to the preferences file.

#include "engine/formatrates.h"

#include <QDialog>

#include <array>

class DragValueLabel;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class Window1;

class PrefsWindow : public QDialog {
    Q_OBJECT
  public:
    // PrefsWindowOpen: a fresh window over the calculation window, or the one already open.
    static PrefsWindow* open(Window1* window);

    explicit PrefsWindow(Window1* window);
    ~PrefsWindow() override;

    // The working copies of the rates.
    const FormatRates& workingRates() const { return RawPrf_; }
    // The row count of new calculations, as the index of the last row.
    int contentMaxIndex() const { return contentMaxIndex_; }
    int currentPage() const;

    // One rate's controls, in the order of formatRateFields().
    struct RateControls {
        QLineEdit* field = nullptr;
        QPushButton* defaultButton = nullptr;
        QLabel* sizeLabel = nullptr; // pictures only
    };
    const RateControls& rate(int k) const { return rates_[static_cast<std::size_t>(k)]; }

    QToolBar* toolbar = nullptr;
    std::array<QAction*, 7> ToolbarItem{};
    QStackedWidget* PagePanel1 = nullptr;
    QPushButton *BTPrefReset = nullptr, *BTStandardSichern = nullptr, *BTAbbrechen = nullptr,
                *BTAnwenden = nullptr;
    QPlainTextEdit* XMLText = nullptr;
    QTreeWidget* AudioListBox = nullptr;
    DragValueLabel *STDCDVDplusRProzent = nullptr, *STDCContentZeilen = nullptr;
    QLineEdit *EFDVDplusRProzent = nullptr, *EFContentZeilen = nullptr;
    QPushButton *DefaultDVDplusRProzent = nullptr, *DefaultContentZeilen = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building (prefswindow_pages.cpp).
    void buildToolbar();
    void buildGeneralPage(QWidget* page);
    void buildDiscPage(QWidget* page);
    void buildAudioPage(QWidget* page);
    void buildRatePage(QWidget* page, int pageIndex);
    void buildButtons(QWidget* content);

    // Showing.
    void showRate(int k);
    void showDVDplusRLabel(const std::string& text);
    void showContentRows();

    // The user's changes.
    void selectPage(int page);
    void commitRate(int k);
    void defaultRate(int k);
    void openDVDplusR();
    void openContentRows();
    void openLiveField(DragValueLabel* label, QLineEdit* field, const QString& text);
    void closeLiveField(DragValueLabel* label, QLineEdit* field);
    void commitDVDplusR();
    void commitContentRows();
    void setDVDplusR(double percent);
    void setContentMaxIndex(int maxIndex);
    void stepDVDplusR(int direction, bool shift);
    void stepContentRows(int direction);
    void defaultDVDplusR();
    void defaultContentRows();
    void restoreDefaults();
    void apply();
    void saveAllAsDefault();
    // The working copies into the calculation's rates, recalculated, as one undo step.
    void takeRates();

    char decimalSeparator() const;

    Window1* window_;
    FormatRates RawPrf_;
    int contentMaxIndex_;
    // The percentage shown while the label is dragged; the calculation takes it on release.
    double draggedDVDplusR_;
    std::array<RateControls, kFormatRateCount> rates_{};
};

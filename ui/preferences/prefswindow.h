#pragma once
// The preferences window: seven pages behind a toolbar, for the thirty per-format rates, the
// DVD+R percentage and the row count of new calculations, with the list of audio formats.
//
// The rates are edited as working copies; "Apply" and "Save All As Default" hand them to the
// calculation as one undo step (none when they change nothing), "Restore Defaults" puts the
// built-in rates into the copies, "Cancel" drops the copies. The DVD+R percentage changes the open
// calculation as soon as it is committed; the row count is the one new calculations of this run
// start with. "Save All As Default" also writes the rates, the row count and the percentage to the
// preferences file.
//
// Its controls are named for what they are: "pages", "pageItem1" .. "pageItem7", "applyButton",
// "dvdPlusRField", "rowCountField", and per rate its field, its "X" button and, for pictures,
// the size in kilobytes, named after the rate ("prfSubVideo4zu3Field", "prfSubVideo4zu3Default",
// "prfMenuBildMBit288iKilobytes").

#include "engine/formatrates.h"

#include <QDialog>

#include <memory>
#include <string>

class Document;
struct PrefsState;

class PrefsWindow : public QDialog {
    Q_OBJECT
  public:
    // A fresh window over `window`, the calculation window that shows `document` with
    // `decimalSeparator`, or the one already open. `state` is the preferences document the
    // window read.
    static PrefsWindow* open(Document& document, char decimalSeparator, PrefsState& state,
                             QWidget* window);

    PrefsWindow(Document& document, char decimalSeparator, PrefsState& state, QWidget* window);
    ~PrefsWindow() override;

    // The working copies of the rates.
    const FormatRates& workingRates() const { return workingRates_; }
    // The row count of new calculations, as the index of the last row.
    int contentMaxIndex() const { return contentMaxIndex_; }
    int currentPage() const;

  private:
    struct Parts;

    // Building (prefswindow_pages.cpp).
    void buildToolbar();
    void buildGeneralPage(QWidget* page);
    void buildDiscPage(QWidget* page);
    void buildAudioPage(QWidget* page);
    void buildRatePage(QWidget* page, int pageIndex);
    void buildButtons(QWidget* content);

    // Showing.
    void showRate(int k);
    void showDVDplusR(const std::string& shown);
    void showContentRows();

    // The user's changes.
    void selectPage(int page);
    void commitRate(int k);
    void setRate(int k, const QString& typed);
    void defaultRate(int k);
    void commitDVDplusR(const QString& text);
    void commitContentRows(const QString& text);
    void setDVDplusR(double percent);
    void setContentMaxIndex(int maxIndex);
    void stepDVDplusR(int direction, bool large);
    void stepContentRows(int direction);
    void defaultDVDplusR();
    void defaultContentRows();
    void restoreDefaults();
    void apply();
    void saveAllAsDefault();
    // The working copies into the calculation's rates, recalculated, as one undo step.
    void takeRates();

    char decimalSeparator() const;
    static double& rateIn(FormatRates& rates, int k);

    Document& document_;
    char decimalSeparator_;
    PrefsState& state_;
    std::unique_ptr<Parts> parts_;
    FormatRates workingRates_;
    int contentMaxIndex_;
    // The percentage shown while its value is dragged; the calculation takes it on release.
    double draggedDVDplusR_;
};

// Showing the model: the one place per row, the one for the totals and the one for the settings
// bands. The engine has already formatted every text; these only copy.

#include "ui/widgettext.h"
#include "ui/window1.h"

#include "engine/discsettings.h"
#include "engine/rowcontrols.h"
#include "engine/summary.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/editgestures.h"
#include "ui/fontfit.h"
#include "ui/layerbreakpanel.h"
#include "ui/picturecanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Totals values keep a gap of 8 pixels to the next column when they must shrink.
void setFittedTextIfChanged(QLabel* l, const std::string& text) {
    setFittedText(l, qs(text), 8);
}

void setLabelColour(QLabel* l, const Rgb& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
    l->setPalette(pal);
}

// Moves a control of a group to a left edge given in window coordinates at design position.
void placeInGroup(QWidget* w, const QPoint& groupDesignOrigin, int windowLeft, int width) {
    w->setGeometry(windowLeft - groupDesignOrigin.x(), w->y(), width, w->height());
}

} // namespace

void Window1::showRow(int i) {
    // A row not yet built shows the project's values when it is.
    AssetRow* r = builtRow(i);
    if (!r || i >= rowCount()) return;
    r->showRow(model_.row(i));
    r->setBackdrop(rowBackdropName(model_.row(i), i, SprachModul::kCurLang(), r->backdrop()));
    staleRows_[static_cast<std::size_t>(i)] = false;
}

void Window1::showOrMarkStale(int i) {
    if (rows_[static_cast<std::size_t>(i)]->isHidden())
        staleRows_[static_cast<std::size_t>(i)] = true;
    else
        showRow(i);
}

void Window1::showChanges(const EditChanges& changes) {
    // Rows inserted or deleted (or brought back by undo): the rows kept show their project rows
    // first, so that a field losing the focus while the row area follows the row count commits
    // the text of the row it shows, which changes nothing. Rows built afterwards show theirs.
    const int kept = std::min(builtRowCount(), rowCount());
    for (int i = 0; i < kept; ++i)
        if (changes.rows.test(static_cast<std::size_t>(i))) showOrMarkStale(i);
    if (rowCount() != rowAreaRowCount_ || builtRowCount() > rowCount()) {
        matchRowsToProject();
        ResizingWindow();
        placeRows();
    }
    showSettings();
    showTotals();
    editGestures_->fillVideoTypePopUp();
    // A pop-up left over a label that the change disabled (a menu's second audio track, a
    // locked row) must not take a choice.
    for (QLabel*& label : popupLabels_)
        if (label && !label->isEnabled()) {
            parkPopups();
            label = nullptr;
        }
}

void Window1::showModified(bool modified) {
    model_.myModified = modified;
    // A title that never showed the mark needs no placeholder yet.
    if (modified || isWindowModified()) PunktImPunkt();
}

void Window1::showEdited(const Edit& edit) {
    if (edit.isRowEdit())
        showRow(edit.row);
    else
        showSettings();
}

void Window1::showAll() {
    for (int i = 0; i < std::min(builtRowCount(), rowCount()); ++i) showOrMarkStale(i);
    showSettings();
    showTotals();
}

void Window1::showTotals() {
    const UsageSummary& s = model_.summary;
    // The bar's coordinates are the window's; the group's contents are placed from its design
    // origin.
    const QPoint origin(20, 548);
    for (int k = 0; k < kSummaryCategoryCount; ++k) {
        const auto K = static_cast<std::size_t>(k);
        setFittedTextIfChanged(totalMBit[K], s.labels[K].mbit);
        setFittedTextIfChanged(totalMB[K], s.labels[K].mb);
        setFittedTextIfChanged(totalGB[K], s.labels[K].gb);
        const SummarySegment& seg = s.segments[K];
        PictureCanvas* c = segmentCanvas[K];
        placeInGroup(c, origin, seg.left, seg.width);
        c->setVisible(seg.width > 0);
        placeInGroup(Linie[2 * K], origin, seg.lineLeft, 1);
        placeInGroup(Linie[2 * K + 1], origin, seg.lineRight, 1);
    }
    placeInGroup(LinieLast, origin, s.linieLast, 1);

    const std::array<const SummaryLabels*, 2> results = {&s.usedLabels, &s.freeLabels};
    const std::array<std::array<QLabel*, 3>*, 2> targets = {&usedLabels, &freeLabels};
    const Rgb colour = s.fits ? kSummaryGreen : kSummaryRed;
    for (std::size_t c = 0; c < 2; ++c) {
        const std::array<const std::string*, 3> texts = {&results[c]->mbit, &results[c]->mb,
                                                         &results[c]->gb};
        for (std::size_t u = 0; u < 3; ++u) {
            QLabel* l = (*targets[c])[u];
            setFittedTextIfChanged(l, *texts[u]);
            setLabelColour(l, colour);
        }
    }
    setFittedText(STAuslastungProzent, qs(s.utilisationText));
    setFittedText(STAuslastungProzent2, qs(s.utilisationText));
    layerBreakPanel_->CheckLayerbreakSettings();
}

void Window1::showSettings() {
    const DiscControls& c = model_.controls;
    setTextIfChanged(EditFieldProjectName, model_.NameEFProjet);
    setTextIfChanged(EditFieldAuthorName, model_.NameEFAuthor);
    {
        const QSignalBlocker b1(DiscTypePopUp), b2(ChbDVDPlusR), b3(CheckBoxPAL), b4(CheckBoxNTSC);
        DiscTypePopUp->setCurrentIndex(c.DiscTypePopUp);
        ChbDVDPlusR->setChecked(c.ChbDVDPlusRChecked);
        CheckBoxPAL->setChecked(model_.PAL);
        CheckBoxNTSC->setChecked(!model_.PAL);
    }
    ChbDVDPlusR->setEnabled(c.ChbDVDPlusREnabled);
    setTextIfChanged(STMaxMbit, c.STMaxMbit);
    setTextIfChanged(STMaxGigabyte, c.STMaxGigabyte);
    setTextIfChanged(DiscHeadroomProzent, c.DiscHeadroomProzent);
    setTextIfChanged(DiscHeadroomMbit, c.DiscHeadroomMbit);
    setTextIfChanged(HeadroomDataRateMbit, c.HeadroomDataRateMbit);
    setTextIfChanged(RomDataValue, c.RomDataValue);
    setTextIfChanged(RomDataValue2, c.RomDataValue2);
    setTextIfChanged(STnutzbarMbit, c.STnutzbarMbit);
    setTextIfChanged(STnutzbarMB, c.STnutzbarMB);
    setTextIfChanged(STNutzbarGB, c.STNutzbarGB);

    GroupBoxROMData2->setEnabled(c.GroupBoxROMData2Enabled);
    SliderRomData2->setPicture(c.GroupBoxROMData2Enabled ? "SliderScala" : "SliderScalaINAKTIV");
    KnobRomData2->setPicture(c.GroupBoxROMData2Enabled ? "SliderKnobOFF" : "SliderKnobINAKTIV");

    struct Knob {
        PictureCanvas* knob;
        QPoint groupOrigin;
        int trackLeft;
        double p;
    };
    for (const Knob& k : {Knob{KnobHeadroomDisc, {20, 106}, 36, c.KnobHeadroomDisc},
                          Knob{KnobHeadroomDataRate, {330, 106}, 344, c.KnobHeadroomDataRate},
                          Knob{KnobRomData, {530, 106}, 544, c.KnobRomData},
                          Knob{KnobRomData2, {730, 106}, 744, c.KnobRomData2}}) {
        placeInGroup(k.knob, k.groupOrigin, knobLeftForPercent(k.trackLeft, k.p), kSliderKnobWidth);
    }
}

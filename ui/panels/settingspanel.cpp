/*
 * Builds the settings panel from its generated form, gives its groups, captions and disc-type
 * pop-up their texts, fits their fonts, and turns each control's signal into an Edit sent through
 * editRequested, stepRequested or valueStepped. setupUi must run first so that every ui_ widget
 * exists, and setUpControls runs before connectControls, so that filling the disc-type pop-up,
 * which moves its index from -1 to 0, sends no edit. showProject goes the other way, writing the
 * project's values back into the controls with their signals blocked, so that showing a value is
 * never taken for a user's edit.
 */
#include "ui/panels/settingspanel.h"

#include "ui_settingspanel.h"

#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/projectmodel.h"
#include "presentation/numbertext.h"
#include "presentation/sliderknob.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fieldundo.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/widgettext.h"

#include <QApplication>

namespace {

// Collects every item's text in pop-up order, for fitting the pop-up's font to all of them; an
// empty pop-up gives an empty list.
QStringList itemTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// A label's or a field's font made to fit the widest text it is expected to show.
void fitFont(QWidget* w, const QString& widest, int padding = 0) {
    // The room is the widget's current width less the padding, so the form's sizes must be set
    // before this runs.
    w->setFont(fittedFont(w->font(), widest, w->width() - padding));
}

} // namespace

SettingsPanel::SettingsPanel(const ProjectModel& project, char decimalSeparator, QWidget* parent)
    : Panel(project, decimalSeparator, parent), ui_(std::make_unique<Ui::SettingsPanel>()) {
    setObjectName(QStringLiteral("settingsPanel"));
    ui_->setupUi(this);
    setUpControls();
    connectControls();
    new FieldUndoRouter(this);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::setUpControls() {
    Ui::SettingsPanel& ui = *ui_;
    using namespace AppTexts;
    for (const auto& [group, title] : {std::pair{ui.projectGroup, &kCaptionProjectGroup},
                                       {ui.discTypeGroup, &kCaptionDiscType},
                                       {ui.tvStandardGroup, &kCaptionVideoStandard},
                                       {ui.discHeadroomGroup, &kCaptionDiscHeadroom},
                                       {ui.dataRateHeadroomGroup, &kCaptionDataRateHeadroom}})
        group->setTitle(qs(title()));
    ui.projectCaption->setText(qs(kCaptionProject()));
    ui.authorCaption->setText(qs(kCaptionAuthor()));
    ui.romDataGroup->setTitle(qs(SprachModul::WinGroupBoxROMData()));
    ui.romData2Group->setTitle(qs(SprachModul::WinGroupBoxROMData2()));
    ui.usableCaption->setText(qs(SprachModul::WinStaticText25()));
    for (int id = 0; id < catalog::kDiscTypeCount; ++id)
        ui.discTypeBox->addItem(qs(std::string(catalog::discType(id).name)));

    // The texts keep the window's font wherever they fit, the condensed cut where not.
    fitFont(ui.projectCaption, ui.projectCaption->text());
    fitFont(ui.authorCaption, ui.authorCaption->text());
    for (QCheckBox* c : {ui.dvdPlusRBox, ui.palBox, ui.ntscBox})
        fitFont(c, c->text(), kCheckBoxIndicator);
    fitComboBox(ui.discTypeBox, itemTexts(ui.discTypeBox));
    // The capacities take the line below the pop-up and the DVD+R box, the gigabytes ending
    // under the box: six-digit megabits and the gigabytes never meet.
    fitFont(ui.capacityMbitLabel, QStringLiteral("max: 240000 MBit"));
    fitFont(ui.capacityGbLabel, QStringLiteral("max: 99.999 GB"));
    fitFont(ui.discHeadroomPercentField, QStringLiteral("99.99"), kFramedFieldPadding);
    for (ValueField* f :
         {ui.discHeadroomMbitField, ui.dataRateHeadroomField, ui.romDataField, ui.romData2Field})
        fitFont(f, QStringLiteral("99999.99"), kFramedFieldPadding);
    // The disc headroom's two fields stand side by side: one font, the one that fits both.
    QLineEdit* const headroom[] = {ui.discHeadroomPercentField, ui.discHeadroomMbitField};
    // Each field was fitted alone, so they may differ; both take the one with the smaller point
    // size (the percent field's on a tie). For example, 9.0 and 8.5 give 8.5 to both.
    const QFont smaller = headroom[0]->font().pointSizeF() <= headroom[1]->font().pointSizeF()
                              ? headroom[0]->font()
                              : headroom[1]->font();
    for (QLineEdit* f : headroom) f->setFont(smaller);
}

void SettingsPanel::connectControls() {
    Ui::SettingsPanel& ui = *ui_;
    struct NameField {
        QLineEdit* field;
        EditKind kind;
    };
    // Only textEdited carries an edit: Qt emits it for typing alone and not for setText, so
    // showProject can rewrite these fields without a signal blocker and without sending an edit
    // back.
    for (const NameField& f : {NameField{ui.projectNameField, EditKind::ProjectName},
                               NameField{ui.authorField, EditKind::AuthorName}}) {
        connect(f.field, &QLineEdit::textEdited, this, [this, kind = f.kind](const QString& t) {
            emit editRequested(Edit::setting(kind, t.toStdString()));
        });
        connect(f.field, &QLineEdit::editingFinished, this, &Panel::typingFinished);
        // Runs after typingFinished, once the field has stopped being edited.
        connect(f.field, &QLineEdit::editingFinished, this,
                [field = f.field] { showStartUnlessTyping(field); });
    }
    connect(ui.discTypeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Focus leaves this window's controls before the disc-type edit is sent.
        clearKeyboardFocus();
        emit editRequested(Edit::discType(index));
    });
    connect(ui.dvdPlusRBox, &QCheckBox::toggled, this, [this](bool checked) {
        clearKeyboardFocus();
        emit editRequested(Edit::check(EditKind::DVDPlusR, -1, checked));
    });
    // The two boxes are a pair of which exactly one is checked; the panel shows the pair again.
    connect(ui.palBox, &QCheckBox::toggled, this, [this](bool checked) {
        // Both boxes send the PAL value: checking PAL sends true, while checking NTSC sends false
        // and unchecking it sends true. Neither box unchecks the other here; showProject sets both
        // from the project's PAL.
        emit editRequested(Edit::check(EditKind::TVStandard, -1, checked));
    });
    connect(ui.ntscBox, &QCheckBox::toggled, this, [this](bool checked) {
        emit editRequested(Edit::check(EditKind::TVStandard, -1, !checked));
    });

    connectValueField(ui.discHeadroomPercentField, EditKind::DiscHeadroomPercent);
    connectValueField(ui.discHeadroomMbitField, EditKind::DiscHeadroomMbit);
    connectValueField(ui.dataRateHeadroomField, EditKind::DataRateHeadroom);
    connectValueField(ui.romDataField, EditKind::RomData);
    connectValueField(ui.romData2Field, EditKind::RomData2);

    connectSlider(ui.discHeadroomSlider, EditKind::DiscHeadroomSlider);
    connectSlider(ui.dataRateHeadroomSlider, EditKind::DataRateHeadroomSlider);
    connectSlider(ui.romDataSlider, EditKind::RomSlider);
    connectSlider(ui.romData2Slider, EditKind::RomSlider2);
}

void SettingsPanel::connectValueField(ValueField* field, EditKind kind) {
    // The committed text goes through typedNumberText before it becomes the setting's value; a
    // field sends nothing while it is being typed in, only on committed.
    connect(field, &ValueField::committed, this, [this, kind](const QString& text) {
        emit editRequested(Edit::setting(kind, typedNumberText(text.toStdString())));
    });
}

// A movement of the knob is one step of its gesture; the wheel steps it by the project's rule.
void SettingsPanel::connectSlider(PictureSlider* slider, EditKind kind) {
    // Press and release bracket the gesture, so each sliderMoved in between arrives as one step of
    // it, not as an edit of its own.
    connect(slider, &QAbstractSlider::sliderPressed, this, &Panel::gestureStarted);
    connect(slider, &QAbstractSlider::sliderReleased, this, &Panel::gestureFinished);
    connect(slider, &QAbstractSlider::sliderMoved, this, [this, kind](int knob) {
        // The knob's position is turned into a percent by percentForKnobLeft with 0 as its second
        // argument; showProject uses knobLeftForPercent with the same 0 for the way back.
        emit stepRequested(Edit::slider(kind, percentForKnobLeft(knob, 0)));
    });
    connect(slider, &PictureSlider::stepped, this, [this, kind](int direction, bool large) {
        emit valueStepped(ValueStep{kind, -1, direction, large});
    });
}

void SettingsPanel::clearKeyboardFocus() {
    // The focus widget may be null or belong to another window; only one inside this panel's
    // window loses the focus.
    if (QWidget* f = QApplication::focusWidget(); f && window()->isAncestorOf(f)) f->clearFocus();
}

void SettingsPanel::showProject() {
    Ui::SettingsPanel& ui = *ui_;
    const ProjectModel& m = project();
    const DiscControls& c = m.controls;
    setTextIfChanged(ui.projectNameField, m.NameEFProjet);
    setTextIfChanged(ui.authorField, m.NameEFAuthor);
    // Called after setTextIfChanged so that it acts on the text just shown.
    showStartUnlessTyping(ui.projectNameField);
    showStartUnlessTyping(ui.authorField);
    {
        // The blockers last to the end of this block only, so that setting the index and the
        // checks sends no edit; setEnabled below runs after they are released.
        const QSignalBlocker b1(ui.discTypeBox), b2(ui.dvdPlusRBox), b3(ui.palBox), b4(ui.ntscBox);
        ui.discTypeBox->setCurrentIndex(c.DiscTypePopUp);
        ui.dvdPlusRBox->setChecked(c.ChbDVDPlusRChecked);
        ui.palBox->setChecked(m.PAL);
        ui.ntscBox->setChecked(!m.PAL);
    }
    ui.dvdPlusRBox->setEnabled(dvdPlusRAvailable(m));
    const bool secondRomSide = secondRomSideAvailable(m);
    setTextIfChanged(ui.capacityMbitLabel, c.STMaxMbit);
    const auto shown = [this](const std::string& text) {
        return shownNumberText(text, decimalSeparator());
    };
    setTextIfChanged(ui.capacityGbLabel, shown(c.STMaxGigabyte));
    setTextIfChanged(ui.discHeadroomPercentField, shown(c.DiscHeadroomProzent));
    setTextIfChanged(ui.discHeadroomMbitField, shown(c.DiscHeadroomMbit));
    setTextIfChanged(ui.dataRateHeadroomField, shown(c.HeadroomDataRateMbit));
    setTextIfChanged(ui.romDataField, shown(c.RomDataValue));
    // A disc with one side shows side 2 the same way however it came there.
    setTextIfChanged(ui.romData2Field, secondRomSide ? shown(c.RomDataValue2) : "0");
    setTextIfChanged(ui.usableMbitLabel, shown(c.STnutzbarMbit));
    setTextIfChanged(ui.usableMbLabel, shown(c.STnutzbarMB));
    setTextIfChanged(ui.usableGbLabel, shown(c.STNutzbarGB));
    ui.romData2Group->setEnabled(secondRomSide);

    struct Knob {
        PictureSlider* slider;
        double percent;
    };
    for (const Knob& k : {Knob{ui.discHeadroomSlider, c.KnobHeadroomDisc},
                          Knob{ui.dataRateHeadroomSlider, c.KnobHeadroomDataRate},
                          Knob{ui.romDataSlider, c.KnobRomData},
                          Knob{ui.romData2Slider, secondRomSide ? c.KnobRomData2 : 0.0}}) {
        // Keeps setValue from notifying the slider's listeners while the project is shown.
        const QSignalBlocker block(k.slider);
        k.slider->setValue(knobLeftForPercent(0, k.percent));
    }
}

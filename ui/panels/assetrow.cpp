/*
 * One asset row of the calculation window: it fills its form's controls, sets their fonts, colours
 * and help texts, and turns every gesture on them into signals that carry the row's index. Edits
 * go out as editRequested, steps of a drag field as valueStepped, pop-up labels as popupLabelUsed,
 * and almost every gesture also emits rowAddressed so the window can make this row the current
 * one. showRow() runs the other way: it copies a Row of the project into the controls, with the
 * choice boxes' signals blocked so that showing a value sends no Edit back. The constructor needs
 * setupUi() before setUpControls() and connectControls(), because both reach the form's widgets
 * through ui_.
 */
#include "ui/panels/assetrow.h"

#include "ui_assetrow.h"

#include "engine/catalogues.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "pictures/pictures.h"
#include "presentation/numbertext.h"
#include "presentation/rowpresentation.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fieldundo.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/toggleicon.h"
#include "ui/controls/widgettext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// The help text of the stop signs is German in every language.
const QString& stopHelp() {
    // A function-local static, built on the first call and then shared by both stop signs of every
    // row.
    static const QString text = QString::fromUtf8(
        "STOP!\nDie 1Gigabyte-Grenze für Menüs ist überschritten!\nÜberprüfen sie Ihre "
        "Menü-Eigenschaften.");
    return text;
}

// The fonts that make the widest expected texts fit the row's tight controls, worked out once
// for all rows from the widths of the row's form.
struct RowFonts {
    QFont dragValue, maxRate, count, track, trackTotal;
};

// The lambda runs only on the first call. Later calls return the same fonts whatever form they
// pass, which holds because every row is built from the same form.
const RowFonts& rowFonts(const Ui::AssetRow& ui) {
    static const RowFonts fonts = [&ui] {
        RowFonts f;
        QFont bold = ui.nameField->font();
        bold.setBold(true);
        // Fits the bold name font so that "00:00:00" fits the value edit's width; all three drag
        // fields get this one font.
        const int valueWidth = DragValueField::kValueEdit.width();
        f.dragValue = fittedFont(bold, QStringLiteral("00:00:00"), valueWidth);
        f.maxRate = fittedFont(bold, QStringLiteral("99.99"),
                               ui.maxRateField->width() - kFramedFieldPadding);
        f.count = fittedFont(ui.nameField->font(), QStringLiteral("99999"),
                             ui.countField->width() - kFramedFieldPadding);
        QFont track = ui.nameField->font();
        // The track labels start from a 10-point copy of the name font; the total is the same font
        // in bold.
        track.setPointSize(10);
        f.track = fittedFont(track, QStringLiteral("99999.99 MBit"), ui.videoTrackLabel->width());
        QFont total = track;
        total.setBold(true);
        f.trackTotal =
            fittedFont(total, QStringLiteral("99999.99 MBit"), ui.totalTrackLabel->width());
        return f;
    }();
    return fonts;
}

} // namespace

AssetRow::AssetRow(const ProjectModel& project, char decimalSeparator, int index, QWidget* parent)
    : Panel(project, decimalSeparator, parent), ui_(std::make_unique<Ui::AssetRow>()),
      index_(index) {
    // Names the panel by its index, for example "row3" for index 3.
    setObjectName(QStringLiteral("row%1").arg(index));
    // setupUi must run first, because everything below reaches the controls through ui_.
    ui_->setupUi(this);
    // paintEvent covers the whole panel with the backdrop or a fill, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_NoSystemBackground);
    setUpControls();
    connectControls();
}

AssetRow::~AssetRow() = default;

void AssetRow::setUpControls() {
    Ui::AssetRow& ui = *ui_;
    // Disabled texts stay legible on the grey panels of locked rows.
    QPalette pal = palette();
    // The same grey serves all three text roles of disabled controls.
    const QColor disabledText(0x78, 0x7C, 0x85);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, disabledText);
    setPalette(pal);

    const RowFonts& fonts = rowFonts(ui);
    ui.countField->setKind(ValueKind::Count);
    ui.countField->setFont(fonts.count);
    // One entry per drag field: its kind of value, its length limit, its alignment and how it
    // takes the focus when entered.
    struct DragSetup {
        DragValueField* field;
        ValueKind kind;
        int maxLength;
        Qt::Alignment alignment;
        DragValueField::EntryFocus entry;
    };
    // The durations take Up and Down while the pointer is over them.
    for (const DragSetup& d :
         {DragSetup{ui.durationField, ValueKind::TimeCode, 8, Qt::AlignCenter,
                    DragValueField::EntryFocus::Take},
          DragSetup{ui.averageRateField, ValueKind::Number, 6, Qt::AlignCenter,
                    DragValueField::EntryFocus::Take},
          DragSetup{ui.mixedAngleDurationField, ValueKind::TimeCode, 8,
                    Qt::AlignRight | Qt::AlignVCenter, DragValueField::EntryFocus::Clear}}) {
        d.field->setKind(d.kind);
        d.field->setMaxLength(d.maxLength);
        d.field->setAlignment(d.alignment);
        d.field->setEntryFocus(d.entry);
        d.field->setValueFont(fonts.dragValue);
    }
    ui.maxRateField->setFont(fonts.maxRate);
    QPalette maxRate = ui.maxRateField->palette();
    maxRate.setColor(QPalette::Base, QColor(0xD9, 0xDB, 0xE1));
    maxRate.setColor(QPalette::Text, QColor(0xD3, 0x00, 0x14));
    ui.maxRateField->setPalette(maxRate);
    for (QLabel* l : {ui.videoTrackLabel, ui.audioTrackLabel, ui.subsTrackLabel})
        l->setFont(fonts.track);
    ui.totalTrackLabel->setFont(fonts.trackTotal);

    // The angle box lists 1..kMaxAngles, so item index = angles - 1 (3 angles is index 2). The
    // subpicture box lists 0..kMaxSubpictures, so index = count. The handlers and showRow depend
    // on both mappings.
    for (int a = 1; a <= catalog::kMaxAngles; ++a) ui.anglesBox->addItem(QString::number(a));
    for (int s = 0; s <= catalog::kMaxSubpictures; ++s)
        ui.subpicturesBox->addItem(QString::number(s));

    // Fixed help texts.
    ui.lockIcon->setToolTip(qs(lockHelp()));
    ui.lightIcon->setToolTip(qs(lightHelp()));
    ui.minRateWarning->setToolTip(qs(SprachModul::WinCanvasAchtung()));
    ui.subpictureWarning->setToolTip(qs(SprachModul::WinCanvasAchtungSubs()));
    ui.maxRateField->setToolTip(qs(SprachModul::WinEditFieldMaxDataRate()));
    ui.menuLimit4x3Sign->setToolTip(stopHelp());
    ui.menuLimit16x9Sign->setToolTip(stopHelp());
    // Each aspect gets its tip on the box and on its icon alike.
    for (QWidget* w : {static_cast<QWidget*>(ui.wideBox), static_cast<QWidget*>(ui.wideIcon)})
        w->setToolTip(QStringLiteral("Wide"));
    for (QWidget* w :
         {static_cast<QWidget*>(ui.letterboxBox), static_cast<QWidget*>(ui.letterboxIcon)})
        w->setToolTip(QStringLiteral("Letterbox"));
    for (QWidget* w : {static_cast<QWidget*>(ui.panScanBox), static_cast<QWidget*>(ui.panScanIcon)})
        w->setToolTip(QStringLiteral("Pan/Scan"));

    // These three fields report to eventFilter(): keys and leaving for the name, pointer entry for
    // the count, presses for the maximum rate.
    ui.countField->installEventFilter(this);
    ui.nameField->installEventFilter(this);
    ui.maxRateField->installEventFilter(this);
    // Parented to the row, so Qt deletes it with the row.
    new FieldUndoRouter(this);
    // A right-click emits customContextMenuRequested instead of showing Qt's default menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// --- Wiring: one gesture, one Edit ---------------------------------------------------------------

void AssetRow::connectControls() {
    Ui::AssetRow& ui = *ui_;
    // The index is copied into each lambda, so each connection sends this row's number.
    const int i = index_;
    // A typed count is taken key by key only while it stands for itself: an emptied field, or
    // one starting with "0", becomes "1" only when committed, so that the next key replaces the
    // text rather than being added to a "1" put there under it.
    connect(ui.countField, &QLineEdit::textEdited, this, [this, i](const QString& t) {
        const std::string text = t.toStdString();
        if (normalizedCountText(text) == text)
            emit editRequested(Edit::typed(EditKind::Count, i, text));
    });
    // A committed count is sent whatever its text, so "" or "05" reaches the project only here.
    connect(ui.countField, &ValueField::committed, this, [this, i](const QString& t) {
        emit editRequested(Edit::typed(EditKind::Count, i, t.toStdString()));
    });
    for (QLineEdit* f : {static_cast<QLineEdit*>(ui.countField), ui.nameField})
        connect(f, &QLineEdit::editingFinished, this, &Panel::typingFinished);

    connectDragField(ui.durationField, EditKind::Duration);
    connectDragField(ui.averageRateField, EditKind::Average);
    connectDragField(ui.mixedAngleDurationField, EditKind::MixedAngleDuration);

    connect(ui.anglesBox, &QComboBox::currentIndexChanged, this, [this, i](int index) {
        // Index -1 means the box has no current item; nothing is sent then.
        if (index < 0) return;
        emit rowAddressed(i);
        // Item 0 is "1" angle, hence index + 1.
        emit editRequested(Edit::choice(EditKind::Angles, i, index + 1));
    });
    connect(ui.subpicturesBox, &QComboBox::currentIndexChanged, this, [this, i](int index) {
        if (index < 0) return;
        emit rowAddressed(i);
        emit editRequested(Edit::choice(EditKind::Subpictures, i, index));
    });
    connect(ui.mixedAngleBox, &QCheckBox::toggled, this, [this, i](bool checked) {
        emit rowAddressed(i);
        emit editRequested(Edit::check(EditKind::MixedAngle, i, checked));
    });

    struct Aspect {
        ToggleRequestBox* box;
        EditKind kind;
    };
    for (const Aspect& a :
         {Aspect{ui.wideBox, EditKind::Wide}, Aspect{ui.letterboxBox, EditKind::Letterbox},
          Aspect{ui.panScanBox, EditKind::PanScan}}) {
        // A press only clears the focus and addresses the row. The change itself is sent on
        // toggleRequested, and showRow later sets the box's checked state from the project.
        connect(a.box, &ToggleRequestBox::pressed, this, [this, i] {
            clearKeyboardFocus();
            emit rowAddressed(i);
        });
        connect(a.box, &ToggleRequestBox::toggleRequested, this, [this, i, kind = a.kind] {
            emit rowAddressed(i);
            emit editRequested(Edit::toggle(kind, i));
        });
    }
    struct Switch {
        ToggleIcon* icon;
        EditKind kind;
    };
    for (const Switch& s :
         {Switch{ui.lockIcon, EditKind::Lock}, Switch{ui.lightIcon, EditKind::Light}}) {
        // A click clears the keyboard focus before the toggle is sent; the key path at keyToggled
        // does not.
        connect(s.icon, &PictureCanvas::pressed, this, [this, i, kind = s.kind] {
            emit rowAddressed(i);
            clearKeyboardFocus();
            emit editRequested(Edit::toggle(kind, i));
        });
        // From the keyboard the icon keeps the focus.
        connect(s.icon, &ToggleIcon::keyToggled, this, [this, i, kind = s.kind] {
            emit rowAddressed(i);
            emit editRequested(Edit::toggle(kind, i));
        });
    }

    connectPopupLabel(ui.contentTypeLabel, PopupKind::ContentType, 0);
    connectPopupLabel(ui.videoTypeLabel, PopupKind::VideoType, 0);
    // Audio tracks are numbered 1..kAudioTracks; the array index is track - 1.
    const auto audio = audioLabels();
    for (int k = 1; k <= catalog::kAudioTracks; ++k)
        connectPopupLabel(audio[static_cast<std::size_t>(k - 1)], PopupKind::Audio, k);
}

void AssetRow::connectDragField(DragValueField* field, EditKind kind) {
    const int i = index_;
    // The help text is rebuilt from the project's current row each time the pointer enters, so it
    // describes the row as it is now.
    connect(field, &DragValueField::pointerEntered, this, [this, i, field] {
        emit rowAddressed(i);
        showHelpOnEntry(field);
    });
    connect(field, &DragValueField::gestureStarted, this, [this, i] {
        emit rowAddressed(i);
        emit gestureStarted();
    });
    connect(field, &DragValueField::gestureFinished, this, &Panel::gestureFinished);
    // Steps are not Edits: they go out as valueStepped with the direction and whether the step is
    // large, for the receiver to apply.
    connect(field, &DragValueField::stepped, this, [this, i, kind](int direction, bool large) {
        emit rowAddressed(i);
        emit valueStepped(ValueStep{kind, i, direction, large});
    });
    // A rate may be typed with either separator; durations are time codes.
    const bool number = kind == EditKind::Average;
    // Only the average rate passes through typedNumberText; a time code is sent exactly as typed.
    connect(field, &DragValueField::committed, this, [this, i, kind, number](const QString& text) {
        const std::string typed = text.toStdString();
        emit editRequested(Edit::typed(kind, i, number ? typedNumberText(typed) : typed));
    });
}

void AssetRow::connectPopupLabel(PopupLabel* label, PopupKind kind, int track) {
    const int i = index_;
    connect(label, &PopupLabel::pointerEntered, this, [this, i, kind, track] {
        // Hovering clears the focus for the content and video labels but not the audio ones; a
        // press clears it for video and audio but not content type. Both send open = false.
        if (kind != PopupKind::Audio) clearKeyboardFocus();
        emit rowAddressed(i);
        emit popupLabelUsed(kind, track, false);
    });
    connect(label, &PopupLabel::pressed, this, [this, i, kind, track] {
        if (kind != PopupKind::ContentType) clearKeyboardFocus();
        emit rowAddressed(i);
        emit popupLabelUsed(kind, track, false);
    });
    // The label keeps the focus; the choice goes to the row as a click's would.
    connect(label, &PopupLabel::openRequested, this, [this, i, kind, track] {
        emit rowAddressed(i);
        // open = true marks the keyboard's request, so the pop-up opens for a label that keeps the
        // focus.
        emit popupLabelUsed(kind, track, true);
    });
}

void AssetRow::clearKeyboardFocus() {
    // Only a focus inside this row's window is cleared; a focused widget in another window keeps
    // it.
    if (QWidget* f = QApplication::focusWidget(); f && window()->isAncestorOf(f)) f->clearFocus();
}

bool AssetRow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // An event filter sees the key before the field applies it, so nameKey() sends the text as it
    // was before the key.
    if (watched == ui_->nameField) {
        if (type == QEvent::KeyPress) nameKey();
        // Leaving takes the whole text; an emptied field leaves as the title. A long name then
        // shows its start again.
        if (type == QEvent::FocusOut) {
            nameKey();
            ui_->nameField->setCursorPosition(0);
        }
    } else if (watched == ui_->countField && type == QEvent::Enter) {
        // The count's help is refreshed on pointer entry so the tooltip shown is current.
        showHelpOnEntry(ui_->countField);
    } else if (watched == ui_->maxRateField && type == QEvent::MouseButtonPress) {
        // Read-only: pointing at it only makes its row the current one.
        emit rowAddressed(index_);
    }
    // Every event is passed on; the filter never consumes one.
    return Panel::eventFilter(watched, event);
}

// A key into the name field: an empty field is first filled with the numbered title, and the
// name becomes the text before the key.
void AssetRow::nameKey() {
    QLineEdit* field = ui_->nameField;
    // An empty field is filled with the numbered title for this index, so the name sent is never
    // empty.
    if (field->text().isEmpty()) field->setText(QString::fromStdString(filledNameText({}, index_)));
    emit editRequested(Edit::typed(EditKind::Name, index_, field->text().toStdString()));
}

void AssetRow::setNotes(const QString& notes) {
    // The tip is set only when it changes.
    if (ui_->nameField->toolTip() != notes) ui_->nameField->setToolTip(notes);
}

void AssetRow::showHelpOnEntry(QWidget* control) {
    const Row& m = project().row(index_);
    if (control == ui_->countField) {
        ui_->countField->setToolTip(qs(countFieldHelp(m)));
    } else if (control == ui_->durationField) {
        ui_->durationField->setHelpText(qs(timeFieldHelp(m)));
    } else if (control == ui_->mixedAngleDurationField) {
        DragValueField* f = ui_->mixedAngleDurationField;
        // The mixed-angle help is built from the field's current help text, not from the row
        // alone.
        f->setHelpText(qs(mixedAngleFieldHelp(m, f->helpText().toStdString())));
    }
}

// --- Wheel, tab order, focus
// -----------------------------------------------------------------------

void AssetRow::setWheelTarget(QWidget* target) {
    // A QPointer: if the target is destroyed it reads null, and the wheel is then dropped.
    wheelTarget_ = target;
    ui_->anglesBox->setWheelTarget(target);
    ui_->subpicturesBox->setWheelTarget(target);
}

void AssetRow::wheelEvent(QWheelEvent* event) {
    // The event is accepted even without a target, so the wheel never reaches the row's parent.
    if (wheelTarget_) QApplication::sendEvent(wheelTarget_, event);
    event->accept();
}

QList<QWidget*> AssetRow::tabOrder() const {
    const Ui::AssetRow& ui = *ui_;
    return {ui.lightIcon,
            ui.lockIcon,
            ui.countField,
            ui.nameField,
            ui.contentTypeLabel,
            ui.videoTypeLabel,
            ui.durationField,
            ui.averageRateField,
            ui.anglesBox,
            ui.mixedAngleBox,
            ui.mixedAngleDurationField,
            ui.audioLabel1,
            ui.audioLabel2,
            ui.audioLabel3,
            ui.audioLabel4,
            ui.audioLabel5,
            ui.audioLabel6,
            ui.audioLabel7,
            ui.audioLabel8,
            ui.subpicturesBox,
            ui.wideBox,
            ui.letterboxBox,
            ui.panScanBox};
}

void AssetRow::placeInTabOrderAfter(const AssetRow& previous) {
    // The previous row's last control in tabOrder() is its pan-scan box.
    placeInTabOrderAfter(previous.tabOrder().back());
}

void AssetRow::placeInTabOrderAfter(QWidget* previous) {
    for (QWidget* w : tabOrder()) {
        // Each pair links one control to the next, chaining the whole list after `previous`.
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QString AssetRow::focusedControl() const {
    QWidget* f = QApplication::focusWidget();
    // The control is the row's own child that holds the focus (a value field's edit is inside
    // its field).
    while (f && f->parentWidget() != this) f = f->parentWidget();
    return f ? f->objectName() : QString();
}

void AssetRow::focusControl(const QString& name) {
    // Searches direct children only, which matches the names focusedControl() returns.
    if (auto* w = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) w->setFocus();
}

void AssetRow::focusName() {
    ui_->nameField->setFocus(Qt::OtherFocusReason);
    ui_->nameField->selectAll();
}

// --- Showing -------------------------------------------------------------------------------------

PopupLabel* AssetRow::popupLabel(PopupKind kind, int track) const {
    const Ui::AssetRow& ui = *ui_;
    switch (kind) {
    case PopupKind::ContentType:
        return ui.contentTypeLabel;
    case PopupKind::VideoType:
        return ui.videoTypeLabel;
    case PopupKind::Audio:
        break;
    }
    // Reached only for Audio. The track is clamped to 1..kAudioTracks, so track 0 gives label 1
    // and track 9 gives label 8.
    return audioLabels()[static_cast<std::size_t>(std::clamp(track, 1, catalog::kAudioTracks) - 1)];
}

std::array<PopupLabel*, catalog::kAudioTracks> AssetRow::audioLabels() const {
    const Ui::AssetRow& ui = *ui_;
    return {ui.audioLabel1, ui.audioLabel2, ui.audioLabel3, ui.audioLabel4,
            ui.audioLabel5, ui.audioLabel6, ui.audioLabel7, ui.audioLabel8};
}

QRect AssetRow::popupLabelRect(PopupKind kind, int track) const {
    return popupLabel(kind, track)->geometry();
}

bool AssetRow::popupLabelEnabled(PopupKind kind, int track) const {
    return popupLabel(kind, track)->isEnabled();
}

void AssetRow::setBackdrop(const std::string& picture) {
    // The same picture name needs no repaint.
    if (picture == backdrop_) return;
    backdrop_ = picture;
    update();
}

void AssetRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& pm = Pictures::get(backdrop_);
    // A picture the library does not know comes back null and is replaced by a flat fill.
    if (pm.isNull())
        p.fillRect(rect(), QColor(0xC3, 0xC9, 0xD4));
    else
        p.drawPixmap(0, 0, pm);
}

void AssetRow::showRow(const Row& r) {
    Ui::AssetRow& ui = *ui_;
    // Which controls may be used is worked out from the row, then applied below.
    const RowControlStates s = rowControlStates(r);
    const RowDisplay& d = r.display;

    ui.lightIcon->setPicture(r.ContentBerechne ? "Licht_ON" : "Licht_OFF");
    ui.lockIcon->setPicture(r.ContentOpen ? "schloss_small_auf" : "schloss_small_zu");
    ui.minRateWarning->setVisible(d.CanvasAchtung);
    ui.subpictureWarning->setVisible(d.CanvasAchtungSubs);
    ui.menuLimit4x3Sign->setVisible(d.CanvasStop4zu3);
    ui.menuLimit16x9Sign->setVisible(d.CanvasStop16zu9);

    setTextIfChanged(ui.countField, r.EditFieldAnzahl);
    setTextIfChanged(ui.nameField, r.EditFieldName);
    // Shows the start of a long name unless the field is being typed in.
    showStartUnlessTyping(ui.nameField);
    setTextIfChanged(ui.contentTypeLabel, r.ContentTypeBez());
    setTextIfChanged(ui.videoTypeLabel, r.VideoTypeBez);
    // The drag fields are set on every call, without the changed-text check the other texts use.
    ui.durationField->setText(qs(r.SekundeVideoString));
    ui.averageRateField->setText(shownNumber(r.EditFieldAvarage));
    // A locked row whose kept rate lies above its maximum shows the maximum in the warning
    // colour, and its help says why.
    ui.averageRateField->setWarning(d.averageHeldAtMaximum);
    ui.averageRateField->setHelpText(qs(averageFieldHelp(r, decimalSeparator())));
    ui.mixedAngleDurationField->setText(qs(r.SekundeMixedAngleString2()));
    setTextIfChanged(ui.maxRateField, shownNumberText(d.EditFieldMaxDataRate, decimalSeparator()));
    setTextIfChanged(ui.dvdPlusRMaxLabel, d.STMaxDataRate);
    setTextIfChanged(ui.minRateLabel, d.STMinDataRate);
    const auto audio = audioLabels();
    // A label shows the catalogue's entry, not the track's stored name: an unused track (stored
    // as "Not set") shows nothing. The Blu-ray formats are the longest names: they take the
    // condensed cut where they must.
    for (int k = 1; k <= catalog::kAudioTracks; ++k) {
        const int entry = r.audio(k).Index;
        // An index that is not an audio format leaves the label empty.
        setFittedText(audio[static_cast<std::size_t>(k - 1)],
                      catalog::isAudioFormatIndex(entry) ? qs(catalog::audioDisplayText(entry))
                                                         : QString());
    }
    setFittedText(ui.videoTrackLabel, shownNumber(d.StaticTextVideoTrackValue));
    setFittedText(ui.audioTrackLabel, shownNumber(d.StaticTextAudioTrackValue));
    setFittedText(ui.subsTrackLabel, shownNumber(d.StaticTextSubsTrackValue));
    setFittedText(ui.totalTrackLabel, shownNumber(d.StaticTextTotalTrackValue));

    {
        // The blockers keep these setters from emitting currentIndexChanged or toggled, which
        // would send the shown values back as Edits. They are released at the end of the block.
        const QSignalBlocker b1(ui.anglesBox), b2(ui.subpicturesBox), b3(ui.mixedAngleBox),
            b4(ui.wideBox), b5(ui.letterboxBox), b6(ui.panScanBox);
        // The clamp keeps the index inside the box: Angles 0 shows item 0 ("1"), and 3 shows item
        // 2.
        ui.anglesBox->setCurrentIndex(std::clamp(r.Angles, 1, catalog::kMaxAngles) - 1);
        ui.subpicturesBox->setCurrentIndex(std::clamp(r.Subpictures, 0, catalog::kMaxSubpictures));
        ui.mixedAngleBox->setChecked(r.MixedAngle);
        ui.wideBox->setChecked(r.SechzehnZuNeun);
        ui.letterboxBox->setChecked(r.SechzehnZuNeunLetterbox);
        ui.panScanBox->setChecked(r.SechzehnZuNeunPanScan);
    }

    ui.countField->setEnabled(s.countField);
    ui.nameField->setEnabled(s.nameField);
    ui.contentTypeLabel->setEnabled(s.contentLabel);
    ui.videoTypeLabel->setEnabled(s.videoLabel);
    ui.durationField->setEnabled(s.timeField);
    ui.averageRateField->setEnabled(s.averageDrag);
    ui.mixedAngleDurationField->setEnabled(s.mixedAngleField);
    // The angle streams' duration takes steps only with more than one angle.
    ui.mixedAngleDurationField->setSteppable(r.Angles > 1);
    ui.maxRateField->setEnabled(s.maxRateField);
    ui.anglesBox->setEnabled(s.anglePopup);
    ui.mixedAngleBox->setEnabled(s.mixedAngleBox);
    // The enabled states are indexed from 0, while tracks are numbered from 1.
    for (int k = 0; k < catalog::kAudioTracks; ++k)
        audio[static_cast<std::size_t>(k)]->setEnabled(s.audio[k]);
    ui.subpicturesBox->setEnabled(s.subsPopup);
    ui.wideBox->setEnabled(s.box16zu9);
    ui.letterboxBox->setEnabled(s.boxLetterbox);
    ui.panScanBox->setEnabled(s.boxPanScan);
    ui.wideIcon->setPicture(s.aspectIconsOn ? "icon_16zu9_ON" : "icon_16zu9_OFF");
    ui.letterboxIcon->setPicture(s.aspectIconsOn ? "icon_Letterbox_ON" : "icon_Letterbox_OFF");
    ui.panScanIcon->setPicture(s.aspectIconsOn ? "icon_PanScan_ON" : "icon_PanScan_OFF");
    for (QLabel* l :
         {ui.videoTrackLabel, ui.audioTrackLabel, ui.subsTrackLabel, ui.totalTrackLabel})
        l->setEnabled(s.trackValues);
}

#include "ui/editgestures.h"

#include "ui/assetrow.h"
#include "engine/calculation.h"
#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "ui/keyfilter.h"
#include "ui/picturecanvas.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "engine/rowedits.h"
#include "ui/window1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

std::string str(const QString& s) {
    return s.toStdString();
}

// The five value fields of the settings bands: the model text each one edits and the rule that
// takes it.
struct SettingField {
    QLineEdit* Window1::*field;
    std::string DiscControls::*text;
    void (*commit)(ProjectModel&);
};

const SettingField kSettingFields[] = {
    {&Window1::DiscHeadroomProzent, &DiscControls::DiscHeadroomProzent,
     HeadroomGlobalDiscProzentChange},
    {&Window1::DiscHeadroomMbit, &DiscControls::DiscHeadroomMbit, HeadroomGlobalDiscFieldChange},
    {&Window1::HeadroomDataRateMbit, &DiscControls::HeadroomDataRateMbit,
     HeadroomGlobalFieldChange},
    {&Window1::RomDataValue, &DiscControls::RomDataValue, ROMFieldChange},
    {&Window1::RomDataValue2, &DiscControls::RomDataValue2, ROMFieldChange2},
};
constexpr int kDiscHeadroomPercentField = 0;

// The typing look of a drag field's edit field.
const QColor kTypingBackground(0x7D, 0xAC, 0xD8);

} // namespace

// --- The window's unsaved-changes mark ---------------------------------------------------------

void Window1::PunktImPunkt() {
    // The title bar shows the mark where the title carries the placeholder.
    if (!windowTitle().contains(QLatin1String("[*]")))
        setWindowTitle(windowTitle() + QLatin1String("[*]"));
    setWindowModified(model_.myModified);
}

void Window1::markModified() {
    model_.myModified = true;
    PunktImPunkt();
}

// --- Wiring -------------------------------------------------------------------------------------

EditGestures::EditGestures(Window1* window) : QObject(window), w_(window) {
    setObjectName(QStringLiteral("EditGestures"));
    for (int i = 0; i < w_->rowCount(); ++i) connectRow(row(i));
    connectSettings();
    connectFloatingPopups();
}

ProjectModel& EditGestures::model() const {
    return w_->model();
}

AssetRow* EditGestures::row(int i) const {
    return w_->row(i);
}

void EditGestures::watch(QObject* o, Role role, int rowIndex, int number) {
    targets_.insert(o, Target{role, rowIndex, number});
    o->installEventFilter(this);
}

void EditGestures::connectRow(AssetRow* r) {
    const int i = r->index();
    watch(r->EditFieldAnzahl, Role::Count, i);
    watch(r->EditFieldName, Role::Name, i);
    watch(r->EditFieldMinute, Role::Time, i);
    watch(r->EditFieldMinuteMixedAngle, Role::MixedAngleTime, i);
    watch(r->EditFieldAvarage, Role::Average, i);
    watch(r->CheckBox16zu9, Role::Wide, i);
    watch(r->CheckBoxLetterbox, Role::Letterbox, i);
    watch(r->CheckBoxPanScan, Role::PanScan, i);
    // The aspect boxes toggle only through their press and release rules, never by the keyboard.
    for (QCheckBox* b : {r->CheckBox16zu9, r->CheckBoxLetterbox, r->CheckBoxPanScan})
        b->setFocusPolicy(Qt::NoFocus);
    // Installed after the row's own filter, so these run first: the texts are taken before the
    // row places a pop-up over the label.
    watch(r->STContentType, Role::ContentLabel, i);
    watch(r->STVideoType, Role::VideoLabel, i);
    for (int k = 1; k <= catalog::kAudioTracks; ++k)
        watch(r->audioLabel(k), Role::AudioLabel, i, k);
    watch(r->PopupAngles, Role::RowPopup, i);
    watch(r->PopupSubs, Role::RowPopup, i);
    watch(r->EditFieldMaxDataRate, Role::MaxRate, i);

    connect(r->EditFieldAnzahl, &QLineEdit::textEdited, this, [this, i] {
        if (!model().myReset) commitCount(i);
    });
    connect(r->EditFieldName, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { model().row(i).EditFieldName = str(t); });
    connect(r->PopupAngles, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { anglesChosen(i, index); });
    connect(r->PopupSubs, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { subsChosen(i, index); });
    connect(r->CheckBoxMixedAngle, &QCheckBox::toggled, this,
            [this, i](bool checked) { mixedAngleChanged(i, checked); });
    connect(r->CanvasSchloss, &PictureCanvas::pressed, this, [this, i] { lockPressed(i); });
    connect(r->CanvasGreen, &PictureCanvas::pressed, this, [this, i] { lightPressed(i); });
    // Until the drag fields take double clicks, a click opens their field for typing.
    connect(r->DCCanvMinute, &PictureCanvas::released, this,
            [this, i] { openForTyping(i, Role::Time); });
    connect(r->DCCanvMixedAngle, &PictureCanvas::released, this,
            [this, i] { openForTyping(i, Role::MixedAngleTime); });
    connect(r->DCCanvAvarage, &PictureCanvas::released, this,
            [this, i] { openForTyping(i, Role::Average); });
}

void EditGestures::connectSettings() {
    for (int k = 0; k < static_cast<int>(std::size(kSettingFields)); ++k)
        watch(w_->*kSettingFields[k].field, Role::Setting, -1, k);
    watch(w_->ChbDVDPlusR, Role::DVDPlusR);

    connect(w_->DiscTypePopUp, &QComboBox::currentIndexChanged, this,
            [this](int index) { discTypeChosen(index); });
    connect(w_->ChbDVDPlusR, &QCheckBox::toggled, this,
            [this](bool checked) { dvdPlusRChanged(checked); });
    for (QCheckBox* box : {w_->CheckBoxPAL, w_->CheckBoxNTSC})
        connect(box, &QCheckBox::toggled, this,
                [this, box](bool checked) { tvStandardChanged(box, checked); });

    struct NameField {
        QLineEdit* field;
        std::string ProjectModel::*text;
    };
    for (const NameField& f : {NameField{w_->EditFieldProjectName, &ProjectModel::NameEFProjet},
                               NameField{w_->EditFieldAuthorName, &ProjectModel::NameEFAuthor}}) {
        connect(f.field, &QLineEdit::textChanged, this, [this, f](const QString& t) {
            // Showing the model's own text changes nothing.
            std::string& text = model().*f.text;
            if (str(t) == text) return;
            text = str(t);
            w_->markModified();
        });
    }
}

void EditGestures::connectFloatingPopups() {
    for (QComboBox* popup : {w_->PopupContentType, w_->PopUpVideoType, w_->PopUpAudioType}) {
        watch(popup, Role::FloatingPopup);
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, popup](int index) { floatingChoice(popup, index); });
    }
}

// --- Common steps -------------------------------------------------------------------------------

void EditGestures::showResults() {
    w_->showAll();
}

void EditGestures::clearKeyboardFocus() {
    if (QWidget* f = QApplication::focusWidget(); f && w_->isAncestorOf(f)) f->clearFocus();
}

void EditGestures::setPasteVisible(bool visible) {
    if (!paste_ && w_->menuWidget())
        paste_ = w_->menuWidget()->findChild<QAction*>(QStringLiteral("editPaste"));
    if (paste_) paste_->setVisible(visible);
}

void EditGestures::fillVideoTypePopUp() {
    QComboBox* popup = w_->PopUpVideoType;
    for (int k = 0; k < catalog::kVideoTypeCount && k < popup->count(); ++k) {
        if (k == catalog::kVideoSeparatorIndex) continue;
        const QString text =
            QString::fromStdString(std::string(catalog::videoTypeText(k, model().PAL)));
        if (popup->itemText(k) != text) popup->setItemText(k, text);
    }
}

// --- Events -------------------------------------------------------------------------------------

bool EditGestures::eventFilter(QObject* watched, QEvent* event) {
    const auto it = targets_.constFind(watched);
    if (it == targets_.constEnd()) return false;
    // A widget being destroyed still reports its focus leaving; by then neither it nor the
    // window is whole.
    if (!qobject_cast<Window1*>(static_cast<QObject*>(w_)) || !watched->isWidgetType() ||
        qstrcmp(watched->metaObject()->className(), "QWidget") == 0)
        return false;
    const Target t = *it;
    const QEvent::Type type = event->type();

    switch (t.role) {
    case Role::Count:
    case Role::Name:
    case Role::Time:
    case Role::MixedAngleTime:
    case Role::Average:
    case Role::Setting: {
        auto* field = static_cast<QLineEdit*>(watched);
        if (type == QEvent::KeyPress) return fieldKey(t, field, static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) fieldFocusIn(t, field);
        if (type == QEvent::FocusOut) fieldFocusOut(t, field);
        return false;
    }
    case Role::Wide:
    case Role::Letterbox:
    case Role::PanScan:
        return aspectMouse(t, static_cast<QCheckBox*>(watched), event);
    case Role::ContentLabel:
    case Role::VideoLabel:
    case Role::AudioLabel: {
        auto* label = static_cast<QLabel*>(watched);
        if (!label->isEnabled()) return false;
        if (type == QEvent::Enter) labelEntered(t, label);
        if (type == QEvent::MouseButtonPress) labelPressed(t);
        if (type == QEvent::Leave) labelLeft();
        return false;
    }
    case Role::FloatingPopup:
        // The pop-up lies over the label it serves: leaving it is leaving the label, unless the
        // pointer went into its open list.
        if (type == QEvent::Leave && !static_cast<QComboBox*>(watched)->view()->isVisible())
            labelLeft();
        [[fallthrough]];
    case Role::RowPopup:
        // An open edit field commits before the menu opens.
        if (type == QEvent::MouseButtonPress) clearKeyboardFocus();
        return false;
    case Role::DVDPlusR:
        if (type == QEvent::MouseButtonPress) w_->markModified();
        return false;
    case Role::MaxRate:
        // Read-only: pointing at it only makes its row the current one.
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) model().curIndex = t.row;
        return false;
    }
    return false;
}

// --- Typed-value fields ------------------------------------------------------------------------

bool EditGestures::fieldKey(const Target& t, QLineEdit* field, QKeyEvent* key) {
    const bool resetting = model().myReset;
    switch (t.role) {
    case Role::Name:
        nameKey(t.row, field);
        return false;
    case Role::Count:
    case Role::Setting: {
        const bool takesAll = t.role == Role::Count || t.number == kDiscHeadroomPercentField;
        const KeyVerdict v =
            typedValueKey(*key, t.role == Role::Count ? KeyField::Count : KeyField::Setting,
                          resetting && takesAll);
        if (v == KeyVerdict::Swallow) return true;
        if (v == KeyVerdict::Commit) {
            if (t.role == Role::Count)
                commitCount(t.row);
            else
                commitSetting(t.number);
            field->selectAll();
            w_->markModified();
        }
        return false;
    }
    case Role::Time:
    case Role::MixedAngleTime:
    case Role::Average: {
        const KeyVerdict v = typedValueKey(
            *key, t.role == Role::Average ? KeyField::Average : KeyField::Time, resetting);
        if (v == KeyVerdict::Swallow) return true;
        if (v == KeyVerdict::Commit && !resetting) {
            // Leaving the field restores its look; the commit that follows is the one that marks.
            committingByKey_ = true;
            field->clearFocus();
            committingByKey_ = false;
            showTypingLook(t.row, t.role, false);
            commitDragField(t, field);
            w_->markModified();
        }
        return false;
    }
    default:
        return false;
    }
}

void EditGestures::fieldFocusIn(const Target& t, QLineEdit* field) {
    if (t.role != Role::Name) setPasteVisible(false);
    if (t.row >= 0) model().curIndex = t.row;
    if (t.role == Role::Time || t.role == Role::MixedAngleTime || t.role == Role::Average) {
        showTypingLook(t.row, t.role, true);
        field->selectAll();
    }
}

void EditGestures::fieldFocusOut(const Target& t, QLineEdit* field) {
    if (t.role != Role::Name) setPasteVisible(true);
    const bool resetting = model().myReset;
    switch (t.role) {
    case Role::Name:
        nameLeft(t.row, field);
        break;
    case Role::Count:
        if (!resetting) commitCount(t.row);
        break;
    case Role::Setting:
        if (!(resetting && t.number == kDiscHeadroomPercentField)) commitSetting(t.number);
        break;
    case Role::Time:
    case Role::MixedAngleTime:
    case Role::Average:
        showTypingLook(t.row, t.role, false);
        if (!committingByKey_) commitDragField(t, field);
        break;
    default:
        break;
    }
}

void EditGestures::commitCount(int rowIndex) {
    ProjectModel& m = model();
    m.curIndex = rowIndex;
    SetAnzahlVideo(m, str(row(rowIndex)->EditFieldAnzahl->text()));
    showResults();
}

void EditGestures::commitSetting(int number) {
    const SettingField& s = kSettingFields[number];
    ProjectModel& m = model();
    m.controls.*s.text = str((w_->*s.field)->text());
    s.commit(m);
    showResults();
}

void EditGestures::commitDragField(const Target& t, QLineEdit* field) {
    ProjectModel& m = model();
    m.curIndex = t.row;
    const std::string text = str(field->text());
    if (t.role == Role::Time) {
        SetTCSekundeVideo(m, text);
    } else if (t.role == Role::MixedAngleTime) {
        SetTCSekundeMixedAngle(m, text);
    } else {
        // The calculation reads the typed rate, keeps it within the row's limits and writes it
        // back with two decimals.
        m.row(t.row).EditFieldAvarage = text;
        if (!m.myReset) berechneContent(m);
    }
    showResults();
}

// --- Name field ---------------------------------------------------------------------------------

void EditGestures::nameKey(int rowIndex, QLineEdit* field) {
    Row& r = model().row(rowIndex);
    if (field->text().isEmpty())
        field->setText(QString::fromStdString(filledNameText({}, rowIndex)));
    w_->markModified();
    // The key itself lands after this: the name is the text before it.
    r.ContentName = str(field->text());
    r.EditFieldName = r.ContentName;
}

void EditGestures::nameLeft(int rowIndex, QLineEdit* field) {
    Row& r = model().row(rowIndex);
    if (field->text().isEmpty())
        field->setText(QString::fromStdString(filledNameText({}, rowIndex)));
    r.ContentName = str(field->text());
    r.EditFieldName = r.ContentName;
}

// --- Drag fields opened for typing --------------------------------------------------------------

QLineEdit* EditGestures::dragField(int rowIndex, Role role) const {
    AssetRow* r = row(rowIndex);
    switch (role) {
    case Role::Time:
        return r->EditFieldMinute;
    case Role::MixedAngleTime:
        return r->EditFieldMinuteMixedAngle;
    default:
        return r->EditFieldAvarage;
    }
}

void EditGestures::openForTyping(int rowIndex, Role role) {
    QLineEdit* field = dragField(rowIndex, role);
    if (!field->isEnabled()) return;
    // The angle streams' duration exists only with more than one angle.
    if (role == Role::MixedAngleTime && model().row(rowIndex).Angles <= 1) return;
    clearKeyboardFocus();
    model().curIndex = rowIndex;
    field->setFocus(Qt::OtherFocusReason);
    if (!field->hasFocus()) {
        // The window is not active: show the typing look all the same so the click is not lost.
        showTypingLook(rowIndex, role, true);
    }
    field->selectAll();
}

void EditGestures::showTypingLook(int rowIndex, Role role, bool typing) {
    AssetRow* r = row(rowIndex);
    QLineEdit* field = dragField(rowIndex, role);
    PictureCanvas *left, *right, *dc;
    if (role == Role::Time) {
        left = r->CanvPfeilLinksMinute, right = r->CanvPfeilRechtsMinute, dc = r->DCCanvMinute;
    } else if (role == Role::MixedAngleTime) {
        left = r->CanvPfeilLinksMixedAngle, right = r->CanvPfeilRechtsMixedAngle,
        dc = r->DCCanvMixedAngle;
    } else {
        left = r->CanvPfeilLinksAvarage, right = r->CanvPfeilRechtsAvarage, dc = r->DCCanvAvarage;
    }
    QPalette pal = field->palette();
    // At rest the field shows the drag field's own background through it.
    pal.setColor(QPalette::Base, typing ? kTypingBackground : QColor(Qt::transparent));
    field->setPalette(pal);
    field->setAutoFillBackground(typing);
    const bool arrowsOn = !typing && field->isEnabled();
    left->setPicture(arrowsOn ? "PfeilLinks" : "PfeilLinksDisable");
    right->setPicture(arrowsOn ? "PfeilRechts" : "PfeilRechtsDisable");
    left->setEnabled(arrowsOn);
    right->setEnabled(arrowsOn);
    dc->setVisible(!typing);
    dc->setEnabled(!typing && field->isEnabled());
}

// --- Aspect check boxes -------------------------------------------------------------------------

bool EditGestures::aspectMouse(const Target& t, QCheckBox* box, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
    if (press) {
        if (!box->isEnabled()) return true;
        clearKeyboardFocus();
        model().curIndex = t.row;
        w_->markModified();
        pressedAspect_ = box;
        return true; // the box does not toggle itself
    }
    // The release that follows a press on the box, wherever the pointer is now.
    if (pressedAspect_ != box) return true;
    pressedAspect_ = nullptr;
    ProjectModel& m = model();
    if (m.myReset) return true;
    m.curIndex = t.row;
    ToggleAspectFlag(m, t.role == Role::Wide        ? AspectFlag::Wide
                        : t.role == Role::Letterbox ? AspectFlag::Letterbox
                                                    : AspectFlag::PanScan);
    showResults();
    return true;
}

// --- Row labels and the floating pop-ups -------------------------------------------------------

void EditGestures::labelEntered(const Target& t, QLabel* label) {
    if (t.role != Role::AudioLabel) clearKeyboardFocus();
    model().curIndex = t.row;
    if (t.role == Role::AudioLabel) {
        myFeldname = label->objectName();
        audioTrack_ = t.number;
    }
    // Coming back after a choice in the label's pop-up is no new entry: the choice is still to be
    // compared when the pointer leaves.
    if (label != chosenLabel_) {
        if (servedLabel_ && servedLabel_ != label) labelLeft();
        TextInFieldNew.clear();
        TextInFieldOld = label->text();
        servedLabel_ = label;
    }
    if (t.role == Role::VideoLabel) fillVideoTypePopUp();
}

void EditGestures::labelPressed(const Target& t) {
    if (t.role != Role::ContentLabel) clearKeyboardFocus();
    model().curIndex = t.row;
    if (t.role == Role::AudioLabel) audioTrack_ = t.number;
    if (t.role == Role::VideoLabel) fillVideoTypePopUp();
}

void EditGestures::labelLeft() {
    if (!servedLabel_) return;
    TextInFieldNew = servedLabel_->text();
    chosenLabel_ = nullptr;
    if (TextInFieldNew != TextInFieldOld) {
        w_->markModified();
        // Counted once: a second leave of the same pop-up is no new change.
        TextInFieldOld = TextInFieldNew;
    }
}

void EditGestures::floatingChoice(QComboBox* popup, int index) {
    ProjectModel& m = model();
    if (m.myReset || index < 0) return;
    chosenLabel_ = servedLabel_;
    if (popup == w_->PopupContentType) {
        SetContentTypePopUp(m, index);
        w_->SetBackdrop();
    } else if (popup == w_->PopUpVideoType) {
        SetVideoTypePopUp(m, index);
        w_->SetBackdrop();
    } else {
        SetAudioTypePopUp(m, audioTrack_, index);
    }
    showResults();
}

// --- Row pop-ups, mixed angle, lock and light ----------------------------------------------------

void EditGestures::anglesChosen(int rowIndex, int index) {
    ProjectModel& m = model();
    if (m.myReset || index < 0) return;
    m.curIndex = rowIndex;
    SetAnglePopUp(m, index + 1);
    w_->markModified();
    showResults();
}

void EditGestures::subsChosen(int rowIndex, int index) {
    ProjectModel& m = model();
    if (m.myReset || index < 0) return;
    m.curIndex = rowIndex;
    SetSubpictures(m, index);
    w_->markModified();
    showResults();
}

void EditGestures::mixedAngleChanged(int rowIndex, bool checked) {
    ProjectModel& m = model();
    m.curIndex = rowIndex;
    SetMixedAngle(m, checked);
    w_->markModified();
    showResults();
}

void EditGestures::lockPressed(int rowIndex) {
    ProjectModel& m = model();
    m.curIndex = rowIndex;
    w_->markModified();
    clearKeyboardFocus();
    LockUnlock(m);
    if (!m.row(rowIndex).ContentOpen) w_->parkPopups();
    w_->SetBackdrop();
    showResults();
}

void EditGestures::lightPressed(int rowIndex) {
    ProjectModel& m = model();
    m.curIndex = rowIndex;
    w_->markModified();
    clearKeyboardFocus();
    ContentAusschliessen(m);
    berechneContent(m);
    showResults();
}

// --- Settings bands -----------------------------------------------------------------------------

void EditGestures::tvStandardChanged(QCheckBox* box, bool checked) {
    // The two boxes are a pair of which exactly one is checked.
    const bool pal = box == w_->CheckBoxPAL ? checked : !checked;
    w_->markModified();
    SetTVStandard(model(), pal);
    {
        const QSignalBlocker b1(w_->CheckBoxPAL), b2(w_->CheckBoxNTSC);
        w_->CheckBoxPAL->setChecked(pal);
        w_->CheckBoxNTSC->setChecked(!pal);
    }
    fillVideoTypePopUp();
    showResults();
}

void EditGestures::discTypeChosen(int index) {
    ProjectModel& m = model();
    if (m.myReset) return;
    clearKeyboardFocus();
    DiscTypePopUpChanged(m, index);
    w_->PunktImPunkt();
    showResults();
}

void EditGestures::dvdPlusRChanged(bool checked) {
    ProjectModel& m = model();
    if (!m.myReset) clearKeyboardFocus();
    ChbDVDPlusRChanged(m, checked);
    if (m.myReset) return;
    // A box switched by the keyboard had no press to mark the change.
    w_->markModified();
    showResults();
}

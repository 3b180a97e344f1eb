/*
 * Turns the window's gestures on row and settings controls into Edits for the EditController. Each
 * watched widget is entered in targets_ with a Role, its row (-1 for the settings) and a number,
 * and this object filters its events; eventFilter looks the widget up and hands the event to the
 * handler for its role. Combo boxes, check boxes and canvases reach their handlers through signals
 * instead. Most handlers first make the control's row the model's current one, and many clear the
 * keyboard focus so that an open field commits before the new edit. The floating pop-ups remember
 * the row and track of the label they serve, and forgetRow drops every such reference to a row
 * that goes away.
 */
#include "ui/editgestures.h"

#include "engine/catalogues.h"
#include "engine/edit.h"
#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "ui/assetrow.h"
#include "ui/dragfield.h"
#include "ui/editcontroller.h"
#include "ui/keyfilter.h"
#include "ui/labelkeys.h"
#include "ui/picturecanvas.h"
#include "ui/slider.h"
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

// Edits carry std::string texts; toStdString gives them as UTF-8.
std::string str(const QString& s) {
    return s.toStdString();
}

// The five value fields of the settings bands and the edit each one makes.
struct SettingField {
    // A pointer to member, so that one table serves every field: w_->*field reads the window's
    // widget when it is used.
    QLineEdit* Window1::*field;
    EditKind kind;
};

// The order is the `number` of each Setting target: connectSettings passes the index and
// commitSetting indexes back with it, so number 3 is RomDataValue and makes a RomData edit.
const SettingField kSettingFields[] = {
    {&Window1::DiscHeadroomProzent, EditKind::DiscHeadroomPercent},
    {&Window1::DiscHeadroomMbit, EditKind::DiscHeadroomMbit},
    {&Window1::HeadroomDataRateMbit, EditKind::DataRateHeadroom},
    {&Window1::RomDataValue, EditKind::RomData},
    {&Window1::RomDataValue2, EditKind::RomData2},
};
// Index of DiscHeadroomProzent in kSettingFields. During a reset it takes the reset key rule, and
// leaving it makes no commit.
constexpr int kDiscHeadroomPercentField = 0;

} // namespace

// --- The window's unsaved-changes mark ---------------------------------------------------------

void Window1::PunktImPunkt() {
    // The title bar shows the mark where the title carries the placeholder.
    if (!windowTitle().contains(QLatin1String("[*]")))
        setWindowTitle(windowTitle() + QLatin1String("[*]"));
    // The mark follows model_.myModified.
    setWindowModified(model_.myModified);
}

// --- Wiring -------------------------------------------------------------------------------------

EditGestures::EditGestures(Window1* window) : QObject(window), w_(window) {
    setObjectName(QStringLiteral("EditGestures"));
    // Rows are connected in index order, so each row's three drag fields land at the row's own
    // index in dragFields_, which dragField relies on.
    for (int i = 0; i < w_->builtRowCount(); ++i) connectRow(w_->builtRow(i));
    connectSettings();
    connectFloatingPopups();
}

ProjectModel& EditGestures::model() const {
    return w_->model();
}

AssetRow* EditGestures::row(int i) const {
    return w_->row(i);
}

// One target per object: inserting an object again replaces its earlier target.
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
    // Tracks count from 1; the number becomes audioTrack_ when the label is served, and
    // Edit::audio takes it.
    for (int k = 1; k <= catalog::kAudioTracks; ++k)
        watch(r->audioLabel(k), Role::AudioLabel, i, k);
    // The row pop-ups are watched only for the press that commits an open field first.
    watch(r->PopupAngles, Role::RowPopup, i);
    watch(r->PopupSubs, Role::RowPopup, i);
    watch(r->EditFieldMaxDataRate, Role::MaxRate, i);

    // textEdited comes only from the user's keys, not from setText, so each typed key applies the
    // count; focus-out ends the typing run.
    connect(r->EditFieldAnzahl, &QLineEdit::textEdited, this, [this, i] { commitCount(i); });
    // currentIndexChanged also fires when the window sets the index; the handlers skip -1, which a
    // cleared combo reports.
    connect(r->PopupAngles, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { anglesChosen(i, index); });
    connect(r->PopupSubs, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { subsChosen(i, index); });
    connect(r->CheckBoxMixedAngle, &QCheckBox::toggled, this,
            [this, i](bool checked) { mixedAngleChanged(i, checked); });
    connect(r->CanvasSchloss, &PictureCanvas::pressed, this, [this, i] { lockPressed(i); });
    connect(r->CanvasGreen, &PictureCanvas::pressed, this, [this, i] { lightPressed(i); });
    // The order Duration, Average, MixedAngleDuration is the 0, 1, 2 that dragField picks by role.
    dragFields_.push_back({new DragField(w_, i, EditKind::Duration),
                           new DragField(w_, i, EditKind::Average),
                           new DragField(w_, i, EditKind::MixedAngleDuration)});
}

void EditGestures::forgetRow(int rowIndex) {
    // Whether an object is watched as part of the row being removed.
    const auto inRow = [&](QObject* o) {
        const auto it = targets_.constFind(o);
        return it != targets_.constEnd() && it->row == rowIndex;
    };
    // Any remembered widget of the row is dropped, so no later release, entry or choice reaches
    // it.
    if (inRow(pressedAspect_)) pressedAspect_ = nullptr;
    if (inRow(servedLabel_)) servedLabel_ = nullptr;
    if (inRow(chosenLabel_)) chosenLabel_ = nullptr;
    // A pop-up that served the removed row falls back to row 0.
    for (int* served : {&contentRow_, &videoRow_, &audioRow_})
        if (*served == rowIndex) *served = 0;
    // Drops every target of the row; settings targets (row -1) stay.
    targets_.removeIf([rowIndex](const std::pair<QObject* const&, Target&>& t) {
        return t.second.row == rowIndex;
    });
    // Rows go from the last one; their drag fields are children of the row and go with it.
    if (static_cast<std::size_t>(rowIndex) < dragFields_.size())
        dragFields_.resize(static_cast<std::size_t>(rowIndex));
}

void EditGestures::connectSettings() {
    // Row -1 marks a settings target; the table index is its number.
    for (int k = 0; k < static_cast<int>(std::size(kSettingFields)); ++k)
        watch(w_->*kSettingFields[k].field, Role::Setting, -1, k);
    watch(w_->ChbDVDPlusR, Role::DVDPlusR);
    new SliderGestures(w_);

    connect(w_->DiscTypePopUp, &QComboBox::currentIndexChanged, this,
            [this](int index) { discTypeChosen(index); });
    connect(w_->ChbDVDPlusR, &QCheckBox::toggled, this,
            [this](bool checked) { dvdPlusRChanged(checked); });
    // Both boxes share one handler, which knows which box toggled.
    for (QCheckBox* box : {w_->CheckBoxPAL, w_->CheckBoxNTSC})
        connect(box, &QCheckBox::toggled, this,
                [this, box](bool checked) { tvStandardChanged(box, checked); });

    struct NameField {
        QLineEdit* field;
        EditKind kind;
    };
    for (const NameField& f : {NameField{w_->EditFieldProjectName, EditKind::ProjectName},
                               NameField{w_->EditFieldAuthorName, EditKind::AuthorName}}) {
        // Each key applies the name at once; editingFinished (Return or leaving the field) ends
        // the typing run, so the next visit starts a new undo step.
        connect(f.field, &QLineEdit::textEdited, this,
                [this, f](const QString& t) { edits().apply(Edit::setting(f.kind, str(t))); });
        connect(f.field, &QLineEdit::editingFinished, this, [this] { edits().endTyping(); });
    }
}

void EditGestures::connectFloatingPopups() {
    // The three pop-ups are shared by all rows; they are watched for Leave and for the press that
    // commits an open field.
    for (QComboBox* popup : {w_->PopupContentType, w_->PopUpVideoType, w_->PopUpAudioType}) {
        watch(popup, Role::FloatingPopup);
        connect(popup, &QComboBox::currentIndexChanged, this,
                [this, popup](int index) { floatingChoice(popup, index); });
    }
}

// --- Common steps -------------------------------------------------------------------------------

EditController& EditGestures::edits() const {
    return *w_->editController();
}

void EditGestures::clearKeyboardFocus() {
    // Only a widget of this window loses focus; its FocusOut reaches fieldFocusOut, which commits
    // it before the caller's edit.
    if (QWidget* f = QApplication::focusWidget(); f && w_->isAncestorOf(f)) f->clearFocus();
}

void EditGestures::setPasteVisible(bool visible) {
    // The action is looked up by object name in the menu bar once it is found; until then each
    // call tries again, and showing or hiding waits for it.
    if (!paste_ && w_->menuWidget())
        paste_ = w_->menuWidget()->findChild<QAction*>(QStringLiteral("editPaste"));
    if (paste_) paste_->setVisible(visible);
}

void EditGestures::fillVideoTypePopUp() {
    QComboBox* popup = w_->PopUpVideoType;
    // Bounded by both the catalogue and the pop-up's item count; separators keep their text, and
    // an item is rewritten only when its text differs.
    for (int k = 0; k < catalog::kVideoTypeCount && k < popup->count(); ++k) {
        if (catalog::isVideoSeparator(k)) continue;
        const QString text =
            QString::fromStdString(std::string(catalog::videoTypeText(k, model().PAL)));
        if (popup->itemText(k) != text) popup->setItemText(k, text);
    }
}

// --- Events -------------------------------------------------------------------------------------

bool EditGestures::eventFilter(QObject* watched, QEvent* event) {
    const auto it = targets_.constFind(watched);
    // An object not watched passes its events through unchanged.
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
    // Only a key can be swallowed here; focus events always go on to the field as well.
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
        // The focus look changes even on a disabled label, before the enabled check.
        if (type == QEvent::FocusIn || type == QEvent::FocusOut)
            showLabelFocus(label, type == QEvent::FocusIn);
        if (!label->isEnabled()) return false;
        if (type == QEvent::KeyPress && opensLabelPopup(*static_cast<QKeyEvent*>(event))) {
            openLabelPopup(t, label);
            // The key that opens the pop-up stays away from the label.
            return true;
        }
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
    // The model's reset state changes which keys a field takes and whether leaving it commits.
    const bool resetting = model().myReset;
    switch (t.role) {
    case Role::Name:
        nameKey(t.row, field);
        return false;
    case Role::Count:
    case Role::Setting: {
        // Only the count and the disc headroom percent take the reset rule; the other settings are
        // given false.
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
            // After a commit the whole text is selected, so the next key replaces it.
            field->selectAll();
        }
        return false;
    }
    case Role::Time:
    case Role::MixedAngleTime:
    case Role::Average: {
        const KeyVerdict v = typedValueKey(
            *key, t.role == Role::Average ? KeyField::Average : KeyField::Time, resetting);
        if (v == KeyVerdict::Swallow) return true;
        // During a reset the key commits nothing and the field keeps its focus.
        if (v == KeyVerdict::Commit && !resetting) {
            // Leaving the field restores its look; the commit that follows is the one that marks.
            committingByKey_ = true;
            field->clearFocus();
            committingByKey_ = false;
            showTypingLook(t.row, t.role, false);
            commitDragField(t, field);
        }
        return false;
    }
    default:
        return false;
    }
}

void EditGestures::fieldFocusIn(const Target& t, QLineEdit* field) {
    // Paste is hidden while any field but a name field has the focus, and shown again when it is
    // left.
    if (t.role != Role::Name) setPasteVisible(false);
    // Settings fields (row -1) leave the current row as it is.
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
        edits().endTyping();
        break;
    case Role::Count:
        // The count commits on leaving unless resetting; its run of keys ends either way.
        if (!resetting) commitCount(t.row);
        edits().endTyping();
        break;
    case Role::Setting:
        // A setting commits on leaving, except the headroom percent during a reset.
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
    edits().apply(
        Edit::typed(EditKind::Count, rowIndex, str(row(rowIndex)->EditFieldAnzahl->text())));
}

void EditGestures::commitSetting(int number) {
    const SettingField& s = kSettingFields[number];
    edits().apply(Edit::setting(s.kind, str((w_->*s.field)->text())));
}

void EditGestures::commitDragField(const Target& t, QLineEdit* field) {
    // Any role but the two durations is taken as the average field.
    const EditKind kind = t.role == Role::Time             ? EditKind::Duration
                          : t.role == Role::MixedAngleTime ? EditKind::MixedAngleDuration
                                                           : EditKind::Average;
    edits().apply(Edit::typed(kind, t.row, str(field->text())));
}

// --- Name field ---------------------------------------------------------------------------------

// A key into the name field: an empty field is first filled with the numbered title, and the
// name becomes the text before the key.
void EditGestures::nameKey(int rowIndex, QLineEdit* field) {
    // The filter lets the key through afterwards, so the name applied is the text before it; an
    // empty text is replaced by the row's title first.
    if (field->text().isEmpty())
        field->setText(QString::fromStdString(filledNameText({}, rowIndex)));
    edits().apply(Edit::typed(EditKind::Name, rowIndex, str(field->text())));
}

// Leaving the name field takes its whole text; an emptied field leaves as the title.
void EditGestures::nameLeft(int rowIndex, QLineEdit* field) {
    if (field->text().isEmpty())
        field->setText(QString::fromStdString(filledNameText({}, rowIndex)));
    edits().apply(Edit::typed(EditKind::Name, rowIndex, str(field->text())));
}

// --- Drag fields -------------------------------------------------------------------------------

DragField* EditGestures::dragField(int rowIndex, Role role) const {
    // Requires a row that has drag fields: rowIndex must be below dragFields_.size().
    const auto& fields = dragFields_[static_cast<std::size_t>(rowIndex)];
    return fields[role == Role::Time ? 0 : role == Role::Average ? 1 : 2];
}

void EditGestures::showTypingLook(int rowIndex, Role role, bool typing) {
    dragField(rowIndex, role)->showTypingLook(typing);
}

// --- Aspect check boxes -------------------------------------------------------------------------

bool EditGestures::aspectMouse(const Target& t, QCheckBox* box, QEvent* event) {
    const QEvent::Type type = event->type();
    // A double click counts as a press, so a quick second click still pairs with its release.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease) return false;
    // Every other button is swallowed too, so it never toggles the box.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
    if (press) {
        // A press on a disabled box is swallowed and records nothing, so its release applies
        // nothing.
        if (!box->isEnabled()) return true;
        clearKeyboardFocus();
        model().curIndex = t.row;
        pressedAspect_ = box;
        return true; // the box does not toggle itself
    }
    // The release that follows a press on the box, wherever the pointer is now.
    if (pressedAspect_ != box) return true;
    pressedAspect_ = nullptr;
    model().curIndex = t.row;
    // The toggle is applied only on release, once per press and release.
    edits().apply(Edit::toggle(t.role == Role::Wide        ? EditKind::Wide
                               : t.role == Role::Letterbox ? EditKind::Letterbox
                                                           : EditKind::PanScan,
                               t.row));
    return true;
}

// --- Row labels and the floating pop-ups -------------------------------------------------------

void EditGestures::labelEntered(const Target& t, QLabel* label) {
    // Entering an audio label keeps the keyboard focus; the others commit any open field.
    if (t.role != Role::AudioLabel) clearKeyboardFocus();
    serveLabel(t, label);
}

// The floating pop-up goes over the label as the pointer's entry puts it there, and opens; the
// label keeps the focus, and the choice goes to the row as a click's would.
void EditGestures::openLabelPopup(const Target& t, QLabel* label) {
    serveLabel(t, label);
    w_->placePopupOver(t.row, label);
    // k follows the order of the window's popupLabels_: content, video, audio.
    const std::size_t k = t.role == Role::ContentLabel ? 0 : t.role == Role::VideoLabel ? 1 : 2;
    QComboBox* popup = std::array{w_->PopupContentType, w_->PopUpVideoType, w_->PopUpAudioType}[k];
    // The list opens only if the window put this label's pop-up over it and it is on screen (x not
    // negative).
    if (w_->popupLabels_[k] == label && popup->x() >= 0) popup->showPopup();
}

void EditGestures::serveLabel(const Target& t, QLabel* label) {
    model().curIndex = t.row;
    servePopup(t);
    if (t.role == Role::AudioLabel) myFeldname = label->objectName();
    // Coming back after a choice in the label's pop-up is no new entry.
    if (label != chosenLabel_) {
        // Entering a new label first leaves the one served before, then the old text is the
        // label's own.
        if (servedLabel_ && servedLabel_ != label) labelLeft();
        TextInFieldNew.clear();
        TextInFieldOld = label->text();
        servedLabel_ = label;
    }
    // The video texts are refreshed each time, as the TV standard may have changed.
    if (t.role == Role::VideoLabel) fillVideoTypePopUp();
}

void EditGestures::labelPressed(const Target& t) {
    // Pressing the content label keeps the keyboard focus; the others commit any open field.
    if (t.role != Role::ContentLabel) clearKeyboardFocus();
    model().curIndex = t.row;
    servePopup(t);
    if (t.role == Role::VideoLabel) fillVideoTypePopUp();
}

// Each floating pop-up remembers the row (and track) of the label it was put over: a choice
// goes there, whatever the pointer has visited since.
void EditGestures::servePopup(const Target& t) {
    if (t.role == Role::ContentLabel) contentRow_ = t.row;
    if (t.role == Role::VideoLabel) videoRow_ = t.row;
    if (t.role == Role::AudioLabel) {
        audioRow_ = t.row;
        audioTrack_ = t.number;
    }
}

void EditGestures::labelLeft() {
    if (!servedLabel_) return;
    // Both texts take the label's text as the pointer leaves, and the next entry counts as a new
    // one.
    TextInFieldNew = servedLabel_->text();
    chosenLabel_ = nullptr;
    TextInFieldOld = TextInFieldNew;
}

void EditGestures::floatingChoice(QComboBox* popup, int index) {
    // -1 comes from a cleared pop-up and applies nothing.
    if (index < 0) return;
    // The pointer may come back over the label after choosing; serveLabel then keeps its texts.
    chosenLabel_ = servedLabel_;
    if (popup == w_->PopupContentType)
        edits().apply(Edit::choice(EditKind::ContentType, contentRow_, index));
    else if (popup == w_->PopUpVideoType)
        edits().apply(Edit::choice(EditKind::VideoType, videoRow_, index));
    else
        edits().apply(Edit::audio(audioRow_, audioTrack_, index));
}

// --- Row pop-ups, mixed angle, lock and light ----------------------------------------------------

void EditGestures::anglesChosen(int rowIndex, int index) {
    if (index < 0) return;
    model().curIndex = rowIndex;
    // The Edit carries index + 1: the first item gives 1, the third gives 3.
    edits().apply(Edit::choice(EditKind::Angles, rowIndex, index + 1));
}

void EditGestures::subsChosen(int rowIndex, int index) {
    if (index < 0) return;
    model().curIndex = rowIndex;
    edits().apply(Edit::choice(EditKind::Subpictures, rowIndex, index));
}

void EditGestures::mixedAngleChanged(int rowIndex, bool checked) {
    model().curIndex = rowIndex;
    edits().apply(Edit::check(EditKind::MixedAngle, rowIndex, checked));
}

void EditGestures::lockPressed(int rowIndex) {
    model().curIndex = rowIndex;
    clearKeyboardFocus();
    edits().apply(Edit::toggle(EditKind::Lock, rowIndex));
}

void EditGestures::lightPressed(int rowIndex) {
    model().curIndex = rowIndex;
    clearKeyboardFocus();
    edits().apply(Edit::toggle(EditKind::Light, rowIndex));
}

// --- Settings bands -----------------------------------------------------------------------------

void EditGestures::tvStandardChanged(QCheckBox* box, bool checked) {
    // The two boxes are a pair of which exactly one is checked; the window shows the pair again.
    const bool pal = box == w_->CheckBoxPAL ? checked : !checked;
    edits().apply(Edit::check(EditKind::TVStandard, -1, pal));
}

void EditGestures::discTypeChosen(int index) {
    // An open field commits before the disc type changes.
    clearKeyboardFocus();
    edits().apply(Edit::discType(index));
}

void EditGestures::dvdPlusRChanged(bool checked) {
    clearKeyboardFocus();
    edits().apply(Edit::check(EditKind::DVDPlusR, -1, checked));
}

/*
 * Builds the three floating menus once, fills each from the catalogue and sizes it to its widest
 * text. serve records which row and track a menu now stands for and lays the menu over that row's
 * label. It sets the menu's shown choice with signals blocked, so only a user's choice reaches
 * choose, which turns the index into an Edit for the recorded row. Parking moves a menu to the
 * parked spot and clears its row to -1, and choose ignores a menu without a row.
 */
#include "ui/panels/floatingpopups.h"

#include "engine/catalogues.h"
#include "engine/rowcontrols.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/popupbox.h"
#include "ui/controls/widgettext.h"
#include "ui/windowlayout.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

// The texts of all entries in the box, in order; used only for the content and audio boxes, which
// hold no separators.
QStringList itemTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

} // namespace

FloatingPopups::FloatingPopups(QWidget* area, QWidget* wheelTarget) : QObject(area) {
    using namespace windowlayout;
    struct Menu {
        PopupKind kind;
        const char* name;
        int width;
    };
    // Each menu's slot in menus_ and served_ is its PopupKind's value, so the kinds must run from
    // 0 to 2 for these arrays of three.
    for (const Menu& m : {Menu{PopupKind::ContentType, "contentTypeMenu", kContentPopupWidth},
                          Menu{PopupKind::VideoType, "videoTypeMenu", kVideoPopupWidth},
                          Menu{PopupKind::Audio, "audioMenu", kAudioPopupWidth}}) {
        auto* box = new PopupBox(area);
        box->setObjectName(QString::fromLatin1(m.name));
        box->setGeometry(QRect(kPopupParked, QSize(m.width, kPopupHeight)));
        // Reached by the pointer or a label's keys only: parked, it must not take the focus.
        box->setFocusPolicy(Qt::NoFocus);
        box->setWheelTarget(wheelTarget);
        const auto k = static_cast<std::size_t>(m.kind);
        menus_[k] = box;
        served_[k].kind = m.kind;
        // Filling the boxes below moves an index from -1 to 0 and emits this too, but served_
        // still has row -1 then, so choose drops it.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, kind = m.kind](int index) { choose(kind, index); });
        // It lies over its label: the pointer leaving it leaves the label.
        connect(box, &PopupBox::pointerLeft, this, [this, k] { parkMenu(k); });
    }

    PopupBox* content = menus_[static_cast<std::size_t>(PopupKind::ContentType)];
    for (int k = 0; k < catalog::kContentTypeCount; ++k)
        content->addItem(qs(catalog::contentTypeName(k)));
    fitComboBox(content, itemTexts(content));

    PopupBox* video = menus_[static_cast<std::size_t>(PopupKind::VideoType)];
    QStringList videoTexts;
    for (int k = 0; k < catalog::kVideoTypeCount; ++k) {
        if (catalog::isVideoSeparator(k)) {
            // The separator takes position k so that a box index stays equal to the catalogue
            // index; choose passes the box index straight into the Edit.
            video->insertSeparator(k);
            continue;
        }
        // Listed under the PAL name, which nameVideoTypes may change later. The fit takes both
        // names of each type, so the box keeps one width whichever standard is named.
        video->addItem(qs(std::string(catalog::videoTypeText(k, true))));
        for (bool pal : {true, false})
            videoTexts << qs(std::string(catalog::videoTypeText(k, pal)));
    }
    fitComboBox(video, videoTexts);

    PopupBox* audio = menus_[static_cast<std::size_t>(PopupKind::Audio)];
    for (int k = 0; k < catalog::kAudioFormatCount; ++k)
        audio->addItem(qs(catalog::audioDisplayText(k)));
    fitComboBox(audio, itemTexts(audio));
}

void FloatingPopups::serve(PopupKind kind, int row, int track, const QRect& label, int current,
                           bool open) {
    const auto k = static_cast<std::size_t>(kind);
    PopupBox* menu = menus_[k];
    served_[k].row = row;
    served_[k].track = track;
    {
        // Showing the row's choice is not a choice of the user: served_ already names the row, so
        // without the blocker choose would emit an edit.
        const QSignalBlocker block(menu);
        menu->setCurrentIndex(current);
    }
    menu->move(label.left() + windowlayout::kPopupOverLabel, label.top());
    menu->setEnabled(true);
    menu->show();
    menu->raise();
    // Otherwise the menu only stands over the label until it is clicked.
    if (open) menu->showPopup();
}

void FloatingPopups::showCurrent(
    const std::function<int(PopupKind kind, int row, int track)>& choiceOf) {
    for (std::size_t k = 0; k < menus_.size(); ++k) {
        const Served& s = served_[k];
        // A parked menu has no row to ask about.
        if (s.row < 0) continue;
        const QSignalBlocker block(menus_[k]);
        menus_[k]->setCurrentIndex(choiceOf(s.kind, s.row, s.track));
    }
}

void FloatingPopups::park() {
    for (std::size_t k = 0; k < menus_.size(); ++k) parkMenu(k);
}

// Clearing the row is what makes choose and showCurrent leave the menu alone; moving it alone
// would not.
void FloatingPopups::parkMenu(std::size_t k) {
    menus_[k]->move(windowlayout::kPopupParked);
    served_[k].row = -1;
}

void FloatingPopups::enableAudioEntries(const Row& row) {
    PopupBox* audio = menus_[static_cast<std::size_t>(PopupKind::Audio)];
    // With any other model the entries stay as they are.
    auto* entries = qobject_cast<QStandardItemModel*>(audio->model());
    if (!entries) return;
    // Entry k is audio format k, since the constructor adds one entry per format and no
    // separators.
    for (int k = 0; k < entries->rowCount(); ++k)
        if (QStandardItem* item = entries->item(k)) item->setEnabled(audioEntryEnabled(row, k));
}

void FloatingPopups::nameVideoTypes(bool pal) {
    PopupBox* video = menus_[static_cast<std::size_t>(PopupKind::VideoType)];
    // Bounded by both counts; separator positions keep their empty text.
    for (int k = 0; k < catalog::kVideoTypeCount && k < video->count(); ++k) {
        if (catalog::isVideoSeparator(k)) continue;
        const QString text = qs(std::string(catalog::videoTypeText(k, pal)));
        // Only changed texts are set, so entries of an unchanged standard are left untouched.
        if (video->itemText(k) != text) video->setItemText(k, text);
    }
}

void FloatingPopups::choose(PopupKind kind, int index) {
    const Served& s = served_[static_cast<std::size_t>(kind)];
    // An index of -1 means no entry is current; a row of -1 means the menu is parked.
    if (index < 0 || s.row < 0) return;
    switch (kind) {
    case PopupKind::ContentType:
        emit editRequested(Edit::choice(EditKind::ContentType, s.row, index));
        break;
    case PopupKind::VideoType:
        emit editRequested(Edit::choice(EditKind::VideoType, s.row, index));
        break;
    case PopupKind::Audio:
        // Only the audio edit needs the track, since a row has more than one audio track.
        emit editRequested(Edit::audio(s.row, s.track, index));
        break;
    }
}

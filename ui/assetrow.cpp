/*
 * Builds one fixed-size row widget of the asset list and keeps it in step with a project row. The
 * constructor places every child control at absolute coordinates, applies fonts fitted once for
 * all rows, sets the fixed tooltips and routes pointer events of chosen fields and labels through
 * eventFilter, which reports them as signals carrying the row's index. showRow copies a Row's
 * texts, selections and control states into those widgets with their change signals blocked, and
 * paintEvent draws the backdrop picture named by setBackdrop.
 */
#include "ui/assetrow.h"
#include "ui/widgettext.h"

#include "engine/projectmodel.h"
#include "engine/rowcontrols.h"
#include "pictures/pictures.h"
#include "texts/sprachmodul.h"
#include "ui/doubleclick.h"
#include "ui/fontfit.h"
#include "ui/picturecanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

// Creates a child line edit at fixed geometry; callers passing 32767 keep Qt's default length
// limit.
QLineEdit* makeField(QWidget* parent, const char* name, const QRect& r, int maxLength,
                     Qt::Alignment align, bool framed = true) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    e->setMaxLength(maxLength);
    e->setAlignment(align);
    e->setFrame(framed);
    // A bare field gives its 2 px side margins back: its text is as wide as the field.
    if (framed)
        e->setTextMargins(0, 0, 0, 0);
    else
        e->setTextMargins(-2, 0, -2, 0);
    return e;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& r,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(align);
    return l;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QRect& r) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    return c;
}

// The help text of the stop signs is German in every language.
const QString& stopHelp() {
    // Built once from UTF-8 because the text holds umlauts; both stop canvases share this string.
    static const QString text = QString::fromUtf8(
        "STOP!\nDie 1Gigabyte-Grenze für Menüs ist überschritten!\nÜberprüfen sie Ihre "
        "Menü-Eigenschaften.");
    return text;
}

} // namespace

AssetRow::AssetRow(QWidget* parent, int index) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("CanvasContent"));
    // paintEvent draws the backdrop itself, so Qt is told not to fill the background first.
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kWidth, kHeight);
    // Disabled texts stay legible on the grey panels of locked rows.
    {
        // Set on the row before its children exist, so the controls created below inherit this
        // disabled colour.
        QPalette pal = palette();
        const QColor disabledText(0x78, 0x7C, 0x85);
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(QPalette::Disabled, role, disabledText);
        setPalette(pal);
    }

    // The fonts are worked out once for all rows.
    struct RowFonts {
        QFont dragField, maxRate, count, track, trackTotal;
    };
    // Initialised only by the first constructor call, from that row's font; later rows reuse these
    // fonts even if their own font differs. Each target width matches its control: 42 for the bare
    // drag fields, 42 and 40 less the frame padding for the framed rate and count fields, 80 for
    // the track labels.
    static const RowFonts fonts = [this] {
        RowFonts f;
        QFont bold = font();
        bold.setBold(true);
        f.dragField = fittedFont(bold, QStringLiteral("00:00:00"), 42);
        f.maxRate = fittedFont(bold, QStringLiteral("99.99"), 42 - kFramedFieldPadding);
        f.count = fittedFont(font(), QStringLiteral("99999"), 40 - kFramedFieldPadding);
        QFont track = font();
        track.setPointSize(10);
        f.track = fittedFont(track, QStringLiteral("99999.99 MBit"), 80);
        QFont total = track;
        total.setBold(true);
        f.trackTotal = fittedFont(total, QStringLiteral("99999.99 MBit"), 80);
        return f;
    }();

    // Creation order is stacking order: later controls lie above earlier ones.
    CanvasSchloss = new PictureCanvas(this, "CanvasSchloss", "schloss_small_auf");
    CanvasSchloss->setGeometry(6, 53, 12, 13);
    CanvasGreen = new PictureCanvas(this, "CanvasGreen", "Licht_ON");
    CanvasGreen->setGeometry(6, 33, 12, 12);
    CanvasAchtung = new PictureCanvas(this, "CanvasAchtung", "Achtung_01");
    CanvasAchtung->setGeometry(352, 8, 12, 12);
    CanvasStop4zu3 = new PictureCanvas(this, "CanvasStop4zu3", "STOP_01");
    CanvasStop4zu3->setGeometry(370, 8, 12, 12);
    CanvasStop16zu9 = new PictureCanvas(this, "CanvasStop16zu9", "STOP_01");
    CanvasStop16zu9->setGeometry(391, 8, 12, 12);
    // At most 5 characters, the length of the "99999" sample its font was fitted to.
    EditFieldAnzahl = makeField(this, "EditFieldAnzahl", QRect(75, 8, 40, 16), 5, Qt::AlignCenter);
    EditFieldAnzahl->setFont(fonts.count);
    EditFieldName = makeField(this, "EditFieldName", QRect(75, 30, 120, 16), 32767,
                              Qt::AlignLeft | Qt::AlignVCenter);

    // The three drag fields: background, arrows, the borderless field, and the double-click
    // canvas over the field.
    struct DragField {
        // References to the member pointers, so assigning d.back and the others in the loop below
        // sets the row's own members.
        PictureCanvas*& back;
        PictureCanvas*& leftArrow;
        PictureCanvas*& rightArrow;
        QLineEdit*& field;
        DblClickCanvas*& dc;
        const char* names[5];
        int left;
        int maxLength;
        Qt::Alignment align;
    };
    DragField dragFields[] = {
        {CanvDragFieldMinute,
         CanvPfeilLinksMinute,
         CanvPfeilRechtsMinute,
         EditFieldMinute,
         DCCanvMinute,
         {"CanvDragFieldMinute", "CanvPfeilLinksMinute", "CanvPfeilRechtsMinute", "EditFieldMinute",
          "DCCanvMinute"},
         261,
         8,
         Qt::AlignCenter},
        {CanvDragFieldAvarage,
         CanvPfeilLinksAvarage,
         CanvPfeilRechtsAvarage,
         EditFieldAvarage,
         DCCanvAvarage,
         {"CanvDragFieldAvarage", "CanvPfeilLinksAvarage", "CanvPfeilRechtsAvarage",
          "EditFieldAvarage", "DCCanvAvarage"},
         362,
         6,
         Qt::AlignCenter},
        {CanvDragFieldMixedAngle,
         CanvPfeilLinksMixedAngle,
         CanvPfeilRechtsMixedAngle,
         EditFieldMinuteMixedAngle,
         DCCanvMixedAngle,
         {"CanvDragFieldMixedAngle", "CanvPfeilLinksMixedAngle", "CanvPfeilRechtsMixedAngle",
          "EditFieldMinuteMixedAngle", "DCCanvMixedAngle"},
         452,
         8,
         Qt::AlignRight | Qt::AlignVCenter},
    };
    // Layout for left 261: background 261–336 (76 px), left arrow 261–275, right arrow 322–336 so
    // it ends with the background, field 278–319 between the arrows, and the double-click canvas
    // 277–320 and 44–61 high, slightly larger than the field and created after it so it lies on
    // top.
    for (DragField& d : dragFields) {
        d.back = new PictureCanvas(this, d.names[0], "BackDragField76");
        d.back->setGeometry(d.left, 42, 76, 20);
        d.leftArrow = new PictureCanvas(this, d.names[1], "PfeilLinks");
        d.leftArrow->setGeometry(d.left, 42, 15, 16);
        d.rightArrow = new PictureCanvas(this, d.names[2], "PfeilRechts");
        d.rightArrow->setGeometry(d.left + 61, 42, 15, 16);
        d.field = makeField(this, d.names[3], QRect(d.left + 17, 44, 42, 12), d.maxLength, d.align,
                            false);
        d.field->setFont(fonts.dragField);
        // The field shows through to the drag field's own background.
        QPalette pal = d.field->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        d.field->setPalette(pal);
        // Stacks above the field and so receives the pointer; eventFilter maps its enter events
        // back to the field.
        d.dc = new DblClickCanvas(this, d.names[4]);
        d.dc->setGeometry(d.left + 16, 44, 44, 18);
    }

    EditFieldMaxDataRate =
        makeField(this, "EditFieldMaxDataRate", QRect(379, 64, 42, 16), 32767, Qt::AlignCenter);
    // Display only: not editable and skipped by keyboard focus; showRow fills it from the row's
    // display data.
    EditFieldMaxDataRate->setReadOnly(true);
    EditFieldMaxDataRate->setFocusPolicy(Qt::NoFocus);
    EditFieldMaxDataRate->setFont(fonts.maxRate);
    {
        QPalette pal = EditFieldMaxDataRate->palette();
        pal.setColor(QPalette::Base, QColor(0xD9, 0xDB, 0xE1));
        pal.setColor(QPalette::Text, QColor(0xD3, 0x00, 0x14));
        EditFieldMaxDataRate->setPalette(pal);
    }

    STVideoType = makeLabel(this, "STVideoType", QRect(81, 76, 164, 16));
    STContentType = makeLabel(this, "STContentType", QRect(82, 53, 110, 16));
    // Two columns of four: k 0–3 at x 565, k 4–7 at x 713, each 23 px below the last; k = 5 lands
    // at (713, 30).
    for (int k = 0; k < 8; ++k) {
        static const char* names[8] = {"STAudio1", "STAudio2", "STAudio3", "STAudio4",
                                       "STAudio5", "STAudio6", "STAudio7", "STAudio8"};
        STAudio[static_cast<std::size_t>(k)] =
            makeLabel(this, names[k], QRect(k < 4 ? 565 : 713, 7 + 23 * (k % 4), 110, 16));
    }

    PopupAngles = new QComboBox(this);
    PopupAngles->setObjectName(QStringLiteral("PopupAngles"));
    PopupAngles->setGeometry(470, 16, 40, 16);
    // Items "1" to "9", so an angle count n sits at index n − 1.
    for (int a = 1; a <= 9; ++a) PopupAngles->addItem(QString::number(a));
    PopupSubs = new QComboBox(this);
    PopupSubs->setObjectName(QStringLiteral("PopupSubs"));
    PopupSubs->setGeometry(842, 42, 44, 16);
    // Leading empty item: index 0 means no subpictures and index s means s of them, up to 32.
    PopupSubs->addItem(QString());
    for (int s = 1; s <= 32; ++s) PopupSubs->addItem(QString::number(s));

    CheckBoxMixedAngle = makeCheckBox(this, "CheckBoxMixedAngle", QRect(450, 61, 76, 20));
    CheckBox16zu9 = makeCheckBox(this, "CheckBox16zu9", QRect(900, 16, 47, 20));
    CheckBoxLetterbox = makeCheckBox(this, "CheckBoxLetterbox", QRect(900, 40, 47, 20));
    CheckBoxPanScan = makeCheckBox(this, "CheckBoxPanScan", QRect(900, 64, 47, 20));
    CheckBoxLayerBreak = makeCheckBox(this, "CheckBoxLayerBreak", QRect(960, 3, 20, 20));
    // Kept disabled and hidden; showRow never touches it.
    CheckBoxLayerBreak->setEnabled(false);
    CheckBoxLayerBreak->hide();
    Canv16zu9 = new PictureCanvas(this, "Canv16zu9", "icon_16zu9_ON");
    Canv16zu9->setGeometry(925, 17, 22, 17);
    CanvLetterbox = new PictureCanvas(this, "CanvLetterbox", "icon_Letterbox_ON");
    CanvLetterbox->setGeometry(925, 41, 22, 17);
    CanvPanScan = new PictureCanvas(this, "CanvPanScan", "icon_PanScan_ON");
    CanvPanScan->setGeometry(925, 65, 22, 17);
    CanvasAchtungSubs = new PictureCanvas(this, "CanvasAchtungSubs", "Achtung_01");
    CanvasAchtungSubs->setGeometry(856, 8, 12, 12);

    STMaxDataRate = makeLabel(this, "STMaxDataRate", QRect(351, 81, 25, 15));
    // Hidden, yet showRow still writes their texts.
    STMaxDataRate->hide();
    STMinDataRate = makeLabel(this, "STMinDataRate", QRect(413, 82, 25, 15));
    STMinDataRate->hide();

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    StaticTextVideoTrackValue =
        makeLabel(this, "StaticTextVideoTrackValue", QRect(998, 21, 80, 12), right);
    StaticTextAudioTrackValue =
        makeLabel(this, "StaticTextAudioTrackValue", QRect(998, 35, 80, 12), right);
    StaticTextSubsTrackValue =
        makeLabel(this, "StaticTextSubsTrackValue", QRect(998, 49, 80, 12), right);
    StaticTextTotalTrackValue =
        makeLabel(this, "StaticTextTotalTrackValue", QRect(998, 67, 80, 12), right);
    for (QLabel* l :
         {StaticTextVideoTrackValue, StaticTextAudioTrackValue, StaticTextSubsTrackValue})
        l->setFont(fonts.track);
    StaticTextTotalTrackValue->setFont(fonts.trackTotal);

    // Fixed help texts.
    CanvasSchloss->setToolTip(qs(SprachModul::helpCanvasSchloss()));
    CanvasGreen->setToolTip(qs(SprachModul::helpCanvasGreen()));
    CanvasAchtung->setToolTip(qs(SprachModul::WinCanvasAchtung()));
    CanvasAchtungSubs->setToolTip(qs(SprachModul::WinCanvasAchtungSubs()));
    EditFieldAvarage->setToolTip(qs(SprachModul::WinEditFieldAvarage()));
    // The double-click canvas covers the field and would take the pointer, so it repeats the
    // field's tooltip.
    DCCanvAvarage->setToolTip(EditFieldAvarage->toolTip());
    EditFieldMaxDataRate->setToolTip(qs(SprachModul::WinEditFieldMaxDataRate()));
    CanvasStop4zu3->setToolTip(stopHelp());
    CanvasStop16zu9->setToolTip(stopHelp());
    CheckBox16zu9->setToolTip(QStringLiteral("Wide"));
    Canv16zu9->setToolTip(QStringLiteral("Wide"));
    CheckBoxLetterbox->setToolTip(QStringLiteral("Letterbox"));
    CanvLetterbox->setToolTip(QStringLiteral("Letterbox"));
    CheckBoxPanScan->setToolTip(QStringLiteral("Pan/Scan"));
    CanvPanScan->setToolTip(QStringLiteral("Pan/Scan"));

    // Fields whose help follows the content type, and the labels the floating pop-ups serve.
    // The double-click canvases lie over their fields, so the pointer enters them instead.
    for (QWidget* w :
         {static_cast<QWidget*>(EditFieldAnzahl), static_cast<QWidget*>(EditFieldMinute),
          static_cast<QWidget*>(DCCanvMinute), static_cast<QWidget*>(EditFieldMinuteMixedAngle),
          static_cast<QWidget*>(DCCanvMixedAngle)})
        w->installEventFilter(this);
    STContentType->installEventFilter(this);
    STVideoType->installEventFilter(this);
    for (QLabel* l : STAudio) l->installEventFilter(this);
}

// Reports pointer activity without consuming it, since the base filter's result is returned. A
// label sends labelHovered on enter or press; any other watched widget sends helpFieldEntered on
// enter only, and a press on it passes through unreported. The index lets one receiver serve all
// rows.
bool AssetRow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::Enter || t == QEvent::MouseButtonPress) {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            emit labelHovered(index_, label);
        } else if (t == QEvent::Enter) {
            auto* w = static_cast<QWidget*>(watched);
            // Receivers get the edit field, not the canvas lying over it.
            if (w == DCCanvMinute) w = EditFieldMinute;
            if (w == DCCanvMixedAngle) w = EditFieldMinuteMixedAngle;
            emit helpFieldEntered(index_, w);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AssetRow::setBackdrop(const std::string& picture) {
    // Same picture name: no repaint is scheduled.
    if (picture == backdrop_) return;
    backdrop_ = picture;
    update();
}

void AssetRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& pm = Pictures::get(backdrop_);
    // A null pixmap falls back to a solid fill; otherwise the picture is drawn unscaled from the
    // top-left corner.
    if (pm.isNull())
        p.fillRect(rect(), QColor(0xC3, 0xC9, 0xD4));
    else
        p.drawPixmap(0, 0, pm);
}

void AssetRow::showRow(const Row& r) {
    // Enable states come from rowControlStates; d holds display-only values such as the warning
    // flags, rate texts and track totals.
    const RowControlStates s = rowControlStates(r);
    const RowDisplay& d = r.display;

    // Pictures are swapped by name; the warning and stop canvases keep their pictures and only
    // change visibility.
    CanvasGreen->setPicture(r.ContentBerechne ? "Licht_ON" : "Licht_OFF");
    CanvasSchloss->setPicture(r.ContentOpen ? "schloss_small_auf" : "schloss_small_zu");
    CanvasAchtung->setVisible(d.CanvasAchtung);
    CanvasAchtungSubs->setVisible(d.CanvasAchtungSubs);
    CanvasStop4zu3->setVisible(d.CanvasStop4zu3);
    CanvasStop16zu9->setVisible(d.CanvasStop16zu9);

    setTextIfChanged(EditFieldAnzahl, r.EditFieldAnzahl);
    setTextIfChanged(EditFieldName, r.EditFieldName);
    setTextIfChanged(STContentType, r.ContentTypeBez);
    setTextIfChanged(STVideoType, r.VideoTypeBez);
    setTextIfChanged(EditFieldMinute, r.SekundeVideoString);
    setTextIfChanged(EditFieldAvarage, r.EditFieldAvarage);
    setTextIfChanged(EditFieldMaxDataRate, d.EditFieldMaxDataRate);
    setTextIfChanged(EditFieldMinuteMixedAngle, r.SekundeMixedAngleString2());
    setTextIfChanged(STMaxDataRate, d.STMaxDataRate);
    setTextIfChanged(STMinDataRate, d.STMinDataRate);
    // The Blu-ray formats are the longest names: they take the condensed cut where they must.
    for (int k = 1; k <= 8; ++k) setFittedText(audioLabel(k), qs(r.audio(k).Bez), 0);
    setFittedText(StaticTextVideoTrackValue, qs(d.StaticTextVideoTrackValue));
    setFittedText(StaticTextAudioTrackValue, qs(d.StaticTextAudioTrackValue));
    setFittedText(StaticTextSubsTrackValue, qs(d.StaticTextSubsTrackValue));
    setFittedText(StaticTextTotalTrackValue, qs(d.StaticTextTotalTrackValue));

    // Blocks the change signals of these six controls until the function returns, so loading the
    // model's values emits nothing back.
    const QSignalBlocker b1(PopupAngles), b2(PopupSubs), b3(CheckBoxMixedAngle), b4(CheckBox16zu9),
        b5(CheckBoxLetterbox), b6(CheckBoxPanScan);
    // Clamped into the item range: Angles 0 gives index 0 ("1"), Angles 12 gives 8 ("9");
    // Subpictures 40 gives 32.
    PopupAngles->setCurrentIndex(std::clamp(r.Angles, 1, 9) - 1);
    PopupSubs->setCurrentIndex(std::clamp(r.Subpictures, 0, 32));
    CheckBoxMixedAngle->setChecked(r.MixedAngle);
    CheckBox16zu9->setChecked(r.SechzehnZuNeun);
    CheckBoxLetterbox->setChecked(r.SechzehnZuNeunLetterbox);
    CheckBoxPanScan->setChecked(r.SechzehnZuNeunPanScan);

    EditFieldAnzahl->setEnabled(s.countField);
    EditFieldName->setEnabled(s.nameField);
    STContentType->setEnabled(s.contentLabel);
    STVideoType->setEnabled(s.videoLabel);
    struct Drag {
        bool on;
        PictureCanvas *back, *left, *right;
        DblClickCanvas* dc;
        QLineEdit* field;
    };
    // For each drag field the five widgets share one enable state, and the arrow canvases switch
    // to their disabled pictures when it is off.
    for (const Drag& g :
         {Drag{s.timeField, CanvDragFieldMinute, CanvPfeilLinksMinute, CanvPfeilRechtsMinute,
               DCCanvMinute, EditFieldMinute},
          Drag{s.averageDrag, CanvDragFieldAvarage, CanvPfeilLinksAvarage, CanvPfeilRechtsAvarage,
               DCCanvAvarage, EditFieldAvarage},
          Drag{s.mixedAngleField, CanvDragFieldMixedAngle, CanvPfeilLinksMixedAngle,
               CanvPfeilRechtsMixedAngle, DCCanvMixedAngle, EditFieldMinuteMixedAngle}}) {
        for (QWidget* w : {static_cast<QWidget*>(g.back), static_cast<QWidget*>(g.left),
                           static_cast<QWidget*>(g.right), static_cast<QWidget*>(g.dc),
                           static_cast<QWidget*>(g.field)})
            w->setEnabled(g.on);
        g.left->setPicture(g.on ? "PfeilLinks" : "PfeilLinksDisable");
        g.right->setPicture(g.on ? "PfeilRechts" : "PfeilRechtsDisable");
    }
    EditFieldMaxDataRate->setEnabled(s.maxRateField);
    PopupAngles->setEnabled(s.anglePopup);
    CheckBoxMixedAngle->setEnabled(s.mixedAngleBox);
    // s.audio holds one flag per audio label, indexed 0 to 7 like STAudio.
    for (int k = 0; k < 8; ++k) STAudio[static_cast<std::size_t>(k)]->setEnabled(s.audio[k]);
    PopupSubs->setEnabled(s.subsPopup);
    CheckBox16zu9->setEnabled(s.box16zu9);
    CheckBoxLetterbox->setEnabled(s.boxLetterbox);
    CheckBoxPanScan->setEnabled(s.boxPanScan);
    // One flag drives all three aspect icons, apart from the enable states of the check boxes
    // beside them.
    Canv16zu9->setPicture(s.aspectIconsOn ? "icon_16zu9_ON" : "icon_16zu9_OFF");
    CanvLetterbox->setPicture(s.aspectIconsOn ? "icon_Letterbox_ON" : "icon_Letterbox_OFF");
    CanvPanScan->setPicture(s.aspectIconsOn ? "icon_PanScan_ON" : "icon_PanScan_OFF");
    // The four track values are enabled or disabled together.
    for (QLabel* l : {StaticTextVideoTrackValue, StaticTextAudioTrackValue,
                      StaticTextSubsTrackValue, StaticTextTotalTrackValue})
        l->setEnabled(s.trackValues);
}

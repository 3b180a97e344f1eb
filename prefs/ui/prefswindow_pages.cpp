// The preferences window's controls: the toolbar, the seven pages, the button bar. The texts of
// the general, disc and audio pages are German in every language; the keyed ones follow it.

#include "prefs/ui/prefswindow.h"

#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "pictures/pictures.h"
#include "prefs/prefsfile.h"
#include "prefs/ui/dragvaluelabel.h"
#include "prefs/ui/prefslayout.h"
#include "texts/sprachmodul.h"
#include "ui/fontfit.h"
#include "ui/widgettext.h"
#include "ui/window1.h"
#include "ui/windowpreferences.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace prefslayout;

namespace prefslayout {

const std::array<RateFieldPlace, kFormatRateCount>& rateFieldPlaces() {
    constexpr auto P = Column::Picture;
    constexpr auto S = Column::Subpicture;
    static const std::array<RateFieldPlace, kFormatRateCount> places{{
        // Still menus: the picture
        {5, P, "EFMenuBildMBit288i", "DefaultMenuBildMBit288i", "STMenuBildKB288i"},
        {5, P, "EFMenuBildMBit", "DefaultMenuBildMBit", "STMenuBildKB"},
        {5, P, "EFMenuMbit576p16zu9", "DefaultMenuMbit576p16zu9", "STMenuMbit576p16zu9"},
        {5, P, "EFMenuMBit720p16zu9", "DefaultMenuMBit720p16zu9", "STMenuMBit720p16zu9"},
        {5, P, "EFMenuMBit1080i4zu3", "DefaultMenuMBit1080i4zu3", "STMenuMBit1080i4zu3"},
        {5, P, "EFMenuMBit1080i16zu9", "DefaultMenuMBit1080i16zu9", "STMenuMBit1080i16zu9"},
        // Videos and transitions: the subpicture
        {3, S, "EFSubVideo288i", "DefaultSubVideo288i", nullptr},
        {3, S, "EFSubVideo4zu3", "DefaultSubVideo4zu3", nullptr},
        {3, S, "EFSubVideo576p16zu9", "DefaultSubVideo576p16zu9", nullptr},
        {3, S, "EFSubVideo720p16zu9", "DefaultSubVideo720p16zu9", nullptr},
        {3, S, "EFSubVideo1080i4zu3", "DefaultSubVideo1080i4zu3", nullptr},
        {3, S, "EFSubVideo1080i16zu9", "DefaultSubVideo1080i16zu9", nullptr},
        // Still menus: the subpicture
        {5, S, "EFSubMenu288i", "DefaultSubMenu288i", nullptr},
        {5, S, "EFSubMenu4zu3", "DefaultSubMenu4zu3", nullptr},
        {5, S, "EFSubMenu576p16zu9", "DefaultSubMenu576p16zu9", nullptr},
        {5, S, "EFSubMenu720p16zu9", "DefaultSubMenu720p16zu9", nullptr},
        {5, S, "EFSubMenu1080i4zu3", "DefaultSubMenu1080i4zu3", nullptr},
        {5, S, "EFSubMenu1080i16zu9", "DefaultSubMenu1080i16zu9", nullptr},
        // Motion menus: the subpicture
        {4, S, "EFSubMotionMenu288i", "DefaultSubMM288i", nullptr},
        {4, S, "EFSubMotionMenu4zu3", "DefaultSubMM576i", nullptr},
        {4, S, "EFSubMM576p16zu9", "DefaultSubMM576p16zu9", nullptr},
        {4, S, "EFSubMM720p16zu9", "DefaultSubMM720p16zu9", nullptr},
        {4, S, "EFSubMM1080i4zu3", "DefaultSubMM1080i4zu3", nullptr},
        {4, S, "EFSubMM1080i16zu9", "DefaultSubMM1080i16zu9", nullptr},
        // Slideshows: the picture
        {6, P, "EFSlideBildMBit288i", "DefaultSlideBildMbit288i", "STSlideBildKB288i"},
        {6, P, "EFSlideBildMBit", "DefaultSlideBildMbit", "STSlideBildKB"},
        {6, P, "EFSlideMBit576p16zu9", "DefaultSlideMBit576p16zu9", "STSlideMBit576p16zu9"},
        {6, P, "EFSlideMBit720p16zu9", "DefaultSlideMBit720p16zu9", "STSlideMBit720p16zu9"},
        {6, P, "EFSlideMBit1080i4zu3", "DefaultSlideMBit1080i4zu3", "STSlideMBit1080i4zu3"},
        {6, P, "EFSlideMBit1080i16zu9", "DefaultSlideMBit1080i16zu9", "STSlideMBit1080i16zu9"},
    }};
    return places;
}

} // namespace prefslayout

namespace {

// A caption: a localized text by key, or a fixed one.
struct Caption {
    const std::string& (*key)() = nullptr;
    const char* fixed = nullptr;
    QString text() const { return key ? qs(key()) : QString::fromUtf8(fixed ? fixed : ""); }
    bool empty() const { return !key && !fixed; }
};

Caption fixed(const char* text) {
    return Caption{nullptr, text};
}

// What a rate page says: group titles, column headings per group (SD, HD), the row labels of
// the four anamorphic lines (288i, 576i, 576p, 1080i 16:9) and the subpicture unit.
struct RatePageTexts {
    std::array<Caption, 2> title;
    std::array<Caption, 2> picture, size, subpicture;
    std::array<Caption, 4> anamorphic;
    const char* subpictureUnit;
};

const RatePageTexts& ratePageTexts(int page) {
    using namespace SprachModul;
    static const std::array<RatePageTexts, 4> texts{{
        {{fixed("SD Video Subpicture"), fixed("HD Video Subpicture")},
         {},
         {},
         {},
         {Caption{WinPrefST8}, Caption{WinPrefST9}, Caption{WinPrefST50}, Caption{WinPrefST37}},
         "MBit/s"},
        {{Caption{WinPrefGB7}, Caption{WinPrefGB8}},
         {},
         {},
         {Caption{WinPrefST101}, Caption{WinPrefST123}},
         {Caption{WinPrefST122}, Caption{WinPrefST119}, Caption{WinPrefST125},
          Caption{WinPrefST124}},
         "MBit/s"},
        {{Caption{WinPrefGB4}, Caption{WinPrefGB3}},
         {Caption{WinPrefST79}, Caption{WinPrefST69}},
         {Caption{WinPrefST23}, Caption{WinPrefST110}},
         {Caption{WinPrefST73}, Caption{WinPrefST67}},
         {Caption{WinPrefST80}, Caption{WinPrefST76}, Caption{WinPrefST62}, Caption{WinPrefST58}},
         "MBit"},
        {{fixed("SD Slideshow"), fixed("HD Slideshow")},
         {Caption{WinPrefST83}, Caption{WinPrefST96}},
         {Caption{WinPrefST94}, Caption{WinPrefST19}},
         {},
         {Caption{WinPrefST84}, Caption{WinPrefST81}, Caption{WinPrefST89}, Caption{WinPrefST85}},
         "MBit"},
    }};
    return texts[static_cast<std::size_t>(page - 3)];
}

// The label of line 0..5; 720p and 1080i 4:3 are not anamorphic and not localized.
QString lineLabel(const RatePageTexts& t, int line) {
    switch (line) {
    case 3:
        return QStringLiteral("720p | 16:9 :");
    case 4:
        return QStringLiteral("1080i | 4:3 :");
    case 5:
        return t.anamorphic[3].text();
    default:
        return t.anamorphic[static_cast<std::size_t>(line)].text();
    }
}

struct ToolbarEntry {
    const std::string& (*caption)();
    const char* icon;
};
const ToolbarEntry kToolbar[kPageCount] = {
    {SprachModul::WinPrefToolbarGeneral, "icon_einstellungen"},
    {SprachModul::WinPrefToolbarDisc, "icon_disc"},
    {SprachModul::WinPrefToolbarAudio, "icon_audio_2"},
    {SprachModul::WinPrefToolbarVideoTrans, "icon_video"},
    {SprachModul::WinPrefToolbarMotionMenu, "icon_motionmenu"},
    {SprachModul::WinPrefToolbarStillMenu, "icon_menu"},
    {SprachModul::WinPrefToolbarSlideshow, "icon_slideshow"},
};

template <typename W>
W* place(W* w, QWidget* parent, const QRect& pageRect, const char* name = nullptr) {
    w->setParent(parent);
    if (name) w->setObjectName(QString::fromLatin1(name));
    // A group's children are given in the page's coordinates, like everything else.
    const QPoint origin = qobject_cast<QGroupBox*>(parent) ? parent->pos() : QPoint();
    w->setGeometry(pageRect.translated(-origin));
    return w;
}

QLabel* text(QWidget* parent, const QRect& r, const QString& s,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const char* name = nullptr) {
    auto* l = place(new QLabel(s), parent, r, name);
    l->setAlignment(align);
    return l;
}

// A heading squeezed into its column when it is wider.
QLabel* heading(QWidget* parent, const QRect& r, const QString& s) {
    QLabel* l = text(parent, r, s, Qt::AlignLeft | Qt::AlignBottom);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(fittedFont(f, s, r.width()));
    return l;
}

QLabel* paragraph(QWidget* parent, const QRect& r, const QString& s) {
    QLabel* l = text(parent, r, s, Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

// The mark of something that does nothing yet.
QLabel* plannedMark(QWidget* parent, const QRect& r, const QString& s) {
    QLabel* l = text(parent, r, s, Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = l->font();
    f.setItalic(true);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x50, 0x00));
    l->setPalette(pal);
    return l;
}

QPushButton* button(QWidget* parent, const QRect& r, const QString& s, const char* name) {
    auto* b = place(new QPushButton(s), parent, r, name);
    // Return belongs to the fields; no button may take it as the dialog's default.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFont(fittedFont(b->font(), s, r.width() - 12));
    return b;
}

QGroupBox* group(QWidget* page, const QRect& r, const QString& title) {
    auto* g = new QGroupBox(title, page);
    g->setGeometry(r);
    return g;
}

QLineEdit* numberField(QWidget* parent, const QRect& r, const char* name) {
    auto* f = place(new QLineEdit, parent, r, name);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

// A live setting: its value shown by a label that lies over its (hidden) edit field, and the
// field's "Default" button.
struct LiveSetting {
    DragValueLabel* label;
    QLineEdit* field;
    QPushButton* byDefault;
};

LiveSetting liveSetting(QWidget* parent, int y, const char* labelName, const char* fieldName,
                        const char* defaultName, QObject* keyFilter) {
    const QRect fieldRect(170, y, 60, kLineHeight);
    LiveSetting s{};
    s.field = numberField(parent, fieldRect, fieldName);
    s.field->hide();
    s.field->installEventFilter(keyFilter);
    s.label = place(new DragValueLabel, parent, fieldRect, labelName);
    s.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    s.label->setAutoFillBackground(true);
    s.label->setBackgroundRole(QPalette::Base);
    s.label->setMargin(3);
    s.byDefault = button(parent, QRect(440, y - 1, 80, kLineHeight + 2), QStringLiteral("Default"),
                         defaultName);
    return s;
}

} // namespace

PrefsWindow::PrefsWindow(Window1* window)
    : QDialog(window), window_(window), RawPrf_(window->model().prf),
      contentMaxIndex_(newCalculationMaxIndex().value_or(window->model().maxIndex)),
      draggedDVDplusR_(window->model().prfDVDplusRProzent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PrefsWindow"));
    setWindowTitle(qs(SprachModul::WinPrefTitle()));
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildToolbar();
    layout->addWidget(toolbar);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("PrefsContent"));
    content->setFixedSize(kWidth, kHeight);
    layout->addWidget(content);

    PagePanel1 = new QStackedWidget(content);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(0, 0, kWidth, kPanelHeight);
    for (int page = 0; page < kPageCount; ++page) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("Page%1").arg(page));
        PagePanel1->addWidget(w);
        switch (page) {
        case 0:
            buildGeneralPage(w);
            break;
        case 1:
            buildDiscPage(w);
            break;
        case 2:
            buildAudioPage(w);
            break;
        default:
            buildRatePage(w, page);
            break;
        }
    }
    buildButtons(content);
    // Below the visible height: the document as the file holds it.
    XMLText = place(new QPlainTextEdit, content, QRect(0, 512, kWidth, 120), "XMLText");
    XMLText->setReadOnly(true);
    XMLText->setPlainText(qs(PrefsText(window->prefsState())));

    for (int k = 0; k < kFormatRateCount; ++k) showRate(k);
    showDVDplusRLabel(numfmt::generalNumber(draggedDVDplusR_));
    EFDVDplusRProzent->setText(qs(numfmt::format(draggedDVDplusR_, "###.##", decimalSeparator())));
    showContentRows();
    EFContentZeilen->setText(STDCContentZeilen->text());
    selectPage(kOpeningPage);
}

void PrefsWindow::buildToolbar() {
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("PrefsToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    auto* items = new QActionGroup(toolbar);
    items->setExclusive(true);
    for (int page = 0; page < kPageCount; ++page) {
        const ToolbarEntry& e = kToolbar[page];
        QAction* a = toolbar->addAction(QIcon(Pictures::get(e.icon)), qs(e.caption()));
        a->setObjectName(QStringLiteral("ToolbarItem%1").arg(page + 1));
        a->setCheckable(true);
        items->addAction(a);
        connect(a, &QAction::triggered, this, [this, page] { selectPage(page); });
        ToolbarItem[static_cast<std::size_t>(page)] = a;
    }
}

void PrefsWindow::buildGeneralPage(QWidget* page) {
    QGroupBox* rows = group(page, QRect(kGroupX, kSdGroupY, kGroupWidth, kSdGroupHeight), {});
    paragraph(rows, QRect(36, 30, 528, 36),
              QStringLiteral("Mit wieviel Content-Zeilen soll das Programm zukünftig gestartet "
                             "werden?\nEinstellbare Werte sind minimal 6, maximal 99."));
    text(rows, QRect(36, 82, 128, kLineHeight), QStringLiteral("Content-Zeilen :"),
         Qt::AlignRight | Qt::AlignVCenter);
    const LiveSetting count =
        liveSetting(rows, 82, "STDCContentZeilen", "EFContentZeilen", "DefaultContentZeilen", this);
    STDCContentZeilen = count.label;
    EFContentZeilen = count.field;
    DefaultContentZeilen = count.byDefault;
    connect(count.label, &DragValueLabel::DoubleClick, this, &PrefsWindow::openContentRows);
    connect(count.label, &DragValueLabel::DragStep, this,
            [this](int direction, bool) { stepContentRows(direction); });
    connect(count.byDefault, &QPushButton::clicked, this, &PrefsWindow::defaultContentRows);
    text(rows, QRect(236, 82, 90, kLineHeight), QStringLiteral("Zeilen"));

    QGroupBox* disc = group(page, QRect(kGroupX, kHdGroupY, kGroupWidth, 80), {});
    disc->setEnabled(false);
    paragraph(disc, QRect(36, 176, 528, 20),
              QStringLiteral("Mit welchem Discformat soll das Programm zukünftig immer gestartet "
                             "werden?"));
    plannedMark(page, QRect(56, 204, 200, 20), QStringLiteral("For Future Use"));
}

void PrefsWindow::buildDiscPage(QWidget* page) {
    QGroupBox* headroom = group(page, QRect(kGroupX, kSdGroupY, kGroupWidth, kSdGroupHeight), {});
    paragraph(headroom, QRect(36, 28, 528, 52),
              QStringLiteral("Für Navigationselemente (*.IFO und *.BUP Dateien), sowie für "
                             "etwaige Ungenauigkeiten bei der Berechnung von Menüs und Subpictures "
                             "werden normalerweise 4 - 5 Prozent der Disc-Kapazität abgezogen."));
    text(headroom, QRect(36, 84, 528, 20),
         QStringLiteral("Der Wert kann zu jeder Zeit im Programm geändert werden."));
    plannedMark(headroom, QRect(56, 106, 200, 20), QStringLiteral("For Future Use"));

    QGroupBox* plusR = group(page, QRect(kGroupX, kHdGroupY, kGroupWidth, 120), {});
    paragraph(plusR, QRect(36, 174, 528, 52),
              QStringLiteral("Wenn die DVD unbedingt auf eine DVD +R gemastert werden muss, sollte "
                             "die maximale Datenrate für Video nur ca. 80% der maximal zulässigen "
                             "Videodatenrate betragen."));
    text(plusR, QRect(36, 238, 128, kLineHeight), QStringLiteral("DVD +R Video-Rate :"),
         Qt::AlignRight | Qt::AlignVCenter);
    const LiveSetting percent = liveSetting(plusR, 238, "STDCDVDplusRProzent", "EFDVDplusRProzent",
                                            "DefaultDVDplusRProzent", this);
    STDCDVDplusRProzent = percent.label;
    EFDVDplusRProzent = percent.field;
    DefaultDVDplusRProzent = percent.byDefault;
    connect(percent.label, &DragValueLabel::DoubleClick, this, &PrefsWindow::openDVDplusR);
    connect(percent.label, &DragValueLabel::DragStep, this, &PrefsWindow::stepDVDplusR);
    connect(percent.label, &DragValueLabel::DragEnded, this,
            [this] { setDVDplusR(draggedDVDplusR_); });
    connect(percent.byDefault, &QPushButton::clicked, this, &PrefsWindow::defaultDVDplusR);
    text(plusR, QRect(236, 238, 190, kLineHeight), QStringLiteral("% von max. zul. Video-Rate"));
}

void PrefsWindow::buildAudioPage(QWidget* page) {
    heading(page, QRect(kGroupX, 14, 400, 20),
            QStringLiteral("Liste der voreingestellten Audio-Formate"));
    AudioListBox = place(new QTreeWidget, page, QRect(kGroupX, 40, 210, 269), "AudioListBox");
    AudioListBox->setColumnCount(3);
    AudioListBox->setHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Format"), QStringLiteral("KBit/s")});
    AudioListBox->setRootIsDecorated(false);
    AudioListBox->setSortingEnabled(false);
    AudioListBox->header()->setSectionsClickable(false);
    AudioListBox->header()->setSectionsMovable(false);
    AudioListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AudioListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AudioListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // PrefsSetAudioListBoxDefault: entry i of the catalogue on row i; entry 0 is no audio.
    for (int i = 0; i < catalog::kAudioFormatCount; ++i) {
        const catalog::AudioFormat& f = catalog::audioFormat(i);
        auto* item = new QTreeWidgetItem(AudioListBox);
        item->setText(0, QString::number(i));
        if (i > 0) {
            item->setText(1, qs(std::string(f.name)));
            item->setText(2, QString::number(f.kbit));
        }
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // "20%,40%,40%" of the room beside the scroll bar.
    const int width = AudioListBox->width() - 2 * AudioListBox->frameWidth() -
                      AudioListBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    AudioListBox->header()->setStretchLastSection(false);
    AudioListBox->setColumnWidth(0, width * 20 / 100);
    AudioListBox->setColumnWidth(1, width * 40 / 100);
    AudioListBox->setColumnWidth(2, width - width * 20 / 100 - width * 40 / 100);

    plannedMark(page, QRect(kGroupX + 222, 40, 120, 20), QStringLiteral("In Planung"));
    const int y = 40 + 269 + 8;
    struct Planned {
        const char* text;
        int x, width;
    };
    for (const Planned& b : {Planned{"Standardwerte", kGroupX, 110},
                             Planned{"-", kGroupX + 150, 28}, Planned{"+", kGroupX + 182, 28}})
        button(page, QRect(b.x, y, b.width, 24), QString::fromUtf8(b.text), nullptr)
            ->setEnabled(false);
}

void PrefsWindow::buildRatePage(QWidget* page, int pageIndex) {
    const RatePageTexts& t = ratePageTexts(pageIndex);
    const std::array<QGroupBox*, 2> groups = {
        group(page, QRect(kGroupX, kSdGroupY, kGroupWidth, kSdGroupHeight), t.title[0].text()),
        group(page, QRect(kGroupX, kHdGroupY, kGroupWidth, kHdGroupHeight), t.title[1].text())};
    for (std::size_t g = 0; g < 2; ++g) {
        const int y = kLineY[g == 0 ? 0 : 2] - kHeadingOffset;
        if (!t.picture[g].empty())
            heading(groups[g], QRect(kPictureFieldX, y, 110, 20), t.picture[g].text());
        if (!t.size[g].empty())
            heading(groups[g], QRect(kSizeLabelX + 10, y, 96, 20), t.size[g].text());
        if (!t.subpicture[g].empty())
            heading(groups[g], QRect(kSubpictureFieldX - 38, y, 156, 20), t.subpicture[g].text())
                ->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    }
    for (int line = 0; line < 6; ++line) {
        QGroupBox* g = groups[line < 2 ? 0 : 1];
        text(g, QRect(kRowLabelX, kLineY[line], kRowLabelWidth, kLineHeight), lineLabel(t, line));
    }

    const auto& places = rateFieldPlaces();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const RateFieldPlace& p = places[static_cast<std::size_t>(k)];
        if (p.page != pageIndex) continue;
        const int line = k % 6;
        const int y = kLineY[line];
        QGroupBox* g = groups[line < 2 ? 0 : 1];
        const bool picture = isPicture(p);
        const int x = picture ? kPictureFieldX : kSubpictureFieldX;
        RateControls& c = rates_[static_cast<std::size_t>(k)];
        c.field = numberField(g, QRect(x, y, kFieldWidth, kLineHeight), p.field);
        c.field->installEventFilter(this);
        text(g, QRect(x + kFieldWidth + 4, y, 40, kLineHeight),
             QString::fromLatin1(picture ? "MBit" : t.subpictureUnit));
        const int buttonX = picture ? kPictureDefaultX : kSubpictureDefaultX;
        c.defaultButton = button(g, QRect(buttonX, y, kDefaultButtonSize, kDefaultButtonSize),
                                 QStringLiteral("X"), p.defaultButton);
        connect(c.defaultButton, &QPushButton::clicked, this, [this, k] { defaultRate(k); });
        if (picture) {
            c.sizeLabel = text(g, QRect(kSizeLabelX, y, kSizeLabelWidth, kLineHeight), {},
                               Qt::AlignRight | Qt::AlignVCenter, p.sizeLabel);
            text(g, QRect(kSizeLabelX + kSizeLabelWidth + 4, y, 24, kLineHeight),
                 QStringLiteral("KB"));
        }
    }
}

void PrefsWindow::buildButtons(QWidget* content) {
    using namespace SprachModul;
    BTPrefReset = button(content, QRect(20, kButtonY, 116, 26), qs(WinPrefBtnRestoreDefaults()),
                         "BTPrefReset");
    BTStandardSichern = button(content, QRect(142, kButtonY, 180, 26),
                               qs(WinPrefBtnSaveAllAsDefault()), "BTStandardSichern");
    BTAbbrechen =
        button(content, QRect(412, kButtonY, 86, 26), qs(WinPrefBtnCancel()), "BTAbbrechen");
    BTAnwenden = button(content, QRect(504, kButtonY, 76, 26), qs(WinPrefBtnApply()), "BTAnwenden");
    connect(BTPrefReset, &QPushButton::clicked, this, &PrefsWindow::restoreDefaults);
    connect(BTStandardSichern, &QPushButton::clicked, this, &PrefsWindow::saveAllAsDefault);
    connect(BTAbbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(BTAnwenden, &QPushButton::clicked, this, &PrefsWindow::apply);
}

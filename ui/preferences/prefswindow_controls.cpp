// The preferences window's controls: the toolbar, the seven pages and the button bar, and
// showing the window's values in them. The texts of the general, disc and audio pages are German
// in every language; the keyed ones follow it.

#include "ui/preferences/prefswindow.h"

#include "engine/catalogues.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "pictures/pictures.h"
#include "prefs/prefsfile.h"
#include "texts/sprachmodul.h"
#include "ui/controls/dragvaluefield.h"
#include "ui/controls/fontfit.h"
#include "ui/controls/valuefield.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/preferences/prefslayout.h"
#include "ui/preferences/windowpreferences.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

using namespace prefslayout;

namespace prefslayout {

const std::array<RateFieldPlace, kFormatRateCount>& rateFieldPlaces() {
    constexpr auto P = Column::Picture;
    constexpr auto S = Column::Subpicture;
    // The table is built once, on the first call, and every caller shares the same array by
    // reference.
    static const std::array<RateFieldPlace, kFormatRateCount> places{{
        // Still menus: the picture
        {5, P},
        {5, P},
        {5, P},
        {5, P},
        {5, P},
        {5, P},
        // Videos and transitions: the subpicture
        {3, S},
        {3, S},
        {3, S},
        {3, S},
        {3, S},
        {3, S},
        // Still menus: the subpicture
        {5, S},
        {5, S},
        {5, S},
        {5, S},
        {5, S},
        {5, S},
        // Motion menus: the subpicture
        {4, S},
        {4, S},
        {4, S},
        {4, S},
        {4, S},
        {4, S},
        // Slideshows: the picture
        {6, P},
        {6, P},
        {6, P},
        {6, P},
        {6, P},
        {6, P},
    }};
    return places;
}

} // namespace prefslayout

namespace {

// A caption: a localized text by key, or none.
struct Caption {
    // This holds the function that returns the text rather than the text itself, so the lookup
    // happens each time text() is called.
    const std::string& (*key)() = nullptr;
    QString text() const { return key ? qs(key()) : QString(); }
    bool empty() const { return !key; }
};

// What a rate page says: group titles, column headings per group (SD, HD), the row labels of
// the four anamorphic lines (288i, 576i, 576p, 1080i 16:9) and the subpicture unit.
struct RatePageTexts {
    // Entry 0 belongs to the SD group and entry 1 to the HD group; a default Caption means the
    // group gets no title.
    std::array<Caption, 2> title;
    // These are the column headings per group; an empty Caption leaves its heading out, as
    // buildRatePage checks.
    std::array<Caption, 2> picture, size, subpicture;
    std::array<Caption, 4> anamorphic;
    // The unit beside subpicture fields only; picture fields always read "MBit".
    const char* subpictureUnit;
};

// Only pages 3 to 6 are rate pages; page - 3 picks entries 0 to 3. The headings follow
// rateFieldPlaces(): page 3 has none, page 4 only subpicture, page 5 all three, page 6 picture and
// size.
const RatePageTexts& ratePageTexts(int page) {
    using namespace SprachModul;
    static const std::array<RatePageTexts, 4> texts{{
        {{Caption{AppTexts::kPrefSdVideoGroup}, Caption{AppTexts::kPrefHdVideoGroup}},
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
        {{Caption{AppTexts::kPrefSdSlideshowGroup}, Caption{AppTexts::kPrefHdSlideshowGroup}},
         {Caption{WinPrefST83}, Caption{WinPrefST96}},
         {Caption{WinPrefST94}, Caption{WinPrefST19}},
         {},
         {Caption{WinPrefST84}, Caption{WinPrefST81}, Caption{WinPrefST89}, Caption{WinPrefST85}},
         "MBit"},
    }};
    // Page 3 maps to entry 0 and page 6 to entry 3.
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
// Entry i belongs to stack page i, in the order the constructor builds them, and its action is
// named "pageItem" with i + 1.
const ToolbarEntry kToolbar[kPageCount] = {
    {SprachModul::WinPrefToolbarGeneral, "icon_einstellungen"},
    {SprachModul::WinPrefToolbarDisc, "icon_disc"},
    {SprachModul::WinPrefToolbarAudio, "icon_audio_2"},
    {SprachModul::WinPrefToolbarVideoTrans, "icon_video"},
    {SprachModul::WinPrefToolbarMotionMenu, "icon_motionmenu"},
    {SprachModul::WinPrefToolbarStillMenu, "icon_menu"},
    {SprachModul::WinPrefToolbarSlideshow, "icon_slideshow"},
};

// A picture's size in kilobytes: megabits times 1000000 / 8 / 1024, rounded, as the page shows.
constexpr double kKilobytesPerMegabit = 128;

// Gives w its parent and an optional object name, then places it at pageRect, which is always
// given in page coordinates.
template <typename W>
W* place(W* w, QWidget* parent, const QRect& pageRect, const QString& name = {}) {
    w->setParent(parent);
    if (!name.isEmpty()) w->setObjectName(name);
    // A group's children are given in the page's coordinates, like everything else.
    const QPoint origin = qobject_cast<QGroupBox*>(parent) ? parent->pos() : QPoint();
    // With a group at (20, 160), a field given at page point (216, 214) lands at (196, 54) inside
    // the group. This relies on the group already having its geometry, which group() sets at once;
    // any other parent takes the rectangle as it is.
    w->setGeometry(pageRect.translated(-origin));
    return w;
}

QLabel* text(QWidget* parent, const QRect& r, const QString& s,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QString& name = {}) {
    // The label is created without a parent; place() gives it one.
    auto* l = place(new QLabel(s), parent, r, name);
    l->setAlignment(align);
    return l;
}

// A heading squeezed into its column when it is wider.
QLabel* heading(QWidget* parent, const QRect& r, const QString& s) {
    // The bold weight is set before fitting, so the width measured is the width of the bold text.
    QLabel* l = text(parent, r, s, Qt::AlignLeft | Qt::AlignBottom);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(fittedFont(f, s, r.width()));
    return l;
}

QLabel* paragraph(QWidget* parent, const QRect& r, const QString& s) {
    QLabel* l = text(parent, r, s, Qt::AlignLeft | Qt::AlignTop);
    // Long localized paragraphs wrap inside their rectangle instead of being cut off at its right
    // edge.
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
    // A fixed dark orange sets these marks apart from the ordinary black text.
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x50, 0x00));
    l->setPalette(pal);
    return l;
}

QPushButton* button(QWidget* parent, const QRect& r, const QString& s, const QString& name) {
    auto* b = place(new QPushButton(s), parent, r, name);
    // Return belongs to the fields; no button may take it as the dialog's default.
    b->setAutoDefault(false);
    b->setDefault(false);
    // The caption is fitted to the button's width less kButtonPadding; the 76 px Apply button, for
    // example, fits its caption into 64 px.
    b->setFont(fittedFont(b->font(), s, r.width() - kButtonPadding));
    return b;
}

QGroupBox* group(QWidget* page, const QRect& r, const QString& title) {
    // The geometry is set here, before any child is placed, because place() reads the group's
    // position.
    auto* g = new QGroupBox(title, page);
    g->setGeometry(r);
    return g;
}

// A live setting on its line: its value, shown in a sunken label, stepped by dragging it and
// typed after a double click, and its "Default" button.
struct LiveSetting {
    DragValueField* value;
    QPushButton* byDefault;
};

LiveSetting liveSetting(QWidget* parent, int y, const char* name) {
    // Both pointers start null and are filled in below.
    LiveSetting s{};
    // The field is named after the setting, for example "dvdPlusRField" or "rowCountField", as
    // tests and lookups find it by that name.
    s.value = place(new DragValueField, parent, QRect(kLiveValueX, y, kLiveValueWidth, kLineHeight),
                    QString::fromLatin1(name) + QStringLiteral("Field"));
    // The field looks like a label, and stepping and typing both go through DragValueField's
    // signals, which the page builders connect.
    s.value->setLook(DragValueField::Look::Label);
    s.value->setKind(ValueKind::Number);
    s.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button starts one pixel above the line and is 24 px high (22 + 2), so it stands out
    // evenly above and below.
    s.byDefault = button(
        parent, QRect(kLiveDefaultX, y - kLiveDefaultRise, kLiveDefaultWidth, kLiveDefaultHeight),
        qs(AppTexts::kPrefDefault()), QString::fromLatin1(name) + QStringLiteral("DefaultButton"));
    return s;
}

} // namespace

// The controls the window shows its values in.
struct PrefsWindow::Parts {
    // The toolbar holding one checkable action per page.
    QToolBar* toolbar = nullptr;
    // Index i is the action for page i; selectPage checks it.
    std::array<QAction*, kPageCount> pageItems{};
    QStackedWidget* pages = nullptr;
    // The two live settings' value fields, set by buildDiscPage and buildGeneralPage.
    DragValueField *dvdPlusR = nullptr, *rowCount = nullptr;
    struct Rate {
        ValueField* field = nullptr;
        QLabel* kilobytes = nullptr; // pictures only
    };
    // This is indexed by rate k. Every rate sits on one of pages 3 to 6, which the constructor all
    // builds, so each entry has a field before showRate runs.
    std::array<Rate, kFormatRateCount> rates{};
};

// The working rates and the dragged percentage start from the open calculation; the row count
// starts from the defaults for new calculations read from state.
PrefsWindow::PrefsWindow(Document& document, char decimalSeparator, PrefsState& state,
                         QWidget* window)
    : QDialog(window), document_(document), decimalSeparator_(decimalSeparator), state_(state),
      parts_(std::make_unique<Parts>()), workingRates_(document.project().prf),
      contentMaxIndex_(newCalculationDefaults(state).maxIndex),
      draggedDVDplusR_(document.project().prfDVDplusRProzent) {
    // Closing by any button deletes the window, and with it the working copies; open() then builds
    // a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PrefsWindow"));
    setWindowTitle(qs(SprachModul::WinPrefTitle()));
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The dialog takes its layout's size: the toolbar above the fixed 600 by 432 content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildToolbar();
    layout->addWidget(parts_->toolbar);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("prefsContent"));
    // The content is fixed at 600 by 432, so kFileText at y 512 is a child that lies below the
    // visible area.
    content->setFixedSize(kWidth, kHeight);
    layout->addWidget(content);

    QStackedWidget* pages = parts_->pages = new QStackedWidget(content);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(kPages);
    // Pages are added in index order, so stack index i matches toolbar entry i and rate page
    // indices 3 to 6.
    for (int page = 0; page < kPageCount; ++page) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("page%1").arg(page));
        pages->addWidget(w);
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
    // This is a read-only copy of the preferences document as PrefsText renders it from state.
    auto* fileText = place(new QPlainTextEdit, content, kFileText, QStringLiteral("fileText"));
    fileText->setReadOnly(true);
    fileText->setPlainText(qs(PrefsText(state)));

    // Values are shown only after every page exists, since showRate writes into fields that
    // buildRatePage creates.
    for (int k = 0; k < kFormatRateCount; ++k) showRate(k);
    showDVDplusR(numfmt::generalNumber(draggedDVDplusR_));
    showContentRows();
    // selectPage checks the matching toolbar action as well as switching the stack.
    selectPage(kOpeningPage);
}

PrefsWindow::~PrefsWindow() {
    // A focused field commits when it loses the focus, which happens while the children are
    // destroyed, when this object is no longer a PrefsWindow: the fields are cut off first.
    for (ValueField* field : findChildren<ValueField*>()) field->disconnect(this);
}

void PrefsWindow::buildToolbar() {
    auto* toolbar = parts_->toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("pageToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // Exclusive: checking one page's action unchecks the one checked before.
    auto* items = new QActionGroup(toolbar);
    items->setExclusive(true);
    for (int page = 0; page < kPageCount; ++page) {
        const ToolbarEntry& e = kToolbar[page];
        // The icon is taken from Pictures by name, and the caption from the language module.
        QAction* a = toolbar->addAction(QIcon(Pictures::get(e.icon)), qs(e.caption()));
        a->setObjectName(QStringLiteral("pageItem%1").arg(page + 1));
        a->setCheckable(true);
        items->addAction(a);
        // page is captured by value, so each action selects its own page.
        connect(a, &QAction::triggered, this, [this, page] { selectPage(page); });
        parts_->pageItems[static_cast<std::size_t>(page)] = a;
    }
}

void PrefsWindow::buildGeneralPage(QWidget* page) {
    using namespace AppTexts;
    // This reuses the SD group's rectangle as an untitled box for the row count.
    QGroupBox* rows = group(page, kSdGroup, {});
    paragraph(rows, kRowCountQuestion, qs(kPrefRowsQuestion()));
    text(rows, kRowCountCaption, qs(kPrefRowsCaption()), Qt::AlignRight | Qt::AlignVCenter);
    const LiveSetting count = liveSetting(rows, kRowCountLine, "rowCount");
    parts_->rowCount = count.value;
    connect(count.value, &DragValueField::committed, this, &PrefsWindow::commitContentRows);
    // A step always moves by one row; the large flag is ignored here.
    connect(count.value, &DragValueField::stepped, this,
            [this](int direction, bool) { stepContentRows(direction); });
    connect(count.byDefault, &QPushButton::clicked, this, &PrefsWindow::defaultContentRows);
    text(rows, kRowCountUnit, qs(kPrefRowsUnit()));

    QGroupBox* disc = group(page, kStartDiscGroup, {});
    // The start-disc box is disabled, and its mark is placed on the page rather than in the box,
    // so the mark is not greyed out with it.
    disc->setEnabled(false);
    paragraph(disc, kStartDiscQuestion, qs(kPrefStartDiscQuestion()));
    plannedMark(page, kStartDiscPlanned, qs(kPrefForFutureUse()));
}

void PrefsWindow::buildDiscPage(QWidget* page) {
    using namespace AppTexts;
    QGroupBox* headroom = group(page, kSdGroup, {});
    paragraph(headroom, kHeadroomText, qs(kPrefHeadroomText()));
    text(headroom, kHeadroomNote, qs(kPrefHeadroomNote()));
    // Here the mark sits inside the headroom box, which stays enabled.
    plannedMark(headroom, kHeadroomPlanned, qs(kPrefForFutureUse()));

    QGroupBox* plusR = group(page, kDvdPlusRGroup, {});
    paragraph(plusR, kDvdPlusRText, qs(kPrefDvdPlusRText()));
    text(plusR, kDvdPlusRCaption, qs(kPrefDvdPlusRCaption()), Qt::AlignRight | Qt::AlignVCenter);
    const LiveSetting percent = liveSetting(plusR, kDvdPlusRLine, "dvdPlusR");
    parts_->dvdPlusR = percent.value;
    connect(percent.value, &DragValueField::committed, this, &PrefsWindow::commitDVDplusR);
    // stepDVDplusR changes only draggedDVDplusR_ and the shown text, in steps of 0.0001, or 0.01
    // with the large flag.
    connect(percent.value, &DragValueField::stepped, this, &PrefsWindow::stepDVDplusR);
    // A drag shows its steps; the calculation takes the percentage where it ends.
    connect(percent.value, &DragValueField::gestureFinished, this,
            [this] { setDVDplusR(draggedDVDplusR_); });
    connect(percent.byDefault, &QPushButton::clicked, this, &PrefsWindow::defaultDVDplusR);
    text(plusR, kDvdPlusRUnit, qs(kPrefDvdPlusRUnit()));
}

void PrefsWindow::buildAudioPage(QWidget* page) {
    using namespace AppTexts;
    heading(page, kAudioHeading, qs(kPrefAudioHeading()));
    auto* list = place(new QTreeWidget, page, kAudioList, QStringLiteral("audioFormatList"));
    list->setColumnCount(3);
    list->setHeaderLabels({qs(kPrefAudioNumber()), qs(kPrefAudioFormat()), qs(kPrefAudioRate())});
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    // With no sorting, clickable or movable sections, row i keeps showing catalogue entry i.
    list->header()->setSectionsClickable(false);
    list->header()->setSectionsMovable(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Entry i of the catalogue on row i; entry 0 is no audio.
    for (int i = 0; i < catalog::kAudioFormatCount; ++i) {
        const catalog::AudioFormat& f = catalog::audioFormat(i);
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(i));
        // Row 0 shows only its number, with no name and no rate.
        if (i > 0) {
            item->setText(1, qs(std::string(f.name)));
            item->setText(2, QString::number(f.kbit));
        }
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // "20%,40%,40%" of the room beside the scroll bar.
    const int width = list->width() - 2 * list->frameWidth() -
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Without this, the last section would stretch and override the widths set below.
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, width * 20 / 100);
    list->setColumnWidth(1, width * 40 / 100);
    // The last column takes the remainder, so truncation loses no pixels; a width of 187 gives 37,
    // 74 and 76.
    list->setColumnWidth(2, width - width * 20 / 100 - width * 40 / 100);

    plannedMark(page, kAudioPlanned, qs(kPrefPlanned()));
    struct Planned {
        QString text;
        QRect rect;
    };
    for (const Planned& b : {Planned{qs(kPrefAudioDefaults()), kAudioDefaultsButton},
                             Planned{QStringLiteral("-"), kAudioRemoveButton},
                             Planned{QStringLiteral("+"), kAudioAddButton}})
        button(page, b.rect, b.text, {})->setEnabled(false);
}

// Builds both groups with their titles, the column headings and the six line labels. Then, for
// each rate whose place is this page, it adds a field, a unit, an "X" default button and, for
// pictures, a kilobyte label.
void PrefsWindow::buildRatePage(QWidget* page, int pageIndex) {
    const RatePageTexts& t = ratePageTexts(pageIndex);
    const std::array<QGroupBox*, 2> groups = {group(page, kSdGroup, t.title[0].text()),
                                              group(page, kHdGroup, t.title[1].text())};
    for (std::size_t g = 0; g < 2; ++g) {
        // A heading sits 27 px above its group's first line: y 42 in the SD group and y 187 in the
        // HD group, in page coordinates.
        const int y = kLineY[g == 0 ? 0 : 2] - kHeadingOffset;
        if (!t.picture[g].empty())
            heading(groups[g], QRect(kPictureFieldX, y, kPictureHeadingWidth, kHeadingHeight),
                    t.picture[g].text());
        if (!t.size[g].empty())
            heading(groups[g], QRect(kSizeHeadingX, y, kSizeHeadingWidth, kHeadingHeight),
                    t.size[g].text());
        if (!t.subpicture[g].empty())
            heading(groups[g],
                    QRect(kSubpictureHeadingX, y, kSubpictureHeadingWidth, kHeadingHeight),
                    t.subpicture[g].text())
                ->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    }
    for (int line = 0; line < 6; ++line) {
        QGroupBox* g = groups[line < 2 ? 0 : 1];
        text(g, QRect(kRowLabelX, kLineY[line], kRowLabelWidth, kLineHeight), lineLabel(t, line));
    }

    const auto& places = rateFieldPlaces();
    for (int k = 0; k < kFormatRateCount; ++k) {
        const RateFieldPlace& p = places[static_cast<std::size_t>(k)];
        // Rates placed on other pages are built when those pages are built.
        if (p.page != pageIndex) continue;
        const QString name =
            QString::fromLatin1(formatRateFields()[static_cast<std::size_t>(k)].fieldName);
        const int line = k % 6;
        const int y = kLineY[line];
        QGroupBox* g = groups[line < 2 ? 0 : 1];
        const bool picture = isPicture(p);
        const int x = picture ? kPictureFieldX : kSubpictureFieldX;
        Parts::Rate& c = parts_->rates[static_cast<std::size_t>(k)];
        c.field = place(new ValueField, g, QRect(x, y, kFieldWidth, kLineHeight),
                        name + QStringLiteral("Field"));
        c.field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // commitRate takes the text only if the user modified the field.
        connect(c.field, &ValueField::committed, this, [this, k] { commitRate(k); });
        text(g, QRect(x + kFieldWidth + kUnitGap, y, kUnitWidth, kLineHeight),
             QString::fromLatin1(picture ? "MBit" : t.subpictureUnit));
        const int buttonX = picture ? kPictureDefaultX : kSubpictureDefaultX;
        QPushButton* byDefault =
            button(g, QRect(buttonX, y, kDefaultButtonSize, kDefaultButtonSize),
                   QStringLiteral("X"), name + QStringLiteral("Default"));
        byDefault->setToolTip(qs(AppTexts::kTipRestoreDefault()));
        connect(byDefault, &QPushButton::clicked, this, [this, k] { defaultRate(k); });
        // The kilobyte label starts empty; showRate fills it.
        if (picture) {
            c.kilobytes =
                text(g, QRect(kSizeLabelX, y, kSizeLabelWidth, kLineHeight), {},
                     Qt::AlignRight | Qt::AlignVCenter, name + QStringLiteral("Kilobytes"));
            text(g, QRect(kSizeLabelX + kSizeLabelWidth + kUnitGap, y, kSizeUnitWidth, kLineHeight),
                 QStringLiteral("KB"));
        }
    }
}

void PrefsWindow::buildButtons(QWidget* content) {
    using namespace SprachModul;
    struct Button {
        QRect rect;
        const std::string& (*text)();
        const char* name;
        // A null act stands for Cancel, which only closes the window, and the close drops the
        // working copies with the window.
        void (PrefsWindow::*act)();
    };
    for (const Button& b :
         {Button{kRestoreDefaultsButton, WinPrefBtnRestoreDefaults, "restoreDefaultsButton",
                 &PrefsWindow::restoreDefaults},
          Button{kSaveAsDefaultButton, WinPrefBtnSaveAllAsDefault, "saveAsDefaultButton",
                 &PrefsWindow::saveAllAsDefault},
          Button{kCancelButton, WinPrefBtnCancel, "cancelButton", nullptr},
          Button{kApplyButton, WinPrefBtnApply, "applyButton", &PrefsWindow::apply}}) {
        QPushButton* p = button(content, b.rect, qs(b.text()), QString::fromLatin1(b.name));
        if (b.act)
            connect(p, &QPushButton::clicked, this, b.act);
        else
            connect(p, &QPushButton::clicked, this, &QWidget::close);
    }
}

// --- Showing the values --------------------------------------------------------------------------

int PrefsWindow::currentPage() const {
    return parts_->pages->currentIndex();
}

void PrefsWindow::selectPage(int page) {
    // Checking the action keeps the toolbar in step when a page is chosen from code, as the
    // constructor does; page must be 0 to 6.
    parts_->pageItems[static_cast<std::size_t>(page)]->setChecked(true);
    parts_->pages->setCurrentIndex(page);
}

void PrefsWindow::showRate(int k) {
    const double v = rateIn(workingRates_, k);
    const Parts::Rate& c = parts_->rates[static_cast<std::size_t>(k)];
    // The value is shown with up to four decimals and the calculation window's decimal separator.
    c.field->setText(qs(numfmt::format(v, "####.####", decimalSeparator())));
    // The size is the rate times 128, rounded; 0.25 MBit shows 32 KB.
    if (c.kilobytes) c.kilobytes->setText(QString::number(std::lround(v * kKilobytesPerMegabit)));
}

// The percentage as shown; typing starts from the calculation's own.
void PrefsWindow::showDVDplusR(const std::string& shown) {
    parts_->dvdPlusR->setText(qs(shown),
                              qs(numfmt::generalNumber(document_.project().prfDVDplusRProzent)));
}

void PrefsWindow::showContentRows() {
    // The count shown is the index of the last row plus one, so the lowest index, 5, shows 6 rows.
    parts_->rowCount->setText(QString::number(contentMaxIndex_ + 1));
}

void PrefsWindow::commitRate(int k) {
    const ValueField* field = parts_->rates[static_cast<std::size_t>(k)].field;
    // Only what the user typed: passing through a field must not raise a built-in 0.0025 to
    // the lowest rate a field takes.
    if (field->isModified()) setRate(k, field->text());
}

char PrefsWindow::decimalSeparator() const {
    return decimalSeparator_;
}

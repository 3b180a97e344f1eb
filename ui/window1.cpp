// The calculation window: construction of its controls and the project it opens with.

#include "ui/window1.h"
#include "ui/widgettext.h"

#include "engine/catalogues.h"
#include "engine/discsettings.h"
#include "engine/rowcontrols.h"
#include "prefs/prefsfile.h"
#include "print/printcommands.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/editcontroller.h"
#include "ui/editgestures.h"
#include "ui/fontfit.h"
#include "ui/layerbreakpanel.h"
#include "ui/opensave.h"
#include "ui/picturecanvas.h"
#include "ui/rowwheel.h"
#include "ui/windowpreferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace {

const QColor kWindowBackground(0xAB, 0xB1, 0xBE);

// Creates a child of `group` at a rectangle given in window coordinates.
template <typename W> W* placeIn(W* w, QWidget* group, const QRect& windowRect, const char* name) {
    w->setParent(group);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(windowRect.translated(-group->geometry().topLeft()));
    return w;
}

QLabel* labelIn(QWidget* group, const QRect& windowRect, const char* name, const QString& text,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = placeIn(new QLabel(text), group, windowRect, name);
    l->setAlignment(align);
    return l;
}

QLineEdit* fieldIn(QWidget* group, const QRect& windowRect, const char* name, const QString& text,
                   Qt::Alignment align, int maxLength = 32767, const QString& widest = {}) {
    auto* e = placeIn(new QLineEdit(text), group, windowRect, name);
    if (!widest.isEmpty())
        e->setFont(fittedFont(e->font(), widest, windowRect.width() - kFramedFieldPadding));
    e->setAlignment(align);
    e->setMaxLength(maxLength);
    e->setTextMargins(0, 0, 0, 0);
    return e;
}

// A check box whose caption is made to fit beside the indicator.
QCheckBox* checkBoxIn(QWidget* group, const QRect& windowRect, const char* name,
                      const QString& text) {
    auto* c = placeIn(new QCheckBox(text), group, windowRect, name);
    c->setFont(fittedFont(c->font(), text, windowRect.width() - kCheckBoxIndicator));
    return c;
}

// A label whose text is made to fit its width.
QLabel* fittedLabelIn(QWidget* group, const QRect& windowRect, const char* name,
                      const QString& text, const QString& widest,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = labelIn(group, windowRect, name, text, align);
    l->setFont(fittedFont(l->font(), widest, windowRect.width()));
    return l;
}

QStringList comboTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

QGroupBox* groupAt(QWidget* parent, const QRect& r, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(r);
    return g;
}

QFont withSize(QFont f, int points, bool bold) {
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

Window1::Window1(Options options)
    : options_(std::move(options)), prefsState_(std::make_unique<PrefsState>()),
      printSetup_(std::make_unique<PrintSetup>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window1"));
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("Window1Content"));
    QPalette pal = content_->palette();
    pal.setColor(QPalette::Window, kWindowBackground);
    content_->setPalette(pal);
    content_->setAutoFillBackground(true);
    content_->setMinimumSize(kMinWidth, kMinHeight);
    content_->setMaximumSize(kMaxWidth, kMaxHeight);
    content_->resize(kDesignWidth, kDesignHeight);
    content_->installEventFilter(this);
    setCentralWidget(content_);
    // Before the menu bar, whose Undo and Redo items follow it.
    editController_ = new EditController(*this, this);
    openSave_ = new OpenSave(this);
    if (options_.makeMenuBar) setMenuBar(options_.makeMenuBar(this));

    // Creation order is stacking order: bands and headings, then the frame that covers the rows'
    // overflow, then the bottom groups and the floating pop-ups. Rows are built later, as they
    // are needed, and go under the frame.
    buildSettingsBands();
    CanvasHeadline = new PictureCanvas(content_, "CanvasHeadline", "Leiste_1104x17",
                                       PictureCanvas::Fill::Stretch);
    CanvasHeadline->setGeometry(19, 203, 1104, 20);
    const QFont headingFont = withSize(font(), 10, true);
    struct Heading {
        const char* name;
        const char* text;
        int x;
    };
    for (const Heading& h :
         {Heading{"HLName", "Name", 50}, Heading{"HLMinute", "hh:mm:ss", 279},
          Heading{"HLMbit", "MBit/s Video", 369}, Heading{"HLAngle", "Angles", 469},
          Heading{"HLAudio", "Audio", 561}, Heading{"HLSubs", "Subtitles", 859},
          Heading{"HL16zu9", "16:9", 932}, Heading{"HLTrack", "Track", 979}}) {
        auto* l = new QLabel(QString::fromLatin1(h.text), CanvasHeadline);
        l->setObjectName(QString::fromLatin1(h.name));
        l->setFont(headingFont);
        l->adjustSize();
        l->move(h.x - 19, (20 - l->height()) / 2);
    }

    OpenEmptyProject();
}

Window1::~Window1() {
    // While Qt takes the children apart, a focus-out and the undo stack's last signals would
    // reach the gestures and the menu bar through a window that is no longer one: end both first.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    delete std::exchange(editGestures_, nullptr);
    delete std::exchange(editController_, nullptr);
}

void Window1::buildSettingsBands() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const QFont unitFont = withSize(font(), 10, false);

    GroupBoxProject = groupAt(content_, QRect(20, 15, 256, 82), "GroupBoxProject", "Project");
    fittedLabelIn(GroupBoxProject, QRect(35, 43, 40, 14), "StaticText33", "Project:", "Project:");
    EditFieldProjectName =
        fieldIn(GroupBoxProject, QRect(75, 42, 184, 16), "EditFieldProjectName", {}, left, 128);
    fittedLabelIn(GroupBoxProject, QRect(35, 70, 40, 14), "StaticText34", "Author:", "Author:");
    EditFieldAuthorName =
        fieldIn(GroupBoxProject, QRect(75, 68, 184, 16), "EditFieldAuthorName", {}, left, 128);

    GroupBoxDisctype = groupAt(content_, QRect(286, 15, 262, 82), "GroupBoxDisctype", "Disctype");
    DiscTypePopUp =
        placeIn(new QComboBox, GroupBoxDisctype, QRect(301, 42, 170, 16), "DiscTypePopUp");
    for (int id = 0; id < catalog::kDiscTypeCount; ++id)
        DiscTypePopUp->addItem(qs(std::string(catalog::discType(id).name)));
    ChbDVDPlusR = checkBoxIn(GroupBoxDisctype, QRect(482, 41, 60, 20), "ChbDVDPlusR", "DVD +R");
    fitComboBox(DiscTypePopUp, comboTexts(DiscTypePopUp));
    // The capacities take the line below the pop-up and the DVD+R box, the gigabytes ending
    // under the box: six-digit megabits and the gigabytes never meet.
    STMaxMbit = fittedLabelIn(GroupBoxDisctype, QRect(301, 69, 112, 14), "STMaxMbit", {},
                              "max: 240000 MBit");
    STMaxGigabyte = fittedLabelIn(GroupBoxDisctype, QRect(421, 69, 120, 14), "STMaxGigabyte", {},
                                  "max: 99.999 GB", right);

    GroupBoxNN = groupAt(content_, QRect(558, 15, 162, 82), "GroupBoxNN", "Videostandard");
    CheckBoxPAL = checkBoxIn(GroupBoxNN, QRect(573, 41, 40, 20), "CheckBoxPAL", "PAL");
    CheckBoxNTSC = checkBoxIn(GroupBoxNN, QRect(573, 68, 48, 20), "CheckBoxNTSC", "NTSC");
    GroupBox2 = groupAt(content_, QRect(730, 15, 190, 82), "GroupBox2", {});
    GroupBox1 = groupAt(content_, QRect(930, 15, 190, 173), "GroupBox1", {});

    GroupBoxDiscHeadroom =
        groupAt(content_, QRect(20, 106, 300, 82), "GroupBoxDiscHeadroom", "Disc-Headroom");
    DiscHeadroomProzent = fieldIn(GroupBoxDiscHeadroom, QRect(36, 131, 46, 16),
                                  "DiscHeadroomProzent", "4", Qt::AlignCenter, 32767, "99.99");
    labelIn(GroupBoxDiscHeadroom, QRect(87, 131, 30, 16), "StaticText24", "%")->setFont(unitFont);
    DiscHeadroomMbit = fieldIn(GroupBoxDiscHeadroom, QRect(121, 131, 50, 16), "DiscHeadroomMbit",
                               "0", Qt::AlignCenter, 32767, "99999.99");
    labelIn(GroupBoxDiscHeadroom, QRect(177, 131, 36, 16), "StaticText14", "MBit")
        ->setFont(unitFont);
    StaticText25 = labelIn(GroupBoxDiscHeadroom, QRect(218, 121, 94, 14), "StaticText25",
                           qs(SprachModul::WinStaticText25()), right);
    StaticText25->setFont(withSize(font(), 9, true));
    // Reaching a little further left than the design, where "240000.00 MBit" needs it.
    STNutzbarGB = labelIn(GroupBoxDiscHeadroom, QRect(214, 137, 98, 14), "STNutzbarGB", {}, right);
    STnutzbarMB = labelIn(GroupBoxDiscHeadroom, QRect(214, 153, 98, 14), "STnutzbarMB", {}, right);
    STnutzbarMbit =
        labelIn(GroupBoxDiscHeadroom, QRect(214, 169, 98, 14), "STnutzbarMbit", {}, right);

    GroupBoxDatarateHeadroom = groupAt(content_, QRect(330, 106, 190, 82),
                                       "GroupBoxDatarateHeadroom", "Datarate-Headroom");
    HeadroomDataRateMbit = fieldIn(GroupBoxDatarateHeadroom, QRect(351, 131, 50, 16),
                                   "HeadroomDataRateMbit", "0", Qt::AlignCenter, 32767, "99999.99");
    labelIn(GroupBoxDatarateHeadroom, QRect(406, 131, 36, 16), "StaticText12", "MBit")
        ->setFont(unitFont);

    GroupBoxROMData = groupAt(content_, QRect(530, 106, 190, 82), "GroupBoxROMData",
                              qs(SprachModul::WinGroupBoxROMData()));
    RomDataValue = fieldIn(GroupBoxROMData, QRect(551, 131, 50, 16), "RomDataValue", "0", right,
                           32767, "99999.99");
    labelIn(GroupBoxROMData, QRect(607, 131, 30, 16), "StaticText13", "MB")->setFont(unitFont);
    GroupBoxROMData2 = groupAt(content_, QRect(730, 106, 190, 82), "GroupBoxROMData2",
                               qs(SprachModul::WinGroupBoxROMData2()));
    RomDataValue2 = fieldIn(GroupBoxROMData2, QRect(751, 131, 50, 16), "RomDataValue2", "0", right,
                            32767, "99999.99");
    labelIn(GroupBoxROMData2, QRect(807, 131, 30, 16), "StaticText21", "MB")->setFont(unitFont);

    struct Slider {
        PictureCanvas*& scale;
        PictureCanvas*& knob;
        QGroupBox* group;
        int left;
        const char* scaleName;
        const char* knobName;
    };
    for (const Slider& s :
         {Slider{SliderHeadroomDisc, KnobHeadroomDisc, GroupBoxDiscHeadroom, 36,
                 "SliderHeadroomDisc", "KnobHeadroomDisc"},
          Slider{SliderHeadroomDataRate, KnobHeadroomDataRate, GroupBoxDatarateHeadroom, 344,
                 "SliderHeadroomDataRate", "KnobHeadroomDataRate"},
          Slider{SliderRomData, KnobRomData, GroupBoxROMData, 544, "SliderRomData", "KnobRomData"},
          Slider{SliderRomData2, KnobRomData2, GroupBoxROMData2, 744, "SliderRomData2",
                 "KnobRomData2"}}) {
        s.scale = placeIn(new PictureCanvas(nullptr, s.scaleName, "SliderScala"), s.group,
                          QRect(s.left, 158, kSliderTrackWidth, 17), s.scaleName);
        s.knob = placeIn(new PictureCanvas(nullptr, s.knobName, "SliderKnobOFF"), s.group,
                         QRect(s.left, 158, kSliderKnobWidth, 16), s.knobName);
    }
}

void Window1::buildRowFrame() {
    AbdeckungLinks = new PictureCanvas(content_, "AbdeckungLinks", "AbdeckungLI_grau",
                                       PictureCanvas::Fill::Stretch);
    AbdeckungLinks->setGeometry(-5, 203, 25, 340);
    AbdeckungRechts = new PictureCanvas(content_, "AbdeckungRechts", "AbdeckungRE_grau",
                                        PictureCanvas::Fill::Stretch);
    AbdeckungRechts->setGeometry(1106, 203, 38, 319);
    StrichSenkrechtLinks = new ColourBox(content_, "StrichSenkrechtLinks", Qt::black, false);
    StrichSenkrechtLinks->setGeometry(19, 220, 1, 300);
    StrichSenkrechtRechts = new ColourBox(content_, "StrichSenkrechtRechts", Qt::black, false);
    StrichSenkrechtRechts->setGeometry(1107, 220, 1, 300);
    StrichWaagerechtUnten = new ColourBox(content_, "StrichWaagerechtUnten", Qt::black, false);
    StrichWaagerechtUnten->setGeometry(19, 521, 1088, 1);
    // The right cover lies over the bottom line, which reaches past it in a narrow window.
    AbdeckungRechts->raise();

    ScrollBarVertical = new QScrollBar(Qt::Vertical, content_);
    ScrollBarVertical->setObjectName(QStringLiteral("ScrollBarVertical"));
    ScrollBarVertical->setGeometry(1107, 220, 16, 300);
    ScrollBarVertical->setMinimum(1);
    ScrollBarVertical->setSingleStep(1);
    ScrollBarVertical->setPageStep(1);
    ScrollBarVertical->setTracking(true);
    ScrollBarWaagerecht = new QScrollBar(Qt::Horizontal, content_);
    ScrollBarWaagerecht->setObjectName(QStringLiteral("ScrollBarWaagerecht"));
    ScrollBarWaagerecht->setGeometry(19, 521, 1060, 16);
    ScrollBarWaagerecht->setSingleStep(2);
    ScrollBarWaagerecht->setPageStep(2);
    ScrollBarWaagerecht->setTracking(true);
    GlobalScrollBarWaagerecht = new QScrollBar(Qt::Horizontal, content_);
    GlobalScrollBarWaagerecht->setObjectName(QStringLiteral("GlobalScrollBarWaagerecht"));
    GlobalScrollBarWaagerecht->setGeometry(19, 735, 1110, 16);
    GlobalScrollBarWaagerecht->setSingleStep(200);
    GlobalScrollBarWaagerecht->setPageStep(200);
    GlobalScrollBarWaagerecht->setTracking(true);

    connect(ScrollBarVertical, &QScrollBar::valueChanged, this, [this] { placeRows(); });
    connect(ScrollBarWaagerecht, &QScrollBar::valueChanged, this,
            [this](int h) { scrollRowsSideways(h); });
    connect(GlobalScrollBarWaagerecht, &QScrollBar::valueChanged, this,
            [this](int g) { scrollGroupsSideways(g); });
}

void Window1::buildTotals() {
    BBTabFakeLayerbreak = new QPushButton(QStringLiteral("Total"), content_);
    BBTabFakeLayerbreak->setObjectName(QStringLiteral("BBTabFakeLayerbreak"));
    BBTabFakeLayerbreak->setGeometry(479, 547, 60, 16);
    BBTabFakeLayerbreak->setCheckable(true);
    BBTabFakeLayerbreak->setChecked(true);
    BBTabFakeTotal = new QPushButton(QStringLiteral("Layerbreak"), content_);
    BBTabFakeTotal->setObjectName(QStringLiteral("BBTabFakeTotal"));
    BBTabFakeTotal->setGeometry(538, 547, 60, 16);
    BBTabFakeTotal->setCheckable(true);
    for (QPushButton* b : {BBTabFakeLayerbreak, BBTabFakeTotal})
        b->setFont(fittedFont(b->font(), QStringLiteral("Layerbreak"), 60 - 8));

    GroupBoxTotal = groupAt(content_, QRect(20, 548, 1040, 176), "GroupBoxTotal", "Total");
    GroupBoxTotal->lower(); // the tab buttons sit on its top edge
    GroupBoxLayerbreak = layerBreakPanel_ = new LayerBreakPanel(this);
    GroupBoxLayerbreak->hide();
    GroupBoxLayerbreak->lower();
    QWidget* g = GroupBoxTotal;

    CanvMehrAls100 =
        placeIn(new PictureCanvas(nullptr, "", "SPUR_mehrAls100", PictureCanvas::Fill::Tile), g,
                QRect(40, 596, 1000, 29), "CanvMehrAls100");
    CanvGlobalDiscSpace =
        placeIn(new PictureCanvas(nullptr, "", "Spur_LEER", PictureCanvas::Fill::Stretch), g,
                QRect(40, 596, 880, 29), "CanvGlobalDiscSpace");
    static const char* segmentNames[9] = {"CanvHeadroom1",  "CanvMenu",  "CanvMotionMenu",
                                          "CanvTransition", "CanvVideo", "CanvAudio",
                                          "CanvSubs",       "CanvSlide", "CanvROMData"};
    static const char* segmentPictures[9] = {"Spur_HEADROOM", "Spur_BLAU",  "Spur_BLASSBLAU",
                                             "Spur_ROSA",     "Spur_GRUEN", "Spur_GELB",
                                             "Spur_ORANGE",   "Spur_CYAN",  "Spur_ROT"};
    for (int k = 0; k < 9; ++k) {
        segmentCanvas[static_cast<std::size_t>(k)] = placeIn(
            new PictureCanvas(nullptr, "", segmentPictures[k], PictureCanvas::Fill::Stretch), g,
            QRect(40, 596, 0, 29), segmentNames[k]);
    }
    Canvas10 = placeIn(new PictureCanvas(nullptr, "", "Spur_Leer_Start"), g, QRect(40, 596, 2, 29),
                       "Canvas10");
    Canvas11 = placeIn(new PictureCanvas(nullptr, "", "Spur_Leer_Ende"), g, QRect(918, 596, 2, 29),
                       "Canvas11");
    for (int k = 0; k < 18; ++k) {
        const QByteArray name = "Linie" + QByteArray::number(k + 1);
        Linie[static_cast<std::size_t>(k)] =
            placeIn(new PictureCanvas(nullptr, "", "SpurLinie", PictureCanvas::Fill::Stretch), g,
                    QRect(40, 596, 1, 29), name.constData());
    }
    LinieLast = placeIn(new PictureCanvas(nullptr, "", "SpurLinie", PictureCanvas::Fill::Stretch),
                        g, QRect(40, 596, 1, 29), "LinieLast");

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    labelIn(g, QRect(40, 628, 60, 14), "StaticText2", "0 %");
    // Right-aligned where the design puts it, reaching left over the empty scale so that the
    // utilisation of an absurdly overfull disc keeps every digit.
    STAuslastungProzent =
        labelIn(g, QRect(305, 628, 200, 14), "STAuslastungProzent", "xx % ", right);
    labelIn(g, QRect(905, 628, 60, 14), "StaticText3", "100 %");
    auto* sep1 = placeIn(new QFrame, g, QRect(32, 645, 1010, 2), "Separator1");
    sep1->setFrameShape(QFrame::HLine);
    sep1->setFrameShadow(QFrame::Sunken);
    auto* sep5 = placeIn(new QFrame, g, QRect(32, 664, 1010, 2), "Separator5");
    sep5->setFrameShape(QFrame::HLine);
    sep5->setFrameShadow(QFrame::Sunken);

    struct Column {
        const char* title;
        QString text;
        int x;
        const char* names[3];
        const char* square;
        QColor colour;
    };
    const Column columns[9] = {
        {"StaticText28",
         "Headroom",
         39,
         {"STTotalHeadroomMBit", "STTotalHeadroomMB", "STTotalHeadroomGB"},
         "Rectangle1",
         QColor(0xF0, 0xF0, 0xF0)},
        {"StaticText40",
         "Still-Menu",
         129,
         {"STTotalMenuMBit", "STTotalMenuMB", "STTotalMenuGB"},
         "Rectangle3",
         QColor(0x00, 0x78, 0xDC)},
        {"StaticText44",
         "Motion-Menu",
         219,
         {"STTotalMotionMenuMBit", "STTotalMotionMenuMB", "STTotalMotionMenuGB"},
         "Rectangle10",
         QColor(0x00, 0xAF, 0xF0)},
        {"StaticText61",
         qs(SprachModul::WinStaticText61()),
         309,
         {"STTotalTransitionMBit", "STTotalTransitionMB", "STTotalTransitionGB"},
         "Rectangle15",
         QColor(0xCD, 0x54, 0x8F)},
        {"StaticText36",
         "Video",
         397,
         {"STTotalVideoMBit", "STTotalVideoMB", "STTotalVideoGB"},
         "Rectangle11",
         QColor(0x00, 0xA3, 0x1D)},
        {"StaticText48",
         "Audio",
         487,
         {"STTotalAudioMBit", "STTotalAudioMB", "STTotalAudioGB"},
         "Rectangle12",
         QColor(0xE0, 0xE3, 0x29)},
        {"StaticText52",
         "Subtitles",
         577,
         {"STTotalSubsMBit", "STTotalSubsMB", "STTotalSubsGB"},
         "Rectangle13",
         QColor(0xD2, 0xAA, 0x21)},
        {"StaticText54",
         "Slideshow",
         667,
         {"STTotalSlideMBit", "STTotalSlideMB", "STTotalSlideGB"},
         "Rectangle9",
         QColor(0x00, 0x80, 0x80)},
        {"StaticText32",
         "ROM-Data",
         757,
         {"STTotalROMDataMBit", "STTotalROMDataMB", "STTotalROMDataGB"},
         "Rectangle14",
         QColor(0xB7, 0x38, 0x32)},
    };
    static const char* placeholders[3] = {"xxx MBit", "xxx MB", "xxx GB"};
    static const int valueTops[3] = {669, 685, 701};
    // Values keep a clear gap to the next column even at five integer digits.
    const QFont valueFont = fittedFont(g->font(), QStringLiteral("99999.99 MBit"), 78);
    for (int k = 0; k < 9; ++k) {
        const Column& c = columns[k];
        // Titles and values are right-aligned; their rectangles reach left into the gap
        // between the columns so that long texts stay whole.
        // One font for all titles, chosen so that the longest stays clear of the neighbouring
        // colour square.
        static const QFont titleFont = fittedFont(g->font(), QStringLiteral("Motion-Menu"), 72);
        labelIn(g, QRect(c.x - 6, 649, 78, 14), c.title, c.text, right)->setFont(titleFont);
        placeIn(new ColourBox(nullptr, "", c.colour, true), g, QRect(c.x + 74, 651, 10, 10),
                c.square);
        std::array<QLabel*, 3> labels{};
        for (int u = 0; u < 3; ++u) {
            QLabel* l = labelIn(g, QRect(c.x - 6, valueTops[u], 90, 14), c.names[u],
                                placeholders[u], right);
            l->setFont(valueFont);
            labels[static_cast<std::size_t>(u)] = l;
        }
        totalMBit[static_cast<std::size_t>(k)] = labels[0];
        totalMB[static_cast<std::size_t>(k)] = labels[1];
        totalGB[static_cast<std::size_t>(k)] = labels[2];
    }
    const QFont boldFont = withSize(font(), 9, true);
    struct ResultColumn {
        const char* title;
        QString text;
        int x;
        const char* names[3];
        std::array<QLabel*, 3>& labels;
    };
    for (const ResultColumn& c :
         {ResultColumn{"StaticText56",
                       qs(SprachModul::WinStaticText56()),
                       850,
                       {"STTotalGesamtMBit", "STTotalGesamtMB", "STTotalGesamtGB"},
                       usedLabels},
          ResultColumn{"StaticText60",
                       qs(SprachModul::WinStaticText60()),
                       950,
                       {"STTotalFreiMBit", "STTotalFreiMB", "STTotalFreiGB"},
                       freeLabels}}) {
        labelIn(g, QRect(c.x - 16, 649, 102, 14), c.title, c.text, right)->setFont(boldFont);
        for (int u = 0; u < 3; ++u) {
            QLabel* l = labelIn(g, QRect(c.x - 16, valueTops[u], 102, 14), c.names[u],
                                placeholders[u], right);
            l->setFont(fittedFont(boldFont, QStringLiteral("99999.99 MBit"), 86));
            c.labels[static_cast<std::size_t>(u)] = l;
        }
    }
    // The layer-break group repeats the utilisation under its own bar.
    STAuslastungProzent2 = layerBreakPanel_->STAuslastungProzent2;
}

void Window1::buildFloatingPopups() {
    auto make = [this](const char* name, int width) {
        auto* c = new QComboBox(content_);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(-180, 0, width, 16);
        return c;
    };
    PopupContentType = make("PopupContentType", 120);
    for (int k = 0; k < catalog::kContentTypeCount; ++k)
        PopupContentType->addItem(qs(catalog::contentTypeName(k)));
    fitComboBox(PopupContentType, comboTexts(PopupContentType));
    // A little wider than the design's 173, so that the longest video types keep the window's
    // font; parked at -180 it still lies wholly out of view.
    PopUpVideoType = make("PopUpVideoType", 180);
    QStringList videoTexts;
    for (int k = 0; k < catalog::kVideoTypeCount; ++k) {
        if (catalog::isVideoSeparator(k)) {
            PopUpVideoType->insertSeparator(k);
            continue;
        }
        PopUpVideoType->addItem(qs(std::string(catalog::videoTypeText(k, model_.PAL))));
        for (bool pal : {true, false})
            videoTexts << qs(std::string(catalog::videoTypeText(k, pal)));
    }
    fitComboBox(PopUpVideoType, videoTexts);
    // Wider than the design's 120 as well: the Blu-ray entries keep their rates whole.
    PopUpAudioType = make("PopUpAudioType", 132);
    for (int k = 0; k < catalog::kAudioFormatCount; ++k)
        PopUpAudioType->addItem(qs(catalog::audioDisplayText(k)));
    fitComboBox(PopUpAudioType, comboTexts(PopUpAudioType));
}

ProjectDefaults Window1::loadPreferences() {
    if (!options_.readPreferences) return options_.preferences;
    return readStartPreferences(this, *prefsState_);
}

void Window1::OpenEmptyProject() {
    ProjectDefaults prefs = loadPreferences();
    prefs.decimalSeparator = report::localeDecimalSeparator();
    model_ = makeNewProject(prefs);

    buildRowFrame();
    buildTotals();
    buildFloatingPopups();
    editGestures_ = new EditGestures(this);
    rowWheel_ = new RowWheel(this);
    rowBuilder_ = new QTimer(this);
    rowBuilder_->setSingleShot(true);
    connect(rowBuilder_, &QTimer::timeout, this, [this] { buildPendingRows(); });
    controlsBuilt_ = true;

    {
        const QSignalBlocker b(DiscTypePopUp);
        DiscTypePopUp->setCurrentIndex(model_.controls.DiscTypePopUp);
    }
    CheckBoxPAL->setChecked(model_.PAL);
    CheckBoxNTSC->setChecked(!model_.PAL);
    showAll();
    SetBackdrop();

    if (options_.fitToScreen) BildschirmGroesseErmitteln();
    ResizingWindow();
    placeRows(); // builds the rows in view
    GroupBoxLayerbreak->hide();
    setWindowTitle(qs(SprachModul::txtEmptyCalculation()));
    editController_->projectReplaced();
    if (options_.rowsBuilt) options_.rowsBuilt();
}

void Window1::setProjectFilePath(const QString& path) {
    bAbsolutePath = path;
}

void Window1::onPrinterSetup() {
    DruckerEinrichten(this, *printSetup_);
}

void Window1::onPrint() {
    Drucken(this, *printSetup_, model_);
}

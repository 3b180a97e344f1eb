#pragma once
// A calculation window as the window tests and the window benchmarks want it, and its widgets
// found by their object names.
//
// makeWindow: built without the preferences file and without fitting it to the screen, with the
// given row count, owned by the caller, at the design size, not shown. showWindow: the same shown
// and active, with the program's own menu bar.

#include "app/app.h"
#include "app/menubar1.h"
#include "prefs/prefsfile.h"
#include "ui/controls/dragvaluefield.h"
#include "ui/controls/picturecanvas.h"
#include "ui/controls/valuefield.h"
#include "ui/document.h"
#include "ui/panels/assetrow.h"
#include "ui/window1.h"
#include "ui/windowlayout.h"

#include "ui/controls/pictureslider.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <type_traits>

namespace windowfixture {

// A private home for settings, preferences and recovery copies while the object lives:
// XDG_CONFIG_HOME (and XDG_DATA_HOME) point into a fresh folder and get their values back
// afterwards, also when a test stops early at a failed check.
class PrivateHome {
  public:
    PrivateHome() {
        for (Variable& v : variables_) {
            v.wasSet = qEnvironmentVariableIsSet(v.name);
            v.value = qgetenv(v.name);
            qputenv(v.name, folder_.path().toLocal8Bit());
        }
    }
    ~PrivateHome() {
        for (const Variable& v : variables_) {
            if (v.wasSet)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

  private:
    struct Variable {
        const char* name;
        bool wasSet = false;
        QByteArray value;
    };
    QTemporaryDir folder_;
    Variable variables_[2] = {{"XDG_CONFIG_HOME", false, {}}, {"XDG_DATA_HOME", false, {}}};
};

inline Window1::Options fixedOptions(int maxIndex) {
    Window1::Options o;
    o.readPreferences = false;
    o.fitToScreen = false;
    o.preferences = std::make_shared<PrefsState>();
    o.preferences->inEffect.maxIndex = maxIndex;
    return o;
}

inline std::unique_ptr<Window1> makeWindow(Window1::Options o) {
    auto w = std::make_unique<Window1>(std::move(o));
    // The caller owns the window.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // The offscreen screen is smaller than the design size; the tests want three rows in view.
    w->resizeContent(windowlayout::kDesignSize.width(), windowlayout::kDesignSize.height());
    return w;
}

inline std::unique_ptr<Window1> makeWindow(int maxIndex = ProjectModel::kDefaultMaxIndex) {
    return makeWindow(fixedOptions(maxIndex));
}

inline std::unique_ptr<Window1> showWindow(int maxIndex = ProjectModel::kDefaultMaxIndex,
                                           const QString& recoveryFolder = {}) {
    Window1::Options o = fixedOptions(maxIndex);
    o.recoveryFolder = recoveryFolder;
    auto* app = qobject_cast<App*>(qApp);
    if (!app) qFatal("showWindow needs the program's App as the application object");
    o.makeMenuBar = [app](Window1* w) { return app->makeMenuBar(w); };
    auto w = makeWindow(std::move(o));
    w->show();
    w->resizeContent(windowlayout::kDesignSize.width(), windowlayout::kDesignSize.height());
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("window did not become active");
    return w;
}

// A widget under `root` by its object name. When there is none the test fails there and goes on
// with a stand-in of that kind (left to the end of the run), so that the other tests still run;
// a kind that has no stand-in ends the run.
template <typename T = QWidget> T* part(const QObject* root, const QString& name) {
    if (auto* p = root->findChild<T*>(name)) return p;
    const QByteArray message =
        QByteArray("no ") + T::staticMetaObject.className() + " named " + name.toUtf8();
    if constexpr (std::is_default_constructible_v<T>) {
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return new T;
    } else {
        qFatal("%s", message.constData());
    }
}

inline QWidget* content(const Window1& w) {
    return part(&w, QStringLiteral("windowContent"));
}

// A widget's place in the content area.
inline QRect inContent(const Window1& w, const QWidget* widget) {
    return QRect(widget->mapTo(content(w), QPoint(0, 0)), widget->size());
}

// Row i, built and showing the project (building the rows before it).
inline AssetRow* row(Window1& w, int i) {
    w.prepareRow(i);
    return part<AssetRow>(&w, QStringLiteral("row%1").arg(i));
}

template <typename T = QWidget> T* rowPart(Window1& w, int i, const char* name) {
    return part<T>(row(w, i), QString::fromLatin1(name));
}

// The parts of a drag field: the edit its value is typed in, and the strip over the value that
// takes the pointer.
inline ValueField* valueEdit(const DragValueField* field) {
    return part<ValueField>(field, QStringLiteral("valueEdit"));
}
inline QWidget* valueArea(const DragValueField* field) {
    return part(field, QStringLiteral("valueArea"));
}

// The controls of a row, by their object names in the row's form.
struct RowParts {
    AssetRow* panel;
    QLineEdit *count, *name, *maxRate;
    QLabel *contentType, *videoType;
    std::array<QLabel*, 8> audioLabels;
    // The drag fields, the edits their values are typed in, and the strips over their values.
    DragValueField *duration, *average, *mixedAngle;
    ValueField *durationEdit, *averageEdit, *mixedAngleEdit;
    QWidget *durationArea, *averageArea, *mixedAngleArea;
    QComboBox *angles, *subpictures;
    QCheckBox *mixedAngleBox, *wideBox, *letterboxBox, *panScanBox, *layerBreakBox;
    PictureCanvas *lock, *light, *wideIcon, *letterboxIcon, *panScanIcon;
    PictureCanvas *minRateWarning, *subpictureWarning, *menuLimit4x3, *menuLimit16x9;
    QLabel *dvdPlusRMax, *minRate, *videoTrack, *audioTrack, *subsTrack, *totalTrack;

    QLabel* audio(int track) const { return audioLabels[static_cast<std::size_t>(track - 1)]; }
};

inline RowParts rowParts(Window1& w, int i) {
    AssetRow* r = row(w, i);
    const auto get = [r](const char* name) { return part(r, QString::fromLatin1(name)); };
    RowParts p{};
    p.panel = r;
    p.count = qobject_cast<QLineEdit*>(get("countField"));
    p.name = qobject_cast<QLineEdit*>(get("nameField"));
    p.maxRate = qobject_cast<QLineEdit*>(get("maxRateField"));
    p.contentType = qobject_cast<QLabel*>(get("contentTypeLabel"));
    p.videoType = qobject_cast<QLabel*>(get("videoTypeLabel"));
    for (int k = 1; k <= 8; ++k)
        p.audioLabels[static_cast<std::size_t>(k - 1)] =
            part<QLabel>(r, QStringLiteral("audioLabel%1").arg(k));
    p.duration = qobject_cast<DragValueField*>(get("durationField"));
    p.average = qobject_cast<DragValueField*>(get("averageRateField"));
    p.mixedAngle = qobject_cast<DragValueField*>(get("mixedAngleDurationField"));
    p.durationEdit = valueEdit(p.duration);
    p.averageEdit = valueEdit(p.average);
    p.mixedAngleEdit = valueEdit(p.mixedAngle);
    p.durationArea = valueArea(p.duration);
    p.averageArea = valueArea(p.average);
    p.mixedAngleArea = valueArea(p.mixedAngle);
    p.angles = qobject_cast<QComboBox*>(get("anglesBox"));
    p.subpictures = qobject_cast<QComboBox*>(get("subpicturesBox"));
    p.mixedAngleBox = qobject_cast<QCheckBox*>(get("mixedAngleBox"));
    p.wideBox = qobject_cast<QCheckBox*>(get("wideBox"));
    p.letterboxBox = qobject_cast<QCheckBox*>(get("letterboxBox"));
    p.panScanBox = qobject_cast<QCheckBox*>(get("panScanBox"));
    p.layerBreakBox = qobject_cast<QCheckBox*>(get("layerBreakBox"));
    p.lock = qobject_cast<PictureCanvas*>(get("lockIcon"));
    p.light = qobject_cast<PictureCanvas*>(get("lightIcon"));
    p.wideIcon = qobject_cast<PictureCanvas*>(get("wideIcon"));
    p.letterboxIcon = qobject_cast<PictureCanvas*>(get("letterboxIcon"));
    p.panScanIcon = qobject_cast<PictureCanvas*>(get("panScanIcon"));
    p.minRateWarning = qobject_cast<PictureCanvas*>(get("minRateWarning"));
    p.subpictureWarning = qobject_cast<PictureCanvas*>(get("subpictureWarning"));
    p.menuLimit4x3 = qobject_cast<PictureCanvas*>(get("menuLimit4x3Sign"));
    p.menuLimit16x9 = qobject_cast<PictureCanvas*>(get("menuLimit16x9Sign"));
    p.dvdPlusRMax = qobject_cast<QLabel*>(get("dvdPlusRMaxLabel"));
    p.minRate = qobject_cast<QLabel*>(get("minRateLabel"));
    p.videoTrack = qobject_cast<QLabel*>(get("videoTrackLabel"));
    p.audioTrack = qobject_cast<QLabel*>(get("audioTrackLabel"));
    p.subsTrack = qobject_cast<QLabel*>(get("subsTrackLabel"));
    p.totalTrack = qobject_cast<QLabel*>(get("totalTrackLabel"));
    return p;
}

// The window's own controls (the settings bands, the frame of the rows, the bottom part and the
// floating menus), by their object names.
struct WindowParts {
    QLineEdit *projectName, *author;
    QComboBox* discType;
    QCheckBox *dvdPlusR, *pal, *ntsc;
    QLabel *capacityMbit, *capacityGb, *usableMbit, *usableMb, *usableGb;
    ValueField *discHeadroomPercent, *discHeadroomMbit, *dataRateHeadroom, *romData, *romData2;
    PictureSlider *discHeadroomSlider, *dataRateHeadroomSlider, *romDataSlider, *romData2Slider;
    QGroupBox *romData2Group, *totalsGroup, *layerBreakGroup;
    QWidget* layerBreakPanel;
    QScrollBar *rowScrollBar, *rowsSidewaysScrollBar, *groupsScrollBar;
    QPushButton *totalsTab, *layerBreakTab;
    QLabel *utilisation, *breakUtilisation;
    QComboBox *contentTypeMenu, *videoTypeMenu, *audioMenu;
};

inline WindowParts windowParts(const Window1& w) {
    const auto get = [&w](const char* name) { return part(&w, QString::fromLatin1(name)); };
    WindowParts p{};
    p.projectName = qobject_cast<QLineEdit*>(get("projectNameField"));
    p.author = qobject_cast<QLineEdit*>(get("authorField"));
    p.discType = qobject_cast<QComboBox*>(get("discTypeBox"));
    p.dvdPlusR = qobject_cast<QCheckBox*>(get("dvdPlusRBox"));
    p.pal = qobject_cast<QCheckBox*>(get("palBox"));
    p.ntsc = qobject_cast<QCheckBox*>(get("ntscBox"));
    p.capacityMbit = qobject_cast<QLabel*>(get("capacityMbitLabel"));
    p.capacityGb = qobject_cast<QLabel*>(get("capacityGbLabel"));
    p.usableMbit = qobject_cast<QLabel*>(get("usableMbitLabel"));
    p.usableMb = qobject_cast<QLabel*>(get("usableMbLabel"));
    p.usableGb = qobject_cast<QLabel*>(get("usableGbLabel"));
    p.discHeadroomPercent = qobject_cast<ValueField*>(get("discHeadroomPercentField"));
    p.discHeadroomMbit = qobject_cast<ValueField*>(get("discHeadroomMbitField"));
    p.dataRateHeadroom = qobject_cast<ValueField*>(get("dataRateHeadroomField"));
    p.romData = qobject_cast<ValueField*>(get("romDataField"));
    p.romData2 = qobject_cast<ValueField*>(get("romData2Field"));
    p.discHeadroomSlider = qobject_cast<PictureSlider*>(get("discHeadroomSlider"));
    p.dataRateHeadroomSlider = qobject_cast<PictureSlider*>(get("dataRateHeadroomSlider"));
    p.romDataSlider = qobject_cast<PictureSlider*>(get("romDataSlider"));
    p.romData2Slider = qobject_cast<PictureSlider*>(get("romData2Slider"));
    p.romData2Group = qobject_cast<QGroupBox*>(get("romData2Group"));
    p.totalsGroup = qobject_cast<QGroupBox*>(get("totalsGroup"));
    p.layerBreakGroup = qobject_cast<QGroupBox*>(get("layerBreakGroup"));
    p.layerBreakPanel = get("layerBreakPanel");
    p.rowScrollBar = qobject_cast<QScrollBar*>(get("rowScrollBar"));
    p.rowsSidewaysScrollBar = qobject_cast<QScrollBar*>(get("rowsSidewaysScrollBar"));
    p.groupsScrollBar = qobject_cast<QScrollBar*>(get("groupsScrollBar"));
    p.totalsTab = qobject_cast<QPushButton*>(get("totalsTab"));
    p.layerBreakTab = qobject_cast<QPushButton*>(get("layerBreakTab"));
    p.utilisation = qobject_cast<QLabel*>(get("utilisationLabel"));
    p.breakUtilisation = qobject_cast<QLabel*>(get("breakUtilisationLabel"));
    p.contentTypeMenu = qobject_cast<QComboBox*>(get("contentTypeMenu"));
    p.videoTypeMenu = qobject_cast<QComboBox*>(get("videoTypeMenu"));
    p.audioMenu = qobject_cast<QComboBox*>(get("audioMenu"));
    return p;
}

// The items of the window's menus, by their object names.
struct Menus {
    MenuBar1* bar;
    QMenu *file, *edit, *window, *help, *openRecent;
    QAction *fileQuit, *fileNew, *fileOpen, *fileClose, *fileSave, *fileSaveAs, *filePageSetup,
        *filePrint;
    QAction *editUndo, *editRedo, *editCut, *editCopy, *editPaste, *editDelete, *editSelectAll;
    QAction *windowMinimize, *windowRestore, *helpHelp, *helpAbout, *helpPreferences;
};

inline Menus menus(const Window1& w) {
    const QWidget* bar = w.menuWidget();
    if (!bar) qFatal("the window has no menus");
    const auto menu = [bar](const char* name) {
        return part<QMenu>(bar, QString::fromLatin1(name));
    };
    const auto item = [bar](const char* name) {
        return part<QAction>(bar, QString::fromLatin1(name));
    };
    Menus m{};
    m.bar = qobject_cast<MenuBar1*>(w.menuWidget());
    m.file = menu("fileMenu");
    m.edit = menu("editMenu");
    m.window = menu("windowMenu");
    m.help = menu("helpMenu");
    m.openRecent = menu("fileOpenRecent");
    m.fileQuit = item("fileQuit");
    m.fileNew = item("fileNew");
    m.fileOpen = item("fileOpen");
    m.fileClose = item("fileClose");
    m.fileSave = item("fileSave");
    m.fileSaveAs = item("fileSaveAs");
    m.filePageSetup = item("filePageSetup");
    m.filePrint = item("filePrint");
    m.editUndo = item("editUndo");
    m.editRedo = item("editRedo");
    m.editCut = item("editCut");
    m.editCopy = item("editCopy");
    m.editPaste = item("editPaste");
    m.editDelete = item("editDelete");
    m.editSelectAll = item("editSelectAll");
    m.windowMinimize = item("windowMinimize");
    m.windowRestore = item("windowRestore");
    m.helpHelp = item("helpHelp");
    m.helpAbout = item("helpAbout");
    m.helpPreferences = item("helpPreferences");
    return m;
}

} // namespace windowfixture

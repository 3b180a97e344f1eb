// Makes the user guide's screenshots from the real window, so that they always show the program
// as it is built: quorvex-guide-shots FOLDER LANGUAGE EXAMPLE writes the window, its parts and its
// dialogs with the project EXAMPLE open, in LANGUAGE ("en" or "de"), as PNG files into FOLDER.
// The build runs it with the offscreen platform; nothing is read from or written to the user's
// preferences.

#include "app/app.h"
#include "app/menubar1.h"
#include "prefs/prefsfile.h"
#include "print/reportplan.h"
#include "print/reportrender.h"
#include "texts/sprachmodul.h"
#include "ui/commands/opensave.h"
#include "ui/preferences/prefswindow.h"
#include "ui/window1.h"
#include "ui/windowlayout.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

struct Shooter {
    QDir folder;
    bool ok = true;

    void save(const QPixmap& picture, const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (picture.isNull() || !picture.save(path, "PNG")) {
            std::fprintf(stderr, "quorvex-guide-shots: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    void save(QWidget* w, const char* name) {
        settle();
        save(w->grab(), name);
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

template <typename T = QObject> T* named(const QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// The dialog a menu item opened, by its object name, among the top-level windows.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// The first page of the printed report, drawn at twice its size.
QPixmap reportPage(const ProjectModel& m) {
    QImage page(2 * 595, 2 * 842, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(144 / 0.0254 + 0.5);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    const report::ReportPlan plan =
        report::buildReportPlan(m, report::printableHeightOf(page) - 72, report::reportDateText(),
                                report::textMeasureFor(page), report::localeDecimalSeparator());
    QPainter painter(&page);
    painter.translate(0, 2 * 36);
    report::renderPage(painter, plan.pages.at(0), report::defaultPicture);
    painter.end();
    return QPixmap::fromImage(page);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvex-guide-shots FOLDER LANGUAGE EXAMPLE\n");
        return 64;
    }
    App app(argc, argv);
    const QString language = QString::fromLocal8Bit(argv[2]);
    SprachModul::setLanguage(language.toStdString());
    QLocale::setDefault(
        QLocale(language == QLatin1String("de") ? QLocale::German : QLocale::English));
    Shooter shots{QDir(QString::fromLocal8Bit(argv[1]))};
    if (!shots.folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quorvex-guide-shots: cannot make %s\n", argv[1]);
        return 1;
    }

    Window1::Options options;
    options.readPreferences = false;
    options.fitToScreen = false;
    options.preferences = std::make_shared<PrefsState>();
    options.makeMenuBar = [&app](Window1* w) { return app.makeMenuBar(w); };
    auto window = std::make_unique<Window1>(std::move(options));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->resizeContent(windowlayout::kDesignSize.width(), windowlayout::kDesignSize.height());
    if (!window->openSave()->openFile(QString::fromLocal8Bit(argv[3]),
                                      OpenSave::Unsaved::Replace)) {
        std::fprintf(stderr, "quorvex-guide-shots: cannot open %s\n", argv[3]);
        return 1;
    }
    Window1& w = *window;
    shots.save(&w, "window.png");
    // The rows: from the column headings to the scroll bar below them.
    const int top = w.menuWidget()->height();
    shots.settle();
    // Three rows with a little room above the headings and the horizontal scroll bar below.
    constexpr int kAboveHeadings = 4, kBelowRows = 19, kRowsShown = 3;
    const int shotTop = top + windowlayout::kRowAreaTop - kAboveHeadings;
    const int shotBottom =
        top + windowlayout::kRowsTop + kRowsShown * windowlayout::kRowPitch + kBelowRows;
    shots.save(w.grab(QRect(QPoint(0, shotTop), QPoint(w.width() - 1, shotBottom - 1))),
               "rows.png");

    named<QAction>(&w, "editProjectNotes")->trigger();
    if (QWidget* notes = topLevel("projectNotesDialog")) {
        shots.save(notes, "notes.png");
        notes->close();
    } else {
        shots.ok = false;
    }

    named<QAction>(&w, "editCompareDiscs")->trigger();
    if (QWidget* compare = topLevel("CompareDiscsDialog")) {
        shots.save(compare, "compare.png");
        compare->close();
    } else {
        shots.ok = false;
    }

    named<QPushButton>(&w, "layerBreakTab")->click();
    // With the range in which the break may lie.
    if (auto* showBreak = named<QCheckBox>(&w, "showBreakBox");
        showBreak && !showBreak->isChecked())
        showBreak->click();
    QWidget* breakPanel = named<QWidget>(&w, "layerBreakPanel");
    shots.settle();
    shots.save(w.grab(QRect(breakPanel->mapTo(&w, QPoint(0, -20)),
                            QSize(breakPanel->width(), breakPanel->height() + 20))),
               "layerbreak.png");
    named<QPushButton>(&w, "totalsTab")->click();
    QWidget* totals = named<QWidget>(&w, "totalsGroup");
    shots.settle();
    shots.save(w.grab(QRect(totals->mapTo(&w, QPoint(0, -20)),
                            QSize(totals->width(), totals->height() + 20))),
               "totals.png");

    PrefsWindow* prefs = PrefsWindow::open(w.document(), w.decimalSeparator(), w.prefsState(), &w);
    if (QAction* videoPage = named<QAction>(prefs, "pageItem4")) videoPage->trigger();
    shots.save(prefs, "preferences.png");
    prefs->close();

    shots.save(reportPage(w.project()), "report.png");
    window.reset();
    return shots.ok ? 0 : 1;
}

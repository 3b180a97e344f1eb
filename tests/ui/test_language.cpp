// One language per window: every caption, heading, tab and menu of the calculation window and
// every page of the preferences window speaks English or German and nothing of the other; Qt's
// own texts follow the program's language when its translations are there; every menu and the
// menu bar give each item a mnemonic of its own.

#include "app/app.h"
#include "app/qttranslations.h"
#include "engine/edit.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/opensave.h"
#include "ui/dialogs/progresswindow.h"
#include "ui/editcontroller.h"
#include "ui/preferences/prefswindow.h"

#include "windowfixture.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

using namespace windowfixture;

namespace {

struct Language {
    explicit Language(const char* code) { SprachModul::setLanguage(code); }
    ~Language() { SprachModul::setLanguage("default"); }
};

// The texts of the tables that differ between the languages: a German window must show none of
// the English ones that are not also German, and the other way round.
QSet<QString> foreignTexts(bool german) {
    struct Pair {
        const char* en;
        const char* de;
    };
    static const Pair all[] = {
#define QVX_TEXT(name, en, de) {en, de},
#include "texts/sprachmodul_table.inc"
#undef QVX_TEXT
#define QVX_APP_TEXT(name, en, de) {en, de},
#include "texts/app_texts_table.inc"
#undef QVX_APP_TEXT
#define QVX_REPORT_TEXT(name, en, de) {en, de},
#include "texts/report_texts_table.inc"
#undef QVX_REPORT_TEXT
#define QVX_MEDIA_TEXT(name, en, de) {en, de},
#include "texts/media_texts_table.inc"
#undef QVX_MEDIA_TEXT
#define QVX_READER_TEXT(name, en, de) {en, de},
#include "texts/reader_texts_table.inc"
#undef QVX_READER_TEXT
#define QVX_CHECK_TEXT(name, en, de) {en, de},
#include "texts/check_texts_table.inc"
#undef QVX_CHECK_TEXT
    };
    QSet<QString> english, germanTexts;
    for (const Pair& p : all) {
        if (*p.en) english << QString::fromUtf8(p.en);
        if (*p.de) germanTexts << QString::fromUtf8(p.de);
    }
    // A word both languages use ("Audio", "Video") is nobody's foreign text.
    return german ? english - germanTexts : germanTexts - english;
}

// What a control shows: its caption, title or text, an item without its mnemonic mark.
QString shown(const QObject* o) {
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* m = qobject_cast<const QMenu*>(o)) return withoutMnemonic(m->title());
    if (auto* a = qobject_cast<const QAction*>(o)) return withoutMnemonic(a->text());
    return {};
}

// Every text under `root` a user can read: captions, titles, items of menus and pop-ups, list
// headings and window titles, each with where it stands.
QList<QPair<QString, QString>> everyText(const QWidget* root) {
    QList<QPair<QString, QString>> texts;
    const auto add = [&](const QObject* o, const QString& t) {
        if (!t.isEmpty()) texts.append({o->objectName(), t});
    };
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>()) widgets << w;
    for (const QWidget* w : widgets) {
        add(w, shown(w));
        if (w->isWindow()) add(w, w->windowTitle());
        for (const QAction* a : w->actions()) add(a, shown(a));
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
        if (auto* t = qobject_cast<const QTreeWidget*>(w))
            for (int i = 0; i < t->columnCount(); ++i) add(t, t->headerItem()->text(i));
    }
    return texts;
}

// A caption of the windows, in English and in German. With an object name the control of that
// name shows it; without one it stands somewhere in the window.
struct Caption {
    const char* name;
    const char* en;
    const char* de;
};

// The calculation window's labels, group titles, headings, tabs and menus.
const Caption kWindowCaptions[] = {
    {"projectGroup", "Project", "Projekt"},
    {"projectCaption", "Project:", "Projekt:"},
    {"authorCaption", "Author:", "Autor:"},
    {"discTypeGroup", "Disctype", "Disc-Typ"},
    {"tvStandardGroup", "Videostandard", "Videonorm"},
    {"discHeadroomGroup", "Disc-Headroom", "Disc-Reserve"},
    {"dataRateHeadroomGroup", "Datarate-Headroom", "Datenraten-Reserve"},
    {"romDataGroup", "ROM-DATA Side 1", "ROM-DATEN Seite 1"},
    {"romData2Group", "ROM-DATA Side 2", "ROM-DATEN Seite 2"},
    {"usableCaption", "usable", "nutzbar"},
    {"nameHeading", "Name", "Name"},
    {"anglesHeading", "Angles", "Winkel"},
    {"subtitlesHeading", "Subtitles", "Untertitel"},
    {"trackHeading", "Track", "Spur"},
    {"totalsTab", "Total", "Gesamt"},
    {"layerBreakTab", "Layerbreak", "Layerbreak"},
    {"totalsGroup", "Total", "Gesamt"},
    {"layerBreakGroup", "Layerbreak", "Layerbreak"},
    {"showBreakBox", "Show Layerbreak", "Layerbreak zeigen"},
    {"headroomTitle", "Headroom", "Reserve"},
    {"transitionTitle", "Transition", "Übergang"},
    {"subpictureTitle", "Subtitles", "Untertitel"},
    {"romTitle", "ROM-Data", "ROM-Daten"},
    {"usedTitle", "Used", "Belegt"},
    {"freeTitle", "Free", "Frei"},
    {"fileMenu", "File", "Datei"},
    {"editMenu", "Edit", "Bearbeiten"},
    {"windowMenu", "Window", "Fenster"},
    {"helpMenu", "Help", "Hilfe"},
    {"fileOpenRecent", "Open Recent", "Zuletzt geöffnet"},
    {"fileSave", "Save", "Speichern"},
    {"fileSaveAs", "Save As...", "Speichern unter..."},
    {"filePageSetup", "Printer Setup...", "Seite einrichten..."},
    {"editUndo", "Undo", "Rückgängig"},
    {"editPaste", "Paste", "Einfügen"},
    {"editInsertRow", "Insert Row", "Zeile einfügen"},
    {"editFitToDisc", "Fit to Disc", "An Disc anpassen"},
    {"windowMinimize", "Move To Dock", "Minimieren"},
    {"helpAbout", "About Quorvex", "Über Quorvex"},
};

// The preferences window: its toolbar, buttons and the texts of its pages.
const Caption kPrefsCaptions[] = {
    {"pageItem1", "General", "Allgemein"},
    {"pageItem2", "Disc", "Disc"},
    {"pageItem3", "Audio", "Audio"},
    {"pageItem6", "Still-Menu", "Standbild-Menü"},
    {"restoreDefaultsButton", "Restore Defaults", "Standardwerte"},
    {"applyButton", "Apply", "Anwenden"},
    {"rowCountDefaultButton", "Default", "Standard"},
    {nullptr, "Content rows:", "Content-Zeilen :"},
    {nullptr, "rows", "Zeilen"},
    {nullptr, "For Future Use", "Für später geplant"},
    {nullptr, "The value can be changed in the program at any time.",
     "Der Wert kann zu jeder Zeit im Programm geändert werden."},
    {nullptr, "DVD +R video rate:", "DVD +R Video-Rate :"},
    {nullptr, "% of max. allowed video rate", "% von max. zul. Video-Rate"},
    {nullptr, "List of the preset audio formats", "Liste der voreingestellten Audio-Formate"},
    {nullptr, "No.", "Nr"},
    {nullptr, "Planned", "In Planung"},
    {nullptr, "Defaults", "Standardwerte"},
    {nullptr, "SD Video Subpicture", "SD Video-Untertitel"},
    {nullptr, "HD Slideshow", "HD Diashow"},
};

QStringList captionsMissing(const QWidget* root, const Caption* begin, const Caption* end,
                            bool german) {
    const QList<QPair<QString, QString>> texts = everyText(root);
    QStringList missing;
    for (const Caption* c = begin; c != end; ++c) {
        const QString expected = QString::fromUtf8(german ? c->de : c->en);
        if (c->name) {
            const QObject* o = root->findChild<QObject*>(QString::fromLatin1(c->name));
            if (!o) {
                missing << QStringLiteral("no control %1").arg(QLatin1String(c->name));
            } else if (shown(o) != expected) {
                missing << QStringLiteral("%1: \"%2\", not \"%3\"")
                               .arg(QLatin1String(c->name), shown(o), expected);
            }
        } else if (std::none_of(texts.begin(), texts.end(),
                                [&](const auto& t) { return t.second == expected; })) {
            missing << QStringLiteral("nowhere: \"%1\"").arg(expected);
        }
    }
    return missing;
}

QStringList foreignShown(const QWidget* root, bool german) {
    const QSet<QString> foreign = foreignTexts(german);
    QStringList found;
    for (const auto& [where, text] : everyText(root))
        if (foreign.contains(text)) found << QStringLiteral("%1: \"%2\"").arg(where, text);
    return found;
}

QString lines(const QStringList& l) {
    return l.join(QStringLiteral("\n  "));
}

// The letters of the mnemonics of `actions`, and the items without one.
QStringList mnemonicFaults(const QList<QAction*>& actions, const QString& where) {
    QStringList faults;
    QSet<QChar> seen;
    for (const QAction* a : actions) {
        if (!takesMnemonic(a) || !a->isVisible()) continue;
        const QChar c = mnemonicOf(a->text());
        if (c.isNull())
            faults << where + QStringLiteral(": \"%1\" has none").arg(a->text());
        else if (seen.contains(c))
            faults << where + QStringLiteral(": \"%1\" repeats %2").arg(a->text(), c);
        seen << c;
    }
    return faults;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() { QVERIFY(home_.isValid()); }

    void everyCaptionInTheWindowsLanguage_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("English") << QByteArray("default");
        QTest::newRow("German") << QByteArray("de");
    }

    // An opened project, every menu opened once, the preferences window and the loading window.
    void everyCaptionInTheWindowsLanguage() {
        QFETCH(QByteArray, language);
        const Language lang(language.constData());
        const bool german = language == "de";
        auto w = showWindow();
        QVERIFY(w->openSave()->openFile(
            QStringLiteral(QUORVEX_SOURCE_DIR "/resources/examples/feature-film-dvd9.qvxproj"),
            OpenSave::Unsaved::Replace));
        for (QMenu* m : w->menuWidget()->findChildren<QMenu*>()) emit m->aboutToShow();

        QStringList faults = captionsMissing(w.get(), std::begin(kWindowCaptions),
                                             std::end(kWindowCaptions), german);
        faults << foreignShown(w.get(), german);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));

        PrefsWindow* prefs =
            PrefsWindow::open(w->document(), w->decimalSeparator(), w->prefsState(), w.get());
        QVERIFY(prefs);
        faults =
            captionsMissing(prefs, std::begin(kPrefsCaptions), std::end(kPrefsCaptions), german);
        faults << foreignShown(prefs, german);
        prefs->close();
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));

        const ProgressWindow loading(ProgressWindow::Kind::Load, w.get());
        QCOMPARE(loading.windowTitle(),
                 german ? QStringLiteral("Einen Moment bitte, lade die Datei")
                        : QStringLiteral("One moment please, loading the file"));
        // The lock and the light explain themselves, in the window's language.
        const RowParts r = rowParts(*w, 0);
        for (const QWidget* icon : {static_cast<QWidget*>(r.lock), static_cast<QWidget*>(r.light)})
            QVERIFY2(icon->toolTip().startsWith(german ? QStringLiteral("Schloss offen")
                                                       : QStringLiteral("Lock open")) ||
                         icon->toolTip().startsWith(german ? QStringLiteral("Licht an")
                                                           : QStringLiteral("Light On")),
                     qPrintable(icon->toolTip()));
        QVERIFY(!r.lock->toolTip().contains(u'\r') && r.light->toolTip().contains(u'\n'));
    }

    // In German, Qt's own buttons and the key names in menus are German; without the
    // translations (or in English) they stay English and nothing else changes.
    void qtSpeaksTheProgramsLanguage() {
        const QKeySequence save(QStringLiteral("Ctrl+S"));
        QCOMPARE(installQtTranslations(*qApp, "default"), nullptr);
        QCOMPARE(installQtTranslations(*qApp, "de", home_.filePath(QStringLiteral("none"))),
                 nullptr);
        QCOMPARE(save.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+S"));

        QTranslator* german = installQtTranslations(*qApp, "de");
        QVERIFY2(german, "Qt's German translations (qt6-translations-l10n) are not installed");
        QCOMPARE(save.toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCoreApplication::removeTranslator(german);
        delete german;
        QCOMPARE(save.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+S"));
    }

    void menusHaveMnemonicsOfTheirOwn_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QStringList>("bar");
        QTest::newRow("English") << QByteArray("default")
                                 << QStringList{"&File", "&Edit", "&Window", "&Help"};
        QTest::newRow("German") << QByteArray("de")
                                << QStringList{"&Datei", "&Bearbeiten", "&Fenster", "&Hilfe"};
    }

    // Also after the texts change: the Undo item names its step, the Window menu the file.
    void menusHaveMnemonicsOfTheirOwn() {
        QFETCH(QByteArray, language);
        QFETCH(QStringList, bar);
        const Language lang(language.constData());
        auto w = showWindow();
        const Menus m = menus(*w);
        QStringList titles;
        for (const QAction* a : m.bar->actions()) titles << a->text();
        QCOMPARE(titles, bar);
        const auto check = [&](const QString& state) {
            QStringList faults = mnemonicFaults(m.bar->actions(), state + " bar");
            for (QMenu* menu : w->menuWidget()->findChildren<QMenu*>()) {
                emit menu->aboutToShow();
                faults << mnemonicFaults(menu->actions(), state + " " + menu->objectName());
            }
            QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
        };
        check(QStringLiteral("new"));
        w->edits().apply(Edit::discType(3));
        QVERIFY(w->openSave()->openFile(
            QStringLiteral(QUORVEX_SOURCE_DIR "/resources/examples/slideshow-dvd5.xml"),
            OpenSave::Unsaved::Replace));
        w->edits().apply(Edit::discType(2));
        check(QStringLiteral("edited"));
        QCOMPARE(withoutMnemonic(m.windowRestore->text()), QStringLiteral("slideshow-dvd5.xml"));
    }

    // The rule on a menu of its own: word starts first, a letter marked by hand kept, an
    // ampersand of the text never a mnemonic, an earlier item making room for a later one, and a
    // second pass keeping what it chose.
    void mnemonicRule() {
        QMenu menu;
        const QStringList texts = {"Save", "Save As...", "&Print", "Salt && Pepper",
                                   "Page", "1 2 3",      "Sap"};
        for (const QString& t : texts) menu.addAction(t);
        menu.addSeparator();
        assignMnemonics(&menu);
        QStringList got;
        for (const QAction* a : menu.actions())
            if (!a->isSeparator()) got << a->text();
        const QStringList expected = {"Sa&ve", "Save &As...", "&Print", "Sa&lt && Pepper",
                                      "Pa&ge", "&1 2 3",      "&Sap"};
        // "Sap" has no letter of its own: "Save" gives up its first choice for it.
        QCOMPARE(got, expected);
        assignMnemonics(&menu);
        got.clear();
        for (const QAction* a : menu.actions())
            if (!a->isSeparator()) got << a->text();
        QCOMPARE(got, expected);
        QCOMPARE(withoutMnemonic(QStringLiteral("Sa&lt && Pepper")),
                 QStringLiteral("Salt && Pepper"));
        QCOMPARE(mnemonicOf(QStringLiteral("Salt && &Pepper")), QChar(u'p'));
        QVERIFY(mnemonicOf(QStringLiteral("Salt && Pepper")).isNull());
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestLanguage t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_language.moc"

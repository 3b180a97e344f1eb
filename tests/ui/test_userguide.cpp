// Help > Quorvex Help: where the guide is found (the build tree, an installation, the English
// page for a language without one), the page handed to the desktop's browser, the program's own
// window where no browser takes it, and the guide the build made: both languages, every picture
// a page shows present.

#include "windowfixture.h"

#include "app/app.h"
#include "texts/sprachmodul.h"
#include "ui/commands/userguide.h"
#include "ui/dialogs/helpwindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace windowfixture;

// Registered below with QDesktopServices::setUrlHandler for file URLs. The desktop services call
// the handler through the method name "open", so it has to be a slot. Every URL handed over is
// appended in call order, which lets a test count how many pages went out and check the last one.
class PageCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.append(url); }
};

namespace {

// Creates the parent folders first, so a page can be written at any depth under a temporary
// folder. A file that cannot be opened, or a short write, ends the whole run through qFatal rather
// than failing a single check.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write");
}

// Returns the first visible HelpWindow among the top-level widgets, or null when there is none. A
// help window that exists but is hidden counts as none.
HelpWindow* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) return h;
    return nullptr;
}

} // namespace

// dir_ is created once for the test object and shared by every test function. Files written into
// it stay until the object goes.
class TestUserGuide : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;

    QString at(const QString& relative) const { return dir_.filePath(relative); }

  private slots:
    // Runs after each test function. It drops the file handler, so a later test that sets none
    // reaches the real desktop path again. It also deletes every visible help window; the loop
    // asks afresh each time because a deletion changes the list of top-level widgets.
    void cleanup() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        while (HelpWindow* h = helpWindow()) delete h;
    }

    // The build tree keeps bin/ and guide/ side by side; an installation has bin/ and
    // share/quorvex/guide.
    void theGuideIsFoundBesideTheProgramAndInstalled() {
        // For prefix/bin this yields exactly two folders, the sibling guide folder first and the
        // installed one second. The "the build tree first" row of the next test depends on that
        // order.
        const QStringList folders = guideFolders(at(QStringLiteral("prefix/bin")));
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.at(0), QDir::cleanPath(at(QStringLiteral("prefix/guide"))));
        QCOMPARE(folders.at(1), QDir::cleanPath(at(QStringLiteral("prefix/share/quorvex/guide"))));
    }

    void thePageFollowsTheLanguage_data() {
        QTest::addColumn<QStringList>("pages"); // under the temporary folder
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected"); // empty: none found
        const QString build = QStringLiteral("prefix/guide/");
        const QString installed = QStringLiteral("prefix/share/quorvex/guide/");
        QTest::newRow("English in the build tree")
            << QStringList{build + "en/index.html", build + "de/index.html"} << "en"
            << build + "en/index.html";
        QTest::newRow("German in the build tree")
            << QStringList{build + "en/index.html", build + "de/index.html"} << "de"
            << build + "de/index.html";
        QTest::newRow("installed only")
            << QStringList{installed + "de/index.html"} << "de" << installed + "de/index.html";
        QTest::newRow("the build tree first")
            << QStringList{build + "en/index.html", installed + "en/index.html"} << "en"
            << build + "en/index.html";
        QTest::newRow("German missing: English")
            << QStringList{installed + "en/index.html"} << "de" << installed + "en/index.html";
        // Only a file counts as the page. A folder that merely carries the page's name is passed
        // over, and with nothing else present the result is empty.
        QTest::newRow("a folder named as the page is no page")
            << QStringList{build + "en/index.html/x"} << "en" << QString();
        QTest::newRow("no guide") << QStringList{} << "en" << QString();
    }
    void thePageFollowsTheLanguage() {
        QFETCH(QStringList, pages);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // Each data row gets its own temporary tree, so no row sees the pages another row wrote.
        QTemporaryDir tree;
        for (const QString& p : pages) writeFile(tree.filePath(p), "<html></html>");
        const QString found =
            guideIndexPage(guideFolders(tree.filePath(QStringLiteral("prefix/bin"))), language);
        // An empty expectation means no page was found. Any other expectation is compared as an
        // absolute path, the form in which the page is returned.
        QCOMPARE(found, expected.isEmpty() ? QString()
                                           : QFileInfo(tree.filePath(expected)).absoluteFilePath());
    }

    // The guide the build made lies beside bin/, in both languages, with every picture its pages
    // show.
    void theBuiltGuideIsCompleteInBothLanguages() {
        // Reads the guide lying beside the test program's own folder, so this check depends on the
        // build having produced the guide there.
        for (const char* language : {"en", "de"}) {
            const QString page =
                guideIndexPage(guideFolders(QCoreApplication::applicationDirPath()),
                               QString::fromLatin1(language));
            QVERIFY2(page.endsWith(QStringLiteral("/%1/index.html").arg(QLatin1String(language))),
                     qPrintable(page));
            QFile f(page);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            int pictures = 0;
            // Matches only a double-quoted src written directly after "<img ". An image tag
            // written any other way is neither checked nor counted.
            QRegularExpressionMatchIterator it =
                QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html);
            while (it.hasNext()) {
                const QString picture = QFileInfo(page).dir().filePath(it.next().captured(1));
                // A picture that fails to load gives a null image of width 0, so requiring more
                // than 100 pixels catches both a missing file and a tiny one.
                QVERIFY2(QImage(picture).width() > 100, qPrintable(picture));
                ++pictures;
            }
            QVERIFY(pictures >= 8);
            // The stylesheet lies one folder above the language folders, and both languages use
            // the same one.
            QVERIFY(
                QFileInfo::exists(QFileInfo(page).dir().filePath(QStringLiteral("../guide.css"))));
        }
    }

    void theMenuItemHandsThePageToTheBrowser() {
        PageCatcher catcher;
        // From here on, file URLs go to catcher.open instead of the desktop's browser.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        auto w = showWindow();
        menus(*w).helpHelp->trigger();
        QCOMPARE(catcher.opened.size(), 1);
        const QUrl page = catcher.opened.first();
        QVERIFY(page.isLocalFile());
        QVERIFY(page.toLocalFile().endsWith(QStringLiteral("/en/index.html")));
        QVERIFY(!helpWindow());

        // In German the German page.
        SprachModul::setLanguage("de");
        // The language is set back right after the trigger, so the tests that follow start in the
        // default language.
        menus(*w).helpHelp->trigger();
        SprachModul::setLanguage("default");
        QCOMPARE(catcher.opened.size(), 2);
        QVERIFY(catcher.opened.last().toLocalFile().endsWith(QStringLiteral("/de/index.html")));
    }

    // Where the desktop has no browser for the page, the guide opens in the program's own
    // window.
    void withoutABrowserTheGuideOpensInAWindow() {
        auto w = showWindow();
        QList<QUrl> offered;
        // The second argument decides whether a page was taken. Returning false reports that no
        // browser took it, which makes openUserGuide open its own window. The lambda also records
        // each URL it was offered.
        const GuideOpening opening = openUserGuide(w.get(), [&offered](const QUrl& url) {
            offered.append(url);
            return false;
        });
        QCOMPARE(offered.size(), 1);
        QVERIFY(opening.window);
        QCOMPARE(helpWindow(), opening.window);
        QCOMPARE(opening.window->page(), opening.page);
        QCOMPARE(opening.page, offered.first());
        QCOMPARE(opening.window->windowTitle(), QStringLiteral("Quorvex Help"));
        auto* browser = part<QTextBrowser>(opening.window, QStringLiteral("guideBrowser"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Rows and their limits")));
    }

    void theWindowFollowsTheGuidesOwnLinks() {
        writeFile(at(QStringLiteral("g/en/index.html")),
                  "<html><body><a href=\"second.html#part\">next</a> first page</body></html>");
        writeFile(at(QStringLiteral("g/en/second.html")),
                  "<html><body><h2 id=\"part\">Second page</h2></body></html>");
        // Built on the stack without a parent, so the window goes at the end of this function and
        // cleanup() never finds it.
        HelpWindow window(QUrl::fromLocalFile(at(QStringLiteral("g/en/index.html"))), nullptr);
        auto* browser = part<QTextBrowser>(&window, QStringLiteral("guideBrowser"));
        // Emitting anchorClicked acts as a click on the link. The relative link is resolved
        // against the page being shown, and the window's page follows it to second.html.
        emit browser->anchorClicked(QUrl(QStringLiteral("second.html#part")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Second page")));
        QCOMPARE(window.page().fileName(), QStringLiteral("second.html"));
        // backward() goes through the browser's own history, back to the first page.
        browser->backward();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("first page")));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestUserGuide test;
    // Records this source file's path, which QFINDTESTDATA uses to find files relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_userguide.moc"

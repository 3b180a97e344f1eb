// Small things a user meets: the row limit on Insert and Append Row, Escape on the About window,
// a file that fails to open, the Open dialog's file types, the text items of the Edit menu, and
// the one configuration folder.

#include "opensavefixture.h"

#include "app/aboutwindow.h"
#include "app/app.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/recentfiles.h"
#include "ui/preferences/programsettings.h"

#include <QClipboard>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace opensavefixture;

class TestFrictions : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
    }
    void init() { script().reset(); }

    // At 100 rows Insert and Append Row are greyed out and say why; one row less, they work.
    void rowLimitGreysOutInsertAndAppend() {
        auto w = showWindow(ProjectModel::kMaxRowIndex);
        QAction* insert = w->findChild<QAction*>(QStringLiteral("editInsertRow"));
        QAction* append = w->findChild<QAction*>(QStringLiteral("editAppendRow"));
        QVERIFY(insert && append);
        emit menus(*w).edit->aboutToShow();
        for (QAction* a : {insert, append}) {
            QVERIFY(!a->isEnabled());
            QCOMPARE(a->statusTip(), QStringLiteral("A calculation holds at most 100 rows."));
            QCOMPARE(a->toolTip(), a->statusTip());
        }
        QVERIFY(menus(*w).edit->toolTipsVisible());

        w->findChild<QAction*>(QStringLiteral("editDeleteRow"))->trigger();
        QCOMPARE(w->model().rowCount(), 99);
        for (QAction* a : {insert, append}) {
            QVERIFY(a->isEnabled());
            QVERIFY(a->statusTip().isEmpty());
        }
        append->trigger();
        QCOMPARE(w->model().rowCount(), 100);
        QVERIFY(!insert->isEnabled() && !append->isEnabled());
        QVERIFY(!insert->statusTip().isEmpty());
    }

    void escapeClosesTheAboutWindow() {
        QPointer<AboutWindow> about = new AboutWindow;
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(about.isNull());
    }

    // The message names the file and carries what the command line says about the cause.
    void failedOpenNamesTheFileAndTheCause_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("cause");
        QTest::newRow("not well-formed") << fixture("not-well-formed.qvxproj") << QString();
        QTest::newRow("no such file")
            << QStringLiteral("/nonexistent/plan.qvxproj") << "No such file or directory";
    }
    void failedOpenNamesTheFileAndTheCause() {
        QFETCH(QString, file);
        QFETCH(QString, cause);
        auto w = editfixture::openWindow();
        QVERIFY(!openThroughMenu(*w, file));
        QCOMPARE(script().messages.size(), 1);
        const QString message = script().messages[0];
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
        // The command line's words for the failure are all there.
        const auto read = OpenSaveProject::readProjectFile(file.toStdString());
        QVERIFY(!read.ok());
        QVERIFY(!read.error.detail.empty());
        QVERIFY2(message.contains(QString::fromStdString(read.error.detail)), qPrintable(message));
        if (!cause.isEmpty()) QVERIFY2(message.contains(cause), qPrintable(message));
        QVERIFY(message.startsWith(QStringLiteral("Error while loading File")));
    }

    // Chosen first, the Open dialog's file type shows calculations of both forms and nothing
    // else.
    void openDialogFirstShowsBothForms() {
        const QStringList filters = OpenSave::openFilters();
        QCOMPARE(filters.size(), 4);
        QTemporaryDir folder;
        for (const char* name : {"plan.qvxproj", "plan.xml", "notes.txt", "other.qvxproj"})
            QVERIFY(writeAll(folder.filePath(QLatin1String(name)), "x"));
        // The patterns between the parentheses, as the dialog reads them.
        const auto listed = [&](const QString& filter) {
            const QString inner = filter.section(u'(', -1).section(u')', 0, 0);
            QDir d(folder.path());
            d.setNameFilters(inner.split(u' ', Qt::SkipEmptyParts));
            d.setFilter(QDir::Files);
            d.setSorting(QDir::Name);
            return d.entryList();
        };
        QCOMPARE(listed(filters[0]), QStringList({"other.qvxproj", "plan.qvxproj", "plan.xml"}));
        QCOMPARE(listed(filters[1]), QStringList({"other.qvxproj", "plan.qvxproj"}));
        QCOMPARE(listed(filters[2]), QStringList({"plan.xml"}));
        QCOMPARE(listed(filters[3]).size(), 4);
    }

    // Cut, Copy and Paste follow what the focused field can take: a number field takes digits
    // from the clipboard but no letters, a read-only field gives copies only.
    void textItemsFollowWhatTheFieldTakes_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("paste");
        QTest::newRow("count, digits") << "countField" << true << "12" << true << true << true;
        QTest::newRow("count, letters") << "countField" << true << "ab" << true << true << false;
        QTest::newRow("count, no selection")
            << "countField" << false << "7" << false << false << true;
        QTest::newRow("count, no room") << "countField" << false << "123456" << false << false
                                        << true; // cut to the field's five digits, as typing is
        QTest::newRow("name, letters") << "nameField" << true << "ab" << true << true << true;
        QTest::newRow("name, empty clipboard")
            << "nameField" << true << "" << true << true << false;
        QTest::newRow("headroom, decimal")
            << "dataRateHeadroomField" << true << "1,5" << true << true << true;
        QTest::newRow("headroom, two lines")
            << "dataRateHeadroomField" << true << "1\n2" << true << true << false;
        QTest::newRow("maximum rate, read-only")
            << "maxRateField" << true << "12" << false << true << false;
    }
    void textItemsFollowWhatTheFieldTakes() {
        QFETCH(QString, field);
        QFETCH(bool, select);
        QFETCH(QString, clipboard);
        QFETCH(bool, cut);
        QFETCH(bool, copy);
        QFETCH(bool, paste);
        auto w = showWindow();
        row(*w, 0);
        auto* f = part<QLineEdit>(w.get(), field);
        f->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f->hasFocus());
        if (select)
            f->selectAll();
        else
            f->deselect();
        QApplication::clipboard()->setText(clipboard);
        const Menus m = menus(*w);
        emit m.edit->aboutToShow();
        QCOMPARE(m.editCut->isEnabled(), cut);
        QCOMPARE(m.editCopy->isEnabled(), copy);
        QCOMPARE(m.editPaste->isEnabled(), paste);
        QVERIFY(m.editPaste->isVisible());
        // A clipboard changed while the field keeps the focus counts at once.
        QApplication::clipboard()->setText(QString());
        QVERIFY(!m.editPaste->isEnabled());
    }

    // A number field takes a paste of digits through the menu, as the item promised.
    void pasteOfDigitsIntoACount() {
        auto w = showWindow();
        QLineEdit* count = rowParts(*w, 0).count;
        count->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(count->hasFocus());
        count->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("42"));
        menus(*w).editPaste->trigger();
        QCOMPARE(count->text(), QStringLiteral("42"));
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(w->model().row(0).AnzahlVideo, 42);
    }

    // The settings of older versions in Quorvex/ move into quorvex/, once, with nothing lost.
    void settingsMoveIntoTheOneFolder() {
        const windowfixture::PrivateHome home;
        const QString oldFile = home.filePath(QStringLiteral("Quorvex/Quorvex.conf"));
        QCOMPARE(oldProgramSettingsPath(), oldFile);
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Quorvex"))));
        const QString plan = home.filePath(QStringLiteral("plan.qvxproj"));
        {
            QSettings old(oldFile, QSettings::IniFormat);
            old.setValue(QStringLiteral("RecentFiles/files"), QStringList{plan});
        }
        QCOMPARE(RecentFiles::files(), QStringList{plan});
        const QString newFile = home.filePath(QStringLiteral("quorvex/quorvex.conf"));
        QCOMPARE(programSettingsPath(), newFile);
        QVERIFY(QFileInfo::exists(newFile));
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("Quorvex"))));
        // From now on the new file is the one: a change stays there.
        RecentFiles::clear();
        QCOMPARE(RecentFiles::files(), QStringList());
        QVERIFY(!QFileInfo::exists(oldFile));
    }

    // Where the new file is there already, the old one is left alone and not read.
    void newSettingsWinOverOldOnes() {
        const windowfixture::PrivateHome home;
        {
            QSettings old(oldProgramSettingsPath(), QSettings::IniFormat);
            old.setValue(QStringLiteral("RecentFiles/files"), QStringList{QStringLiteral("/a")});
            QSettings now(home.filePath(QStringLiteral("quorvex/quorvex.conf")),
                          QSettings::IniFormat);
            now.setValue(QStringLiteral("RecentFiles/files"), QStringList{QStringLiteral("/b")});
        }
        QCOMPARE(RecentFiles::files(), QStringList{QStringLiteral("/b")});
        QVERIFY(QFileInfo::exists(oldProgramSettingsPath()));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestFrictions t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_frictions.moc"

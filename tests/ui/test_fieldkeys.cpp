// The keys of the window's and the preferences window's fields: Ctrl+Z and Ctrl+Shift+Z undo a
// field's own typing first and otherwise go on to Edit > Undo and Redo; the preferences' fields
// take the cursor, selection, undo and clipboard keys, a paste only where typing could have made
// it, a double click selecting the whole value; the row count and DVD+R take a click and a typed
// value.

#include "editfixture.h"

#include "ui/editcontroller.h"
#include "ui/preferences/prefswindow.h"

#include <QClipboard>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;

namespace {

const QKeySequence kRedo(QStringLiteral("Ctrl+Shift+Z"));

void press(QWidget* w, const QKeySequence& keys) {
    QTest::keySequence(w, keys);
}

// A field of row 0 or of the settings, by its name; a drag field's value is typed into its edit.
QLineEdit* fieldNamed(Window1& w, const QString& name) {
    QWidget* f = row(w, 0)->findChild<QWidget*>(name);
    if (!f) f = content(w)->findChild<QWidget*>(name);
    if (auto* drag = qobject_cast<DragValueField*>(f)) return valueEdit(drag);
    return qobject_cast<QLineEdit*>(f);
}

PrefsWindow* openPrefs(Window1& w, int page) {
    PrefsWindow* p = PrefsWindow::open(w.document(), w.decimalSeparator(), w.prefsState(), &w);
    QApplication::setActiveWindow(p);
    if (!QTest::qWaitForWindowActive(p)) qWarning("preferences window did not become active");
    part<QStackedWidget>(p, QStringLiteral("pages"))->setCurrentIndex(page);
    return p;
}

// The first rate field of the video page, the page the window opens on.
QLineEdit* rateField(PrefsWindow* p) {
    return part<QLineEdit>(p, QStringLiteral("prfSubVideo4zu3Field"));
}

QWidget* focused() {
    return QApplication::focusWidget();
}

} // namespace

class TestFieldKeys : public QObject {
    Q_OBJECT
  private slots:
    void fields_data() {
        QTest::addColumn<QString>("field");
        for (const char* name : {"nameField", "countField", "durationField", "projectNameField",
                                 "authorField", "romDataField", "discHeadroomMbitField"})
            QTest::newRow(name) << name;
    }

    // The state after Insert, Append, Move or Delete Row: the focus in a field that has typed
    // nothing. Ctrl+Z is Edit > Undo, Ctrl+Shift+Z Edit > Redo.
    void undoFromAFieldWithNothingToUndo_data() { fields_data(); }
    void undoFromAFieldWithNothingToUndo() {
        QFETCH(QString, field);
        auto w = openWindow();
        w->edits().apply(Edit::choice(EditKind::Angles, 1, 3));
        QLineEdit* f = fieldNamed(*w, field);
        focusField(f);
        QTRY_VERIFY(f->hasFocus());
        press(f, QKeySequence::Undo);
        QCOMPARE(w->project().row(1).Angles, 1);
        press(f, kRedo);
        QCOMPARE(w->project().row(1).Angles, 3);
        QVERIFY(f->hasFocus());
    }

    // Typing first: the field takes back its own typing (and gives it again), and the window's
    // history is not touched; once the field has nothing left, the keys go to the window.
    void aFieldUndoesItsOwnTypingFirst_data() { fields_data(); }
    void aFieldUndoesItsOwnTypingFirst() {
        QFETCH(QString, field);
        auto w = openWindow();
        w->edits().apply(Edit::choice(EditKind::Angles, 1, 3));
        QLineEdit* f = fieldNamed(*w, field);
        focusField(f);
        const QString before = f->text();
        QTest::keyClicks(f, QStringLiteral("7"));
        QCOMPARE(f->text(), QStringLiteral("7"));
        press(f, QKeySequence::Undo);
        QCOMPARE(f->text(), before);
        QCOMPARE(w->project().row(1).Angles, 3);
        press(f, kRedo);
        QCOMPARE(f->text(), QStringLiteral("7"));
        QCOMPARE(w->project().row(1).Angles, 3);
        // Nothing of its own to undo after these: the keys reach the window's history.
        for (int k = 0; k < 10 && f->isUndoAvailable(); ++k) press(f, QKeySequence::Undo);
        QVERIFY(!f->isUndoAvailable());
        // The typing came to nothing, so the window's last step is the angles.
        press(f, QKeySequence::Undo);
        QCOMPARE(w->project().row(1).Angles, 1);
    }

    // The preferences' rate fields take the cursor and selection keys, their own undo and a
    // paste of what typing could have made (the spaces around it dropped); anything else pasted
    // leaves the field as it was.
    void prefsFieldKeys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        using K = QKeySequence;
        const K home(Qt::Key_Home), end(Qt::Key_End), left(Qt::Key_Left);
        const K shiftLeft(Qt::SHIFT | Qt::Key_Left), shiftHome(Qt::SHIFT | Qt::Key_Home);
        QTest::newRow("Home") << "2.34" << QList<K>{home} << ""
                              << "1"
                              << "12.34";
        QTest::newRow("End after Home") << "2.34" << QList<K>{home, end} << ""
                                        << "5"
                                        << "2.345";
        QTest::newRow("Ctrl+A") << "2.34" << QList<K>{K(K::SelectAll)} << ""
                                << "5"
                                << "5";
        QTest::newRow("Shift+Left twice") << "2.34" << QList<K>{shiftLeft, shiftLeft} << ""
                                          << "9"
                                          << "2.9";
        QTest::newRow("Shift+Home") << "2.34" << QList<K>{left, shiftHome} << ""
                                    << "7"
                                    << "74";
        // The typing is taken back as a whole: the value shown before it.
        QTest::newRow("Ctrl+Z of typing") << "2.34" << QList<K>{K(K::Undo)} << ""
                                          << ""
                                          << "";
        QTest::newRow("paste over a selection")
            << "2.34" << QList<K>{K(K::SelectAll), K(K::Paste)} << " 1,5 "
            << ""
            << "1,5";
        QTest::newRow("paste at the cursor") << "2.34" << QList<K>{home, K(K::Paste)} << "10"
                                             << ""
                                             << "102.34";
        QTest::newRow("a paste with letters is refused")
            << "2.34" << QList<K>{K(K::SelectAll), K(K::Paste)} << "12 MBit"
            << ""
            << "2.34";
    }

    void prefsFieldKeys() {
        QFETCH(QString, start);
        QFETCH(QList<QKeySequence>, keys);
        QFETCH(QString, clipboard);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto w = openWindow();
        PrefsWindow* p = openPrefs(*w, 3);
        QLineEdit* f = rateField(p);
        if (expected.isEmpty()) expected = f->text();
        focusField(f);
        // Typed, so that the field has typing of its own to undo (the last key of it).
        QTest::keyClicks(f, start);
        QGuiApplication::clipboard()->setText(clipboard);
        for (const QKeySequence& k : keys) press(f, k);
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), expected);
        p->close();
    }

    // A double click selects the whole value, so that typing replaces it (not only the part
    // between its separators: "2.34" and a 5 typed are 5, not 2534).
    void doubleClickSelectsTheWholeValue() {
        auto w = openWindow();
        PrefsWindow* p = openPrefs(*w, 3);
        QLineEdit* f = rateField(p);
        f->setText(QStringLiteral("2.34"));
        for (int x : {3, f->width() / 2, f->width() - 4}) {
            QTest::mouseDClick(f, Qt::LeftButton, {}, QPoint(x, f->height() / 2));
            QCOMPARE(f->selectedText(), QStringLiteral("2.34"));
        }
        QTest::keyClicks(f, QStringLiteral("5"));
        QCOMPARE(f->text(), QStringLiteral("5"));
        p->close();
    }

    // The row count and the DVD+R rate: a click, then a typed value replaces the whole value
    // and Return commits it; the value reached by Tab takes typing the same way.
    void liveSettingsTakeAClickThenTyping() {
        auto w = openWindow();
        PrefsWindow* p = openPrefs(*w, 0);
        auto* rows = part<DragValueField>(p, QStringLiteral("rowCountField"));
        QWidget* area = valueArea(rows);
        passTicks(doubleclick::intervalTicks() + 1);
        click(area);
        QTRY_VERIFY(area->hasFocus());
        // Each key goes where the focus then is.
        for (Qt::Key k : {Qt::Key_4, Qt::Key_2}) QTest::keyClick(focused(), k);
        QLineEdit* edit = valueEdit(rows);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("42"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(p->contentMaxIndex(), 41);
        QCOMPARE(rows->text(), QStringLiteral("42"));
        // Letters do not open it.
        area->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(area, QStringLiteral("x"));
        QVERIFY(edit->isHidden());

        part<QStackedWidget>(p, QStringLiteral("pages"))->setCurrentIndex(1);
        auto* percent = part<DragValueField>(p, QStringLiteral("dvdPlusRField"));
        QWidget* percentArea = valueArea(percent);
        // Shift+Tab from its Default button, which follows it.
        QWidget* byDefault = part(p, QStringLiteral("dvdPlusRDefaultButton"));
        byDefault->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(byDefault->hasFocus());
        QTest::keyClick(byDefault, Qt::Key_Backtab);
        QTRY_VERIFY(percentArea->hasFocus());
        for (Qt::Key k : {Qt::Key_7, Qt::Key_0}) QTest::keyClick(focused(), k);
        QTest::keyClick(valueEdit(percent), Qt::Key_Return);
        QCOMPARE(w->project().prfDVDplusRProzent, 70.0);
        p->close();
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestFieldKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fieldkeys.moc"

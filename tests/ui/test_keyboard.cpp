// The calculation window from the keyboard alone: the typed-value fields let the cursor and
// selection keys through, and the content-type, video-type and audio labels take the focus in
// the row's tab order, show it, and open their pop-up, whose choice is one undo step.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "ui/editcontroller.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace editfixture;

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// A field of row 0 or of the settings; a drag field's value is typed into its edit.
QLineEdit* fieldNamed(Window1& w, const QString& name) {
    QWidget* f = row(w, 0)->findChild<QWidget*>(name);
    if (!f) f = content(w)->findChild<QWidget*>(name);
    if (auto* drag = qobject_cast<DragValueField*>(f)) return valueEdit(drag);
    return qobject_cast<QLineEdit*>(f);
}

QLabel* labelNamed(Window1& w, int r, const QString& name) {
    return row(w, r)->findChild<QLabel*>(name);
}

QComboBox* popupFor(Window1& w, const QString& labelName) {
    if (labelName == QLatin1String("contentTypeLabel")) return windowParts(w).contentTypeMenu;
    if (labelName == QLatin1String("videoTypeLabel")) return windowParts(w).videoTypeMenu;
    return windowParts(w).audioMenu;
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class TestKeyboard : public QObject {
    Q_OBJECT
  private slots:
    // A value is selected and replaced from the keyboard: the cursor and selection keys reach
    // the field, and what is typed over a selection replaces it.
    void selectionKeysReachTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // Each starts with the cursor at the end of the field and nothing selected.
        struct Case {
            const char* name;
            const char* field;
            const char* start;
            Keys keys;
            const char* typed;
            const char* expected;
        };
        for (const Case& c : {
                 Case{"count: Ctrl+A", "countField", "123", {{Qt::Key_A, ctrl}}, "7", "7"},
                 Case{"count: Home", "countField", "123", {{Qt::Key_Home}}, "5", "5123"},
                 Case{"count: End after Left",
                      "countField",
                      "123",
                      {{Qt::Key_Left}, {Qt::Key_Left}, {Qt::Key_End}},
                      "4",
                      "1234"},
                 Case{"count: Shift+Left twice",
                      "countField",
                      "123",
                      {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
                      "9",
                      "19"},
                 Case{"count: Shift+Home",
                      "countField",
                      "123",
                      {{Qt::Key_Left}, {Qt::Key_Home, shift}},
                      "4",
                      "43"},
                 Case{"rate: Shift+Left",
                      "averageRateField",
                      "9.80",
                      {{Qt::Key_Left, shift}},
                      "5",
                      "9.85"},
                 Case{"rate: Ctrl+A", "averageRateField", "9.80", {{Qt::Key_A, ctrl}}, "7", "7"},
                 Case{"time: Home, Shift+Right twice",
                      "durationField",
                      "00:00:00",
                      {{Qt::Key_Home}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}},
                      "12",
                      "12:00:00"},
                 Case{"time: Shift+Home",
                      "durationField",
                      "00:00:00",
                      {{Qt::Key_Home, shift}},
                      "130",
                      "130"},
                 Case{"mixed-angle time: Ctrl+A",
                      "mixedAngleDurationField",
                      "00:00:00",
                      {{Qt::Key_A, ctrl}},
                      "5",
                      "5"},
                 Case{"setting: Ctrl+A",
                      "discHeadroomMbitField",
                      "1504.00",
                      {{Qt::Key_A, ctrl}},
                      "99",
                      "99"},
                 Case{"setting: Shift+End after Home",
                      "romDataField",
                      "250",
                      {{Qt::Key_Home}, {Qt::Key_End, shift}},
                      "1",
                      "1"},
                 // Keys that would change the text other than by typing digits stay out.
                 Case{"count: Ctrl+V is no paste",
                      "countField",
                      "123",
                      {{Qt::Key_V, ctrl}},
                      "4",
                      "1234"},
             })
            QTest::newRow(c.name) << c.field << c.start << c.keys << c.typed << c.expected;
    }

    void selectionKeysReachTheFields() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(Keys, keys);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto w = openWindow();
        // Two angles with a mixed-angle part, so that the mixed-angle field takes keys.
        w->edits().apply(Edit::choice(EditKind::Angles, 0, 2));
        w->edits().apply(Edit::check(EditKind::MixedAngle, 0, true));
        QLineEdit* e = fieldNamed(*w, field);
        QVERIFY(e);
        e->setText(start);
        focusField(e);
        e->deselect();
        e->setCursorPosition(int(e->text().size()));
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        for (const Key& k : keys) QTest::keyClick(e, k.key, k.modifiers);
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), expected);
    }

    // The labels stand in the row's tab order between the name and the duration, and the audio
    // tracks between the angles and the subtitles.
    void labelsStandInTheRowsTabOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("name to content type") << "nameField"
                                              << "contentTypeLabel";
        QTest::newRow("content type to video type") << "contentTypeLabel"
                                                    << "videoTypeLabel";
        QTest::newRow("video type to duration") << "videoTypeLabel"
                                                << "durationField";
        // With one angle the mixed-angle controls are disabled and skipped.
        QTest::newRow("angles to audio 1") << "anglesBox"
                                           << "audioLabel1";
        QTest::newRow("audio 4 to audio 5") << "audioLabel4"
                                            << "audioLabel5";
        QTest::newRow("audio 8 to subtitles") << "audioLabel8"
                                              << "subpicturesBox";
    }

    void labelsStandInTheRowsTabOrder() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto w = openWindow();
        // A drag field is reached through its edit.
        const auto stop = [&w](const QString& name) {
            QWidget* c = row(*w, 0)->findChild<QWidget*>(name);
            if (auto* drag = qobject_cast<DragValueField*>(c))
                return static_cast<QWidget*>(valueEdit(drag));
            return c;
        };
        QWidget* start = stop(from);
        QWidget* next = stop(to);
        QVERIFY(start && next);
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), start);
    }

    // Tab leads from the settings into the first row, from each row's last control to the next
    // row's first, and from the last row on to the tabs below; rows built late, after
    // scrolling, take their places in that order too.
    void tabWalksTheRowsInTheirOrder() {
        auto w = openWindow(99);
        for (int top : {0, 40, 97}) {
            windowParts(*w).rowScrollBar->setValue(top + 1);
            const RowParts rows[3] = {rowParts(*w, top), rowParts(*w, top + 1),
                                      rowParts(*w, top + 2)};
            const WindowParts p = windowParts(*w);
            QWidget* afterLast = top + 3 < w->rowCount()
                                     ? static_cast<QWidget*>(rowParts(*w, top + 3).light)
                                     : p.totalsTab;
            struct Step {
                int row; // the row to bring into view first
                QWidget *from, *to;
            };
            for (const Step& step : {Step{top, rows[0].panScanBox, rows[1].light},
                                     Step{top + 1, rows[1].panScanBox, rows[2].light},
                                     Step{top + 2, rows[2].panScanBox, afterLast},
                                     Step{0, p.romData, rowParts(*w, 0).light}}) {
                QWidget *from = step.from, *to = step.to;
                w->revealRow(step.row);
                from->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(QApplication::focusWidget(), from);
                QTest::keyClick(from, Qt::Key_Tab);
                QTRY_COMPARE(QApplication::focusWidget(), to);
            }
        }
    }

    // A focused label looks different, and looks as before once the focus has gone.
    void aFocusedLabelShowsItsFocus() {
        auto w = openWindow();
        QLabel* label = rowParts(*w, 0).contentType;
        const QImage rest = label->grab().toImage();
        label->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(label->hasFocus());
        QVERIFY(label->grab().toImage() != rest);
        rowParts(*w, 0).name->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!label->hasFocus());
        QCOMPARE(label->grab().toImage(), rest);
    }

    // Space, Return, Enter and Alt+Down open the label's pop-up over it; the choice made in the
    // list with the keyboard changes the row as a click does, as one undo step, and the label
    // keeps the focus.
    void keysOpenTheLabelsPopup_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("shown");
        QTest::newRow("content type, Space") << "contentTypeLabel" << 0 << int(Qt::Key_Space) << 0
                                             << int(catalog::kMotionMenu) << "Motion-Menu";
        QTest::newRow("video type, Return")
            << "videoTypeLabel" << 1 << int(Qt::Key_Return) << 0 << 8 << "HD MPEG-2 1920 x 1080i";
        QTest::newRow("audio 1, Alt+Down") << "audioLabel1" << 0 << int(Qt::Key_Down)
                                           << int(Qt::AltModifier) << 1 << "MPEG-1  64 kBit/s";
        QTest::newRow("audio 6, keypad Enter")
            << "audioLabel6" << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 11
            << "AC-3  448 kBit/s";
    }

    void keysOpenTheLabelsPopup() {
        QFETCH(QString, label);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, choice);
        QFETCH(QString, shown);
        auto w = openWindow();
        QLabel* l = labelNamed(*w, row, label);
        QComboBox* popup = popupFor(*w, label);
        QVERIFY(l);
        const QString before = l->text();
        l->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->hasFocus());
        QTest::keyClick(l, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QAbstractItemView* view = popup->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(popup->pos(), l->mapTo(popup->parentWidget(), QPoint(0, 0)) - QPoint(7, 0));
        view->setCurrentIndex(popup->model()->index(choice, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(l->text(), shown);
        QTRY_VERIFY(l->hasFocus());
        QUndoStack* undo = w->edits().undoStack();
        QCOMPARE(undo->count(), 1);
        undo->undo();
        QCOMPARE(l->text(), before);
    }

    // Other keys leave the pop-up closed; a label without the focus opens nothing.
    void otherKeysOpenNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << 0;
        QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier);
    }

    void otherKeysOpenNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto w = openWindow();
        QLabel* l = rowParts(*w, 0).contentType;
        l->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->hasFocus());
        QTest::keyClick(l, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QVERIFY(!windowParts(*w).contentTypeMenu->view()->isVisible());
        QCOMPARE(w->edits().undoStack()->count(), 0);
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestKeyboard t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_keyboard.moc"

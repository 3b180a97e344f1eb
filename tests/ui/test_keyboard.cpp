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

QLineEdit* fieldNamed(Window1& w, const QString& name) {
    if (auto* e = w.row(0)->findChild<QLineEdit*>(name)) return e;
    return w.content()->findChild<QLineEdit*>(name);
}

QLabel* labelNamed(Window1& w, int row, const QString& name) {
    return w.row(row)->findChild<QLabel*>(name);
}

QComboBox* popupFor(Window1& w, const QString& labelName) {
    if (labelName == QLatin1String("STContentType")) return w.PopupContentType;
    if (labelName == QLatin1String("STVideoType")) return w.PopUpVideoType;
    return w.PopUpAudioType;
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
                 Case{"count: Ctrl+A", "EditFieldAnzahl", "123", {{Qt::Key_A, ctrl}}, "7", "7"},
                 Case{"count: Home", "EditFieldAnzahl", "123", {{Qt::Key_Home}}, "5", "5123"},
                 Case{"count: End after Left",
                      "EditFieldAnzahl",
                      "123",
                      {{Qt::Key_Left}, {Qt::Key_Left}, {Qt::Key_End}},
                      "4",
                      "1234"},
                 Case{"count: Shift+Left twice",
                      "EditFieldAnzahl",
                      "123",
                      {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
                      "9",
                      "19"},
                 Case{"count: Shift+Home",
                      "EditFieldAnzahl",
                      "123",
                      {{Qt::Key_Left}, {Qt::Key_Home, shift}},
                      "4",
                      "43"},
                 Case{"rate: Shift+Left",
                      "EditFieldAvarage",
                      "9.80",
                      {{Qt::Key_Left, shift}},
                      "5",
                      "9.85"},
                 Case{"rate: Ctrl+A", "EditFieldAvarage", "9.80", {{Qt::Key_A, ctrl}}, "7", "7"},
                 Case{"time: Home, Shift+Right twice",
                      "EditFieldMinute",
                      "00:00:00",
                      {{Qt::Key_Home}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}},
                      "12",
                      "12:00:00"},
                 Case{"time: Shift+Home",
                      "EditFieldMinute",
                      "00:00:00",
                      {{Qt::Key_Home, shift}},
                      "130",
                      "130"},
                 Case{"mixed-angle time: Ctrl+A",
                      "EditFieldMinuteMixedAngle",
                      "00:00:00",
                      {{Qt::Key_A, ctrl}},
                      "5",
                      "5"},
                 Case{"setting: Ctrl+A",
                      "DiscHeadroomMbit",
                      "1504.00",
                      {{Qt::Key_A, ctrl}},
                      "99",
                      "99"},
                 Case{"setting: Shift+End after Home",
                      "RomDataValue",
                      "250",
                      {{Qt::Key_Home}, {Qt::Key_End, shift}},
                      "1",
                      "1"},
                 // Keys that would change the text other than by typing digits stay out.
                 Case{"count: Ctrl+V is no paste",
                      "EditFieldAnzahl",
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
        w->editController()->apply(Edit::choice(EditKind::Angles, 0, 2));
        w->editController()->apply(Edit::check(EditKind::MixedAngle, 0, true));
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
        QTest::newRow("name to content type") << "EditFieldName"
                                              << "STContentType";
        QTest::newRow("content type to video type") << "STContentType"
                                                    << "STVideoType";
        QTest::newRow("video type to duration") << "STVideoType"
                                                << "EditFieldMinute";
        // With one angle the mixed-angle controls are disabled and skipped.
        QTest::newRow("angles to audio 1") << "PopupAngles"
                                           << "STAudio1";
        QTest::newRow("audio 4 to audio 5") << "STAudio4"
                                            << "STAudio5";
        QTest::newRow("audio 8 to subtitles") << "STAudio8"
                                              << "PopupSubs";
    }

    void labelsStandInTheRowsTabOrder() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto w = openWindow();
        auto* start = w->row(0)->findChild<QWidget*>(from);
        auto* next = w->row(0)->findChild<QWidget*>(to);
        QVERIFY(start && next);
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), start);
    }

    // Tab leads from the settings into the rows in view, through them in their order, and on to
    // the tabs below; rows built late, after scrolling, take their places in that order too.
    void tabWalksTheRowsInViewInTheirOrder() {
        auto w = openWindow(99);
        for (int top : {0, 40, 97}) {
            w->ScrollBarVertical->setValue(top + 1);
            AssetRow* rows[3] = {w->row(top), w->row(top + 1), w->row(top + 2)};
            const QList<QWidget*> stops = {w->RomDataValue,    rows[0]->EditFieldAnzahl,
                                           rows[0]->PopupSubs, rows[1]->EditFieldAnzahl,
                                           rows[1]->PopupSubs, rows[2]->EditFieldAnzahl,
                                           rows[2]->PopupSubs, w->BBTabFakeLayerbreak};
            for (qsizetype k = 0; k + 1 < stops.size(); k += 2) {
                stops[k]->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(QApplication::focusWidget(), stops[k]);
                QTest::keyClick(stops[k], Qt::Key_Tab);
                QTRY_COMPARE(QApplication::focusWidget(), stops[k + 1]);
            }
        }
    }

    // A focused label looks different, and looks as before once the focus has gone.
    void aFocusedLabelShowsItsFocus() {
        auto w = openWindow();
        QLabel* label = w->row(0)->STContentType;
        const QImage rest = label->grab().toImage();
        label->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(label->hasFocus());
        QVERIFY(label->grab().toImage() != rest);
        w->row(0)->EditFieldName->setFocus(Qt::TabFocusReason);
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
        QTest::newRow("content type, Space") << "STContentType" << 0 << int(Qt::Key_Space) << 0
                                             << int(catalog::kMotionMenu) << "Motion-Menu";
        QTest::newRow("video type, Return")
            << "STVideoType" << 1 << int(Qt::Key_Return) << 0 << 8 << "HD MPEG-2 1920 x 1080i";
        QTest::newRow("audio 1, Alt+Down") << "STAudio1" << 0 << int(Qt::Key_Down)
                                           << int(Qt::AltModifier) << 1 << "MPEG-1  64 kBit/s";
        QTest::newRow("audio 6, keypad Enter")
            << "STAudio6" << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 11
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
        QCOMPARE(popup->pos(), l->mapTo(w->content(), QPoint(0, 0)) - QPoint(7, 0));
        view->setCurrentIndex(popup->model()->index(choice, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(l->text(), shown);
        QTRY_VERIFY(l->hasFocus());
        QUndoStack* undo = w->editController()->undoStack();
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
        QLabel* l = w->row(0)->STContentType;
        l->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(l->hasFocus());
        QTest::keyClick(l, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QVERIFY(!w->PopupContentType->view()->isVisible());
        QCOMPARE(w->editController()->undoStack()->count(), 0);
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestKeyboard t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_keyboard.moc"

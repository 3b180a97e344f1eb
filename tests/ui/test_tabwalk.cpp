// The calculation window from the keyboard alone, through every row: Tab and Shift+Tab reach
// every control of every row in order (rows out of view and rows not yet built included), each
// in view when it has the focus, and wrap at the ends; the lock, the include light and the aspect
// boxes toggle with Space; a control that is hidden, parked or out of view never holds the focus.

#include "editfixture.h"

#include "ui/controls/toggleicon.h"
#include "ui/editcontroller.h"

#include <QUndoStack>
#include <QtTest>

using namespace editfixture;

namespace {

// The row controls that take a turn, in their order, for a row as the walk test sets it up.
QStringList rowStops(int row, bool locked, bool mixedAngle) {
    QStringList names = {QStringLiteral("lightIcon"), QStringLiteral("lockIcon")};
    if (!locked) {
        names << QStringLiteral("countField") << QStringLiteral("nameField")
              << QStringLiteral("contentTypeLabel") << QStringLiteral("videoTypeLabel")
              << QStringLiteral("durationField") << QStringLiteral("averageRateField")
              << QStringLiteral("anglesBox");
        if (mixedAngle)
            names << QStringLiteral("mixedAngleBox") << QStringLiteral("mixedAngleDurationField");
        for (int k = 1; k <= 8; ++k) names << QStringLiteral("audioLabel%1").arg(k);
        names << QStringLiteral("subpicturesBox") << QStringLiteral("wideBox")
              << QStringLiteral("letterboxBox") << QStringLiteral("panScanBox");
    }
    for (QString& n : names) n = QStringLiteral("row%1/").arg(row) + n;
    return names;
}

// A control's name as "rowN/control" when it belongs to a row (a drag field's value edit by its
// field), and the row; -1 outside the rows.
QString stopName(const QWidget* w, int* rowOut = nullptr) {
    const QWidget* control = w;
    if (w->objectName() == QLatin1String("valueEdit")) control = w->parentWidget();
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (const auto* r = qobject_cast<const AssetRow*>(p)) {
            if (rowOut) *rowOut = r->index();
            return QStringLiteral("row%1/").arg(r->index()) + control->objectName();
        }
    if (rowOut) *rowOut = -1;
    return control->objectName();
}

// Whether a user sees the control: shown, inside the content, and for a row's control inside the
// row area: below the headings, above the bottom line, clear of the covers at both sides.
bool seen(Window1& w, const QWidget* c) {
    if (!c->isVisible()) return false;
    const QRect at = inContent(w, c);
    if (!content(w)->rect().contains(at)) return false;
    int row = -1;
    stopName(c, &row);
    if (row < 0) return true;
    const QRect headings = inContent(w, part(&w, QStringLiteral("rowHeadings")));
    const QRect bottom = inContent(w, part(&w, QStringLiteral("bottomLine")));
    for (const char* cover : {"leftCover", "rightCover"})
        if (at.intersects(inContent(w, part(&w, QString::fromLatin1(cover))))) return false;
    return at.top() > headings.bottom() && at.bottom() < bottom.top();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

} // namespace

class TestTabWalk : public QObject {
    Q_OBJECT
  private slots:
    // Over a 20-row project: from the first control, Tab visits every control of every row once,
    // in order, each seen when it has the focus, and comes back to the first; Shift+Tab walks the
    // same way back. A locked row offers its light and lock only; a row with angle streams its
    // mixed-angle controls too. At the design size, and at the smallest, where the rows and the
    // groups scroll sideways too.
    void tabVisitsEveryRowControlOnceInViewAndWraps_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << windowlayout::kDesignSize;
        QTest::newRow("smallest") << windowlayout::kMinSize;
    }

    void tabVisitsEveryRowControlOnceInViewAndWraps() {
        QFETCH(QSize, size);
        auto w = openWindow(19);
        w->resizeContent(size.width(), size.height());
        const int locked = 7, mixed = 5;
        w->edits().apply(Edit::choice(EditKind::Angles, mixed, 2));
        w->edits().apply(Edit::check(EditKind::MixedAngle, mixed, true));
        w->edits().apply(Edit::toggle(EditKind::Lock, locked));
        QCOMPARE(w->builtRowCount() < w->rowCount(), true);
        const int steps = w->edits().undoStack()->count();

        QStringList expected;
        for (int i = 0; i < w->rowCount(); ++i) expected << rowStops(i, i == locked, i == mixed);

        QLineEdit* first = windowParts(*w).projectName;
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), first);
        QStringList forward, rowsVisited;
        for (int k = 0; k < 2000 && (k == 0 || focused() != first); ++k) {
            QWidget* f = focused();
            QVERIFY2(f, "the focus went nowhere");
            QVERIFY2(seen(*w, f), qPrintable(stopName(f) + QStringLiteral(" not in view")));
            forward << stopName(f);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(focused(), first);
        for (const QString& s : forward)
            if (s.startsWith(QLatin1String("row"))) rowsVisited << s;
        QCOMPARE(rowsVisited, expected);

        // Back from the first control: the last one, and so on to the first again.
        QStringList backward;
        for (int k = 0; k < forward.size(); ++k) {
            QTest::keyClick(focused(), Qt::Key_Backtab);
            QVERIFY2(seen(*w, focused()), qPrintable(stopName(focused())));
            backward.prepend(stopName(focused()));
        }
        QCOMPARE(focused(), first);
        QCOMPARE(backward, forward);
        // Walking changed nothing.
        QCOMPARE(w->edits().undoStack()->count(), steps);
    }

    // The reproduction: click the name of row 2 and press Tab 17 times; the focus never rests on
    // a floating menu or on anything out of view, and two presses of Down then change no row
    // that is out of view.
    void keysNeverReachWhatIsNotSeen_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << windowlayout::kDesignSize;
        QTest::newRow("narrow and low") << QSize(760, 600);
    }

    void keysNeverReachWhatIsNotSeen() {
        QFETCH(QSize, size);
        auto w = openWindow();
        w->resizeContent(size.width(), size.height());
        const WindowParts p = windowParts(*w);
        QLineEdit* name = rowParts(*w, 2).name;
        w->revealRow(2);
        click(name);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(name));
        for (int k = 0; k < 17; ++k) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QWidget* f = focused();
            QVERIFY(f);
            for (QComboBox* menu : {p.contentTypeMenu, p.videoTypeMenu, p.audioMenu})
                QVERIFY(f != menu);
            QVERIFY2(seen(*w, f), qPrintable(stopName(f)));
        }
        const ProjectModel before = w->project();
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Down);
        for (int i = 0; i < w->rowCount(); ++i) {
            if (w->project().row(i) == before.row(i)) continue;
            // Only the row the focus is in may change, and it is in view.
            int row = -1;
            stopName(focused(), &row);
            QCOMPARE(i, row);
            QVERIFY(seen(*w, focused()));
        }
    }

    // A control that a smaller window puts out of view gives up the focus: a row hidden below
    // the bottom line, a box pushed under the right cover.
    void aControlLeavingTheViewLosesTheFocus() {
        auto w = openWindow();
        QLineEdit* name = rowParts(*w, 2).name;
        focusField(name);
        QTRY_VERIFY(name->hasFocus());
        w->resizeContent(windowlayout::kDesignSize.width(), 650);
        QVERIFY(!name->isVisible());
        QVERIFY(!name->hasFocus());
        QVERIFY(!focused() || seen(*w, focused()));

        w->resizeContent(windowlayout::kDesignSize.width(), windowlayout::kDesignSize.height());
        QCheckBox* panScan = rowParts(*w, 0).panScanBox;
        panScan->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(panScan->hasFocus());
        w->resizeContent(windowlayout::kMinSize.width(), windowlayout::kDesignSize.height());
        QVERIFY(!seen(*w, panScan));
        QVERIFY(!panScan->hasFocus());
    }

    // Space switches the focused lock, light or aspect box as a click does, one undo step each
    // time, and the control keeps the focus (a locked row's lock too).
    void spaceTogglesTheRowsSwitches_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("kind");
        QTest::newRow("lock") << "lockIcon" << int(EditKind::Lock);
        QTest::newRow("include light") << "lightIcon" << int(EditKind::Light);
        QTest::newRow("16:9") << "wideBox" << int(EditKind::Wide);
        QTest::newRow("letterbox") << "letterboxBox" << int(EditKind::Letterbox);
        QTest::newRow("pan and scan") << "panScanBox" << int(EditKind::PanScan);
    }

    void spaceTogglesTheRowsSwitches() {
        QFETCH(QString, control);
        QFETCH(int, kind);
        auto w = openWindow();
        const auto state = [&w, kind] {
            const Row& r = w->project().row(1);
            switch (EditKind(kind)) {
            case EditKind::Lock:
                return r.ContentOpen;
            case EditKind::Light:
                return r.ContentBerechne;
            case EditKind::Wide:
                return r.SechzehnZuNeun;
            case EditKind::Letterbox:
                return r.SechzehnZuNeunLetterbox;
            default:
                return r.SechzehnZuNeunPanScan;
            }
        };
        QWidget* c = part(row(*w, 1), control);
        c->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(c->hasFocus());
        const bool before = state();
        QUndoStack* undo = w->edits().undoStack();
        QTest::keyClick(c, Qt::Key_Space);
        QCOMPARE(state(), !before);
        QCOMPARE(undo->count(), 1);
        QVERIFY(c->hasFocus());
        if (auto* box = qobject_cast<QCheckBox*>(c)) QCOMPARE(box->isChecked(), !before);
        QTest::keyClick(c, Qt::Key_Space);
        QCOMPARE(state(), before);
        QCOMPARE(undo->count(), 2);
        // Other keys leave it alone.
        QTest::keyClick(c, Qt::Key_Return);
        QTest::keyClick(c, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(undo->count(), 2);
    }

    // A focused lock or light shows its focus, and looks as before once the focus has gone.
    void aFocusedSwitchShowsItsFocus() {
        auto w = openWindow();
        QWidget* lock = rowParts(*w, 0).lock;
        const QImage rest = lock->grab().toImage();
        lock->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(lock->hasFocus());
        QVERIFY(lock->grab().toImage() != rest);
        rowParts(*w, 0).name->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!lock->hasFocus());
        QCOMPARE(lock->grab().toImage(), rest);
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestTabWalk t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_tabwalk.moc"

// The edit cycle as the user drives it: in a project of 100 rows, select row 1's count, type a
// new count and press Return. Each cycle runs the count rule and the recalculation twice (on the
// typed digit and on Return) and copies every row, the settings and the totals into the window.
// Dragging row 1's duration costs one such cycle per drag event, and the held button merges
// every event into the one undo step of the drag.
// Run with QT_QPA_PLATFORM=offscreen; `-iterations N` and `-median K` as for any QtTest
// benchmark.

#include "app/app.h"
#include "tests/ui/windowfixture.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

class BenchEdit : public QObject {
    Q_OBJECT
  private slots:
    void countTypedAndCommitted();
    void durationDraggedOneEvent();
};

namespace {

// A shown window of 100 rows with a duration on every row, so that every row has megabits to
// recompute and show. It keeps recovery copies as the program's windows do, so the cycle includes
// what an edit costs the crash recovery.
std::unique_ptr<Window1> openHundredRows() {
    static QTemporaryDir recoveryFolder;
    auto w = windowfixture::showWindow(99, recoveryFolder.path());
    for (int i = 0; i < w->rowCount(); ++i)
        w->edits().apply(Edit::typed(EditKind::Duration, i, "3000"));
    return w;
}

} // namespace

void BenchEdit::countTypedAndCommitted() {
    auto window = openHundredRows();
    Window1& w = *window;
    QCOMPARE(w.rowCount(), 100);

    QLineEdit* count = windowfixture::rowParts(w, 1).count;
    count->setFocus(Qt::MouseFocusReason);
    QVERIFY(count->hasFocus());
    int n = 0;
    QBENCHMARK {
        count->selectAll();
        QTest::keyClick(count, static_cast<char>('2' + n % 7));
        QTest::keyClick(count, Qt::Key_Return);
        ++n;
    }
    QCOMPARE(w.model().row(1).AnzahlVideo, 2 + (n - 1) % 7);
    QCOMPARE(count->text(), QString::number(2 + (n - 1) % 7));
}

void BenchEdit::durationDraggedOneEvent() {
    auto window = openHundredRows();
    Window1& w = *window;
    QWidget* dc = windowfixture::rowParts(w, 1).durationArea;
    const int stepsBefore = w.edits().undoStack()->count();
    QTest::mousePress(dc, Qt::LeftButton, {}, dc->rect().center());
    const QPoint pressed = dc->mapTo(&w, dc->rect().center());
    int n = 0;
    QBENCHMARK {
        // Right and left in turn: every event is a step.
        const QPoint at = dc->mapFrom(&w, pressed + QPoint(n % 2 == 0 ? 10 : 0, 0));
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(dc->mapToGlobal(at)), Qt::NoButton,
                      Qt::LeftButton, {});
        QApplication::sendEvent(dc, &e);
        ++n;
    }
    QTest::mouseRelease(dc, Qt::LeftButton, {}, dc->rect().center());
    QCOMPARE(w.model().row(1).SekundeVideo, 1800 + n % 2);
    QVERIFY(w.edits().undoStack()->count() <= stepsBefore + 1);
}

int main(int argc, char** argv) {
    App app(argc, argv);
    BenchEdit b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_edit.moc"

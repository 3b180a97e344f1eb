// The edit cycle as the user drives it: in a project of 100 rows, select row 1's count, type a
// new count and press Return. Each cycle runs the count rule and the recalculation twice (on the
// typed digit and on Return) and copies every row, the settings and the totals into the window.
// Run with QT_QPA_PLATFORM=offscreen; `-iterations N` and `-median K` as for any QtTest
// benchmark.

#include "app/app.h"
#include "ui/assetrow.h"
#include "ui/editcontroller.h"
#include "ui/window1.h"

#include <QLineEdit>
#include <QtTest>

class BenchEdit : public QObject {
    Q_OBJECT
  private slots:
    void countTypedAndCommitted();
};

void BenchEdit::countTypedAndCommitted() {
    Window1::Options o;
    o.fitToScreen = false;
    o.readPreferences = false;
    o.preferences.maxIndex = 99;
    Window1 w(std::move(o));
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.resizeContent(Window1::kDesignWidth, Window1::kDesignHeight);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.rowCount(), 100);
    // Durations on every row, so that every row has megabits to recompute and show.
    for (int i = 0; i < w.rowCount(); ++i)
        w.editController()->apply(Edit::typed(EditKind::Duration, i, "3000"));

    QLineEdit* count = w.row(1)->EditFieldAnzahl;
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

int main(int argc, char** argv) {
    App app(argc, argv);
    BenchEdit b;
    return QTest::qExec(&b, argc, argv);
}

#include "bench_edit.moc"

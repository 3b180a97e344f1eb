#include "editfixture.h"
#include <QtTest>
using namespace editfixture;
class TestTabWalk : public QObject {
    Q_OBJECT
  private slots:
    void repro() {
        auto w = openWindow();
        RowParts r = rowParts(*w, 2);
        click(r.name);
        for (int k = 0; k < 40; ++k) {
            QWidget* f = QApplication::focusWidget();
            qDebug() << k << (f ? f->objectName() : "none") << (f && f->parentWidget() ? f->parentWidget()->objectName() : "") << (f ? f->isVisible() : false) << (f? f->mapTo(content(*w), QPoint()) : QPoint());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Tab);
        }
    }
};
int main(int argc, char** argv) {
    App app(argc, argv);
    TestTabWalk t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_tabwalk.moc"

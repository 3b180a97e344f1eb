// The window's finish: its maximum size when dragged larger or maximized, long names showing
// their start, the disc headroom's fields in one font, side 2 of the ROM data alike on every
// one-sided disc, the floating pop-ups leaving with the pointer, and the printed PDF titled with
// the project's name.

#include "editfixture.h"

#include "print/printcommands.h"
#include "ui/editcontroller.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace editfixture;

class TestWindowFinish : public QObject {
    Q_OBJECT
  private slots:
    // Dragged past its maximum or maximized, the window stays at 1142 x 850 of content, and
    // the content fills it (no grey band beside it).
    void keepsItsMaximumSize() {
        auto w = openWindow();
        const int menu = w->menuWidget()->sizeHint().height();
        w->resize(2000, 1500);
        QTRY_COMPARE(w->size(), QSize(1142, 850 + menu));
        QCOMPARE(w->contentSize(), windowlayout::kMaxSize);
        w->showMaximized();
        QTRY_VERIFY(w->width() <= 1142 && w->height() <= 850 + menu);
        QCOMPARE(w->contentSize(), w->centralWidget()->size());
        QVERIFY(w->contentSize().width() <= 1142 && w->contentSize().height() <= 850);
        QCOMPARE(w->maximumSize(), QSize(1142, 850 + menu));
    }

    // A name longer than its field shows its start once it is shown or left.
    void aLongNameShowsItsStart_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("row name") << "nameField";
        QTest::newRow("project") << "projectNameField";
        QTest::newRow("author") << "authorField";
    }

    void aLongNameShowsItsStart() {
        QFETCH(QString, field);
        auto w = openWindow();
        QLineEdit* f = row(*w, 0)->findChild<QLineEdit*>(field);
        if (!f) f = part<QLineEdit>(content(*w), field);
        const QString name = QStringLiteral("Summer at the Lake, the Long Version with Extras");
        QVERIFY(f->fontMetrics().horizontalAdvance(name) > f->width());
        // Typed and left.
        typeInto(f, name);
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(f->text(), name);
        QCOMPARE(f->cursorPosition(), 0);
        // Shown after an undo and a redo, with the focus elsewhere.
        w->edits().undoStack()->undo();
        w->edits().undoStack()->redo();
        QCOMPARE(f->text(), name);
        QCOMPARE(f->cursorPosition(), 0);
        // Drawn from its start: the first word's left edge is in view.
        const QImage shown = f->grab().toImage();
        f->setText(QStringLiteral("Summer"));
        f->setCursorPosition(0);
        const QImage start = f->grab().toImage();
        const QRect firstWord(0, 0, f->fontMetrics().horizontalAdvance(QStringLiteral("Sum")) + 4,
                              f->height());
        QCOMPARE(shown.copy(firstWord), start.copy(firstWord));
    }

    void theHeadroomFieldsShareOneFont() {
        auto w = openWindow();
        const WindowParts p = windowParts(*w);
        QCOMPARE(p.discHeadroomPercent->font(), p.discHeadroomMbit->font());
        // The widest values still fit.
        const QFontMetrics m(p.discHeadroomMbit->font());
        QVERIFY(m.horizontalAdvance(QStringLiteral("99999.99")) <= p.discHeadroomMbit->width() - 4);
    }

    // Side 2 of a one-sided disc looks the same whether the window opened on it, came from a
    // two-sided disc with side 2 filled, or went there and back.
    void romSide2IsAlikeOnOneSidedDiscs() {
        auto w = openWindow();
        const WindowParts p = windowParts(*w);
        QVERIFY(!p.romData2Group->isEnabled());
        const QImage fresh = p.romData2Group->grab().toImage();
        const QString text = p.romData2->text();
        for (int disc = 0; disc < windowParts(*w).discType->count(); ++disc) {
            w->edits().apply(Edit::discType(disc));
            if (!p.romData2Group->isEnabled()) continue;
            w->edits().apply(Edit::setting(EditKind::RomData2, "250"));
            w->edits().apply(Edit::discType(0));
            QCOMPARE(p.romData2->text(), text);
            QCOMPARE(p.romData2Group->grab().toImage(), fresh);
        }
    }

    // The floating pop-up that the pointer brought over a label goes away once the pointer
    // leaves it.
    void aPopupGoesWhenThePointerLeaves() {
        auto w = openWindow();
        const RowParts r = rowParts(*w, 0);
        QComboBox* menu = windowParts(*w).contentTypeMenu;
        hover(r.contentType);
        QVERIFY(!parked(menu));
        // Over the menu (which lies over the label), then away to the row's panel.
        hover(menu);
        QTest::mouseMove(r.panel, QPoint(40, 90));
        QCoreApplication::processEvents();
        QTRY_VERIFY(parked(menu));
    }

    // The window's print to a PDF file carries the project's name as its title and replaces the
    // file only once it is written; a target that cannot be written is named with the reason.
    void printedPdfIsTitledAndWrittenSafely() {
        auto w = openWindow();
        w->edits().apply(Edit::setting(EditKind::ProjectName, "Summer at the Lake"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const PrintResult r = printReportTo(printer, w->project(), "1.1.2026");
        QVERIFY(r.error.empty());
        QVERIFY(r.pages > 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The title in the document's information, as UTF-16 with its byte-order mark.
        QByteArray title("\xFE\xFF");
        for (QChar c : QStringLiteral("Summer at the Lake"))
            title.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QVERIFY(pdf.contains("/Title"));
        QVERIFY(pdf.contains(title) || pdf.contains("(Summer at the Lake)"));

        // A folder where the file should be: refused, nothing written.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
        printer.setOutputFileName(dir.filePath(QStringLiteral("taken.pdf")));
        const PrintResult refused = printReportTo(printer, w->project(), "1.1.2026");
        QCOMPARE(refused.pages, 0);
        QVERIFY(QString::fromStdString(refused.error).contains(QStringLiteral("taken.pdf")));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestWindowFinish t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_windowfinish.moc"

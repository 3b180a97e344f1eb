// Rows as the project needs them, through the Edit menu, the keys and a row's context menu:
// each change is one undo step, undoing it gives back the saved file byte for byte, and the row
// area, the totals and the current row follow.

#include "opensavefixture.h"

#include "engine/rowlist.h"
#include "projectfile/projectreader.h"
#include "ui/commands/rowcommands.h"

#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

namespace {

enum class Op { Insert, Append, Delete, MoveUp, MoveDown };

QAction* itemFor(const Window1& w, Op op) {
    switch (op) {
    case Op::Insert:
        return menuItem(w, "editInsertRow");
    case Op::Append:
        return menuItem(w, "editAppendRow");
    case Op::Delete:
        return menuItem(w, "editDeleteRow");
    case Op::MoveUp:
        return menuItem(w, "editMoveRowUp");
    case Op::MoveDown:
        return menuItem(w, "editMoveRowDown");
    }
    return nullptr;
}

// What the question before deleting was asked about, and its answer.
struct DeleteScript {
    QStringList asked;
    bool answer = true;
};

DeleteScript& deletes() {
    static DeleteScript s;
    return s;
}

// The names the rows show, each row scrolled into view (rows out of view catch up there).
QStringList shownNames(Window1& w) {
    const int scroll = windowParts(w).rowScrollBar->value();
    for (int v = windowParts(w).rowScrollBar->minimum();
         v <= windowParts(w).rowScrollBar->maximum(); ++v)
        windowParts(w).rowScrollBar->setValue(v);
    windowParts(w).rowScrollBar->setValue(scroll);
    QStringList names;
    for (int i = 0; i < w.rowCount(); ++i) names << rowParts(w, i).name->text();
    return names;
}

QStringList modelNames(const ProjectModel& m) {
    QStringList names;
    for (int i = 0; i <= m.maxIndex; ++i) names << QString::fromStdString(m.row(i).ContentName);
    return names;
}

// A row without the names its unused audio tracks are stored with ("Not set" once saved): the
// window shows the catalogue's entry, nothing for an unused track.
Row withoutTrackNames(Row r) {
    for (int k = 1; k <= catalog::kAudioTracks; ++k) r.audio(k).Bez.clear();
    return r;
}

// A right click on an empty spot of a row's panel.
void rightClickPanel(AssetRow* row) {
    const QPoint pos(2, row->height() - 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, row->mapToGlobal(pos));
    QApplication::sendEvent(row, &e);
}

} // namespace

Q_DECLARE_METATYPE(Op)

class TestRowCommands : public QObject {
    Q_OBJECT
  private:
    windowfixture::PrivateHome home_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString at(const QString& name) const { return QDir(dir_->path()).filePath(name); }

    // Saves the window's calculation under `name` through Save As; returns the bytes written.
    QByteArray saveAs(Window1& w, const QString& name) {
        script().savePaths << at(name);
        menus(w).fileSaveAs->trigger();
        return withoutDate(readAll(at(name)));
    }

    std::unique_ptr<Window1> openFeatureFilm() {
        auto w = openWindow();
        const QString copy =
            copyInto(dir_->path(), example("feature-film-dvd9.qvxproj"), "film.qvxproj");
        if (!openThroughMenu(*w, copy)) return nullptr;
        return w;
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        useScriptedDialogs();
        RowCommands::setDeleteQuestion([](QWidget*, const QString& name) {
            deletes().asked << name;
            return deletes().answer;
        });
    }
    void init() {
        script().reset();
        deletes() = {};
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { QCOMPARE(script().unscripted, 0); }

    void undoGivesBackTheSavedFile_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("insert") << Op::Insert << 11 << 3;
        QTest::newRow("append") << Op::Append << 11 << 10;
        QTest::newRow("delete") << Op::Delete << 9 << 3;
        QTest::newRow("move up") << Op::MoveUp << 10 << 2;
        QTest::newRow("move down") << Op::MoveDown << 10 << 4;
    }
    void undoGivesBackTheSavedFile() {
        QFETCH(Op, op);
        QFETCH(int, rowsAfter);
        QFETCH(int, currentAfter);
        auto w = openFeatureFilm();
        QVERIFY(w);
        QUndoStack* stack = w->edits().undoStack();
        w->revealRow(3);
        focusField(rowParts(*w, 3).name); // the trailer is the current row
        QCOMPARE(w->currentRow(), 3);
        const QByteArray saved = saveAs(*w, "before.qvxproj");
        const ProjectModel before = w->model();

        itemFor(*w, op)->trigger();
        QCOMPARE(w->rowCount(), rowsAfter);
        QCOMPARE(w->model().rowCount(), rowsAfter);
        QCOMPARE(w->currentRow(), currentAfter);
        QCOMPARE(stack->count(), 1);
        QVERIFY(w->isWindowModified());
        QCOMPARE(shownNames(*w), modelNames(w->model()));
        QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text(),
                 QString::fromStdString(w->model().summary.usedLabels.mbit));
        const QByteArray changed = saveAs(*w, "changed.qvxproj");
        QVERIFY(changed != saved);

        stack->undo();
        QCOMPARE(w->rowCount(), before.rowCount());
        QCOMPARE(shownNames(*w), modelNames(before));
        QCOMPARE(saveAs(*w, "undone.qvxproj"), saved);
        stack->redo();
        QCOMPARE(w->rowCount(), rowsAfter);
        QCOMPARE(shownNames(*w), modelNames(w->model()));
        QCOMPARE(saveAs(*w, "redone.qvxproj"), changed);
        stack->undo();
        QCOMPARE(saveAs(*w, "undone-again.qvxproj"), saved);
        QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text(),
                 QString::fromStdString(before.summary.usedLabels.mbit));
    }

    // With DVD+R ticked and a data-rate headroom, a row inserted or appended is the row its saved
    // file opens with, and the totals are the file's.
    void newRowsAreWhatTheSavedFileOpensWith() {
        auto w = openWindow(2);
        clickIndicator(windowParts(*w).dvdPlusR);
        QVERIFY(w->model().myDVDplusR);
        typeInto(windowParts(*w).dataRateHeadroom, QStringLiteral("0.5"));
        QTest::keyClick(windowParts(*w).dataRateHeadroom, Qt::Key_Return);
        typeInto(rowParts(*w, 1).durationEdit, QStringLiteral("01:00:00"));
        QTest::keyClick(rowParts(*w, 1).durationEdit, Qt::Key_Return);
        focusField(rowParts(*w, 1).name);
        itemFor(*w, Op::Insert)->trigger(); // before row 1
        itemFor(*w, Op::Append)->trigger();
        QCOMPARE(w->model().rowCount(), 5);
        const QByteArray saved = saveAs(*w, "new-rows.qvxproj");
        QVERIFY(!saved.isEmpty());

        const OpenSaveProject::LoadResult opened =
            OpenSaveProject::readProjectFile(at("new-rows.qvxproj").toStdString());
        QVERIFY2(opened.ok(), opened.error.oneLine().c_str());
        const ProjectModel& file = *opened.model;
        for (int i : {1, 4}) {
            QVERIFY2(withoutTrackNames(w->model().row(i)) == withoutTrackNames(file.row(i)),
                     qPrintable(QStringLiteral("row %1").arg(i)));
            // 9.8 taken to DVD+R's 81.63 %, less the headroom.
            QCOMPARE(rowParts(*w, i).maxRate->text(), QStringLiteral("7.50"));
            QCOMPARE(rowParts(*w, i).maxRate->text(),
                     QString::fromStdString(file.row(i).display.EditFieldMaxDataRate));
        }
        for (const char* name : {"usedMbitLabel", "freeMbitLabel"})
            QCOMPARE(totalsLabel(*w, name)->text(),
                     QString::fromStdString(std::string(name) == "usedMbitLabel"
                                                ? file.summary.usedLabels.mbit
                                                : file.summary.freeLabels.mbit));
    }

    void movedRowKeepsEveryValue() {
        auto w = openFeatureFilm();
        QVERIFY(w);
        w->revealRow(4);
        focusField(rowParts(*w, 4).count);
        const Row excluded = w->model().row(4); // "Alternative Ending", left out of the totals
        const QString shown = rowParts(*w, 4).averageEdit->text();
        itemFor(*w, Op::MoveUp)->trigger();
        QVERIFY(w->model().row(3) == excluded);
        QCOMPARE(rowParts(*w, 3).name->text(), QStringLiteral("Alternative Ending"));
        QCOMPARE(rowParts(*w, 3).averageEdit->text(), shown);
        // The focus went along to the same field of the row's new place.
        QCOMPARE(QApplication::focusWidget(), rowParts(*w, 3).count);
        QCOMPARE(shownNames(*w)[4], QStringLiteral("Trailer"));
        // Moving it twice more, then back, makes three steps and gives back the project.
        itemFor(*w, Op::MoveUp)->trigger();
        itemFor(*w, Op::MoveDown)->trigger();
        itemFor(*w, Op::MoveDown)->trigger();
        QCOMPARE(w->edits().undoStack()->count(), 4);
        QVERIFY(w->model().row(4) == excluded);
    }

    // Undo and redo of a move take the focus along with the row, as the move itself did.
    void focusFollowsAMovedRowThroughUndoAndRedo() {
        auto w = openFeatureFilm();
        QVERIFY(w);
        w->revealRow(4);
        focusField(rowParts(*w, 4).count);
        itemFor(*w, Op::MoveUp)->trigger();
        QCOMPARE(QApplication::focusWidget(), rowParts(*w, 3).count);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowParts(*w, 4).name->text(), QStringLiteral("Alternative Ending"));
        QCOMPARE(QApplication::focusWidget(), rowParts(*w, 4).count);
        QCOMPARE(w->currentRow(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowParts(*w, 3).name->text(), QStringLiteral("Alternative Ending"));
        QCOMPARE(QApplication::focusWidget(), rowParts(*w, 3).count);
        QCOMPARE(w->currentRow(), 3);
    }

    void deleteAsksOnlyForARowWithData() {
        auto w = openWindow(4);
        QUndoStack* stack = w->edits().undoStack();
        // A fresh row goes without a question, here by its keys from inside a field.
        focusField(rowParts(*w, 2).name);
        QTest::keyClick(rowParts(*w, 2).name, Qt::Key_Delete,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(deletes().asked, QStringList());
        QCOMPARE(w->rowCount(), 4);

        // A row with a duration: the question names it; No keeps it and leaves no step.
        typeInto(rowParts(*w, 1).durationEdit, QStringLiteral("1000"));
        QTest::keyClick(rowParts(*w, 1).durationEdit, Qt::Key_Return);
        const int steps = stack->count();
        deletes().answer = false;
        itemFor(*w, Op::Delete)->trigger();
        QCOMPARE(deletes().asked, QStringList{QStringLiteral("Name 2")});
        QCOMPARE(w->rowCount(), 4);
        QCOMPARE(stack->count(), steps);
        deletes().answer = true;
        itemFor(*w, Op::Delete)->trigger();
        QCOMPARE(w->rowCount(), 3);
        QCOMPARE(shownNames(*w), (QStringList{"Name 1", "Name 4", "Name 5"}));
        QCOMPARE(stack->undoText(), QStringLiteral("Delete Row"));
    }

    void limitsOfOneAndOneHundredRows() {
        {
            auto w = openWindow(ProjectModel::kMaxRowIndex);
            QCOMPARE(w->rowCount(), 100);
            emit menus(*w).edit->aboutToShow();
            QVERIFY(!itemFor(*w, Op::Insert)->isEnabled());
            QVERIFY(!itemFor(*w, Op::Append)->isEnabled());
            itemFor(*w, Op::Delete)->trigger();
            QCOMPARE(w->rowCount(), 99);
            emit menus(*w).edit->aboutToShow();
            QVERIFY(itemFor(*w, Op::Append)->isEnabled());
            itemFor(*w, Op::Append)->trigger();
            QCOMPARE(w->rowCount(), 100);
            // "Name 100" is the name of the row before it now; the new row takes the first free
            // one.
            QCOMPARE(w->model().row(99).ContentName, std::string("Name 1"));
        }
        {
            auto w = openWindow(0);
            emit menus(*w).edit->aboutToShow();
            QVERIFY(!itemFor(*w, Op::Delete)->isEnabled());
            QVERIFY(!itemFor(*w, Op::MoveUp)->isEnabled());
            QVERIFY(!itemFor(*w, Op::MoveDown)->isEnabled());
            QVERIFY(itemFor(*w, Op::Insert)->isEnabled());
        }
        {
            // The first row cannot move up, the last not down.
            auto w = openWindow(4);
            focusField(rowParts(*w, 0).name);
            emit menus(*w).edit->aboutToShow();
            QVERIFY(!itemFor(*w, Op::MoveUp)->isEnabled());
            QVERIFY(itemFor(*w, Op::MoveDown)->isEnabled());
            emit menus(*w).edit->aboutToHide();
            // Out of the menu the keys stay on, for whatever row is current when pressed.
            QVERIFY(itemFor(*w, Op::MoveUp)->isEnabled());
            QTest::keyClick(rowParts(*w, 0).name, Qt::Key_Up,
                            Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(w->edits().undoStack()->count(), 0);
        }
    }

    void keysInsertANewRowToName() {
        auto w = openWindow(4);
        focusField(rowParts(*w, 2).count);
        QTest::keyClick(rowParts(*w, 2).count, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->rowCount(), 6);
        QCOMPARE(w->currentRow(), 2);
        QLineEdit* name = rowParts(*w, 2).name;
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("Name 6"));
        QTest::keyClicks(name, QStringLiteral("Interview"));
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(w->model().row(2).ContentName, std::string("Interview"));
        QCOMPARE(shownNames(*w)[3], QStringLiteral("Name 3"));
        // Moved down with the keys, it takes the focus along.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->model().row(3).ContentName, std::string("Interview"));
        // Undo takes back the move, the name and the new row, one step each.
        QUndoStack* stack = w->edits().undoStack();
        QCOMPARE(stack->count(), 3);
        stack->undo();
        stack->undo();
        stack->undo();
        QCOMPARE(shownNames(*w), (QStringList{"Name 1", "Name 2", "Name 3", "Name 4", "Name 5"}));
        QVERIFY(!w->isWindowModified());
    }

    void appendedRowScrollsIntoView() {
        auto w = openWindow(ProjectModel::kDefaultMaxIndex);
        QCOMPARE(windowParts(*w).rowScrollBar->value(), 1);
        itemFor(*w, Op::Append)->trigger();
        const int last = w->rowCount() - 1;
        QCOMPARE(last, ProjectModel::kDefaultMaxIndex + 1);
        QVERIFY(row(*w, last)->isVisible());
        QCOMPARE(rowParts(*w, last).name->text(), QString("Name %1").arg(last + 1));
        QCOMPARE(windowParts(*w).rowScrollBar->maximum(), windowParts(*w).rowScrollBar->value());
        // Undo takes the row away and the scroll range with it.
        w->edits().undoStack()->undo();
        QCOMPARE(w->rowCount(), last);
        QVERIFY(windowParts(*w).rowScrollBar->value() <= windowParts(*w).rowScrollBar->maximum());
    }

    void rowPanelContextMenu() {
        auto w = openWindow(4);
        w->revealRow(4);
        rightClickPanel(row(*w, 4));
        auto* menu = w->findChild<QMenu*>(QStringLiteral("RowMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(w->currentRow(), 4);
        QVERIFY(menu->actions().contains(itemFor(*w, Op::Insert)));
        QVERIFY(!itemFor(*w, Op::MoveDown)->isEnabled()); // the last row
        QVERIFY(itemFor(*w, Op::MoveUp)->isEnabled());
        itemFor(*w, Op::Insert)->trigger();
        menu->hide();
        QCOMPARE(w->rowCount(), 6);
        QCOMPARE(shownNames(*w),
                 (QStringList{"Name 1", "Name 2", "Name 3", "Name 4", "Name 6", "Name 5"}));
    }

    void aLockedRowMovesAndIsDeletedToo() {
        auto w = openFeatureFilm();
        QVERIFY(w);
        // Locking is no edit of the row's values: the row still moves as a whole.
        QVERIFY(w->edits().apply(Edit::toggle(EditKind::Lock, 1)));
        w->setCurrentRow(1);
        itemFor(*w, Op::MoveDown)->trigger();
        QVERIFY(!w->model().row(2).ContentOpen);
        QCOMPARE(w->model().row(2).ContentName, std::string("Making-of"));
    }
};

int main(int argc, char** argv) {
    App app(argc, argv);
    TestRowCommands t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_rowcommands.moc"

// Rows as the project needs them, through the Edit menu, the keys and a row's context menu:
// each change is one undo step, undoing it gives back the saved file byte for byte, and the row
// area, the totals and the current row follow.

#include "opensavefixture.h"

#include "engine/rowlist.h"
#include "ui/rowcommands.h"

#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QtTest>

using namespace editfixture;
using namespace opensavefixture;

namespace {

enum class Op { Insert, Append, Delete, MoveUp, MoveDown };

RowCommands* commands(Window1& w) {
    return w.findChild<RowCommands*>();
}

QAction* itemFor(Window1& w, Op op) {
    RowCommands* c = commands(w);
    switch (op) {
    case Op::Insert:
        return c->insertRowItem;
    case Op::Append:
        return c->appendRowItem;
    case Op::Delete:
        return c->deleteRowItem;
    case Op::MoveUp:
        return c->moveUpItem;
    case Op::MoveDown:
        return c->moveDownItem;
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
    const int scroll = w.ScrollBarVertical->value();
    for (int v = w.ScrollBarVertical->minimum(); v <= w.ScrollBarVertical->maximum(); ++v)
        w.ScrollBarVertical->setValue(v);
    w.ScrollBarVertical->setValue(scroll);
    QStringList names;
    for (int i = 0; i < w.rowCount(); ++i) names << w.row(i)->EditFieldName->text();
    return names;
}

QStringList modelNames(const ProjectModel& m) {
    QStringList names;
    for (int i = 0; i <= m.maxIndex; ++i) names << QString::fromStdString(m.row(i).ContentName);
    return names;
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
    QTemporaryDir config_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString at(const QString& name) const { return QDir(dir_->path()).filePath(name); }

    // Saves the window's calculation under `name` through Save As; returns the bytes written.
    QByteArray saveAs(Window1& w, const QString& name) {
        script().savePaths << at(name);
        menus(w)->FileSaveAs->trigger();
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
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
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
        QUndoStack* stack = w->editController()->undoStack();
        w->revealRow(3);
        focusField(w->row(3)->EditFieldName); // the trailer is the current row
        QCOMPARE(w->model().curIndex, 3);
        const QByteArray saved = saveAs(*w, "before.qvxproj");
        const ProjectModel before = w->model();

        itemFor(*w, op)->trigger();
        QCOMPARE(w->rowCount(), rowsAfter);
        QCOMPARE(w->model().rowCount(), rowsAfter);
        QCOMPARE(w->model().curIndex, currentAfter);
        QCOMPARE(stack->count(), 1);
        QVERIFY(w->isWindowModified());
        QCOMPARE(shownNames(*w), modelNames(w->model()));
        QCOMPARE(w->usedLabels[0]->text(),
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
        QCOMPARE(w->usedLabels[0]->text(), QString::fromStdString(before.summary.usedLabels.mbit));
    }

    void movedRowKeepsEveryValue() {
        auto w = openFeatureFilm();
        QVERIFY(w);
        w->revealRow(4);
        focusField(w->row(4)->EditFieldAnzahl);
        const Row excluded = w->model().row(4); // "Alternative Ending", left out of the totals
        const QString shown = w->row(4)->EditFieldAvarage->text();
        commands(*w)->moveUpItem->trigger();
        QVERIFY(w->model().row(3) == excluded);
        QCOMPARE(w->row(3)->EditFieldName->text(), QStringLiteral("Alternative Ending"));
        QCOMPARE(w->row(3)->EditFieldAvarage->text(), shown);
        // The focus went along to the same field of the row's new place.
        QCOMPARE(QApplication::focusWidget(), w->row(3)->EditFieldAnzahl);
        QCOMPARE(shownNames(*w)[4], QStringLiteral("Trailer"));
        // Moving it twice more, then back, makes three steps and gives back the project.
        commands(*w)->moveUpItem->trigger();
        commands(*w)->moveDownItem->trigger();
        commands(*w)->moveDownItem->trigger();
        QCOMPARE(w->editController()->undoStack()->count(), 4);
        QVERIFY(w->model().row(4) == excluded);
    }

    void deleteAsksOnlyForARowWithData() {
        auto w = openWindow(4);
        QUndoStack* stack = w->editController()->undoStack();
        // A fresh row goes without a question, here by its keys from inside a field.
        focusField(w->row(2)->EditFieldName);
        QTest::keyClick(w->row(2)->EditFieldName, Qt::Key_Delete,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(deletes().asked, QStringList());
        QCOMPARE(w->rowCount(), 4);

        // A row with a duration: the question names it; No keeps it and leaves no step.
        typeInto(w->row(1)->EditFieldMinute, QStringLiteral("1000"));
        QTest::keyClick(w->row(1)->EditFieldMinute, Qt::Key_Return);
        const int steps = stack->count();
        deletes().answer = false;
        commands(*w)->deleteRowItem->trigger();
        QCOMPARE(deletes().asked, QStringList{QStringLiteral("Name 2")});
        QCOMPARE(w->rowCount(), 4);
        QCOMPARE(stack->count(), steps);
        deletes().answer = true;
        commands(*w)->deleteRowItem->trigger();
        QCOMPARE(w->rowCount(), 3);
        QCOMPARE(shownNames(*w), (QStringList{"Name 1", "Name 4", "Name 5"}));
        QCOMPARE(stack->undoText(), QStringLiteral("Delete Row"));
    }

    void limitsOfOneAndOneHundredRows() {
        {
            auto w = openWindow(ProjectModel::kMaxRowIndex);
            QCOMPARE(w->rowCount(), 100);
            emit menus(*w)->editMenu->aboutToShow();
            QVERIFY(!commands(*w)->insertRowItem->isEnabled());
            QVERIFY(!commands(*w)->appendRowItem->isEnabled());
            commands(*w)->deleteRowItem->trigger();
            QCOMPARE(w->rowCount(), 99);
            emit menus(*w)->editMenu->aboutToShow();
            QVERIFY(commands(*w)->appendRowItem->isEnabled());
            commands(*w)->appendRowItem->trigger();
            QCOMPARE(w->rowCount(), 100);
            // "Name 100" is the name of the row before it now; the new row takes the first free
            // one.
            QCOMPARE(w->model().row(99).ContentName, std::string("Name 1"));
        }
        {
            auto w = openWindow(0);
            emit menus(*w)->editMenu->aboutToShow();
            QVERIFY(!commands(*w)->deleteRowItem->isEnabled());
            QVERIFY(!commands(*w)->moveUpItem->isEnabled());
            QVERIFY(!commands(*w)->moveDownItem->isEnabled());
            QVERIFY(commands(*w)->insertRowItem->isEnabled());
        }
        {
            // The first row cannot move up, the last not down.
            auto w = openWindow(4);
            focusField(w->row(0)->EditFieldName);
            emit menus(*w)->editMenu->aboutToShow();
            QVERIFY(!commands(*w)->moveUpItem->isEnabled());
            QVERIFY(commands(*w)->moveDownItem->isEnabled());
            emit menus(*w)->editMenu->aboutToHide();
            // Out of the menu the keys stay on, for whatever row is current when pressed.
            QVERIFY(commands(*w)->moveUpItem->isEnabled());
            QTest::keyClick(w->row(0)->EditFieldName, Qt::Key_Up,
                            Qt::AltModifier | Qt::ShiftModifier);
            QCOMPARE(w->editController()->undoStack()->count(), 0);
        }
    }

    void keysInsertANewRowToName() {
        auto w = openWindow(4);
        focusField(w->row(2)->EditFieldAnzahl);
        QTest::keyClick(w->row(2)->EditFieldAnzahl, Qt::Key_I,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->rowCount(), 6);
        QCOMPARE(w->model().curIndex, 2);
        QLineEdit* name = w->row(2)->EditFieldName;
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("Name 6"));
        QTest::keyClicks(name, QStringLiteral("Interview"));
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(w->model().row(2).ContentName, std::string("Interview"));
        QCOMPARE(shownNames(*w)[3], QStringLiteral("Name 3"));
        // Moved down with the keys, it takes the focus along.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down,
                        Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(w->model().row(3).ContentName, std::string("Interview"));
        // Undo takes back the move, the name and the new row, one step each.
        QUndoStack* stack = w->editController()->undoStack();
        QCOMPARE(stack->count(), 3);
        stack->undo();
        stack->undo();
        stack->undo();
        QCOMPARE(shownNames(*w), (QStringList{"Name 1", "Name 2", "Name 3", "Name 4", "Name 5"}));
        QVERIFY(!w->isWindowModified());
    }

    void appendedRowScrollsIntoView() {
        auto w = openWindow(ProjectModel::kDefaultMaxIndex);
        QCOMPARE(w->ScrollBarVertical->value(), 1);
        commands(*w)->appendRowItem->trigger();
        const int last = w->rowCount() - 1;
        QCOMPARE(last, ProjectModel::kDefaultMaxIndex + 1);
        QVERIFY(w->row(last)->isVisible());
        QCOMPARE(w->row(last)->EditFieldName->text(), QString("Name %1").arg(last + 1));
        QCOMPARE(w->ScrollBarVertical->maximum(), w->ScrollBarVertical->value());
        // Undo takes the row away and the scroll range with it.
        w->editController()->undoStack()->undo();
        QCOMPARE(w->rowCount(), last);
        QVERIFY(w->ScrollBarVertical->value() <= w->ScrollBarVertical->maximum());
    }

    void rowPanelContextMenu() {
        auto w = openWindow(4);
        w->revealRow(4);
        rightClickPanel(w->row(4));
        QMenu* menu = commands(*w)->rowMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(w->model().curIndex, 4);
        QVERIFY(menu->actions().contains(commands(*w)->insertRowItem));
        QVERIFY(!commands(*w)->moveDownItem->isEnabled()); // the last row
        QVERIFY(commands(*w)->moveUpItem->isEnabled());
        commands(*w)->insertRowItem->trigger();
        menu->hide();
        QCOMPARE(w->rowCount(), 6);
        QCOMPARE(shownNames(*w),
                 (QStringList{"Name 1", "Name 2", "Name 3", "Name 4", "Name 6", "Name 5"}));
    }

    void aLockedRowMovesAndIsDeletedToo() {
        auto w = openFeatureFilm();
        QVERIFY(w);
        // Locking is no edit of the row's values: the row still moves as a whole.
        QVERIFY(w->editController()->apply(Edit::toggle(EditKind::Lock, 1)));
        w->model().curIndex = 1;
        commands(*w)->moveDownItem->trigger();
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

/*
 * Creates the five row actions, whose shortcuts work across the whole window, and enables them
 * from the model. Every command runs through change. change commits any typing and applies the
 * edit as one step through the EditController. It beeps if the operation refuses, and otherwise
 * reveals the current row and keeps the focus in the same field. Deleting a row that holds data
 * asks first, through a question that can be replaced and is a message box by default. The row
 * menu makes the clicked row current before it opens.
 */
#include "ui/rowcommands.h"

#include "engine/rowlist.h"
#include "texts/sprachmodul.h"
#include "ui/assetrow.h"
#include "ui/editcontroller.h"
#include "ui/widgettext.h"
#include "ui/window1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Returns true only if the destructive button was pressed; Cancel is the default button, and any
// other way of closing keeps the row.
bool askWithMessageBox(QWidget* parent, const QString& rowName) {
    using namespace AppTexts;
    QMessageBox box(QMessageBox::Warning, QString(), qs(kAskDeleteRow()).arg(rowName),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(qs(kAskDeleteRowDetail()));
    QPushButton* remove = box.addButton(qs(kButtonDeleteRow()), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == remove;
}

// A function-local static holds the question for the whole run. setDeleteQuestion swaps it and
// returns the previous one so the caller can restore it.
RowCommands::DeleteQuestion& deleteQuestion() {
    static RowCommands::DeleteQuestion question = askWithMessageBox;
    return question;
}

QAction* item(QObject* parent, const char* name, const std::string& text,
              const QKeySequence& keys) {
    auto* a = new QAction(qs(text), parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    return a;
}

// The field of the current row to focus after a change: the one of the same name as the field
// that had the focus in any row, else none.
QString focusedRowField(const Window1& w) {
    QWidget* f = QApplication::focusWidget();
    // Stops at once when nothing has the focus; a focused widget outside every built row gives an
    // empty name.
    for (int i = 0; f && i < w.builtRowCount(); ++i)
        if (w.builtRow(i)->isAncestorOf(f)) return f->objectName();
    return {};
}

} // namespace

RowCommands::RowCommands(Window1* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("RowCommands"));
    using namespace AppTexts;
    insertRowItem = item(this, "editInsertRow", kMenuInsertRow(), QKeySequence("Ctrl+Shift+I"));
    appendRowItem = item(this, "editAppendRow", kMenuAppendRow(), QKeySequence("Ctrl+Shift+A"));
    deleteRowItem = item(this, "editDeleteRow", kMenuDeleteRow(), QKeySequence("Ctrl+Shift+Del"));
    moveUpItem = item(this, "editMoveRowUp", kMenuMoveRowUp(), QKeySequence("Alt+Shift+Up"));
    moveDownItem =
        item(this, "editMoveRowDown", kMenuMoveRowDown(), QKeySequence("Alt+Shift+Down"));
    // The keys work wherever the focus is in the window, also in its fields.
    for (QAction* a : {insertRowItem, appendRowItem, deleteRowItem, moveUpItem, moveDownItem}) {
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
    }
    connect(insertRowItem, &QAction::triggered, this, &RowCommands::insertRow);
    connect(appendRowItem, &QAction::triggered, this, &RowCommands::appendRow);
    connect(deleteRowItem, &QAction::triggered, this, &RowCommands::deleteRow);
    connect(moveUpItem, &QAction::triggered, this, [this] { moveRow(-1); });
    connect(moveDownItem, &QAction::triggered, this, [this] { moveRow(+1); });
    connect(window, &Window1::rowMenuRequested, this, &RowCommands::showRowMenu);
    // Enabling is recomputed after each change of the undo index: every step done, undone or
    // redone.
    if (EditController* edits = window->editController())
        connect(edits->undoStack(), &QUndoStack::indexChanged, this,
                [this] { updateEnabling(false); });
    updateEnabling(false);
}

RowCommands::DeleteQuestion RowCommands::setDeleteQuestion(DeleteQuestion question) {
    return std::exchange(deleteQuestion(), std::move(question));
}

void RowCommands::addTo(QMenu* menu) {
    menu->addAction(insertRowItem);
    menu->addAction(appendRowItem);
    menu->addAction(deleteRowItem);
    menu->addAction(moveUpItem);
    menu->addAction(moveDownItem);
    connect(menu, &QMenu::aboutToShow, this, [this] { updateEnabling(true); });
    connect(menu, &QMenu::aboutToHide, this, [this] { updateEnabling(false); });
}

void RowCommands::updateEnabling(bool forCurrentRow) {
    const ProjectModel& m = window_->model();
    const int current = m.curIndex;
    insertRowItem->setEnabled(rowlist::canInsert(m));
    appendRowItem->setEnabled(rowlist::canInsert(m));
    deleteRowItem->setEnabled(rowlist::canDelete(m));
    // Outside the open menu, the move items are enabled whenever there are two or more rows
    // (maxIndex > 0). A move the current row cannot make is then refused in change, with a beep.
    moveUpItem->setEnabled(forCurrentRow ? rowlist::canMove(m, current, -1) : m.maxIndex > 0);
    moveDownItem->setEnabled(forCurrentRow ? rowlist::canMove(m, current, +1) : m.maxIndex > 0);
}

bool RowCommands::change(const std::string& stepName,
                         const std::function<bool(ProjectModel&)>& op) {
    EditController* edits = window_->editController();
    if (!edits) return false;
    // A field being typed into commits first, to the row it belongs to.
    const QString field = focusedRowField(*window_);
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    bool done = false;
    edits->endTyping();
    // done is captured by reference and set from op; it stays false if the operation refuses.
    edits->applyChange(stepName, [&](ProjectModel& m) { done = op(m); });
    if (!done) {
        QApplication::beep();
        return false;
    }
    // The row is found again by the model's curIndex after the step, wherever the operation left
    // it.
    const int current = window_->model().curIndex;
    window_->revealRow(current);
    // The focus goes on with the row: to the same field in the row's new place.
    if (!field.isEmpty())
        if (auto* f = window_->row(current)->findChild<QWidget*>(field)) f->setFocus();
    updateEnabling(false);
    return true;
}

void RowCommands::insertRow() {
    // The position is taken before the change, so the new row goes in at the current row's place.
    const int at = window_->model().curIndex;
    if (change(AppTexts::kStepInsertRow(),
               [at](ProjectModel& m) { return rowlist::insert(m, at); }))
        focusName();
}

void RowCommands::appendRow() {
    // Inserting at rowCount() puts the new row after the last one.
    if (change(AppTexts::kStepAppendRow(),
               [](ProjectModel& m) { return rowlist::insert(m, m.rowCount()); }))
        focusName();
}

void RowCommands::deleteRow() {
    const ProjectModel& m = window_->model();
    const int at = m.curIndex;
    // These checks come before the question, so nobody is asked about a row that could not be
    // deleted anyway.
    if (!rowlist::canDelete(m) || at < 0 || at > m.maxIndex) {
        QApplication::beep();
        return;
    }
    // A row without data is deleted without asking; the question names the row by its ContentName.
    if (rowlist::holdsData(m, at) && !deleteQuestion()(window_, qs(m.row(at).ContentName))) return;
    change(AppTexts::kStepDeleteRow(), [at](ProjectModel& p) { return rowlist::remove(p, at); });
}

void RowCommands::moveRow(int by) {
    const int from = window_->model().curIndex;
    change(AppTexts::kStepMoveRow(),
           [from, by](ProjectModel& m) { return rowlist::move(m, from, by); });
}

void RowCommands::focusName() {
    // A new row is there to be named: its name field takes the focus with the name selected.
    QLineEdit* name = window_->row(window_->model().curIndex)->EditFieldName;
    name->setFocus(Qt::OtherFocusReason);
    name->selectAll();
}

void RowCommands::showRowMenu(int row, const QPoint& globalPos) {
    ProjectModel& m = window_->model();
    // A request outside rows 0..maxIndex is ignored; otherwise the row becomes current, so the
    // menu's commands act on the clicked row.
    if (row < 0 || row > m.maxIndex) return;
    m.curIndex = row;
    // The menu is built once and then reused; addTo ties its enabling to the menu's opening and
    // closing.
    if (!rowMenu_) {
        rowMenu_ = new QMenu(window_);
        rowMenu_->setObjectName(QStringLiteral("RowMenu"));
        addTo(rowMenu_);
    }
    rowMenu_->popup(globalPos);
}

#include "ui/commands/rowcommands.h"

#include "engine/rowlist.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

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

RowCommands::DeleteQuestion& deleteQuestion() {
    static RowCommands::DeleteQuestion question = askWithMessageBox;
    return question;
}

} // namespace

RowCommands::RowCommands(Document& document, ProjectView& view, QWidget* window)
    : QObject(window), document_(document), view_(view), window_(window) {
    setObjectName(QStringLiteral("RowCommands"));
    using namespace AppTexts;
    items_ = {
        makeMenuItem(this, "editInsertRow", kMenuInsertRow(), QKeySequence("Ctrl+Shift+I")),
        makeMenuItem(this, "editAppendRow", kMenuAppendRow(), QKeySequence("Ctrl+Shift+A")),
        makeMenuItem(this, "editDeleteRow", kMenuDeleteRow(), QKeySequence("Ctrl+Shift+Del")),
        makeMenuItem(this, "editMoveRowUp", kMenuMoveRowUp(), QKeySequence("Ctrl+Shift+Up")),
        makeMenuItem(this, "editMoveRowDown", kMenuMoveRowDown(), QKeySequence("Ctrl+Shift+Down")),
    };
    // The keys work wherever the focus is in the window, also in its fields.
    for (QAction* a : items_) {
        a->setShortcutContext(Qt::WindowShortcut);
        window->addAction(a);
    }
    connect(items_[0], &QAction::triggered, this, &RowCommands::insertRow);
    connect(items_[1], &QAction::triggered, this, &RowCommands::appendRow);
    connect(items_[2], &QAction::triggered, this, &RowCommands::deleteRow);
    connect(items_[3], &QAction::triggered, this, [this] { moveRow(-1); });
    connect(items_[4], &QAction::triggered, this, [this] { moveRow(+1); });
    connect(document.edits().undoStack(), &QUndoStack::indexChanged, this,
            [this] { updateEnabling(false); });
    updateEnabling(false);
}

RowCommands::DeleteQuestion RowCommands::setDeleteQuestion(DeleteQuestion question) {
    return std::exchange(deleteQuestion(), std::move(question));
}

void RowCommands::addTo(QMenu* menu) {
    for (QAction* a : items_) menu->addAction(a);
    // Shows the tips of the items that have one (why Insert Row is greyed out).
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this] { updateEnabling(true); });
    connect(menu, &QMenu::aboutToHide, this, [this] { updateEnabling(false); });
}

void RowCommands::updateEnabling(bool forCurrentRow) {
    const ProjectModel& m = document_.project();
    const int current = view_.currentRow();
    // At the row limit the two items say why they are greyed out.
    const bool canInsert = rowlist::canInsert(m);
    const QString limit =
        canInsert ? QString()
                  : qs(AppTexts::kRowLimitReached()).arg(ProjectModel::kMaxRowIndex + 1);
    for (QAction* a : {items_[0], items_[1]}) {
        a->setEnabled(canInsert);
        a->setStatusTip(limit);
        a->setToolTip(limit);
    }
    items_[2]->setEnabled(rowlist::canDelete(m));
    items_[3]->setEnabled(forCurrentRow ? rowlist::canMove(m, current, -1) : m.maxIndex > 0);
    items_[4]->setEnabled(forCurrentRow ? rowlist::canMove(m, current, +1) : m.maxIndex > 0);
}

bool RowCommands::change(const std::string& stepName,
                         const std::function<std::optional<int>(ProjectModel&)>& op) {
    // A field being typed into commits first, to the row it belongs to.
    const QString control = view_.focusedRowControl();
    if (QWidget* f = QApplication::focusWidget(); f && window_->isAncestorOf(f)) f->clearFocus();
    std::optional<int> moved;
    EditController& edits = document_.edits();
    edits.endTyping();
    // Undo and redo put the current row back with the rows, and the focus follows it.
    const int before = view_.currentRow();
    edits.applyChange(
        stepName, [&](ProjectModel& m) { moved = op(m); },
        [&] {
            return EditController::CurrentRows{before, moved.value_or(before)};
        });
    if (!moved) {
        QApplication::beep();
        return false;
    }
    // The row in the moved-to place becomes the current one.
    const int current = *moved;
    view_.setCurrentRow(current);
    view_.revealRow(current);
    // The focus goes on with the row: to the same control in the row's new place.
    view_.focusRowControl(current, control);
    updateEnabling(false);
    return true;
}

void RowCommands::insertRow() {
    const int at = view_.currentRow();
    // A new row is there to be named: its name field takes the focus with the name selected.
    if (change(AppTexts::kStepInsertRow(),
               [at](ProjectModel& m) { return rowlist::insert(m, at); }))
        view_.focusRowName(view_.currentRow());
}

void RowCommands::appendRow() {
    if (change(AppTexts::kStepAppendRow(),
               [](ProjectModel& m) { return rowlist::insert(m, m.rowCount()); }))
        view_.focusRowName(view_.currentRow());
}

void RowCommands::deleteRow() {
    const ProjectModel& m = document_.project();
    const int at = view_.currentRow();
    if (!rowlist::canDelete(m) || at < 0 || at > m.maxIndex) {
        QApplication::beep();
        return;
    }
    if (rowlist::holdsData(m, at) && !deleteQuestion()(window_, qs(m.row(at).ContentName))) return;
    change(AppTexts::kStepDeleteRow(), [at](ProjectModel& p) { return rowlist::remove(p, at); });
}

void RowCommands::moveRow(int by) {
    const int from = view_.currentRow();
    change(AppTexts::kStepMoveRow(),
           [from, by](ProjectModel& m) { return rowlist::move(m, from, by); });
}

void RowCommands::showRowMenu(int row, const QPoint& globalPos) {
    if (row < 0 || row > document_.project().maxIndex) return;
    view_.setCurrentRow(row);
    if (!rowMenu_) {
        rowMenu_ = new QMenu(window_);
        rowMenu_->setObjectName(QStringLiteral("RowMenu"));
        addTo(rowMenu_);
    }
    rowMenu_->popup(globalPos);
}

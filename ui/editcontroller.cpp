#include "ui/editcontroller.h"

#include "texts/sprachmodul.h"
#include "ui/window1.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

// How many steps Undo reaches back. A step holds one copy of the project.
constexpr int kUndoLimit = 200;

// Typed texts arrive key by key; these kinds make one step per field visit.
bool typedKeyByKey(EditKind kind) {
    return kind == EditKind::Name || kind == EditKind::Count || kind == EditKind::ProjectName ||
           kind == EditKind::AuthorName;
}

// One applied edit. It holds the project as it was on the other side of the step: before the
// edit while the edit is in effect, after it once undone; undo and redo swap it with the
// window's project.
class EditCommand : public QUndoCommand {
  public:
    EditCommand(Window1* window, ProjectModel other, const Edit& edit, EditChanges changes,
                int typingRun)
        : window_(window), other_(std::move(other)), kind_(edit.kind), row_(edit.row),
          typingRun_(typingRun), changes_(changes) {
        setText(QString::fromStdString(editName(edit.kind)));
    }

    void redo() override {
        // The edit is already in effect when the command is pushed.
        if (std::exchange(applied_, false)) return;
        swapProject();
    }
    void undo() override { swapProject(); }

    int id() const override { return typedKeyByKey(kind_) ? static_cast<int>(kind_) : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const EditCommand*>(other);
        if (o->kind_ != kind_ || o->row_ != row_ || o->typingRun_ != typingRun_) return false;
        // This command keeps the project from before the first key; the window already holds
        // the project after the last one.
        changes_.rows |= o->changes_.rows;
        return true;
    }

  private:
    void swapProject() {
        ProjectModel& m = window_->model();
        // What the window points at is not part of the project's history.
        const int current = other_.curIndex;
        other_.curIndex = m.curIndex;
        std::swap(m, other_);
        m.curIndex = current;
        window_->showChanges(changes_);
    }

    Window1* window_;
    ProjectModel other_;
    EditKind kind_;
    int row_;
    int typingRun_;
    EditChanges changes_;
    bool applied_ = true;
};

} // namespace

EditController::EditController(Window1* window)
    : QObject(window), window_(window), stack_(new QUndoStack(this)) {
    setObjectName(QStringLiteral("EditController"));
    stack_->setUndoLimit(kUndoLimit);
    connect(stack_, &QUndoStack::indexChanged, this, [this] { syncModified(); });
    connect(stack_, &QUndoStack::cleanChanged, this, [this] { syncModified(); });
}

bool EditController::apply(const Edit& edit) {
    ProjectModel& m = window_->model();
    // While a project is being read, the controls' own signals are no user changes.
    if (m.myReset) return false;
    if (!editApplies(m, edit)) {
        window_->showEdited(edit);
        return false;
    }
    ProjectModel before = m;
    applyEdit(m, edit);
    const EditChanges changes = compareModels(before, m);
    if (!changes.model) {
        // The field may show a text the rules read differently ("5000" for the largest ROM
        // size): it shows the project's own text again.
        window_->showEdited(edit);
        return false;
    }
    window_->showChanges(changes);
    stack_->push(new EditCommand(window_, std::move(before), edit, changes, typingRun_));
    return true;
}

void EditController::markSaved() {
    stack_->setClean();
    syncModified();
}

void EditController::clearHistory() {
    stack_->clear();
    syncModified();
}

void EditController::syncModified() {
    window_->model().myModified = !stack_->isClean();
    window_->PunktImPunkt();
}

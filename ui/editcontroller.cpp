#include "ui/editcontroller.h"

#include "engine/calculation.h"

#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

// How many steps Undo reaches back.
constexpr int kUndoLimit = 500;

// A pause in wheel turns or held keys that ends their undo step.
constexpr int kQuietGestureEndMs = 800;

// Merge ids of the steps of a gesture: apart from those of typed keys, one per kind of edit.
constexpr int kGestureMergeBase = 1000;

// Typed texts arrive key by key; these kinds make one step per field visit.
bool typedKeyByKey(EditKind kind) {
    return stepMerge(kind) == StepMerge::FieldVisit;
}

} // namespace

// One applied edit. It holds the project's other side of the step: the settings and the changed
// rows as they were before the edit while the edit is in effect, as they were after it once
// undone. Undo and redo swap them with the document's project.
class EditCommand : public QUndoCommand {
  public:
    // `mergeId` is the kind of a typed edit whose keys make one step, or of a gesture's edit
    // offset by kGestureMergeBase, -1 for any other change; `run` the typing run or gesture.
    EditCommand(EditController* controller, EditController::Side other, int mergeId, int row,
                const QString& name, EditChanges changes, int run,
                EditController::CurrentRows currentRows)
        : controller_(controller), other_(std::move(other)), mergeId_(mergeId), row_(row),
          run_(run), changes_(changes), currentRows_(currentRows) {
        setText(name);
    }

    void redo() override {
        // The edit is already in effect when the command is pushed.
        if (std::exchange(applied_, false)) return;
        controller_->swapSide(other_, changes_);
        if (currentRows_.after >= 0) emit controller_->currentRowRestored(currentRows_.after);
    }
    void undo() override {
        controller_->swapSide(other_, changes_);
        if (currentRows_.before >= 0) emit controller_->currentRowRestored(currentRows_.before);
    }

    int id() const override { return mergeId_; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const EditCommand*>(other);
        if (o->row_ != row_ || o->run_ != run_) return false;
        // This step keeps the project from before its first key. A row the later key changed
        // and this one did not was then as it was before that key.
        for (const auto& [i, row] : o->other_.rows)
            if (!changes_.rows.test(static_cast<std::size_t>(i))) other_.rows.emplace_back(i, row);
        changes_.rows |= o->changes_.rows;
        // Dragged there and back: the stack drops a step that changes nothing.
        setObsolete(controller_->projectIs(other_));
        return true;
    }

  private:
    EditController* controller_;
    EditController::Side other_;
    int mergeId_;
    int row_;
    int run_;
    EditChanges changes_;
    EditController::CurrentRows currentRows_;
    bool applied_ = true;
};

EditController::EditController(ProjectModel& project, QObject* parent)
    : QObject(parent), model_(project), stack_(new QUndoStack(this)),
      quietTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("EditController"));
    stack_->setUndoLimit(kUndoLimit);
    quietTimer_->setSingleShot(true);
    quietTimer_->setInterval(kQuietGestureEndMs);
    connect(quietTimer_, &QTimer::timeout, this, [this] { endGesture(); });
    connect(stack_, &QUndoStack::indexChanged, this, [this] { syncModified(); });
    connect(stack_, &QUndoStack::cleanChanged, this, [this] { syncModified(); });
}

EditController::~EditController() = default;

bool EditController::apply(const Edit& edit) {
    ProjectModel& m = model_;
    if (!hasProject_) return false;
    if (!editApplies(m, edit)) {
        emit refused(edit);
        return false;
    }
    catchUp();
    const EditReach reach = applyEdit(m, edit);
    if (record(&edit, editName(edit.kind), reach)) return true;
    // The field may show a text the rules read differently ("5000" for more ROM data than
    // fits): it shows the project's own text again.
    emit refused(edit);
    return false;
}

bool EditController::applyChange(const std::string& stepName,
                                 const std::function<void(ProjectModel&)>& change,
                                 const std::function<CurrentRows()>& currentRows) {
    ProjectModel& m = model_;
    if (!hasProject_) return false;
    catchUp();
    change(m);
    settleAverageFields(m);
    return record(nullptr, stepName, {}, currentRows ? currentRows() : CurrentRows{});
}

bool EditController::record(const Edit* edit, const std::string& stepName, EditReach reach,
                            CurrentRows currentRows) {
    ProjectModel& m = model_;
    const EditChanges changes = compareModels(known_, m, reach);
    if (!changes.model) return false;
    // The step keeps what changed as it was; what the controller knows moves on with the edit.
    Side before;
    for (int i = 0; i < ProjectModel::kRowCapacity; ++i)
        if (changes.rows.test(static_cast<std::size_t>(i))) {
            before.rows.emplace_back(i, std::move(known_.row(i)));
            known_.row(i) = m.row(i);
        }
    before.settings = std::move(static_cast<ProjectSettings&>(known_));
    static_cast<ProjectSettings&>(known_) = m;
    emit changed(changes);
    int mergeId = -1, run = typingRun_;
    if (edit && gestureOpen_ && applyingStep_) {
        mergeId = kGestureMergeBase + static_cast<int>(edit->kind);
        run = gestureRun_;
    } else if (edit && typedKeyByKey(edit->kind)) {
        mergeId = static_cast<int>(edit->kind);
    }
    stack_->push(new EditCommand(this, std::move(before), mergeId, edit ? edit->row : -1,
                                 QString::fromStdString(stepName), changes, run, currentRows));
    return true;
}

bool EditController::applyStep(const Edit& edit) {
    if (!gestureOpen_ || quietGesture_) continueQuietGesture(edit);
    applyingStep_ = true;
    const bool changed = apply(edit);
    applyingStep_ = false;
    return changed;
}

void EditController::beginGesture() {
    quietTimer_->stop();
    quietGesture_.reset();
    ++gestureRun_;
    gestureOpen_ = true;
}

void EditController::endGesture() {
    quietTimer_->stop();
    quietGesture_.reset();
    gestureOpen_ = false;
}

void EditController::continueQuietGesture(const Edit& edit) {
    const std::pair<EditKind, int> key{edit.kind, edit.row};
    if (!gestureOpen_ || quietGesture_ != key) {
        beginGesture();
        quietGesture_ = key;
    }
    quietTimer_->start();
}

bool EditController::projectIs(const Side& side) const {
    const ProjectModel& m = model_;
    for (const auto& [i, row] : side.rows)
        if (!(m.row(i) == row)) return false;
    return side.settings == static_cast<const ProjectSettings&>(m);
}

void EditController::swapSide(Side& side, const EditChanges& changes) {
    ProjectModel& m = model_;
    std::swap(static_cast<ProjectSettings&>(m), side.settings);
    for (auto& [i, row] : side.rows) {
        std::swap(m.row(i), row);
        known_.row(i) = m.row(i);
    }
    static_cast<ProjectSettings&>(known_) = m;
    emit changed(changes);
}

// The settings may have been set outside the edits (the window's reset state, the tests); the
// comparison that finds an edit's changes starts from them as they are now. Rows change only
// through edits, or the whole project is replaced (projectReplaced): comparing them all here
// would cost more than the rest of an edit.
void EditController::catchUp() {
    const ProjectModel& m = model_;
    if (!(static_cast<const ProjectSettings&>(known_) == m))
        static_cast<ProjectSettings&>(known_) = m;
}

void EditController::projectReplaced() {
    hasProject_ = true;
    known_ = model_;
    clearHistory();
}

void EditController::markSaved() {
    stack_->setClean();
    syncModified();
}

void EditController::markUnsaved() {
    stack_->resetClean();
    syncModified();
}

void EditController::clearHistory() {
    stack_->clear();
    syncModified();
}

bool EditController::isModified() const {
    return !stack_->isClean();
}

void EditController::syncModified() {
    emit modifiedChanged(isModified());
}

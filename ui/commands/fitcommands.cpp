/*
 * Builds the three fit menu items and carries them out on the document: fit runs fitToDisc inside
 * one applyChange, so a fit is one undo step, then reports the outcome in a single reused message
 * box; showComparison opens a fresh comparison dialog whose chosen disc type is applied as an
 * edit. Both windows are held by QPointer and delete themselves on close, so the pointer goes null
 * and the next call builds a new one.
 */
#include "ui/commands/fitcommands.h"

#include "engine/edit.h"
#include "engine/fittodisc.h"
#include "texts/sprachmodul.h"
#include "ui/commands/menuitem.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/comparediscsdialog.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/projectview.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

FitCommands::FitCommands(Document& document, ProjectView& view, QWidget* window)
    : QObject(window), document_(document), view_(view), window_(window) {
    using namespace AppTexts;
    setObjectName(QStringLiteral("FitCommands"));
    fitToDisc_ = makeMenuItem(this, "editFitToDisc", kMenuFitToDisc());
    fitCurrentRow_ = makeMenuItem(this, "editFitRowToDisc", kMenuFitRowToDisc());
    compareDiscs_ = makeMenuItem(this, "editCompareDiscs", kMenuCompareDiscs());
    connect(fitToDisc_, &QAction::triggered, this, [this] { fit(std::nullopt); });
    // The current row is read when the item is triggered, not when the connection is made.
    connect(fitCurrentRow_, &QAction::triggered, this, [this] { fit(view_.currentRow()); });
    connect(compareDiscs_, &QAction::triggered, this, &FitCommands::showComparison);
}

void FitCommands::addTo(QMenu* menu) {
    for (QAction* a : {fitToDisc_, fitCurrentRow_, compareDiscs_}) menu->addAction(a);
}

void FitCommands::fit(std::optional<int> onlyRow) {
    std::optional<FitResult> result;
    // A fit that fails leaves the project as it was, and so no step.
    document_.edits().applyChange(AppTexts::kStepFitToDisc(),
                                  [&](ProjectModel& m) { result = ::fitToDisc(m, onlyRow); });
    if (!result) return; // the window holds no project yet
    const ProjectModel& m = document_.project();
    QString detail;
    // The row's name is added only for a row within 0..maxIndex; a row outside that range still
    // gets the outcome message, without the detail line.
    if (onlyRow && *onlyRow >= 0 && *onlyRow <= m.maxIndex)
        detail = qs(SprachModul::msgFitRow())
                     .replace(QStringLiteral("%1"), qs(m.row(*onlyRow).ContentName));
    const std::string& title = onlyRow ? AppTexts::kMenuFitRowToDisc() : AppTexts::kMenuFitToDisc();
    showMessage(result->fitted() ? QMessageBox::Information : QMessageBox::Warning, qs(title),
                qs(fitMessage(*result, view_.decimalSeparator())), detail);
}

void FitCommands::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text,
                              const QString& detail) {
    // One message at a time: a later fit replaces the text of one still open.
    if (!message_) {
        message_ = new QMessageBox(window_);
        message_->setObjectName(QStringLiteral("FitMessage"));
        message_->setAttribute(Qt::WA_DeleteOnClose);
        message_->setStandardButtons(QMessageBox::Ok);
    }
    message_->setIcon(icon);
    message_->setWindowTitle(title);
    message_->setText(text);
    message_->setInformativeText(detail);
    // open() shows the box without blocking, so fit returns at once.
    message_->open();
}

void FitCommands::showComparison() {
    // The previous dialog is closed and, with WA_DeleteOnClose, deletes itself before one built on
    // the current project takes its place.
    if (comparison_) comparison_->close();
    comparison_ = new CompareDiscsDialog(document_.project(), view_.decimalSeparator(), window_);
    comparison_->setAttribute(Qt::WA_DeleteOnClose);
    connect(comparison_, &CompareDiscsDialog::discChosen, this,
            [this](int id) { document_.edits().apply(Edit::discType(id)); });
    comparison_->open();
}

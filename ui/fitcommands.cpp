/*
 * Builds the three fit-to-disc menu actions and runs them. A fit goes through the window's
 * EditController as one named change, and its outcome is shown in one reused message box that does
 * not block. The comparison dialog is built anew on each request, and a disc chosen there comes
 * back as an Edit. Both pop-ups delete themselves on close, so the QPointer members turn null and
 * the getters then return null.
 */
#include "ui/fitcommands.h"

#include "engine/edit.h"
#include "engine/fittodisc.h"
#include "texts/sprachmodul.h"
#include "ui/comparediscsdialog.h"
#include "ui/editcontroller.h"
#include "ui/widgettext.h"
#include "ui/window1.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

FitCommands::FitCommands(Window1* window) : QObject(window), window_(window) {
    using namespace AppTexts;
    setObjectName(QStringLiteral("FitCommands"));
    fitToDisc = new QAction(qs(kMenuFitToDisc()), this);
    fitToDisc->setObjectName(QStringLiteral("editFitToDisc"));
    fitCurrentRow = new QAction(qs(kMenuFitRowToDisc()), this);
    fitCurrentRow->setObjectName(QStringLiteral("editFitRowToDisc"));
    compareDiscs = new QAction(qs(kMenuCompareDiscs()), this);
    compareDiscs->setObjectName(QStringLiteral("editCompareDiscs"));
    connect(fitToDisc, &QAction::triggered, this, [this] { fit(std::nullopt); });
    // The current row is read when the action fires, not when it is built, so it follows whichever
    // row is current at that moment, including a row set by hovering a layer-break bar.
    connect(fitCurrentRow, &QAction::triggered, this, [this] { fit(window_->model().curIndex); });
    connect(compareDiscs, &QAction::triggered, this, &FitCommands::showComparison);
}

void FitCommands::addTo(QMenu* menu) {
    menu->addAction(fitToDisc);
    menu->addAction(fitCurrentRow);
    menu->addAction(compareDiscs);
}

QMessageBox* FitCommands::message() const {
    return message_;
}

CompareDiscsDialog* FitCommands::comparison() const {
    return comparison_;
}

void FitCommands::fit(std::optional<int> onlyRow) {
    EditController* edits = window_->editController();
    if (!edits) return;
    // Filled only inside the change callback; if applyChange does not run the callback, it stays
    // empty and the method ends without a message.
    std::optional<FitResult> result;
    // A fit that fails leaves the project as it was, and so no step.
    edits->applyChange(AppTexts::kStepFitToDisc(),
                       [&](ProjectModel& m) { result = ::fitToDisc(m, onlyRow); });
    if (!result) return; // the window holds no project yet
    const ProjectModel& m = window_->model();
    QString detail;
    // Only a row inside 0..maxIndex is named in the detail text; any other row still goes to the
    // fit, but the message gets no detail line.
    if (onlyRow && *onlyRow >= 0 && *onlyRow <= m.maxIndex)
        detail = qs(SprachModul::msgFitRow())
                     .replace(QStringLiteral("%1"), qs(m.row(*onlyRow).ContentName));
    const std::string& title = onlyRow ? AppTexts::kMenuFitRowToDisc() : AppTexts::kMenuFitToDisc();
    // A result that is not fitted gets the warning icon, any other the information icon; the
    // message's numbers use the project's decimal separator.
    showMessage(result->fitted() ? QMessageBox::Information : QMessageBox::Warning, qs(title),
                qs(fitMessage(*result, m.decimalSeparator)), detail);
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
    // open() shows the box without blocking, so fit returns at once. With WA_DeleteOnClose,
    // dismissing the box deletes it and message_ turns null, so the next fit builds a fresh one.
    message_->open();
}

void FitCommands::showComparison() {
    // An open dialog is closed first, and WA_DeleteOnClose deletes it. So only one comparison is
    // on screen, and each new one reads the model as it is now.
    if (comparison_) comparison_->close();
    comparison_ = new CompareDiscsDialog(window_->model(), window_);
    comparison_->setAttribute(Qt::WA_DeleteOnClose);
    connect(comparison_, &CompareDiscsDialog::discChosen, this, [this](int id) {
        // A chosen disc becomes one Edit through the controller; nothing is applied when the
        // window has no controller.
        if (EditController* edits = window_->editController()) edits->apply(Edit::discType(id));
    });
    comparison_->open();
}

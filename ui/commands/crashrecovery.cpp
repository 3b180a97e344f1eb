/*
 * Runs the start-up recovery loop: each pass asks the store for the orphaned copies afresh, shows
 * them in the dialog and acts on the answer, until the user chooses Later, nothing is selected or
 * no copy is left.
 */
#include "ui/commands/crashrecovery.h"

#include "recovery/recoverystore.h"
#include "texts/sprachmodul.h"
#include "ui/commands/opensave.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/recoverdialog.h"
#include "ui/document.h"

#include <algorithm>

namespace crashrecovery {

int offerOrphanedCopies(const QString& folder, QWidget* parent, const ProjectModel& preferencesFrom,
                        const DocumentFor& documentFor) {
    recovery::RecoveryStore store(folder);
    int recovered = 0;
    // The list is read again after every answer, because a discard changes what the store holds
    // and the dialog must not offer a deleted copy.
    for (;;) {
        const std::vector<recovery::CopyInfo> copies = store.orphanedCopies();
        if (copies.empty()) return recovered;
        RecoverDialog dialog(parent, copies);
        dialog.exec();
        const QString id = dialog.selectedId();
        if (dialog.answer() == RecoverAnswer::Later || id.isEmpty()) return recovered;
        if (dialog.answer() == RecoverAnswer::Discard) {
            store.discard(id);
            continue;
        }
        const auto it =
            std::find_if(copies.begin(), copies.end(), [&id](const auto& c) { return c.id == id; });
        recovery::Recovered r = store.take(id, preferencesFrom);
        // A copy that cannot be read is reported with its name and the store's error, and the
        // dialog then comes again.
        if (!r.ok()) {
            OpenSave::showFailure(parent,
                                  qs(AppTexts::kRecoverFailed()).arg(RecoverDialog::nameOf(*it)) +
                                      QLatin1Char('\n') + r.error);
            continue;
        }
        // The document is asked for only after the copy was read, so a failed read asks for no
        // document.
        Document& document = documentFor(*it);
        document.takeRecovered(std::move(*r.model), r.info.originalPath, r.info.title,
                               std::move(r.copy));
        ++recovered;
    }
}

} // namespace crashrecovery

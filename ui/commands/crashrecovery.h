#pragma once
// At start-up: the recovery copies that windows which are gone left behind (each Document keeps
// its own while it has unsaved changes, see ui/document.h). The dialog lists them until the user
// chooses Later or none is left: Recover brings the highlighted one back into a document of its
// own, Discard deletes it, and the others are offered again.

#include <QString>

#include <functional>

class Document;
struct ProjectModel;
class QWidget;
namespace recovery {
struct CopyInfo;
}

namespace crashrecovery {

// The document a recovered copy goes into (a fresh window's), asked for once the copy was read.
using DocumentFor = std::function<Document&(const recovery::CopyInfo& copy)>;

// Offers the copies in `folder` over `parent`; a copy is read with the preferences that
// `preferencesFrom` carries, as opening its file would be. Returns how many were recovered.
int offerOrphanedCopies(const QString& folder, QWidget* parent, const ProjectModel& preferencesFrom,
                        const DocumentFor& documentFor);

} // namespace crashrecovery

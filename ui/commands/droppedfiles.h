#pragma once
// Files dropped on a window go to its document, wherever on the window they land: project files
// open (one per drop, as a window shows one project), media files become rows after the current
// row, a drop of both opens the project and adds the clips' rows to it, and what a drop leaves
// out is said.

#include <QStringList>

class MediaRowCommands;
class OpenSave;
class QMimeData;

namespace droppedfiles {

// The local files a drag carries; none for a drag of anything else.
QStringList localFiles(const QMimeData* data);

// Takes them into the document that `files` and `media` work on.
void take(const QStringList& dropped, OpenSave& files, MediaRowCommands& media);

} // namespace droppedfiles

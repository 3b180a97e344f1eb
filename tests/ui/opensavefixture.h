#pragma once
// Helpers for the open and save tests: scripted answers in place of the file dialogs, the
// save-changes question and the message boxes, the example and fixture files, and a snapshot of
// everything a failed operation must leave as it was.

#include "editfixture.h"

#include "engine/newproject.h"
#include "projectfile/projectreader.h"
#include "projectfile/projectwriter.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/opensave.h"
#include "ui/document.h"
#include "ui/editcontroller.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QUndoStack>
#include <QWindow>

namespace opensavefixture {

using namespace windowfixture;

// What the dialogs answer, in turn, and what they were shown.
struct Script {
    QStringList openPaths; // "" cancels
    QStringList savePaths; // "" cancels
    QList<SaveChangesAnswer> answers;
    QStringList messages;
    QStringList suggestions; // what the save dialog suggested
    QStringList questions;   // the titles the save-changes question named
    int unscripted = 0;      // dialogs shown with no answer left (answered by cancelling)

    void reset() { *this = Script{}; }
};

inline Script& script() {
    static Script s;
    return s;
}

// Puts the scripted dialogs in place of the platform's for every window.
inline void useScriptedDialogs() {
    OpenSaveDialogs d;
    d.chooseFileToOpen = [](QWidget*, const QString&) {
        Script& s = script();
        if (s.openPaths.isEmpty()) return ++s.unscripted, QString();
        return s.openPaths.takeFirst();
    };
    d.chooseFileToSave = [](QWidget*, const QString& suggested) {
        Script& s = script();
        s.suggestions << suggested;
        if (s.savePaths.isEmpty()) return ++s.unscripted, QString();
        return s.savePaths.takeFirst();
    };
    d.askToSaveChanges = [](QWidget*, const QString& title) {
        Script& s = script();
        s.questions << title;
        if (s.answers.isEmpty()) return ++s.unscripted, SaveChangesAnswer::Cancel;
        return s.answers.takeFirst();
    };
    d.showMessage = [](QWidget*, const QString& message) { script().messages << message; };
    OpenSave::setDialogs(std::move(d));
}

inline QString example(const char* name) {
    return QStringLiteral(QUORVEX_SOURCE_DIR "/resources/examples/") + QLatin1String(name);
}

inline QString fixture(const char* name) {
    return QStringLiteral(QUORVEX_TEST_DATA "/opensave/") + QLatin1String(name);
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A copy of `source` in `folder` under `name`, with `edit` applied to its text.
inline QString copyInto(const QString& folder, const QString& source, const QString& name,
                        const std::function<void(QByteArray&)>& edit = {}) {
    QByteArray bytes = readAll(source);
    if (edit) edit(bytes);
    const QString path = QDir(folder).filePath(name);
    return writeAll(path, bytes) ? path : QString();
}

// The moment of saving is the only value that differs between two saves of one calculation.
inline QByteArray withoutDate(QByteArray text) {
    static const QRegularExpression date(QStringLiteral("<ProjectDate>[^<]*</ProjectDate>"));
    return QString::fromUtf8(text).replace(date, QStringLiteral("<ProjectDate/>")).toUtf8();
}

// A project of `rows` rows written by the program's own writer.
inline QString writeProject(const QString& folder, const QString& name, int rows) {
    ProjectModel m = makeNewProject(rows - 1);
    const QString path = QDir(folder).filePath(name);
    const auto error = OpenSaveProject::saveProjectFile(m, path.toStdString(),
                                                        OpenSaveProject::SaveKind::SaveAs, "-");
    return error ? QString() : path;
}

inline bool openThroughMenu(Window1& w, const QString& path) {
    script().openPaths << path;
    menus(w).fileOpen->trigger();
    return w.document().filePath() == QFileInfo(path).absoluteFilePath();
}

// Files dragged from outside and dropped over the middle of `over` as the desktop delivers them:
// to the shown window, which finds the widget under the pointer. Whether the window took them;
// what a drop does happens once it is over (the caller lets the event loop run).
inline bool dropFiles(Window1& w, const QWidget* over, const QStringList& files,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    // The way a file manager offers them: the names as text too, which a text field would take.
    data.setText(files.join(QLatin1Char('\n')));
    const QPoint at = over->mapTo(&w, over->rect().center());
    QWindow* window = w.windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// One change through the real widgets: a new count for row 0.
inline void changeCount(Window1& w, const QString& count = QStringLiteral("3")) {
    editfixture::typeInto(rowParts(w, 0).count, count);
    QTest::keyClick(rowParts(w, 0).count, Qt::Key_Return);
}

// Everything a failed open or save must leave as it was.
struct WindowState {
    QString title, path;
    bool modified = false;
    int rows = 0, undoIndex = 0, scroll = 0;
    QStringList names; // as the rows show them
    ProjectModel model;

    static WindowState of(Window1& w) {
        WindowState s;
        s.title = w.windowTitle();
        s.path = w.document().filePath();
        s.modified = w.isWindowModified();
        s.rows = w.rowCount();
        s.undoIndex = w.edits().undoStack()->index();
        s.scroll = windowParts(w).rowScrollBar->value();
        for (int i = 0; i < w.rowCount(); ++i) s.names << rowParts(w, i).name->text();
        s.model = w.model();
        return s;
    }
};

// Use as: checkSameState(a, b); if (QTest::currentTestFailed()) return;
inline void checkSameState(const WindowState& a, const WindowState& b) {
    QCOMPARE(a.title, b.title);
    QCOMPARE(a.path, b.path);
    QCOMPARE(a.modified, b.modified);
    QCOMPARE(a.rows, b.rows);
    QCOMPARE(a.undoIndex, b.undoIndex);
    QCOMPARE(a.scroll, b.scroll);
    QCOMPARE(a.names, b.names);
    QVERIFY(a.model == b.model);
}

// Whether a progress window is still on screen.
inline bool progressWindowShown() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName().endsWith(QLatin1String("ProgressWindow")) && t->isVisible())
            return true;
    return false;
}

} // namespace opensavefixture

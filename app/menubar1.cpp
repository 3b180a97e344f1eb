#include "app/menubar1.h"
#include "ui/widgettext.h"

#include "app/app.h"
#include "texts/sprachmodul.h"
#include "ui/window1.h"

#include "prefs/ui/prefswindow.h"
#include "ui/editcontroller.h"
#include "ui/fitcommands.h"
#include "ui/opensave.h"
#include "ui/rowcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QUndoStack>

#include <QMenu>
#include <functional>

namespace {

QAction* item(QMenu* menu, const char* name, const std::string& text,
              const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(qs(text));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

// The platform's Close keys with Ctrl+W first, so that the menu shows the key users expect.
QList<QKeySequence> closeKeys() {
    const QKeySequence ctrlW(QStringLiteral("Ctrl+W"));
    QList<QKeySequence> keys{ctrlW};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Close))
        if (k != ctrlW) keys.append(k);
    return keys;
}

} // namespace

MenuBar1::MenuBar1(App* app, Window1* window) : QMenuBar(window), window_(window) {
    setObjectName(QStringLiteral("MenuBar1"));
    using namespace AppTexts;

    // Without an application menu, Quit stays in File and About and Preferences in Help, in the
    // order the menus have always listed them.
    FileMenu = addMenu(qs(kMenuFile()));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileBeenden = item(FileMenu, "FileBeenden", kMenuQuit(), QKeySequence::Quit);
    fileNew = item(FileMenu, "fileNew", kMenuNew(), QKeySequence(QStringLiteral("Ctrl+N")));
    FileOpen = item(FileMenu, "FileOpen", kMenuOpen(), QKeySequence(QStringLiteral("Ctrl+O")));
    FileOpenRecent = FileMenu->addMenu(qs(kMenuOpenRecent()));
    FileOpenRecent->setObjectName(QStringLiteral("FileOpenRecent"));
    // The standard Close key: a bare Shift+W would swallow every capital W typed into a field.
    FileCloseWindow = item(FileMenu, "FileCloseWindow", kMenuWindowClose());
    FileCloseWindow->setShortcuts(closeKeys());
    FileMenu->addSeparator();
    FileSave = item(FileMenu, "FileSave", kMenuSave(), QKeySequence(QStringLiteral("Ctrl+S")));
    FileSaveAs =
        item(FileMenu, "FileSaveAs", kMenuSaveAs(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    FileMenu->addSeparator();
    FilePageSetUp = item(FileMenu, "FilePageSetUp", kMenuPrinterSetup(),
                         QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    FilePrint = item(FileMenu, "FilePrint", kMenuPrint(), QKeySequence(QStringLiteral("Ctrl+P")));

    editMenu = addMenu(qs(kMenuEdit()));
    editMenu->setObjectName(QStringLiteral("editMenu"));
    editUndo = item(editMenu, "editUndo", kMenuUndo(), QKeySequence::Undo);
    editRedo = item(editMenu, "editRedo", kMenuRedo(), QKeySequence::Redo);
    editMenu->addSeparator();
    editCut = item(editMenu, "editCut", kMenuCut(), QKeySequence(QStringLiteral("Ctrl+X")));
    editCopy = item(editMenu, "editCopy", kMenuCopy(), QKeySequence(QStringLiteral("Ctrl+C")));
    editPaste = item(editMenu, "editPaste", kMenuPaste(), QKeySequence(QStringLiteral("Ctrl+V")));
    editClear = item(editMenu, "editClear", kMenuDelete());
    editMenu->addSeparator();
    editSelectAll =
        item(editMenu, "editSelectAll", kMenuSelectAll(), QKeySequence(QStringLiteral("Ctrl+A")));
    editMenu->addSeparator();
    (new RowCommands(window))->addTo(editMenu);
    editMenu->addSeparator();
    (new FitCommands(window))->addTo(editMenu);

    FensterMenu = addMenu(qs(kMenuWindow()));
    FensterMenu->setObjectName(QStringLiteral("FensterMenu"));
    FensterMinimize = item(FensterMenu, "FensterMinimize", kMenuMoveToDock(),
                           QKeySequence(QStringLiteral("Ctrl+M")));
    FensterMenu->addSeparator();
    FensterRestore = item(FensterMenu, "FensterRestore", window->windowTitle().toStdString());

    HilfeMenu = addMenu(qs(kMenuHelp()));
    HilfeMenu->setObjectName(QStringLiteral("HilfeMenu"));
    HilfeHelp =
        item(HilfeMenu, "HilfeHelp", kMenuHelpHelp(), QKeySequence(QStringLiteral("Ctrl+?")));
    HilfeAbout =
        item(HilfeMenu, "HilfeAbout", kMenuAbout(), QKeySequence(QStringLiteral("Ctrl+1")));
    EinstellungemPrefs =
        item(HilfeMenu, "EinstellungemPrefs", kMenuPrefs(), QKeySequence(QStringLiteral("Ctrl+,")));
    FileBeenden->setMenuRole(QAction::QuitRole);
    HilfeAbout->setMenuRole(QAction::AboutRole);
    EinstellungemPrefs->setMenuRole(QAction::PreferencesRole);

    // Application handlers.
    connect(fileNew, &QAction::triggered, app, &App::newWindow);
    connect(FileBeenden, &QAction::triggered, app, &App::quitApplication);
    connect(HilfeHelp, &QAction::triggered, app, [app, window] { app->showHelp(window); });
    connect(HilfeAbout, &QAction::triggered, app, &App::showAbout);
    // Window handlers.
    OpenSave* files = window->openSave();
    connect(FileOpen, &QAction::triggered, files, &OpenSave::bOpenDialog);
    connect(FileOpenRecent, &QMenu::aboutToShow, files,
            [this, files] { files->fillRecentMenu(FileOpenRecent); });
    connect(FileSave, &QAction::triggered, files, &OpenSave::save);
    connect(FileSaveAs, &QAction::triggered, files, &OpenSave::saveAs);
    connect(FileCloseWindow, &QAction::triggered, window, &QWidget::close);
    connect(FilePageSetUp, &QAction::triggered, window, &Window1::onPrinterSetup);
    connect(FilePrint, &QAction::triggered, window, &Window1::onPrint);
    connect(EinstellungemPrefs, &QAction::triggered, window,
            [window] { PrefsWindow::open(window); });
    connect(FensterMinimize, &QAction::triggered, window, &QWidget::showMinimized);
    connect(FensterRestore, &QAction::triggered, window, [window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });

    // Undo and Redo follow the window's history; the text items act on the focused field.
    if (EditController* edits = window->editController()) {
        QUndoStack* stack = edits->undoStack();
        connect(editUndo, &QAction::triggered, stack, &QUndoStack::undo);
        connect(editRedo, &QAction::triggered, stack, &QUndoStack::redo);
        connect(stack, &QUndoStack::indexChanged, this, &MenuBar1::updateUndoItems);
        connect(stack, &QUndoStack::cleanChanged, this, &MenuBar1::updateUndoItems);
    }
    struct TextItem {
        QAction* action;
        std::function<void(QLineEdit*)> act;
    };
    const TextItem textItems[] = {{editCut, &QLineEdit::cut},
                                  {editCopy, &QLineEdit::copy},
                                  {editPaste, &QLineEdit::paste},
                                  {editClear, &QLineEdit::del},
                                  {editSelectAll, &QLineEdit::selectAll}};
    for (const TextItem& t : textItems) {
        connect(t.action, &QAction::triggered, this, [act = t.act] {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) act(field);
        });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        disconnect(fieldSelection_);
        disconnect(fieldText_);
        if (auto* field = qobject_cast<QLineEdit*>(now)) {
            fieldSelection_ =
                connect(field, &QLineEdit::selectionChanged, this, &MenuBar1::updateTextItems);
            fieldText_ = connect(field, &QLineEdit::textChanged, this, &MenuBar1::updateTextItems);
        }
        updateTextItems();
    });

    for (QMenu* m : {FileMenu, editMenu, FensterMenu, HilfeMenu})
        connect(m, &QMenu::aboutToShow, this, &MenuBar1::updateEnabling);
    // Opening and saving give the window its file and title: Save and its key follow at once.
    connect(window, &QWidget::windowTitleChanged, this, &MenuBar1::updateEnabling);
    updateEnabling();
}

void MenuBar1::updateUndoItems() {
    using namespace AppTexts;
    QUndoStack* stack =
        window_->editController() ? window_->editController()->undoStack() : nullptr;
    const bool canUndo = stack && stack->canUndo();
    const bool canRedo = stack && stack->canRedo();
    editUndo->setEnabled(canUndo);
    editRedo->setEnabled(canRedo);
    editUndo->setText(canUndo ? qs(kMenuUndoStep()).arg(stack->undoText()) : qs(kMenuUndo()));
    editRedo->setText(canRedo ? qs(kMenuRedoStep()).arg(stack->redoText()) : qs(kMenuRedo()));
}

// Cut, Copy, Paste, Delete and Select All are there for a focused text field that takes them.
void MenuBar1::updateTextItems() {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool editable = field && field->isEnabled() && !field->isReadOnly();
    const bool selection = field && field->hasSelectedText();
    editCut->setEnabled(editable && selection && field->echoMode() == QLineEdit::Normal);
    editCopy->setEnabled(selection && field->echoMode() == QLineEdit::Normal);
    editPaste->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    editClear->setEnabled(editable && selection);
    editSelectAll->setEnabled(field && !field->text().isEmpty());
}

void MenuBar1::updateEnabling() {
    updateUndoItems();
    updateTextItems();
    FileSave->setEnabled(!window_->projectFilePath().isEmpty());
    for (QAction* a : {FileSaveAs, FilePageSetUp, FilePrint, FensterMinimize, FensterRestore})
        a->setEnabled(true);
    // The title's unsaved-changes placeholder is not part of the window's name.
    FensterRestore->setText(window_->windowTitle().remove(QStringLiteral("[*]")));
}

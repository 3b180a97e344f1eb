#include "app/menubar1.h"

#include "texts/sprachmodul.h"
#include "ui/commands/encodecheckcommand.h"
#include "ui/commands/fitcommands.h"
#include "ui/commands/mediarows.h"
#include "ui/commands/menuitem.h"
#include "ui/commands/notescommand.h"
#include "ui/commands/opensave.h"
#include "ui/commands/reportprinting.h"
#include "ui/commands/rowcommands.h"
#include "ui/commands/targetexport.h"
#include "ui/controls/valuefield.h"
#include "ui/controls/widgettext.h"
#include "ui/document.h"
#include "ui/editcontroller.h"
#include "ui/preferences/prefswindow.h"
#include "ui/window1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QUndoStack>
#include <QValidator>

#include <algorithm>

#include <functional>

namespace {

QAction* item(QMenu* menu, const char* name, const std::string& text,
              const QKeySequence& keys = {}) {
    QAction* a = makeMenuItem(menu, name, text, keys);
    menu->addAction(a);
    return a;
}

QMenu* menu(QMenuBar* bar, const char* name, const std::string& title) {
    QMenu* m = bar->addMenu(qs(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// The platform's Close keys with Ctrl+W first, so that the menu shows the key users expect.
QList<QKeySequence> closeKeys() {
    const QKeySequence ctrlW(QStringLiteral("Ctrl+W"));
    QList<QKeySequence> keys{ctrlW};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Close))
        if (k != ctrlW) keys.append(k);
    return keys;
}

// Redo as the desktops name it, Ctrl+Shift+Z, first; the platform's other Redo keys still work.
QList<QKeySequence> redoKeys() {
    const QKeySequence ctrlShiftZ(QStringLiteral("Ctrl+Shift+Z"));
    QList<QKeySequence> keys{ctrlShiftZ};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (k != ctrlShiftZ) keys.append(k);
    return keys;
}

} // namespace

MenuBar1::MenuBar1(Window1* window) : QMenuBar(window), window_(window) {
    setObjectName(QStringLiteral("MenuBar1"));
    buildFileMenu();
    buildEditMenu();
    buildWindowMenu();
    buildHelpMenu();
    followFocusedField();
    // Mnemonics are not written into the texts: every item, also one added to a menu later, gets
    // a letter of its own each time its menu opens (ui/commands/menuitem.h tells the rule). An
    // item that needs a particular letter carries its "&" in its text and keeps it.
    for (QMenu* m : {fileMenu_, editMenu_, windowMenu_, helpMenu_}) {
        connect(m, &QMenu::aboutToShow, this, &MenuBar1::updateEnabling);
        connect(m, &QMenu::aboutToShow, m, [m] { assignMnemonics(m); });
    }
    // Opening and saving give the document its file and name: Save and its key follow at once.
    connect(&window->document(), &Document::nameChanged, this, &MenuBar1::updateEnabling);
    updateEnabling();
    assignMnemonics(this);
    for (QMenu* m : {fileMenu_, editMenu_, windowMenu_, helpMenu_}) assignMnemonics(m);
}

// Without an application menu, Quit stays in File and About and Preferences in Help, in the order
// the menus have always listed them.
void MenuBar1::buildFileMenu() {
    using namespace AppTexts;
    fileMenu_ = menu(this, "fileMenu", kMenuFile());
    QAction* quit = item(fileMenu_, "fileQuit", kMenuQuit(), QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QAction* fresh = item(fileMenu_, "fileNew", kMenuNew(), QKeySequence(QStringLiteral("Ctrl+N")));
    QAction* open =
        item(fileMenu_, "fileOpen", kMenuOpen(), QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu* recent = fileMenu_->addMenu(qs(kMenuOpenRecent()));
    recent->setObjectName(QStringLiteral("fileOpenRecent"));
    // The standard Close key: a bare Shift+W would swallow every capital W typed into a field.
    QAction* close = item(fileMenu_, "fileClose", kMenuWindowClose());
    close->setShortcuts(closeKeys());
    fileMenu_->addSeparator();
    fileSave_ = item(fileMenu_, "fileSave", kMenuSave(), QKeySequence(QStringLiteral("Ctrl+S")));
    fileSaveAs_ =
        item(fileMenu_, "fileSaveAs", kMenuSaveAs(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // The commands work on the window's document; those that act on the current row also on the
    // window as its view.
    Document& document = window_->document();
    fileMenu_->addAction(window_->mediaRows()->menuItem());
    fileMenu_->addAction(window_->encodeCheck()->menuItem());
    auto* targets = new TargetExport(document, *window_->openSave(), window_);
    connect(item(fileMenu_, "fileExportTargets", kMenuExportTargets()), &QAction::triggered,
            targets, &TargetExport::exportTargets);
    fileMenu_->addSeparator();
    filePageSetup_ = item(fileMenu_, "filePageSetup", kMenuPrinterSetup(),
                          QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    filePrint_ = item(fileMenu_, "filePrint", kMenuPrint(), QKeySequence(QStringLiteral("Ctrl+P")));

    connect(quit, &QAction::triggered, this, &MenuBar1::quitRequested);
    connect(fresh, &QAction::triggered, this, &MenuBar1::newRequested);
    OpenSave* files = window_->openSave();
    connect(open, &QAction::triggered, files, &OpenSave::openWithDialog);
    connect(recent, &QMenu::aboutToShow, files, [files, recent] {
        files->fillRecentMenu(recent);
        assignMnemonics(recent);
    });
    connect(fileSave_, &QAction::triggered, files, &OpenSave::save);
    connect(fileSaveAs_, &QAction::triggered, files, &OpenSave::saveAs);
    connect(close, &QAction::triggered, window_, &QWidget::close);
    auto* printing = new ReportPrinting(document, window_);
    connect(filePageSetup_, &QAction::triggered, printing, &ReportPrinting::pageSetup);
    connect(filePrint_, &QAction::triggered, printing, &ReportPrinting::print);
}

void MenuBar1::buildEditMenu() {
    using namespace AppTexts;
    editMenu_ = menu(this, "editMenu", kMenuEdit());
    editUndo_ = item(editMenu_, "editUndo", kMenuUndo(), QKeySequence::Undo);
    editRedo_ = item(editMenu_, "editRedo", kMenuRedo());
    editRedo_->setShortcuts(redoKeys());
    editMenu_->addSeparator();
    editCut_ = item(editMenu_, "editCut", kMenuCut(), QKeySequence(QStringLiteral("Ctrl+X")));
    editCopy_ = item(editMenu_, "editCopy", kMenuCopy(), QKeySequence(QStringLiteral("Ctrl+C")));
    editPaste_ = item(editMenu_, "editPaste", kMenuPaste(), QKeySequence(QStringLiteral("Ctrl+V")));
    editDelete_ = item(editMenu_, "editDelete", kMenuDelete());
    editMenu_->addSeparator();
    editSelectAll_ =
        item(editMenu_, "editSelectAll", kMenuSelectAll(), QKeySequence(QStringLiteral("Ctrl+A")));
    editMenu_->addSeparator();
    Document& document = window_->document();
    auto* rows = new RowCommands(document, *window_, window_);
    rows->addTo(editMenu_);
    connect(window_, &Window1::rowMenuRequested, rows, &RowCommands::showRowMenu);
    editMenu_->addSeparator();
    (new FitCommands(document, *window_, window_))->addTo(editMenu_);
    editMenu_->addSeparator();
    editMenu_->addAction((new NotesCommand(document, window_))->action());

    // Undo and Redo follow the window's history; the text items act on the focused field.
    QUndoStack* stack = window_->edits().undoStack();
    connect(editUndo_, &QAction::triggered, stack, &QUndoStack::undo);
    connect(editRedo_, &QAction::triggered, stack, &QUndoStack::redo);
    connect(stack, &QUndoStack::indexChanged, this, &MenuBar1::updateUndoItems);
    connect(stack, &QUndoStack::cleanChanged, this, &MenuBar1::updateUndoItems);
    struct TextItem {
        QAction* action;
        std::function<void(QLineEdit*)> act;
    };
    for (const TextItem& t :
         {TextItem{editCut_, &QLineEdit::cut}, TextItem{editCopy_, &QLineEdit::copy},
          TextItem{editPaste_, &QLineEdit::paste}, TextItem{editDelete_, &QLineEdit::del},
          TextItem{editSelectAll_, &QLineEdit::selectAll}}) {
        connect(t.action, &QAction::triggered, this, [act = t.act] {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) act(field);
        });
    }
}

void MenuBar1::buildWindowMenu() {
    using namespace AppTexts;
    windowMenu_ = menu(this, "windowMenu", kMenuWindow());
    windowMinimize_ = item(windowMenu_, "windowMinimize", kMenuMoveToDock(),
                           QKeySequence(QStringLiteral("Ctrl+M")));
    windowMenu_->addSeparator();
    windowRestore_ = item(windowMenu_, "windowRestore", window_->document().name().toStdString());
    connect(windowMinimize_, &QAction::triggered, window_, &QWidget::showMinimized);
    connect(windowRestore_, &QAction::triggered, window_, [w = window_] {
        w->showNormal();
        w->raise();
        w->activateWindow();
    });
}

void MenuBar1::buildHelpMenu() {
    using namespace AppTexts;
    helpMenu_ = menu(this, "helpMenu", kMenuHelp());
    QAction* help =
        item(helpMenu_, "helpHelp", kMenuHelpHelp(), QKeySequence(QStringLiteral("Ctrl+?")));
    QAction* about =
        item(helpMenu_, "helpAbout", kMenuAbout(), QKeySequence(QStringLiteral("Ctrl+1")));
    QAction* prefs =
        item(helpMenu_, "helpPreferences", kMenuPrefs(), QKeySequence(QStringLiteral("Ctrl+,")));
    about->setMenuRole(QAction::AboutRole);
    prefs->setMenuRole(QAction::PreferencesRole);
    connect(help, &QAction::triggered, this, &MenuBar1::helpRequested);
    connect(about, &QAction::triggered, this, &MenuBar1::aboutRequested);
    connect(prefs, &QAction::triggered, window_, [w = window_] {
        PrefsWindow::open(w->document(), w->decimalSeparator(), w->prefsState(), w);
    });
}

// The text items follow the focused field and the clipboard.
void MenuBar1::followFocusedField() {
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
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MenuBar1::updateTextItems);
}

void MenuBar1::updateUndoItems() {
    using namespace AppTexts;
    QUndoStack* stack = window_->edits().undoStack();
    const bool canUndo = stack->canUndo();
    const bool canRedo = stack->canRedo();
    editUndo_->setEnabled(canUndo);
    editRedo_->setEnabled(canRedo);
    editUndo_->setText(canUndo ? qs(kMenuUndoStep()).arg(stack->undoText()) : qs(kMenuUndo()));
    editRedo_->setText(canRedo ? qs(kMenuRedoStep()).arg(stack->redoText()) : qs(kMenuRedo()));
}

// Cut, Copy, Paste, Delete and Select All are there for a focused text field that takes them;
// Paste where the field would take the clipboard's text (a number field only digits and its
// separators, as typing does).
void MenuBar1::updateTextItems() {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool editable = field && field->isEnabled() && !field->isReadOnly();
    const bool selection = field && field->hasSelectedText();
    editCut_->setEnabled(editable && selection && field->echoMode() == QLineEdit::Normal);
    editCopy_->setEnabled(selection && field->echoMode() == QLineEdit::Normal);
    editPaste_->setEnabled(editable && takesPaste(*field, QApplication::clipboard()->text()));
    editDelete_->setEnabled(editable && selection);
    editSelectAll_->setEnabled(field && !field->text().isEmpty());
}

bool MenuBar1::takesPaste(const QLineEdit& field, const QString& clipboard) {
    // What QLineEdit::paste makes of the text: the clipboard in place of the selection, cut to
    // the room the field's length leaves; the field's validator refuses it whole or not at all.
    QString text = field.text();
    const int from = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    text.remove(from, field.hasSelectedText() ? field.selectedText().size() : 0);
    const QString pasted = clipboard.left(std::max(0, field.maxLength() - int(text.size())));
    if (pasted.isEmpty()) return false;
    text.insert(from, pasted);
    if (const QValidator* v = field.validator()) {
        int pos = from + int(pasted.size());
        return v->validate(text, pos) != QValidator::Invalid;
    }
    return true;
}

void MenuBar1::updateEnabling() {
    updateUndoItems();
    updateTextItems();
    fileSave_->setEnabled(!window_->document().filePath().isEmpty());
    for (QAction* a : {fileSaveAs_, filePageSetup_, filePrint_, windowMinimize_, windowRestore_})
        a->setEnabled(true);
    windowRestore_->setText(
        window_->document().name().replace(QLatin1Char('&'), QStringLiteral("&&")));
}

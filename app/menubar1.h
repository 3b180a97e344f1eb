#pragma once
// The menu bar of the calculation window: File, Edit, Window and Help with their items, texts,
// shortcuts and enabling rules. The items that act on the project go to the window's commands;
// the ones that need no project (New, Quit, Help, About) are signals for the application.
//
// Every item has an object name by its menu and role ("fileSave", "editUndo", "helpAbout" ...);
// a new item is one line in the menu it belongs to and one connection to what it does.

#include <QMenuBar>

class QAction;
class QLineEdit;
class QMenu;
class Window1;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
  public:
    explicit MenuBar1(Window1* window);

    // The enabling rules, evaluated each time a menu is about to open.
    void updateEnabling();
    // Whether Paste puts `clipboard` into `field`: the field's validator and length allow it.
    static bool takesPaste(const QLineEdit& field, const QString& clipboard);

  signals:
    void newRequested();
    void quitRequested();
    void helpRequested();
    void aboutRequested();

  private:
    void buildFileMenu();
    void buildEditMenu();
    void buildWindowMenu();
    void buildHelpMenu();
    void followFocusedField();
    void updateUndoItems();
    void updateTextItems();

    Window1* window_;
    QMenu *fileMenu_, *editMenu_, *windowMenu_, *helpMenu_;
    QAction *fileSave_, *fileSaveAs_, *filePageSetup_, *filePrint_;
    QAction *editUndo_, *editRedo_, *editCut_, *editCopy_, *editPaste_, *editDelete_,
        *editSelectAll_;
    QAction *windowMinimize_, *windowRestore_;
    QMetaObject::Connection fieldSelection_, fieldText_; // of the focused text field
};

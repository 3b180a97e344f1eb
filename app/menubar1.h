#pragma once
// The menu bar of the calculation window: File, Edit, Window and Help with their items, texts,
// shortcuts and enabling rules. The application-level items (New, Open, Quit, Help, About) go to
// the application; the others to the window.

#include <QMenuBar>

class App;
class QAction;
class QMenu;
class Window1;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
  public:
    MenuBar1(App* app, Window1* window);

    // The enabling rules, evaluated each time a menu is about to open.
    void updateEnabling();

    QMenu *FileMenu, *editMenu, *FensterMenu, *HilfeMenu;
    QMenu* FileOpenRecent;
    QAction *FileBeenden, *fileNew, *FileOpen, *FileCloseWindow, *FileSave, *FileSaveAs,
        *FilePageSetUp, *FilePrint;
    QAction *editUndo, *editRedo, *editCut, *editCopy, *editPaste, *editClear, *editSelectAll;
    QAction *FensterMinimize, *FensterRestore;
    QAction *HilfeHelp, *HilfeAbout, *EinstellungemPrefs;

  private:
    void updateUndoItems();
    void updateTextItems();

    Window1* window_;
    QMetaObject::Connection fieldSelection_, fieldText_; // of the focused text field
};

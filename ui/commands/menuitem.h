#pragma once
// A menu item of the program: a QAction with its object name (menus and tests find items by
// it), its localized text and its keys.

#include <QAction>
#include <QKeySequence>

#include <string>

QAction* makeMenuItem(QObject* parent, const char* name, const std::string& text,
                      const QKeySequence& keys = {});

class QMenu;
class QMenuBar;

// Keyboard mnemonics ("&File", "&Datei"): every item of a menu, and every menu of a menu bar, gets
// one letter no other item there has: the first free letter that starts a word, else the first
// free letter anywhere in the text, an earlier item giving way to its next choice where a later
// one would have none left; an item marked by hand keeps its letter. Menus are
// marked anew each time they open, so items added later and texts that change (the Undo item's
// step, the Window menu's title) are always covered.
void assignMnemonics(QMenu* menu);
// An item whose text is data (a file's path) and takes no mnemonic.
void keepWithoutMnemonic(QAction* item);
// Whether the rule gives the item a mnemonic: not a separator, not empty, not kept without.
bool takesMnemonic(const QAction* item);
void assignMnemonics(QMenuBar* bar);
// The text without its mnemonic mark ("&&" stays an ampersand's escape).
QString withoutMnemonic(const QString& text);
// The letter a text's mnemonic marks, lower case; a null character without one.
QChar mnemonicOf(const QString& text);

#pragma once
// A menu item of the program: a QAction with its object name (menus and tests find items by
// it), its localized text and its keys.

#include <QAction>
#include <QKeySequence>

#include <string>

QAction* makeMenuItem(QObject* parent, const char* name, const std::string& text,
                      const QKeySequence& keys = {});

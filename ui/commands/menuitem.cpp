#include "ui/commands/menuitem.h"

QAction* makeMenuItem(QObject* parent, const char* name, const std::string& text,
                      const QKeySequence& keys) {
    auto* a = new QAction(QString::fromStdString(text), parent);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
}

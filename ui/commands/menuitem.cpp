#include "ui/commands/menuitem.h"

#include <QMenu>
#include <QMenuBar>

#include <set>

QAction* makeMenuItem(QObject* parent, const char* name, const std::string& text,
                      const QKeySequence& keys) {
    auto* a = new QAction(QString::fromStdString(text), parent);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
}

QString withoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            plain += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            plain += QStringLiteral("&&");
            ++i;
        }
    }
    return plain;
}

QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

namespace {

// Marks `text` (without a mark) at a letter not in `taken`; unchanged when none is free.
QString marked(const QString& text, std::set<QChar>& taken) {
    const auto free = [&](qsizetype i) {
        return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower());
    };
    // Positions of visible characters: an escaped "&&" is one character and never a mnemonic.
    std::vector<qsizetype> starts, others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            ++i;
            continue;
        }
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        (wordStart ? starts : others).push_back(i);
    }
    for (const auto* positions : {&starts, &others})
        for (qsizetype i : *positions)
            if (free(i)) {
                taken.insert(text[i].toLower());
                return text.left(i) + u'&' + text.mid(i);
            }
    return text;
}

void assign(const QList<QAction*>& actions) {
    std::set<QChar> taken;
    std::vector<QAction*> open;
    for (QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty()) continue;
        if (a->property("quorvexMnemonic").toString() == a->text())
            a->setText(withoutMnemonic(a->text()));
        if (const QChar c = mnemonicOf(a->text()); !c.isNull())
            taken.insert(c);
        else
            open.push_back(a);
    }
    for (QAction* a : open) {
        a->setText(marked(a->text(), taken));
        // Remembered so that the next pass may move this mark but keeps one set by hand.
        a->setProperty("quorvexMnemonic", a->text());
    }
}

} // namespace

void assignMnemonics(QMenu* menu) {
    assign(menu->actions());
}

void assignMnemonics(QMenuBar* bar) {
    assign(bar->actions());
}

#include "ui/commands/menuitem.h"

#include <QMenu>
#include <QMenuBar>

#include <map>
#include <set>
#include <vector>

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

// The positions of `text` a mnemonic may mark, best first: letters and digits that start a
// word, then the others. An escaped "&&" is one character and never a mnemonic.
std::vector<qsizetype> candidates(const QString& text) {
    std::vector<qsizetype> starts, others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            ++i;
            continue;
        }
        if (!text[i].isLetterOrNumber()) continue;
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        (wordStart ? starts : others).push_back(i);
    }
    starts.insert(starts.end(), others.begin(), others.end());
    return starts;
}

// One letter per item where the texts allow it: each item takes its best free letter, and an
// earlier item moves to its next best one when that leaves a letter for a later item that has
// no other (a matching by augmenting paths).
class Matching {
  public:
    explicit Matching(std::vector<QString> texts, std::set<QChar> taken)
        : texts_(std::move(texts)), taken_(std::move(taken)), chosen_(texts_.size(), -1) {
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            std::set<QChar> visited;
            place(k, visited);
        }
    }
    // Item k's text with its mnemonic, or as it was when none was left.
    QString marked(std::size_t k) const {
        const qsizetype i = chosen_[k];
        return i < 0 ? texts_[k] : texts_[k].left(i) + u'&' + texts_[k].mid(i);
    }

  private:
    // A free letter first; only where none is left does an earlier item give one up.
    bool place(std::size_t k, std::set<QChar>& visited) {
        const std::vector<qsizetype> positions = candidates(texts_[k]);
        for (qsizetype i : positions) {
            const QChar c = texts_[k][i].toLower();
            if (!taken_.contains(c) && !owner_.contains(c)) return take(k, i, c);
        }
        for (qsizetype i : positions) {
            const QChar c = texts_[k][i].toLower();
            if (taken_.contains(c) || !visited.insert(c).second) continue;
            if (place(owner_.at(c), visited)) return take(k, i, c);
        }
        return false;
    }
    bool take(std::size_t k, qsizetype i, QChar c) {
        owner_[c] = k;
        chosen_[k] = i;
        return true;
    }

    std::vector<QString> texts_;
    std::set<QChar> taken_;
    std::vector<qsizetype> chosen_;
    std::map<QChar, std::size_t> owner_;
};

void assign(const QList<QAction*>& actions) {
    std::set<QChar> taken;
    std::vector<QAction*> open;
    std::vector<QString> texts;
    for (QAction* a : actions) {
        if (!takesMnemonic(a)) continue;
        if (a->property("quorvexMnemonic").toString() == a->text())
            a->setText(withoutMnemonic(a->text()));
        if (const QChar c = mnemonicOf(a->text()); !c.isNull()) {
            taken.insert(c);
        } else {
            open.push_back(a);
            texts.push_back(a->text());
        }
    }
    const Matching matching(std::move(texts), std::move(taken));
    for (std::size_t k = 0; k < open.size(); ++k) {
        open[k]->setText(matching.marked(k));
        // Remembered so that the next pass may move this mark but keeps one set by hand.
        open[k]->setProperty("quorvexMnemonic", open[k]->text());
    }
}

} // namespace

void keepWithoutMnemonic(QAction* item) {
    item->setProperty("quorvexNoMnemonic", true);
}

bool takesMnemonic(const QAction* item) {
    return !item->isSeparator() && !item->text().isEmpty() &&
           !item->property("quorvexNoMnemonic").toBool();
}

void assignMnemonics(QMenu* menu) {
    assign(menu->actions());
}

void assignMnemonics(QMenuBar* bar) {
    assign(bar->actions());
}

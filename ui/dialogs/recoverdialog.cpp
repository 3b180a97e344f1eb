/*
 * Builds a modal list of recovery copies, one row per entry of `copies_` in the given order, each
 * labelled by nameOf and the local short-format time the copy was written. Discard, Later and
 * Recover each record their RecoverAnswer through answerWith, which rejects for Later and accepts
 * otherwise. The caller then reads answer() and selectedId(). selectedId maps the list's current
 * row back to the copy at the same index, so the list rows and `copies_` must stay in the same
 * order.
 */
#include "ui/dialogs/recoverdialog.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

RecoverDialog::RecoverDialog(QWidget* parent, const std::vector<recovery::CopyInfo>& copies)
    : QDialog(parent), copies_(copies) {
    using namespace AppTexts;
    setObjectName(QStringLiteral("RecoverDialog"));
    setWindowTitle(qs(kRecoverTitle()));
    setModal(true);

    auto* text = new QLabel(qs(kRecoverText()), this);
    text->setObjectName(QStringLiteral("recoverTextLabel"));
    text->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("copyList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QLocale locale;
    for (const recovery::CopyInfo& c : copies_) {
        list_->addItem(
            qs(kRecoverItem())
                .arg(nameOf(c), locale.toString(c.writtenAt.toLocalTime(), QLocale::ShortFormat)));
    }
    // Row 0 selects the first copy; on an empty list there is no such row, so the current row
    // stays -1 and selectedId gives an empty id.
    list_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    const auto button = [this, buttons](const char* name, const std::string& label,
                                        QDialogButtonBox::ButtonRole role, RecoverAnswer a) {
        QPushButton* b = buttons->addButton(qs(label), role);
        b->setObjectName(QString::fromLatin1(name));
        // Each button's lambda captures its own answer, so a click records which button it was
        // before the dialog closes.
        connect(b, &QPushButton::clicked, this, [this, a] { answerWith(a); });
        return b;
    };
    button("discardButton", kButtonDiscard(), QDialogButtonBox::DestructiveRole,
           RecoverAnswer::Discard);
    button("laterButton", kButtonLater(), QDialogButtonBox::RejectRole, RecoverAnswer::Later);
    QPushButton* recover = button("recoverButton", kButtonRecover(), QDialogButtonBox::AcceptRole,
                                  RecoverAnswer::Recover);
    recover->setDefault(true);
    // Without a selection only Later has something to act on.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this, buttons] {
        // Discard and Recover are the buttons outside the reject role, so they follow the
        // selection, while Later stays enabled and the dialog can always be left.
        const bool selected = !list_->selectedItems().isEmpty();
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) != QDialogButtonBox::RejectRole) b->setEnabled(selected);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    setMinimumWidth(540);
    recover->setFocus();
}

QString RecoverDialog::nameOf(const recovery::CopyInfo& copy) {
    // A copy with no original path but a project name is named by its project; otherwise by its
    // title; with neither, by the empty-calculation text. A never-saved copy of project "Bridge"
    // shows "Bridge".
    if (copy.originalPath.isEmpty() && !copy.projectName.isEmpty()) return copy.projectName;
    if (!copy.title.isEmpty()) return copy.title;
    return qs(SprachModul::txtEmptyCalculation());
}

QString RecoverDialog::selectedId() const {
    const int row = list_->currentRow();
    // Later gives no id even while a row is current, and a current row of -1 or past the end of
    // `copies_` also gives an empty string.
    if (answer_ == RecoverAnswer::Later || row < 0 || row >= int(copies_.size())) return {};
    return copies_[std::size_t(row)].id;
}

void RecoverDialog::answerWith(RecoverAnswer a) {
    answer_ = a;
    if (a == RecoverAnswer::Later)
        reject();
    else
        accept();
}

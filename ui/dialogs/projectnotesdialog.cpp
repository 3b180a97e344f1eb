/*
 * Shows a project's notes for editing in a plain text field under a wrapped label, with OK
 * accepting and Cancel rejecting. Afterwards the caller reads notes(), and changed() compares the
 * field's text with a snapshot taken while the dialog was built.
 */
#include "ui/dialogs/projectnotesdialog.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Room for a paragraph or two without scrolling.
constexpr int kFieldWidth = 460;
constexpr int kFieldHeight = 220;
} // namespace

ProjectNotesDialog::ProjectNotesDialog(const QString& notes, QWidget* parent)
    : QDialog(parent), field_(new QPlainTextEdit(this)) {
    using namespace AppTexts;
    setObjectName(QStringLiteral("projectNotesDialog"));
    setWindowTitle(qs(kDlgProjectNotesTitle()));
    auto* text = new QLabel(qs(kDlgProjectNotesText()), this);
    text->setWordWrap(true);
    // With the field as the label's buddy, a mnemonic in the label's text moves focus to the
    // field.
    text->setBuddy(field_);
    field_->setObjectName(QStringLiteral("projectNotesField"));
    field_->setPlainText(notes);
    field_->setMinimumSize(kFieldWidth, kFieldHeight);
    // Tab moves on to the buttons; the notes are prose, not a table.
    field_->setTabChangesFocus(true);
    // Read back from the field after setPlainText, not taken from `notes`, so both sides of
    // changed() come from the field and an untouched text never counts as changed.
    shown_ = field_->toPlainText();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("projectNotesButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(field_, 1);
    layout->addWidget(buttons);
    field_->setFocus();
    // With the cursor at the end, typing continues the existing notes instead of starting before
    // them.
    field_->moveCursor(QTextCursor::End);
}

QString ProjectNotesDialog::notes() const {
    return field_->toPlainText();
}

bool ProjectNotesDialog::changed() const {
    return field_->toPlainText() != shown_;
}

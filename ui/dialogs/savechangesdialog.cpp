/*
 * Asks whether to save a document's changes. It shows a warning icon, a bold heading, a question
 * that names the document and a note on the consequence. Each of the three buttons stores its
 * SaveChangesAnswer and then accepts. Any other way of closing leaves the initial Cancel in place.
 * ask() builds the dialog, runs it modally and returns answer().
 */
#include "ui/dialogs/savechangesdialog.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

SaveChangesDialog::SaveChangesDialog(QWidget* parent, const QString& documentName)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SaveChangesDialog"));
    setWindowTitle(QStringLiteral("Quorvex"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("warningIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* warning = new QLabel(qs(SprachModul::WinCanvasAchtung()), this);
    warning->setObjectName(QStringLiteral("warningLabel"));
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    auto* question =
        new QLabel(qs(SprachModul::WarnWantToSave1()) + QStringLiteral(" \"") + documentName +
                       QStringLiteral("\" ") + qs(SprachModul::WarnWantToSave2()),
                   this);
    question->setObjectName(QStringLiteral("questionLabel"));
    question->setWordWrap(true);
    // Plain text keeps a document name containing markup-like characters from being rendered as
    // rich text.
    question->setTextFormat(Qt::PlainText);
    auto* consequence = new QLabel(qs(SprachModul::WarnWantToSave3()), this);
    consequence->setObjectName(QStringLiteral("consequenceLabel"));
    consequence->setWordWrap(true);

    const auto button = [this](const char* name, const std::string& text,
                               SaveChangesAnswer answer) {
        auto* b = new QPushButton(qs(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Return does not press whichever button has focus, and the dialog
        // passes it to the default Save button instead.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
        return b;
    };
    QPushButton* dontSave =
        button("dontSaveButton", SprachModul::btnDontSave(), SaveChangesAnswer::DontSave);
    QPushButton* cancel =
        button("cancelButton", SprachModul::btnCancel(), SaveChangesAnswer::Cancel);
    QPushButton* save = button("saveButton", SprachModul::btnSave(), SaveChangesAnswer::Save);
    save->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(warning);
    texts->addWidget(question);
    texts->addWidget(consequence);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dontSave);
    // The stretch pushes Don't Save to the left edge, apart from Cancel and Save on the right.
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    texts->addSpacing(6);
    texts->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    setMinimumWidth(400);
    // A question, not a window to arrange: it keeps the size its texts need.
    top->setSizeConstraint(QLayout::SetFixedSize);
    // Focus starts on Save, matching the default, so Space and Return both answer Save until focus
    // moves.
    save->setFocus();
}

void SaveChangesDialog::answerWith(SaveChangesAnswer a) {
    answer_ = a;
    accept();
}

void SaveChangesDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would leave the question unanswered; only the buttons answer it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Other keys, Return among them, go to the dialog's own handling, which presses the default
    // button.
    QDialog::keyPressEvent(event);
}

SaveChangesAnswer SaveChangesDialog::ask(QWidget* parent, const QString& documentName) {
    SaveChangesDialog dialog(parent, documentName);
    // exec()'s result is dropped because every button accepts, so only answer() tells the outcomes
    // apart.
    dialog.exec();
    return dialog.answer();
}

/*
 * A modal question with a warning icon, three texts and three buttons. Each button stores its
 * answer and accepts the dialog. Escape is swallowed, so only a button press answers. ask shows
 * the dialog, waits for it to close and returns the stored answer.
 */
#include "ui/savechangesdialog.h"

#include "texts/sprachmodul.h"
#include "ui/widgettext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

SaveChangesDialog::SaveChangesDialog(QWidget* parent, const QString& documentTitle)
    : QDialog(parent) {
    setObjectName(QStringLiteral("WindowWantToSave"));
    setWindowTitle(QStringLiteral("Quorvex"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("WarningIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    StaticText1 = new QLabel(qs(SprachModul::WinCanvasAchtung()), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText2 =
        new QLabel(qs(SprachModul::WarnWantToSave1()) + QStringLiteral(" \"") + documentTitle +
                       QStringLiteral("\" ") + qs(SprachModul::WarnWantToSave2()),
                   this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    // Plain text makes the document title appear literally, never read as markup.
    StaticText2->setTextFormat(Qt::PlainText);
    StaticText3 = new QLabel(qs(SprachModul::WarnWantToSave3()), this);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setWordWrap(true);

    BTNichtSichern = new QPushButton(qs(SprachModul::btnDontSave()), this);
    BTNichtSichern->setObjectName(QStringLiteral("BTNichtSichern"));
    BTAbbrechen = new QPushButton(qs(SprachModul::btnCancel()), this);
    BTAbbrechen->setObjectName(QStringLiteral("BTAbbrechen"));
    BTSichern = new QPushButton(qs(SprachModul::btnSave()), this);
    BTSichern->setObjectName(QStringLiteral("BTSichern"));
    // With auto-default off on the other two buttons, Enter keeps answering Save even when one of
    // them has the focus.
    for (QPushButton* b : {BTNichtSichern, BTAbbrechen}) b->setAutoDefault(false);
    BTSichern->setDefault(true);
    connect(BTNichtSichern, &QPushButton::clicked, this,
            [this] { answerWith(SaveChangesAnswer::DontSave); });
    connect(BTAbbrechen, &QPushButton::clicked, this,
            [this] { answerWith(SaveChangesAnswer::Cancel); });
    connect(BTSichern, &QPushButton::clicked, this,
            [this] { answerWith(SaveChangesAnswer::Save); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(StaticText1);
    texts->addWidget(StaticText2);
    texts->addWidget(StaticText3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BTNichtSichern);
    // The stretch keeps Don't Save apart, on the left, from Cancel and Save on the right.
    buttons->addStretch(1);
    buttons->addWidget(BTAbbrechen);
    buttons->addWidget(BTSichern);
    texts->addSpacing(6);
    texts->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);
    setMinimumWidth(400);
    setSizeGripEnabled(false);
    // Save starts with the focus, matching its role as the default button.
    BTSichern->setFocus();
}

void SaveChangesDialog::answerWith(SaveChangesAnswer a) {
    answer_ = a;
    // All three answers accept the dialog, so exec's result cannot tell them apart; answer_
    // carries the choice.
    accept();
}

void SaveChangesDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would leave the question unanswered; only the buttons answer it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

SaveChangesAnswer SaveChangesDialog::ask(QWidget* parent, const QString& documentTitle) {
    SaveChangesDialog dialog(parent, documentTitle);
    // exec blocks until the dialog closes; the answer is read afterwards from the dialog, which
    // still exists on the stack.
    dialog.exec();
    return dialog.answer();
}

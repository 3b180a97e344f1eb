/*
 * Shows the notices and the licence text, read from the program's Qt resources, in two read-only
 * tabs of a dialog that deletes itself when closed. resourceText reads each file as UTF-8,
 * textPage puts a text into a fixed-width editor that does not wrap, and the constructor sizes the
 * dialog from that font's metrics.
 */
#include "app/licenceswindow.h"

#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString resourceText(const QString& path) {
    QFile file(path);
    // A resource that cannot be opened yields an empty string, so its tab shows an empty page.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QPlainTextEdit* textPage(const QString& text, const QString& name, QWidget* parent) {
    auto* page = new QPlainTextEdit(parent);
    page->setObjectName(name);
    page->setReadOnly(true);
    // Both texts are laid out for a fixed-width font of 80 columns.
    page->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping, each line of the text stays one line, and a horizontal scroll bar appears
    // when the window is narrower.
    page->setLineWrapMode(QPlainTextEdit::NoWrap);
    page->setPlainText(text);
    return page;
}

} // namespace

QString LicencesWindow::noticesText() {
    return resourceText(QStringLiteral(":/licences/NOTICES"));
}

QString LicencesWindow::licenceText() {
    return resourceText(QStringLiteral(":/licences/LICENSE"));
}

LicencesWindow::LicencesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LicencesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qs(AppTexts::kLicencesTitle()));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    QPlainTextEdit* notices = textPage(noticesText(), QStringLiteral("noticesText"), tabs);
    tabs->addTab(notices, qs(AppTexts::kLicencesNoticesTab()));
    tabs->addTab(textPage(licenceText(), QStringLiteral("licenceText"), tabs),
                 qs(AppTexts::kLicencesGplTab()));
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, which ends the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for the texts' 84 columns, tall enough for a screenful of them.
    const QFontMetrics fm(notices->font());
    const int scrollBar = notices->verticalScrollBar()->sizeHint().width();
    // Width is 84 advances of 'x' plus the scroll bar plus 60, and height is 32 lines plus 100: an
    // 8 px wide font with 16 px line spacing and a 15 px scroll bar gives 672 + 15 + 60 = 747 by
    // 612 pixels.
    resize(fm.horizontalAdvance(QString(84, QLatin1Char('x'))) + scrollBar + 60,
           fm.lineSpacing() * 32 + 100);
}

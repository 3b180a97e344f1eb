/*
 * Builds a fixed column of centered labels on a painted background: the logo picture, the program
 * name in a larger bold font, the version, the maker line and the web address. Only the web
 * address label is kept in a member, reachable through webLine(). The logo, version, maker and web
 * labels carry object names.
 */
#include "app/logopanel.h"

#include "app/makerinfo.h"
#include "common/version.h"
#include "pictures/pictures.h"

#include <QLabel>
#include <QVBoxLayout>

LogoPanel::LogoPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setPixmap(Pictures::get("Logo_240x240"));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);

    auto* name = new QLabel(QStringLiteral("Quorvex"), this);
    // Starts from the label's own font, so only the size and the weight change and the family
    // follows the widget.
    QFont big = name->font();
    big.setPointSize(16);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    auto* version = new QLabel(QString::fromStdString(Globals::myVersion), this);
    version->setObjectName(QStringLiteral("versionLine"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto* maker = new QLabel(MakerInfo::makerLine(), this);
    maker->setObjectName(QStringLiteral("makerLine"));
    maker->setAlignment(Qt::AlignCenter);
    layout->addWidget(maker);

    webLine_ = new QLabel(MakerInfo::webAddress(), this);
    webLine_->setObjectName(QStringLiteral("webLine"));
    webLine_->setAlignment(Qt::AlignCenter);
    // QLabel draws its text in the palette's WindowText role, so changing that role on the label's
    // palette colors only this line.
    QPalette pal = webLine_->palette();
    pal.setColor(QPalette::WindowText, QColor(0x1F, 0x5F, 0xB8));
    webLine_->setPalette(pal);
    layout->addWidget(webLine_);

    QPalette bg = palette();
    bg.setColor(QPalette::Window, QColor(0xEE, 0xF0, 0xF3));
    setPalette(bg);
    // Without autoFillBackground the Window color set above is not painted and the parent's
    // background shows through.
    setAutoFillBackground(true);
}

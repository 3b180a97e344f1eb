#include "ui/panels/resulttabs.h"

#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"
#include "ui/controls/fontfit.h"
#include "ui/panels/layerbreakpanel.h"
#include "ui/panels/totalspanel.h"
#include "ui/windowlayout.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QPushButton>

using namespace windowlayout;

namespace {

// The widest caption either button shows, and the room a button leaves for its caption.
constexpr int kTabCaptionPadding = 8;

QPushButton* tab(QWidget* parent, const char* name, const std::string& text, const QRect& r) {
    auto* b = new QPushButton(QString::fromStdString(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setCheckable(true);
    return b;
}

} // namespace

ResultTabs::ResultTabs(const ProjectModel& project, char decimalSeparator, QWidget* parent)
    : Panel(project, decimalSeparator, parent) {
    setObjectName(QStringLiteral("resultTabs"));
    // The buttons come first in the tab order and lie over the groups' top edges.
    totalsTab_ = tab(this, "totalsTab", AppTexts::kTabTotal(), kTotalsTab);
    layerBreakTab_ = tab(this, "layerBreakTab", AppTexts::kTabLayerbreak(), kLayerBreakTab);
    // Both captions in one font, the one the wider of them fits in.
    const QString wider =
        QFontMetrics(totalsTab_->font()).horizontalAdvance(totalsTab_->text()) >
                QFontMetrics(totalsTab_->font()).horizontalAdvance(layerBreakTab_->text())
            ? totalsTab_->text()
            : layerBreakTab_->text();
    const QFont captions =
        fittedFont(totalsTab_->font(), wider, kLayerBreakTab.width() - kTabCaptionPadding);
    totalsTab_->setFont(captions);
    layerBreakTab_->setFont(captions);
    layerBreak_ = new LayerBreakPanel(project, decimalSeparator, this);
    layerBreak_->move(kResultGroup);
    layerBreak_->hide();
    totals_ = new TotalsPanel(this);
    totals_->move(kResultGroup);
    totalsTab_->raise();
    layerBreakTab_->raise();
    totalsTab_->setChecked(true);
    resize(kResultGroup.x() + totals_->width(), kResultGroup.y() + totals_->height());
    forwardEdits(layerBreak_);

    // As a group, a press never releases the pressed button.
    auto* tabs = new QButtonGroup(this);
    tabs->addButton(totalsTab_);
    tabs->addButton(layerBreakTab_);
    connect(totalsTab_, &QPushButton::clicked, this, &ResultTabs::showTotals);
    connect(layerBreakTab_, &QPushButton::clicked, this, &ResultTabs::showLayerBreak);
}

void ResultTabs::showProject() {
    totals_->showProject(project(), decimalSeparator());
    layerBreak_->showProject();
}

void ResultTabs::showTotals() {
    layerBreak_->hide();
    totalsTab_->setChecked(true);
    totals_->show();
    layerBreakTab_->setChecked(false);
}

void ResultTabs::showLayerBreak() {
    totals_->hide();
    layerBreakTab_->setChecked(true);
    layerBreak_->show();
    totalsTab_->setChecked(false);
    layerBreak_->showProject();
}

bool ResultTabs::layerBreakShown() const {
    return !layerBreak_->isHidden();
}

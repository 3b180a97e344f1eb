/*
 * Builds the check window once in the constructor: the rows table, a disc group with the usage bar
 * and six value labels, a group of per-file row pop-ups, a label for unreadable files and the
 * buttons, whose clicks only re-emit request signals. showCheck fills every part from one
 * EncodeCheck through showRows, showDisc and showFileChoices, and is called again for each new
 * check. setReading blocks adding and clearing while files are measured, and the drag handlers
 * accept local paths only while nothing is read. Drops and pop-up choices leave as signals, and
 * the caller acts on them.
 */
#include "ui/dialogs/encodecheckwindow.h"

#include "common/textutil.h"
#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "texts/sprachmodul.h"
#include "ui/controls/usagebarview.h"
#include "ui/controls/widgettext.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using namespace CheckTexts;

// Each button is made non-auto-default, because in a QDialog push buttons are auto-default and
// Enter would otherwise press one of them.
QPushButton* button(QWidget* parent, const char* name, const std::string& text) {
    auto* b = new QPushButton(qs(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Keeps only URLs that name local files; null mime data or data without URLs gives an empty list,
// which takeDrag reads as a drag to refuse.
QStringList droppedPaths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

// The last path component only, e.g. "/a/b/film.m2v" gives "film.m2v"; where the full path
// matters, it goes into a tooltip.
QString fileName(const std::string& path) {
    return QFileInfo(qs(path)).fileName();
}

// An empty vector gives an empty string; otherwise the file names joined by ", ".
QString joinedNames(const std::vector<std::string>& paths) {
    QStringList names;
    for (const std::string& p : paths) names << fileName(p);
    return names.join(QStringLiteral(", "));
}

// Under and Missing have colours of their own, while Ok and Over reuse the summary green and red.
const QColor kUnderColour(170, 95, 0);
const QColor kMissingColour(90, 90, 150);

} // namespace

// Missing breaks out of the switch to the final return, which also catches any value outside the
// enum.
QColor EncodeCheckWindow::statusColour(CheckStatus status) {
    switch (status) {
    case CheckStatus::Ok:
        return {kSummaryGreen.r, kSummaryGreen.g, kSummaryGreen.b};
    case CheckStatus::Over:
        return {kSummaryRed.r, kSummaryRed.g, kSummaryRed.b};
    case CheckStatus::Under:
        return kUnderColour;
    case CheckStatus::Missing:
        break;
    }
    return kMissingColour;
}

EncodeCheckWindow::EncodeCheckWindow(char decimalSeparator, QWidget* parent)
    : QDialog(parent), sep_(decimalSeparator) {
    setObjectName(QStringLiteral("EncodeCheckWindow"));
    setWindowTitle(qs(kWindowTitle()));
    // Not modal so that the calculation window stays usable beside it; drops must be enabled for
    // the drag handlers below to be called at all.
    setModal(false);
    setAcceptDrops(true);
    resize(860, 560);

    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("checkTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    hint_ = new QLabel(qs(kHint()), this);
    hint_->setObjectName(QStringLiteral("checkHint"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    // Starts with no rows; showRows sets the count for each check.
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("checkTable"));
    table_->setHorizontalHeaderLabels({qs(kColumnRow()), qs(kColumnName()), qs(kColumnPlanned()),
                                       qs(kColumnActual()), qs(kColumnDifference()),
                                       qs(kColumnStatus()), qs(kColumnFiles())});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    auto* disc = new QGroupBox(qs(kDiscHeading()), this);
    disc->setObjectName(QStringLiteral("checkDisc"));
    auto* discLayout = new QGridLayout(disc);
    bar_ = new UsageBarView(disc);
    bar_->setObjectName(QStringLiteral("checkUsageBar"));
    discLayout->addWidget(bar_, 0, 0, 1, 4);
    // Pairs each value label's object name with its caption; this order must match the values
    // array in showDisc, which fills discValues_ by index.
    const struct {
        const char* name;
        const std::string& (*label)();
    } values[] = {{"capacityValue", kCapacity},
                  {"usableValue", kUsable},
                  {"plannedUsedValue", kPlannedUsed},
                  {"checkedUsedValue", kCheckedUsed},
                  {"withOverheadValue", kCheckedWithOverhead},
                  {"freeValue", kFree}};
    // Places captions and values in two column pairs of three rows: at 0..2 go to grid rows 1..3,
    // columns 0 and 1; at 3..5 go to rows 1..3, columns 2 and 3. E.g. at = 4 gives row 1 + 4 % 3 =
    // 2, caption column 4 / 3 * 2 = 2, value column 3. Row 0 holds the bar and row 4 the fits
    // label.
    int at = 0;
    for (const auto& v : values) {
        auto* value = new QLabel(disc);
        value->setObjectName(QLatin1String(v.name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        discLayout->addWidget(new QLabel(qs(v.label()), disc), 1 + at % 3, at / 3 * 2);
        discLayout->addWidget(value, 1 + at % 3, at / 3 * 2 + 1);
        discValues_.push_back(value);
        ++at;
    }
    fits_ = new QLabel(disc);
    fits_->setObjectName(QStringLiteral("fitsLabel"));
    fits_->setFont(bold);
    discLayout->addWidget(fits_, 4, 0, 1, 4);
    layout->addWidget(disc);

    choices_ = new QGroupBox(qs(kUnmatchedHeading()), this);
    choices_->setObjectName(QStringLiteral("fileChoices"));
    choicesGrid_ = new QGridLayout(choices_);
    layout->addWidget(choices_);
    unreadable_ = new QLabel(this);
    unreadable_->setObjectName(QStringLiteral("unreadableLabel"));
    unreadable_->setWordWrap(true);
    unreadable_->setTextFormat(Qt::PlainText);
    // Unreadable files are listed in the same red as an Over status.
    QPalette red = unreadable_->palette();
    red.setColor(QPalette::WindowText, statusColour(CheckStatus::Over));
    unreadable_->setPalette(red);
    layout->addWidget(unreadable_);

    auto* buttons = new QHBoxLayout;
    addFiles_ = button(this, "addFilesButton", kAddFiles());
    addFolder_ = button(this, "addFolderButton", kAddFolder());
    clear_ = button(this, "clearButton", kClear());
    useRealRates_ = button(this, "useRealRatesButton", kUseRealRates());
    useRealRates_->setToolTip(qs(kUseRealRatesHelp()));
    QPushButton* close = button(this, "closeButton", kClose());
    for (QPushButton* b : {addFiles_, addFolder_, clear_}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {useRealRates_, close}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // The buttons only emit; the work they ask for is done by whoever listens.
    connect(addFiles_, &QPushButton::clicked, this, &EncodeCheckWindow::addFilesRequested);
    connect(addFolder_, &QPushButton::clicked, this, &EncodeCheckWindow::addFolderRequested);
    connect(clear_, &QPushButton::clicked, this, &EncodeCheckWindow::clearRequested);
    connect(useRealRates_, &QPushButton::clicked, this, &EncodeCheckWindow::useRealRatesRequested);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

QString EncodeCheckWindow::number(double value) const {
    return qs(numfmt::format(value, "-########0.00", sep_));
}

void EncodeCheckWindow::showCheck(const ProjectModel& m, const QString& projectName,
                                  const EncodeCheck& check,
                                  const std::vector<media::ProbeError>& unreadable,
                                  const std::vector<FileAssignment>& assigned) {
    // The title's argument is the project name and the disc type followed by ", PAL" or ", NTSC"
    // from m.PAL.
    title_->setText(
        qs(kReportTitle())
            .arg(projectName, qs(check.disc.type) +
                                  (m.PAL ? QStringLiteral(", PAL") : QStringLiteral(", NTSC"))));
    // The hint shows only when nothing was checked: no files and no unreadable ones.
    hint_->setVisible(check.files.empty() && unreadable.empty());
    showRows(check);
    showDisc(m, check.disc);
    showFileChoices(m, check, assigned);
    QStringList lines;
    // Each unreadable file becomes one line "name: reason" under the heading; the whole label is
    // hidden when the list is empty.
    for (const media::ProbeError& e : unreadable)
        lines << fileName(e.path) + QStringLiteral(": ") + qs(e.reason);
    unreadable_->setText(qs(kUnreadableHeading()) + QLatin1Char('\n') +
                         lines.join(QLatin1Char('\n')));
    unreadable_->setVisible(!unreadable.empty());
    // Using real rates needs at least one row with a measured rate and no measuring under way.
    bool realRates = false;
    for (const RowCheck& r : check.rows) realRates = realRates || r.realRate().has_value();
    useRealRates_->setEnabled(realRates && !reading_);
    // Clear is offered only when there is something to clear.
    clear_->setEnabled(!check.files.empty() || !unreadable.empty());
}

void EncodeCheckWindow::showRows(const EncodeCheck& check) {
    // setRowCount drops or adds rows to match the check, and each cell then gets a new item in
    // place of the old one.
    table_->setRowCount(int(check.rows.size()));
    for (int i = 0; i < int(check.rows.size()); ++i) {
        const RowCheck& r = check.rows[std::size_t(i)];
        // The cells are in Column order. A row not yet checked shows "-" for its actual megabits.
        const QString cells[ColumnCount] = {
            QString::number(r.row),
            qs(r.name),
            number(r.comparedPlannedMbit),
            r.checked() ? number(r.comparedActualMbit) : QStringLiteral("-"),
            qs(differenceText(r, sep_)),
            qs(rowStatusText(r)),
            joinedNames(r.files)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Numbers are right-aligned; the name, status and file texts stay left-aligned.
            if (c != Name && c != Status && c != Files)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(i, c, item);
        }
        QTableWidgetItem* statusItem = table_->item(i, Status);
        statusItem->setForeground(statusColour(r.status));
        QFont bold = statusItem->font();
        bold.setBold(true);
        statusItem->setFont(bold);
        // The tooltip lists every full path, one per line, since the cell shows names only.
        QStringList paths;
        for (const std::string& f : r.files) paths << qs(f);
        table_->item(i, Files)->setToolTip(paths.join(QLatin1Char('\n')));
    }
    table_->resizeColumnsToContents();
}

void EncodeCheckWindow::showDisc(const ProjectModel& m, const DiscCheck& disc) {
    // The usage bar draws from a ProjectModel, so a fresh one carries only the checked summary,
    // the headroom and the maximum disc space; its other fields keep their defaults.
    ProjectModel shown;
    shown.summary = disc.summary;
    shown.myGBLDiscHeadroomProzent = m.myGBLDiscHeadroomProzent;
    shown.maxDiscSpaceMbit = m.maxDiscSpaceMbit;
    bar_->showProject(shown);
    const double values[] = {double(disc.capacityMbit),
                             disc.usableMbit,
                             disc.plannedUsedMbit,
                             disc.checkedUsedMbit,
                             disc.checkedUsedWithOverheadMbit,
                             disc.freeMbit};
    // Runs over discValues_, which the constructor filled with six labels, so values must keep six
    // entries in the same order.
    for (std::size_t i = 0; i < discValues_.size(); ++i)
        discValues_[i]->setText(number(values[i]) + QStringLiteral(" MBit"));
    // Whether the disc fits is shown in the Ok green or the Over red.
    fits_->setText(qs(disc.fits ? kFits() : kDoesNotFit()));
    QPalette pal = fits_->palette();
    pal.setColor(QPalette::WindowText,
                 statusColour(disc.fits ? CheckStatus::Ok : CheckStatus::Over));
    fits_->setPalette(pal);
}

void EncodeCheckWindow::showFileChoices(const ProjectModel& m, const EncodeCheck& check,
                                        const std::vector<FileAssignment>& assigned) {
    // The pop-up whose choice brought this check may still be sending its signals.
    while (QLayoutItem* item = choicesGrid_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    int line = 0;
    for (const FileMatch& f : check.files) {
        const std::string& path = f.file->path;
        // Files matched to a row automatically are skipped; a pop-up is shown for a file with no
        // row, or one put on a row by hand so it can be changed again.
        const bool byHand = std::any_of(assigned.begin(), assigned.end(),
                                        [&](const FileAssignment& a) { return a.file == path; });
        if (f.row && !byHand) continue;
        auto* name = new QLabel(fileName(path), choices_);
        name->setToolTip(qs(path));
        auto* rows = new QComboBox(choices_);
        rows->setObjectName(QStringLiteral("rowChoice"));
        rows->setProperty("file", QByteArray::fromStdString(path));
        // The item data is -1 for "no row", otherwise the row index; the current index is the row
        // plus one because "no row" takes index 0, e.g. row 2 selects index 3.
        rows->addItem(qs(kNoRow()), -1);
        for (int i = 0; i < m.rowCount(); ++i)
            rows->addItem(QString::number(i) + QStringLiteral("  ") + qs(m.row(i).ContentName), i);
        rows->setCurrentIndex(f.row ? *f.row + 1 : 0);
        // activated fires only on a user's choice, so setting the initial index above emits
        // nothing; the file comes from the property set on the pop-up.
        connect(rows, &QComboBox::activated, this, [this, rows](int index) {
            emit rowChosen(rows->property("file").toByteArray(), rows->itemData(index).toInt());
        });
        choicesGrid_->addWidget(name, line, 0);
        choicesGrid_->addWidget(rows, line, 1);
        ++line;
    }
    choicesGrid_->setColumnStretch(0, 1);
    // The group is hidden when no file needed a pop-up.
    choices_->setVisible(line > 0);
}

// Turning reading off re-enables adding and clearing but leaves the real-rates button as it is;
// the next showCheck decides it from the rows.
void EncodeCheckWindow::setReading(bool reading) {
    reading_ = reading;
    for (QPushButton* b : {addFiles_, addFolder_, clear_}) b->setEnabled(!reading);
    if (reading) useRealRates_->setEnabled(false);
}

// Local files and folders are taken as a copy, never moved, while nothing is being measured.
bool EncodeCheckWindow::takeDrag(QDropEvent* event) const {
    // Refusing leaves the event unaccepted, so the cursor shows that nothing can be dropped here.
    if (reading_ || droppedPaths(event->mimeData()).isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

// Enter and move must both accept, or the drop is never delivered.
void EncodeCheckWindow::dragEnterEvent(QDragEnterEvent* event) {
    takeDrag(event);
}

void EncodeCheckWindow::dragMoveEvent(QDragMoveEvent* event) {
    takeDrag(event);
}

void EncodeCheckWindow::dropEvent(QDropEvent* event) {
    // Checked again because the state may have changed since the drag entered.
    if (!takeDrag(event)) return;
    const QStringList paths = droppedPaths(event->mimeData());
    // Taken once the drop is over, so that the drag's source is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit filesDropped(paths); }, Qt::QueuedConnection);
}

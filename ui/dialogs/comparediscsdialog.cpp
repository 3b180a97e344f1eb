/*
 * Shows how the project would fare on each disc type. compareDiscs supplies one DiscComparison per
 * type, and DiscComparisonModel turns each into formatted text plus a numeric sort key under
 * Qt::UserRole. A QSortFilterProxyModel orders the table by that key. Rows picked in the table are
 * mapped back through the proxy before the model is asked. Using a disc closes the dialog and then
 * emits discChosen with its type ID.
 */
#include "ui/dialogs/comparediscsdialog.h"

#include "engine/numberformat.h"
#include "engine/projectmodel.h"
#include "engine/summary.h"
#include "texts/sprachmodul.h"
#include "ui/controls/widgettext.h"

#include <QBrush>
#include <QColor>
#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr const char* kMbitPattern = "########.00";
// Unlike the totals, whose red says it, the table shows how far a disc is overfilled by a sign.
constexpr const char* kFreePattern = "-########.00";
constexpr const char* kRatePattern = "######.00";

QColor colour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The number a column sorts by. A disc where every row reaches its maximum sorts above any
// common rate, one where no fit is possible below.
double sortKey(const DiscComparison& d, int column) {
    switch (column) {
    case DiscComparisonModel::Disc:
        return d.discTypeID; // catalogue order
    case DiscComparisonModel::Capacity:
        return d.capacityMbit;
    case DiscComparisonModel::Used:
        return d.used;
    case DiscComparisonModel::Free:
        return d.free;
    case DiscComparisonModel::Utilisation:
        return d.utilisation;
    case DiscComparisonModel::Fits:
        // Ascending order lists the discs that are too small first.
        return d.fits ? 1 : 0;
    case DiscComparisonModel::FitRate:
        // With rates 4.5 and 7.0, ascending order gives -1 (no fit), 4.5, 7.0, then the largest
        // double for discs where every row is at its maximum.
        if (!d.fitRate) return -1;
        return d.fitAllAtMaximum ? std::numeric_limits<double>::max() : *d.fitRate;
    default:
        return 0;
    }
}

} // namespace

DiscComparisonModel::DiscComparisonModel(std::vector<DiscComparison> discs, char decimalSeparator,
                                         QObject* parent)
    : QAbstractTableModel(parent), discs_(std::move(discs)), sep_(decimalSeparator) {}

int DiscComparisonModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(discs_.size());
}

int DiscComparisonModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString DiscComparisonModel::text(const DiscComparison& d, int column) const {
    using namespace SprachModul;
    switch (column) {
    // The catalogue pads its names for a fixed-width pop-up.
    case Disc:
        // simplified() also collapses inner runs of spaces to one.
        return qs(d.name).simplified();
    case Capacity:
        return QString::number(d.capacityMbit);
    case Used:
        return qs(numfmt::format(d.used, kMbitPattern, sep_));
    case Free:
        return qs(numfmt::format(d.free, kFreePattern, sep_));
    case Utilisation:
        return qs(numfmt::format(d.utilisation, kRatePattern, sep_));
    case Fits:
        return qs(d.fits ? txtCompareFits() : txtCompareTooSmall());
    case FitRate:
        if (!d.fitRate) return QStringLiteral("-");
        return d.fitAllAtMaximum ? qs(txtCompareAtMaximum())
                                 : qs(numfmt::format(*d.fitRate, kRatePattern, sep_));
    default:
        return {};
    }
}

QVariant DiscComparisonModel::data(const QModelIndex& index, int role) const {
    // A row past the last disc gives an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DiscComparison& d = disc(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(d, column);
    case Qt::UserRole:
        // The proxy sorts by this number, not by the text: as strings "10,00" would sort before
        // "9,80".
        return sortKey(d, column);
    case Qt::TextAlignmentRole:
        return column == Disc || column == Fits
                   ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The totals' own green and red.
        if (column == Fits) return QBrush(colour(d.fits ? kSummaryGreen : kSummaryRed));
        return {};
    case Qt::FontRole:
        if (d.current) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant DiscComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    using namespace SprachModul;
    switch (section) {
    case Disc:
        return qs(WinCompareColDisc());
    case Capacity:
        return qs(WinCompareColCapacity());
    case Used:
        return qs(WinCompareColUsed());
    case Free:
        return qs(WinCompareColFree());
    case Utilisation:
        return qs(WinCompareColUtilisation());
    case Fits:
        return qs(WinCompareColFits());
    case FitRate:
        return qs(WinCompareColFitRate());
    default:
        return {};
    }
}

// compareDiscs(m) runs once, while the dialog is built, and the model keeps the results it
// returns.
CompareDiscsDialog::CompareDiscsDialog(const ProjectModel& m, char decimalSeparator,
                                       QWidget* parent)
    : QDialog(parent), model_(new DiscComparisonModel(compareDiscs(m), decimalSeparator, this)),
      sorted_(new QSortFilterProxyModel(this)), table_(new QTableView(this)),
      use_(new QPushButton(qs(SprachModul::WinCompareUse()), this)) {
    using namespace SprachModul;
    setObjectName(QStringLiteral("CompareDiscsDialog"));
    table_->setObjectName(QStringLiteral("discTable"));
    use_->setObjectName(QStringLiteral("useDiscButton"));
    setWindowTitle(qs(WinCompareTitle()));

    sorted_->setSourceModel(model_);
    sorted_->setSortRole(Qt::UserRole);
    table_->setModel(sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(DiscComparisonModel::Disc, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* intro = new QLabel(qs(WinCompareIntro()), this);
    auto* note = new QLabel(qs(WinCompareNote()), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    // use_ is the default button, so Return in the dialog clicks it and runs useSelected, which
    // checks the selection before accepting.
    buttons->addButton(use_, QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(qs(WinCompareClose()), QDialogButtonBox::RejectRole);
    use_->setDefault(true);
    connect(use_, &QPushButton::clicked, this, &CompareDiscsDialog::useSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The press has already selected the row, so a double click uses that row's disc.
    connect(table_, &QTableView::doubleClicked, this, &CompareDiscsDialog::useSelected);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareDiscsDialog::updateUseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(table_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // Wide enough for every column, tall enough for every disc type.
    const int width = table_->horizontalHeader()->length() + 2 * table_->frameWidth() + 4;
    // With a 25 px header, ten rows of 24 px and a 1 px frame, the height is 25 + 240 + 2 + 4 =
    // 271 px, enough to show every disc without scrolling.
    const int height = table_->horizontalHeader()->height() + table_->verticalHeader()->length() +
                       2 * table_->frameWidth() + 4;
    table_->setMinimumSize(width, height);

    // The current disc is found in source order, and its row is then mapped through the proxy
    // because the table shows the sorted rows. If no disc is current, nothing is selected.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->disc(row).current)
            table_->selectRow(sorted_->mapFromSource(model_->index(row, 0)).row());
    // When no row was selected, selectionChanged never fired, so the button's state is set here.
    updateUseButton();
}

int CompareDiscsDialog::selectedRow() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // -1 means no selection; otherwise the proxy row is mapped back to the model row that disc()
    // expects.
    return rows.isEmpty() ? -1 : sorted_->mapToSource(rows.front()).row();
}

int CompareDiscsDialog::selectedDiscType() const {
    const int row = selectedRow();
    return row < 0 ? -1 : model_->disc(row).discTypeID;
}

void CompareDiscsDialog::updateUseButton() {
    const int row = selectedRow();
    // Choosing the disc the project already has would change nothing.
    use_->setEnabled(row >= 0 && !model_->disc(row).current);
}

void CompareDiscsDialog::useSelected() {
    const int row = selectedRow();
    // Checked again because a double click reaches this without the button's enabled state.
    if (row < 0 || model_->disc(row).current) return;
    // accept() comes before the signal, so the dialog is already hidden with result Accepted when
    // discChosen's receivers run.
    accept();
    emit discChosen(model_->disc(row).discTypeID);
}

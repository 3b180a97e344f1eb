#pragma once
// The disc comparison: how the project as it stands fares on each disc type, as a sortable
// table, and a way to switch to one of them.

#include "engine/fittodisc.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// One row per disc type in catalogue order. The display texts are formatted with the project's
// decimal separator; Qt::UserRole holds the number a column sorts by.
class DiscComparisonModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Disc, Capacity, Used, Free, Utilisation, Fits, FitRate, ColumnCount };

    DiscComparisonModel(std::vector<DiscComparison> discs, char decimalSeparator,
                        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const DiscComparison& disc(int row) const { return discs_[static_cast<std::size_t>(row)]; }

  private:
    QString text(const DiscComparison& d, int column) const;
    std::vector<DiscComparison> discs_;
    char sep_;
};

// Shown with open(): it does not hold up the caller. Choosing a disc type emits discChosen and
// closes the dialog; the caller applies the choice.
class CompareDiscsDialog : public QDialog {
    Q_OBJECT
  public:
    CompareDiscsDialog(const ProjectModel& m, char decimalSeparator, QWidget* parent);

    // The disc type of the selected row ("discTable"), or -1.
    int selectedDiscType() const;

  signals:
    void discChosen(int discTypeID);

  private:
    int selectedRow() const; // in the comparison's own order, or -1
    void useSelected();
    void updateUseButton();

    DiscComparisonModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    QPushButton* use_;
};

// Fit to disc and the disc comparison in the window: each fit is one undo step that undo takes
// back exactly, a fit that changes nothing leaves no step, and the comparison's table sorts,
// marks and switches disc types as the engine says.

#include "editfixture.h"

#include "engine/catalogues.h"
#include "engine/fittodisc.h"
#include "engine/numberformat.h"
#include "texts/sprachmodul.h"
#include "ui/commands/fitcommands.h"
#include "ui/controls/widgettext.h"
#include "ui/dialogs/comparediscsdialog.h"
#include "ui/editcontroller.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace editfixture;

namespace {

// Disc type IDs as the catalogue numbers them. The tests use each one for catalog::discType, as an
// index into compareDiscs' result and as the window's disc-type combo index, so they rely on that
// result holding one entry per ID in catalogue order.
constexpr int kDVD1 = 0;
constexpr int kDVD5 = 4;
constexpr int kDVD18 = 8;
constexpr int kHD30 = 10;
constexpr int kBD100 = 13;

// The fit message and the disc comparison on screen, if any.
QMessageBox* fitMessage(const Window1& w) {
    // Found by object name among the window's children; null when no fit has shown a box, which
    // takeMessage turns into a readable placeholder.
    return w.findChild<QMessageBox*>(QStringLiteral("FitMessage"));
}
CompareDiscsDialog* comparison(const Window1& w) {
    // Null when no comparison is open; useThisDiscIsOneStep waits for this to become null after
    // Use This Disc.
    return w.findChild<CompareDiscsDialog*>(QStringLiteral("CompareDiscsDialog"));
}
QTableView* discTable(const CompareDiscsDialog* d) {
    return part<QTableView>(d, QStringLiteral("discTable"));
}
QPushButton* useButton(const CompareDiscsDialog* d) {
    return part<QPushButton>(d, QStringLiteral("useDiscButton"));
}

QUndoStack* history(Window1& w) {
    return w.edits().undoStack();
}

// The project as the undo history keeps it (the window's current row is no part of it).
ProjectModel project(const Window1& w) {
    // Returned by value, so a test can keep a snapshot and compare it with == after an edit, undo
    // or redo.
    return w.project();
}

// The digits are what typing into the duration field would give, read as hours, minutes and
// seconds from the right: "13000" is 1:30:00 and "4500" is 45:00. QVERIFY in a helper returns only
// from the helper, so a refused edit is recorded and the calling test goes on.
void setDuration(Window1& w, int row, const char* digits) {
    QVERIFY(w.edits().apply(Edit::typed(EditKind::Duration, row, digits)));
}

// Three video rows on DVD-5 with 4 % headroom: 90, 45 and 20 minutes at 9.80 overfill it.
std::unique_ptr<Window1> threeRows() {
    // Rows 0 to 2 get durations below, so the window must open with at least three rows.
    auto w = openWindow(2);
    setDuration(*w, 0, "13000");
    setDuration(*w, 1, "4500");
    setDuration(*w, 2, "2000");
    return w;
}

// One three-hour row at 9.80: too much for DVD-5 as it stands, more than DVD-1 holds at any
// rate, and every row at its maximum on HD DVD.
std::unique_ptr<Window1> threeHours() {
    auto w = openWindow(2);
    setDuration(*w, 0, "30000");
    return w;
}

// The message a fit left on screen; closes it.
QString takeMessage(Window1& w, QString* detail = nullptr) {
    QMessageBox* box = fitMessage(w);
    // A missing or hidden box yields a placeholder rather than a null dereference, so the caller's
    // QCOMPARE fails showing what it found.
    if (!box || !box->isVisible()) return QStringLiteral("(no message)");
    const QString text = box->text();
    // The informative text is the detail line, e.g. "Row: Name 2" after a current-row fit.
    if (detail) *detail = box->informativeText();
    // Closed here so that a later fitMessage lookup does not read this box as the message of the
    // next fit.
    box->close();
    return text;
}

QString undoText(Window1& w) {
    // The Undo action's text is brought up to date from the history first, because the text is
    // read straight off the action.
    menus(w).bar->updateEnabling();
    return menus(w).editUndo->text();
}

CompareDiscsDialog* openComparison(Window1& w) {
    menuItem(w, "editCompareDiscs")->trigger();
    CompareDiscsDialog* d = comparison(w);
    // Waiting for exposure gives the header and cells real geometry, which the header clicks and
    // visualRect positions below depend on.
    if (d && !QTest::qWaitForWindowExposed(d)) qWarning("comparison not shown");
    return d;
}

QString cell(const QTableView* t, int row, int column) {
    // Reads through the view's own model, so row numbers are rows as shown after sorting, not
    // catalogue rows.
    return t->model()->index(row, column).data().toString();
}

// The proxy row that shows a disc type.
int rowOfDisc(const QTableView* t, int discTypeID) {
    // simplified() collapses the catalogue name's whitespace to match the Disc cell's text; -1
    // means no row shows that disc.
    const QString name = QString::fromLatin1(catalog::discType(discTypeID).name).simplified();
    for (int r = 0; r < t->model()->rowCount(); ++r)
        if (cell(t, r, DiscComparisonModel::Disc) == name) return r;
    return -1;
}

void clickHeader(QTableView* t, int column) {
    QHeaderView* h = t->horizontalHeader();
    // Clicks the middle of the section in viewport coordinates; sectionViewportPosition already
    // allows for horizontal scrolling.
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

// The column's sort keys from the first row to the last.
std::vector<double> columnKeys(const QTableView* t, int column) {
    std::vector<double> keys;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        keys.push_back(t->model()->index(r, column).data(Qt::UserRole).toDouble());
    return keys;
}

bool sortedIn(const std::vector<double>& keys, Qt::SortOrder order) {
    // Descending order is checked as ascending over reverse iterators; equal neighbouring keys
    // pass in either order.
    return order == Qt::AscendingOrder ? std::is_sorted(keys.begin(), keys.end())
                                       : std::is_sorted(keys.rbegin(), keys.rend());
}

} // namespace

// Lets a std::function be a QTest data column, used by fitThatChangesNothingLeavesNoStep_data to
// pass each case's set-up.
Q_DECLARE_METATYPE(std::function<void(Window1&)>)

class TestFitCommands : public QObject {
    Q_OBJECT
  private slots:
    void fitThenUndoRestoresTheProject_data();
    void fitThenUndoRestoresTheProject();
    void fitCurrentRowChangesOnlyThatRow();
    void fitThatChangesNothingLeavesNoStep_data();
    void fitThatChangesNothingLeavesNoStep();
    void comparisonShowsAndMarksEveryDisc();
    void comparisonSortsByTheClickedColumn();
    void useThisDiscIsOneStep();
};

void TestFitCommands::fitThenUndoRestoresTheProject_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("English") << QStringLiteral("default") << QStringLiteral("Undo Fit to Disc");
    QTest::newRow("German") << QStringLiteral("de")
                            << QStringLiteral("An Disc anpassen widerrufen");
}

void TestFitCommands::fitThenUndoRestoresTheProject() {
    QFETCH(QString, language);
    QFETCH(QString, undoText);
    // The language is process-wide; the reset at the end is reached only if every check passes,
    // since a failing QCOMPARE returns early.
    SprachModul::setLanguage(language.toStdString());
    auto w = threeRows();
    QVERIFY(menus(*w).edit->actions().contains(menuItem(*w, "editFitToDisc")));
    const ProjectModel start = project(*w);
    ProjectModel fitted = start;
    // The engine's fitToDisc run on a copy is the reference: the menu command must leave a project
    // equal to it under ==, and all three rows must move.
    const FitResult result = fitToDisc(fitted);
    QCOMPARE(result.rowsChanged, 3);
    const int steps = history(*w)->count();

    menuItem(*w, "editFitToDisc")->trigger();
    QVERIFY(project(*w) == fitted);
    QCOMPARE(history(*w)->count(), steps + 1);
    // The leading :: picks the namespace helper, which the local QString undoText would otherwise
    // hide.
    QCOMPARE(::undoText(*w), undoText);
    // This fitMessage is the engine's two-argument overload, formatting with '.' as the decimal
    // separator, not the window lookup above.
    QCOMPARE(takeMessage(*w), qs(fitMessage(result, '.')));
    // The window shows the fitted rates and totals.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rowParts(*w, i).averageEdit->text().toStdString(), fitted.row(i).EditFieldAvarage);
    QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text().toStdString(),
             fitted.summary.usedLabels.mbit);

    // Checking the average field and the used label after Undo shows the widgets were refreshed,
    // not only the model.
    menus(*w).editUndo->trigger();
    QVERIFY(project(*w) == start);
    QCOMPARE(rowParts(*w, 0).averageEdit->text().toStdString(), start.row(0).EditFieldAvarage);
    QCOMPARE(totalsLabel(*w, "usedMbitLabel")->text().toStdString(), start.summary.usedLabels.mbit);
    menus(*w).editRedo->trigger();
    QVERIFY(project(*w) == fitted);
    SprachModul::setLanguage("default");
}

void TestFitCommands::fitCurrentRowChangesOnlyThatRow() {
    // 20 and 10 minutes at 9.80 leave room for the 45 minutes of the second row.
    auto w = openWindow(2);
    setDuration(*w, 0, "2000");
    setDuration(*w, 1, "4500");
    setDuration(*w, 2, "1000");
    // Pointing into the second row's name makes it the current row.
    click(rowParts(*w, 1).name);
    QCOMPARE(w->currentRow(), 1);
    const ProjectModel start = project(*w);
    ProjectModel fitted = start;
    // Passing a row index limits the fit to that row; the other rows' averages must come out
    // unchanged.
    const FitResult result = fitToDisc(fitted, 1);
    QVERIFY(result.fitted());

    menuItem(*w, "editFitRowToDisc")->trigger();
    QVERIFY(project(*w) == fitted);
    QVERIFY(!(fitted.row(1) == start.row(1)));
    QVERIFY(fitted.row(0).EditFieldAvarage == start.row(0).EditFieldAvarage);
    QVERIFY(fitted.row(2).EditFieldAvarage == start.row(2).EditFieldAvarage);
    QString detail;
    QCOMPARE(takeMessage(*w, &detail), qs(fitMessage(result, '.')));
    QCOMPARE(detail, QStringLiteral("Row: Name 2"));
    QCOMPARE(undoText(*w), QStringLiteral("Undo Fit to Disc"));

    menus(*w).editUndo->trigger();
    QVERIFY(project(*w) == start);
}

void TestFitCommands::fitThatChangesNothingLeavesNoStep_data() {
    // Each case prepares the window; currentRowOnly picks the current-row menu item, and fitted is
    // what the engine reports, which also decides the message icon.
    QTest::addColumn<std::function<void(Window1&)>>("setUp");
    QTest::addColumn<bool>("currentRowOnly");
    QTest::addColumn<bool>("fitted");
    // Ten hours overfill DVD-5 even at the lowest MPEG-2 rate.
    QTest::newRow("too full") << std::function<void(Window1&)>([](Window1& w) {
        setDuration(w, 0, "100000");
    }) << false << false;
    QTest::newRow("current row locked") << std::function<void(Window1&)>([](Window1& w) {
        // A locked current row gives the current-row fit nothing it may change.
        setDuration(w, 1, "13000");
        QVERIFY(w.edits().apply(Edit::toggle(EditKind::Lock, 1)));
        w.setCurrentRow(1);
    }) << true << false;
    QTest::newRow("already fitted") << std::function<void(Window1&)>([](Window1& w) {
        setDuration(w, 0, "13000");
        // The first fit takes the project to fitted, so the fit under test finds nothing left; its
        // message is closed so the later lookup sees only the second fit's box.
        menuItem(w, "editFitToDisc")->trigger();
        takeMessage(w);
    }) << false << true;
}

void TestFitCommands::fitThatChangesNothingLeavesNoStep() {
    QFETCH(std::function<void(Window1&)>, setUp);
    QFETCH(bool, currentRowOnly);
    QFETCH(bool, fitted);
    auto w = openWindow(2);
    setUp(*w);
    const ProjectModel start = project(*w);
    ProjectModel copy = start;
    const FitResult result =
        fitToDisc(copy, currentRowOnly ? std::optional<int>(w->currentRow()) : std::nullopt);
    QCOMPARE(result.fitted(), fitted);
    const int steps = history(*w)->count();
    // Kept to show the Undo item still names the earlier step.
    const QString undoBefore = undoText(*w);

    (currentRowOnly ? menuItem(*w, "editFitRowToDisc") : menuItem(*w, "editFitToDisc"))->trigger();
    QVERIFY(project(*w) == start);
    QCOMPARE(history(*w)->count(), steps);
    QCOMPARE(undoText(*w), undoBefore);
    QCOMPARE(fitMessage(*w)->icon(), fitted ? QMessageBox::Information : QMessageBox::Warning);
    QCOMPARE(takeMessage(*w), qs(fitMessage(result, '.')));
}

void TestFitCommands::comparisonShowsAndMarksEveryDisc() {
    auto w = threeHours();
    // Computed from the model before the dialog opens, as the reference for each table row.
    const std::vector<DiscComparison> discs = compareDiscs(w->model());
    CompareDiscsDialog* d = openComparison(*w);
    QVERIFY(d);
    QTableView* t = discTable(d);
    QCOMPARE(t->model()->rowCount(), catalog::kDiscTypeCount);
    QCOMPARE(t->model()->columnCount(), int(DiscComparisonModel::ColumnCount));
    for (const DiscComparison& disc : discs) {
        const int r = rowOfDisc(t, disc.discTypeID);
        QVERIFY(r >= 0);
        QCOMPARE(cell(t, r, DiscComparisonModel::Fits),
                 qs(disc.fits ? SprachModul::txtCompareFits() : SprachModul::txtCompareTooSmall()));
        QCOMPARE(cell(t, r, DiscComparisonModel::Capacity), QString::number(disc.capacityMbit));
        // Bold marks the disc the project currently uses.
        QCOMPARE(t->model()->index(r, 0).data(Qt::FontRole).value<QFont>().bold(), disc.current);
    }
    QVERIFY(!discs[kDVD5].fits && discs[kHD30].fits);
    QCOMPARE(cell(t, rowOfDisc(t, kHD30), DiscComparisonModel::FitRate),
             qs(SprachModul::txtCompareAtMaximum()));
    QCOMPARE(cell(t, rowOfDisc(t, kDVD5), DiscComparisonModel::FitRate),
             qs(numfmt::format(*discs[kDVD5].fitRate, "######.00", '.')));
    // "-" is shown where the disc cannot hold the content at any rate.
    QCOMPARE(cell(t, rowOfDisc(t, kDVD1), DiscComparisonModel::FitRate), QStringLiteral("-"));

    // The current disc is selected, and its numbers are the totals' own.
    QCOMPARE(d->selectedDiscType(), kDVD5);
    const int current = rowOfDisc(t, kDVD5);
    // The current disc's Used and Free cells, with " MBit" added, must equal the window's totals
    // labels exactly.
    QCOMPARE(cell(t, current, DiscComparisonModel::Used) + QStringLiteral(" MBit"),
             totalsLabel(*w, "usedMbitLabel")->text());
    // An overfilled disc's free space carries its minus sign in the table and the totals.
    QCOMPARE(cell(t, current, DiscComparisonModel::Free) + QStringLiteral(" MBit"),
             totalsLabel(*w, "freeMbitLabel")->text());
    QVERIFY(totalsLabel(*w, "freeMbitLabel")->text().startsWith(u'-'));
    // Choosing it again would change nothing.
    QVERIFY(!useButton(d)->isEnabled());
    d->close();
}

void TestFitCommands::comparisonSortsByTheClickedColumn() {
    auto w = threeHours();
    CompareDiscsDialog* d = openComparison(*w);
    QVERIFY(d);
    QTableView* t = discTable(d);
    // Catalogue order first.
    for (int r = 0; r < t->model()->rowCount(); ++r)
        QCOMPARE(cell(t, r, DiscComparisonModel::Disc),
                 QString::fromLatin1(catalog::discType(r).name).simplified());

    // The first click's direction is not assumed; only that each click gives sorted keys and the
    // second click reverses the order.
    for (int column : {int(DiscComparisonModel::Capacity), int(DiscComparisonModel::Free),
                       int(DiscComparisonModel::FitRate)}) {
        clickHeader(t, column);
        const Qt::SortOrder first = t->horizontalHeader()->sortIndicatorOrder();
        QVERIFY(sortedIn(columnKeys(t, column), first));
        clickHeader(t, column);
        const Qt::SortOrder second = t->horizontalHeader()->sortIndicatorOrder();
        QVERIFY(second != first);
        QVERIFY(sortedIn(columnKeys(t, column), second));
    }
    // Largest capacity first, the discs that cannot fit at all last by fit rate.
    t->sortByColumn(DiscComparisonModel::Capacity, Qt::DescendingOrder);
    QCOMPARE(rowOfDisc(t, kBD100), 0);
    t->sortByColumn(DiscComparisonModel::FitRate, Qt::DescendingOrder);
    // Discs that fit at maximum rate sort first in descending order, and discs with "-" sort last.
    QCOMPARE(cell(t, 0, DiscComparisonModel::FitRate), qs(SprachModul::txtCompareAtMaximum()));
    QCOMPARE(cell(t, t->model()->rowCount() - 1, DiscComparisonModel::FitRate),
             QStringLiteral("-"));
    // The selection follows its disc through the sorting.
    QCOMPARE(d->selectedDiscType(), kDVD5);
    d->close();
}

void TestFitCommands::useThisDiscIsOneStep() {
    auto w = threeHours();
    const ProjectModel start = project(*w);
    const int steps = history(*w)->count();
    CompareDiscsDialog* d = openComparison(*w);
    QVERIFY(d);
    QTableView* t = discTable(d);
    t->sortByColumn(DiscComparisonModel::Capacity, Qt::DescendingOrder);
    // Looked up by disc ID after sorting, since row numbers change with the sort.
    const QModelIndex dvd9 = t->model()->index(rowOfDisc(t, kDVD18), 1);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(dvd9).center());
    QCOMPARE(d->selectedDiscType(), kDVD18);
    QVERIFY(useButton(d)->isEnabled());

    click(useButton(d));
    // QTRY_VERIFY because the dialog may be gone only after events are processed.
    QTRY_VERIFY(!comparison(*w));
    QCOMPARE(w->model().DiscTypeID, kDVD18);
    QCOMPARE(windowParts(*w).discType->currentIndex(), kDVD18);
    // The three-hour row fits on this disc, so the summary turns to fits once it is chosen.
    QVERIFY(w->model().summary.fits);
    QCOMPARE(history(*w)->count(), steps + 1);
    QCOMPARE(undoText(*w), QStringLiteral("Undo Disc Type"));

    menus(*w).editUndo->trigger();
    QVERIFY(project(*w) == start);
    // Undo must also put the window's disc-type combo back, not only the model.
    QCOMPARE(windowParts(*w).discType->currentIndex(), kDVD5);
}

int main(int argc, char** argv) {
    // The application object is built before the test object so widgets created in the tests have
    // one.
    App app(argc, argv);
    TestFitCommands t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_fitcommands.moc"

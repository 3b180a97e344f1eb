#pragma once
// The rows as the project needs them: Insert Row (before the current row), Append Row, Delete Row
// (the current one, after a question when it holds data), Move Row Up and Move Row Down. Each is
// one undo step; the row area, its scroll bar and the totals follow. The same items make the
// context menu of a row's panel.

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>

class Document;
class ProjectView;
class QAction;
class QMenu;
class QPoint;
class QString;
class QWidget;
struct ProjectModel;

class RowCommands : public QObject {
    Q_OBJECT
  public:
    // The commands on `document`, whose current row `view` keeps in `window` (a child of it;
    // their keys work wherever the focus is in the window).
    RowCommands(Document& document, ProjectView& view, QWidget* window);

    // Whether to delete the row named `rowName` with its values. The program asks with a message
    // box; tests answer in its place. Returns the previous question.
    using DeleteQuestion = std::function<bool(QWidget* parent, const QString& rowName)>;
    static DeleteQuestion setDeleteQuestion(DeleteQuestion question);

    // Adds the five items to a menu.
    void addTo(QMenu* menu);

    void insertRow();
    void appendRow();
    void deleteRow();
    void moveRow(int by);

    // While a menu shows them, the items are enabled for what the current row allows; the rest
    // of the time for what the row count allows, so that their keys reach a current row that
    // changed with the focus or a click.
    void updateEnabling(bool forCurrentRow = true);

    // The context menu of row `row`'s panel ("RowMenu"), at `globalPos`: that row becomes the
    // current one.
    void showRowMenu(int row, const QPoint& globalPos);

  private:
    // Applies a row-list change as one undo step; the row the change returns becomes the
    // current one and comes into view.
    bool change(const std::string& stepName,
                const std::function<std::optional<int>(ProjectModel&)>& op);

    Document& document_;
    ProjectView& view_;
    QWidget* window_;
    // Insert, append, delete, move up, move down.
    std::array<QAction*, 5> items_{};
    QPointer<QMenu> rowMenu_;
};

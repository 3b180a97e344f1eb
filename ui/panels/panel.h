#pragma once
// A part of the calculation window: it owns its widgets, shows the project it was given, and
// turns what the user does into Edit values, which the window hands to its EditController. A
// panel never changes the project itself.

#include "engine/edit.h"

#include <QWidget>

// One step of a value up or down (a drag event, an arrow, a wheel notch, Up or Down). The
// window turns it into the Edit that makes it from the project as it then is.
struct ValueStep {
    EditKind kind = EditKind::Duration;
    int row = -1;
    int direction = 0; // +1 up, -1 down
    bool large = false;
};

class Panel : public QWidget {
    Q_OBJECT
  public:
    // `project` is the window's project, which outlives the panel; `decimalSeparator` the one
    // the window shows numbers with.
    Panel(const ProjectModel& project, char decimalSeparator, QWidget* parent);

    char decimalSeparator() const { return decimalSeparator_; }

  signals:
    // One change; typed keys into one field merge into one undo step until typingFinished.
    void editRequested(const Edit& edit);
    // One step of the gesture under way (a drag, a held arrow or knob, a run of wheel turns):
    // the steps between gestureStarted and gestureFinished make one undo step.
    void stepRequested(const Edit& edit);
    void valueStepped(const ValueStep& step);
    void gestureStarted();
    void gestureFinished();
    void typingFinished();
    // The user pointed at or worked on a row: it becomes the current row.
    void rowAddressed(int row);

  protected:
    const ProjectModel& project() const { return project_; }
    // A number text of the project as the window shows it (presentation/numbertext.h).
    QString shownNumber(const std::string& text) const;
    // Hands another panel's requests on as this panel's own.
    void forwardEdits(Panel* inner);

  private:
    const ProjectModel& project_;
    char decimalSeparator_;
};

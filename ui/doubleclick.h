#pragma once
// Double clicks by the program's own rule rather than the toolkit's: a release counts as a double
// click when it comes within the system's double-click interval of the release that started the
// click sequence, so a quick third click is another double click. Time is counted in ticks
// (sixtieths of a second) of a monotonic clock that the tests may replace.
//
// DblClickCanvas is the canvas over a drag field's value (press, drag, release and double click);
// StaticTextDblClick a label that reports only double clicks.

#include "ui/picturecanvas.h"

#include <QLabel>

class QLineEdit;

#include <cstdint>
#include <functional>

namespace doubleclick {

// Ticks since an arbitrary start.
std::int64_t ticks();
// The system's double-click interval in ticks.
std::int64_t intervalTicks();
// Replaces the clock (tests); an empty function restores the real one.
void setTickSource(std::function<std::int64_t()> source);

} // namespace doubleclick

// The double-click rule of one control.
class DoubleClickRule {
  public:
    // Called on every mouse release.
    bool WasDoubleClick();

  private:
    // The release that started the current click sequence; none before the first click, which
    // therefore never counts as a double click.
    std::int64_t mLastClickTicks = 0;
    bool clicked_ = false;
};

class DblClickCanvas : public PictureCanvas {
    Q_OBJECT
  public:
    explicit DblClickCanvas(QWidget* parent, const char* name);

    // While the canvas shows a picture it covers this field: it shows the field's text over
    // the picture.
    void setCoveredField(const QLineEdit* field) { covered_ = field; }

  signals:
    void MouseDown(QMouseEvent* event);
    void MouseDrag(QMouseEvent* event);
    // After DoubleClick when the release completes one.
    void MouseUp(QMouseEvent* event);
    void DoubleClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DoubleClickRule rule_;
    bool pressed_ = false;
    const QLineEdit* covered_ = nullptr;
};

class StaticTextDblClick : public QLabel {
    Q_OBJECT
  public:
    explicit StaticTextDblClick(QWidget* parent = nullptr);

  signals:
    void DoubleClick();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DoubleClickRule rule_;
};

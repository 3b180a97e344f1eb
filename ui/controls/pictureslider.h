#pragma once
// A slider painted from pictures: a track and a knob whose value is the knob's left edge in
// pixels from the track's left, 0 .. kTrackWidth + 1 - kKnobWidth (so the knob's last pixel may
// lie one past the track). A press lights the knob and puts its centre under the pointer, the
// knob follows the pointer while held, stopped at both ends, and the release puts it out again:
// QAbstractSlider's sliderPressed, sliderMoved and sliderReleased. The wheel reports steps a
// notch at a time and leaves the value to the owner. A disabled slider shows its inactive look.

#include "presentation/sliderknob.h"

#include <QAbstractSlider>

class PictureSlider : public QAbstractSlider {
    Q_OBJECT
  public:
    static constexpr int kTrackWidth = kSliderTrackWidth;
    static constexpr int kTrackHeight = 17;
    static constexpr int kKnobWidth = kSliderKnobWidth;
    static constexpr int kTravel = kSliderTravel;

    explicit PictureSlider(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kTrackWidth + 1, kTrackHeight}; }
    // The pictures the track and the knob show (for checks; the slider paints them itself).
    const char* trackPicture() const;
    const char* knobPicture() const;

  signals:
    // One wheel notch up (+1) or down (-1); `large` with Shift.
    void stepped(int direction, bool large);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void followPointer(const QMouseEvent* event);

    int wheelDelta_ = 0; // eighths of a degree not yet stepped
};

#pragma once
// The gestures of the four sliders of the settings bands (disc headroom, data-rate headroom, ROM
// data of side 1 and side 2): a press on the track lights the knob, the knob follows the pointer
// with its centre, stopped at both ends of the track, and every position is the slider's Edit
// for the window's EditController; one movement is one undo step. The wheel steps the slider.

#include "engine/edit.h"

#include <QObject>

#include <vector>

class PictureCanvas;
class QMouseEvent;
class Window1;

class SliderGestures : public QObject {
    Q_OBJECT
  public:
    explicit SliderGestures(Window1* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Slider {
        PictureCanvas* track;
        PictureCanvas* knob;
        EditKind kind;
        int wheelDelta = 0; // eighths of a degree not yet stepped
    };

    void pressed(Slider& s, const QMouseEvent* e);
    void dragged(Slider& s, const QMouseEvent* e);
    void released(Slider& s);
    void wheel(Slider& s, QEvent* event);
    void showKnob(const Slider& s, bool pressed);

    Window1* w_;
    std::vector<Slider> sliders_;
    Slider* held_ = nullptr;
};

#include "ui/slider.h"

#include "engine/discsettings.h"
#include "engine/dragstep.h"
#include "ui/editcontroller.h"
#include "ui/picturecanvas.h"
#include "ui/window1.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// One wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

} // namespace

SliderGestures::SliderGestures(Window1* window) : QObject(window), w_(window) {
    setObjectName(QStringLiteral("SliderGestures"));
    sliders_ = {
        {w_->SliderHeadroomDisc, w_->KnobHeadroomDisc, EditKind::DiscHeadroomSlider},
        {w_->SliderHeadroomDataRate, w_->KnobHeadroomDataRate, EditKind::DataRateHeadroomSlider},
        {w_->SliderRomData, w_->KnobRomData, EditKind::RomSlider},
        {w_->SliderRomData2, w_->KnobRomData2, EditKind::RomSlider2},
    };
    for (Slider& s : sliders_) {
        s.track->installEventFilter(this);
        // The knob lies over the track: a press on it is a press on the track.
        s.knob->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

bool SliderGestures::eventFilter(QObject* watched, QEvent* event) {
    Slider* s = nullptr;
    for (Slider& candidate : sliders_)
        if (candidate.track == watched) s = &candidate;
    if (!s) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressed(*s, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        dragged(*s, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) released(*s);
        return true;
    case QEvent::Wheel:
        wheel(*s, event);
        return true;
    default:
        return false;
    }
}

void SliderGestures::pressed(Slider& s, const QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || held_) return;
    held_ = &s;
    showKnob(s, true);
    w_->editController()->beginGesture();
    // A held button is dragging from the start: the knob comes under the pointer at once.
    dragged(s, e);
}

void SliderGestures::dragged(Slider& s, const QMouseEvent* e) {
    if (held_ != &s) return;
    if (QWidget* f = QApplication::focusWidget(); f && w_->isAncestorOf(f)) f->clearFocus();
    // Track and knob share the group's coordinates.
    const int trackLeft = s.track->x();
    const int x = s.track->mapToParent(e->position().toPoint()).x();
    const int knobLeft = knobLeftForPointer(x, trackLeft);
    w_->editController()->applyStep(Edit::slider(s.kind, percentForKnobLeft(knobLeft, trackLeft)));
    // Showing the settings gives the knob its resting picture.
    showKnob(s, true);
}

void SliderGestures::released(Slider& s) {
    if (held_ != &s) return;
    held_ = nullptr;
    showKnob(s, false);
    w_->editController()->endGesture();
}

void SliderGestures::showKnob(const Slider& s, bool pressed) {
    if (pressed)
        s.knob->setPicture("SliderKnobON");
    else
        s.knob->setPicture(s.knob->isEnabled() ? "SliderKnobOFF" : "SliderKnobINAKTIV");
}

// The wheel moves the knob by a step of its range a notch at a time; up is more.
void SliderGestures::wheel(Slider& s, QEvent* event) {
    auto* e = static_cast<QWheelEvent*>(event);
    const QPoint angle = e->angleDelta();
    s.wheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    const bool large = e->modifiers() & Qt::ShiftModifier;
    while (s.wheelDelta >= kWheelNotch || s.wheelDelta <= -kWheelNotch) {
        const int direction = s.wheelDelta > 0 ? +1 : -1;
        s.wheelDelta -= direction * kWheelNotch;
        w_->editController()->continueGesture(s.track);
        if (const std::optional<Edit> edit = sliderStepEdit(w_->model(), s.kind, direction, large))
            w_->editController()->applyStep(*edit);
    }
}

#include "ui/controls/pictureslider.h"

#include "pictures/pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// One wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

} // namespace

PictureSlider::PictureSlider(QWidget* parent) : QAbstractSlider(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setRange(0, kTravel);
    setTracking(true);
}

const char* PictureSlider::trackPicture() const {
    return isEnabled() ? "SliderScala" : "SliderScalaINAKTIV";
}

const char* PictureSlider::knobPicture() const {
    if (!isEnabled()) return "SliderKnobINAKTIV";
    return isSliderDown() ? "SliderKnobON" : "SliderKnobOFF";
}

void PictureSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, Pictures::get(trackPicture()));
    p.drawPixmap(sliderPosition(), 0, Pictures::get(knobPicture()));
}

void PictureSlider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || isSliderDown()) return;
    setSliderDown(true);
    // A held button is dragging from the start: the knob comes under the pointer at once.
    followPointer(event);
}

void PictureSlider::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PictureSlider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (isSliderDown()) followPointer(event);
}

void PictureSlider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !isSliderDown()) return;
    setSliderDown(false);
    update();
}

// The knob's centre under the pointer, kept on the track.
void PictureSlider::followPointer(const QMouseEvent* event) {
    if (QWidget* f = QApplication::focusWidget(); f && window()->isAncestorOf(f)) f->clearFocus();
    const int x = event->position().toPoint().x();
    const int position = knobLeftForPointer(x, 0);
    setSliderPosition(position);
    update();
}

// The wheel asks for steps a notch at a time; up is more.
void PictureSlider::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint angle = event->angleDelta();
    wheelDelta_ += angle.y() != 0 ? angle.y() : angle.x();
    const bool large = event->modifiers() & Qt::ShiftModifier;
    while (wheelDelta_ >= kWheelNotch || wheelDelta_ <= -kWheelNotch) {
        const int direction = wheelDelta_ > 0 ? +1 : -1;
        wheelDelta_ -= direction * kWheelNotch;
        emit stepped(direction, large);
    }
}

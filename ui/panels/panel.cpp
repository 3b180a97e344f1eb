/*
 * Keeps the project and the decimal separator each panel shows with, and lets an outer panel relay
 * an inner panel's signals as its own.
 */
#include "ui/panels/panel.h"

#include "presentation/numbertext.h"

Panel::Panel(const ProjectModel& project, char decimalSeparator, QWidget* parent)
    : QWidget(parent), project_(project), decimalSeparator_(decimalSeparator) {}

// Converted with the separator the window gave this panel.
QString Panel::shownNumber(const std::string& text) const {
    return QString::fromStdString(shownNumberText(text, decimalSeparator_));
}

void Panel::forwardEdits(Panel* inner) {
    // Signal-to-signal connections carry the same arguments; each call adds connections, so
    // forwarding one inner panel twice would deliver every request twice.
    connect(inner, &Panel::editRequested, this, &Panel::editRequested);
    connect(inner, &Panel::stepRequested, this, &Panel::stepRequested);
    connect(inner, &Panel::valueStepped, this, &Panel::valueStepped);
    connect(inner, &Panel::gestureStarted, this, &Panel::gestureStarted);
    connect(inner, &Panel::gestureFinished, this, &Panel::gestureFinished);
    connect(inner, &Panel::typingFinished, this, &Panel::typingFinished);
    connect(inner, &Panel::rowAddressed, this, &Panel::rowAddressed);
}

/*
 * A frameless, always-on-top splash window holding one logo panel, fixed at its natural size and
 * centered on the primary screen.
 */
#include "app/splashscreen.h"

#include "app/logopanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

SplashScreen::SplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LogoPanel(this));
    // adjustSize must come first, so that the size fixed next is the layout's preferred one.
    adjustSize();
    setFixedSize(size());
    // Available geometry leaves out panels and taskbars; without a primary screen the window is
    // not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

#pragma once
// The splash window: shown while the calculation window is being built.

#include <QWidget>

class SplashScreen : public QWidget {
    Q_OBJECT
  public:
    SplashScreen();
};

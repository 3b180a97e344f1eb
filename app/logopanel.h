#pragma once
// The content shared by the splash and About windows: the logo, the version, the maker and the
// maker's web address.

#include <QWidget>

class QLabel;

class LogoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LogoPanel(QWidget* parent);

    QLabel* webLine() const { return webLine_; }

  private:
    QLabel* webLine_;
};

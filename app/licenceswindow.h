#pragma once
// The licences window, opened from About: Quorvex's licence notice with the libraries it uses and
// their licences, and the full text of the GNU GPL. Both texts are built into the program, so
// the window shows them wherever it is installed.

#include <QDialog>

class LicencesWindow : public QDialog {
    Q_OBJECT
  public:
    explicit LicencesWindow(QWidget* parent = nullptr);

    // The built-in texts: the notices (NOTICES) and the licence (LICENSE).
    static QString noticesText();
    static QString licenceText();
};

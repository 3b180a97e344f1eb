#pragma once
// The About window: the splash content, titled "About Quorvex", and the licence. A click on the web
// address opens the maker's page in the browser; any click, and Escape, close the window, except
// on the Licences button, which shows the licence and the libraries' notices.

#include <QWidget>

class LicencesWindow;
class LogoPanel;

class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

  signals:
    // The web address was clicked (the page is opened in the browser).
    void webAddressOpened(const QString& address);
    void licencesShown(LicencesWindow* window);

  public slots:
    // The Licences button: the licence and the notices in a window of their own.
    LicencesWindow* showLicences();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void clickedAt(const QPoint& windowPos);
    LogoPanel* panel_;
};

#pragma once
// A canvas that shows one named picture (Pictures) and reports the pointer. It is the window's
// building block for lights, locks, signs, icons, drag-field backgrounds, slider parts and the
// segments of the usage bar.

#include <QWidget>

#include <string>

class PictureCanvas : public QWidget {
    Q_OBJECT
  public:
    // Stretch scales the picture to the canvas; Tile repeats it (hatched areas keep their
    // pattern); Natural draws it once at its own size from the top left corner.
    enum class Fill { Natural, Stretch, Tile };

    explicit PictureCanvas(QWidget* parent, const char* name, const std::string& picture = {},
                           Fill fill = Fill::Natural);

    void setPicture(const std::string& picture);
    const std::string& picture() const { return picture_; }

  signals:
    void pressed(QPoint pos);
    void released(QPoint pos);
    void dragged(QPoint pos);
    void doubleClicked(QPoint pos);
    void entered();
    void left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::string picture_;
    Fill fill_;
};

// A filled rectangle with an optional 1 px black border: the separator lines of the row area and
// the colour squares of the totals group.
class ColourBox : public QWidget {
  public:
    ColourBox(QWidget* parent, const char* name, const QColor& fill, bool border);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    bool border_;
};

#pragma once
// A canvas that shows one named picture (Pictures): the lights, locks, signs and icons of a row,
// the parts of the usage bar and the layer-break bars. It reports a press and the pointer's
// entry; the canvas takes the pointer's other buttons and moves without acting on them, and a
// double click's second press is no press of its own.

#include <QWidget>

#include <string>

class PictureCanvas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ pictureName WRITE setPicture)
    Q_PROPERTY(Fill fill READ fill WRITE setFill)
  public:
    // Stretch scales the picture to the canvas; Tile repeats it (hatched areas keep their
    // pattern); Natural draws it once at its own size from the top left corner.
    enum class Fill { Natural, Stretch, Tile };
    Q_ENUM(Fill)

    explicit PictureCanvas(QWidget* parent = nullptr);
    PictureCanvas(QWidget* parent, const char* name, const std::string& picture = {},
                  Fill fill = Fill::Natural);

    void setPicture(const std::string& picture);
    void setPicture(const char* picture) { setPicture(std::string(picture)); }
    void setPicture(const QString& picture) { setPicture(picture.toStdString()); }
    const std::string& picture() const { return picture_; }
    QString pictureName() const { return QString::fromStdString(picture_); }
    void setFill(Fill fill);
    Fill fill() const { return fill_; }

  signals:
    void pressed();
    void entered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    std::string picture_;
    Fill fill_ = Fill::Natural;
};

// A filled rectangle with an optional 1 px black border: the separator lines of the row area and
// the colour squares of the totals group.
class ColourBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour)
    Q_PROPERTY(bool border READ border WRITE setBorder)
  public:
    explicit ColourBox(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return fill_; }
    void setBorder(bool border);
    bool border() const { return border_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_ = Qt::black;
    bool border_ = false;
};

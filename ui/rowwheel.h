#pragma once
// The mouse wheel anywhere over the row area scrolls the rows, as the vertical scroll bar does.
// The row pop-ups and the floating pop-ups over the row labels give up the wheel for it, so that
// scrolling never changes a row by accident; the drag fields keep theirs (they step).

#include <QObject>

class AssetRow;
class Window1;

class RowWheel : public QObject {
    Q_OBJECT
  public:
    explicit RowWheel(Window1* window);

    // A row built after the wheel (rows are built as they are needed).
    void watchRow(AssetRow* r);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Window1* w_;
};

#include "ui/controls/dragvaluefield.h"

#include "pictures/pictures.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace {

// The typing look of the row's value.
const QColor kTypingBackground(0x7D, 0xAC, 0xD8);
// A value held at a limit it does not itself lie within, as the maximum-rate field shows it.
const QColor kWarningText(0xD3, 0x00, 0x14);

// One wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

bool shiftIn(const QInputEvent* e) {
    return e->modifiers() & Qt::ShiftModifier;
}

void clearKeyboardFocus(const QWidget* within) {
    if (QWidget* f = QApplication::focusWidget(); f && within->window()->isAncestorOf(f))
        f->clearFocus();
}

} // namespace

// The strip over the value: it takes the pointer's press, drag, release and double click, the
// pointer's entry and, with the focus, Up and Down; while dragged it shows the highlight with the
// value over it.
class DragValueField::ValueArea : public QWidget {
  public:
    explicit ValueArea(DragValueField* field) : QWidget(field), field_(field) {
        setObjectName(QStringLiteral("valueArea"));
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::SizeHorCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (field_->look_ == Look::Label && hasFocus()) {
            // The label's value waits for typing: framed in the selection colour.
            QPainter p(this);
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.drawRect(rect().adjusted(1, 1, -1, -1));
            return;
        }
        if (!field_->dragging_ || field_->look_ != Look::Arrows) return;
        QPainter p(this);
        p.drawPixmap(0, 0, Pictures::get("DragField76SelectAll"));
        // The value across the edit's width, centred in the highlight's height.
        const ValueField* edit = field_->edit_;
        p.setFont(edit->font());
        p.setPen(edit->palette().color(QPalette::Text));
        p.drawText(QRect(edit->x() - x(), 0, edit->width(), height()),
                   static_cast<int>(edit->alignment()), edit->text());
    }
    void enterEvent(QEnterEvent* e) override {
        field_->valueEntered(mapTo(window(), e->position().toPoint()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) field_->valuePressed(mapTo(window(), pos(e)));
    }
    // The toolkit's own double click is the second press of a sequence; the rule decides.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton)
            field_->valueDragged(mapTo(window(), pos(e)), shiftIn(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) field_->valueReleased();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!field_->valueKey(e)) QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        update();
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        update();
        QWidget::focusOutEvent(e);
    }

  private:
    static QPoint pos(const QMouseEvent* e) { return e->position().toPoint(); }
    DragValueField* field_;
};

DragValueField::DragValueField(QWidget* parent)
    : QWidget(parent), edit_(new ValueField(this)), area_(new ValueArea(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    edit_->setObjectName(QStringLiteral("valueEdit"));
    edit_->setLeavesOnReturn(true);
    edit_->installEventFilter(this);
    connect(edit_, &ValueField::committed, this, &DragValueField::editCommitted);
    // The tab order reaches the value's edit through the field; a click on the field does not.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(edit_);
    setLook(Look::Arrows);
}

void DragValueField::setLook(Look look) {
    look_ = look;
    delete std::exchange(label_, nullptr);
    if (look == Look::Arrows) {
        edit_->setFrame(false);
        // A bare field gives its 2 px side margins back: its text is as wide as the field.
        edit_->setTextMargins(-2, 0, -2, 0);
    } else {
        // The edit shows only while typing: until then the value itself takes the focus, from
        // a click or the tab order, and a key typed there opens it.
        setFocusProxy(area_);
        area_->setFocusPolicy(Qt::StrongFocus);
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("valueLabel"));
        label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label_->setAutoFillBackground(true);
        label_->setBackgroundRole(QPalette::Base);
        label_->setMargin(3);
        label_->setAlignment(edit_->alignment());
        label_->stackUnder(edit_);
        edit_->setFrame(true);
        edit_->setTextMargins(0, 0, 0, 0);
        edit_->hide();
    }
    showTypingLook(false);
    showValueColour();
    layOut();
}

void DragValueField::setKind(ValueKind kind) {
    edit_->setKind(kind);
}

void DragValueField::setValueFont(const QFont& font) {
    edit_->setFont(font);
}

void DragValueField::setAlignment(Qt::Alignment alignment) {
    edit_->setAlignment(alignment);
    if (label_) label_->setAlignment(alignment);
}

void DragValueField::setMaxLength(int length) {
    edit_->setMaxLength(length);
}

void DragValueField::setText(const QString& shown, const QString& typed) {
    typedText_ = typed.isEmpty() ? shown : typed;
    if (label_) {
        if (label_->text() != shown) label_->setText(shown);
    } else if (edit_->text() != shown) {
        edit_->setText(shown);
    }
}

QString DragValueField::text() const {
    return label_ ? label_->text() : edit_->text();
}

void DragValueField::setHelpText(const QString& text) {
    edit_->setToolTip(text);
    area_->setToolTip(text);
    if (label_) label_->setToolTip(text);
}

QString DragValueField::helpText() const {
    return edit_->toolTip();
}

void DragValueField::setWarning(bool warning) {
    if (warning == warning_) return;
    warning_ = warning;
    showValueColour();
}

void DragValueField::showValueColour() {
    const std::pair<QWidget*, QPalette::ColorRole> values[] = {{edit_, QPalette::Text},
                                                               {label_, QPalette::WindowText}};
    for (const auto& [w, role] : values) {
        if (!w) continue;
        QPalette pal = w->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(g, role, warning_ ? kWarningText : palette().color(g, role));
        w->setPalette(pal);
    }
}

void DragValueField::layOut() {
    if (look_ == Look::Arrows) {
        edit_->setGeometry(kValueEdit);
        showDraggingLook(dragging_);
    } else {
        label_->setGeometry(rect());
        edit_->setGeometry(rect());
        area_->setGeometry(rect());
    }
}

void DragValueField::resizeEvent(QResizeEvent* event) {
    layOut();
    QWidget::resizeEvent(event);
}

void DragValueField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) showTypingLook(typing_);
    QWidget::changeEvent(event);
}

void DragValueField::step(int direction, bool large) {
    emit stepped(direction, large);
}

// --- The value: entry, drag, keys and double click -----------------------------------------------

void DragValueField::valueEntered(const QPoint& windowPos) {
    if (entryFocus_ != EntryFocus::Keep) clearKeyboardFocus(this);
    if (entryFocus_ == EntryFocus::Take) area_->setFocus(Qt::MouseFocusReason);
    area_->setCursor(reacts() ? Qt::SizeHorCursor : Qt::ArrowCursor);
    pointerX_ = windowPos.x();
    emit pointerEntered();
}

void DragValueField::valuePressed(const QPoint& windowPos) {
    if (!reacts()) return;
    // Before the highlight widens under the pointer.
    pointerX_ = windowPos.x();
    dragging_ = true;
    stepped_ = false;
    emit gestureStarted();
    showDraggingLook(true);
}

// One step per drag event, whatever the distance: only the direction counts.
void DragValueField::valueDragged(const QPoint& windowPos, bool large) {
    if (!dragging_) return;
    const int x = windowPos.x();
    if (x == pointerX_) return;
    const int direction = x > pointerX_ ? +1 : -1;
    pointerX_ = x;
    stepped_ = true;
    step(direction, large);
}

void DragValueField::valueReleased() {
    if (!reacts() && !dragging_) return;
    bool click = true;
    if (dragging_) {
        dragging_ = false;
        click = !stepped_;
        showDraggingLook(false);
        emit gestureFinished();
    }
    // A drag is no click: its release does not count towards a double click.
    if (click && doubleClick_.wasDoubleClick() && reacts()) {
        openForTyping();
        return;
    }
    if (click && look_ == Look::Label && reacts()) area_->setFocus(Qt::MouseFocusReason);
}

bool DragValueField::valueKey(QKeyEvent* event) {
    if (look_ == Look::Label) return labelKey(event);
    if (look_ != Look::Arrows) return false;
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) return false;
    if (reacts()) step(event->key() == Qt::Key_Up ? +1 : -1, shiftIn(event));
    return true;
}

// The label's value with the focus: a key that types into a field of its kind opens it and
// replaces the whole value; Return, Enter and F2 open it as they are.
bool DragValueField::labelKey(QKeyEvent* event) {
    if (!reacts()) return false;
    const bool opens = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    const bool types = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                       ::valueKey(*event, edit_->kind()) == KeyVerdict::Pass;
    if (!opens && !types) return false;
    openForTyping();
    if (types) QApplication::sendEvent(edit_, event);
    return true;
}

void DragValueField::showDraggingLook(bool dragging) {
    if (look_ != Look::Arrows) return;
    // Widened or narrowed about the field's centre.
    QRect strip(0, kValueTop, dragging ? kDraggingWidth : kRestWidth, kValueHeight);
    strip.moveCenter(QPoint(rect().center().x(), strip.center().y()));
    area_->setGeometry(strip);
    area_->update();
}

// --- Typing ------------------------------------------------------------------------------------

void DragValueField::openForTyping() {
    clearKeyboardFocus(this);
    if (look_ == Look::Label) edit_->setText(typedText_);
    showTypingLook(true);
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

void DragValueField::showTypingLook(bool typing) {
    typing_ = typing;
    if (look_ == Look::Arrows) {
        QPalette pal = edit_->palette();
        // At rest the value shows the field's own back through it.
        pal.setColor(QPalette::Base, typing ? kTypingBackground : QColor(Qt::transparent));
        edit_->setPalette(pal);
        edit_->setAutoFillBackground(typing);
        showArrows();
    } else {
        edit_->setVisible(typing);
        if (label_) label_->setVisible(!typing);
    }
    area_->setVisible(!typing);
    area_->setEnabled(!typing && isEnabled());
}

bool DragValueField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) editFocusChanged(true);
        if (event->type() == QEvent::Enter) emit pointerEntered();
    }
    return QWidget::eventFilter(watched, event);
}

void DragValueField::editFocusChanged(bool in) {
    // The row's value opens for typing when it takes the focus, however it came there.
    if (in && look_ == Look::Arrows && !typing_) {
        showTypingLook(true);
        edit_->selectAll();
    }
}

// Return and leaving the edit both end here, once. The label look's edit is there only while
// typing: hiding it takes its focus, which commits nothing more.
void DragValueField::editCommitted(const QString& text) {
    if (look_ == Look::Label && !typing_) return;
    const bool hadFocus = edit_->hasFocus();
    showTypingLook(false);
    if (look_ == Look::Label) {
        edit_->clear();
        // The value takes the focus back from its hidden edit.
        if (hadFocus || !QApplication::focusWidget()) area_->setFocus(Qt::OtherFocusReason);
    }
    emit committed(text);
}

// --- Arrows and the wheel ----------------------------------------------------------------------

int DragValueField::arrowAt(const QPoint& pos) const {
    if (look_ != Look::Arrows) return -1;
    if (kLeftArrow.contains(pos)) return 0;
    if (kRightArrow.contains(pos)) return 1;
    return -1;
}

void DragValueField::mousePressEvent(QMouseEvent* event) {
    // The press is taken wherever it lands on the field; only the arrows act on it.
    event->accept();
    const int arrow = arrowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || arrow < 0 || typing_ || !reacts() || heldArrow_ >= 0)
        return;
    // The arrow then steps as a held button does from the start.
    heldArrow_ = arrow;
    emit gestureStarted();
    step(arrow == 1 ? +1 : -1, shiftIn(event));
    showArrows();
    if (!repeat_) {
        repeat_ = new QTimer(this);
        repeat_->setObjectName(QStringLiteral("repeatTimer"));
        repeat_->setSingleShot(true);
        connect(repeat_, &QTimer::timeout, this, [this] { repeatHeldArrow(); });
    }
    repeat_->start(kFirstRepeatMs);
}

void DragValueField::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void DragValueField::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (heldArrow_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    // A drag event of a held arrow is one more step.
    step(heldArrow_ == 1 ? +1 : -1, shiftIn(event));
}

void DragValueField::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || heldArrow_ < 0) return;
    heldArrow_ = -1;
    repeat_->stop();
    showArrows();
    emit gestureFinished();
}

// A held button that does not move sends no drag events: the repeat stands in for them.
void DragValueField::repeatHeldArrow() {
    if (heldArrow_ < 0) return;
    step(heldArrow_ == 1 ? +1 : -1, QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    repeat_->start(kRepeatMs);
}

void DragValueField::showArrows() {
    const bool on = !typing_ && isEnabled();
    static const char* const rest[2] = {"PfeilLinks", "PfeilRechts"};
    static const char* const held[2] = {"PfeilKreisLinks", "PfeilKreisRechts"};
    static const char* const off[2] = {"PfeilLinksDisable", "PfeilRechtsDisable"};
    for (int k = 0; k < 2; ++k) {
        const char* picture = !on ? off[k] : heldArrow_ == k ? held[k] : rest[k];
        if (arrowPicture_[k] != picture) {
            arrowPicture_[k] = picture;
            update(k == 0 ? kLeftArrow : kRightArrow);
        }
    }
}

void DragValueField::paintEvent(QPaintEvent*) {
    if (look_ != Look::Arrows) return;
    QPainter p(this);
    p.drawPixmap(0, 0, Pictures::get("BackDragField76"));
    p.drawPixmap(kLeftArrow.topLeft(), Pictures::get(arrowPicture_[0]));
    p.drawPixmap(kRightArrow.topLeft(), Pictures::get(arrowPicture_[1]));
}

// The wheel steps the value as the arrows do, a notch at a time; up is more.
void DragValueField::wheelEvent(QWheelEvent* event) {
    // While the value is typed its text is the typed one: the wheel goes on to the rows.
    if (look_ != Look::Arrows || typing_) {
        event->ignore();
        return;
    }
    event->accept();
    if (!reacts()) return;
    const QPoint angle = event->angleDelta();
    // Some systems turn a vertical wheel with Shift into a horizontal one.
    wheelDelta_ += angle.y() != 0 ? angle.y() : angle.x();
    while (wheelDelta_ >= kWheelNotch || wheelDelta_ <= -kWheelNotch) {
        const int direction = wheelDelta_ > 0 ? +1 : -1;
        wheelDelta_ -= direction * kWheelNotch;
        step(direction, shiftIn(event));
    }
}

#pragma once
// Helpers for the tests that drive the calculation window's widgets the way a user does: the
// double-click rule's clock, focus, typing, pointing, clicks, and the pop-up menus.

#include "windowfixture.h"

#include "ui/controls/doubleclick.h"

#include <QAbstractItemView>
#include <QAction>

#include <cstdint>

namespace editfixture {

using namespace windowfixture;

// The double-click rule's clock, which only the tests move on.
inline std::int64_t& fakeTicks() {
    static std::int64_t ticks = 1000;
    return ticks;
}
inline void passTicks(std::int64_t ticks) {
    fakeTicks() += ticks;
}
inline void useFakeClock() {
    doubleclick::setTickSource([] { return fakeTicks(); });
}

inline std::unique_ptr<Window1> openWindow(int maxIndex = ProjectModel::kDefaultMaxIndex) {
    useFakeClock();
    return showWindow(maxIndex);
}

inline QPoint centre(const QWidget* w) {
    return w->rect().center();
}

// Gives a field the focus as a click would and selects its text.
inline void focusField(QLineEdit* field) {
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
}

// Replaces a field's text by typing.
inline void typeInto(QLineEdit* field, const QString& text) {
    focusField(field);
    QTest::keyClicks(field, text);
}

// Moves the pointer onto a widget (enter events included).
inline void hover(QWidget* w) {
    QTest::mouseMove(w, centre(w));
    QCoreApplication::processEvents();
}

// Opens a pop-up menu with the mouse and chooses an entry with the keyboard.
inline void choose(QComboBox* combo, int index) {
    QTest::mousePress(combo, Qt::LeftButton, {}, centre(combo));
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QTest::mouseRelease(combo, Qt::LeftButton, {}, centre(combo));
}

// Places the floating pop-up over a row label by pointing at it and chooses an entry.
inline void chooseOver(QLabel* label, QComboBox* popup, int index) {
    hover(label);
    QVERIFY2(popup->geometry().contains(label->mapTo(popup->parentWidget(), centre(label))),
             "the pop-up is not over the label");
    choose(popup, index);
}

// A label of the totals by its name ("usedMbitLabel", "freeMbLabel" ...).
inline QLabel* totalsLabel(const Window1& w, const char* name) {
    return part<QLabel>(&w, QString::fromLatin1(name));
}

// An item of the window's menus or commands, by its name ("editUndo", "editInsertRow" ...).
inline QAction* menuItem(const Window1& w, const char* name) {
    return part<QAction>(&w, QString::fromLatin1(name));
}

// A floating menu is parked while it lies wholly out of view.
inline bool parked(const QComboBox* menu) {
    return menu->geometry().right() < 0;
}

inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, centre(w));
}

// A double click by the window's own rule: two quick clicks, with pauses around them so that
// they start a click sequence and the next click starts another.
inline void doubleClick(QWidget* w) {
    passTicks(doubleclick::intervalTicks() + 1);
    click(w);
    passTicks(1);
    click(w);
    passTicks(doubleclick::intervalTicks() + 1);
}

// A check box without a caption takes clicks on its indicator only.
inline void clickIndicator(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

// A click on an arrow of a drag field, which paints its arrows itself.
inline QPoint arrowCentre(bool right) {
    return (right ? DragValueField::kRightArrow : DragValueField::kLeftArrow).center();
}

} // namespace editfixture

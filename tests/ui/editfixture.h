#pragma once
// A calculation window for the editing tests: built without the preferences file, shown and
// active on the offscreen platform, with the program's own menu bar. Helpers drive its widgets
// the way a user does.

#include "app/app.h"
#include "app/menubar1.h"
#include "ui/assetrow.h"
#include "ui/doubleclick.h"
#include "ui/window1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <memory>

namespace editfixture {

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
    Window1::Options o;
    o.readPreferences = false;
    o.fitToScreen = false;
    o.preferences.maxIndex = maxIndex;
    o.makeMenuBar = [](Window1* w) { return new MenuBar1(qobject_cast<App*>(qApp), w); };
    auto w = std::make_unique<Window1>(std::move(o));
    // The test owns the window.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    // The offscreen screen is smaller than the design size; the tests want three rows on view.
    w->resizeContent(Window1::kDesignWidth, Window1::kDesignHeight);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("window did not become active");
    return w;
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
inline void chooseOver(Window1& w, QLabel* label, QComboBox* popup, int index) {
    hover(label);
    QVERIFY2(popup->geometry().contains(label->mapTo(w.content(), centre(label))),
             "the pop-up is not over the label");
    choose(popup, index);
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

} // namespace editfixture

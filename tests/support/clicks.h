#pragma once

// The user's clicks and the menu items, written once for every test: a click lands where
// the mouse of a child would, a chosen menu item runs as the program's own action.

#include "app/drill_window.h"
#include "readme/readme_window.h"
#include "ui/window.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

namespace tav::test {

// A menu item by its name: the windows lay their bars out in the order of their item names.
inline QAction* menuAction(Window& window, DrillItem item) { return window.menuItems().at(int(item)); }
inline QAction* menuAction(Window& window, ReadMeItem item) { return window.menuItems().at(int(item)); }

// Runs a menu item's action, as a click or the keyboard does.
template <typename Item>
void chooseMenuItem(Window& window, Item item)
{
    menuAction(window, item)->trigger();
}

// Runs the print item of the read-me window or of the drill window.
inline void choosePrintItem(Window& window, bool readMe)
{
    if (readMe)
        chooseMenuItem(window, ReadMeItem::Print);
    else
        chooseMenuItem(window, DrillItem::Print);
}

// Clicks a menu item with the mouse, where the bar shows it.
template <typename Item>
void clickMenuItem(Window& window, Item item)
{
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction(window, item)).center());
}

// Clicks option button `index` of a group with the mouse, on its round mark; the button is
// selected afterwards.
inline void clickOption(Window& window, const QString& group, int index)
{
    QWidget* button = window.control(group, index).widget();
    QVERIFY2(button, "the option button has no widget");
    QVERIFY2(button->isVisible(), "the option button is not shown");
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY2(window.control(group, index).Value(), "the click did not select the button");
}
inline void clickOption(Window& window, const char* group, int index)
{
    clickOption(window, QString::fromLatin1(group), index);
}

} // namespace tav::test

#include <QApplication>

namespace tav::test {

// For the cleanup() of a window test: every window the test opened is gone once the
// deletions it asked for have run, so nothing carries over into the next test.
inline void checkNoWindowLeft()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (const QWidget* w : QApplication::topLevelWidgets())
        left << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("windows left open: ") + left.join(QStringLiteral(", "))));
}

} // namespace tav::test

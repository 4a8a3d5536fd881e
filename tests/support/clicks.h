#pragma once

// The user's clicks and the menu items, written once for every test: a click lands where
// the mouse of a child would, a chosen menu item runs as the program's own action.

#include "ui/window.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

namespace tav::test {

// The menu bars, item by item: the drill window's, then the read-me window's.
enum MenuItem : int {
    DiagnosticItem = 0, SampleItem = 1, ManuscriptItem = 2, AnswersItem = 3, PrintItem = 4, EndItem = 5, ReadMeItem = 6,
    BackItem = 1, ReadMePrintItem = 2, ReadMeEndItem = 3,
};

// Runs a menu item's action, as a click or the keyboard does.
inline void chooseMenuItem(Window& window, int index) { window.menuItems().at(index)->trigger(); }

// Clicks a menu item with the mouse, where the bar shows it.
inline void clickMenuItem(Window& window, int index)
{
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window.menuItems().at(index)).center());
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

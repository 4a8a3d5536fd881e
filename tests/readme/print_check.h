#pragma once

// A fake machine whose printer is the real one, and the printed PDF read back.

#include "app/program.h"
#include "paper/printer.h"
#include "clicks.h"
#include "fake_platform.h"
#include "printed_pdf.h"
#include "ui/window.h"

#include <QApplication>
#include <QtTest>

namespace tav::test {

// Everything fake except the printer: pages go through QtPlatform::printPage.
class RealPrinterPlatform : public FakePlatform {
public:
    bool printPage(const QPicture& picture, double pxPerMm) override
    {
        ++printCalls;
        lastPrintResult = real.printPage(picture, pxPerMm);
        return lastPrintResult;
    }
    DesktopPlatform real;
    bool lastPrintResult = false;
};

// A started program whose pages go to the machine's default printer.
struct RealPrinterProgram {
    RealPrinterProgram() : program(platform)
    {
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    Window& form() { return program.drill.form(); }
    RealPrinterPlatform platform;
    Program program;
};

// The window whose print item a test chooses: the drill window with the sample sheet, or
// the read-me window opened over it (null if it did not open).
inline Window* openForPrinting(RealPrinterProgram& p, bool readMe)
{
    chooseMenuItem(p.form(), DrillItem::Sample);
    if (!readMe)
        return &p.form();
    chooseMenuItem(p.form(), DrillItem::ReadMe);
    return p.program.readme.window();
}

// A print that reached no paper: it was tried once, said nothing, opened no window, and
// left the window as printing leaves it (rules back, dot hidden, output on the window).
inline void checkPrintLeftNoTrace(RealPrinterProgram& p, Window& w, const QWidgetList& windowsBefore)
{
    QCOMPARE(p.platform.printCalls, 1);
    QVERIFY(p.platform.messages.empty());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(windowsBefore.contains(top) || !top->isVisible(), qPrintable(top->metaObject()->className()));
    QVERIFY(w.control(QStringLiteral("Line1")).Visible());
    QVERIFY(w.control(QStringLiteral("Line2")).Visible());
    QVERIFY(!w.control(QStringLiteral("lblAN")).Visible());
    QCOMPARE(p.program.out.PubObj, &w);
}

} // namespace tav::test

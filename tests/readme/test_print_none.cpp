// Printing through the real print system when there is no printer to print to: the print
// item gives up at once, shows nothing and leaves the window as it was.

#include "test_main.h"
#include "print_check.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QtTest>

using namespace tav;
using namespace tav::test;

class PrintNoneTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void initTestCase()
    {
        QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "this test needs a machine without a default printer");
    }

    void printItemGivesUpSilently_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window") << false;
        QTest::newRow("read-me window") << true;
    }
    void printItemGivesUpSilently()
    {
        QFETCH(bool, readMe);
        RealPrinterProgram p;
        Window* w = openForPrinting(p, readMe);
        QVERIFY(w);
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        const std::size_t itemsBefore = w->drawing().size();
        QElapsedTimer timer;
        timer.start();
        choosePrintItem(*w, readMe);
        qInfo("print item returned after %lld ms", static_cast<long long>(timer.elapsed()));
        QVERIFY(!p.platform.lastPrintResult);
        checkPrintLeftNoTrace(p, *w, windowsBefore);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w->drawing().size() > itemsBefore);  // the header stays on the window
    }
};

TAVELMO_TEST_MAIN(PrintNoneTest)
#include "test_print_none.moc"

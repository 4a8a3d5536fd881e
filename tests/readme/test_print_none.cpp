// Printing through the real print system when there is no printer to print to: the print
// item gives up at once, shows nothing and leaves the window as it was.

#include "clicks.h"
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
        chooseMenuItem(p.form(), SampleItem);
        Window* w = &p.form();
        if (readMe) {
            chooseMenuItem(p.form(), ReadMeItem);
            w = p.program.readme.window();
            QVERIFY(w);
        }
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        const std::size_t itemsBefore = w->drawing().size();
        QElapsedTimer timer;
        timer.start();
        chooseMenuItem(*w, readMe ? ReadMePrintItem : PrintItem);
        qInfo("print item returned after %lld ms", static_cast<long long>(timer.elapsed()));
        QCOMPARE(p.platform.printCalls, 1);
        QVERIFY(!p.platform.lastPrintResult);
        QVERIFY(p.platform.messages.empty());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(windowsBefore.contains(top) || !top->isVisible(), qPrintable(top->metaObject()->className()));
        QVERIFY(w->control(QStringLiteral("Line1")).Visible());
        QVERIFY(w->control(QStringLiteral("Line2")).Visible());
        QVERIFY(!w->control(QStringLiteral("lblAN")).Visible());
        QCOMPARE(p.program.out.PubObj, w);
        QVERIFY(w->drawing().size() > itemsBefore);  // the header stays on the window
    }
};

QTEST_MAIN(PrintNoneTest)
#include "test_print_none.moc"

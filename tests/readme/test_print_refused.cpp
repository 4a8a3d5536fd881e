// Printing into a queue of the real print system that will not print: one that rejects
// jobs, or one that is disabled and holds them. Either way the print item shows nothing,
// leaves the window as printing does, and the drill goes on. TAVELMO_QUEUE_REFUSES says
// which: "rejects" or "disabled" (set up by the test's command line under cups-test-env).

#include "test_main.h"
#include "print_check.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// The queue's jobs; lpstat failing is reported, never read as a queue without jobs.
QString queueJobs(QString* error) { return runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, error).trimmed(); }

} // namespace

class PrintRefusedTest : public QObject {
    Q_OBJECT
    QString refusal_;

private slots:
    void initTestCase()
    {
        refusal_ = qEnvironmentVariable("TAVELMO_QUEUE_REFUSES");
        QVERIFY2(refusal_ == QLatin1String("rejects") || refusal_ == QLatin1String("disabled"),
                 "TAVELMO_QUEUE_REFUSES must say rejects or disabled");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("TAVELMO_PRINT_QUEUE"));
        const QString state = runTool(QStringLiteral("lpstat"), {QStringLiteral("-a"), QStringLiteral("-p")});
        if (refusal_ == QLatin1String("rejects"))
            QVERIFY2(state.contains(QStringLiteral("not accepting")), qPrintable(state));
        else
            QVERIFY2(state.contains(QStringLiteral("disabled")), qPrintable(state));
    }

    void printShowsNothingAndTheDrillGoesOn_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window") << false;
        QTest::newRow("read-me window") << true;
    }
    void printShowsNothingAndTheDrillGoesOn()
    {
        QFETCH(bool, readMe);
        RealPrinterProgram p;
        Window* w = openForPrinting(p, readMe);
        QVERIFY(w);
        QString error;
        const QString jobsBefore = queueJobs(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        choosePrintItem(*w, readMe);
        qInfo("the print reported %s", p.platform.lastPrintResult ? "success" : "failure");
        checkPrintLeftNoTrace(p, *w, windowsBefore);
        if (QTest::currentTestFailed())
            return;
        // Nothing reached paper. A disabled queue keeps the job until it is enabled again; a
        // rejecting one never takes it.
        QVERIFY(!QFile::exists(qEnvironmentVariable("TAVELMO_PRINT_OUT")));
        if (refusal_ == QLatin1String("rejects")) {
            const QString jobsAfter = queueJobs(&error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(jobsAfter, jobsBefore);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(queueJobs(&error) != jobsBefore, 10000);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }

        // The drill goes on: the first problem takes its answer.
        if (readMe)
            chooseMenuItem(*w, ReadMeItem::Back);
        chooseMenuItem(p.form(), DrillItem::Sample);  // a fresh sheet after the print
        const ProblemTable& sheet = p.program.drill.state.sheet;
        auto* answer = qobject_cast<QLineEdit*>(p.form().control(QStringLiteral("txtK")).widget());
        QVERIFY(answer && answer->isVisible());
        answer->setText(QString::number(sheet.at(Field::Ans, 1)));
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(int(p.program.drill.state.iM), 2);
        QCOMPARE(int(sheet.at(Field::Wrong, 1)), 0);
    }
};

TAVELMO_TEST_MAIN(PrintRefusedTest)
#include "test_print_refused.moc"

#include "test_program.h"

#include <QtTest>

using namespace tav;
using namespace tav::test;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void captionShowsEmptySubFolder()
    {
        TestProgram t;
        QCOMPARE(t.form().windowTitle(),
                 QStringLiteral("C:\\QV\\算数\\\\Tavelmo_7    Form1") + QString(20, QLatin1Char(' ')) + QStringLiteral("Q.Varno"));
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"

#include "input_method.h"
#include "test_main.h"
#include "test_program.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

#include <random>

using namespace tav;
using namespace tav::test;

namespace {

// A seeded child at the keyboard and the mouse: clicks on whatever shows, types anything
// into whatever box shows, presses Enter, builds new sheets mid-drill, opens and closes
// the read-me page. It never picks an item that ends the program.
class Monkey {
public:
    Monkey(TestProgram& t, unsigned seed) : t_(t), rng_(seed) {}

    void act()
    {
        switch (pick(12)) {
        case 0: case 1: case 2: case 3: typeIntoBox(); break;
        case 4: case 5: case 6: pressEnter(); break;
        case 7: answerRight(); break;
        case 8: clickOption(); break;
        case 9: clickDrillMenu(); break;
        case 10: clickReadMeMenu(); break;
        default: clickSomewhere(); break;
        }
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QLineEdit* visibleBox()
    {
        std::vector<QLineEdit*> boxes;
        for (const char* name : {"txtK", "txtA", "txtName", "txtEsc"}) {
            auto* edit = qobject_cast<QLineEdit*>(t_.control(name).widget());
            if (edit && edit->isVisible())
                boxes.push_back(edit);
        }
        return boxes.empty() ? nullptr : boxes[pick(int(boxes.size()))];
    }

    QString randomText()
    {
        switch (pick(9)) {
        case 0: return QString::number(pick(200));
        case 1: return QString::number(std::uniform_int_distribution<long long>(-99999999999LL, 99999999999LL)(rng_));
        case 2: return QString(pick(3) == 0 ? 100000 : 300, QLatin1Char('9'));
        case 3: return QStringLiteral("１２３");
        case 4: return QStringLiteral("\x01\t\x1b\x7f") + QChar(0xFEFF) + QChar(0x202E);
        case 5: return QStringLiteral(" 1e999 ");
        case 6: return QStringLiteral("<b>7</b>&amp;");
        case 7: return QStringLiteral("-0.5");
        default: return QString(QChar(char16_t(0x3041 + pick(80))));
        }
    }

    void typeIntoBox()
    {
        QLineEdit* box = visibleBox();
        if (!box)
            return;
        const QString text = randomText();
        if (pick(2) == 0) {
            box->setFocus();
            commit(box, text);
        } else {
            box->setText(text);  // a paste
        }
    }

    void pressEnter()
    {
        if (QLineEdit* box = visibleBox())
            QTest::keyClick(box, Qt::Key_Return);
    }

    // A child who knows the answer, so that drills also reach their end.
    void answerRight()
    {
        const ProblemTable& sheet = t_.sheet();
        const int iM = t_.program.drill.state.iM;
        auto* answer = qobject_cast<QLineEdit*>(t_.control("txtK").widget());
        if (!answer || !answer->isVisible() || iM < 1 || iM > sheet.nMondai)
            return;
        answer->setText(QString::number(sheet.at(Field::Ans, iM)));
        QTest::keyClick(answer, Qt::Key_Return);
        auto* remainder = qobject_cast<QLineEdit*>(t_.control("txtA").widget());
        if (remainder && remainder->isVisible()) {
            remainder->setText(QString::number(sheet.at(Field::Amari, iM)));
            QTest::keyClick(remainder, Qt::Key_Return);
        }
    }

    void clickOption()
    {
        const bool type = pick(2) == 0;
        QWidget* button = t_.control(type ? "optTyp" : "optLevel", 1 + pick(type ? 6 : 4)).widget();
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }

    void clickMenuOf(Window& window, int index)
    {
        QMenuBar* bar = window.menuBar();
        QAction* action = window.menuItems().at(index);
        if (window.isVisible())
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        else
            action->trigger();
    }

    void clickDrillMenu()
    {
        static constexpr int kItems[] = {0, 1, 1, 2, 3, 4, 6};  // never 5, the end
        t_.platform.pages.clear();
        clickMenuOf(t_.form(), kItems[pick(7)]);
    }

    void clickReadMeMenu()
    {
        Window* readme = t_.program.readme.window();
        if (!readme)
            return;
        clickMenuOf(*readme, pick(3));  // never 3, the end
        if (pick(4) == 0 && t_.program.readme.window())
            t_.program.readme.window()->close();
        t_.platform.pages.clear();
    }

    void clickSomewhere()
    {
        QWidget* area = t_.form().clientArea();
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(pick(area->width()), pick(area->height())));
    }

    TestProgram& t_;
    std::mt19937 rng_;
};

// What must hold after every event.
QString brokenInvariant(TestProgram& t)
{
    const ProblemTable& sheet = t.sheet();
    const int n = sheet.nMondai;
    const int iM = t.program.drill.state.iM;
    const int nCalc = t.program.module.nCalc;
    if (n == 0)
        return iM == 0 && nCalc == 0 ? QString() : QStringLiteral("counters moved without a sheet");
    if (n != 16 && n != 32 && n != 48 && n != 64)
        return QStringLiteral("sheet of %1 problems").arg(n);
    if (iM < 1 || iM > n)
        return QStringLiteral("current problem %1 outside 1..%2").arg(iM).arg(n);
    if (nCalc < 0)
        return QStringLiteral("nCalc %1").arg(nCalc);
    if (nCalc < n && iM != nCalc + 1)
        return QStringLiteral("first pass at problem %1 after %2 answers").arg(iM).arg(nCalc);
    for (int k = 1; k <= n; ++k) {
        if (!t.control("lblM", k).Caption().startsWith(sheet.MondaiText[k]))
            return QStringLiteral("line %1 does not show its problem").arg(k);
        const int wrong = sheet.at(Field::Wrong, k);
        if (wrong != 0 && wrong != -1)
            return QStringLiteral("wrong mark %1").arg(wrong);
    }
    for (int k = n + 1; k <= 80; ++k)
        if (!t.control("lblM", k).Caption().isEmpty())
            return QStringLiteral("line %1 beyond the sheet shows text").arg(k);
    if (t.platform.ended)
        return QStringLiteral("the program ended");
    return QString();
}

// Answers every remaining problem right; the drill must then end with its result. A sheet
// shown for paper has no answer box, so the child starts a fresh one from the menu.
bool finishDrill(TestProgram& t)
{
    auto* answer = qobject_cast<QLineEdit*>(t.control("txtK").widget());
    const QString before = t.control("lblRem", 1).Caption();
    const bool over = before == QStringLiteral("全問 正解") || before.startsWith(QStringLiteral("点数 = "));
    if (!over && (!answer || !answer->isVisible())) {
        t.program.drill.choose(DrillItem::Sample);
        answer = qobject_cast<QLineEdit*>(t.control("txtK").widget());
    }
    for (int guard = 0; guard < 400 && answer && answer->isVisible(); ++guard) {
        const int iM = t.program.drill.state.iM;
        answer->setText(QString::number(t.sheet().at(Field::Ans, iM)));
        QTest::keyClick(answer, Qt::Key_Return);
        auto* remainder = qobject_cast<QLineEdit*>(t.control("txtA").widget());
        if (remainder && remainder->isVisible()) {
            remainder->setText(QString::number(t.sheet().at(Field::Amari, iM)));
            QTest::keyClick(remainder, Qt::Key_Return);
        }
    }
    const QString result = t.control("lblRem", 1).Caption();
    const bool ok = result == QStringLiteral("全問 正解") || result.startsWith(QStringLiteral("点数 = "));
    if (!ok)
        qWarning() << "unfinished:" << result << "txtK" << t.control("txtK").Visible() << "iM" << t.program.drill.state.iM
                   << "nCalc" << t.program.module.nCalc << "n" << t.sheet().nMondai << "guide" << t.control("lblSousa", 1).Caption()
                   << "lblM0" << t.control("lblM", 0).Caption();
    return ok;
}

} // namespace

QtMessageHandler previousHandler = nullptr;

// The headless platform says so each time a window is raised; that is no finding.
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(dropPlatformNotes); }

    // TAVELMO_MONKEY_SEEDS=N runs seeds 1..N instead of the three below (fuzz/soak does).
    void childHammersTheWindow_data()
    {
        QTest::addColumn<unsigned>("seed");
        const int many = qEnvironmentVariableIntValue("TAVELMO_MONKEY_SEEDS");
        if (many > 0) {
            for (unsigned seed = 1; seed <= unsigned(many); ++seed)
                QTest::addRow("seed %u", seed) << seed;
            return;
        }
        for (unsigned seed : {1u, 7u, 2026u})
            QTest::addRow("seed %u", seed) << seed;
    }
    // Every seed takes the same number of events on every machine; the clock only stops a
    // run that has stopped making progress, and that is a failure, not a shorter run. The
    // guard ends the loop just before Qt Test's own watchdog (QTEST_FUNCTION_TIMEOUT, in ms;
    // 5 minutes unless set) would end the program, so that the failure says how far it got.
    void childHammersTheWindow()
    {
        QFETCH(unsigned, seed);
        TestProgram t(seed);
        t.platform.printerAvailable = false;
        Monkey monkey(t, seed);
        const int events = qEnvironmentVariableIntValue("TAVELMO_MONKEY_EVENTS") > 0
                               ? qEnvironmentVariableIntValue("TAVELMO_MONKEY_EVENTS")
                               : 8000;
        const qint64 watchdogMs = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT") > 0
                                      ? qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT")
                                      : 300000;
        const qint64 guardMs = watchdogMs * 9 / 10;
        QElapsedTimer clock;
        clock.start();
        int finished = 0;
        for (int done = 0; done < events; ++done) {
            monkey.act();
            const QString broken = brokenInvariant(t);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("event %1: %2").arg(done).arg(broken)));
            if (done % 997 == 996 && t.sheet().nMondai > 0) {
                QVERIFY2(finishDrill(t), qPrintable(QStringLiteral("drill could not be finished at event %1").arg(done)));
                ++finished;
            }
            QVERIFY2(clock.elapsed() < guardMs,
                     qPrintable(QStringLiteral("only %1 of %2 events within the guard time").arg(done + 1).arg(events)));
        }
        if (t.sheet().nMondai == 0)
            t.program.drill.choose(DrillItem::Sample);
        QVERIFY(finishDrill(t));
        qInfo("%d events, %d drills finished on the way, %lld ms", events, finished, clock.elapsed());
    }
};

TAVELMO_TEST_MAIN(MonkeyTest)
#include "test_monkey.moc"

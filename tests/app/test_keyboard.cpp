#include "test_main.h"
#include "test_program.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : nullptr, key); }

} // namespace

// A child who cannot use a mouse well does a whole drill from the keyboard.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void menuBarByF10AndArrows()
    {
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        QTest::keyClick(&t.form(), Qt::Key_F10);
        QMenuBar* bar = t.form().menuBar();
        QCOMPARE(bar->activeAction(), t.form().menuItems().at(0));
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), t.form().menuItems().at(1));
        QTest::keyClick(bar, Qt::Key_Return);
        QCOMPARE(t.sheet().nMondai, int16_t(16));
        QVERIFY(t.control("txtK").hasFocus());
    }

    void tabReachesTheChoicesAndArrowsChoose()
    {
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        QVERIFY(t.control("txtEsc").hasFocus());
        press(Qt::Key_Tab);
        QVERIFY(t.control("optTyp", 1).hasFocus());
        press(Qt::Key_Down);
        QVERIFY(t.control("optTyp", 2).hasFocus());
        press(Qt::Key_Space);
        QVERIFY(t.control("optTyp", 2).Value());
        QCOMPARE(t.program.module.Typ, 2.0f);
        QCOMPARE(t.control("optTyp", 2).ForeColor(), 0xFFu);
        // The guide parked the focus again; Tab leads back through the type to the level.
        QVERIFY(t.control("txtEsc").hasFocus());
        press(Qt::Key_Tab);
        QVERIFY(t.control("optTyp", 2).hasFocus());
        press(Qt::Key_Tab);
        QVERIFY(t.control("optLevel", 1).hasFocus());
        press(Qt::Key_Space);
        QCOMPARE(t.sheet().nMondai, int16_t(16));
        QCOMPARE(t.sheet().at(Field::Code, 1), int16_t(2));
        QVERIFY(t.control("txtK").hasFocus());
    }

    void wholeDrillFromTheKeyboard()
    {
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        QTest::keyClick(&t.form(), Qt::Key_F10);
        QTest::keyClick(t.form().menuBar(), Qt::Key_Right);
        QTest::keyClick(t.form().menuBar(), Qt::Key_Return);
        for (int k = 1; k <= 16; ++k) {
            QWidget* box = QApplication::focusWidget();
            QCOMPARE(box, t.control("txtK").widget());
            QTest::keyClicks(box, QString::number(t.sheet().at(Field::Ans, k)));
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(t.control("lblRem", 1).Caption(), QStringLiteral("全問 正解"));
    }

    void answerBoxesHaveAccessibleNames_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("answer") << "txtK" << QStringLiteral("答え");
        QTest::newRow("remainder") << "txtA" << QStringLiteral("余り");
        QTest::newRow("name") << "txtName" << QStringLiteral("氏名");
    }
    void answerBoxesHaveAccessibleNames()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        TestProgram t;
        t.program.drill.choose(DrillItem::Sample);
        Control& c = t.form().control(box);
        c.setVisible(true);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget());
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    void guideAndProblemLinesAreReadable()
    {
        TestProgram t;
        t.program.drill.choose(DrillItem::Sample);
        QAccessibleInterface* guide = QAccessible::queryAccessibleInterface(t.control("lblSousa", 1).widget());
        QVERIFY(guide);
        QCOMPARE(guide->text(QAccessible::Name), QStringLiteral("答え を 入れて Enter キー を 押す"));
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(t.control("lblM", 0).widget());
        QVERIFY(line);
        QCOMPARE(line->text(QAccessible::Name), t.sheet().MondaiText[1]);
    }
};

TAVELMO_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"

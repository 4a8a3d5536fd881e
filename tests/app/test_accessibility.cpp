#include "test_main.h"
#include "paper/printer.h"
#include "test_program.h"

#include "ui/announcer.h"
#include "ui/platform.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

#include <optional>

using namespace tav;
using namespace tav::test;

namespace {

// What assistive technology was told: each focus event with the focused object's name and
// description as they stood at that moment.
struct Told {
    QObject* object;
    QString name, description;
};
std::vector<Told> told;

void recordFocus(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    told.push_back({event->object(), iface ? iface->text(QAccessible::Name) : QString(),
                    iface ? iface->text(QAccessible::Description) : QString()});
}

QString readName(QWidget* widget)
{
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Every text an assistive technology can read in an interface and below it.
QStringList readableTexts(QAccessibleInterface* iface)
{
    QStringList texts{iface->text(QAccessible::Name), iface->text(QAccessible::Description)};
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            texts += readableTexts(child);
    return texts;
}

void answerRight(TestProgram& t, const char* box, int value)
{
    t.type(box, QString::number(value));
}

} // namespace

// A screen reader can follow the drill: the answer box is announced whenever it takes the
// focus, with the problem as shown as its description, and the texts the child needs read
// as text. Accessibility is switched on as a screen reader would, and the events that would
// go to it are recorded instead.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init()
    {
        told.clear();
        QAccessible::installUpdateHandler(recordFocus);
    }
    void cleanup() { QAccessible::installUpdateHandler(nullptr); }

    // Each action of the user tells the screen reader one thing, at its end: a focus move to
    // a stand-in named by what the window now asks or shows. The box that keeps the keyboard
    // focus is never what is told: Orca does not speak a move to where it already is.
    void eachMomentIsToldOnce_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("box");   // where the keyboard focus is afterwards
        QTest::addColumn<QString>("said");  // %1: the text of the problem put up
        QTest::addColumn<int>("problem");
        QTest::newRow("new sheet") << "sheet" << "txtK" << "答え を 入れて Enter キー を 押す 答え %1" << 1;
        QTest::newRow("after a graded answer") << "next" << "txtK" << "%1" << 2;
        QTest::newRow("correction pass") << "correction" << "txtK" << "赤字は答えが間違っています 正解を入れて下さい %1" << 3;
        QTest::newRow("wrong correction, same problem again") << "again" << "txtK" << "まだ 間違っています %1" << 3;
        QTest::newRow("right correction, the next wrong one") << "right" << "txtK" << "正解 %1" << 5;
        QTest::newRow("remainder box") << "remainder" << "txtA" << "余り" << 1;
    }
    void eachMomentIsToldOnce()
    {
        QFETCH(QString, when);
        QFETCH(QString, box);
        QFETCH(QString, said);
        QFETCH(int, problem);
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        ProblemTable& sheet = t.sheet();
        const bool correcting = when == QLatin1String("correction") || when == QLatin1String("again") ||
                                when == QLatin1String("right");
        t.clickOption("optTyp", when == QLatin1String("remainder") ? 5 : 1);
        if (when != QLatin1String("sheet"))
            t.clickOption("optLevel", 1);
        if (correcting) {
            const bool twoWrong = when == QLatin1String("right");
            for (int k = 1; k < 16; ++k)
                answerRight(t, "txtK", sheet.at(Field::Ans, k) + (k == 3 || (twoWrong && k == 5) ? 1 : 0));
            if (when != QLatin1String("correction"))
                answerRight(t, "txtK", sheet.at(Field::Ans, 16));
        }

        told.clear();
        if (when == QLatin1String("sheet"))
            t.clickOption("optLevel", 1);
        else if (when == QLatin1String("next") || when == QLatin1String("remainder"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 1));
        else if (when == QLatin1String("correction"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 16));
        else
            answerRight(t, "txtK", sheet.at(Field::Ans, 3) + (when == QLatin1String("again") ? 1 : 0));

        QWidget* widget = t.control(box.toLatin1().constData()).widget();
        QVERIFY(widget && widget->hasFocus());
        QCOMPARE(t.program.drill.state.iM, int16_t(problem));
        // The mouse's press on a button moves the focus to it before the click is handled;
        // that move is the user's own and is told. What the turn tells comes last, once.
        QVERIFY(!told.empty());
        QCOMPARE(told.back().name, said.arg(sheet.MondaiText[std::size_t(problem)]));
        const auto onStandIns = std::count_if(told.begin(), told.end(), [](const Told& event) {
            return event.object->objectName() == told.back().object->objectName();
        });
        QCOMPARE(onStandIns, 1);
        for (const Told& event : told)
            QVERIFY(event.object != widget && event.object != t.control("txtEsc").widget());
    }

    // Two answers in a row, with nothing typed between (the diagnostic mode fills them in):
    // each is told on another object than the one before, or the second would not be said.
    void successiveMomentsAreToldOnOtherObjects()
    {
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        t.program.drill.choose(DrillItem::Diagnostic);
        t.clickOption("optTyp", 1);
        t.clickOption("optLevel", 1);
        told.clear();
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(t.control("txtK").widget(), Qt::Key_Return);
        QCOMPARE(int(told.size()), 3);
        QVERIFY(told[0].object != told[1].object);
        QVERIFY(told[1].object != told[2].object);
        QCOMPARE(told[2].name, t.sheet().MondaiText[4]);
        QVERIFY(t.control("txtK").widget()->hasFocus());
    }

    // What a turn says while its window is not active (a dialog of it has just closed) waits
    // until the window is active again, and the focus move of coming back is not told before it:
    // a screen reader follows no focus in a window that is not active.
    void saidOnceItsWindowIsActive()
    {
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        QWidget dialog;
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        told.clear();
        const QString said = QStringLiteral("保存しました。");
        {
            SpokenTurn turn(&t.form());
            Announce(&t.form(), said);
        }
        QTest::qWait(50);
        QVERIFY(told.empty());
        dialog.hide();
        t.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        QTRY_VERIFY(!told.empty());
        QCOMPARE(int(told.size()), 1);
        QCOMPARE(told.back().name, said);
    }

    void resultLinesReadAsText_data()
    {
        QTest::addColumn<bool>("oneWrong");
        QTest::newRow("all right") << false;
        QTest::newRow("scored after a correction") << true;
    }
    void resultLinesReadAsText()
    {
        QFETCH(bool, oneWrong);
        TestProgram t;
        t.program.drill.choose(DrillItem::Sample);
        for (int k = 1; k <= 16; ++k)
            answerRight(t, "txtK", t.sheet().at(Field::Ans, k) + (oneWrong && k == 2 ? 1 : 0));
        if (oneWrong)
            answerRight(t, "txtK", t.sheet().at(Field::Ans, 2));
        QVERIFY(t.control("txtName").Visible());
        // Said at the last Enter: the result lines as they show, then the guide.
        QStringList lines;
        for (int line : {1, 2, 3, 4})
            lines += t.control("lblRem", line).Caption();
        lines.removeAll(QString());
        lines += t.control("lblSousa", 1).Caption();
        QVERIFY(!told.empty());
        QCOMPARE(told.back().name, lines.join(QLatin1Char(' ')));
        for (int line : {1, 2, 3, 4, 13}) {
            const QString caption = t.control("lblRem", line).Caption();
            if (caption.isEmpty())
                continue;  // an empty line has nothing to say (the correction time when all were right)
            QCOMPARE(readName(t.control("lblRem", line).widget()), caption);
        }
        QCOMPARE(readName(t.control("lblRem", 1).widget()).startsWith(QStringLiteral("点数 = ")), oneWrong);
        QCOMPARE(readName(t.control("lblSousa", 1).widget()), t.control("lblSousa", 1).Caption());
        QCOMPARE(readName(t.control("lblM", 2).widget()), t.control("lblM", 2).Caption());
    }

    // The rules of a turn, on a bare window whose focus moves between two boxes during it.
    void turnSaysItsTextsOnce_data()
    {
        QTest::addColumn<QStringList>("asked");  // in order; "topic|text" or a text without topic
        QTest::addColumn<bool>("inTurn");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<QString>("said");  // empty: no stand-in is told, the focus is
        QTest::newRow("one text") << QStringList{"3+5="} << true << false << "3+5=";
        QTest::newRow("texts of one turn said together") << QStringList{"a", "b"} << true << false << "a b";
        QTest::newRow("a later text of a topic replaces the earlier")
            << QStringList{"guide|x", "box|p", "guide|y"} << true << false << "p y";
        QTest::newRow("a blank text says nothing") << QStringList{" \u3000"} << true << false << "";
        QTest::newRow("nothing asked") << QStringList{} << true << false << "";
        QTest::newRow("nested turns say it once, as the outer ends") << QStringList{"a"} << true << true << "a";
        QTest::newRow("outside a turn nothing is said") << QStringList{"a"} << false << false << "";
    }
    void turnSaysItsTextsOnce()
    {
        QFETCH(QStringList, asked);
        QFETCH(bool, inTurn);
        QFETCH(bool, nested);
        QFETCH(QString, said);
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        told.clear();
        {
            std::optional<SpokenTurn> outer, inner;
            if (inTurn)
                outer.emplace();
            if (nested)
                inner.emplace();
            second->setFocus();
            for (const QString& a : asked) {
                const qsizetype cut = a.indexOf(QLatin1Char('|'));
                Announce(&window, cut < 0 ? a : a.mid(cut + 1), cut < 0 ? QString() : a.left(cut));
            }
            inner.reset();
            if (inTurn)
                QVERIFY(told.empty());  // nothing before the turn is over
        }
        QVERIFY(second->hasFocus());
        QCOMPARE(int(told.size()), 1);
        if (said.isEmpty()) {
            QCOMPARE(told.front().object, second);
        } else {
            QVERIFY(told.front().object != second && told.front().object != first);
            QCOMPARE(told.front().name, said);
            auto* voice = qobject_cast<QWidget*>(told.front().object);
            QVERIFY(voice);
            QCOMPARE(voice->size(), QSize(0, 0));  // nothing to see or to click
            QCOMPARE(voice->focusPolicy(), Qt::NoFocus);
        }
    }

    // A message box that an action opens runs while the action waits for it: the screen
    // reader still follows the focus into it.
    void focusInADialogOfATurnIsTold()
    {
        QWidget window;
        auto* box = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        DesktopPlatform platform;
        bool toldInDialog = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (!QTest::qWaitForWindowActive(dialog))
                return;
            for (const Told& event : told)
                if (auto* widget = qobject_cast<QWidget*>(event.object); widget && widget->window() == dialog)
                    toldInDialog = true;
            dialog->accept();
        });
        told.clear();
        {
            SpokenTurn turn;
            platform.messageBox(QStringLiteral("Cz >= 8 です"), QStringLiteral("Function L_Moji"), MessageIcon::Critical);
        }
        QVERIFY(toldInDialog);
    }

    void messageBoxReadsAsText()
    {
        DesktopPlatform platform;
        const QString text = QStringLiteral("Cz >= 8 です　　　今 Cz = 7.5");
        const QString title = QStringLiteral("Function L_Moji");
        QStringList texts;
        QString boxTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxTitle = box->windowTitle();
            texts = readableTexts(QAccessible::queryAccessibleInterface(box));
            box->accept();
        });
        platform.messageBox(text, title, MessageIcon::Critical);
        QCOMPARE(boxTitle, title);
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1Char('|'))));
    }
};

TAVELMO_TEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"

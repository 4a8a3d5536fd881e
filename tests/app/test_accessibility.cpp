#include "test_main.h"
#include "paper/printer.h"
#include "test_program.h"

#include "ui/platform.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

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

int timesTold(QObject* object)
{
    return int(std::count_if(told.begin(), told.end(), [object](const Told& t) { return t.object == object; }));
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

    void answerBoxIsAnnouncedWithItsProblem_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("problem");  // the problem the box answers then
        QTest::newRow("new sheet") << "sheet" << "txtK" << 1;
        QTest::newRow("after a graded answer") << "next" << "txtK" << 2;
        QTest::newRow("correction pass") << "correction" << "txtK" << 3;
        QTest::newRow("wrong correction, same box and problem again") << "again" << "txtK" << 3;
        QTest::newRow("remainder box") << "remainder" << "txtA" << 1;
    }
    void answerBoxIsAnnouncedWithItsProblem()
    {
        QFETCH(QString, when);
        QFETCH(QString, box);
        QFETCH(int, problem);
        TestProgram t;
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        ProblemTable& sheet = t.sheet();
        t.clickOption("optTyp", when == QLatin1String("remainder") ? 5 : 1);
        if (when != QLatin1String("sheet"))
            t.clickOption("optLevel", 1);
        if (when == QLatin1String("correction") || when == QLatin1String("again")) {
            for (int k = 1; k < 16; ++k)
                answerRight(t, "txtK", sheet.at(Field::Ans, k) + (k == 3 ? 1 : 0));
        }
        if (when == QLatin1String("again"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 16));

        told.clear();
        if (when == QLatin1String("sheet"))
            t.clickOption("optLevel", 1);
        else if (when == QLatin1String("next"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 1));
        else if (when == QLatin1String("correction"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 16));
        else if (when == QLatin1String("again"))
            answerRight(t, "txtK", sheet.at(Field::Ans, 3) + 1);
        else
            answerRight(t, "txtK", sheet.at(Field::Ans, 1));

        QWidget* widget = t.control(box.toLatin1().constData()).widget();
        QVERIFY(widget && widget->hasFocus());
        QCOMPARE(t.program.drill.state.iM, int16_t(problem));
        QVERIFY(!told.empty());
        QCOMPARE(told.back().object, widget);
        QCOMPARE(timesTold(widget), 1);
        QCOMPARE(told.back().name, box == QLatin1String("txtK") ? QStringLiteral("答え") : QStringLiteral("余り"));
        QCOMPARE(told.back().description, t.control("lblM", 0).Caption());
        QCOMPARE(told.back().description, sheet.MondaiText[std::size_t(problem)]);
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

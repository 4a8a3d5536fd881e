/*
 * Start-up and first-click behaviour of the drill program, checked as Qt Test functions. Each slot
 * builds its own TestProgram, which holds the main form, the program's module and drill state, and
 * a fake platform that records message boxes and end requests. The slots then read controls by
 * name and index. Data-driven slots pair an `_data` table with a body that fetches its columns by
 * name, so the column names and types must match exactly. Guide lines are read through a helper
 * that turns a hidden line into an empty string.
 */
#include "test_main.h"
#include "guide_texts.h"
#include "test_program.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Returns the caption of guide label `lblSousa` i only while it is visible. A hidden line compares
// equal to an empty QString even if an old caption is still stored, so tests can treat hidden and
// cleared lines alike.
QString guideLine(TestProgram& t, int i)
{
    Control& line = t.control("lblSousa", i);
    return line.Visible() ? line.Caption() : QString();
}

} // namespace

// Qt Test runs each private slot as a test function, and a slot named `x_data` supplies rows to
// slot `x`, one run per row.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls `cleanup` after every test function, so `checkNoWindowLeft` runs once per slot
    // and once per data row.
    void cleanup() { checkNoWindowLeft(); }

    void captionsAndIdentity()
    {
        TestProgram t;
        // The title must match character for character: a path-like part, four spaces, the form
        // name, then twenty spaces from `QString(20, ' ')`, then the author name.
        QCOMPARE(t.form().windowTitle(), QStringLiteral("C:\\QV\\算数\\\\Tavelmo_7    Form1") +
                                             QString(20, QLatin1Char(' ')) + QStringLiteral("Q.Varno"));
        QCOMPARE(t.control("lblTitle").Caption(), QStringLiteral("Tavelmo_7"));
        QVERIFY(t.control("lblTitle").Visible());
        const ModuleState& m = t.program.module;
        QCOMPARE(m.TitleText, QStringLiteral("Tavelmo_7"));
        QCOMPARE(m.AuthorName, QStringLiteral("Q.Varno"));
        QCOMPARE(m.SubjectName, QStringLiteral("算数"));
        QCOMPARE(m.SubFolder, QString());
        QCOMPARE(m.VersionDate, QStringLiteral("2007/05/01"));
        // `Typ` 0 stands for no type chosen yet; the click tests show it becomes the clicked
        // index, for example 3.0f. `DiagMode` 0 is the off state that the diagnostic menu toggles
        // to -1 and back.
        QCOMPARE(m.Typ, 0.0f);
        QCOMPARE(m.DiagMode, int16_t(0));
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(0));
        // The output object must point at the form itself, not at a copy or another window.
        QCOMPARE(t.program.out.PubObj, &t.form());
    }

    void statusLinesAtStartUp_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("caption");
        QTest::newRow("message 1") << 1 << 12.0f << 60.0f << 15.0f << 0xFFu << true << QString();
        QTest::newRow("message 2") << 2 << 11.0f << 60.0f << 26.0f << 0xFFu << true << QString();
        QTest::newRow("time 1") << 3 << 11.0f << 140.0f << 10.0f << 0u << false << QString();
        QTest::newRow("time 2") << 4 << 11.0f << 140.0f << 18.0f << 0u << false << QString();
        QTest::newRow("iM") << 11 << 10.0f << 240.0f << 20.0f << 0xFF0000u << false << QStringLiteral("iM = 0");
        QTest::newRow("nCalc") << 12 << 10.0f << 235.0f << 25.0f << 0xFF0000u << false << QStringLiteral("nCalc = 0");
    }
    void statusLinesAtStartUp()
    {
        QFETCH(int, line);
        QFETCH(float, size);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(uint, colour);
        QFETCH(bool, bold);
        QFETCH(QString, caption);
        TestProgram t;
        Control& c = t.control("lblRem", line);
        QCOMPARE(c.FontSize(), size);
        QCOMPARE(c.Left(), left);
        QCOMPARE(c.Top(), top);
        QCOMPARE(c.ForeColor(), colour);
        QCOMPARE(c.FontBold(), bold);
        QCOMPARE(c.Caption(), caption);
        QVERIFY(c.Visible());
        // Every row also needs a transparent back style, value 0.
        QCOMPARE(c.BackStyle(), 0);
    }

    void preparedControls()
    {
        TestProgram t;
        Control& measure = t.control("lblL_Moji");
        QVERIFY(measure.Visible());
        QCOMPARE(measure.Left(), 250.0f);
        QCOMPARE(measure.BackColor(), 0x00FFFFFFu);
        Control& esc = t.control("txtEsc");
        // QCOMPARE on floats uses a fuzzy comparison, so a value stored as 205.259 from some
        // arithmetic still passes.
        QCOMPARE(esc.Left(), 205.259f);
        QCOMPARE(esc.Top(), 1.0f);
        QCOMPARE(esc.BackColor(), 0x00FFFFFFu);
        QCOMPARE(esc.ForeColor(), 0x00FFFFFFu);
        // At start `txtEsc` has white fore and back colours and holds the focus.
        // `coloursAtCreation` shows it is created with a different back colour, so start-up
        // preparation changes it.
        QVERIFY(esc.hasFocus());
        Control& dot = t.control("lblAN");
        QCOMPARE(dot.Left(), 1.0f);
        QCOMPARE(dot.Top(), 1.5f);
        QVERIFY(!dot.Visible());
        // Samples the first, middle and last index of the `lblM` array; each must be shown,
        // transparent and empty.
        for (int k : {0, 50, 100}) {
            QVERIFY(t.control("lblM", k).Visible());
            QCOMPARE(t.control("lblM", k).BackStyle(), 0);
            QCOMPARE(t.control("lblM", k).Caption(), QString());
        }
        QVERIFY(t.control("lblOOF", 200).Visible());
        QCOMPARE(t.control("lblOOF", 200).BackStyle(), 0);
        // Line2 at 11580 twips
        QCOMPARE(t.control("Line2").lineStart().x(), double(twips(11580)));
        QVERIFY(qAbs(twips(11580) - 204.26f) < 0.01f);
    }

    void controlsVisibleAtStartUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("visible");
        // Index -1 addresses a control that is not part of an array.
        for (const char* shown : {"fraTyp", "fraLevel", "lblTitle", "txtEsc", "Line1", "Line2", "lblL_Moji"})
            QTest::newRow(shown) << QString::fromLatin1(shown) << -1 << true;
        QTest::newRow("optTyp 6") << QStringLiteral("optTyp") << 6 << true;
        QTest::newRow("optLevel 4") << QStringLiteral("optLevel") << 4 << true;
        for (const char* hidden : {"fraRef", "fraWait", "cmdCalc", "cmdPause", "cmdEnd", "lblUse", "lblCut", "lblMs",
                                   "txtK", "txtA", "lblA", "txtName", "lblAN"})
            QTest::newRow(hidden) << QString::fromLatin1(hidden) << -1 << false;
        // The four input panels are checked at index 1 only, and all must start hidden.
        for (const char* panel : {"txnInp", "txmInp", "txtInp", "txdInp"})
            QTest::newRow(panel) << QString::fromLatin1(panel) << 1 << false;
        QTest::newRow("optUse 50") << QStringLiteral("optUse") << 50 << false;
        QTest::newRow("optCut 0") << QStringLiteral("optCut") << 0 << false;
    }
    void controlsVisibleAtStartUp()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, visible);
        TestProgram t;
        Control& c = t.form().control(name, index);
        QVERIFY(!c.isNull());
        QCOMPARE(c.Visible(), visible);
        // Only controls backed by a widget also have the real widget's visibility compared, so the
        // stored flag and the screen cannot disagree.
        if (c.widget())
            QCOMPARE(c.widget()->isVisible(), visible);
    }

    void formCarriesEveryControl()
    {
        TestProgram t;
        // Each pair gives the highest index of an array. The test requires that index to exist and
        // the next one to be null, which fixes the upper bound exactly.
        for (auto [name, last] : {std::pair{"lblM", 100}, {"lblRem", 20}, {"lblOOF", 200}, {"lblSousa", 9},
                                  {"optUse", 50}, {"optCut", 50}, {"optWait", 7}}) {
            QVERIFY2(!t.control(name, last).isNull(), name);
            QVERIFY2(t.control(name, last + 1).isNull(), name);
        }
        // No type or level option starts selected, while wait option 5 does.
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!t.control("optTyp", i).Value());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!t.control("optLevel", i).Value());
        QVERIFY(t.control("optWait", 5).Value());
        QCOMPARE(t.control("optTyp", 5).Caption(), QStringLiteral("余り付き"));
        QCOMPARE(t.control("lblTyp").Caption(), QStringLiteral("割り算"));
        QCOMPARE(t.control("txtName").Text(), QStringLiteral("氏名"));
        // QFontInfo reports the family that was actually resolved, so this fails where that font
        // is not installed.
        QCOMPARE(QFontInfo(t.control("optTyp", 1).widget()->font()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(t.control("fraTyp").ForeColor(), 0x00FF8080u);
        QCOMPARE(static_cast<QGroupBox*>(t.control("fraLevel").widget())->title(), QStringLiteral("レベル"));
    }

    void windowsCarryTheProgramIcon()
    {
        TestProgram t;
        const QList<QSize> sizes = t.form().windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
        const QImage small = t.form().windowIcon().pixmap(QSize(16, 16)).toImage();
        QVERIFY(!small.isNull());
        QVERIFY(small.pixelColor(8, 1).alpha() > 0);
    }

    void menuBarItems()
    {
        TestProgram t;
        // All captions except the first begin with eight spaces. The list must match the order
        // returned by `menuItems()` and every space.
        const QStringList expected = {QStringLiteral("(ﾒﾆｭｰ ﾊﾞｰ)"), QStringLiteral("        Sample"),
                                      QStringLiteral("        問題 原稿"), QStringLiteral("        正解付き問題"),
                                      QStringLiteral("        印刷"), QStringLiteral("        終了"),
                                      QStringLiteral("        1度は読んで下さい")};
        QStringList captions;
        for (QAction* a : t.form().menuItems()) {
            captions << a->text();
            QVERIFY(!a->menu());  // acts on one click, no drop-down
        }
        QCOMPARE(captions, expected);
        // A non-native menu bar stays inside the window on every platform instead of moving to a
        // system menu.
        QVERIFY(!t.form().menuBar()->isNativeMenuBar());
    }

    void firstGuideAsksForTheType()
    {
        TestProgram t;
        QVERIFY(t.control("lblSousa", 0).Visible());
        QCOMPARE(t.control("lblSousa", 0).Caption(), QStringLiteral("操作"));
        QVERIFY(t.control("lblSousa", 0).FontBold());
        QVERIFY(t.control("lblSousa", 0).FontUnderline());
        QCOMPARE(t.control("lblSousa", 0).ForeColor(), 0xFF0000u);
        QCOMPARE(guideLine(t, 1), guide::kTypLine);
        QCOMPARE(guideLine(t, 3), guide::kTypHint);
        QCOMPARE(t.control("lblSousa", 3).FontSize(), 8.0f);
        QCOMPARE(t.control("lblSousa", 3).ForeColor(), 0xFFu);
        QCOMPARE(t.control("lblSousa", 3).Left(), 90.0f);
        QCOMPARE(t.control("lblSousa", 1).Left(), 23.0f);
        QCOMPARE(t.control("lblSousa", 1).BackColor(), 0x00FFFFFFu);
    }

    void guideForEachKeyWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line3");
        QTest::newRow("Typ") << "Typ" << guide::kTypLine << guide::kTypHint;
        QTest::newRow("Level") << "Level" << guide::kLevelLine << guide::kLevelHint;
        QTest::newRow("Mondai") << "Mondai" << guide::kMondai << QString();
        QTest::newRow("End") << "End" << guide::kEnd << QString();
    }
    void guideForEachKeyWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, line1);
        QFETCH(QString, line3);
        TestProgram t;
        t.program.drill.Sousa(QStringLiteral("Level"));  // leaves a hint on line 3 behind
        t.program.drill.Sousa(word);
        QCOMPARE(guideLine(t, 1), line1);
        QCOMPARE(guideLine(t, 3), line3);
        QCOMPARE(t.control("lblSousa", 3).Visible(), !line3.isEmpty());
        for (int i : {2, 4, 5, 6})
            QVERIFY(!t.control("lblSousa", i).Visible());
        QVERIFY(t.control("lblSousa", 0).Visible());
        QVERIFY(t.control("txtEsc").hasFocus());
        // A known key word must raise no message box.
        QVERIFY(t.platform.messages.empty());
    }

    void unknownKeyWordIsReported_data()
    {
        QTest::addColumn<QString>("word");
        // The rows show that matching is case-sensitive ("typ" is rejected) and that an empty word
        // counts as unknown.
        QTest::newRow("other case") << "typ";
        QTest::newRow("unknown") << "Hoge";
        QTest::newRow("empty") << "";
        QTest::newRow("japanese") << "問題";
    }
    void unknownKeyWordIsReported()
    {
        QFETCH(QString, word);
        TestProgram t;
        t.program.drill.Sousa(word);
        QCOMPARE(t.platform.messages.size(), std::size_t(1));
        QCOMPARE(t.platform.messages[0].text, word + QStringLiteral(" の 文字が ない"));
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Private Sub Sousa"));
        QCOMPARE(t.platform.messages[0].icon, MessageIcon::Critical);
        QVERIFY(t.control("lblSousa", 0).Visible());
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(!t.control("lblSousa", i).Visible());
            QCOMPARE(t.control("lblSousa", i).Caption(), QString());
        }
        QVERIFY(!t.platform.ended);
    }

    void typeClickHighlightsAndAsksForLevel()
    {
        TestProgram t;
        // Clicking a type stores its index in `Typ`, colours only that option 0xFF and all others
        // 0, and, with no level chosen, asks for the level without building a sheet. A second
        // click moves the highlight.
        t.clickOption("optTyp", 3);
        QCOMPARE(t.program.module.Typ, 3.0f);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(t.control("optTyp", i).ForeColor(), i == 3 ? 0xFFu : 0u);
        QCOMPARE(guideLine(t, 1), guide::kLevelLine);
        QCOMPARE(guideLine(t, 3), guide::kLevelHint);
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(0));
        t.clickOption("optTyp", 1);
        QCOMPARE(t.control("optTyp", 3).ForeColor(), 0u);
        QCOMPARE(t.control("optTyp", 1).ForeColor(), 0xFFu);
    }

    void levelClickWithoutTypeAsksForType()
    {
        TestProgram t;
        // A level chosen before any type is highlighted the same way, but the guide asks for the
        // type and no sheet is built.
        t.clickOption("optLevel", 2);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(t.control("optLevel", i).ForeColor(), i == 2 ? 0xFFu : 0u);
        QCOMPARE(guideLine(t, 1), guide::kTypLine);
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(0));
    }

    void typeAndLevelBuildASheet()
    {
        TestProgram t;
        t.clickOption("optTyp", 2);
        t.clickOption("optLevel", 3);
        // With both a type and a level chosen, the sheet is built at once, 48 problems for type 2,
        // level 3. The guide moves to the answering line and focus moves to `txtK`.
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(48));
        QCOMPARE(guideLine(t, 1), guide::kMondai);
        QVERIFY(t.control("txtK").hasFocus());
    }

    void compoundTypeHidesLevelAndBuildsAtOnce()
    {
        TestProgram t;
        // Type 6 hides the level frame, both its flag and its widget, and builds a 16-problem
        // sheet without any level.
        t.clickOption("optTyp", 6);
        QVERIFY(!t.control("fraLevel").Visible());
        QVERIFY(!t.control("fraLevel").widget()->isVisible());
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(16));
        QCOMPARE(guideLine(t, 1), guide::kMondai);
        // With the compound type selected, the choice check asks for a type 1 to 5.
        t.program.drill.CheckChoices();
        QCOMPARE(guideLine(t, 1), guide::kTypLine);
        // Back to a type 1 to 5 with no level: the frame shows and the guide asks for the level.
        t.clickOption("optTyp", 4);
        QVERIFY(t.control("fraLevel").Visible());
        QCOMPARE(guideLine(t, 1), guide::kLevelLine);
        // Returning to a plain type does not rebuild: `nMondai` keeps the 16 from the compound
        // sheet.
        QCOMPARE(t.program.drill.state.sheet.nMondai, int16_t(16));
    }

    void clearGuideEmptiesTheLines()
    {
        TestProgram t;
        t.clickOption("optLevel", 1);
        t.clickOption("optTyp", 1);
        // type 6 clears the guide, then the new sheet shows the answering guide
        t.program.drill.state.sheet.nMondai = 0;
        t.clickOption("optTyp", 6);
        QCOMPARE(guideLine(t, 3), QString());
        QCOMPARE(t.program.drill.state.Level, int16_t(1));
    }

    void coloursAtCreation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("back");
        QTest::addColumn<uint>("fore");
        // Named system colours stand in for the kinds' default colours so the rows can be read.
        const uint face = kSysButtonFace, text = kSysButtonText, winBack = kSysWindowBack, winText = kSysWindowText;
        // Controls given no colour take their kind's; those given the window's keep them.
        QTest::newRow("diagnostic dot") << "lblAN" << -1 << face << 0x0080FF80u;
        QTest::newRow("title") << "lblTitle" << -1 << face << 0x000000FFu;
        QTest::newRow("problem cell") << "lblM" << 7 << 0x00FFFF00u << text;
        QTest::newRow("status line") << "lblRem" << 3 << 0x00808080u << text;
        QTest::newRow("black spare label") << "lblMs" << -1 << 0u << text;
        QTest::newRow("calc button") << "cmdCalc" << -1 << face << text;
        QTest::newRow("pause button") << "cmdPause" << -1 << 0x00C0FFFFu << text;
        QTest::newRow("second line of a type") << "lblTyp" << -1 << face << text;
        QTest::newRow("wait-time caption") << "Label1" << -1 << face << text;
        QTest::newRow("type frame") << "fraTyp" << -1 << winBack << 0x00FF8080u;
        QTest::newRow("wait frame") << "fraWait" << -1 << winBack << 0x000000FFu;
        QTest::newRow("type button") << "optTyp" << 2 << winBack << winText;
        QTest::newRow("level button") << "optLevel" << 4 << winBack << winText;
        QTest::newRow("wait button") << "optWait" << 5 << winBack << winText;
        QTest::newRow("use button") << "optUse" << 50 << winBack << winText;
        QTest::newRow("remainder sign") << "lblA" << -1 << winBack << winText;
        QTest::newRow("reference label") << "lblRef" << -1 << winBack << winText;
        QTest::newRow("measuring label") << "lblL_Moji" << -1 << 0x00FF80FFu << winText;
        QTest::newRow("answer box") << "txtK" << -1 << winBack << winText;
        QTest::newRow("focus holder") << "txtEsc" << -1 << 0x000000FFu << 0x00FFFFFFu;
    }
    void coloursAtCreation()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(uint, back);
        QFETCH(uint, fore);
        // Colours are read right after construction with these arguments. `preparedControls` shows
        // start-up later changes some of them, such as `txtEsc`'s back colour.
        TestProgram t(1, false);
        Control& c = t.form().control(name, index);
        QVERIFY(!c.isNull());
        QCOMPARE(c.BackColor(), back);
        QCOMPARE(c.ForeColor(), fore);
    }

    void diagnosticDotOnButtonFace()
    {
        // The dot's box is opaque and has no back colour of its own: grey behind the dot.
        TestProgram t;
        // The Diagnostic menu item shows the dot. Its label must paint its own background in the
        // application's Button colour, not white, with a fixed green-tinted text colour.
        t.clickMenu(DrillItem::Diagnostic);
        auto* dot = qobject_cast<QLabel*>(t.control("lblAN").widget());
        QVERIFY(dot && dot->isVisible());
        QVERIFY(dot->autoFillBackground());
        QCOMPARE(dot->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Button));
        QVERIFY(dot->palette().color(QPalette::Window) != QColor(Qt::white));
        QCOMPARE(dot->palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0x80));
    }

    void diagnosticToggleByMenuClick()
    {
        TestProgram t;
        t.clickMenu(DrillItem::Diagnostic);
        // The Diagnostic item toggles: the first click sets `DiagMode` to -1 and shows the dot,
        // and the second restores 0 and hides it.
        QCOMPARE(t.program.module.DiagMode, int16_t(-1));
        QVERIFY(t.control("lblAN").Visible());
        QVERIFY(t.control("lblAN").widget()->isVisible());
        t.clickMenu(DrillItem::Diagnostic);
        QCOMPARE(t.program.module.DiagMode, int16_t(0));
        QVERIFY(!t.control("lblAN").Visible());
    }

    void endItemEndsAtOnce()
    {
        TestProgram t;
        bool after = false;
        try {
            // Choosing End must throw ProgramEnded out of `choose` before it returns, so `after`
            // stays false. The platform is marked ended and no message is shown.
            t.program.drill.choose(DrillItem::End);
            after = true;
        } catch (const ProgramEnded&) {
        }
        QVERIFY(t.platform.ended);
        QVERIFY(!after);
        QVERIFY(t.platform.messages.empty());
    }

    void closingTheDrillWindowEndsTheProgram()
    {
        TestProgram t;
        // Closing the drill window throws ProgramEnded straight out of `close()` and marks the
        // platform ended.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.form().close());
        QVERIFY(t.platform.ended);
    }

    void waitForLetsEventsRunUntilTheClockMoves_data()
    {
        QTest::addColumn<double>("start");
        // 86398 is two seconds before 86400, the number of seconds in a day, so a five-second wait
        // passes the day boundary. Both rows must take the same number of event rounds.
        QTest::newRow("morning") << 36000.0;
        QTest::newRow("across midnight") << 86398.0;
    }
    void waitForLetsEventsRunUntilTheClockMoves()
    {
        QFETCH(double, start);
        FakePlatform platform;
        platform.clock = start;
        platform.tickPerEvents = 0.5;
        platform.maxEventRounds = 1000;
        try {
            WaitFor(platform, 5);
        } catch (const RunawayWait&) {
            QFAIL("the wait never ended");
        }
        // Each event round moves the fake clock 0.5, so five seconds take 5 / 0.5 = 10 rounds. If
        // the wait runs past `maxEventRounds` rounds, the fake platform throws RunawayWait and the
        // test fails.
        QCOMPARE(platform.eventRounds, 10);
    }
};

TAVELMO_TEST_MAIN(StartupTest)
#include "test_startup.moc"

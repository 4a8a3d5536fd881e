// A sheet built through the real drill window: its lines, the current problem with the
// answer box, the grid on the drawing layer, and what a new sheet clears.

#include "clicks.h"
#include "sheet_checks.h"

#include "ui/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <variant>
#include <vector>

using namespace tav;
using namespace tav::test;

namespace {

// Colours are held as 0x00BBGGRR, with red in the low byte: kBlue is checked against QColor(0, 0,
// 255) on the label below.
constexpr uint32_t kBlue = 0x00FF0000u;
constexpr uint32_t kRed = 0x000000FFu;
constexpr uint32_t kGridGreen = 0x008EFF55u;  // red 85, green 255, blue 142

// Index 0 is blank so that a type number from 1 to 6 picks its name for the data row titles.
const char* const kTypeNames[] = {"", "addition", "subtraction", "multiplication", "division", "with remainder", "compound"};

// Cell edges in the layout's millimetres. Columns are 47 apart from 10, so xcol(4) is 198. Rows
// are 16 - 2·level apart from 50: 14 at level 1, 8 at level 4, 16 at level 0, so yrow(1, 2) is 62.
float xcol(int c) { return 10.0f + 47.0f * c; }
float yrow(int r, int level) { return 50.0f + r * float(16 - 2 * level); }

// A text item is warned about and dropped, and checkGrid then fails because the counts differ.
std::vector<DrawnLine> drawnLines(Window& form)
{
    std::vector<DrawnLine> lines;
    for (const DrawItem& item : form.drawing()) {
        if (const auto* line = std::get_if<DrawnLine>(&item))
            lines.push_back(*line);
        else
            qWarning("the drawing holds a text");
    }
    return lines;
}

// The grid of a sheet of n problems with rows of the level's height: one rule per row edge
// across the four columns, one per column edge from top to bottom.
void checkGrid(TestProgram& t, int n, int level)
{
    // n is a multiple of 4 here, so rows is whole. A 32-problem sheet has 8 rows and needs 9
    // horizontal and 5 vertical rules, 14 lines in all.
    const std::vector<DrawnLine> lines = drawnLines(t.form());
    const int rows = n / 4;
    QCOMPARE(int(t.form().drawing().size()), int(lines.size()));
    QCOMPARE(int(lines.size()), rows + 1 + 5);
    std::vector<std::pair<QPointF, QPointF>> expected;
    for (int r = 0; r <= rows; ++r)
        expected.push_back({QPointF(xcol(0), yrow(r, level)), QPointF(xcol(4), yrow(r, level))});
    for (int c = 0; c <= 4; ++c)
        expected.push_back({QPointF(xcol(c), yrow(0, level)), QPointF(xcol(c), yrow(rows, level))});
    for (const auto& rule : expected) {
        const QPointF from = rule.first, to = rule.second;
        // A rule matches only with its ends in the same order. The + 1 on both sides is needed
        // because qFuzzyCompare cannot compare against 0.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const DrawnLine& l) {
            return qFuzzyCompare(l.from.x() + 1, from.x() + 1) && qFuzzyCompare(l.from.y() + 1, from.y() + 1) &&
                   qFuzzyCompare(l.to.x() + 1, to.x() + 1) && qFuzzyCompare(l.to.y() + 1, to.y() + 1);
        });
        QVERIFY2(found, qPrintable(QStringLiteral("no rule from (%1, %2) to (%3, %4)")
                                       .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y())));
    }
    for (const DrawnLine& l : lines) {
        QCOMPARE(l.colour, kGridGreen);
        QCOMPARE(l.width, 1);
        QCOMPARE(l.style, 0);
    }
    // The pen leaves the window's text colour black.
    QCOMPARE(t.form().ForeColor, 0u);
}

// Every line of the sheet at its cell, with its text, font and colour, and nothing beyond.
void checkProblemLines(TestProgram& t, int n, int level, float points)
{
    const ProblemTable& s = t.sheet();
    for (int k = 1; k <= n; ++k) {
        Control& line = t.control("lblM", k);
        QCOMPARE(line.Left(), xcol((k - 1) % 4) + 4);
        QCOMPARE(line.Top(), yrow((k - 1) / 4, level) + 6 - level);
        QCOMPARE(line.Caption(), s.MondaiText[k]);
        QVERIFY(!line.Caption().isEmpty());
        QCOMPARE(line.FontSize(), points);
        QCOMPARE(line.ForeColor(), kBlue);
        QVERIFY(!line.FontUnderline());
        auto* label = qobject_cast<QLabel*>(line.widget());
        QVERIFY2(label && label->isVisible(), qPrintable(QStringLiteral("line %1 is not shown").arg(k)));
        QCOMPARE(label->text(), s.MondaiText[k]);
        QVERIFY(!label->font().underline());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    // All 100 lines are looked at, so one left over from a larger sheet fails here; a widget that
    // is not a QLabel is judged by its caption alone.
    for (int k = n + 1; k <= 100; ++k) {
        Control& line = t.control("lblM", k);
        QVERIFY2(line.Caption().isEmpty(), qPrintable(QStringLiteral("line %1 is not empty").arg(k)));
        if (auto* label = qobject_cast<QLabel*>(line.widget()))
            QVERIFY(label->text().isEmpty());
    }
}

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { checkNoWindowLeft(); }

    // Types 1 to 5 at each of four levels, 20 rows; type 6 is left out because it is chosen
    // without a level.
    void sheetTakesItsPlaces_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        for (int typ = 1; typ <= 5; ++typ)
            for (int level = 1; level <= 4; ++level)
                QTest::addRow("%s level %d", kTypeNames[typ], level) << typ << level;
    }
    void sheetTakesItsPlaces()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        // typ · 10 + level gives each row its own number, 11 to 54.
        TestProgram t(unsigned(typ * 10 + level));
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        choose(t, typ, level);
        const int n = 16 * level;
        const float points = typ == 5 ? 13 : 15;
        QCOMPARE(int(t.sheet().nMondai), n);
        QCOMPARE(t.program.module.Typ, float(typ));
        QCOMPARE(int(t.program.drill.state.Level), level);
        QCOMPARE(t.program.out.PrintSize, points);
        QCOMPARE(t.sheet().Xcol[4], 198.0f);
        // Row 20 lies beyond even a level-4 sheet's 16 rows, yet the table's row edges must still
        // follow yrow there.
        QCOMPARE(t.sheet().Yrow[20], yrow(20, level));
        checkProblemLines(t, n, level, points);

        // The current problem, red at 14 points, with the answer box 2 mm after its text.
        Control& current = t.control("lblM", 0);
        QCOMPARE(current.Left(), 57.0f);
        QCOMPARE(current.Top(), 40.0f);
        QCOMPARE(current.FontSize(), 14.0f);
        QCOMPARE(current.ForeColor(), kRed);
        QCOMPARE(current.Caption(), t.sheet().MondaiText[1]);
        // The label must be at least as wide as its text measured in 14-point gothic, with a
        // thousandth of a millimetre of slack for rounding.
        QVERIFY(current.Width() >= textWidthMm(gothicFont(14), current.Caption()) - 1e-3);
        Control& answer = t.control("txtK");
        QCOMPARE(answer.Left(), current.Left() + current.Width() + 2);
        QCOMPARE(answer.Top(), 39.0f);
        QVERIFY(answer.Visible());
        QVERIFY(answer.widget() && answer.widget()->isVisible());
        // On the screen, at whatever scale the window is shown, a clear gap stays between
        // the end of the drawn text and the box.
        auto* currentLabel = qobject_cast<QLabel*>(current.widget());
        QVERIFY(currentLabel);
        const double textEnd = currentLabel->x() + QFontMetricsF(currentLabel->font()).horizontalAdvance(currentLabel->text());
        // The checks above are in layout millimetres. This one measures the drawn text in pixels,
        // so a font wider on screen than in layout fails unless at least a millimetre's worth of
        // pixels still separates text and box.
        QVERIFY2(answer.widget()->x() - textEnd >= t.form().pxPerMm(),
                 qPrintable(QStringLiteral("box at %1 px, text ends at %2 px").arg(answer.widget()->x()).arg(textEnd)));
        QVERIFY(answer.Text().isEmpty());
        QVERIFY(answer.hasFocus());
        QCOMPARE(t.control("lblA").Top(), 40.0f);
        QCOMPARE(t.control("txtA").Top(), 39.0f);
        // The remainder box keeps its distance from the answer box, however wide that became.
        QVERIFY(answer.Width() >= answer.layoutWidth());
        // The remainder box starts at twips(6000) and moves right by as much as the answer box
        // grew past its layout width, so the gap between them holds. It starts hidden for every
        // type here, type 5 included.
        QCOMPARE(t.control("txtA").Left(), twips(6000) + answer.Width() - answer.layoutWidth());
        QVERIFY(!t.control("txtA").Visible());

        // The name box waits, empty and hidden, just above the top-right cell.
        Control& name = t.control("txtName");
        // 151 is xcol(3), the top-right cell's left edge, and the box's bottom meets yrow(0,
        // level), which is 50 at every level.
        QCOMPARE(name.Left(), 151.0f);
        QCOMPARE(name.Top(), 50.0f - name.Height());
        QVERIFY(name.Text().isEmpty());
        QVERIFY(!name.Visible());

        // lblRem 6 to 10 stand right of the grid, which ends at 198, 6 apart from 56, visible but
        // empty; only the first is red.
        for (int k = 6; k <= 10; ++k) {
            Control& spare = t.control("lblRem", k);
            QCOMPARE(spare.FontSize(), 12.0f);
            QCOMPARE(spare.Left(), 210.0f);
            QCOMPARE(spare.Top(), 56.0f + 6 * (k - 6));
            QVERIFY(spare.Visible());
            QVERIFY(spare.Caption().isEmpty());
        }
        QCOMPARE(t.control("lblRem", 6).ForeColor(), kRed);

        QCOMPARE(int(t.program.drill.state.iM), 1);
        QCOMPARE(int(t.program.module.nCalc), 0);
        QCOMPARE(t.control("lblSousa", 1).Caption(), QStringLiteral("答え を 入れて Enter キー を 押す"));
        checkGrid(t, n, level);
        QVERIFY(t.platform.messages.empty());
    }

    // The operators of a sheet stand under each other on the screen.
    void operatorsLineUpOnScreen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        QTest::newRow("addition level 3") << 1 << 3;
        QTest::newRow("division level 4") << 4 << 4;
        QTest::newRow("with remainder level 4") << 5 << 4;
        QTest::newRow("subtraction level 1") << 2 << 1;
    }
    void operatorsLineUpOnScreen()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        TestProgram t(5);
        choose(t, typ, level);
        double operatorAt = -1;
        for (int k = 1; k <= t.sheet().nMondai; ++k) {
            auto* label = qobject_cast<QLabel*>(t.control("lblM", k).widget());
            QVERIFY(label);
            // The font must resolve to IPAGothic, so the widths measured below are that font's.
            QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("IPAGothic"));
            // Lines of one column share their left edge ...
            QCOMPARE(label->x(), t.control("lblM", (k - 1) % 4 + 1).widget()->x());
            // ... and every operator stands at the same distance from it.
            const QString text = label->text();
            const qsizetype op = text.indexOf(operatorText(typ));
            QVERIFY(op > 0);
            // The width of the text before the operator, in the label's own font, must match the
            // first line's within 0.01 px. Every line of every column is held to one distance from
            // its own left edge.
            const double x = QFontMetricsF(label->font()).horizontalAdvance(text.left(op));
            if (operatorAt < 0)
                operatorAt = x;
            QVERIFY2(qAbs(x - operatorAt) < 0.01,
                     qPrintable(QStringLiteral("line %1 \"%2\": operator at %3 px, not %4").arg(k).arg(text).arg(x).arg(operatorAt)));
        }
    }

    void gridIsRuledInLightGreen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        QTest::newRow("level 1") << 2 << 1;
        QTest::newRow("level 2") << 3 << 2;
        QTest::newRow("level 3") << 4 << 3;
        QTest::newRow("level 4") << 1 << 4;
        QTest::newRow("compound before any level") << 6 << 0;
    }
    void gridIsRuledInLightGreen()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        TestProgram t(11);
        choose(t, typ, level);
        // Takes the sheet's own count, 16 for compound, whose level 0 gives rows 16 apart.
        checkGrid(t, t.sheet().nMondai, level);
        // Ruling the grid leaves the chosen type alone.
        QCOMPARE(t.program.module.Typ, float(typ));
    }

    void smallerSheetAfterBiggerOne()
    {
        TestProgram t(3);
        choose(t, 4, 4);
        std::vector<QString> oldTexts(t.sheet().MondaiText.begin(), t.sheet().MondaiText.end());
        clickOption(t, "optLevel", 1);
        QCOMPARE(int(t.sheet().nMondai), 16);
        checkProblemLines(t, 16, 1, 15);
        checkGrid(t, 16, 1);
        for (int k = 17; k <= kTableProblems; ++k)
            for (int field = int(Field::Code); field <= int(Field::Wrong); ++field)
                QCOMPARE(int(t.sheet().at(Field(field), k)), 0);
        // Nothing reads the texts beyond the sheet; they are left as the larger sheet wrote them.
        for (int k = 17; k <= 64; ++k)
            QCOMPARE(t.sheet().MondaiText[k], oldTexts[size_t(k)]);
    }

    // A finished drill leaves underlined lines and results; the next sheet shows none of them.
    void nextSheetShowsNothingOfTheLastDrill()
    {
        TestProgram t(8);
        choose(t, 1, 1);
        for (int k = 1; k <= 16; ++k)
            t.type("txtK", QStringLiteral("0"));
        QVERIFY(t.control("lblM", 1).FontUnderline());
        QCOMPARE(t.control("lblM", 1).ForeColor(), kRed);
        // Enters the table's answer for the current problem until the answer box hides at the
        // drill's end. The guard of 40 stops a drill that never ends from hanging the test.
        for (int guard = 0; guard < 40 && t.control("txtK").Visible(); ++guard)
            t.type("txtK", QString::number(t.sheet().at(Field::Ans, t.program.drill.state.iM)));
        QVERIFY(!t.control("txtK").Visible());
        QVERIFY(t.control("txtName").Visible());
        QVERIFY(!t.control("lblRem", 1).Caption().isEmpty());
        QVERIFY(!t.control("lblRem", 13).Caption().isEmpty());
        t.control("txtName").setText(QStringLiteral("はなこ"));

        // Changing the level starts a new sheet. Every line, every lblRem caption up to 20 and the
        // name box must come back as before any drill.
        clickOption(t, "optLevel", 2);
        checkProblemLines(t, 32, 2, 15);
        for (int k = 1; k <= 100; ++k) {
            QVERIFY(!t.control("lblM", k).FontUnderline());
            QCOMPARE(t.control("lblM", k).ForeColor(), kBlue);
        }
        for (int k = 0; k <= 20; ++k)
            QVERIFY2(t.control("lblRem", k).Caption().isEmpty(), qPrintable(QStringLiteral("lblRem(%1) kept its text").arg(k)));
        QVERIFY(!t.control("txtName").Visible());
        QVERIFY(t.control("txtName").Text().isEmpty());
        QVERIFY(t.control("txtK").Visible());
    }

    // A new sheet in the middle of a drill drops the answers and restarts the counters.
    void newSheetMidDrillStartsAfresh()
    {
        TestProgram t(21);
        choose(t, 3, 1);
        t.type("txtK", QStringLiteral("1"));
        t.type("txtK", QStringLiteral("2"));
        t.type("txtK", QString::number(t.sheet().at(Field::Ans, 3)));
        // iM counts answers entered, right or not, so three answers leave it at 4.
        QCOMPARE(int(t.program.drill.state.iM), 4);
        clickOption(t, "optTyp", 2);
        QCOMPARE(int(t.program.drill.state.iM), 1);
        QCOMPARE(int(t.program.module.nCalc), 0);
        QCOMPARE(int(t.program.drill.state.results.nWrong), 0);
        QVERIFY(!t.program.drill.state.results.corrStarted);
        // After type 2 is chosen, every problem's Code reads 2 and every typed answer and mark is
        // zero.
        for (int k = 1; k <= 16; ++k) {
            QCOMPARE(int(t.sheet().at(Field::Code, k)), 2);
            QCOMPARE(int(t.sheet().at(Field::InAns, k)), 0);
            QCOMPARE(int(t.sheet().at(Field::InAmari, k)), 0);
            QCOMPARE(int(t.sheet().at(Field::Wrong, k)), 0);
        }
        checkProblemLines(t, 16, 1, 15);
        QCOMPARE(t.control("lblM", 0).Caption(), t.sheet().MondaiText[1]);
    }

    void diagnosticLinesFollowDiagMode_data()
    {
        QTest::addColumn<bool>("diagMode");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("iMLine");
        QTest::addColumn<QString>("nCalcLine");
        QTest::newRow("off") << false << 0 << QString() << QString();
        QTest::newRow("off after answers") << false << 3 << QString() << QString();
        QTest::newRow("on") << true << 0 << QStringLiteral("iM = 1") << QStringLiteral("nCalc = 0");
        QTest::newRow("on after answers") << true << 3 << QStringLiteral("iM = 1") << QStringLiteral("nCalc = 0");
    }
    void diagnosticLinesFollowDiagMode()
    {
        QFETCH(bool, diagMode);
        QFETCH(int, answered);
        QFETCH(QString, iMLine);
        QFETCH(QString, nCalcLine);
        TestProgram t(4);
        // Start-up shows both lines whatever the mode.
        QCOMPARE(t.control("lblRem", 11).Caption(), QStringLiteral("iM = 0"));
        if (diagMode)
            pickMenu(t, DrillItem::Diagnostic);
        QCOMPARE(t.program.module.DiagMode != 0, diagMode);
        choose(t, 1, 2);
        for (int k = 0; k < answered; ++k)
            t.type("txtK", QStringLiteral("5"));
        // The new sheet after answers resets the counters, so even the answered rows expect iM =
        // 1. Without diagnostic mode, both lines go blank.
        if (answered)
            clickOption(t, "optLevel", 1);
        QCOMPARE(t.control("lblRem", 11).Caption(), iMLine);
        QCOMPARE(t.control("lblRem", 12).Caption(), nCalcLine);
    }

    void compoundRowsFollowTheLastLevel_data()
    {
        QTest::addColumn<int>("levelBefore");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("before any level") << 0 << 16;
        QTest::newRow("after level 2") << 2 << 12;
        QTest::newRow("after level 4") << 4 << 8;
    }
    void compoundRowsFollowTheLastLevel()
    {
        QFETCH(int, levelBefore);
        QFETCH(int, rowHeight);
        TestProgram t(6);
        if (levelBefore)
            choose(t, 1, levelBefore);
        clickOption(t, "optTyp", 6);
        QVERIFY(!t.control("fraLevel").Visible());
        QCOMPARE(int(t.program.drill.state.Level), levelBefore);
        QCOMPARE(int(t.sheet().nMondai), 16);
        QCOMPARE(t.sheet().Yrow[1] - t.sheet().Yrow[0], float(rowHeight));
        checkProblemLines(t, 16, levelBefore, 13);
        checkGrid(t, 16, levelBefore);
        QCOMPARE(t.control("lblM", 5).Top(), 50.0f + rowHeight + 6 - levelBefore);
        QVERIFY(t.control("txtK").Visible());
    }
};

int runDisplayTest(int argc, char** argv)
{
    DisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "display_test.moc"

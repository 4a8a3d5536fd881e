// The sheet for paper: the bare manuscript, the answer sheet, and the "Sample" item.

#include "guide_texts.h"
#include "sheet_checks.h"

#include <QLabel>
#include <QtTest>

#include <variant>

using namespace tav;
using namespace tav::test;

namespace {

// After Sample, the chosen option's ForeColor is expected to be kRed and every other option's
// kBlack.
constexpr uint32_t kRed = 0x000000FFu;
constexpr uint32_t kBlack = 0u;

// What the window shows and holds, to prove that a step changed nothing.
struct Snapshot {
    // Captions and visibility are recorded in a fixed order: lblM 0 to 100, lblRem 0 to 20,
    // lblSousa 0 to 9, then the five single controls. compare needs both snapshots taken in that
    // same order.
    QStringList captions;
    QList<bool> visible;
    ProblemTable sheet;
    // The number of items the form has drawn, so a step that draws anything shows up.
    size_t drawn;
    // The module keeps Typ as a float, so it is stored and compared as one.
    float typ;
    int level, iM, nCalc;

    // The member is a ProblemTable value, so later changes to t.sheet() do not reach the snapshot.
    explicit Snapshot(TestProgram& t) : sheet(t.sheet())
    {
        auto note = [&](const char* name, int index) {
            Control& c = t.control(name, index);
            captions << c.Caption();
            visible << c.Visible();
        };
        for (int k = 0; k <= 100; ++k)
            note("lblM", k);
        for (int k = 0; k <= 20; ++k)
            note("lblRem", k);
        for (int k = 0; k <= 9; ++k)
            note("lblSousa", k);
        // The single controls are fetched with index -1.
        for (const char* box : {"txtK", "txtA", "lblA", "txtName", "fraLevel"})
            note(box, -1);
        drawn = t.form().drawing().size();
        typ = t.program.module.Typ;
        level = t.program.drill.state.Level;
        iM = t.program.drill.state.iM;
        nCalc = t.program.module.nCalc;
    }
    // Any difference in a caption, a visibility, the table, the drawing count or the drill state
    // fails the test.
    void compare(const Snapshot& other) const
    {
        QCOMPARE(captions, other.captions);
        QCOMPARE(visible, other.visible);
        QVERIFY(sheet.MondaiTbl == other.sheet.MondaiTbl);
        QCOMPARE(sheet.nMondai, other.sheet.nMondai);
        QCOMPARE(drawn, other.drawn);
        QCOMPARE(typ, other.typ);
        QCOMPARE(level, other.level);
        QCOMPARE(iM, other.iM);
        QCOMPARE(nCalc, other.nCalc);
    }
};

// The expected answer-sheet line is the problem text followed by its answer, plus " …" and the
// remainder for code 5. For example, " 7＋15＝" with 22 gives " 7＋15＝22".
QString answeredText(const ProblemTable& s, int k)
{
    QString text = s.MondaiText[k] + QString::number(s.at(Field::Ans, k));
    if (s.at(Field::Code, k) == 5)
        text += QStringLiteral(" …") + QString::number(s.at(Field::Amari, k));
    return text;
}

// Checks both the Control caption and the real QLabel's text and visibility, so the model and the
// widget must agree. Lines past nMondai, up to 100, must stay empty.
void checkAnswerSheet(TestProgram& t)
{
    const ProblemTable& s = t.sheet();
    QVERIFY(s.nMondai > 0);
    for (int k = 1; k <= s.nMondai; ++k) {
        QCOMPARE(t.control("lblM", k).Caption(), answeredText(s, k));
        auto* label = qobject_cast<QLabel*>(t.control("lblM", k).widget());
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), answeredText(s, k));
    }
    for (int k = s.nMondai + 1; k <= 100; ++k)
        QVERIFY(t.control("lblM", k).Caption().isEmpty());
}

// The bare sheet with the end-of-drill guide: no current problem, no answer box, no name.
void checkManuscript(TestProgram& t)
{
    // lblM index 0 holds the current-problem line, which is empty on the manuscript.
    QVERIFY(t.control("lblM", 0).Caption().isEmpty());
    for (const char* box : {"txtK", "lblA", "txtA", "txtName"}) {
        QVERIFY2(!t.control(box).Visible(), box);
        // Where a real widget exists, it must be hidden as well.
        if (QWidget* w = t.control(box).widget())
            QVERIFY2(!w->isVisible(), box);
    }
    QVERIFY(t.control("lblRem", 13).Caption().isEmpty());
    QVERIFY(t.control("lblSousa", 0).Visible());
    QCOMPARE(t.control("lblSousa", 1).Caption(), guide::kEnd);
    QVERIFY(t.control("lblSousa", 3).Caption().isEmpty());
    QVERIFY(!t.control("lblSousa", 3).Visible());
    // Every line shows its bare problem text, without an answer.
    for (int k = 1; k <= t.sheet().nMondai; ++k)
        QCOMPARE(t.control("lblM", k).Caption(), t.sheet().MondaiText[k]);
    QVERIFY(t.platform.messages.empty());
}

// Odd problems get a wrong "0" and even ones their right answer. The loop then answers the current
// problem iM until txtK hides; the guard of 80 makes a drill that never ends fail instead of
// hanging.
void finishDrillWithWrongAnswers(TestProgram& t)
{
    for (int k = 1; k <= t.sheet().nMondai; ++k)
        t.type("txtK", k % 2 ? QStringLiteral("0") : QString::number(t.sheet().at(Field::Ans, k)));
    for (int guard = 0; guard < 80 && t.control("txtK").Visible(); ++guard)
        t.type("txtK", QString::number(t.sheet().at(Field::Ans, t.program.drill.state.iM)));
    QVERIFY(!t.control("txtK").Visible());
    // Problem 1 received a wrong answer, and its line is expected to be underlined.
    QVERIFY(t.control("lblM", 1).FontUnderline());
}

} // namespace

class PaperTest : public QObject {
    Q_OBJECT

private slots:
    // No window may remain open after any slot.
    void cleanup() { checkNoWindowLeft(); }

    void answerSheetBeforeAnySheetOnlyAsks()
    {
        // No type has been chosen, so there is no sheet yet.
        TestProgram t(1);
        const Snapshot before(t);
        pickMenu(t, DrillItem::AnswerSheet);
        // Exactly one untitled message without an icon, and nothing else on the window may change.
        QCOMPARE(int(t.platform.messages.size()), 1);
        const Message& m = t.platform.messages.front();
        QCOMPARE(m.text, QStringLiteral("(ﾒﾆｭｰﾊﾞｰ) の 「問題原稿」を ｸﾘｯｸして 問題を作ってから "
                                        "もう一度「正解付き問題」を ｸﾘｯｸして下さい"));
        QVERIFY(m.title.isEmpty());
        QVERIFY(m.icon == MessageIcon::None);
        Snapshot(t).compare(before);
    }

    void answerSheetAppendsTheAnswers_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        // Only levels 1 and 4, stepping by 3.
        for (int typ = 1; typ <= 5; ++typ)
            for (int level = 1; level <= 4; level += 3)
                QTest::addRow("type %d level %d", typ, level) << typ << level;
        // The compound sheet runs at level 0.
        QTest::newRow("compound") << 6 << 0;
    }
    void answerSheetAppendsTheAnswers()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        // The seed changes with the type, so each row draws its own sheet.
        TestProgram t(unsigned(30 + typ));
        choose(t, typ, level);
        pickMenu(t, DrillItem::Manuscript);
        pickMenu(t, DrillItem::AnswerSheet);
        checkAnswerSheet(t);
        QVERIFY(t.platform.messages.empty());
        if (typ == 5)
            QVERIFY(t.control("lblM", 1).Caption().contains(QStringLiteral("＝") + QString::number(t.sheet().at(Field::Ans, 1)) + QStringLiteral(" …")));
    }

    // The spelled-out example: 7 + 15 on a sheet with two-digit first operands.
    void answerSheetLineReadsProblemAndAnswer()
    {
        TestProgram t(2);
        choose(t, 1, 3);
        ProblemTable& s = t.sheet();
        // The problem is written by hand so the expected line is known exactly; MondaiText is set
        // to match, because the answer line is built from it.
        s.at(Field::A, 1) = 7;
        s.at(Field::B, 1) = 15;
        s.at(Field::Ans, 1) = 22;
        s.MondaiText[1] = QStringLiteral(" 7＋15＝");
        pickMenu(t, DrillItem::AnswerSheet);
        QCOMPARE(t.control("lblM", 1).Caption(), QStringLiteral(" 7＋15＝22"));
    }

    // Each line is rewritten as problem and answer, so the answer shows once whatever the
    // line held before.
    void answerSheetShowsEachAnswerOnce_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("before");
        // Four states before the answer sheet are tried for both types: an answer sheet already
        // shown, a finished drill, three answers in, and a freshly built sheet.
        for (int typ : {2, 5}) {
            QTest::addRow("type %d, twice in a row", typ) << typ << QStringLiteral("answer sheet");
            QTest::addRow("type %d, after a finished drill", typ) << typ << QStringLiteral("drill");
            QTest::addRow("type %d, in the middle of a drill", typ) << typ << QStringLiteral("half");
            QTest::addRow("type %d, straight after the sheet is built", typ) << typ << QString();
        }
    }
    void answerSheetShowsEachAnswerOnce()
    {
        QFETCH(int, typ);
        QFETCH(QString, before);
        TestProgram t(12);
        choose(t, typ, 1);
        if (before == QLatin1String("answer sheet")) {
            pickMenu(t, DrillItem::AnswerSheet);
        } else if (before == QLatin1String("drill") || before == QLatin1String("half")) {
            pickMenu(t, DrillItem::Diagnostic);  // Enter on an empty box then fills in the answer
            // Three answers leave iM at 4; sixteen answers on a level 1 sheet leave iM on the last
            // problem, 16.
            const int answers = before == QLatin1String("half") ? 3 : 16;
            for (int k = 1; k <= answers; ++k) {
                t.type("txtK", QString());
                // Type 5 also takes an entry in the remainder box for each problem.
                if (typ == 5)
                    t.type("txtA", QString());
            }
            QCOMPARE(int(t.program.drill.state.iM), before == QLatin1String("half") ? 4 : 16);
            QVERIFY(t.control("lblM", 1).Caption() != t.sheet().MondaiText[1]);
        }
        pickMenu(t, DrillItem::AnswerSheet);
        checkAnswerSheet(t);
    }

    // A compound sheet stays on the window while type 5 is chosen without a level: its
    // lines get their answers and no remainder.
    void answerSheetFollowsTheSheetNotTheTypeButton()
    {
        TestProgram t(9);
        // Type 6 builds a compound sheet at once; type 5 is then chosen without a level, and the
        // compound sheet stays.
        clickOption(t, "optTyp", 6);
        clickOption(t, "optTyp", 5);
        QCOMPARE(t.program.module.Typ, 5.0f);
        // Codes above 5 belong to the compound forms.
        QVERIFY(t.sheet().at(Field::Code, 1) > 5);
        pickMenu(t, DrillItem::AnswerSheet);
        checkAnswerSheet(t);
        for (int k = 1; k <= 16; ++k)
            QVERIFY(!t.control("lblM", k).Caption().contains(QStringLiteral("…")));
    }

    void manuscriptKeepsTheCompoundSheet_data()
    {
        QTest::addColumn<bool>("midDrill");
        QTest::newRow("fresh sheet") << false;
        QTest::newRow("in the middle of a drill") << true;
    }
    void manuscriptKeepsTheCompoundSheet()
    {
        QFETCH(bool, midDrill);
        TestProgram t(14);
        clickOption(t, "optTyp", 6);
        // Answering problem 1 grades its line, so its caption no longer equals MondaiText.
        if (midDrill)
            t.type("txtK", QString::number(t.sheet().at(Field::Ans, 1)));
        const Snapshot before(t);
        pickMenu(t, DrillItem::Manuscript);
        // On a compound sheet the manuscript keeps the table, the drawing count and Typ 6 exactly
        // as they were.
        QVERIFY(t.sheet().MondaiTbl == before.sheet.MondaiTbl);
        QCOMPARE(t.form().drawing().size(), before.drawn);
        QCOMPARE(t.program.module.Typ, 6.0f);
        // The lines stay as they were, a graded line with its entry included.
        for (int k = 1; k <= 16; ++k)
            QCOMPARE(t.control("lblM", k).Caption(), before.captions[k]);
        QCOMPARE(t.control("lblM", 1).Caption() != t.sheet().MondaiText[1], midDrill);
        QVERIFY(t.control("lblM", 0).Caption().isEmpty());
        for (const char* box : {"txtK", "lblA", "txtA", "txtName"})
            QVERIFY2(!t.control(box).Visible(), box);
        QCOMPARE(t.control("lblSousa", 1).Caption(), guide::kEnd);
        QVERIFY(!t.control("lblSousa", 3).Visible());
        QVERIFY(t.control("lblRem", 13).Caption().isEmpty());
    }

    void manuscriptBuildsANewSheet_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        QTest::newRow("multiplication level 2") << 3 << 2;
        QTest::newRow("with remainder level 4") << 5 << 4;
    }
    void manuscriptBuildsANewSheet()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        TestProgram t(15);
        choose(t, typ, level);
        // An entry moves the drill on, so the reset of iM and nCalc below is really tested.
        t.type("txtK", QStringLiteral("3"));
        const ProblemTable before = t.sheet();
        pickMenu(t, DrillItem::Manuscript);
        QCOMPARE(int(t.sheet().nMondai), 16 * level);
        // A fresh draw replaces the old table.
        QVERIFY(t.sheet().MondaiTbl != before.MondaiTbl);
        QCOMPARE(int(t.program.drill.state.iM), 1);
        QCOMPARE(int(t.program.module.nCalc), 0);
        checkManuscript(t);
        // The drawing count is one item per four problems, plus 1, plus 5; with remainder at level
        // 4 gives 64 / 4 + 1 + 5 = 22.
        QCOMPARE(int(t.form().drawing().size()), 16 * level / 4 + 1 + 5);
    }

    // Without any choice there is no sheet: the guide still ends on "End", nothing is shown.
    void manuscriptBeforeAnyChoice()
    {
        TestProgram t(16);
        pickMenu(t, DrillItem::Manuscript);
        // With no type chosen, nMondai stays 0 and nothing is drawn.
        QCOMPARE(int(t.sheet().nMondai), 0);
        checkManuscript(t);
        QVERIFY(t.form().drawing().empty());
    }

    void sampleEndsOnAFreshAdditionSheet_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("fresh start") << QStringLiteral("fresh");
        QTest::newRow("after compound") << QStringLiteral("compound");
        QTest::newRow("after multiplication level 4") << QStringLiteral("multiplication 4");
        QTest::newRow("twice in a row") << QStringLiteral("sample");
        QTest::newRow("after a finished drill") << QStringLiteral("drill");
        QTest::newRow("after the manuscript") << QStringLiteral("manuscript");
        QTest::newRow("level chosen without a type") << QStringLiteral("level only");
    }
    void sampleEndsOnAFreshAdditionSheet()
    {
        QFETCH(QString, state);
        TestProgram t(17);
        // The window must be active so the focus check on txtK can hold.
        QVERIFY(QTest::qWaitForWindowActive(&t.form()));
        if (state == QLatin1String("compound")) {
            clickOption(t, "optTyp", 6);
        } else if (state == QLatin1String("multiplication 4")) {
            choose(t, 3, 4);
        } else if (state == QLatin1String("sample")) {
            pickMenu(t, DrillItem::Sample);
        } else if (state == QLatin1String("drill")) {
            choose(t, 2, 1);
            finishDrillWithWrongAnswers(t);
        } else if (state == QLatin1String("manuscript")) {
            choose(t, 4, 2);
            pickMenu(t, DrillItem::Manuscript);
        } else if (state == QLatin1String("level only")) {
            clickOption(t, "optLevel", 3);
        }
        // The copy proves that Sample replaces the table even when an addition sheet was already
        // showing.
        const ProblemTable before = t.sheet();

        pickMenu(t, DrillItem::Sample);

        // Only option 1 is selected and red, for both the type and the level.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(t.control("optTyp", i).Value(), i == 1);
            QCOMPARE(t.control("optTyp", i).ForeColor(), i == 1 ? kRed : kBlack);
        }
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(t.control("optLevel", i).Value(), i == 1);
            QCOMPARE(t.control("optLevel", i).ForeColor(), i == 1 ? kRed : kBlack);
        }
        QVERIFY(t.control("fraLevel").Visible());
        QVERIFY(t.control("fraLevel").widget() && t.control("fraLevel").widget()->isVisible());
        QCOMPARE(t.program.module.Typ, 1.0f);
        QCOMPARE(int(t.program.drill.state.Level), 1);
        QCOMPARE(int(t.sheet().nMondai), 16);
        QVERIFY(t.sheet().MondaiTbl != before.MondaiTbl);
        for (int k = 1; k <= 16; ++k) {
            const int a = t.sheet().at(Field::A, k), b = t.sheet().at(Field::B, k);
            QCOMPARE(int(t.sheet().at(Field::Code, k)), 1);
            // The sample sheet is addition of single digits whose sum is at most 10.
            QVERIFY(a >= 1 && a <= 9 && b >= 1 && b <= 9 && a + b <= 10);
            QCOMPARE(t.control("lblM", k).Caption(), t.sheet().MondaiText[k]);
            QVERIFY(!t.control("lblM", k).FontUnderline());
        }
        QCOMPARE(int(t.program.drill.state.iM), 1);
        QCOMPARE(int(t.program.module.nCalc), 0);
        QCOMPARE(t.control("lblM", 0).Caption(), t.sheet().MondaiText[1]);
        QVERIFY(t.control("txtK").Visible());
        QVERIFY(t.control("txtK").Text().isEmpty());
        QVERIFY(t.control("txtK").hasFocus());
        QVERIFY(!t.control("txtName").Visible());
        QCOMPARE(t.control("lblSousa", 1).Caption(), guide::kMondai);
        // Ten drawn items, which is the manuscript's count for 16 problems: 16 / 4 + 1 + 5.
        QCOMPARE(int(t.form().drawing().size()), 5 + 5);
        QVERIFY(t.platform.messages.empty());

        // The sheet really waits for its first answer.
        t.type("txtK", QString::number(t.sheet().at(Field::Ans, 1)));
        QCOMPARE(int(t.program.drill.state.iM), 2);
        QCOMPARE(int(t.sheet().at(Field::Wrong, 1)), 0);
    }
};

// Run from main alongside the other sheet tests.
int runPaperTest(int argc, char** argv)
{
    PaperTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "paper_test.moc"

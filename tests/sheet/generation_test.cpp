// Drawing the operands of a sheet and working out its answers, without a window.

#include "sheet_checks.h"

#include "numeric/random_pools.h"
#include "sheet/display.h"
#include "sheet/generation.h"

#include <QtTest>

#include <array>
#include <map>
#include <set>

using namespace tav;
using namespace tav::test;

namespace {

// Indexed by type number 1 to 6, with a blank at index 0 so the type indexes directly; used only
// to name data rows.
const char* const kTypeNames[] = {"", "addition", "subtraction", "multiplication", "division", "with remainder", "compound"};
// Fixed seeds make every failure reproducible; each per-sheet check runs once for every seed.
const unsigned kSeeds[] = {1, 7, 42, 1234, 99991};

// Compound sheets (type 6) always have 16 problems whatever the level; the other types have 16 per
// level, so level 3 gives 48.
int problemCount(int typ, int level) { return typ == 6 ? 16 : 16 * level; }

// One sheet drawn as MakeSheet draws it, with the remainders that type 5 drew kept aside.
struct DrawnSheet {
    ProblemTable sheet;
    // Indexed by problem number starting at 1, with slot 0 unused; zero-initialised, so problems
    // past nMondai read 0.
    std::array<int, kMaxProblems + 1> drawnRemainder{};
};

// The order matters: the remainders are copied out after GenerateProblems and before
// ComputeAnswers, which rewrites Amari from A and B. The texts are then built from the final A and
// B.
DrawnSheet draw(RandomPools& pools, int typ, int level)
{
    DrawnSheet d;
    // GenerateProblems fills as many problems as nMondai says, so the count must be set first.
    d.sheet.nMondai = int16_t(problemCount(typ, level));
    GenerateProblems(pools, d.sheet, typ, level);
    // For type 5 the drawn remainder is already added into A, so this copy is the only way to get
    // back the candidate pair that was drawn.
    for (int k = 1; k <= d.sheet.nMondai; ++k)
        d.drawnRemainder[k] = d.sheet.at(Field::Amari, k);
    ComputeAnswers(d.sheet);
    BuildProblemTexts(d.sheet);
    return d;
}

} // namespace

class GenerationTest : public QObject {
    Q_OBJECT

private slots:
    // The program's bounds give the candidate counts the design names, and so do the bounds
    // written down in these tests, which the other checks hold the sheets to.
    void candidateCountsMatchTheDesign_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("count");
        // Rows are types 1 to 5 and columns are levels 1 to 4; for example, subtraction at level 4
        // has 1560 candidates. Division and division with a remainder have identical rows.
        const int counts[5][4] = {{45, 81, 72, 72}, {45, 108, 315, 1560}, {71, 98, 98, 98}, {54, 170, 356, 1815}, {54, 170, 356, 1815}};
        for (int typ = 1; typ <= 5; ++typ)
            for (int level = 1; level <= 4; ++level)
                QTest::addRow("%s level %d", kTypeNames[typ], level) << typ << level << counts[typ - 1][level - 1];
    }
    void candidateCountsMatchTheDesign()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        QFETCH(int, count);
        // A valid type and level must be counted without raising any platform message.
        FakePlatform platform(1);
        RandomPools pools(platform);
        QCOMPARE(CandidateCount(pools, typ, level), count);
        QVERIFY(platform.messages.empty());
        // candidatePairs holds the tests' own written bounds; matching its size ties those bounds
        // to the design count, and the other checks then hold drawn pairs to that set.
        QCOMPARE(int(candidatePairs(typ, level).size()), count);
    }

    void sheetKeepsToItsBounds_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        for (int typ = 1; typ <= 5; ++typ)
            for (int level = 1; level <= 4; ++level)
                QTest::addRow("%s level %d", kTypeNames[typ], level) << typ << level;
    }
    // Count, bounds, distinct draws, whole non-negative results, code, C and the texts.
    void sheetKeepsToItsBounds()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        const std::set<Pair> allowed = candidatePairs(typ, level);
        for (unsigned seed : kSeeds) {
            FakePlatform platform(seed);
            RandomPools pools(platform);
            const DrawnSheet d = draw(pools, typ, level);
            const ProblemTable& s = d.sheet;
            const int n = problemCount(typ, level);
            QCOMPARE(int(s.nMondai), n);

            std::set<Pair> drawn;
            std::map<int, int> remainderUses;
            // This is the widest first operand on the whole sheet; alignedText pads each problem
            // to it, so it must be found before the per-problem loop.
            int widest = 1;
            for (int k = 1; k <= n; ++k)
                widest = std::max<int>(widest, s.at(Field::A, k));
            for (int k = 1; k <= n; ++k) {
                const int a = s.at(Field::A, k), b = s.at(Field::B, k);
                const int rem = d.drawnRemainder[k];
                QCOMPARE(int(s.at(Field::Code, k)), typ);
                // C serves only the compound forms, so the simple types keep it at 0.
                QCOMPARE(int(s.at(Field::C, k)), 0);
                QVERIFY(s.at(Field::Ans, k) >= 0);
                // For type 5 the candidate is the dividend without its remainder: A=23 with
                // remainder 3 and B=4 gives the candidate (20, 4).
                const Pair candidate = typ == 5 ? Pair{a - rem, b} : Pair{a, b};
                QVERIFY2(allowed.count(candidate), qPrintable(QStringLiteral("seed %1 problem %2: %3 and %4 out of bounds")
                                                                  .arg(seed).arg(k).arg(a).arg(b)));
                // set::insert reports false in .second when the pair is already there, which
                // catches a pair drawn twice on one sheet.
                QVERIFY2(drawn.insert(candidate).second, qPrintable(QStringLiteral("seed %1: %2 and %3 drawn twice")
                                                                        .arg(seed).arg(candidate.first).arg(candidate.second)));
                switch (typ) {
                case 1: QCOMPARE(int(s.at(Field::Ans, k)), a + b); break;
                // Subtraction answers must be at least 1, never zero.
                case 2: QCOMPARE(int(s.at(Field::Ans, k)), a - b); QVERIFY(a - b >= 1); break;
                case 3: QCOMPARE(int(s.at(Field::Ans, k)), a * b); break;
                case 4:
                    QCOMPARE(a % b, 0);
                    QCOMPARE(int(s.at(Field::Ans, k)), a / b);
                    break;
                case 5:
                    // The drawn remainder runs from 1 to 9 even when it exceeds the divisor; the
                    // Amari checks below show that the stored remainder is reduced below B.
                    QVERIFY(rem >= 1 && rem <= 9);
                    ++remainderUses[rem];
                    QCOMPARE(int(s.at(Field::Ans, k)), a / b);
                    QCOMPARE(int(s.at(Field::Amari, k)), a % b);
                    QVERIFY(s.at(Field::Amari, k) < b);
                    break;
                }
                // Only type 5 keeps a remainder; every other type must leave Amari at zero.
                if (typ != 5)
                    QCOMPARE(int(s.at(Field::Amari, k)), 0);
                // The entry and marking fields of a freshly drawn sheet are all zero.
                QCOMPARE(int(s.at(Field::InAns, k)), 0);
                QCOMPARE(int(s.at(Field::InAmari, k)), 0);
                QCOMPARE(int(s.at(Field::Wrong, k)), 0);
                QCOMPARE(s.MondaiText[k], alignedText(typ, a, b, widest));
            }
            // Each remainder digit comes back at most ceil(n / 9) times.
            for (const auto& [digit, uses] : remainderUses)
                QVERIFY2(uses <= (n + 8) / 9, qPrintable(QStringLiteral("remainder %1 used %2 times").arg(digit).arg(uses)));
        }
    }

    // Reuses the same type-by-level rows as the bounds check.
    void noProblemShowsTwice_data() { sheetKeepsToItsBounds_data(); }
    // Distinct draws are not enough for division with a remainder: the remainder added to two
    // different draws can make the same problem.
    void noProblemShowsTwice()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        // These checks compare the shown A and B rather than the candidates, over 200 seeds for
        // every row.
        for (unsigned seed = 1; seed <= 200; ++seed) {
            FakePlatform platform(seed);
            RandomPools pools(platform);
            const DrawnSheet d = draw(pools, typ, level);
            std::set<Pair> shown;
            for (int k = 1; k <= d.sheet.nMondai; ++k)
                QVERIFY2(shown.insert(Pair{d.sheet.at(Field::A, k), d.sheet.at(Field::B, k)}).second,
                         qPrintable(QStringLiteral("seed %1: %2 shown twice").arg(seed).arg(d.sheet.MondaiText[k])));
        }
    }

    void everyCandidateCanBeDrawn_data() { sheetKeepsToItsBounds_data(); }
    // Bounds that are too narrow pass every per-sheet check: over many sheets the draws must
    // reach every candidate of the table.
    void everyCandidateCanBeDrawn()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        const std::set<Pair> allowed = candidatePairs(typ, level);
        // A single pools object serves all the sheets, so successive draws continue one random
        // stream instead of restarting it.
        FakePlatform platform(5);
        RandomPools pools(platform);
        std::set<Pair> seen;
        // The loop stops as soon as every candidate has been seen; 3000 sheets is the cap, after
        // which the comparison reports whatever was never reached.
        for (int sheets = 0; sheets < 3000 && seen.size() < allowed.size(); ++sheets) {
            const DrawnSheet d = draw(pools, typ, level);
            for (int k = 1; k <= d.sheet.nMondai; ++k)
                seen.insert({d.sheet.at(Field::A, k) - (typ == 5 ? d.drawnRemainder[k] : 0), d.sheet.at(Field::B, k)});
        }
        QCOMPARE(seen, allowed);
    }

    void compoundSheetHasEveryFormTwice_data()
    {
        QTest::addColumn<int>("level");
        // Level 0 is included because a compound sheet has 16 problems at every level.
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("level %d", level) << level;
    }
    void compoundSheetHasEveryFormTwice()
    {
        QFETCH(int, level);
        // The multiplication forms draw their factors from these eight pairs: four forms used
        // twice each make eight uses.
        const std::set<Pair> smallProducts = {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}, {3, 3}, {4, 2}, {5, 2}};
        // The answer range of each form.
        const std::map<int, Pair> answers = {{12, {5, 19}},  {34, {1, 9}},    {56, {5, 19}},   {78, {1, 9}},
                                             {910, {3, 18}}, {1112, {1, 9}}, {1314, {3, 18}}, {1516, {1, 8}}};
        // Each form's code twice, in form order; a sheet matching this sequence at every position
        // means the forms were not shuffled.
        const int unshuffled[16] = {12, 12, 34, 34, 56, 56, 78, 78, 910, 910, 1112, 1112, 1314, 1314, 1516, 1516};
        for (unsigned seed : kSeeds) {
            FakePlatform platform(seed);
            RandomPools pools(platform);
            const ProblemTable s = draw(pools, 6, level).sheet;
            QCOMPARE(int(s.nMondai), 16);

            std::map<int, int> codeUses;
            std::multiset<Pair> products;   // factor pairs of the four multiplication forms
            std::set<Pair> divisions;       // dividend and divisor of the four division forms
            bool shuffled = false;
            for (int k = 1; k <= 16; ++k) {
                const int code = s.at(Field::Code, k), a = s.at(Field::A, k), b = s.at(Field::B, k), c = s.at(Field::C, k);
                const int ans = s.at(Field::Ans, k);
                ++codeUses[code];
                // Any position that differs from the unshuffled order counts as proof of a
                // shuffle.
                shuffled = shuffled || code != unshuffled[k - 1];
                QVERIFY2(answers.count(code), qPrintable(QStringLiteral("unknown code %1").arg(code)));
                QVERIFY2(ans >= answers.at(code).first && ans <= answers.at(code).second,
                         qPrintable(QStringLiteral("code %1: %2 %3 %4 gives %5").arg(code).arg(a).arg(b).arg(c).arg(ans)));
                QCOMPARE(int(s.at(Field::Amari, k)), 0);
                QCOMPARE(s.MondaiText[k], compoundText(code, a, b, c));
                switch (code) {
                // The B x C forms record (B, C) as their product and the A x B forms record (A,
                // B).
                case 12: products.insert({b, c}); QVERIFY(a >= 1 && a <= 9); QCOMPARE(ans, a + b * c); break;
                case 34: products.insert({b, c}); QCOMPARE(ans, a - b * c); break;
                case 56: products.insert({a, b}); QVERIFY(c >= 1 && c <= 9); QCOMPARE(ans, a * b + c); break;
                case 78: products.insert({a, b}); QVERIFY(c >= 1); QCOMPARE(ans, a * b - c); break;
                case 910:
                case 1112: {
                    // Forms 910 and 1112 divide B by C. The quotient and the divisor both lie from
                    // 2 to 9, and no dividend and divisor pair repeats across the division forms.
                    QCOMPARE(b % c, 0);
                    QVERIFY(b / c >= 2 && b / c <= 9 && c >= 2 && c <= 9);
                    QVERIFY(divisions.insert({b, c}).second);
                    QCOMPARE(ans, code == 910 ? a + b / c : a - b / c);
                    break;
                }
                // Covers 1314 and 1516, which divide A by B under the same limits.
                default: {
                    QCOMPARE(a % b, 0);
                    QVERIFY(a / b >= 2 && a / b <= 9 && b >= 2 && b <= 9);
                    QVERIFY(divisions.insert({a, b}).second);
                    QCOMPARE(ans, code == 1314 ? a / b + c : a / b - c);
                    break;
                }
                }
            }
            // Exactly eight codes, each used exactly twice.
            for (const auto& [code, uses] : codeUses)
                QCOMPARE(uses, 2);
            QCOMPARE(int(codeUses.size()), 8);
            // The eight small products are each used once.
            QCOMPARE(std::set<Pair>(products.begin(), products.end()), smallProducts);
            QCOMPARE(int(products.size()), 8);
            QCOMPARE(int(divisions.size()), 8);
            QVERIFY2(shuffled, "the forms stand in their unshuffled order");
        }
    }

    void answerFollowsTheCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("drawnRemainder");
        QTest::addColumn<int>("ans");
        QTest::addColumn<int>("amari");
        // Each row gives the fields of problem 1 and the Ans and Amari expected after
        // ComputeAnswers.
        QTest::newRow("addition") << 1 << 7 << 15 << 0 << 0 << 22 << 0;
        QTest::newRow("subtraction") << 2 << 99 << 49 << 0 << 0 << 50 << 0;
        QTest::newRow("multiplication") << 3 << 49 << 2 << 0 << 0 << 98 << 0;
        QTest::newRow("division") << 4 << 999 << 9 << 0 << 0 << 111 << 0;
        // 23 / 4 is 5 remainder 3, so a drawn remainder below the divisor comes back unchanged.
        QTest::newRow("remainder below the divisor") << 5 << 23 << 4 << 0 << 3 << 5 << 3;
        // The drawn remainder 7 exceeds the divisor 2; 23 / 2 gives 11 remainder 1, so the answers
        // come from A and B, not from the drawn remainder.
        QTest::newRow("remainder past the divisor") << 5 << 23 << 2 << 0 << 7 << 11 << 1;
        // 18 / 3 is exactly 6, so Amari becomes 0 even though 6 was drawn.
        QTest::newRow("remainder a multiple of the divisor") << 5 << 18 << 3 << 0 << 6 << 6 << 0;
        // 1008 / 9 is 112 with nothing left over.
        QTest::newRow("largest dividend") << 5 << 1008 << 9 << 0 << 9 << 112 << 0;
        QTest::newRow("A + B x C") << 12 << 3 << 2 << 4 << 0 << 11 << 0;
        QTest::newRow("A - B x C") << 34 << 11 << 2 << 4 << 0 << 3 << 0;
        QTest::newRow("A x B + C") << 56 << 2 << 5 << 7 << 0 << 17 << 0;
        QTest::newRow("A x B - C") << 78 << 3 << 3 << 1 << 0 << 8 << 0;
        // 72 / 8 is 9, and 4 + 9 gives 13.
        QTest::newRow("A + B / C") << 910 << 4 << 72 << 8 << 0 << 13 << 0;
        QTest::newRow("A - B / C") << 1112 << 13 << 72 << 8 << 0 << 4 << 0;
        // 72 / 8 is 9, and 9 + 4 gives 13; the division comes first whichever side it stands on.
        QTest::newRow("A / B + C") << 1314 << 72 << 8 << 4 << 0 << 13 << 0;
        QTest::newRow("A / B - C") << 1516 << 72 << 8 << 1 << 0 << 8 << 0;
    }
    void answerFollowsTheCode()
    {
        QFETCH(int, code);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, drawnRemainder);
        QFETCH(int, ans);
        QFETCH(int, amari);
        ProblemTable s;
        // Only two problems, so index 3 lies beyond nMondai.
        s.nMondai = 2;
        // Problem 2 is a neighbour that must come out untouched by problem 1's fields.
        for (int k = 1; k <= 2; ++k) {
            s.at(Field::Code, k) = int16_t(code);
            s.at(Field::A, k) = int16_t(k == 1 ? a : 8);
            s.at(Field::B, k) = int16_t(k == 1 ? b : 2);
            // For compound codes the neighbour gets C = 1, so the B / C forms never divide by
            // zero; the simple types leave C at 0.
            s.at(Field::C, k) = int16_t(k == 1 ? c : (code > 5 ? 1 : 0));
            s.at(Field::Amari, k) = int16_t(k == 1 ? drawnRemainder : 0);
        }
        ComputeAnswers(s);
        QCOMPARE(int(s.at(Field::Ans, 1)), ans);
        QCOMPARE(int(s.at(Field::Amari, 1)), amari);
        // A and B must come out unchanged; only Ans and Amari are written.
        QCOMPARE(int(s.at(Field::A, 1)), a);
        QCOMPARE(int(s.at(Field::B, 1)), b);
        // Problem 3 is past nMondai, and its answer must still be zero afterwards.
        QCOMPARE(int(s.at(Field::Ans, 3)), 0);
    }
};

// Called from the shared test program's main; QTest::qExec returns nonzero when any slot fails.
int runGenerationTest(int argc, char** argv)
{
    GenerationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "generation_test.moc"

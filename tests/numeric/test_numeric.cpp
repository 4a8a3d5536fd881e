/*
 * Exercises the tav number helpers (Pround, FracPart, DigitAt, MaxOf, PlainNumber) and the
 * RandomPools routines Rnd_0, RndOne, Rnd_13 and Rnd_24 against a FakeHost. The host gives keys
 * from a seeded generator or a script, records notes, and turns a fatal message into a thrown
 * FatalCalled, so a test can count the keys drawn and read the message text and title. Outputs are
 * prefilled with kUntouched so that any slot still holding it afterwards was not written.
 * listCandidates rebuilds each candidate list straight from the bounds, and the draw checks
 * compare the filled tables against it.
 */
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "fake_host.h"
#include "numeric/number_helpers.h"
#include "numeric/random_pools.h"

using tav::RandomPools;

namespace {

// Sentinel written into every output before a call. It is negative and none of the ranges drawn
// here yields a negative value, so finding it afterwards means the slot was not written.
constexpr int16_t kUntouched = -7;

// Converts through UTF-8, which lets the Japanese message texts compare equal to QString literals.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Single-precision results are compared bit for bit (QCOMPARE on floats is fuzzy).
#define COMPARE_EXACT(actual, expected)                                                      \
    QVERIFY2((actual) == (expected),                                                         \
             qPrintable(QString("got %1, expected %2")                                       \
                            .arg(double(actual), 0, 'g', 10)                                 \
                            .arg(double(expected), 0, 'g', 10)))

// A call that must get through: an unexpected fatal message fails the test with its text
// instead of escaping the test function.
#define NO_FATAL(call)                                                                       \
    do {                                                                                     \
        try {                                                                                \
            call;                                                                            \
        } catch (const FatalCalled& f) {                                                     \
            QFAIL(qPrintable("unexpected message: " + q(f.text) + " / " + q(f.title)));      \
        }                                                                                    \
    } while (false)

// Reports only whether FatalCalled escaped the call. Any other exception is not caught here and
// propagates.
template <class F>
bool endsInFatal(F&& call)
{
    try {
        call();
    } catch (const FatalCalled&) {
        return true;
    }
    return false;
}

using Triple = std::array<int, 3>;

// Every (u, v) of two ranges whose bounds may come either way round, in loop order.
template <typename Visit>
void eachPair(int uFrom, int uTo, int vFrom, int vTo, Visit visit)
{
    // Reversed bounds are swapped so that (9, 1) enumerates the same values as (1, 9).
    if (uFrom > uTo)
        std::swap(uFrom, uTo);
    if (vFrom > vTo)
        std::swap(vFrom, vTo);
    for (int u = uFrom; u <= uTo; ++u)
        for (int v = vFrom; v <= vTo; ++v)
            visit(u, v);
}

// The candidate list straight from its definition: every pair of the full ranges, in
// loop order, with no shortcuts.
std::vector<Triple> listCandidates(int generator, int typ, int a, int b, int c, int d, int e)
{
    // Negative bounds are lifted to 1 while 0 stays 0, matching the correction the routines apply
    // to their bounds.
    auto lift = [](int v) { return v < 0 ? 1 : v; };
    std::vector<Triple> list;
    // For Rnd_13, x runs over [a, b] in the outer loop and y over [c, d] in the inner loop. k is x
    // + y for type 1 and x * y otherwise, and a pair is kept when k <= e. For addition 1, x and y
    // in 1..9 with a sum of at most 10 keep 9 + 8 + ... + 1 = 45 pairs. e is not lifted, so a
    // negative e leaves no candidate.
    if (generator == 13) {
        eachPair(lift(a), lift(b), lift(c), lift(d), [&](int x, int y) {
            const int k = typ == 1 ? x + y : x * y;
            if (k <= e)
                list.push_back({x, y, k});
        });
    } else {
        // For Rnd_24, a caps the answer x, y runs over [b, c] in the outer loop and k over [d, e]
        // in the inner loop. x is y + k for type 2 and y * k otherwise. For subtraction 1, x <= 10
        // with y in 1..9 and k in 1..10 keeps 9 + 8 + ... + 1 = 45 triples.
        const int xmax = lift(a);
        eachPair(lift(b), lift(c), lift(d), lift(e), [&](int y, int k) {
            const int x = typ == 2 ? y + k : y * k;
            if (x <= xmax)
                list.push_back({x, y, k});
        });
    }
    return list;
}

void callGenerator(RandomPools& pools, int generator, int typ, int n, int a, int b, int c,
                   int d, int e)
{
    // The routines take 16-bit arguments, so each value is narrowed here.
    auto s = [](int v) { return static_cast<int16_t>(v); };
    if (generator == 13)
        pools.Rnd_13(s(typ), s(n), s(a), s(b), s(c), s(d), s(e));
    else
        pools.Rnd_24(s(typ), s(n), s(a), s(b), s(c), s(d), s(e));
}

const std::array<std::vector<int16_t>, 4>& tableOf(const RandomPools& pools, int generator)
{
    return generator == 13 ? pools.RndList13 : pools.RndList24;
}

void fillOutputs(RandomPools& pools, int16_t value)
{
    std::fill(pools.RndList.begin(), pools.RndList.end(), value);
    // Every row of both tables is filled, including row 0, so the checks can see that unused rows
    // and columns stay unwritten.
    for (auto* table : {&pools.RndList13, &pools.RndList24})
        for (auto& row : *table)
            std::fill(row.begin(), row.end(), value);
}

bool allEqual(const std::vector<int16_t>& list, int16_t value)
{
    return std::all_of(list.begin(), list.end(), [value](int16_t v) { return v == value; });
}

bool outputsUntouched(const RandomPools& pools)
{
    if (!allEqual(pools.RndList, kUntouched))
        return false;
    for (const auto* table : {&pools.RndList13, &pools.RndList24})
        for (const auto& row : *table)
            if (!allEqual(row, kUntouched))
                return false;
    return true;
}

// The expected shortfall text, with the requested count and the number of candidates filled in.
// The \r pairs separate its lines as in the routines' message.
QString shortfall(int nRnd, int count)
{
    return QString("所要乱数個数 = %1\r\r乱数候補個数 = %2\r\r変数範囲 変更 の 事").arg(nRnd).arg(count);
}

// The bound sets of every problem type and level, with the sheet size of the level.
void addSheetBoundSets()
{
    // count is the size of the candidate list for these bounds and is checked against
    // listCandidates. nMondai is how many problems a sheet of that level draws, and in each row it
    // is at most count. For compound products, x and y in 2..9 with a product of at most 10 leave
    // exactly the 8 pairs listed in compoundProductsInOrder.
    struct Row {
        const char* name;
        int generator, typ, a, b, c, d, e, count, nMondai;
    };
    static const Row rows[] = {
        {"addition 1", 13, 1, 1, 9, 1, 9, 10, 45, 16},
        {"addition 2", 13, 1, 1, 9, 1, 9, 20, 81, 32},
        {"addition 3", 13, 1, 11, 19, 2, 9, 50, 72, 48},
        {"addition 4", 13, 1, 11, 19, 12, 19, 50, 72, 64},
        {"multiplication 1", 13, 3, 1, 9, 1, 9, 50, 71, 16},
        {"multiplication 2", 13, 3, 11, 49, 2, 9, 99, 98, 32},
        {"multiplication 3", 13, 3, 11, 49, 2, 9, 99, 98, 48},
        {"multiplication 4", 13, 3, 11, 99, 2, 9, 99, 98, 64},
        {"subtraction 1", 24, 2, 10, 1, 9, 1, 10, 45, 16},
        {"subtraction 2", 24, 2, 20, 2, 9, 2, 20, 108, 32},
        {"subtraction 3", 24, 2, 60, 11, 19, 11, 100, 315, 48},
        {"subtraction 4", 24, 2, 99, 11, 49, 11, 50, 1560, 64},
        {"division 1", 24, 4, 50, 2, 9, 2, 9, 54, 16},
        {"division 2", 24, 4, 99, 2, 9, 2, 99, 170, 32},
        {"division 3", 24, 4, 200, 2, 9, 2, 200, 356, 48},
        {"division 4", 24, 4, 999, 2, 9, 2, 999, 1815, 64},
        {"compound products", 13, 3, 2, 9, 2, 9, 10, 8, 8},
        {"compound quotients", 24, 4, 99, 2, 9, 2, 9, 64, 16},
    };
    // Values go in the column order of addGeneratorColumns. Since every column is int, a mismatch
    // would shift the bounds without any type error.
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.generator << r.typ << r.a << r.b << r.c << r.d << r.e
                              << r.count << r.nMondai;
}

void addGeneratorColumns()
{
    // Shared by candidateLists_data and sheetDraws_data so that both tables have the same columns.
    QTest::addColumn<int>("generator");
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nMondai");
}

} // namespace

// QtTest runs each private slot in declaration order, feeding it the rows of the matching _data
// slot when one exists.
class TestNumeric : public QObject {
    Q_OBJECT

private slots:
    // Number helpers
    void pround_data();
    void pround();
    void proundNegativeKetaEnds_data();
    void proundNegativeKetaEnds();
    void fracPart_data();
    void fracPart();
    void digitAt_data();
    void digitAt();
    void maxOf_data();
    void maxOf();
    void maxOfKeepsFirstOnTie();
    void plainNumber_data();
    void plainNumber();

    // Rnd_0 and RndOne
    void rnd0Draws_data();
    void rnd0Draws();
    void rnd0AllOnesDrawsNoKey_data();
    void rnd0AllOnesDrawsNoKey();
    void rnd0TakesStrictMinimum_data();
    void rnd0TakesStrictMinimum();
    void rnd0OrderVariesWithKeys();
    void rndOne_data();
    void rndOne();

    // Rnd_13 and Rnd_24
    void candidateLists_data();
    void candidateLists();
    void compoundProductsInOrder();
    void sheetDraws_data();
    void sheetDraws();
    void candidateTableAtCapacity();
    void fatalMessages_data();
    void fatalMessages();
    void feasibilityMessages_data();
    void feasibilityMessages();
};

// ---------------------------------------------------------------- number helpers

void TestNumeric::pround_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("keta");
    QTest::addColumn<float>("expected");

    // Pround rounds to keta decimal places with halves going away from zero, so -2.25 becomes -2.3
    // and -2.5 becomes -3.
    QTest::newRow("half up") << 2.25 << 1 << 2.3f;
    QTest::newRow("negative half away from zero") << -2.25 << 1 << -2.3f;
    QTest::newRow("whole half") << 2.5 << 0 << 3.0f;
    QTest::newRow("negative whole half") << -2.5 << 0 << -3.0f;
    QTest::newRow("below half") << 3.14159 << 2 << 3.14f;
    QTest::newRow("above half") << 3.14159 << 3 << 3.142f;
    QTest::newRow("zero") << 0.0 << 3 << 0.0f;
    // The double nearest 1.005 lies just below it, so two places give 1.00, not 1.01.
    QTest::newRow("stored below the half") << 1.005 << 2 << 1.0f;
    // 2.345f widened to double lies slightly above 2.345, so it rounds up to 2.35.
    QTest::newRow("single-precision argument") << double(2.345f) << 2 << 2.35f;
    // 61 * 100 / 64 = 95.3125, which rounds to 95. The next row has 187.4 / 64 = 2.928125, which
    // rounds to 2.93.
    QTest::newRow("score 61 of 64") << 61 * 100.0 / 64 << 0 << 95.0f;
    QTest::newRow("seconds per problem") << 187.4 / 64 << 2 << 2.93f;
    QTest::newRow("line height") << 0.3 * 21 - 0.3 << 1 << 6.0f;
    QTest::newRow("already whole") << 94.0 << 2 << 94.0f;
    // The result is -0.00. COMPARE_EXACT uses ==, under which -0.0f equals 0.0f, so the sign of
    // zero is not checked here.
    QTest::newRow("small negative to zero") << -0.004 << 2 << 0.0f;
    // A double has no digits this far out: the value comes back as it is, not as NaN.
    QTest::newRow("places beyond double range") << 2.75 << 400 << 2.75f;
    // 32767 is the largest keta an int16_t can carry.
    QTest::newRow("zero, places beyond double range") << 0.0 << 32767 << 0.0f;
}

void TestNumeric::pround()
{
    QFETCH(double, value);
    QFETCH(int, keta);
    QFETCH(float, expected);

    FakeHost host;
    float result = 0;
    // The assignment sits inside NO_FATAL so that an unexpected fatal fails with its text instead
    // of leaving result unset.
    NO_FATAL(result = tav::Pround(host, value, static_cast<int16_t>(keta)));
    COMPARE_EXACT(result, expected);
    QVERIFY(host.fatals.empty());
}

void TestNumeric::proundNegativeKetaEnds_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<QString>("text");

    // A negative keta ends through the host's fatal path. The message carries the value, as in
    // "Keta = -1", under the title "Function Pround".
    QTest::newRow("-1") << -1 << "Keta = -1";
    QTest::newRow("most negative") << -32768 << "Keta = -32768";
}

void TestNumeric::proundNegativeKetaEnds()
{
    QFETCH(int, keta);
    QFETCH(QString, text);

    FakeHost host;
    // Pround's return value is discarded; only the fatal it raises matters here.
    QVERIFY(endsInFatal([&] { tav::Pround(host, 2.5, static_cast<int16_t>(keta)); }));
    QCOMPARE(host.fatals.size(), size_t(1));
    QCOMPARE(q(host.fatals[0].text), text);
    QCOMPARE(q(host.fatals[0].title), QString("Function Pround"));
}

void TestNumeric::fracPart_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("expected");

    // FracPart keeps the sign and gives the fraction to five places: -2.75 gives -0.75.
    QTest::newRow("five places") << 3.14159 << 0.14159f;
    QTest::newRow("negative keeps sign") << -2.75 << -0.75f;
    QTest::newRow("whole") << 5.0 << 0.0f;
    QTest::newRow("zero") << 0.0 << 0.0f;
    QTest::newRow("single 0.395") << double(0.395f) << 0.395f;
    QTest::newRow("single 0.7 stored below") << double(0.7f) << 0.7f;
    QTest::newRow("pen code") << double(12.40211f) << 0.40211f;
    // These two rows pin the fifth-place boundary: 0.123455 stays at 0.12345 while 0.123456 comes
    // up to 0.12346.
    QTest::newRow("half a unit of the fifth place is cut") << 0.123455 << 0.12345f;
    QTest::newRow("more than 4.999 millionths below comes up") << 0.123456 << 0.12346f;
    QTest::newRow("below fifth place is cut") << 12.000001 << 0.0f;
    // The fraction 0.999996 comes up to 1.00000, so the result can be exactly 1 rather than
    // staying below it.
    QTest::newRow("just under 1 comes out as 1") << 1.999996 << 1.0f;
    QTest::newRow("single just under 1") << double(1.999996f) << 1.0f;
    QTest::newRow("negative fifth place") << -0.00001 << -0.00001f;
}

void TestNumeric::fracPart()
{
    QFETCH(double, value);
    QFETCH(float, expected);
    COMPARE_EXACT(tav::FracPart(value), expected);
}

void TestNumeric::digitAt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    // Position 1 is the first place after the point and -1 is the units. Position 0, the point
    // itself, gives 0, and so do positions past either end. A value widened from float reads as
    // its short decimal form: 0.395f gives 3, 9, 5 and then 0, with no binary tail.
    const double f0395 = 0.395f;
    QTest::newRow("0.395 at 1") << f0395 << 1 << 3;
    QTest::newRow("0.395 at 2") << f0395 << 2 << 9;
    QTest::newRow("0.395 at 3") << f0395 << 3 << 5;
    QTest::newRow("0.395 at 4, past the digits") << f0395 << 4 << 0;
    QTest::newRow("0.395 at 5") << f0395 << 5 << 0;
    QTest::newRow("0.395 at 0, the point") << f0395 << 0 << 0;
    QTest::newRow("0.395 units") << f0395 << -1 << 0;
    QTest::newRow("0.395 tens") << f0395 << -2 << 0;
    QTest::newRow("123 units") << 123.0 << -1 << 3;
    QTest::newRow("123 tens") << 123.0 << -2 << 2;
    QTest::newRow("123 hundreds") << 123.0 << -3 << 1;
    QTest::newRow("123 past the left end") << 123.0 << -4 << 0;
    QTest::newRow("123 no fraction") << 123.0 << 1 << 0;
    QTest::newRow("123 at 0") << 123.0 << 0 << 0;
    // The sign is ignored: -45.6f gives 4 at the tens, 5 at the units and 6 at the first place.
    QTest::newRow("negative ignores sign, tens") << double(-45.6f) << -2 << 4;
    QTest::newRow("negative ignores sign, units") << double(-45.6f) << -1 << 5;
    QTest::newRow("negative ignores sign, first place") << double(-45.6f) << 1 << 6;
    QTest::newRow("whole part and fraction") << double(99.99f) << 2 << 9;
    QTest::newRow("no binary tail after 123.456") << double(123.456f) << 4 << 0;
    QTest::newRow("no binary tail, far out") << double(123.456f) << 6 << 0;
    QTest::newRow("pen code 1") << double(0.40211f) << 1 << 4;
    QTest::newRow("pen code 2") << double(0.40211f) << 2 << 0;
    QTest::newRow("pen code 3") << double(0.40211f) << 3 << 2;
    QTest::newRow("pen code 4") << double(0.40211f) << 4 << 1;
    QTest::newRow("pen code 5") << double(0.40211f) << 5 << 1;
    // 0.7f is a little below 0.7 in binary, yet position 1 reads 7 and position 2 reads 0.
    QTest::newRow("0.7 stored below") << double(0.7f) << 1 << 7;
    QTest::newRow("0.7 stored below, next") << double(0.7f) << 2 << 0;
    QTest::newRow("small fraction") << double(0.0001f) << 4 << 1;
    QTest::newRow("seven digits, leftmost") << 9876543.0 << -7 << 9;
    QTest::newRow("seven digits, past the left") << 9876543.0 << -8 << 0;
    QTest::newRow("16-bit integer") << 32767.0 << -5 << 3;
    QTest::newRow("zero") << 0.0 << -1 << 0;
    // The decimal 0.000001234567 has 6 at position 11 and 7 at position 12. Position 12 still
    // gives 0, so no digit is read past the eleventh place.
    QTest::newRow("position 11 inside a long fraction") << double(0.000001234567f) << 11 << 6;
    QTest::newRow("position 12 is always 0") << double(0.000001234567f) << 12 << 0;
    QTest::newRow("position 12 of 0.999") << 0.999 << 12 << 0;
    // The extreme int16_t positions, 32767 and -32768, also give 0.
    QTest::newRow("largest position") << 0.999 << 32767 << 0;
    QTest::newRow("smallest position") << 123.0 << -32768 << 0;
}

void TestNumeric::digitAt()
{
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(int, expected);
    QCOMPARE(int(tav::DigitAt(value, static_cast<int16_t>(position))), expected);
}

void TestNumeric::maxOf_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("expected");

    QTest::newRow("first larger") << 1.0 << 0.0 << 1.0;
    QTest::newRow("second larger") << 1.0 << 5.0 << 5.0;
    QTest::newRow("tie") << 3.0 << 3.0 << 3.0;
    QTest::newRow("negatives") << -2.0 << -7.0 << -2.0;
    QTest::newRow("operand floor") << -4.0 << 1.0 << 1.0;
    QTest::newRow("fractions") << 0.25 << 0.5 << 0.5;
}

void TestNumeric::maxOf()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, expected);
    QCOMPARE(tav::MaxOf(first, second), expected);
}

void TestNumeric::maxOfKeepsFirstOnTie()
{
    // -0 and 0 compare equal but keep their sign, which shows which one came back.
    QVERIFY(std::signbit(tav::MaxOf(-0.0, 0.0)));
    // With the arguments swapped the positive zero comes back, so on a tie MaxOf returns its first
    // argument.
    QVERIFY(!std::signbit(tav::MaxOf(0.0, -0.0)));
}

void TestNumeric::plainNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // PlainNumber writes decimals without exponent notation and prints negative zero as "0". It
    // gives widened floats in their short form, so 2.35f prints as "2.35" although its double is
    // not exactly 2.35.
    QTest::newRow("score") << 94.0 << "94";
    QTest::newRow("one place") << 2.5 << "2.5";
    QTest::newRow("negative") << -1.0 << "-1";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("rounded single") << double(2.35f) << "2.35";
    QTest::newRow("rounded single below 1") << double(0.97f) << "0.97";
    QTest::newRow("single tenth") << double(0.1f) << "0.1";
    QTest::newRow("binary fraction") << 0.03125 << "0.03125";
    QTest::newRow("small, no exponent") << double(0.00001f) << "0.00001";
    QTest::newRow("large whole, no exponent") << 10000000.0 << "10000000";
    QTest::newRow("large whole kept in full") << 12345678.0 << "12345678";
    QTest::newRow("hundred") << 100.0 << "100";
    QTest::newRow("16-bit extremes") << -32768.0 << "-32768";
    // A double third prints with 15 significant digits.
    QTest::newRow("double fraction") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("negative fraction") << -7.5 << "-7.5";
}

void TestNumeric::plainNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(q(tav::PlainNumber(value)), expected);
}

// ---------------------------------------------------------------- Rnd_0 and RndOne

void TestNumeric::rnd0Draws_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("low");  // the range after the bound corrections
    QTest::addColumn<int>("high");

    // Rnd_0 fills RndList[1..n] from a pool made of whole blocks of low..high. Ten digits from
    // 1..9 therefore come from two blocks, a pool of 18 entries.
    QTest::newRow("permutation of 16") << 16 << 1 << 16 << 1 << 16;
    QTest::newRow("10 digits, pool of 18") << 10 << 1 << 9 << 1 << 9;
    QTest::newRow("18 digits, each twice") << 18 << 1 << 9 << 1 << 9;
    QTest::newRow("64 digits, pool of 72") << 64 << 1 << 9 << 1 << 9;
    QTest::newRow("reversed bounds") << 9 << 9 << 1 << 1 << 9;
    QTest::newRow("negative lower becomes 1") << 4 << -3 << 4 << 1 << 4;
    // 3..-2 lifts to 3..1, which is then swapped to 1..3.
    QTest::newRow("negative upper becomes 1") << 5 << 3 << -2 << 1 << 3;
    QTest::newRow("zeros") << 7 << 0 << 0 << 0 << 0;
    // The upper bound -2 lifts to 1, which gives the range 0..1.
    QTest::newRow("zero and negative upper") << 6 << 0 << -2 << 0 << 1;
    QTest::newRow("five sevens") << 5 << 7 << 7 << 7 << 7;
    QTest::newRow("one of nine") << 1 << 1 << 9 << 1 << 9;
    QTest::newRow("few of a wide range") << 3 << 1 << 9000 << 1 << 9000;
    QTest::newRow("largest count") << 5000 << 1 << 9 << 1 << 9;
    // 0..32767 holds 32768 values in a single block, so 32768 keys are drawn to pick 50 values.
    QTest::newRow("range wider than the pool capacity") << 50 << 0 << 32767 << 0 << 32767;
}

void TestNumeric::rnd0Draws()
{
    QFETCH(int, n);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, low);
    QFETCH(int, high);

    const int range = high - low + 1;
    // Ceiling division: n = 10 over a range of 9 gives blocks = 2, so 18 keys are drawn and each
    // digit can appear at most twice.
    const int blocks = (n + range - 1) / range;
    // Three seeds make the bounds hold for more than one key sequence.
    for (uint32_t seed : {1u, 2u, 3u}) {
        FakeHost host(seed);
        RandomPools pools(host);
        fillOutputs(pools, kUntouched);
        NO_FATAL(pools.Rnd_0(static_cast<int16_t>(n), static_cast<int16_t>(lower),
                             static_cast<int16_t>(upper)));

        QVERIFY(host.fatals.empty());
        QCOMPARE(host.keysDrawn, range * blocks); // one key per pool entry
        // Results start at index 1. Index 0 and the slot after the last result must keep the
        // sentinel.
        QCOMPARE(pools.RndList[0], kUntouched);
        // The guard keeps n + 1 inside RndList when n is the largest count.
        if (n < RandomPools::kMaxCount)
            QCOMPARE(pools.RndList[n + 1], kUntouched);

        std::vector<int> occurrences(static_cast<size_t>(range), 0);
        for (int i = 1; i <= n; ++i) {
            const int v = pools.RndList[i];
            QVERIFY2(v >= low && v <= high, qPrintable(QString("value %1").arg(v)));
            ++occurrences[static_cast<size_t>(v - low)];
        }
        for (int count : occurrences) {
            // Each value occurs at most once per block of the pool.
            QVERIFY(count <= blocks);
            if (n % range == 0) // the pool is used up: every value exactly n / range times
                QCOMPARE(count, n / range);
        }
    }
}

void TestNumeric::rnd0AllOnesDrawsNoKey_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");

    QTest::newRow("1..1") << 5 << 1 << 1;
    // Both bounds lift to 1, so -1..-7 becomes 1..1.
    QTest::newRow("both negative") << 5 << -1 << -7;
    QTest::newRow("negative upper") << 3 << 1 << -2;
    QTest::newRow("negative lower") << 3 << -4 << 1;
}

void TestNumeric::rnd0AllOnesDrawsNoKey()
{
    QFETCH(int, n);
    QFETCH(int, lower);
    QFETCH(int, upper);

    FakeHost host;
    RandomPools pools(host);
    fillOutputs(pools, kUntouched);
    NO_FATAL(pools.Rnd_0(static_cast<int16_t>(n), static_cast<int16_t>(lower),
                         static_cast<int16_t>(upper)));

    // A one-value range of 1..1 fills every slot with 1 without drawing a single key.
    QCOMPARE(host.keysDrawn, 0);
    QCOMPARE(pools.RndList[0], kUntouched);
    for (int i = 1; i <= n; ++i)
        QCOMPARE(pools.RndList[i], int16_t(1));
    QCOMPARE(pools.RndList[n + 1], kUntouched);
}

void TestNumeric::rnd0TakesStrictMinimum_data()
{
    QTest::addColumn<QList<float>>("keys");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<QList<int>>("expected");

    // Each pick takes the pool entry with the smallest key, and a tie goes to the earlier entry.
    // Pool 1, 2, 3 with keys 0.5, 0.2, 0.2 gives 2 (the first 0.2), then 3, then 1.
    QTest::newRow("equal keys: first entry wins, then the other")
        << QList<float>{0.5f, 0.2f, 0.2f} << 3 << 1 << 3 << QList<int>{2, 3, 1};
    // The pool is 1, 2, 3, 1, 2, 3. The second block's keys 0.1, 0.2 and 0.3 pick 1, 2 and 3, and
    // then key 0.7 picks the first block's 3.
    QTest::newRow("pool of two blocks")
        << QList<float>{0.9f, 0.8f, 0.7f, 0.1f, 0.2f, 0.3f} << 4 << 1 << 3
        << QList<int>{1, 2, 3, 3};
    QTest::newRow("key 0 and a key just below 1")
        << QList<float>{0.3f, 0.0f, 0.99999994f} << 3 << 5 << 7 << QList<int>{6, 5, 7};
    // Bounds 9..7 build the pool 7, 8, 9, and keys 0.4, 0.1, 0.3 pick 8, then 9, then 7.
    QTest::newRow("reversed bounds build an ascending pool")
        << QList<float>{0.4f, 0.1f, 0.3f} << 3 << 9 << 7 << QList<int>{8, 9, 7};
    // Four equal keys over the pool 0, 1, 0, 1 leave it in pool order.
    QTest::newRow("all keys equal keep pool order")
        << QList<float>{0.5f, 0.5f, 0.5f, 0.5f} << 4 << 0 << 1 << QList<int>{0, 1, 0, 1};
}

void TestNumeric::rnd0TakesStrictMinimum()
{
    QFETCH(QList<float>, keys);
    QFETCH(int, n);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(QList<int>, expected);

    FakeHost host;
    // The script holds exactly one key per pool entry, and keysPastScript confirms that no key was
    // drawn beyond it.
    host.script(std::vector<float>(keys.begin(), keys.end()));
    RandomPools pools(host);
    NO_FATAL(pools.Rnd_0(static_cast<int16_t>(n), static_cast<int16_t>(lower),
                         static_cast<int16_t>(upper)));

    QCOMPARE(host.keysDrawn, int(keys.size()));
    QCOMPARE(host.keysPastScript, 0);
    QList<int> drawn;
    for (int i = 1; i <= n; ++i)
        drawn << pools.RndList[i];
    QCOMPARE(drawn, expected);
}

void TestNumeric::rnd0OrderVariesWithKeys()
{
    // A shuffle of 1..16 that ignored its keys would put the same value first every time.
    std::set<int> firsts;
    std::set<std::vector<int16_t>> orders;
    // Over 40 seeds there must be at least 10 different first values of 1..16, and all 40 orders
    // must differ.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FakeHost host(seed);
        RandomPools pools(host);
        NO_FATAL(pools.Rnd_0(16, 1, 16));
        firsts.insert(pools.RndList[1]);
        orders.insert(std::vector<int16_t>(pools.RndList.begin() + 1, pools.RndList.begin() + 17));
    }
    QVERIFY2(firsts.size() >= 10, qPrintable(QString("%1 first values").arg(firsts.size())));
    QCOMPARE(orders.size(), size_t(40));
}

void TestNumeric::rndOne_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("keys");

    // RndOne returns one value of the corrected range and also leaves it in RndList[1]. It draws
    // one key per value of the range: none for 1..1, yet one for the single value 0..0.
    QTest::newRow("digit") << 1 << 9 << 1 << 9 << 9;
    QTest::newRow("reversed") << 9 << 1 << 1 << 9 << 9;
    QTest::newRow("negative lower") << -3 << 2 << 1 << 2 << 2;
    QTest::newRow("negative upper, swapped") << 5 << -5 << 1 << 5 << 5;
    QTest::newRow("one, no key") << 1 << 1 << 1 << 1 << 0;
    QTest::newRow("zero") << 0 << 0 << 0 << 0 << 1;
}

void TestNumeric::rndOne()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, keys);

    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        FakeHost host(seed);
        RandomPools pools(host);
        float value = -1;
        NO_FATAL(value = pools.RndOne(static_cast<int16_t>(lower), static_cast<int16_t>(upper)));
        QCOMPARE(host.keysDrawn, keys);
        COMPARE_EXACT(value, float(pools.RndList[1]));
        QVERIFY(value >= low && value <= high);
        seen.insert(int(value));
    }
    // Over 200 seeds every value of the corrected range must turn up at least once.
    QCOMPARE(int(seen.size()), high - low + 1); // every value of the range turns up
}

// ---------------------------------------------------------------- Rnd_13 and Rnd_24

void TestNumeric::candidateLists_data()
{
    addGeneratorColumns();
    addSheetBoundSets();
    // These extra rows check only count; their nMondai of 0 is not read by candidateLists.
    QTest::newRow("negative Xmin becomes 1") << 13 << 1 << -5 << 9 << 1 << 9 << 10 << 45 << 0;
    QTest::newRow("Rnd_13 reversed bounds") << 13 << 3 << 9 << 2 << 9 << 2 << 10 << 8 << 0;
    // x and y in 0..3 with a sum of at most 2 keep (0,0), (0,1), (0,2), (1,0), (1,1) and (2,0),
    // six candidates.
    QTest::newRow("sums from zero") << 13 << 1 << 0 << 3 << 0 << 3 << 2 << 6 << 0;
    // Products of at most 0 over 0..2 keep the five pairs that contain a zero.
    QTest::newRow("products of zero") << 13 << 3 << 0 << 2 << 0 << 2 << 0 << 5 << 0;
    QTest::newRow("Rnd_24 reversed k bounds") << 24 << 4 << 50 << 2 << 9 << 9 << 2 << 54 << 0;
    // With x at most 5, y in 0..2 and k in 0..3, there are four triples for y = 0, four for y = 1
    // and three for y = 2 (k = 0, 1, 2), eleven in all.
    QTest::newRow("quotients from zero") << 24 << 4 << 5 << 0 << 2 << 0 << 3 << 11 << 0;
    // x at most 2 with y and k at least 1 leaves only 2 = 1 + 1, a single candidate.
    QTest::newRow("subtraction at the feasibility edge")
        << 24 << 2 << 2 << 1 << 9 << 1 << 10 << 1 << 0;
    QTest::newRow("division at the feasibility edge") << 24 << 4 << 4 << 2 << 9 << 2 << 9 << 1 << 0;
}

void TestNumeric::candidateLists()
{
    QFETCH(int, generator);
    QFETCH(int, typ);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    QFETCH(int, e);
    QFETCH(int, count);

    const std::vector<Triple> expected = listCandidates(generator, typ, a, b, c, d, e);
    QCOMPARE(int(expected.size()), count);

    // Drawing as many as there are candidates takes each one once, in some order;
    // RndList holds the candidate numbers in enumeration order.
    FakeHost host(11);
    RandomPools pools(host);
    fillOutputs(pools, kUntouched);
    NO_FATAL(callGenerator(pools, generator, typ, count, a, b, c, d, e));
    QVERIFY(host.fatals.empty());
    QVERIFY(host.notes.empty());
    // With one candidate no key is drawn, as with Rnd_0's single-value pool. Otherwise one key is
    // drawn per candidate.
    QCOMPARE(host.keysDrawn, count == 1 ? 0 : count);

    const auto& table = tableOf(pools, generator);
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (int i = 1; i <= count; ++i) {
        // RndList[i] is the 1-based enumeration number of the candidate drawn i-th. Rows 1..3 of
        // the table hold its x, y and k in column i, and row 0 stays unwritten.
        const int number = pools.RndList[i];
        QVERIFY2(number >= 1 && number <= count, qPrintable(QString("number %1").arg(number)));
        QVERIFY(!taken[static_cast<size_t>(number - 1)]);
        taken[static_cast<size_t>(number - 1)] = true;
        const Triple& t = expected[static_cast<size_t>(number - 1)];
        QCOMPARE(int(table[1][i]), t[0]);
        QCOMPARE(int(table[2][i]), t[1]);
        QCOMPARE(int(table[3][i]), t[2]);
        QCOMPARE(table[0][i], kUntouched);
    }
    QCOMPARE(table[1][count + 1], kUntouched);
    QCOMPARE(table[1][0], kUntouched);
    // Only the called generator's table is written.
    QVERIFY(allEqual(tableOf(pools, generator == 13 ? 24 : 13)[1], kUntouched));

    // One more than there are candidates is a shortfall.
    FakeHost shortHost(11);
    RandomPools shortPools(shortHost);
    // Asking for count + 1 is refused before any key is drawn, and both counts appear in the
    // message.
    QVERIFY(endsInFatal([&] { callGenerator(shortPools, generator, typ, count + 1, a, b, c, d, e); }));
    QCOMPARE(shortHost.fatals.size(), size_t(1));
    QCOMPARE(q(shortHost.fatals[0].text), shortfall(count + 1, count));
    QCOMPARE(q(shortHost.fatals[0].title), generator == 13 ? QString("Sub Rnd_13") : QString("Sub Rnd_24"));
    QCOMPARE(shortHost.keysDrawn, 0);
}

void TestNumeric::compoundProductsInOrder()
{
    // The eight candidates for x and y in 2..9 with a product of at most 10, in enumeration order:
    // x outer, y inner.
    const std::vector<Triple> order = {{2, 2, 4}, {2, 3, 6}, {2, 4, 8}, {2, 5, 10},
                                       {3, 2, 6}, {3, 3, 9}, {4, 2, 8}, {5, 2, 10}};
    std::set<Triple> drawnFirst;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        FakeHost host(seed);
        RandomPools pools(host);
        fillOutputs(pools, kUntouched);
        NO_FATAL(pools.Rnd_13(3, 8, 2, 9, 2, 9, 10));

        std::set<Triple> columns;
        for (int i = 1; i <= 8; ++i) {
            const Triple column = {pools.RndList13[1][i], pools.RndList13[2][i],
                                   pools.RndList13[3][i]};
            const int number = pools.RndList[i];
            QVERIFY(number >= 1 && number <= 8);
            // The number in RndList must name the same triple that the table column holds.
            QCOMPARE(column, order[static_cast<size_t>(number - 1)]);
            columns.insert(column);
        }
        QCOMPARE(columns.size(), size_t(8));
        QCOMPARE(pools.RndList13[1][9], kUntouched);
        QCOMPARE(pools.RndList[9], kUntouched);
        drawnFirst.insert({pools.RndList13[1][1], pools.RndList13[2][1], pools.RndList13[3][1]});
    }
    QVERIFY(drawnFirst.size() > 1); // the order is shuffled, not the enumeration order
}

void TestNumeric::sheetDraws_data()
{
    addGeneratorColumns();
    addSheetBoundSets();
}

void TestNumeric::sheetDraws()
{
    QFETCH(int, generator);
    QFETCH(int, typ);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    QFETCH(int, e);
    QFETCH(int, count);
    QFETCH(int, nMondai);

    const std::vector<Triple> candidates = listCandidates(generator, typ, a, b, c, d, e);
    const std::set<Triple> valid(candidates.begin(), candidates.end());
    std::set<std::set<Triple>> sheets;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        FakeHost host(seed);
        RandomPools pools(host);
        NO_FATAL(callGenerator(pools, generator, typ, nMondai, a, b, c, d, e));
        QVERIFY(host.fatals.empty());
        // One key is drawn per candidate even when the sheet takes fewer problems.
        QCOMPARE(host.keysDrawn, count);

        const auto& table = tableOf(pools, generator);
        std::set<Triple> sheet;
        for (int i = 1; i <= nMondai; ++i) {
            const Triple t = {table[1][i], table[2][i], table[3][i]};
            QVERIFY2(valid.count(t), qPrintable(QString("(%1, %2, %3)").arg(t[0]).arg(t[1]).arg(t[2])));
            sheet.insert(t);
        }
        // A set of triples as large as nMondai means every drawn triple is distinct.
        QCOMPARE(int(sheet.size()), nMondai); // no pair repeated
        sheets.insert(sheet);
    }
    // Only when a sheet takes fewer problems than there are candidates can different seeds give
    // different sheets. With nMondai equal to count, every sheet holds all candidates.
    if (nMondai < count)
        QVERIFY(sheets.size() > 1); // different keys pick different pairs
}

void TestNumeric::candidateTableAtCapacity()
{
    // 100 x 100 differences fill the candidate table exactly.
    FakeHost host(5);
    RandomPools pools(host);
    // Type 2 with x capped at 32767 and y and k in 1..100 gives 100 * 100 = 10000 candidates, the
    // most Rnd_24 accepts. 5000 is the largest count Rnd_0 accepts.
    NO_FATAL(pools.Rnd_24(2, 5000, 32767, 1, 100, 1, 100));
    QVERIFY(host.fatals.empty());
    QCOMPARE(host.keysDrawn, 10000);
    std::set<int> numbers(pools.RndList.begin() + 1, pools.RndList.begin() + 5001);
    QCOMPARE(numbers.size(), size_t(5000));
    QVERIFY(*numbers.begin() >= 1 && *numbers.rbegin() <= 10000);
    for (int i = 1; i <= 5000; ++i) {
        const int number = pools.RndList[i];
        // Enumeration runs y outer and k inner, so number n decodes as y = (n - 1) / 100 + 1 and k
        // = (n - 1) % 100 + 1. Number 101 is y = 2, k = 1 and x = 3.
        const int y = (number - 1) / 100 + 1;
        const int k = (number - 1) % 100 + 1;
        QCOMPARE(int(pools.RndList24[2][i]), y);
        QCOMPARE(int(pools.RndList24[3][i]), k);
        QCOMPARE(int(pools.RndList24[1][i]), y + k);
    }
}

void TestNumeric::fatalMessages_data()
{
    QTest::addColumn<int>("routine"); // 0 Rnd_0, 13 Rnd_13, 24 Rnd_24
    // For Rnd_0 the args are (n, lower, upper); for the generators they are (typ, n, a, b, c, d,
    // e).
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString countBelowOne = "所要個数 nRnd < 1 です";
    const QString tooMany = "乱数候補個数 > 10000\r\r変数範囲 変更 の 事";

    QTest::newRow("Rnd_0 count 0") << 0 << QList<int>{0, 1, 9} << countBelowOne << "Sub Rnd_0";
    QTest::newRow("Rnd_0 negative count") << 0 << QList<int>{-5, 1, 1} << countBelowOne << "Sub Rnd_0";
    QTest::newRow("Rnd_0 beyond RndList")
        << 0 << QList<int>{5001, 1, 9} << "所要個数 nRnd > 5000 です" << "Sub Rnd_0";
    QTest::newRow("Rnd_13 with subtraction")
        << 13 << QList<int>{2, 16, 1, 9, 1, 9, 10} << "Typ は 1 or 3    now Typ = 2" << "Sub Rnd_13";
    QTest::newRow("Rnd_13 negative type")
        << 13 << QList<int>{-1, 16, 1, 9, 1, 9, 10} << "Typ は 1 or 3    now Typ = -1" << "Sub Rnd_13";
    // Type 0 with a count of 0 reports the type, so the type is checked before the count.
    QTest::newRow("Rnd_13 type before count")
        << 13 << QList<int>{0, 0, 1, 9, 1, 9, 10} << "Typ は 1 or 3    now Typ = 0" << "Sub Rnd_13";
    QTest::newRow("Rnd_24 with multiplication")
        << 24 << QList<int>{3, 16, 10, 1, 9, 1, 10} << "Typ は 2 or 4    now Typ = 3" << "Sub Rnd_24";
    QTest::newRow("Rnd_24 type before feasibility")
        << 24 << QList<int>{5, 16, 1, 1, 9, 1, 10} << "Typ は 2 or 4    now Typ = 5" << "Sub Rnd_24";
    // e = -1 leaves no candidate, so asking for 16 against 0 is a shortfall.
    QTest::newRow("Rnd_13 negative kmax has no candidate")
        << 13 << QList<int>{1, 16, 1, 9, 1, 9, -1} << shortfall(16, 0) << "Sub Rnd_13";
    // A count of 0 with 45 candidates passes the shortfall check and is refused by Rnd_0 under
    // Rnd_0's title. The negative count in the next row does the same with no candidates at all,
    // since -3 does not exceed 0.
    QTest::newRow("Rnd_13 count 0 reaches Rnd_0")
        << 13 << QList<int>{1, 0, 1, 9, 1, 9, 10} << countBelowOne << "Sub Rnd_0";
    QTest::newRow("Rnd_13 negative count, no candidate, reaches Rnd_0")
        << 13 << QList<int>{1, -3, 1, 9, 1, 9, -1} << countBelowOne << "Sub Rnd_0";
    QTest::newRow("Rnd_24 count 0 reaches Rnd_0")
        << 24 << QList<int>{4, 0, 50, 2, 9, 2, 9} << countBelowOne << "Sub Rnd_0";
    // x in 0..0 and y in 0..9999 give 10000 products of 0, all within e = 0. That is exactly the
    // limit, so the request for 5001 reaches Rnd_0 and is refused there.
    QTest::newRow("Rnd_13 count beyond RndList")
        << 13 << QList<int>{3, 5001, 0, 0, 0, 9999, 0} << "所要個数 nRnd > 5000 です" << "Sub Rnd_0";
    // With y reaching 10000, the same bounds give 10001 candidates, one over the limit.
    QTest::newRow("Rnd_13 one candidate too many")
        << 13 << QList<int>{3, 5, 0, 0, 0, 10000, 0} << tooMany << "Sub Rnd_13";
    QTest::newRow("Rnd_13 far too many")
        << 13 << QList<int>{1, 5, 0, 32767, 0, 32767, 32767} << tooMany << "Sub Rnd_13";
    // x capped at 0, y in 0..10000 and k in 0..0 make every product 0, giving 10001 candidates.
    QTest::newRow("Rnd_24 one candidate too many")
        << 24 << QList<int>{4, 5, 0, 0, 10000, 0, 0} << tooMany << "Sub Rnd_24";
    QTest::newRow("Rnd_24 far too many")
        << 24 << QList<int>{2, 5, 32767, 0, 32767, 0, 32767} << tooMany << "Sub Rnd_24";
}

void TestNumeric::fatalMessages()
{
    QFETCH(int, routine);
    QFETCH(QList<int>, args);
    QFETCH(QString, text);
    QFETCH(QString, title);

    FakeHost host;
    RandomPools pools(host);
    fillOutputs(pools, kUntouched);
    auto s = [&](int i) { return static_cast<int16_t>(args[i]); };
    QVERIFY(endsInFatal([&] {
        if (routine == 0)
            pools.Rnd_0(s(0), s(1), s(2));
        else
            callGenerator(pools, routine, args[0], args[1], args[2], args[3], args[4], args[5], args[6]);
    }));

    QCOMPARE(host.fatals.size(), size_t(1));
    QCOMPARE(q(host.fatals[0].text), text);
    QCOMPARE(q(host.fatals[0].title), title);
    QVERIFY(host.notes.empty());
    // A refused call draws no key and writes no output slot.
    QCOMPARE(host.keysDrawn, 0);
    QVERIFY(outputsUntouched(pools));
}

void TestNumeric::feasibilityMessages_data()
{
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QString>("text");

    // Rnd_24 turns away infeasible bounds with a note rather than a fatal. Subtraction needs Xmax
    // of at least Ymin + kmin, and division needs Xmax of at least Ymin * kmin.
    const QString subtraction = "Typ = 2 And Xmax < (Ymin + kmin)";
    const QString division = "Typ = 4 And Xmax < (Ymin * kmin)";
    QTest::newRow("minuend limit too small") << QList<int>{2, 16, 1, 1, 9, 1, 10} << subtraction;
    // Xmax -5 lifts to 1, which is below 1 + 1.
    QTest::newRow("negative Xmax becomes 1") << QList<int>{2, 16, -5, 1, 9, 1, 9} << subtraction;
    // 21 is one below 11 + 11 = 22.
    QTest::newRow("one below the edge") << QList<int>{2, 16, 21, 11, 19, 11, 100} << subtraction;
    // A count of 0 still gets the note, so feasibility is checked before the count.
    QTest::newRow("before the count check") << QList<int>{2, 0, 1, 1, 9, 1, 10} << subtraction;
    QTest::newRow("dividend limit too small") << QList<int>{4, 16, 3, 2, 9, 2, 9} << division;
    // The minimum of each swapped range is 5, and 24 is below 5 * 5 = 25.
    QTest::newRow("swapped bounds give the minimum")
        << QList<int>{4, 16, 24, 9, 5, 9, 5} << division;
}

void TestNumeric::feasibilityMessages()
{
    QFETCH(QList<int>, args);
    QFETCH(QString, text);

    FakeHost host(3);
    RandomPools pools(host);
    // Outputs of an earlier sheet must survive the refused call.
    NO_FATAL(pools.Rnd_13(1, 16, 1, 9, 1, 9, 10));
    NO_FATAL(pools.Rnd_24(4, 16, 50, 2, 9, 2, 9));
    // Copies taken after the two earlier sheets, compared again once the refused call returns.
    const auto list = pools.RndList;
    const auto table13 = pools.RndList13;
    const auto table24 = pools.RndList24;
    const int keysBefore = host.keysDrawn;

    auto s = [&](int i) { return static_cast<int16_t>(args[i]); };
    NO_FATAL(pools.Rnd_24(s(0), s(1), s(2), s(3), s(4), s(5), s(6)));

    QVERIFY(host.fatals.empty());
    QCOMPARE(host.notes.size(), size_t(1));
    QCOMPARE(q(host.notes[0].text), text);
    QCOMPARE(q(host.notes[0].title), QString("Sub Rnd_24"));
    // The refused call draws no key beyond those the earlier sheets used.
    QCOMPARE(host.keysDrawn, keysBefore);
    QVERIFY(pools.RndList == list);
    QVERIFY(pools.RndList13 == table13);
    QVERIFY(pools.RndList24 == table24);
}

// As in the other test file: main without an application object, plus the moc include that
// Q_OBJECT needs.
QTEST_APPLESS_MAIN(TestNumeric)
#include "test_numeric.moc"

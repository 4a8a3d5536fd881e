// The display texts of the problems: operators, "＝" and the blanks that right-align the
// first operands of a sheet.

#include "sheet_checks.h"

#include "sheet/display.h"
#include "ui/units.h"

#include <QtTest>

#include <vector>

using namespace tav;
using namespace tav::test;

namespace {

struct Problem {
    int code, a, b, c;
};

ProblemTable tableOf(const std::vector<Problem>& problems)
{
    ProblemTable s;
    s.nMondai = int16_t(problems.size());
    for (int k = 1; k <= s.nMondai; ++k) {
        const Problem& p = problems[size_t(k - 1)];
        s.at(Field::Code, k) = int16_t(p.code);
        s.at(Field::A, k) = int16_t(p.a);
        s.at(Field::B, k) = int16_t(p.b);
        s.at(Field::C, k) = int16_t(p.c);
    }
    return s;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Problem>)

class TextsTest : public QObject {
    Q_OBJECT

private slots:
    void firstOperandsAreRightAligned_data()
    {
        QTest::addColumn<std::vector<Problem>>("problems");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("widest 9: no blanks") << std::vector<Problem>{{1, 9, 1, 0}, {1, 3, 5, 0}, {1, 1, 1, 0}}
                                             << QStringList{"9＋1＝", "3＋5＝", "1＋1＝"};
        QTest::newRow("widest 99: one blank for one digit")
            << std::vector<Problem>{{1, 7, 15, 0}, {1, 99, 2, 0}, {1, 10, 9, 0}}
            << QStringList{" 7＋15＝", "99＋2＝", "10＋9＝"};
        QTest::newRow("widest 10, subtraction") << std::vector<Problem>{{2, 10, 1, 0}, {2, 5, 4, 0}}
                                                << QStringList{"10－1＝", " 5－4＝"};
        QTest::newRow("widest 999: two and one blanks")
            << std::vector<Problem>{{4, 999, 9, 0}, {4, 84, 2, 0}, {4, 6, 3, 0}}
            << QStringList{"999÷9＝", " 84÷2＝", "  6÷3＝"};
        QTest::newRow("widest 100, multiplication") << std::vector<Problem>{{3, 100, 1, 0}, {3, 9, 9, 0}}
                                                    << QStringList{"100×1＝", "  9×9＝"};
        QTest::newRow("widest 1000 and more: up to three blanks")
            << std::vector<Problem>{{5, 1008, 9, 0}, {5, 500, 5, 0}, {5, 23, 4, 0}, {5, 7, 2, 0}}
            << QStringList{"1008÷9＝", " 500÷5＝", "  23÷4＝", "   7÷2＝"};
        QTest::newRow("widest exactly 1000") << std::vector<Problem>{{5, 1000, 8, 0}, {5, 999, 8, 0}}
                                             << QStringList{"1000÷8＝", " 999÷8＝"};
        QTest::newRow("second operands get no blanks") << std::vector<Problem>{{4, 90, 9, 0}, {4, 12, 12, 0}}
                                                       << QStringList{"90÷9＝", "12÷12＝"};
        QTest::newRow("compound: never blanks")
            << std::vector<Problem>{{34, 13, 2, 5}, {12, 3, 2, 4}, {1314, 72, 8, 4}, {910, 4, 72, 8},
                                    {56, 2, 5, 7}, {78, 3, 3, 1}, {1112, 13, 72, 8}, {1516, 72, 8, 1}}
            << QStringList{"13－2×5＝", "3＋2×4＝", "72÷8＋4＝", "4＋72÷8＝",
                           "2×5＋7＝", "3×3－1＝", "13－72÷8＝", "72÷8－1＝"};
    }
    void firstOperandsAreRightAligned()
    {
        QFETCH(std::vector<Problem>, problems);
        QFETCH(QStringList, texts);
        ProblemTable s = tableOf(problems);
        BuildProblemTexts(s);
        for (int k = 1; k <= s.nMondai; ++k)
            QCOMPARE(s.MondaiText[k], texts[k - 1]);
    }

    // Only the problems of the sheet count for the widest operand and get a text; the texts
    // of an earlier, larger sheet above nMondai are left as they were.
    void onlyTheSheetsProblemsCount()
    {
        ProblemTable s = tableOf({{1, 3, 4, 0}, {1, 5, 2, 0}});
        s.at(Field::Code, 3) = 1;
        s.at(Field::A, 3) = 999;  // left over beyond the sheet
        s.MondaiText[3] = QStringLiteral("old text");
        BuildProblemTexts(s);
        QCOMPARE(s.MondaiText[1], QStringLiteral("3＋4＝"));
        QCOMPARE(s.MondaiText[2], QStringLiteral("5＋2＝"));
        QCOMPARE(s.MondaiText[3], QStringLiteral("old text"));
    }

    // The blanks line the operators up only because the window font gives a blank exactly
    // the width of a digit and every operator twice that.
    void blanksAndDigitsTakeTheSameWidth_data()
    {
        QTest::addColumn<double>("points");
        QTest::newRow("types 1 to 4") << 15.0;
        QTest::newRow("types 5 and 6") << 13.0;
        QTest::newRow("current problem") << 14.0;
    }
    void blanksAndDigitsTakeTheSameWidth()
    {
        QFETCH(double, points);
        const QFont font = gothicFont(points);
        const double digit = textWidthMm(font, QStringLiteral("0"));
        QVERIFY(digit > 0);
        for (const char* d : {"1", "4", "7", "9", " "})
            QCOMPARE(textWidthMm(font, QString::fromLatin1(d)), digit);
        for (const char* op : {"＋", "－", "×", "÷", "＝"})
            QCOMPARE(textWidthMm(font, QString::fromUtf8(op)), 2 * digit);
    }
};

int runTextsTest(int argc, char** argv)
{
    TextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "texts_test.moc"

/*
 * Data-driven QtTest cases for three reading helpers: ReadNumber turns typed text into a double,
 * StoredAnswer narrows that double to a 16-bit value, and SecondsBetween measures the time between
 * two clock readings. Each _data slot declares columns and adds named rows, and the slot with the
 * same name minus the suffix fetches one row at a time and compares. readNumberJapaneseInput has
 * its own rows but runs the readNumber body, so one check serves both tables. The rows are grouped
 * by rule: blanks and signs, half-to-even rounding, exponents, lengths out of double range, and
 * characters that stop the reading.
 */
#include "drill/reading.h"
#include "ui/platform.h"

#include <QtTest>

#include <limits>

using namespace tav;

// How an entered text becomes a number, how it is stored in the table, and how times
// are taken between two clock readings.
class ReadingTest : public QObject {
    Q_OBJECT
private slots:
    void readNumber_data()
    {
        // The column names must match the QFETCH names in readNumber, because this table and the
        // Japanese one are both read there.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        // Empty and all-blank text both read as 0, so an empty answer field still yields a number.
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("one blank") << QStringLiteral(" ") << 0.0;
        QTest::newRow("plain") << QStringLiteral("7") << 7.0;
        QTest::newRow("leading blanks") << QStringLiteral("   7") << 7.0;
        QTest::newRow("trailing blanks") << QStringLiteral("7   ") << 7.0;
        // Blanks are dropped anywhere, not only at the ends: "1 2" reads as 12. A blank between a
        // sign and its digits is dropped as well.
        QTest::newRow("blank between digits") << QStringLiteral("1 2") << 12.0;
        QTest::newRow("tab cr lf anywhere") << QStringLiteral("\t1\r\n2\t") << 12.0;
        QTest::newRow("blank after sign") << QStringLiteral("- 3") << -3.0;
        QTest::newRow("plus sign") << QStringLiteral("+3") << 3.0;
        QTest::newRow("minus sign") << QStringLiteral("-3") << -3.0;
        QTest::newRow("leading zeros") << QStringLiteral("007") << 7.0;

        // The value is rounded to a whole number with ties going to the even neighbour. 2.5 gives
        // 2, 3.5 gives 4 and -2.5 gives -2, so the sign does not change the tie rule.
        QTest::newRow("half to even down") << QStringLiteral("2.5") << 2.0;
        QTest::newRow("half to even up") << QStringLiteral("3.5") << 4.0;
        QTest::newRow("half of one") << QStringLiteral("0.5") << 0.0;
        QTest::newRow("one and a half") << QStringLiteral("1.5") << 2.0;
        QTest::newRow("negative half") << QStringLiteral("-0.5") << 0.0;
        QTest::newRow("negative two and a half") << QStringLiteral("-2.5") << -2.0;
        QTest::newRow("negative three and a half") << QStringLiteral("-3.5") << -4.0;
        QTest::newRow("below the half") << QStringLiteral("2.4999") << 2.0;
        QTest::newRow("above the half") << QStringLiteral("2.5001") << 3.0;
        // The nearest double to this text is exactly 2.5, which on its own would round to 2.
        // Expecting 3 means the tie must be settled from the typed decimal digits before any
        // conversion to double. The next row is the mirror case: it converts to 3.5 yet must give
        // 3.
        QTest::newRow("just above the half, past double precision")
            << QStringLiteral("2.50000000000000000000001") << 3.0;
        QTest::newRow("just below the half, past double precision")
            << QStringLiteral("3.49999999999999999999999") << 3.0;
        // A leading point reads as 0.7, which rounds to 1. A trailing point leaves 5 whole.
        QTest::newRow("point first") << QStringLiteral(".7") << 1.0;
        QTest::newRow("point last") << QStringLiteral("5.") << 5.0;
        // Reading stops at the first character that cannot continue the number and keeps what came
        // before it: "1.2.9" reads as 1.2, which rounds to 1.
        QTest::newRow("second point stops") << QStringLiteral("1.2.9") << 1.0;
        QTest::newRow("point alone") << QStringLiteral(".") << 0.0;

        QTest::newRow("exponent") << QStringLiteral("1e2") << 100.0;
        QTest::newRow("capital exponent") << QStringLiteral("1E2") << 100.0;
        // 'd' is taken as an exponent letter, just like 'e' and 'E'.
        QTest::newRow("d exponent") << QStringLiteral("1d2") << 100.0;
        // The exponent is applied before rounding: 25e-1 is 2.5 and ties to 2, while 35e-1 is 3.5
        // and ties to 4.
        QTest::newRow("negative exponent to a half") << QStringLiteral("25e-1") << 2.0;
        QTest::newRow("negative exponent above a half") << QStringLiteral("35e-1") << 4.0;
        // An exponent letter with no digits after it, or with only a sign, is dropped and the
        // mantissa stands alone.
        QTest::newRow("exponent without digits") << QStringLiteral("7e") << 7.0;
        QTest::newRow("exponent sign without digits") << QStringLiteral("7e+") << 7.0;
        QTest::newRow("exponent without mantissa") << QStringLiteral("e5") << 0.0;
        // A value too small for a double reads as 0 instead of failing.
        QTest::newRow("tiny") << QStringLiteral("1e-999") << 0.0;
        QTest::newRow("zero to a huge power") << QStringLiteral("0e99999") << 0.0;
        // A 1 followed by 600 zeros is far beyond double range on its own. The expected 1
        // therefore requires the exponent to cancel it before any conversion to double.
        QTest::newRow("long mantissa cancelled by exponent")
            << QStringLiteral("1") + QString(600, QLatin1Char('0')) + QStringLiteral("e-600") << 1.0;
        QTest::newRow("thousand leading zeros") << QString(1000, QLatin1Char('0')) + QStringLiteral("7") << 7.0;
        QTest::newRow("fraction after many zeros")
            << QStringLiteral("0.") + QString(1000, QLatin1Char('0')) + QStringLiteral("9") << 0.0;

        // Reading does not clamp to 16 bits. That is left to StoredAnswer, whose rows show 65543
        // held at the top of the range.
        QTest::newRow("beyond 16 bits") << QStringLiteral("65543") << 65543.0;
        QTest::newRow("beyond 16 bits negative") << QStringLiteral("-65543") << -65543.0;
        // This value is above 2^53, so the read result and the expected literal are both the
        // nearest double to it.
        QTest::newRow("seventeen digits") << QStringLiteral("12345678901234567") << 12345678901234567.0;

        QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
        QTest::newRow("digits then letters") << QStringLiteral("12abc") << 12.0;
        QTest::newRow("letters then digits") << QStringLiteral("x12") << 0.0;
        QTest::newRow("symbols") << QStringLiteral("#$%&") << 0.0;
        // Only one sign is taken. A second sign cannot start a number, so the whole text reads as
        // 0.
        QTest::newRow("double sign") << QStringLiteral("--5") << 0.0;
        QTest::newRow("mixed signs") << QStringLiteral("+-5") << 0.0;
        QTest::newRow("hex prefix") << QStringLiteral("0x1F") << 0.0;
        QTest::newRow("comma stops") << QStringLiteral("1,234") << 1.0;
        QTest::newRow("inf") << QStringLiteral("inf") << 0.0;
        QTest::newRow("nan") << QStringLiteral("nan") << 0.0;
        // The literal is split in two because a hex escape would otherwise also take the following
        // 5 as a hex digit.
        QTest::newRow("control character stops") << QStringLiteral("4\x01" "5") << 4.0;
        QTest::newRow("control character first") << QStringLiteral("\x07" "5") << 0.0;
    }
    // What a Japanese input method types: full-width forms read as their half-width twins.
    // Other characters that only look like digits (circled, superscript, fractions, roman
    // and kanji numerals) are not what a child typed as a number and stop the reading.
    void readNumberJapaneseInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("full-width digits") << QStringLiteral("１２") << 12.0;
        QTest::newRow("full-width zero to nine") << QStringLiteral("１２３４５６７８９０") << 1234567890.0;
        // Half-width and full-width digits mix freely within one number.
        QTest::newRow("half then full-width digit") << QStringLiteral("1２") << 12.0;
        QTest::newRow("full then half-width digit") << QStringLiteral("１2") << 12.0;
        // The full-width point rounds like the half-width one: 12.5 ties to the even 12 and 13.5
        // ties to 14.
        QTest::newRow("full-width point, half to even down") << QStringLiteral("１２．５") << 12.0;
        QTest::newRow("full-width point, half to even up") << QStringLiteral("１３．５") << 14.0;
        QTest::newRow("full-width point, above the half") << QStringLiteral("１２．６") << 13.0;
        QTest::newRow("full-width minus") << QStringLiteral("－３") << -3.0;
        QTest::newRow("full-width plus") << QStringLiteral("＋３") << 3.0;
        QTest::newRow("full-width minus, half-width digit") << QStringLiteral("－3") << -3.0;
        // The ideographic space counts as a blank and is dropped like a half-width one.
        QTest::newRow("ideographic space first") << QStringLiteral("　７") << 7.0;
        QTest::newRow("ideographic space between digits") << QStringLiteral("１　２") << 12.0;
        QTest::newRow("ideographic space alone") << QStringLiteral("　") << 0.0;
        QTest::newRow("full-width exponent") << QStringLiteral("１ｅ２") << 100.0;
        QTest::newRow("full-width digits beyond 16 bits") << QStringLiteral("６５５４３") << 65543.0;
        QTest::newRow("full-width letters stop") << QStringLiteral("１２ａｂｃ") << 12.0;
        QTest::newRow("full-width comma stops") << QStringLiteral("１，２３４") << 1.0;
        QTest::newRow("second full-width point stops") << QStringLiteral("１．２．９") << 1.0;

        // Each of these look-alike characters stops the reading, so only the digits before it
        // count: "3²" gives 3 rather than 32.
        QTest::newRow("circled digit is not a digit") << QStringLiteral("①") << 0.0;
        QTest::newRow("circled digit after a digit stops") << QStringLiteral("1①") << 1.0;
        QTest::newRow("superscript two stops, not 32") << QStringLiteral("3²") << 3.0;
        QTest::newRow("fraction one half is not 1") << QStringLiteral("½") << 0.0;
        QTest::newRow("digit and fraction is not 11") << QStringLiteral("1½") << 1.0;
        QTest::newRow("roman numeral") << QStringLiteral("Ⅷ") << 0.0;
        QTest::newRow("kanji numeral") << QStringLiteral("八") << 0.0;
        QTest::newRow("mathematical bold digit") << QStringLiteral("𝟖") << 0.0;
        QTest::newRow("fullwidth yen sign") << QStringLiteral("￥５") << 0.0;
        QTest::newRow("half-width katakana") << QStringLiteral("ｱ") << 0.0;
        // Only the full-width hyphen-minus acts as a sign. The long vowel mark and the separate
        // minus sign character do not, so these texts read as 0.
        QTest::newRow("long vowel mark is not a minus") << QStringLiteral("ー３") << 0.0;
        QTest::newRow("minus sign character is not a minus") << QStringLiteral("−３") << 0.0;
        // The ideographic full stop ends the number instead of acting as a decimal point, so only
        // 12 is read.
        QTest::newRow("ideographic full stop is not a point") << QStringLiteral("１２。５") << 12.0;
    }
    // QFETCH reads from the row of whichever slot is running, so calling readNumber here applies
    // the same comparison to the Japanese table.
    void readNumberJapaneseInput() { readNumber(); }

    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ReadNumber(text), expected);
    }

    void readNumberOutOfDoubleRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("sign");
        QTest::newRow("1e999") << QStringLiteral("1e999") << 1.0;
        QTest::newRow("-1e999") << QStringLiteral("-1e999") << -1.0;
        // The 500 nines are all exponent digits, far past anything a double can hold.
        QTest::newRow("huge exponent digits") << QStringLiteral("9e") + QString(500, QLatin1Char('9')) << 1.0;
        QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << 1.0;
        QTest::newRow("negative, 309 digits") << QStringLiteral("-2") + QString(308, QLatin1Char('0')) << -1.0;
        // 32767 is the largest 16-bit signed count, used here as the longest text read.
        QTest::newRow("32767 digits") << QString(32767, QLatin1Char('1')) << 1.0;
    }
    void readNumberOutOfDoubleRange()
    {
        // Too large for a double: still a finite number, on the right side, out of any range.
        QFETCH(QString, text);
        QFETCH(double, sign);
        // The row's sign picks which end comes back: -1e999 is expected to give the lowest finite
        // double, not negative infinity.
        QCOMPARE(ReadNumber(text), sign * std::numeric_limits<double>::max());
    }

    void storedAnswer_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("small") << 7.0 << 7;
        QTest::newRow("negative") << -7.0 << -7;
        // Values inside the 16-bit signed range pass unchanged, and values outside it stick at
        // 32767 or -32768.
        QTest::newRow("top of range") << 32767.0 << 32767;
        QTest::newRow("bottom of range") << -32768.0 << -32768;
        QTest::newRow("one past the top") << 32768.0 << 32767;
        QTest::newRow("one past the bottom") << -32769.0 << -32768;
        // Wrapping would turn 65543 into 65543 - 65536 = 7 and -65529 into -65529 + 65536 = 7.
        // Clamping gives the range ends instead.
        QTest::newRow("65543 does not wrap to 7") << 65543.0 << 32767;
        QTest::newRow("-65529 does not wrap to 7") << -65529.0 << -32768;
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << 32767;
        QTest::newRow("lowest double") << std::numeric_limits<double>::lowest() << -32768;
    }
    void storedAnswer()
    {
        QFETCH(double, value);
        QFETCH(int, stored);
        QCOMPARE(int(StoredAnswer(value)), stored);
    }

    void secondsBetween_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("elapsed");
        // Readings are seconds since midnight. When the second reading is smaller, the time is
        // counted across midnight: from 86399.5 to 3.5 is 0.5 s up to midnight plus 3.5 s, giving
        // 4.0.
        QTest::newRow("same reading") << 500.0 << 500.0 << 0.0;
        QTest::newRow("within a day") << 36000.0 << 36040.5 << 40.5;
        QTest::newRow("across midnight") << 86399.5 << 3.5 << 4.0;
        QTest::newRow("from midnight on") << 0.0 << 12.25 << 12.25;
        QTest::newRow("to just before midnight") << 86000.0 << 86399.75 << 399.75;
    }
    void secondsBetween()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, elapsed);
        QCOMPARE(SecondsBetween(from, to), elapsed);
    }
};

// QTEST_APPLESS_MAIN builds main without an application object. The .moc include supplies the
// meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_APPLESS_MAIN(ReadingTest)
#include "test_reading.moc"

/*
 * Checks how Output turns colour codes, pen codes and print calls into items on a window's drawing
 * list, and how it measures text through a label. Each test builds a fresh Target, whose Output
 * draws into a Form1 window carrying the shared controls. The test then reads back the last drawn
 * item, the Output's pen and print fields, or the window's font and colour fields. Calls that end
 * the program show up as a thrown ProgramEnded plus a message recorded by FakePlatform. Tests that
 * omit the target window or the label check that drawing and measuring quietly do nothing.
 */
#include "test_main.h"
#include "clicks.h"
#include "fake_platform.h"
#include "numeric/number_helpers.h"
#include "output/output.h"
#include "output/shared_controls.h"
#include "ui/window.h"

#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Members are declared platform, window, out, so Output's constructor receives an already
// constructed FakePlatform.
struct Target {
    Target() : out(platform)
    {
        // The shared controls include lblL_Moji, which L_Moji measures with; without it measuring
        // gives zero, as measuringWithoutTheLabelGivesZero shows.
        addSharedControls(window, 5);
        // Output draws nothing until PubObj points at a window, as
        // nothingHappensWithoutAnOutputWindow checks.
        out.PubObj = &window;
    }
    // std::get throws if the last drawn item is text rather than a line, so a test reading the
    // wrong kind fails instead of comparing garbage.
    const DrawnLine& lastLine() const { return std::get<DrawnLine>(window.drawing().back()); }
    const DrawnText& lastText() const { return std::get<DrawnText>(window.drawing().back()); }
    FakePlatform platform;
    Window window{QStringLiteral("Form1")};
    Output out;
};

} // namespace

class PenAndTextTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row.
    void cleanup() { checkNoWindowLeft(); }

    void colourCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("value");
        // Expected values for codes 0 to 9, indexed by the code itself.
        const uint values[] = {16777215, 255, 49152, 16711680, 16777152, 12648384, 8454143, 16761087, 16711935, 0};
        for (int code = 0; code <= 9; ++code)
            QTest::addRow("code %d", code) << code << values[code];
        // Codes outside 0 to 9, above or below, both give 0.
        QTest::newRow("beyond the table") << 12 << 0u;
        QTest::newRow("negative") << -1 << 0u;
    }
    void colourCodes()
    {
        QFETCH(int, code);
        QFETCH(uint, value);
        QCOMPARE(ColorOf(code), value);
    }

    void penCodes_data()
    {
        QTest::addColumn<float>("code");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        QTest::addColumn<float>("lineType");
        // The expected line type is the code's whole part, truncated toward zero: 2.91111 gives 2
        // and -1.9 gives -1. The digits after the point carry the colour, width and style.
        QTest::newRow("grid pen") << 0.395f << 85 << 255 << 142 << 1 << 0 << 0.0f;
        QTest::newRow("dashed red") << 2.91111f << 255 << 28 << 28 << 1 << 1 << 2.0f;
        QTest::newRow("style digit 9 keeps the style") << 0.12349f << 28 << 57 << 85 << 4 << 3 << 0.0f;
        QTest::newRow("negative code uses its size") << -1.9f << 255 << 0 << 0 << 1 << 0 << -1.0f;
    }
    void penCodes()
    {
        QFETCH(float, code);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(int, width);
        QFETCH(int, style);
        QFETCH(float, lineType);
        Target t;
        t.window.DrawStyle = 3;  // a style digit of 7 to 9 must leave this alone
        t.out.SetPen(code);
        QCOMPARE(t.out.PenRed, int16_t(red));
        QCOMPARE(t.out.PenGreen, int16_t(green));
        QCOMPARE(t.out.PenBlue, int16_t(blue));
        QCOMPARE(t.window.DrawWidth, width);
        QCOMPARE(t.window.DrawStyle, style);
        QCOMPARE(t.out.PenLineType, lineType);
        // ForeColor packs red in the low byte, green in the next and blue above. The grid pen's
        // 85, 255 and 142 give 0x55 | 0xFF<<8 | 0x8E<<16 = 0x8EFF55.
        QCOMPARE(t.window.ForeColor, uint32_t(red | green << 8 | blue << 16));
    }

    // A code with no fraction sets only the line type and clears the pen channels. It does not
    // touch the window's ForeColor.
    void wholePenCodeLeavesTheTargetAlone()
    {
        Target t;
        t.out.SetPen(0.395f);
        // Set after the first SetPen, so the final check sees only what the whole code 4 does.
        t.window.ForeColor = 0x123456;
        t.out.SetPen(4);
        QCOMPARE(t.out.PenRed, int16_t(0));
        QCOMPARE(t.out.PenGreen, int16_t(0));
        QCOMPARE(t.out.PenBlue, int16_t(0));
        QCOMPARE(t.out.PenLineType, 4.0f);
        QCOMPARE(t.window.ForeColor, 0x123456u);
    }

    void linesByColourCode_data()
    {
        QTest::addColumn<float>("code");
        QTest::addColumn<uint>("colour");
        // Whole codes pick from the colour table: 12 and 1e30 fall outside it and give black, and
        // -2 uses its magnitude and gives the table's green. A fractional code such as 0.395 is a
        // pen code instead.
        QTest::newRow("0 draws black") << 0.0f << 0u;
        QTest::newRow("1 red") << 1.0f << 0x0000FFu;
        QTest::newRow("3.0 blue") << 3.0f << 0xFF0000u;
        QTest::newRow("12 black") << 12.0f << 0u;
        QTest::newRow("-2 green") << -2.0f << 0x00C000u;
        QTest::newRow("huge code black") << 1e30f << 0u;
        QTest::newRow("grid pen") << 0.395f << uint(85 | 255 << 8 | 142 << 16);
    }
    void linesByColourCode()
    {
        QFETCH(float, code);
        QFETCH(uint, colour);
        Target t;
        // White beforehand, so the later checks prove each line routine leaves ForeColor at 0
        // after drawing.
        t.window.ForeColor = 0x00FFFFFF;
        // HorzLine takes the code, start x, y and end x, giving a line from (10, 50) to (198, 50).
        t.out.HorzLine(code, 10, 50, 198);
        QCOMPARE(t.lastLine().colour, colour);
        QCOMPARE(t.lastLine().from, QPointF(10, 50));
        QCOMPARE(t.lastLine().to, QPointF(198, 50));
        QCOMPARE(t.window.ForeColor, 0u);
        // VertLine takes the code, x, start y and end y.
        t.out.VertLine(code, 57, 50, 106);
        QCOMPARE(t.lastLine().colour, colour);
        QCOMPARE(t.lastLine().from, QPointF(57, 50));
        QCOMPARE(t.lastLine().to, QPointF(57, 106));
        QCOMPARE(t.window.ForeColor, 0u);
    }

    // The width 4 set by the pen code 0.12349 survives a later line drawn by the plain colour code
    // 1.
    void colourCodeLineKeepsTheLastPensWidth()
    {
        Target t;
        t.out.HorzLine(0.12349f, 0, 10, 20);
        t.out.HorzLine(1, 0, 20, 20);
        QCOMPARE(t.lastLine().width, 4);
    }

    void lineHeights_data()
    {
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("height");
        // Each row is a size and the height LineHeight must return for it. Fractional and negative
        // sizes are pinned at exactly what the routine gives, not interpolated from the rows
        // beside them.
        const float table[][2] = {{0, 3}, {8, 2}, {9, 2.7f}, {10, 3}, {11, 3.2f}, {12, 3.7f}, {13, 4.1f}, {14, 4.3f},
                                  {15, 4.5f}, {16, 4.5f}, {17, 5.3f}, {19, 5.3f}, {20, 5.7f}, {7, 1.8f}, {24, 6.9f},
                                  {30, 8.7f}, {-10, -3.3f}, {10.5f, 2.9f}};
        for (const auto& row : table)
            QTest::addRow("size %g", double(row[0])) << row[0] << row[1];
    }
    void lineHeights()
    {
        QFETCH(float, size);
        QFETCH(float, height);
        Target t;
        QCOMPARE(t.out.LineHeight(size), height);
    }

    // With PrintLeft and PrintTop untouched and size 0, text lands at (150, 10) in 10 points.
    // PrintTop then moves down by LineHeight(10) = 3, to 13.
    void printLineWithUnsetCursor()
    {
        Target t;
        t.out.PrintLine(0, 0, QStringLiteral("abc"));
        const DrawnText& text = t.lastText();
        QCOMPARE(text.topLeft, QPointF(150, 10));
        QCOMPARE(t.out.PrintTop, 13.0f);
        QCOMPARE(text.points, 10.0f);
        QCOMPARE(text.colour, 0u);
        QVERIFY(!text.bold);
    }

    void printLineStartsAndContinuesLines()
    {
        Target t;
        t.out.PrintLeft = 10;
        t.out.PrintTop = 8;
        t.out.PrintSize = 11;
        // A colour of -3 prints bold blue. A spacing of 0 starts a new line at PrintTop 8, which
        // then advances by LineHeight(11) = 3.2, to 11.2.
        t.out.PrintLine(-3, 0, QStringLiteral("一行目"));
        QCOMPARE(t.lastText().topLeft.x(), 10.0);
        QCOMPARE(float(t.lastText().topLeft.y()), 8.0f);
        QVERIFY(t.lastText().bold);
        QCOMPARE(t.lastText().colour, 0xFF0000u);
        QCOMPARE(t.out.PrintTop, 11.2f);
        // L_Moji gives the text's width, so PrintNextX should point just past the first piece.
        const float width = t.out.L_Moji(11, QStringLiteral("一行目"));
        QVERIFY(width > 0);
        QCOMPARE(t.out.PrintNextX, 10 + width);

        // A negative spacing continues on the same line, 3 to the right of PrintNextX, and leaves
        // PrintTop as it is.
        t.out.PrintLine(1, -3, QStringLiteral("続き"));
        QCOMPARE(t.lastText().topLeft.x(), double(10 + width + 3));
        QCOMPARE(t.out.PrintTop, 11.2f);

        t.out.PrintLine(2, 2.5f, QStringLiteral("次"));
        QCOMPARE(t.out.PrintTop, 11.2f + 3.2f + 2.5f);
        QCOMPARE(float(t.lastText().topLeft.y()), 11.2f + 2.5f);
    }

    // A leading "UL " is dropped from the drawn text and turns underline on for that call only.
    // PrintSize is left unchanged.
    void underlinePrefix()
    {
        Target t;
        t.out.PrintSize = 11;
        t.out.PrintLine(0, 0, QStringLiteral("UL 強調"));
        QCOMPARE(t.lastText().text, QStringLiteral("強調"));
        QVERIFY(t.lastText().underline);
        QCOMPARE(t.out.PrintSize, 11.0f);
        t.out.PrintLine(0, 0, QStringLiteral("普通"));
        QVERIFY(!t.lastText().underline);
        // The bare prefix with nothing after it draws an empty string.
        t.out.PrintLine(0, 0, QStringLiteral("UL"));
        QCOMPARE(t.lastText().text, QString());
    }

    void printAtSizes_data()
    {
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("points");
        QTest::addColumn<bool>("underline");
        // Sizes below 8 print at 8 and size 0 prints at 10. A negative size underlines only in the
        // -12 row, not the -5 one.
        QTest::newRow("5 becomes 8") << 5.0f << 8.0f << false;
        QTest::newRow("-5 becomes 8, not underlined") << -5.0f << 8.0f << false;
        QTest::newRow("-12 underlined") << -12.0f << 12.0f << true;
        QTest::newRow("0 becomes 10") << 0.0f << 10.0f << false;
    }
    void printAtSizes()
    {
        QFETCH(float, size);
        QFETCH(float, points);
        QFETCH(bool, underline);
        Target t;
        t.window.FontSize = 9.75f;
        t.out.PrintAt(0, 20, 30, size, QStringLiteral("字"));
        QCOMPARE(t.lastText().points, points);
        QCOMPARE(t.lastText().underline, underline);
        // The given y is the line's bottom: text starts LineHeight(points) above it, so 30 -
        // LineHeight(8) = 28 for the 8-point rows.
        QCOMPARE(float(t.lastText().topLeft.y()), 30 - t.out.LineHeight(points));
        // After printing, the window's font size is as it was, ForeColor is kSysWindowText, and
        // bold and underline are off.
        QCOMPARE(t.window.FontSize, 9.75f);
        QCOMPARE(t.window.ForeColor, kSysWindowText);
        QVERIFY(!t.window.FontBold);
        QVERIFY(!t.window.FontUnderline);
    }

    void printAtColours_data()
    {
        QTest::addColumn<float>("colour");
        QTest::addColumn<uint>("value");
        QTest::addColumn<bool>("bold");
        // Values below 10, fractions included, are colour codes, so 2.7 and 9.9 act as codes 2 and
        // 9. From 10 up the value is itself a colour. A minus sign means bold, and its magnitude
        // picks the colour, so -0.1 is bold black.
        QTest::newRow("0 black") << 0.0f << 0u << false;
        QTest::newRow("-0.1 bold black") << -0.1f << 0u << true;
        QTest::newRow("1 red") << 1.0f << 0xFFu << false;
        QTest::newRow("-1 bold red") << -1.0f << 0xFFu << true;
        QTest::newRow("2 green") << 2.0f << 0xC000u << false;
        QTest::newRow("2.7 green") << 2.7f << 0xC000u << false;
        QTest::newRow("3 blue") << 3.0f << 0xFF0000u << false;
        QTest::newRow("-3 bold blue") << -3.0f << 0xFF0000u << true;
        QTest::newRow("9 black") << 9.0f << 0u << false;
        QTest::newRow("255 is a colour value") << 255.0f << 0xFFu << false;
        QTest::newRow("16711680 is blue") << 16711680.0f << 0xFF0000u << false;
        QTest::newRow("9.9 is still the code 9, black") << 9.9f << 0u << false;
        QTest::newRow("10 is the colour value 10, not a code") << 10.0f << 10u << false;
        QTest::newRow("16777215 is white") << 16777215.0f << 0xFFFFFFu << false;
        QTest::newRow("-255 is bold, the colour value 255") << -255.0f << 0xFFu << true;
    }
    void printAtColours()
    {
        QFETCH(float, colour);
        QFETCH(uint, value);
        QFETCH(bool, bold);
        Target t;
        t.out.PrintAt(colour, 0, 10, 10, QStringLiteral("字"));
        QCOMPARE(t.lastText().colour, value);
        QCOMPARE(t.lastText().bold, bold);
    }

    // The width is the gothic font's width of the text at that size, in millimetres. The label
    // used for measuring is left visible, empty and at 10 points.
    void measuringLabelIsLeftEmpty()
    {
        Target t;
        const float width = t.out.L_Moji(15, QStringLiteral("12＋7＝"));
        QCOMPARE(width, float(textWidthMm(gothicFont(15), QStringLiteral("12＋7＝"))));
        Control& label = t.window.control(QStringLiteral("lblL_Moji"));
        QVERIFY(label.Visible());
        QCOMPARE(label.Caption(), QString());
        QCOMPARE(label.FontSize(), 10.0f);
    }

    // A window without the shared controls has no lblL_Moji, so measuring gives 0 and shows no
    // message.
    void measuringWithoutTheLabelGivesZero()
    {
        FakePlatform platform;
        Window bare(QStringLiteral("Other"));
        Output out(platform);
        out.PubObj = &bare;
        QCOMPARE(out.L_Moji(12, QStringLiteral("abc")), 0.0f);
        QVERIFY(platform.messages.empty());
    }

    // Sizes below 8 show a message box titled after the function, quoting the size given, and then
    // throw ProgramEnded.
    void measuringBelowEightPointsEndsTheProgram()
    {
        Target t;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.out.L_Moji(7.5f, QStringLiteral("x")));
        QCOMPARE(t.platform.messages.size(), std::size_t(1));
        QCOMPARE(t.platform.messages[0].text, QStringLiteral("Cz >= 8 です　　　今 Cz = 7.5"));
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Function L_Moji"));
    }

    // The text is drawn first, clamped to 8 points. The failing measurement that follows still
    // reports the unclamped PrintSize of 5.
    void printLineAtFivePointsWritesThenEnds()
    {
        Target t;
        t.out.PrintSize = 5;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.out.PrintLine(0, 0, QStringLiteral("小さい")));
        QCOMPARE(t.lastText().text, QStringLiteral("小さい"));
        QCOMPARE(t.lastText().points, 8.0f);
        QCOMPARE(t.platform.messages.back().text, QStringLiteral("Cz >= 8 です　　　今 Cz = 5"));
    }

    // A negative digit count makes Pround report the count and end the program the same way.
    void roundingMisuseEndsTheProgram()
    {
        FakePlatform platform;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, Pround(platform, 2.5, -1));
        QCOMPARE(platform.messages.back().text, QStringLiteral("Keta = -1"));
        QCOMPARE(platform.messages.back().title, QStringLiteral("Function Pround"));
    }

    // With PubObj unset, line and print calls draw nothing, yet SetPen still updates the Output's
    // own pen fields and L_Moji returns 0.
    void nothingHappensWithoutAnOutputWindow()
    {
        FakePlatform platform;
        Output out(platform);
        out.HorzLine(1, 0, 0, 10);
        out.PrintLine(0, 0, QStringLiteral("x"));
        out.SetPen(0.395f);
        QCOMPARE(out.PenGreen, int16_t(255));
        QCOMPARE(out.L_Moji(10, QStringLiteral("x")), 0.0f);
    }
};

TAVELMO_TEST_MAIN(PenAndTextTest)
#include "test_pen_and_text.moc"

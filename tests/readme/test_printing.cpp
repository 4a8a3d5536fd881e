// Printing a window on the fake machine: the header line, what is hidden and shown around
// the page, the diagnostic pause and a printer that is not there.

#include "test_main.h"
#include "paper/print_window.h"
#include "page_image.h"
#include "readme_fixture.h"
#include "sheet/drill_state.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Colours the header parts are expected to carry, compared as raw values against the colour each
// drawn text records.
constexpr uint32_t kBlue = 0x00FF0000u, kBlack = 0, kRed = 0x000000FFu;

// One expected piece of the printed header line: its text, its colour and the horizontal gap that
// separates it from the end of the piece before.
struct HeaderPart {
    QString text;
    uint32_t colour;
    // Not used for the first part, which headerLine places at the fixed left edge of 1 mm.
    float gapBefore;  // mm after the text before it
};

// Builds the header expected for one print: six parts on either window, plus a seventh red part
// naming the read-me file only when printing from the read-me window. headerLine walks these in
// order to work out where each part must start.
std::vector<HeaderPart> expectedHeader(bool readMe)
{
    std::vector<HeaderPart> parts = {
        {QStringLiteral("Q.Varno"), kBlue, 0},  {QStringLiteral("07/05/01"), kBlue, 2},
        {QStringLiteral("算数 /"), kBlack, 2},  {QStringLiteral(" /"), kBlack, 2},
        {QStringLiteral("Tavelmo_7"), kBlack, 2}, {QStringLiteral("26/12/13"), kBlue, 4},
    };
    if (readMe)
        parts.push_back({QStringLiteral("File Name : Tavelmo_7 の Read_Me"), kRed, 5});
    return parts;
}

// Reads a control's Visible state by name; index picks an element of a control array, and -1 is
// passed on to Window::control unchanged for single controls.
bool visible(Window& w, const char* name, int index = -1)
{
    return w.control(QString::fromLatin1(name), index).Visible();
}

// True if any of the ten lblSousa guide labels, indexes 0 through 9, is visible. The tests use it
// to show the guide is off the page and stays hidden after printing.
bool anyGuideVisible(Window& w)
{
    for (int i = 0; i <= 9; ++i)
        if (visible(w, "lblSousa", i))
            return true;
    return false;
}

// Pixels of the rules' cyan in an area; lines thinner than a pixel come out lighter.
int cyanPixels(const QImage& image, QRect area)
{
    int count = 0;
    // Clip the area to the image so callers can pass rectangles that reach past its edges, like
    // the full-height strips in pageLeavesOutRulesAndGuide.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when green is above 150, blue is within 24 of green and red is at
            // least 60 below green. The loose bounds accept the lighter shade of antialiased thin
            // lines: (0,200,210) counts, (0,200,150) does not.
            count += c.green() > 150 && std::abs(c.green() - c.blue()) < 24 && c.red() < c.green() - 60;
        }
    return count;
}

} // namespace

// Most tests build a Started program on the fake platform, choose the print item, and then check
// what the platform recorded (pages, print calls, messages, clock) together with the texts drawn
// on the window.
class PrintingTest : public QObject {
    Q_OBJECT

    // Prints from the drill window or from the read-me window and returns that window.
    static Window& printFrom(Started& s, bool readMe)
    {
        // The read-me window is opened first so that it becomes the output window, and the
        // reference returned is that window rather than the drill window.
        if (readMe) {
            s.openReadMe();
            Started::click(*s.readMe(), ReadMeItem::Print);
            return *s.readMe();
        }
        Started::click(s.form(), DrillItem::Print);
        return s.form();
    }

private slots:
    void cleanup() { checkNoWindowLeft(); }

    void headerLine_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window: no file name") << false;
        QTest::newRow("read-me window: file name in red") << true;
    }
    void headerLine()
    {
        QFETCH(bool, readMe);
        Started s;
        s.sample();
        // Drawing count of the window that will receive the header; for the read-me window it is
        // read again after opening, because opening draws its 37-line page first.
        std::size_t before = s.form().drawing().size();
        if (readMe) {
            s.openReadMe();
            before = s.readMe()->drawing().size();
            Started::click(*s.readMe(), ReadMeItem::Print);
        } else {
            Started::click(s.form(), DrillItem::Print);
        }
        Window& w = readMe ? *s.readMe() : s.form();
        // Only the texts drawn from index before onward, so the comparison sees the header of this
        // one print and nothing drawn earlier.
        const std::vector<DrawnText> texts = textsFrom(w, before);
        const std::vector<HeaderPart> expected = expectedHeader(readMe);
        QCOMPARE(texts.size(), expected.size());
        // The header starts 1 mm from the left; each later part starts at the end of the part
        // before, measured at 8 points, plus its own gap. The second part, for example, must start
        // at 1 + width of the first + 2.
        double x = 1;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const DrawnText& t = texts[i];
            if (i > 0)
                x += widthMm(8, expected[i - 1].text) + expected[i].gapBefore;
            QCOMPARE(t.text, expected[i].text);
            QCOMPARE(t.colour, expected[i].colour);
            // Every header part is plain text at 8 points.
            QCOMPARE(t.points, 8.0f);
            QVERIFY(!t.bold && !t.underline);
            QVERIFY2(std::abs(t.topLeft.x() - x) < 1e-3, qPrintable(QStringLiteral("%1: %2 vs %3").arg(t.text).arg(t.topLeft.x()).arg(x)));
            // All parts share one top edge at 1 mm, so the header is a single line.
            QVERIFY2(std::abs(t.topLeft.y() - 1) < 1e-4, qPrintable(t.text));
        }
        // The cursor stays where the header left it.
        QCOMPARE(s.program.out.PrintSize, 8.0f);
        // After the header, PrintTop must have moved from 1 to 3 mm.
        QCOMPARE(s.program.out.PrintLeft, 1.0f);
        QVERIFY(std::abs(s.program.out.PrintTop - 3.0f) < 1e-5);
        // PrintNextX is the right end of the last part, where a text continued on the same line
        // would begin.
        QVERIFY(std::abs(s.program.out.PrintNextX - (x + widthMm(8, expected.back().text))) < 1e-3);
    }

    // Each print adds another header to the same drawing instead of clearing it, and the new
    // header sits exactly on top of the earlier one.
    void headerIsWrittenAgainAtTheSamePlace()
    {
        Started s;
        s.sample();
        const std::size_t start = s.form().drawing().size();
        Started::click(s.form(), DrillItem::Print);
        const std::size_t once = s.form().drawing().size();
        Started::click(s.form(), DrillItem::Print);
        const std::vector<DrawnText> first = textsFrom(s.form(), start);
        const std::vector<DrawnText> second = textsFrom(s.form(), once);
        // Texts counted from start include both headers, so there are twice as many as in the
        // second one alone; the second repeats the first text for text and position.
        QCOMPARE(first.size(), 2 * second.size());
        for (std::size_t i = 0; i < second.size(); ++i) {
            QCOMPARE(second[i].text, first[i].text);
            QCOMPARE(second[i].topLeft, first[i].topLeft);
        }
    }

    void controlsAroundTheNormalPrint_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window") << false;
        QTest::newRow("read-me window") << true;
    }
    void controlsAroundTheNormalPrint()
    {
        QFETCH(bool, readMe);
        Started s;
        s.sample();
        QVERIFY(anyGuideVisible(s.form()));
        if (readMe)
            s.openReadMe();
        Window& w = readMe ? *s.readMe() : s.form();
        // Whatever showed the dot before, it stays off the paper.
        w.control(QStringLiteral("lblAN")).setVisible(true);
        Window* target = nullptr;
        // Each flag starts at the value that fails its later check, so a print that never reaches
        // onPrint cannot pass.
        bool rulesAtPrint = true, dotAtPrint = true, guideAtPrint = true, noteAtPrint = true;
        bool drillRulesAtPrint = false;
        // onPrint runs when the platform is asked to print, so the flags record the controls as
        // they are on the page, not before or after printing.
        s.platform.onPrint = [&] {
            target = s.output();
            rulesAtPrint = visible(*target, "Line1") || visible(*target, "Line2");
            // The drill window is checked on its own: printing the read-me window must not hide
            // the drill window's rules.
            drillRulesAtPrint = visible(s.form(), "Line1") && visible(s.form(), "Line2");
            dotAtPrint = visible(*target, "lblAN");
            guideAtPrint = anyGuideVisible(*target);
            noteAtPrint = visible(*target, "lblGamenSize");
        };
        choosePrintItem(w, readMe);
        // By the time of printing, the print item must have made the chosen window the output
        // window.
        QCOMPARE(target, &w);
        QCOMPARE(s.platform.pages.size(), std::size_t(1));
        QVERIFY(!rulesAtPrint);
        QVERIFY(!dotAtPrint);
        QVERIFY(!guideAtPrint);
        QVERIFY(!noteAtPrint);
        QVERIFY(s.platform.messages.empty());
        // Afterwards the rules are back; the dot and the guide stay hidden.
        QVERIFY(visible(w, "Line1") && visible(w, "Line2"));
        QVERIFY(!visible(w, "lblAN"));
        QVERIFY(!anyGuideVisible(w));
        if (readMe) {
            // Printing the read-me page leaves the drill window's guide and rules alone.
            QVERIFY(anyGuideVisible(s.form()));
            QVERIFY(drillRulesAtPrint);
            QVERIFY(visible(s.form(), "Line1") && visible(s.form(), "Line2"));
            // The screen-size note exists only on the read-me window; once printed away it stays
            // hidden.
            QVERIFY(!visible(w, "lblGamenSize"));
        }
    }

    // What the page itself shows: no rule lines, no guide, the header and the sheet.
    void pageLeavesOutRulesAndGuide()
    {
        Started s;
        s.sample();
        Started::click(s.form(), DrillItem::Print);
        QCOMPARE(s.platform.pages.size(), std::size_t(1));
        // The page is rendered at the same pixels per mm as the window, so a position in mm falls
        // on the same pixel in both images.
        const double pxPerMm = s.platform.pagePxPerMm;
        QCOMPARE(pxPerMm, s.form().pxPerMm());
        const QImage page = paintedPage(s.platform.pages[0], pxPerMm);
        // Line2 sits at 204.26 mm; a five-pixel strip around it, full page height, must hold no
        // cyan on paper.
        const int line2 = int(std::lround(204.26 * pxPerMm));
        QCOMPARE(cyanPixels(page, QRect(line2 - 2, 0, 5, page.height())), 0);
        // The top three pixel rows to the left of Line2 must hold no cyan either.
        QCOMPARE(cyanPixels(page, QRect(0, 0, line2, 3)), 0);
        // The same window on screen does show the rules: the colour check above can see them.
        const QImage screen = s.form().clientArea()->grab().toImage();
        // The same strip grabbed from the screen does hold cyan, which shows that cyanPixels can
        // detect the rules at all.
        QVERIFY(cyanPixels(screen, QRect(line2 - 2, 0, 5, screen.height())) > 0);
    }

    void diagnosticModePausesInsteadOfPrinting_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window") << false;
        QTest::newRow("read-me window") << true;
    }
    void diagnosticModePausesInsteadOfPrinting()
    {
        QFETCH(bool, readMe);
        Started s;
        s.sample();
        // With diagnostic mode on, the print item pauses instead of printing.
        Started::click(s.form(), DrillItem::Diagnostic);  // diagnostic mode on: the dot shows
        QVERIFY(s.program.module.DiagMode != 0);
        Window* watched = nullptr;
        bool rulesEverHidden = false, dotEverShown = false;
        int rounds = 0;
        // onEvents runs on each event round of the pause; it notes the first output window seen
        // and whether the rules ever vanished or the dot ever showed meanwhile.
        s.platform.onEvents = [&] {
            Window* w = s.output();
            if (!watched)
                watched = w;
            ++rounds;
            rulesEverHidden |= !visible(*w, "Line1") || !visible(*w, "Line2");
            dotEverShown |= visible(*w, "lblAN");
        };
        const double start = s.platform.clock;
        if (readMe)
            s.openReadMe();
        Window& w = readMe ? *s.readMe() : s.form();
        choosePrintItem(w, readMe);
        QCOMPARE(watched, &w);
        QVERIFY(rounds > 0);
        // No call reaches the platform's print at all.
        QCOMPARE(s.platform.printCalls, 0);
        // On the platform clock the pause lasts at least 5.0 and runs over by less than two event
        // ticks.
        QVERIFY2(s.platform.clock - start >= 5.0, qPrintable(QString::number(s.platform.clock - start)));
        QVERIFY(s.platform.clock - start < 5.0 + 2 * s.platform.tickPerEvents);
        QVERIFY(!rulesEverHidden);
        QVERIFY(!dotEverShown);
        QVERIFY(visible(w, "lblAN"));  // on the read-me window its own copy, as on the drill window
        QVERIFY(visible(w, "Line1") && visible(w, "Line2"));
        QVERIFY(!anyGuideVisible(w));
        // The header is written all the same.
        const DrawnText* last = textAt(w, w.drawing().size() - 1);
        QVERIFY(last);
        // The header is still drawn, so the last text is its final part: the file name on the
        // read-me window, the last blue part on the drill window.
        QCOMPARE(last->text, readMe ? QStringLiteral("File Name : Tavelmo_7 の Read_Me") : QStringLiteral("26/12/13"));
    }

    // The user may go back from the read-me window while its print pauses; the print ends
    // quietly and the drill window is the output window again.
    void readMeClosedDuringThePause_data()
    {
        // 0 uses the back item, 1 closes the window, and 2 closes it and then flushes deferred
        // deletion so the window object is destroyed while the print is still pausing.
        QTest::addColumn<int>("how");
        QTest::newRow("back item") << 0;
        QTest::newRow("close button") << 1;
        QTest::newRow("close button, window deleted at once") << 2;
    }
    void readMeClosedDuringThePause()
    {
        QFETCH(int, how);
        Started s;
        Started::click(s.form(), DrillItem::Diagnostic);
        s.openReadMe();
        QPointer<Window> readMe = s.readMe();
        QVERIFY(readMe);
        const std::size_t drillItems = s.form().drawing().size();
        int rounds = 0;
        s.platform.onEvents = [&] {
            // Acts only once, on the second round, which falls inside the pause; the QPointer
            // check skips the action if the window is already gone.
            if (++rounds != 2 || !readMe)
                return;
            if (how == 0)
                Started::click(*readMe, ReadMeItem::Back);
            else
                readMe->close();
            // Processes pending DeferredDelete events now, so the Window is deleted while the
            // print code is still running.
            if (how == 2)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        Started::click(*readMe, ReadMeItem::Print);
        QVERIFY(rounds >= 2);
        // The read-me object no longer refers to any window.
        QVERIFY(s.program.readme.window() == nullptr);
        QCOMPARE(s.output(), &s.form());
        QVERIFY(s.form().isVisible());
        if (how == 2)
            QVERIFY(readMe.isNull());
        // Nothing of the read-me print lands on the drill window.
        QCOMPARE(s.form().drawing().size(), drillItems);
        QVERIFY(visible(s.form(), "Line1") && visible(s.form(), "Line2"));
        // In cases 0 and 1 the window is deleted later through the event loop, so this waits for
        // the pointer to clear.
        QTRY_VERIFY(readMe.isNull());
    }

    void noPrinterFailsSilently_data()
    {
        QTest::addColumn<bool>("readMe");
        QTest::newRow("drill window") << false;
        QTest::newRow("read-me window") << true;
    }
    void noPrinterFailsSilently()
    {
        QFETCH(bool, readMe);
        Started s;
        s.sample();
        // The fake platform reports no printer: PrintWindow still calls print once, but no page
        // comes out and no message is shown.
        s.platform.printerAvailable = false;
        Window& w = printFrom(s, readMe);
        QCOMPARE(s.platform.printCalls, 1);
        QVERIFY(s.platform.pages.empty());
        QVERIFY(s.platform.messages.empty());
        // The window ends up as after a normal print: rules shown again, dot hidden, header drawn.
        QVERIFY(visible(w, "Line1") && visible(w, "Line2"));
        QVERIFY(!visible(w, "lblAN"));
        const DrawnText* last = textAt(w, w.drawing().size() - 1);
        QVERIFY(last);
        QCOMPARE(last->text, readMe ? QStringLiteral("File Name : Tavelmo_7 の Read_Me") : QStringLiteral("26/12/13"));
    }

    // A window without the controls that printing hides and shows still prints.
    void windowWithoutItsControlsStillPrints()
    {
        // A bare Window with none of the named controls is made the output window directly through
        // PubObj, without a Started program.
        WatchedPlatform platform;
        Output out(platform);
        ModuleState module;
        module.AuthorName = QStringLiteral("A");
        module.VersionDate = QStringLiteral("2007/05/01");
        module.TitleText = QStringLiteral("T");
        Window bare(QStringLiteral("Bare"));
        out.PubObj = &bare;
        // The last argument is the extra header text; it must come out as the last drawn text even
        // though no controls could be hidden or shown.
        PrintWindow(out, module, platform, QStringLiteral("File Name : T の Read_Me"));
        QCOMPARE(platform.pages.size(), std::size_t(1));
        const DrawnText* last = textAt(bare, bare.drawing().size() - 1);
        QVERIFY(last);
        QCOMPARE(last->text, QStringLiteral("File Name : T の Read_Me"));
    }

    void noOutputWindowPrintsNothing()
    {
        WatchedPlatform platform;
        Output out(platform);
        ModuleState module;
        // With PubObj never set there is no output window: PrintWindow does not call print and
        // shows no message.
        PrintWindow(out, module, platform);
        QCOMPARE(platform.printCalls, 0);
        QVERIFY(platform.messages.empty());
    }
};

TAVELMO_TEST_MAIN(PrintingTest)
#include "test_printing.moc"

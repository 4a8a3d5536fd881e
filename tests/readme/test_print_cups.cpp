// Prints through the real print system into the queue that scripts/cups-test-env sets up,
// and reads each page back as the printer received it. With TAVELMO_PRINT_KEEP naming a
// folder, the printed PDFs are kept there to be looked at.

#include "test_main.h"
#include "clicks.h"
#include "print_check.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPrinterInfo>
#include <QtTest>

#include <cmath>

using namespace tav;
using namespace tav::test;

namespace {

// The test queue's printable area starts 12 pt in from the page's top and left edges.
constexpr double kAreaMm = 12 * 25.4 / 72.0;
// How far a place on paper may lie from where the window puts it.
constexpr double kToleranceMm = 0.5;

int completedJobs()
{
    const QString list = runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                             QStringLiteral("-o")});
    return int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

bool queueEmpty()
{
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
}

// The word of that text nearest to a place: the same text may stand in more than one spot.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text, QPointF near = {})
{
    const PdfWord* best = nullptr;
    for (const PdfWord& w : words)
        if (w.text.startsWith(text) &&
            (!best || QLineF(w.mm.topLeft(), near).length() < QLineF(best->mm.topLeft(), near).length()))
            best = &w;
    return best;
}

// What pdfinfo says of a print job: one page, A4, portrait.
void verifyOnePortraitA4(const QString& info)
{
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\n"))), qPrintable(info));
}

} // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT

    // Runs `print`, waits for the job to leave the queue and returns a copy of what the
    // printer received.
    QString printAndCollect(const std::function<void()>& print, const QString& name)
    {
        const int before = completedJobs();
        print();
        const int after = before + 1;
        bool done = false;
        for (int i = 0; i < 600 && !done; ++i) {
            done = completedJobs() >= after && queueEmpty();
            if (!done)
                QTest::qWait(50);
        }
        if (!done)
            return {};
        const QString copy = dir_.filePath(name + QStringLiteral(".pdf"));
        QFile::remove(copy);
        if (!QFile::copy(qEnvironmentVariable("TAVELMO_PRINT_OUT"), copy))
            return {};
        const QString keep = qEnvironmentVariable("TAVELMO_PRINT_KEEP");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            QFile::copy(copy, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        }
        return copy;
    }

    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariable("TAVELMO_PRINT_OUT").isEmpty(),
                 "run under scripts/cups-test-env, which names the queue's output file");
        QVERIFY(dir_.isValid());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("TAVELMO_PRINT_QUEUE"));
    }

    void sheetPrintsAsOneA4PageOfText()
    {
        RealPrinterProgram p;
        chooseMenuItem(p.form(), DrillItem::Sample);
        const ProblemTable& sheet = p.program.drill.state.sheet;
        QVERIFY(sheet.nMondai > 0);
        const QString pdf = printAndCollect([&] { chooseMenuItem(p.form(), DrillItem::Print); }, QStringLiteral("sheet"));
        QVERIFY2(!pdf.isEmpty(), "the job did not reach the queue's file");
        QVERIFY(p.platform.lastPrintResult);

        PrintedPdf page(pdf);
        QString error;
        const QString info = page.info(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        verifyOnePortraitA4(info);
        if (QTest::currentTestFailed())
            return;

        const QString text = squeezed(page.text(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const char* header : {"Q.Varno", "07/05/01", "算数/", "Tavelmo_7", "26/12/13"})
            QVERIFY2(text.contains(QString::fromUtf8(header)), header);
        for (int k = 1; k <= sheet.nMondai; ++k)
            QVERIFY2(text.contains(squeezed(sheet.MondaiText[k])), qPrintable(sheet.MondaiText[k]));
        QVERIFY2(!text.contains(QStringLiteral("答えを入れて")), "the operation guide is on paper");
        QVERIFY2(!text.contains(QStringLiteral("操作")), "the guide's heading is on paper");
        QVERIFY2(!text.contains(QStringLiteral("FileName:")), "the file name belongs to the read-me page only");

        const QString fonts = page.fonts(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("\\s(TrueType|CID TrueType|Type 1|CID Type 0C?)[^\\n]*\\syes\\s"))),
                 qPrintable(fonts));
    }

    // A drawn text, a label and a drawn line: each lands on paper where the window has it,
    // counted from the top-left of the printable area, and text keeps its size.
    void sheetLandsOnPaperAtOneToOne_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("window at its full size") << QSize();
        // The screen the program is made for is smaller than the window, which then shows
        // everything at a smaller scale; paper must not follow.
        QTest::newRow("window shrunk to a 1024 x 768 screen") << QSize(1024, 740);
    }
    void sheetLandsOnPaperAtOneToOne()
    {
        QFETCH(QSize, windowSize);
        RealPrinterProgram p;
        if (windowSize.isValid()) {
            p.form().resize(windowSize);
            QTRY_VERIFY(p.form().zoom() < 0.9);
        } else {
            p.form().setZoom(1.0);
        }
        chooseMenuItem(p.form(), DrillItem::Sample);
        const ProblemTable& sheet = p.program.drill.state.sheet;
        Control& cell = p.form().control(QStringLiteral("lblM"), 1);
        const QString pdf = printAndCollect([&] { chooseMenuItem(p.form(), DrillItem::Print); }, QStringLiteral("sheet-scale"));
        QVERIFY(!pdf.isEmpty());
        PrintedPdf page(pdf);
        QString error;
        const auto words = page.words(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The header's first word: a drawn text at 1 mm, 1 mm in 8-point type.
        const PdfWord* author = findWord(words, QStringLiteral("Q.Varno"));
        QVERIFY(author);
        const double authorWidth = textWidthMm(gothicFont(8), QStringLiteral("Q.Varno"));
        QVERIFY2(std::abs(author->mm.left() - (kAreaMm + 1)) < kToleranceMm, qPrintable(QString::number(author->mm.left())));
        QVERIFY2(std::abs(author->mm.top() - (kAreaMm + 1)) < kToleranceMm, qPrintable(QString::number(author->mm.top())));
        QVERIFY2(std::abs(author->mm.width() - authorWidth) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(author->mm.width()).arg(authorWidth)));

        // Problem 1: a label at its Left and Top, as wide as it measures on the window.
        const QString first = sheet.MondaiText[1].trimmed();
        const PdfWord* problem = findWord(words, first, QPointF(kAreaMm + cell.Left(), kAreaMm + cell.Top()));
        QVERIFY2(problem, qPrintable(first));
        const double blanks = sheet.MondaiText[1].size() - first.size();
        const double blankMm = textWidthMm(cell.font(), QStringLiteral(" "));
        QVERIFY2(std::abs(problem->mm.left() - (kAreaMm + cell.Left() + blanks * blankMm)) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(problem->mm.left()).arg(kAreaMm + cell.Left())));
        QVERIFY2(std::abs(problem->mm.top() - (kAreaMm + cell.Top())) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(problem->mm.top()).arg(kAreaMm + cell.Top())));
        const double cellText = textWidthMm(cell.font(), first);
        QVERIFY2(std::abs(problem->mm.width() - cellText) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(problem->mm.width()).arg(cellText)));

        // The grid's top rule, drawn in green at Yrow(0) from Xcol(0) to Xcol(4).
        const double pxPerMm = 10;
        const QImage image = page.render(pxPerMm, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        auto greenish = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.green() > 180 && c.red() < 160 && c.blue() < 200;
        };
        const int column = int((kAreaMm + (sheet.Xcol[0] + sheet.Xcol[1]) / 2) * pxPerMm);
        int ruleRow = -1;
        for (int y = 0; y < image.height() && ruleRow < 0; ++y)
            if (greenish(column, y))
                ruleRow = y;
        QVERIFY2(ruleRow >= 0, "no grid rule on paper");
        QVERIFY2(std::abs(ruleRow / pxPerMm - (kAreaMm + sheet.Yrow[0])) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ruleRow / pxPerMm).arg(kAreaMm + sheet.Yrow[0])));
        int ruleStart = -1;
        const int row = ruleRow + 1;
        for (int x = 0; x < image.width() && ruleStart < 0; ++x)
            if (greenish(x, row) || greenish(x, ruleRow))
                ruleStart = x;
        QVERIFY2(std::abs(ruleStart / pxPerMm - (kAreaMm + sheet.Xcol[0])) < kToleranceMm,
                 qPrintable(QStringLiteral("%1 vs %2").arg(ruleStart / pxPerMm).arg(kAreaMm + sheet.Xcol[0])));
    }

    // The grid's far end: on a 64-problem sheet the last rule across and the last rule down
    // stand at their millimetres, and meet at the grid's far corner. A small error in the scale
    // shows most there.
    void farCornerOfTheLargestGridOnPaper()
    {
        RealPrinterProgram p;
        p.form().setZoom(1.0);
        clickOption(p.form(), "optTyp", 1);
        clickOption(p.form(), "optLevel", 4);
        if (QTest::currentTestFailed())
            return;
        const ProblemTable& sheet = p.program.drill.state.sheet;
        QCOMPARE(int(sheet.nMondai), 64);
        const QString pdf = printAndCollect([&] { chooseMenuItem(p.form(), DrillItem::Print); }, QStringLiteral("sheet-64"));
        QVERIFY2(!pdf.isEmpty(), "the job did not reach the queue's file");
        QString error;
        constexpr double pxPerMm = 20;
        const QImage image = PrintedPdf(pdf).render(pxPerMm, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        auto greenish = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                return false;
            const QColor c = image.pixelColor(x, y);
            return c.green() > 180 && c.red() < 160 && c.blue() < 200;
        };
        // The middle of the green band that a line crossing (x, y) along `step` makes, searched
        // within 2 mm either side of the place, in pixels from it; NaN if there is none.
        auto bandCentre = [&](QPoint from, QPoint step) {
            int first = -1, last = -1;
            for (int i = 0; i <= int(4 * pxPerMm); ++i) {
                const QPoint at = from + i * step;
                if (greenish(at.x(), at.y())) {
                    if (first < 0)
                        first = i;
                    last = i;
                } else if (first >= 0) {
                    break;
                }
            }
            return first < 0 ? qQNaN() : (first + last) / 2.0 - 2 * pxPerMm;
        };
        const int rows = sheet.nMondai / 4;
        const double right = kAreaMm + sheet.Xcol[4], bottom = kAreaMm + sheet.Yrow[rows];
        const auto px = [&](double mm) { return int(std::lround(mm * pxPerMm)); };

        // The last rule across, in the middle of the last cell, and the last rule down, in the
        // middle of the last row.
        const double midX = kAreaMm + (sheet.Xcol[3] + sheet.Xcol[4]) / 2;
        const double midY = kAreaMm + (sheet.Yrow[rows - 1] + sheet.Yrow[rows]) / 2;
        const double across = bandCentre(QPoint(px(midX), px(bottom - 2)), QPoint(0, 1));
        const double down = bandCentre(QPoint(px(right - 2), px(midY)), QPoint(1, 0));
        QVERIFY2(!std::isnan(across) && !std::isnan(down), "the last rules are not where the grid ends");
        const double acrossMm = (px(bottom) + across) / pxPerMm, downMm = (px(right) + down) / pxPerMm;
        QVERIFY2(std::abs(acrossMm - bottom) <= 0.2, qPrintable(QStringLiteral("last rule across at %1 mm, not %2").arg(acrossMm).arg(bottom)));
        QVERIFY2(std::abs(downMm - right) <= 0.2, qPrintable(QStringLiteral("last rule down at %1 mm, not %2").arg(downMm).arg(right)));

        // The corner: the rule across runs on to the rule down and ends there, and the rule down
        // ends on the rule across.
        const int cornerY = px(acrossMm), cornerX = px(downMm);
        int endX = px(midX);
        while (greenish(endX + 1, cornerY))
            ++endX;
        int endY = px(midY);
        while (greenish(cornerX, endY + 1))
            ++endY;
        // A rule's end may lie past the corner by half its own width, an eighth of a millimetre.
        constexpr double kEndMm = 0.2 + 0.15;
        QVERIFY2(std::abs(endX / pxPerMm - right) <= kEndMm,
                 qPrintable(QStringLiteral("rule across ends at %1 mm, the grid at %2").arg(endX / pxPerMm).arg(right)));
        QVERIFY2(std::abs(endY / pxPerMm - bottom) <= kEndMm,
                 qPrintable(QStringLiteral("rule down ends at %1 mm, the grid at %2").arg(endY / pxPerMm).arg(bottom)));
        qInfo("far corner on paper at %.2f, %.2f mm; the grid's at %.2f, %.2f mm; ends at %.2f, %.2f mm", downMm, acrossMm,
              right, bottom, endX / pxPerMm, endY / pxPerMm);
    }

    void readMePagePrintsWithItsFileName()
    {
        RealPrinterProgram p;
        chooseMenuItem(p.form(), DrillItem::ReadMe);
        Window* readMe = p.program.readme.window();
        QVERIFY(readMe);
        QVERIFY(QTest::qWaitForWindowExposed(readMe));
        const QString pdf = printAndCollect([&] { chooseMenuItem(*readMe, ReadMeItem::Print); }, QStringLiteral("readme"));
        QVERIFY2(!pdf.isEmpty(), "the job did not reach the queue's file");
        QVERIFY(p.platform.lastPrintResult);

        PrintedPdf page(pdf);
        QString error;
        const QString info = page.info(&error);
        verifyOnePortraitA4(info);
        if (QTest::currentTestFailed())
            return;
        const QString text = squeezed(page.text(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const char* expected : {"Q.Varno", "07/05/01", "Tavelmo_7", "FileName:Tavelmo_7のRead_Me",
                                     "パソコン上で算数の勉強をするプログラムと", "e-mail:tavelmo-support@example.org"})
            QVERIFY2(text.contains(squeezed(QString::fromUtf8(expected))), expected);
        QVERIFY2(!text.contains(QStringLiteral("画面の領域")), "the screen-size note is on paper");

        // The page's first line: a drawn text with its top 8 mm down and its left 10 mm in.
        const auto words = page.words(&error);
        const PdfWord* line1 = findWord(words, QStringLiteral("パソコン"));
        QVERIFY(line1);
        QVERIFY2(std::abs(line1->mm.left() - (kAreaMm + 10)) < kToleranceMm, qPrintable(QString::number(line1->mm.left())));
        QVERIFY2(std::abs(line1->mm.top() - (kAreaMm + 8)) < kToleranceMm, qPrintable(QString::number(line1->mm.top())));
    }
};

TAVELMO_TEST_MAIN(PrintCupsTest)
#include "test_print_cups.moc"

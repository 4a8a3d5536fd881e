// The answer code on worksheets written by the real program: a QR code reader (zbarimg) reads
// it off the rendered page as the answers of the sheet's key, in order; it lies on empty
// paper under the grid's right-hand column, clear of every word, line and frame of the sheet,
// with its quiet zone; and nothing else on the sheet or on its key changes.

#include "printed_pdf.h"
#include "program_run.h"

#include <QFile>
#include <QImage>
#include <QtTest>

using namespace tav::test;

namespace {

constexpr double kDpi = 150;
constexpr double kMmPerPx = 25.4 / kDpi;
constexpr double kInsetMm = 12 * 25.4 / 72.0;
constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
// The light border a reader needs around the symbol, in modules.
constexpr int kQuietModules = 4;
// Below this, a phone held over a printed sheet starts to miss modules.
constexpr double kSmallestModuleMm = 0.4;

// One page of a PDF file as pixels at kDpi, kept in stem.png for the code reader too.
QImage pageImage(const QString& pdf, int page, const QString& stem)
{
    QString error;
    const QImage image = PrintedPdf(pdf).pageImage(page, kDpi, &error).convertToFormat(QImage::Format_RGB32);
    if (!error.isEmpty() || !image.save(stem + QStringLiteral(".png")))
        return {};
    return image;
}

// The answers of a key page as the code writes them: "1:8 2:12 ... 16:96...4".
QString keyAsCode(const QString& layoutText, int* problems)
{
    static const QRegularExpression answered(QStringLiteral(
        "\\d+ ?[＋－×÷] ?\\d+(?: ?[＋－×÷] ?\\d+)? ?＝ ?(\\d+)(?: ?… ?(\\d+))?"));
    QStringList entries;
    for (auto it = answered.globalMatch(layoutText); it.hasNext();) {
        const auto m = it.next();
        QString entry = QStringLiteral("%1:%2").arg(entries.size() + 1).arg(m.captured(1));
        if (m.hasCaptured(2))
            entry += QStringLiteral("...") + m.captured(2);
        entries << entry;
    }
    *problems = int(entries.size());
    return entries.join(QLatin1Char(' '));
}

// What a QR code reader reads on a page picture; null when it finds no code.
QString decoded(const QString& png)
{
    QString error;
    const QString read = runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                              QStringLiteral("-Sqrcode.enable"), png},
                                 &error);
    if (!error.isEmpty())
        return {};
    return read.chopped(read.endsWith(QLatin1Char('\n')) ? 1 : 0);
}

// The smallest rectangle around every pixel in which two pictures differ.
QRect differences(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x])
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

bool allWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// Where the grid's vertical lines cross a page picture, in millimetres from the page's left
// edge, left to right: the columns of pixels that hold a run of ink (the grid is green) longer
// than any letter or frame of a sheet (the shortest grid, four rows, is 56 mm high; the type's
// frame some 30 mm).
std::vector<double> gridLines(const QImage& page)
{
    const int longRun = int(45 / kMmPerPx);
    std::vector<double> lines;
    int first = -1;
    for (int x = 0; x <= page.width(); ++x) {
        bool line = false;
        for (int y = 0, run = 0; x < page.width() && y < page.height() && !line; ++y) {
            run = page.pixel(x, y) != qRgb(255, 255, 255) ? run + 1 : 0;
            line = run >= longRun;
        }
        if (line && first < 0)
            first = x;
        if (!line && first >= 0) {
            lines.push_back((first + x) / 2.0 * kMmPerPx);
            first = -1;
        }
    }
    return lines;
}

QRectF toMm(const QRect& px) { return QRectF(px.x() * kMmPerPx, px.y() * kMmPerPx, px.width() * kMmPerPx, px.height() * kMmPerPx); }

} // namespace

class AnswerCodeTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ProgramRunner program_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY2(program_.ready(), "TAVELMO_BINARY names no program");
        QVERIFY(dir_.isValid());
    }

    // Every type, the largest sheets (64 problems, three-digit quotients with remainders)
    // among them, and a sheet with a name in its box.
    void codeReadsAsTheKeyAndTouchesNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("addition level 1") << 1 << 1 << QString();
        QTest::newRow("addition level 4") << 1 << 4 << QString();
        QTest::newRow("subtraction level 2") << 2 << 2 << QString();
        QTest::newRow("multiplication level 3") << 3 << 3 << QString();
        QTest::newRow("division level 4") << 4 << 4 << QString();
        QTest::newRow("with remainder level 1") << 5 << 1 << QString();
        QTest::newRow("with remainder level 4") << 5 << 4 << QString();
        QTest::newRow("compound") << 6 << 0 << QString();
        QTest::newRow("multiplication level 4 with a name") << 3 << 4 << QStringLiteral("山田 花子");
    }
    void codeReadsAsTheKeyAndTouchesNothing()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(QString, name);
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QStringList args{QStringLiteral("--type"), QString::number(type), QStringLiteral("--seed"), QStringLiteral("19"),
                         QStringLiteral("--answers")};
        if (level > 0)
            args << QStringLiteral("--level") << QString::number(level);
        if (!name.isEmpty()) {
            QFile list(path(row + QStringLiteral(".txt")));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(name.toUtf8() + '\n');
            args << QStringLiteral("--names") << list.fileName();
        }
        // The same sheet with its code and without: the only difference is the code.
        const QString coded = path(row + QStringLiteral("-coded.pdf")), bare = path(row + QStringLiteral("-bare.pdf"));
        for (const auto& [file, extra] : {std::pair{coded, QStringList{QStringLiteral("--answer-code")}}, std::pair{bare, QStringList{}}}) {
            const Run r = program_.run(args + extra + QStringList{QStringLiteral("--output"), file});
            QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
        }

        // The reader reads the key's answers in order.
        int problems = 0;
        QString error;
        const QString key = keyAsCode(PrintedPdf(coded).text(&error, 2), &problems);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(problems, type == 6 ? 16 : 16 * level);
        const QImage sheet = pageImage(coded, 1, path(row + QStringLiteral("-sheet")));
        QVERIFY(!sheet.isNull());
        QCOMPARE(decoded(path(row + QStringLiteral("-sheet.png"))), key);

        // The key itself carries no code and is the key printed without one.
        const QImage codedKey = pageImage(coded, 2, path(row + QStringLiteral("-key")));
        const QImage bareKey = pageImage(bare, 2, path(row + QStringLiteral("-bare-key")));
        QVERIFY(!codedKey.isNull() && codedKey == bareKey);
        QVERIFY(decoded(path(row + QStringLiteral("-key.png"))).isNull());

        // The symbol is where the two sheets differ; its finder's top edge is seven modules.
        const QImage bareSheet = pageImage(bare, 1, path(row + QStringLiteral("-bare-sheet")));
        QCOMPARE(bareSheet.size(), sheet.size());
        const QRect symbol = differences(sheet, bareSheet);
        QVERIFY(!symbol.isEmpty());
        // (A module's edge may fall inside a pixel, which then comes out grey.)
        auto dark = [&](int x) { return qGray(sheet.pixel(x, symbol.top() + 1)) < 128; };
        int x = symbol.left();
        while (x <= symbol.right() && !dark(x))
            ++x;
        const int finderLeft = x;
        while (x <= symbol.right() && dark(x))
            ++x;
        const double modulePx = (x - finderLeft) / 7.0;
        QVERIFY2(modulePx * kMmPerPx >= kSmallestModuleMm, qPrintable(QStringLiteral("modules of %1 mm").arg(modulePx * kMmPerPx)));
        const int quiet = int(std::ceil(kQuietModules * modulePx));
        const QRect code = symbol.adjusted(-quiet, -quiet, quiet, quiet);
        const QRectF codeMm = toMm(code);

        // Under the grid's right-hand column, between its two lines, where a teacher looks for it.
        const std::vector<double> lines = gridLines(bareSheet);
        QCOMPARE(int(lines.size()), 5);
        const QRectF symbolMm = toMm(symbol);
        QVERIFY2(symbolMm.left() > lines[3] && symbolMm.right() < lines[4],
                 qPrintable(QStringLiteral("code from %1 to %2 mm across, the right-hand column from %3 to %4 mm")
                                .arg(symbolMm.left()).arg(symbolMm.right()).arg(lines[3]).arg(lines[4])));

        // On the paper a printer prints, on paper that is otherwise empty there: no line,
        // frame or letter of the sheet under it, and no word's box reaching into it.
        const QRectF printable(kInsetMm, kInsetMm, kPageWidthMm - 2 * kInsetMm, kPageHeightMm - 2 * kInsetMm);
        QVERIFY2(printable.contains(codeMm), qPrintable(QStringLiteral("code at %1,%2 to %3,%4 mm").arg(codeMm.left()).arg(codeMm.top())
                                                             .arg(codeMm.right()).arg(codeMm.bottom())));
        QVERIFY(allWhite(bareSheet, code));
        const std::vector<PdfWord> words = PrintedPdf(coded).words(&error, 1);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(words.size() >= size_t(problems));
        for (const PdfWord& w : words)
            QVERIFY2(!w.mm.intersects(codeMm), qPrintable(QStringLiteral("%1 at %2,%3 mm").arg(w.text).arg(w.mm.left()).arg(w.mm.top())));
        if (!name.isEmpty())
            QVERIFY(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return name.startsWith(w.text); }));
    }

    // Several sheets in one file: each sheet's code reads as its own key, not another's.
    void eachSheetItsOwnCode()
    {
        constexpr int kSheets = 3;
        const QString file = path(QStringLiteral("class.pdf"));
        const Run r = program_.run({QStringLiteral("--type"), QStringLiteral("4"), QStringLiteral("--level"), QStringLiteral("2"),
                                    QStringLiteral("--sheets"), QString::number(kSheets), QStringLiteral("--answers"),
                                    QStringLiteral("--answer-code"), QStringLiteral("--output"), file});
        QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
        QStringList codes;
        for (int s = 0; s < kSheets; ++s) {
            int problems = 0;
            QString error;
            const QString key = keyAsCode(PrintedPdf(file).text(&error, 2 * s + 2), &problems);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(problems, 32);
            const QString stem = path(QStringLiteral("class-%1").arg(s + 1));
            QVERIFY(!pageImage(file, 2 * s + 1, stem).isNull());
            QCOMPARE(decoded(stem + QStringLiteral(".png")), key);
            codes << key;
        }
        codes.removeDuplicates();
        QCOMPARE(int(codes.size()), kSheets);
    }

    // Without the option no page has a code.
    void noCodeUnlessAsked()
    {
        const QString file = path(QStringLiteral("plain.pdf"));
        const Run r = program_.run({QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("3"),
                                    QStringLiteral("--output"), file});
        QCOMPARE(r.status, 0);
        QVERIFY(!pageImage(file, 1, path(QStringLiteral("plain"))).isNull());
        QVERIFY(decoded(path(QStringLiteral("plain.png"))).isNull());
    }
};

QTEST_GUILESS_MAIN(AnswerCodeTest)
#include "test_answer_code.moc"

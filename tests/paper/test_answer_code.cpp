// The answer code on worksheets written by the real program: a QR code reader (zbarimg) reads
// it off the rendered page as the answers of the sheet's key, in order; it lies on empty
// paper, clear of every word, line and frame of the sheet, with its quiet zone; and nothing
// else on the sheet or on its key changes.

#include "print_check.h"

#include <QFile>
#include <QImage>
#include <QProcess>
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

struct Run {
    int status = -1;
    QByteArray out, err;
};

Run runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// One page of a PDF file as pixels at kDpi.
QImage pageImage(const QString& pdf, int page, const QString& stem)
{
    const QString p = QString::number(page);
    const Run r = runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                                          QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                                                          QStringLiteral("-singlefile"), pdf, stem});
    if (r.status != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The words of one page with their boxes in millimetres from the page's top-left corner.
std::vector<PdfWord> pageWords(const QString& pdf, int page)
{
    const QString p = QString::number(page);
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"), p,
                                                               pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double kMmPerPt = 25.4 / 72.0;
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPt,
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kMmPerPt)});
    }
    return words;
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
    const Run r = runProgram(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                         QStringLiteral("-Sqrcode.enable"), png});
    if (r.status != 0)
        return {};
    return QString::fromUtf8(r.out).chopped(r.out.endsWith('\n') ? 1 : 0);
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

QRectF toMm(const QRect& px) { return QRectF(px.x() * kMmPerPx, px.y() * kMmPerPx, px.width() * kMmPerPx, px.height() * kMmPerPx); }

} // namespace

class AnswerCodeTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QTemporaryDir runtime_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The program with no display and no print scheduler, as a teacher's batch job runs it.
    Run tavelmo(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/tavelmo/cups.sock"));
        return runProgram(qEnvironmentVariable("TAVELMO_BINARY"), args, env);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("TAVELMO_BINARY")).isExecutable(), "TAVELMO_BINARY names no program");
        QVERIFY(dir_.isValid());
        QVERIFY(runtime_.isValid());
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
            const Run r = tavelmo(args + extra + QStringList{QStringLiteral("--output"), file});
            QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
        }

        // The reader reads the key's answers in order.
        int problems = 0;
        const QString key = keyAsCode(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                                                                           QStringLiteral("-l"), QStringLiteral("2"), coded, QStringLiteral("-")}),
                                      &problems);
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

        // On the paper a printer prints, on paper that is otherwise empty there: no line,
        // frame or letter of the sheet under it, and no word's box reaching into it.
        const QRectF printable(kInsetMm, kInsetMm, kPageWidthMm - 2 * kInsetMm, kPageHeightMm - 2 * kInsetMm);
        QVERIFY2(printable.contains(codeMm), qPrintable(QStringLiteral("code at %1,%2 to %3,%4 mm").arg(codeMm.left()).arg(codeMm.top())
                                                             .arg(codeMm.right()).arg(codeMm.bottom())));
        QVERIFY(allWhite(bareSheet, code));
        const std::vector<PdfWord> words = pageWords(coded, 1);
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
        const Run r = tavelmo({QStringLiteral("--type"), QStringLiteral("4"), QStringLiteral("--level"), QStringLiteral("2"),
                               QStringLiteral("--sheets"), QString::number(kSheets), QStringLiteral("--answers"),
                               QStringLiteral("--answer-code"), QStringLiteral("--output"), file});
        QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
        QStringList codes;
        for (int s = 0; s < kSheets; ++s) {
            const QString keyPage = QString::number(2 * s + 2);
            int problems = 0;
            const QString key = keyAsCode(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), keyPage,
                                                                               QStringLiteral("-l"), keyPage, file, QStringLiteral("-")}),
                                          &problems);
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
        const Run r = tavelmo({QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("3"),
                               QStringLiteral("--output"), file});
        QCOMPARE(r.status, 0);
        QVERIFY(!pageImage(file, 1, path(QStringLiteral("plain"))).isNull());
        QVERIFY(decoded(path(QStringLiteral("plain.png"))).isNull());
    }
};

QTEST_GUILESS_MAIN(AnswerCodeTest)
#include "test_answer_code.moc"

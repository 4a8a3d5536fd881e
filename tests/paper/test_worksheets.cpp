// Worksheet files written by the real program from its command line, read back with poppler's
// tools: every problem of every page within its type's and level's bounds, every answer of a
// key right by arithmetic, seeds, names in the name box, a run stopped by a signal leaving the
// old file as it was, and every wrong argument refused with exit status 2, one line naming it,
// and no file written or changed.

#include "product.h"
#include "test_main.h"
#include "paper/names.h"
#include "printed_pdf.h"
#include "program_run.h"
#include "sheet_checks.h"
#include "ui/control.h"
#include "ui/units.h"
#include "ui/window.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tav::test;

namespace {

// A4 in points, and where the window's top-left corner lands on the page.
constexpr double kInsetMm = 12 * 25.4 / 72.0;
constexpr double kToleranceMm = 0.5;
// The name box: Left Xcol(3), just above the grid's top edge, 2295 x 435 twips.
constexpr double kBoxLeftMm = 151, kBoxWidthMm = 2295 / 1440.0 * 25.4, kBoxHeightMm = 435 / 1440.0 * 25.4;
// The room the name keeps clear inside the box's edges, so that it never touches the frame,
// and the name's size before it shrinks.
constexpr double kNameMarginMm = 1.5;
constexpr float kNamePoints = 14.25f;
constexpr double kGridTopMm = 50;

// One problem as read from a page: its numbers and operators, and the answer when shown.
struct ReadProblem {
    int a = 0, b = 0, c = 0;
    QString op1, op2;  // op2 empty for a problem of one operation
    int answer = -1, remainder = -1;
    bool operator==(const ReadProblem& o) const
    {
        return a == o.a && b == o.b && c == o.c && op1 == o.op1 && op2 == o.op2;
    }
};

using Page = std::vector<ReadProblem>;

int apply(int x, const QString& op, int y)
{
    if (op == QStringLiteral("＋")) return x + y;
    if (op == QStringLiteral("－")) return x - y;
    if (op == QStringLiteral("×")) return x * y;
    return y != 0 && x % y == 0 ? x / y : -1000;  // an inexact division is never right
}

// The value of a compound problem: × and ÷ before ＋ and －.
int compoundValue(const ReadProblem& p)
{
    const bool firstBinds = p.op1 == QStringLiteral("×") || p.op1 == QStringLiteral("÷");
    return firstBinds ? apply(apply(p.a, p.op1, p.b), p.op2, p.c) : apply(p.a, p.op1, apply(p.b, p.op2, p.c));
}

std::vector<Page> problemsByPage(const QString& layoutText)
{
    static const QRegularExpression problem(QStringLiteral(
        "(\\d+) ?([＋－×÷]) ?(\\d+)(?: ?([＋－×÷]) ?(\\d+))? ?＝(?: ?(\\d+))?(?: ?… ?(\\d+))?"));
    std::vector<Page> pages;
    for (const QString& text : layoutText.split(QLatin1Char('\f'))) {
        if (text.trimmed().isEmpty())
            continue;
        Page page;
        for (auto it = problem.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            ReadProblem p;
            p.a = m.captured(1).toInt();
            p.op1 = m.captured(2);
            p.b = m.captured(3).toInt();
            p.op2 = m.captured(4);
            p.c = m.captured(5).toInt();
            if (m.hasCaptured(6))
                p.answer = m.captured(6).toInt();
            if (m.hasCaptured(7))
                p.remainder = m.captured(7).toInt();
            page.push_back(p);
        }
        pages.push_back(page);
    }
    return pages;
}

QString problemList(const std::vector<Page>& pages)
{
    QStringList out;
    for (const Page& page : pages)
        for (const ReadProblem& p : page)
            out << QStringLiteral("%1%2%3%4%5").arg(p.a).arg(p.op1).arg(p.b).arg(p.op2).arg(p.c);
    return out.join(QLatin1Char(','));
}

// Checks one bare sheet against its type and level; the message says what was wrong.
QString checkSheet(const Page& page, int type, int level)
{
    const int expected = type == 6 ? 16 : 16 * level;
    if (int(page.size()) != expected)
        return QStringLiteral("%1 problems instead of %2").arg(page.size()).arg(expected);
    const std::set<Pair> pairs = candidatePairs(type == 5 ? 4 : type, type == 6 ? 1 : level);
    std::set<std::tuple<int, int, int, QString, QString>> seen;
    std::map<QString, int> forms;
    for (const ReadProblem& p : page) {
        const QString text = QStringLiteral("%1 %2 %3 %4 %5").arg(p.a).arg(p.op1).arg(p.b).arg(p.op2).arg(p.c);
        if (p.answer >= 0)
            return text + QStringLiteral(": a bare sheet shows an answer");
        if (!seen.insert({p.a, p.b, p.c, p.op1, p.op2}).second)
            return text + QStringLiteral(": shown twice");
        if (type <= 5 && (p.op1 != operatorText(type) || !p.op2.isEmpty()))
            return text + QStringLiteral(": not a problem of this type");
        if (type <= 4 && !pairs.count({p.a, p.b}))
            return text + QStringLiteral(": outside the bounds");
        if (type == 5) {
            bool drawn = false;
            for (int r = 1; r <= 9; ++r)
                drawn = drawn || pairs.count({p.a - r, p.b});
            if (!drawn)
                return text + QStringLiteral(": no division of the level plus a remainder of 1 to 9");
        }
        if (type == 6) {
            if (p.op2.isEmpty())
                return text + QStringLiteral(": not compound");
            ++forms[p.op1 + p.op2];
            const bool firstBinds = p.op1 == QStringLiteral("×") || p.op1 == QStringLiteral("÷");
            const int x = firstBinds ? p.a : p.b, y = firstBinds ? p.b : p.c;
            const QString op = firstBinds ? p.op1 : p.op2;
            if (op == QStringLiteral("×") && (x < 2 || y < 2 || x * y > 10))
                return text + QStringLiteral(": product part outside 2..9 and at most 10");
            if (op == QStringLiteral("÷") && (y < 2 || y > 9 || x % y != 0 || x / y < 2 || x / y > 9))
                return text + QStringLiteral(": quotient part not exact within 2..9");
            if (compoundValue(p) < 1)
                return text + QStringLiteral(": answer below 1");
        }
    }
    if (type == 6)
        for (const auto& [form, count] : forms)
            if (count != 2)
                return QStringLiteral("form %1 occurs %2 times").arg(form).arg(count);
    return {};
}

// Checks a key page against the sheet before it: the same problems, each answer right.
QString checkKey(const Page& key, const Page& sheet, int type)
{
    if (key.size() != sheet.size())
        return QStringLiteral("%1 problems on the key, %2 on the sheet").arg(key.size()).arg(sheet.size());
    for (size_t k = 0; k < key.size(); ++k) {
        const ReadProblem& p = key[k];
        const QString text = QStringLiteral("%1 %2 %3 %4 %5 = %6").arg(p.a).arg(p.op1).arg(p.b).arg(p.op2).arg(p.c).arg(p.answer);
        if (!(p == sheet[k]))
            return text + QStringLiteral(": not the sheet's problem %1").arg(k + 1);
        if (type == 5) {
            if (p.b == 0 || p.answer != p.a / p.b || p.remainder != p.a % p.b)
                return text + QStringLiteral(" … %1: wrong quotient or remainder").arg(p.remainder);
        } else {
            const int right = p.op2.isEmpty() ? apply(p.a, p.op1, p.b) : compoundValue(p);
            if (p.answer != right || p.remainder >= 0)
                return text + QStringLiteral(": wrong, the answer is %1").arg(right);
        }
    }
    return {};
}

// The largest file that a process holds open inside a folder (the temporary file beside a
// target, or the target itself): its size, or -1 when it holds none there, and its name.
qint64 largestOpenFileIn(qint64 pid, const QString& folder, QString* name)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QString inFolder = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    qint64 largest = -1;
    // An unnamed temporary file reads as "FOLDER/#inode (deleted)": a link to nowhere.
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds + QLatin1Char('/') + fd);
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        struct stat file {};
        const QString path = length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
        if (path.startsWith(inFolder) && ::stat(link.constData(), &file) == 0 && file.st_size > largest) {
            largest = file.st_size;
            *name = path.mid(inFolder.size());
        }
    }
    return largest;
}

} // namespace

class WorksheetsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ProgramRunner program_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The program run in the test's folder, or in another.
    Run run(const QStringList& args, const QString& workDir = QString()) const
    {
        return program_.run(args, workDir.isEmpty() ? dir_.path() : workDir);
    }

    // Runs the program for a file and returns its problems page by page. A run that fails or
    // says anything on standard error, or a file that cannot be read back, fails the test
    // here; the caller returns on QTest::currentTestFailed() before comparing anything.
    std::vector<Page> writeAndRead(const QStringList& args, const QString& file)
    {
        QFile::remove(path(file));
        const QStringList all = args + QStringList{QStringLiteral("--output"), file};
        const Run r = run(all);
        QString failure;
        if (r.status != 0 || !r.err.isEmpty()) {
            failure = QStringLiteral("tavelmo %1: status %2, stderr: %3")
                          .arg(all.join(QLatin1Char(' ')))
                          .arg(r.status)
                          .arg(QString::fromUtf8(r.err).trimmed());
        } else {
            const QString text = PrintedPdf(path(file)).text(&failure);
            if (failure.isEmpty())
                return problemsByPage(text);
        }
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        return {};
    }

    QString names(const QString& file, const QByteArray& content)
    {
        QFile f(path(file));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            return {};
        return f.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(program_.ready(), "TAVELMO_BINARY names no program");
        QVERIFY(dir_.isValid());
    }

    // Sheets of every type and their keys: page count and size, one embedded font, every
    // problem within its bounds, every key answer right, and no two sheets alike.
    void sheetsAndKeysReadBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::newRow("addition level 1") << 1 << 1;
        QTest::newRow("subtraction level 4") << 2 << 4;
        QTest::newRow("multiplication level 3") << 3 << 3;
        QTest::newRow("division level 4") << 4 << 4;
        QTest::newRow("with remainder level 2") << 5 << 2;
        QTest::newRow("with remainder level 4") << 5 << 4;
        QTest::newRow("compound") << 6 << 0;
    }
    void sheetsAndKeysReadBack()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        constexpr int kSheets = 3;
        QStringList args{QStringLiteral("--type"), QString::number(type), QStringLiteral("--sheets"),
                         QString::number(kSheets), QStringLiteral("--answers")};
        if (level > 0)
            args << QStringLiteral("--level") << QString::number(level);
        const QString file = QStringLiteral("type%1.pdf").arg(type);
        const std::vector<Page> pages = writeAndRead(args, file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(pages.size()), 2 * kSheets);

        PrintedPdf pdf(path(file));
        QString error;
        const QString info = pdf.info(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(2 * kSheets))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        const QStringList fonts = pdf.fonts(&error).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(fonts.size(), 1);
        QVERIFY2(fonts[0].contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s"))), qPrintable(fonts[0]));

        std::set<QString> distinct;
        for (int s = 0; s < kSheets; ++s) {
            const Page& sheet = pages[2 * s];
            const QString sheetProblem = checkSheet(sheet, type, level);
            QVERIFY2(sheetProblem.isEmpty(), qPrintable(QStringLiteral("sheet %1: ").arg(s + 1) + sheetProblem));
            const QString keyProblem = checkKey(pages[2 * s + 1], sheet, type);
            QVERIFY2(keyProblem.isEmpty(), qPrintable(QStringLiteral("key %1: ").arg(s + 1) + keyProblem));
            distinct.insert(problemList({sheet}));
        }
        QCOMPARE(int(distinct.size()), kSheets);
    }

    // A bare sheet lands where the printed window puts it: problem 1 at its label's place,
    // and no key page without --answers.
    void sheetLandsWhereThePrintedWindowPutsIt()
    {
        const QString file = QStringLiteral("place.pdf");
        const std::vector<Page> pages = writeAndRead({QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--level"),
                                                      QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("5")},
                                                     file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(pages.size()), 1);
        QCOMPARE(int(pages[0].size()), 16);
        QString error;
        const auto words = PrintedPdf(path(file)).words(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const ReadProblem& first = pages[0][0];
        const QString text = QStringLiteral("%1＋%2＝").arg(first.a).arg(first.b);
        // Level 1: the label is 4 mm into its cell and 5 mm below the grid's top edge; one-digit
        // addends need no leading blank.
        const QPointF label(kInsetMm + 10 + 4, kInsetMm + kGridTopMm + 6 - 1);
        const PdfWord* found = nullptr;
        for (const PdfWord& w : words)
            if (w.text == text && QLineF(w.mm.topLeft(), label).length() < 3)
                found = &w;
        QVERIFY2(found, qPrintable(text));
        QVERIFY2(std::abs(found->mm.left() - label.x()) < kToleranceMm, qPrintable(QString::number(found->mm.left())));
        QVERIFY2(std::abs(found->mm.top() - label.y()) < kToleranceMm, qPrintable(QString::number(found->mm.top())));
        for (const char* header : {"Q.Varno", "Tavelmo_7"})
            QVERIFY2(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == QLatin1String(header); }),
                     header);
    }

    void sameSeedSameSheets()
    {
        const QStringList args{QStringLiteral("--type"), QStringLiteral("4"), QStringLiteral("--level"), QStringLiteral("2"),
                               QStringLiteral("--sheets"), QStringLiteral("2")};
        const QString a = problemList(writeAndRead(args + QStringList{QStringLiteral("--seed"), QStringLiteral("42")}, QStringLiteral("a.pdf")));
        const QString b = problemList(writeAndRead(args + QStringList{QStringLiteral("--seed"), QStringLiteral("42")}, QStringLiteral("b.pdf")));
        const QString other = problemList(writeAndRead(args + QStringList{QStringLiteral("--seed"), QStringLiteral("43")}, QStringLiteral("c.pdf")));
        const QString negative = problemList(writeAndRead(args + QStringList{QStringLiteral("--seed=-42")}, QStringLiteral("d.pdf")));
        const QString unseeded1 = problemList(writeAndRead(args, QStringLiteral("e.pdf")));
        const QString unseeded2 = problemList(writeAndRead(args, QStringLiteral("f.pdf")));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!a.isEmpty());
        QCOMPARE(b, a);
        QVERIFY(other != a);
        QVERIFY(negative != a);
        QVERIFY(unseeded1 != unseeded2);
    }

    // One sheet per name, blank lines skipped, the name inside the box's margin above the grid
    // and today's date above it; a name too long for the box shrinks, and is cut with "…" when
    // even the smallest size does not fit. The key keeps the name.
    void namesInTheBox()
    {
        const QString fits = QStringLiteral("山田 花子");
        const QString shrinks = QStringLiteral("小鳥遊ひなたのぞみさん");
        const QString cut = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処");
        const QString list = names(QStringLiteral("class.txt"),
                                   "\xEF\xBB\xBF" + fits.toUtf8() + "\r\n\r\n  \n" + shrinks.toUtf8() + "\n" + cut.toUtf8() +
                                       "\n\n");
        QVERIFY(!list.isEmpty());
        const QString file = QStringLiteral("names.pdf");
        const std::vector<Page> pages = writeAndRead({QStringLiteral("--type"), QStringLiteral("3"), QStringLiteral("--level"),
                                                      QStringLiteral("4"), QStringLiteral("--names"), list, QStringLiteral("--answers")},
                                                     file);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(pages.size()), 6);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        const QRectF box(kInsetMm + kBoxLeftMm, kInsetMm + kGridTopMm - kBoxHeightMm, kBoxWidthMm, kBoxHeightMm);
        const QRectF inner = box.adjusted(kNameMarginMm, 0, -kNameMarginMm, 0);
        const QString expected[] = {fits, shrinks, cut};
        for (int page = 1; page <= 6; ++page) {
            QString error;
            const std::vector<PdfWord> words = PrintedPdf(path(file)).words(&error, page);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The words of the name's band: all of them inside the box.
            QString name;
            const PdfWord* date = nullptr;
            for (const PdfWord& w : words) {
                const bool inBand = w.mm.center().y() > box.top() && w.mm.center().y() < box.bottom() && w.mm.center().x() > 140;
                if (inBand) {
                    QVERIFY2(w.mm.left() >= inner.left() - 0.1 && w.mm.right() <= inner.right() + 0.1 && w.mm.bottom() <= box.bottom() + 0.1,
                             qPrintable(QStringLiteral("page %1: %2 at %3..%4 mm, inside the box's margin %5..%6").arg(page).arg(w.text)
                                            .arg(w.mm.left()).arg(w.mm.right()).arg(inner.left()).arg(inner.right())));
                    name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
                }
                if (w.text == today)
                    date = &w;
            }
            const QString& want = expected[(page - 1) / 2];
            if (want == cut) {
                QVERIFY2(name.endsWith(QStringLiteral("…")) && name.size() > 5 && want.startsWith(name.chopped(1)),
                         qPrintable(name));
            } else {
                QCOMPARE(name, want);
            }
            QVERIFY2(date, qPrintable(QStringLiteral("page %1 has no date %2").arg(page).arg(today)));
            QVERIFY2(date->mm.bottom() <= box.top() + 0.1 && std::abs(date->mm.left() - box.left()) < kToleranceMm,
                     qPrintable(QStringLiteral("date at %1, %2").arg(date->mm.left()).arg(date->mm.bottom())));
        }
        // The names' sheets are checked like any other.
        for (int s = 0; s < 3; ++s) {
            QVERIFY2(checkSheet(pages[2 * s], 3, 4).isEmpty(), qPrintable(checkSheet(pages[2 * s], 3, 4)));
            QVERIFY2(checkKey(pages[2 * s + 1], pages[2 * s], 3).isEmpty(), qPrintable(checkKey(pages[2 * s + 1], pages[2 * s], 3)));
        }
    }

    // A class list saved by a Japanese spreadsheet program: Shift_JIS with CR LF line ends and
    // Windows' own kanji (髙, 﨑), one sheet a name.
    void namesInShiftJis()
    {
        const QString list = names(QStringLiteral("sjis.txt"), "\x8E\x52\x93\x63\x89\xD4\x8E\x71\r\n\xFB\xFC\x8B\xB4\xFA\xB1\x8E\x71\r\n");
        QVERIFY(!list.isEmpty());
        const QString file = QStringLiteral("sjis.pdf");
        QCOMPARE(int(writeAndRead({QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("1"),
                                   QStringLiteral("--names"), list},
                                  file)
                         .size()),
                 2);
        QString error;
        const QStringList pages = PrintedPdf(path(file)).text(&error).split(QLatin1Char('\f'));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(pages[0].contains(QStringLiteral("山田花子")));
        QVERIFY(pages[1].contains(QStringLiteral("髙橋﨑子")));
    }

    // "-" writes the file to standard output, for a print command; nothing lands in the folder.
    void outputToStandardOutput()
    {
        QTemporaryDir work;
        const Run r = run({QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--sheets"), QStringLiteral("2"),
                           QStringLiteral("--output"), QStringLiteral("-")},
                          work.path());
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(r.out.startsWith("%PDF-"));
        QVERIFY(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        const QString copy = path(QStringLiteral("stdout.pdf"));
        QFile f(copy);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.out);
        f.close();
        QString error;
        const std::vector<Page> pages = problemsByPage(PrintedPdf(copy).text(&error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(int(pages.size()), 2);
        QVERIFY2(checkSheet(pages[1], 6, 0).isEmpty(), qPrintable(checkSheet(pages[1], 6, 0)));
    }

    // A run that fails on the way (here the file may not grow past 20 kB, as on a full disk)
    // ends with status 1 and one line naming the output with the system's own words, and
    // leaves the older file as it was and nothing beside it.
    void failedRunSaysWhy()
    {
        QTemporaryDir work;
        const QString target = work.filePath(QStringLiteral("class.pdf"));
        const QByteArray old = "an older worksheet file";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        QProcess p;
        program_.prepare(p, work.path());
        p.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit small{};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 20000;
            ::setrlimit(RLIMIT_FSIZE, &small);
        });
        p.start(ProgramRunner::binary(), {QStringLiteral("--type"), QStringLiteral("5"), QStringLiteral("--level"), QStringLiteral("4"),
                                          QStringLiteral("--sheets"), QStringLiteral("20"), QStringLiteral("--output"), target});
        const Run r = finish(p);
        QCOMPARE(r.status, 1);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        for (const QString& part : {QStringLiteral("tavelmo: --output \"%1\": ").arg(target), QStringLiteral("書き込みの途中"),
                                    QString::fromLocal8Bit(std::strerror(EFBIG))})
            QVERIFY2(err.contains(part), qPrintable(QStringLiteral("%1 does not say %2").arg(err.trimmed(), part)));
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("class.pdf")});
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }

    // An existing file is replaced whole, and no temporary file is left beside it.
    void existingFileReplacedWhole()
    {
        QTemporaryDir work;
        const QString target = work.filePath(QStringLiteral("class.pdf"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        const Run r = run({QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("1"),
                           QStringLiteral("--output"), target},
                          work.path());
        QCOMPARE(r.status, 0);
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("class.pdf")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("%PDF-"));
    }

    // A run stopped by a signal part-way through leaves the file it was to replace byte for
    // byte, and nothing beside it: also where the pages go to a named temporary file, as on a
    // file system without unnamed ones.
    void killedRunKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("namedTemporary");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGTERM, named temporary file") << int(SIGTERM) << true;
        QTest::newRow("SIGINT, named temporary file") << int(SIGINT) << true;
        // The terminal closed while the run writes.
        QTest::newRow("SIGHUP, named temporary file") << int(SIGHUP) << true;
    }
    void killedRunKeepsTheOldFile()
    {
        QFETCH(int, signal);
        QFETCH(bool, namedTemporary);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString target = work.filePath(QStringLiteral("class.pdf"));
        const QByteArray old = "%PDF-1.4\nan older worksheet file\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        QProcess p;
        program_.prepare(p, work.path());
        if (namedTemporary) {
            const QString shim = qEnvironmentVariable("TAVELMO_NO_UNNAMED_FILES");
            QVERIFY2(QFileInfo::exists(shim), "TAVELMO_NO_UNNAMED_FILES names no library");
            QProcessEnvironment env = p.processEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), shim);
            // A sanitized program would refuse a library loaded ahead of its runtime.
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
            p.setProcessEnvironment(env);
        }
        // A job started in the background inherits SIGINT ignored, and so may the test: the
        // program must meet each signal as it does when started from a terminal.
        p.setChildProcessModifier([] {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
        });
        // 2,000 pages, some 7 MB: the signal comes once 256 KiB are written, far from the end.
        constexpr qint64 kWrittenBeforeSignal = 256 * 1024;
        p.start(ProgramRunner::binary(),
                {QStringLiteral("--type"), QStringLiteral("5"), QStringLiteral("--level"), QStringLiteral("4"),
                 QStringLiteral("--sheets"), QStringLiteral("1000"), QStringLiteral("--answers"), QStringLiteral("--output"), target});
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        qint64 written = -1;
        QString writtenTo;
        QElapsedTimer clock;
        clock.start();
        while (p.state() == QProcess::Running && written < kWrittenBeforeSignal && clock.elapsed() < 120000) {
            written = largestOpenFileIn(p.processId(), work.path(), &writtenTo);
            p.waitForFinished(5);
        }
        const bool midRun = p.state() == QProcess::Running && written >= kWrittenBeforeSignal;
        if (p.state() == QProcess::Running)
            ::kill(pid_t(p.processId()), signal);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("the program went on after the signal");
        }
        QVERIFY2(midRun, qPrintable(QStringLiteral("no signal mid-run: %1 bytes written, status %2, stderr: %3")
                                        .arg(written).arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()))));
        if (namedTemporary)
            QVERIFY2(writtenTo.startsWith(QStringLiteral("class.pdf.")), qPrintable(QStringLiteral("written to %1").arg(writtenTo)));
        // Ended by that signal, as a caller expects, and not by a crash on the way out.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(p.exitCode(), signal);
        const QStringList left = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(left.join(QStringLiteral(", ")), QStringLiteral("class.pdf"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        QVERIFY2(now == old, qPrintable(QStringLiteral("the old file of %1 bytes became %2 bytes").arg(old.size()).arg(now.size())));
    }

    // A name too long for the box whose characters lie beyond the Basic Multilingual Plane
    // (two UTF-16 units each) is cut between characters, never inside one, and what is left
    // and the "…" fit inside the box's margins. Half a pair measures as wide as the whole
    // character here, so the cut can stop on one only when it runs down to the last unit:
    // a box too narrow for one character and the "…".
    void longNameCutBetweenCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("boxMm");
        const QString yoshi = QStringLiteral("\U00020BB7");  // 𠮷, as in 𠮷田
        const QString shikaru = QStringLiteral("\U00020B9F");  // 𠮟, which the font has
        const struct {
            const char* what;
            QString name;
        } names[] = {
            {"all beyond the plane", yoshi.repeated(40)},
            {"in the font", shikaru.repeated(40)},
            {"one unit before each", (QStringLiteral("山") + yoshi).repeated(20)},
            {"three units first", QStringLiteral("小鳥遊") + yoshi.repeated(40)},
            {"narrow letters between", (yoshi + QStringLiteral("ab")).repeated(20)},
        };
        for (const auto& n : names) {
            QTest::addRow("%s, name box", n.what) << n.name << kBoxWidthMm;
            if (n.name.front().isHighSurrogate())
                QTest::addRow("%s, box for less than one", n.what) << n.name << 8.0;
        }
    }
    void longNameCutBetweenCharacters()
    {
        QFETCH(QString, name);
        QFETCH(double, boxMm);
        tav::Window form(QStringLiteral("frmNames"));
        tav::ControlSpec setup;
        setup.kind = tav::ControlKind::TextBox;
        setup.name = QStringLiteral("txtName");
        setup.width = float(boxMm);
        setup.height = float(kBoxHeightMm);
        setup.centred = true;
        tav::Control& box = form.add(setup);
        tav::WriteNameInBox(box, name, kNamePoints);
        const QString shown = box.Text();
        QStringList lastUnits;
        for (const QChar unit : shown.right(2))
            lastUnits << QString::number(unit.unicode(), 16);
        QVERIFY2(shown.isValidUtf16(), qPrintable(QStringLiteral("not valid UTF-16, ends in %1").arg(lastUnits.join(QLatin1Char(' ')))));
        QVERIFY2(shown.endsWith(QStringLiteral("…")) && name.startsWith(shown.chopped(1)), qPrintable(shown));
        const double width = tav::textWidthMm(tav::gothicFont(box.FontSize()), shown);
        QVERIFY2(width <= boxMm - 2 * kNameMarginMm + 0.01,
                 qPrintable(QStringLiteral("%1 (%2 mm) in a box of %3 mm").arg(shown).arg(width).arg(boxMm)));
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        const QStringList options{QStringLiteral("使い方"), QStringLiteral("--type"), QStringLiteral("--level"),
                                  QStringLiteral("--sheets"), QStringLiteral("--answers"), QStringLiteral("--answer-code"), QStringLiteral("--names"),
                                  QStringLiteral("--seed"), QStringLiteral("--output"), QStringLiteral("--version"),
                                  QStringLiteral("足し算"), QStringLiteral("標準出力")};
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << options;
        QTest::newRow("help wins over a wrong value") << QStringList{QStringLiteral("--type"), QStringLiteral("9"), QStringLiteral("--help")}
                                                      << options;
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << QStringList{QStringLiteral("tavelmo " TAVELMO_VERSION)};
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const auto before = snapshot(dir_.path());
        const Run r = run(args);
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        const QString out = QString::fromUtf8(r.out);
        for (const QString& e : expected)
            QVERIFY2(out.contains(e), qPrintable(e));
        QVERIFY(snapshot(dir_.path()) == before);
    }

    // Each wrong argument: status 2, one line on standard error naming the option and the
    // value, nothing on standard output, and no file written or changed, not even the target.
    void wrongArgumentsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("named");
        auto row = [](const char* name, QStringList args, QStringList named) {
            QTest::newRow(name) << args << named;
        };
        const QString out = QStringLiteral("old.pdf");
        const QString O = QStringLiteral("--output");
        row("no type", {QStringLiteral("--level"), QStringLiteral("1"), O, out}, {QStringLiteral("--type")});
        row("type 0", {QStringLiteral("--type"), QStringLiteral("0"), QStringLiteral("--level"), QStringLiteral("1"), O, out},
            {QStringLiteral("--type"), QStringLiteral("\"0\"")});
        row("type 7", {QStringLiteral("--type=7"), QStringLiteral("--level"), QStringLiteral("1"), O, out},
            {QStringLiteral("--type"), QStringLiteral("\"7\"")});
        row("type not a number", {QStringLiteral("--type"), QStringLiteral("two"), O, out}, {QStringLiteral("--type"), QStringLiteral("\"two\"")});
        row("type with a sign", {QStringLiteral("--type"), QStringLiteral("+1"), QStringLiteral("--level"), QStringLiteral("1"), O, out},
            {QStringLiteral("--type"), QStringLiteral("\"+1\"")});
        row("level 5", {QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--level"), QStringLiteral("5"), O, out},
            {QStringLiteral("--level"), QStringLiteral("\"5\"")});
        row("level 0", {QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--level"), QStringLiteral("0"), O, out},
            {QStringLiteral("--level"), QStringLiteral("\"0\"")});
        row("no level", {QStringLiteral("--type"), QStringLiteral("3"), O, out}, {QStringLiteral("--level")});
        row("level for type 6", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--level"), QStringLiteral("2"), O, out},
            {QStringLiteral("--level"), QStringLiteral("\"2\"")});
        row("sheets 0", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--sheets"), QStringLiteral("0"), O, out},
            {QStringLiteral("--sheets"), QStringLiteral("\"0\"")});
        row("sheets 1001", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--sheets"), QStringLiteral("1001"), O, out},
            {QStringLiteral("--sheets"), QStringLiteral("\"1001\"")});
        row("sheets with names", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--sheets"), QStringLiteral("2"),
                                  QStringLiteral("--names"), QStringLiteral("good.txt"), O, out},
            {QStringLiteral("--sheets"), QStringLiteral("\"2\""), QStringLiteral("--names")});
        row("seed not a number", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--seed"), QStringLiteral("abc"), O, out},
            {QStringLiteral("--seed"), QStringLiteral("\"abc\"")});
        row("seed with a fraction", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--seed"), QStringLiteral("1.5"), O, out},
            {QStringLiteral("--seed"), QStringLiteral("\"1.5\"")});
        row("seed too large", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--seed"),
                               QStringLiteral("99999999999999999999"), O, out},
            {QStringLiteral("--seed"), QStringLiteral("\"99999999999999999999\"")});
        row("names file missing", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("nobody.txt"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"nobody.txt\"")});
        row("names file not text", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("utf16.txt"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"utf16.txt\""), QStringLiteral("UTF-8")});
        row("names file without a name", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("blank.txt"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"blank.txt\"")});
        row("names file with more names than sheets allowed",
            {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("1001.txt"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"1001.txt\""), QStringLiteral("名前が 1000 を超えています (1001)")});
        row("names file is a folder", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("sub"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"sub\"")});
        row("names from an endless device", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--names"), QStringLiteral("/dev/zero"), O, out},
            {QStringLiteral("--names"), QStringLiteral("\"/dev/zero\"")});
        row("no output", {QStringLiteral("--type"), QStringLiteral("6")}, {QStringLiteral("--output")});
        row("output folder missing", {QStringLiteral("--type"), QStringLiteral("6"), O, QStringLiteral("no/such/folder/x.pdf")},
            {QStringLiteral("--output"), QStringLiteral("\"no/such/folder/x.pdf\"")});
        row("output folder cannot be written", {QStringLiteral("--type"), QStringLiteral("6"), O, QStringLiteral("/proc/x.pdf")},
            {QStringLiteral("--output"), QStringLiteral("\"/proc/x.pdf\"")});
        row("output is a folder", {QStringLiteral("--type"), QStringLiteral("6"), O, QStringLiteral("sub")},
            {QStringLiteral("--output"), QStringLiteral("\"sub\"")});
        row("output empty", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--output=")},
            {QStringLiteral("--output"), QStringLiteral("\"\"")});
        row("output without its value", {QStringLiteral("--type"), QStringLiteral("6"), O}, {QStringLiteral("--output")});
        row("unknown option", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--colour"), QStringLiteral("red"), O, out},
            {QStringLiteral("--colour")});
        row("worksheet window with other options", {QStringLiteral("--worksheet-window"), QStringLiteral("--type"), QStringLiteral("6"), O, out},
            {QStringLiteral("--worksheet-window")});
        row("stray argument", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("extra"), O, out}, {QStringLiteral("extra")});
        row("single dash", {QStringLiteral("-type"), QStringLiteral("6"), O, out}, {QStringLiteral("-type")});
        row("switch with a value", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--answers=yes"), O, out},
            {QStringLiteral("--answers"), QStringLiteral("\"yes\"")});
        row("answer code with a value", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--answer-code=1"), O, out},
            {QStringLiteral("--answer-code"), QStringLiteral("\"1\"")});
        row("option given twice", {QStringLiteral("--type"), QStringLiteral("6"), QStringLiteral("--type"), QStringLiteral("1"), O, out},
            {QStringLiteral("--type"), QStringLiteral("\"1\"")});
    }
    void wrongArgumentsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, named);
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("sub")));
        auto write = [&work](const char* name, const QByteArray& bytes) {
            QFile f(work.filePath(QString::fromLatin1(name)));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write("old.pdf", "an older worksheet file"));
        QVERIFY(write("good.txt", "山田\n"));
        QVERIFY(write("utf16.txt", QByteArray("\xFF\xFE\x71\x5C\x30\x75\x0A\x00", 8)));  // 山田 in UTF-16
        QVERIFY(write("blank.txt", "\n  \r\n\n"));
        QByteArray many;
        for (int i = 1; i <= 1001; ++i)
            many += "児童" + QByteArray::number(i) + '\n';
        QVERIFY(write("1001.txt", many));
        const auto before = snapshot(work.path());

        const Run r = run(args, work.path());
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.isEmpty(), r.out.constData());
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        QVERIFY2(err.startsWith(QStringLiteral("tavelmo: ")), qPrintable(err));
        for (const QString& n : named)
            QVERIFY2(err.contains(n), qPrintable(QStringLiteral("%1 does not name %2").arg(err.trimmed(), n)));
        QVERIFY2(snapshot(work.path()) == before, "a file was written or changed");
    }
};

TAVELMO_TEST_MAIN(WorksheetsTest)
#include "test_worksheets.moc"

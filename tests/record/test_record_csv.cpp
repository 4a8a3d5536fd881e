/*
 * Checks that sheet records go out to CSV and come back in unchanged. RecordsToCsv writes a byte
 * order mark, CRLF rows and a header from RecordCsvHeaders. RecordsFromCsv returns a
 * RecordCsvReading: its refused text rejects a whole file, skippedRows and skipped report single
 * rows it left out, and records holds the rest. Parsed records are merged into an SqlRecordStore,
 * the file is handed to Python's csv module and to LibreOffice, and WeakProblems and ChartSummary
 * are checked on hand-made sheets.
 */
#include "record_fixture.h"
#include "record/record_csv.h"
#include "record/record_queries.h"
#include "record/sql_record_store.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace tav;
using tav::test::sampleRecord;

namespace {

// Thirty ordinary records, two in three named (n % 3 nonzero), then four names that start with a
// formula sign, a minus or a quote, or hold a comma and quotes: 34 records, so the file has 35
// rows with the header.
QList<SheetRecord> month()
{
    QList<SheetRecord> records;
    for (int n = 0; n < 30; ++n)
        records << sampleRecord(n, n % 3 ? QStringLiteral("山田 はなこ") : QString());
    // Names a spreadsheet could take for formulas, or that need quoting.
    records << sampleRecord(31, QStringLiteral("=HYPERLINK(\"x\")")) << sampleRecord(32, QStringLiteral("-たろう"))
            << sampleRecord(33, QStringLiteral("a,b \"c\"")) << sampleRecord(34, QStringLiteral("'=既に引用"));
    return records;
}

// The first line RecordsToCsv is expected to write: the three byte order mark bytes, the headers
// joined by commas, and CRLF. Callers drop the mark with mid(3).
QByteArray header() { return QByteArray("\xEF\xBB\xBF") + RecordCsvHeaders().join(QLatin1Char(',')).toUtf8() + "\r\n"; }

} // namespace

class RecordCsvTest : public QObject {
    Q_OBJECT

private slots:
    void exportThenImportGivesTheSameRecords()
    {
        const QList<SheetRecord> records = month();
        const QByteArray csv = RecordsToCsv(records);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.contains("\r\n"));
        // Looks only for the name unquoted right after a comma; the equality below then shows that
        // whatever the export does to such a name, the import undoes it.
        QVERIFY2(!csv.contains(",=HYPERLINK"), "a name must not reach a spreadsheet as a formula");
        const RecordCsvReading reading = RecordsFromCsv(csv);
        QCOMPARE(reading.refused, QString());
        QCOMPARE(reading.skippedRows, 0);
        QCOMPARE(reading.records, records);

        QTemporaryDir dir;
        SqlRecordStore store(dir.filePath("record.sqlite"));
        // merge counts the records it adds: all 34 the first time, then none for a second parse of
        // the same bytes, whose ids match those already kept.
        QCOMPARE(store.merge(reading.records), int(records.size()));
        QCOMPARE(store.merge(RecordsFromCsv(csv).records), 0);
        QCOMPARE(Selected(store.all(), {}).size(), records.size());
    }

    // The file as Python's csv module and LibreOffice read it: the Japanese intact.
    void otherProgramsReadTheFile_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("python csv") << "python";
        QTest::newRow("LibreOffice") << "soffice";
    }
    void otherProgramsReadTheFile()
    {
        QFETCH(QString, reader);
        QTemporaryDir dir;
        const QString csvPath = dir.filePath("kiroku.csv");
        QFile file(csvPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RecordsToCsv(month()));
        file.close();
        QString firstRow;
        QString name;
        if (reader == "python") {
            QProcess p;
            // newline='' keeps line breaks inside quoted cells, and utf-8-sig drops the byte order
            // mark, which would otherwise cling to the first header. rows[2] is sampleRecord(1):
            // named 山田 はなこ since 1 % 3 is nonzero, with one miss, k = 0, giving 3＋1＝ and answer 0
            // + 1 + 4 = 5.
            p.start("python3", {"-c", "import csv,sys\n"
                                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                                      "print(len(rows));print('|'.join(rows[0]));print(rows[2][1]);print(rows[2][9].replace('\\n','/'))",
                                csvPath});
            QVERIFY(p.waitForFinished(60000));
            const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
            QCOMPARE(lines.value(0), QString::number(month().size() + 1));
            firstRow = lines.value(1);
            name = lines.value(2);
            QCOMPARE(lines.value(3), QStringLiteral("3＋1＝5"));
        } else {
            // A missing soffice fails the test where CI is "true" and only skips it elsewhere.
            const QString soffice = QStandardPaths::findExecutable("soffice");
            if (soffice.isEmpty()) {
                if (qEnvironmentVariable("CI") == "true")
                    QFAIL("soffice is not installed (scripts/install-deps installs it)");
                QSKIP("soffice is not installed");
            }
            // Read as UTF-8 CSV and written back as a spreadsheet's text export.
            QProcess p;
            p.setWorkingDirectory(dir.path());
            // The profile inside the temporary directory keeps this run off the user's own
            // LibreOffice profile. The export is tab-separated, hence the tab splits below.
            p.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--infilter=CSV:44,34,76,1",
                              "--convert-to", "txt:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", dir.filePath("out"), csvPath});
            QVERIFY(p.waitForFinished(180000));
            QFile out(dir.filePath("out/kiroku.txt"));
            QVERIFY2(out.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
            const QStringList rows = QString::fromUtf8(out.readAll()).split(QStringLiteral("\n"));
            // trimmed drops the CR left by splitting on LF alone; quotes around text cells are
            // removed and tabs become | to match the joined headers.
            firstRow = rows.value(0).trimmed().remove('"').replace('\t', '|');
            // Splitting on every LF works only because records 0 and 1 have at most one miss, so
            // no quoted line break comes before this third line.
            name = rows.value(2).section('\t', 1, 1).remove('"');
        }
        QCOMPARE(firstRow, RecordCsvHeaders().join('|'));
        QCOMPARE(name, QStringLiteral("山田 はなこ"));
    }

    // Each case pairs a file that must be refused whole with a fragment the refusal text must
    // contain; the column cases edit only the header of a valid one-record file.
    void badFilesAreRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const QByteArray good = RecordsToCsv({sampleRecord(1)});
        QByteArray missing = good;
        missing.replace(",記録ID", QByteArray());
        QByteArray extra = good;
        extra.replace(",記録ID", ",記録ID,メモ");
        QStringEncoder sjis("Shift_JIS");
        QByteArray shiftJis = sjis.encode(QString::fromUtf8(good.mid(3)));
        QTest::newRow("a column missing") << missing << QStringLiteral("ない列: 記録ID");
        QTest::newRow("a column too many") << extra << QStringLiteral("余分な列: メモ");
        if (!sjis.isValid() || shiftJis == good.mid(3))  // without a converter: bytes that are no UTF-8
            shiftJis = QByteArray("\x93\xfa\x8e\x9e,\x96\xbc\x91\x4f\r\n");
        QTest::newRow("Shift_JIS from an old spreadsheet") << shiftJis << QStringLiteral("UTF-8");
        // The open quote follows a valid record, so the refusal must drop that record as well.
        QTest::newRow("a quote never closed") << good + "\"abc,1\r\n" << QStringLiteral("閉じていません");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("空");
        QTest::newRow("another program's CSV") << QByteArray("name,score\r\nA,3\r\n") << QStringLiteral("見出し");
        // With no header at all, the expected 大きすぎ means size is judged before the header is
        // looked at.
        QTest::newRow("100 MB") << QByteArray(100 * 1024 * 1024, 'a') << QStringLiteral("大きすぎ");
    }
    void badFilesAreRefusedWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        const RecordCsvReading reading = RecordsFromCsv(bytes);
        QVERIFY2(reading.refused.contains(said), qPrintable(reading.refused));
        QVERIFY(reading.records.isEmpty());
    }

    // Rows that cannot be read are left out and said in one line; the others are read.
    void badRowsAreSkippedAndSaid_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("said");
        QTest::newRow("a word for the score") << QByteArray("2026/12/01 07:00:00,,足し算,1,16,40.00,2.50,よい,0.00,,x1")
                                              << QStringLiteral("数でない");
        QTest::newRow("a type that is none") << QByteArray("2026/12/01 07:00:00,,掛け算九九,1,16,40.00,2.50,100,0.00,,x2")
                                             << QStringLiteral("種類");
        QTest::newRow("a date that is none") << QByteArray("きのう,,足し算,1,16,40.00,2.50,100,0.00,,x3") << QStringLiteral("日時");
        QTest::newRow("a column short") << QByteArray("2026/12/01 07:00:00,,足し算,1,16,40.00,2.50,100,0.00,x4")
                                        << QStringLiteral("列の数");
        QTest::newRow("a level the type lacks") << QByteArray("2026/12/01 07:00:00,,複合計算,2,16,40.00,2.50,100,0.00,,x5")
                                                << QStringLiteral("レベル");
    }
    // The bad row follows the header and two good records, so it is row 4 with the header counted
    // as row 1.
    void badRowsAreSkippedAndSaid()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, said);
        const QByteArray good = RecordsToCsv({sampleRecord(1), sampleRecord(2)});
        const RecordCsvReading reading = RecordsFromCsv(good + row + "\r\n");
        QCOMPARE(reading.refused, QString());
        QCOMPARE(reading.records.size(), 2);
        QCOMPARE(reading.skippedRows, 1);
        QVERIFY2(reading.skipped.contains(QStringLiteral("4 行目")) && reading.skipped.contains(said), qPrintable(reading.skipped));
    }

    // What a spreadsheet writes back after the teacher saved it: no seconds, no byte order mark.
    void readsASpreadsheetsRewrite()
    {
        // Header without the mark, a date without seconds or leading zeros, fewer decimals, and
        // two misses in one quoted cell split by a bare LF while the row ends in CRLF. Each miss
        // splits after its ＝: 3＋5＝9 gives 3＋5＝ and 9.
        const QByteArray csv = header().mid(3) + "2026/12/1 7:05,けんた,足し算,2,32,80.5,2.52,94,3.1,\"3＋5＝9\n12－4＝7\",abc\r\n";
        const RecordCsvReading reading = RecordsFromCsv(csv);
        QCOMPARE(reading.refused, QString());
        QCOMPARE(reading.records.size(), 1);
        const SheetRecord& r = reading.records[0];
        QCOMPARE(r.finished, QDateTime(QDate(2026, 12, 1), QTime(7, 5)));
        QCOMPARE(r.misses, (QList<MissedProblem>{{QStringLiteral("3＋5＝"), QStringLiteral("9")}, {QStringLiteral("12－4＝"), QStringLiteral("7")}}));
        QCOMPARE(r.child, QStringLiteral("けんた"));
    }

    void weakProblemsAndTheSummary()
    {
        QList<SheetRecord> sheets;
        // secondsPerProblem falls 4.00, 3.50, 3.00, 2.50, and the three before the latest average
        // 3.50, which gives 1.00 faster. The last sheet, sampleRecord(3), has 64 problems and 3
        // misses, so its score is 100 - 300 / 64 = 96 in integer arithmetic.
        for (int n = 0; n < 4; ++n) {
            SheetRecord r = sampleRecord(n);
            r.secondsPerProblem = 4.0 - n * 0.5;
            r.misses = {{QStringLiteral("7×8＝"), QStringLiteral("54")}};
            if (n % 2)
                r.misses.append({QStringLiteral("6×7＝"), QStringLiteral("48")});
            sheets << r;
        }
        // 7×8＝ is missed on every sheet and 6×7＝ on sheets 1 and 3. Counts of 3 and 2, not 4 and
        // 2, show that only the last three sheets, n = 1 to 3, are counted.
        const QList<WeakProblem> weak = WeakProblems(sheets, 3);
        QCOMPARE(weak.size(), 2);
        QCOMPARE(weak[0].problem, QStringLiteral("7×8＝"));
        QCOMPARE(weak[0].times, 3);
        QCOMPARE(weak[1].times, 2);
        // 2.50 against the mean of 4.00, 3.50 and 3.00.
        QCOMPARE(ChartSummary(sheets), QStringLiteral("最新の 1問 計算時間は 2.50 秒、点数は %1 点。その前の 3 枚の平均より 1.00 秒 速くなりました")
                                           .arg(sheets.last().score));
        QCOMPARE(ChartSummary({}), QStringLiteral("まだ記録がありません"));
    }
};

QTEST_GUILESS_MAIN(RecordCsvTest)
#include "test_record_csv.moc"

#include "app/record_chart.h"
#include "app/record_window.h"
#include "output/control_names.h"
#include "record/record_csv.h"
#include "record/sql_record_store.h"
#include "sheet/problem_forms.h"
#include "../record/record_fixture.h"
#include "program_run.h"
#include "record/record_queries.h"
#include "test_main.h"
#include "test_program.h"

#include <QFile>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace tav;
using namespace tav::test;

namespace {

// A drill of a type and level taken to its end: the first pass with the given problems wrong
// (one too high), then each wrong one corrected. Answers come two seconds apart.
struct RecordedDrill {
    explicit RecordedDrill(RecordStore& store) : t(1, true, &store) {}

    ProblemTable& sheet() { return t.sheet(); }
    int iM() { return t.program.drill.state.iM; }
    bool remainder(int k) { return FormOf(sheet().at(Field::Code, k)).remainder; }
    QString rem(int line) { return t.control("lblRem", line).Caption(); }

    void answer(int k, bool right)
    {
        clock += 2;
        t.platform.clock = clock;
        const int off = right ? 0 : 1;
        t.type("txtK", QString::number(sheet().at(Field::Ans, k) + off));
        if (remainder(k))
            t.type("txtA", QString::number(sheet().at(Field::Amari, k) + off));
    }
    QString typedWrong(int k)
    {
        QString typed = QString::number(sheet().at(Field::Ans, k) + 1);
        if (remainder(k))
            typed += QStringLiteral(" …") + QString::number(sheet().at(Field::Amari, k) + 1);
        return typed;
    }
    void firstPass(const QList<int>& wrong)
    {
        for (int k = 1; k <= sheet().nMondai; ++k)
            answer(k, !wrong.contains(k));
    }
    void correct()
    {
        for (int guard = 0; t.control("txtK").Visible() && guard < 100; ++guard)
            answer(iM(), true);
    }
    void run(int type, int level, const QList<int>& wrong)
    {
        choose(t, type, level);
        firstPass(wrong);
        correct();
    }

    TestProgram t;
    double clock = 1000;
};

// The real program run as a batch job, on a data folder (and so a record) of its own.
Run runOnData(const ProgramRunner& runner, const QString& data, const QStringList& args)
{
    QProcess p;
    runner.prepare(p);
    QProcessEnvironment env = p.processEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    p.setProcessEnvironment(env);
    p.start(ProgramRunner::binary(), args);
    return finish(p);
}

// The number at the end of a result line, as the window shows it.
double shownNumber(const QString& line) { return line.section(QLatin1Char('='), 1).trimmed().toDouble(); }

} // namespace

class RecordTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("record.sqlite")); }

private slots:
    void cleanup()
    {
        for (const char* end : {"", "-wal", "-shm"})
            QFile::remove(path() + QLatin1String(end));
    }

    void aFinishedDrillIsRecordedAsTheWindowShowsIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("wrong");
        QTest::newRow("addition, all right") << 1 << 1 << QList<int>{};
        QTest::newRow("subtraction level 2, three wrong") << 2 << 2 << QList<int>{1, 17, 32};
        QTest::newRow("remainders, one wrong") << 5 << 1 << QList<int>{4};
        QTest::newRow("compound, no level") << 6 << 0 << QList<int>{16};
    }
    void aFinishedDrillIsRecordedAsTheWindowShowsIt()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(QList<int>, wrong);
        SqlRecordStore store(path());
        RecordedDrill d(store);
        d.run(type, level, wrong);
        const int n = d.sheet().nMondai;
        const QList<SheetRecord> all = store.all();
        QCOMPARE(all.size(), 1);
        const SheetRecord& r = all[0];
        QCOMPARE(r.type, type);
        QCOMPARE(r.level, level);
        QCOMPARE(r.problems, n);
        QCOMPARE(r.totalSeconds, 2.0 * (n - 1));
        QCOMPARE(r.secondsPerProblem, shownNumber(d.rem(ctl::rem::CalcTime)));
        if (wrong.isEmpty()) {
            QCOMPARE(d.rem(ctl::rem::Verdict), QStringLiteral("全問 正解"));
            QCOMPARE(r.score, 100);
            QCOMPARE(r.correctionSecondsPerProblem, 0.0);
        } else {
            QCOMPARE(double(r.score), shownNumber(d.rem(ctl::rem::Verdict)));
            QCOMPARE(r.correctionSecondsPerProblem, shownNumber(d.rem(ctl::rem::CorrTime)));
            QVERIFY(r.correctionSecondsPerProblem > 0);
        }
        QCOMPARE(r.misses.size(), wrong.size());
        for (int i = 0; i < wrong.size(); ++i) {
            QCOMPARE(r.misses[i].problem, d.sheet().MondaiText[wrong[i]].trimmed());
            QCOMPARE(r.misses[i].answer, d.typedWrong(wrong[i]));
        }
        QVERIFY(qAbs(r.finished.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(r.child, QString());
    }

    // Typed after the end, letter by letter and through the input method; the end item
    // straight after it loses nothing. The next sheet takes no name from this one's box.
    void theNameTypedAfterTheEndIsKept()
    {
        SqlRecordStore store(path());
        RecordedDrill d(store);
        d.run(1, 1, {2});
        auto* name = qobject_cast<QLineEdit*>(d.t.control("txtName").widget());
        QVERIFY(name && name->isVisible());
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Ken");
        QInputMethodEvent compose;
        compose.setCommitString(QStringLiteral("たろう"));
        QCoreApplication::sendEvent(name, &compose);
        QCOMPARE(store.all().value(0).child, QStringLiteral("Kenたろう"));
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, d.t.clickMenu(DrillItem::End));
        SqlRecordStore afterEnd(path());
        QCOMPARE(afterEnd.all().value(0).child, QStringLiteral("Kenたろう"));

        d.run(1, 1, {});
        QCOMPARE(store.all().size(), 2);
        QCOMPARE(store.all().value(1).child, QString());
        QCOMPARE(store.all().value(0).child, QStringLiteral("Kenたろう"));
    }

    void onlyFinishedDrillsOfTheChildAreKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a sheet left half answered") << "left";
        QTest::newRow("the diagnostic mode filled answers in") << "diagnostic";
        QTest::newRow("recording switched off") << "off";
        QTest::newRow("a store another program made") << "foreign";
    }
    void onlyFinishedDrillsOfTheChildAreKept()
    {
        QFETCH(QString, how);
        if (how == "foreign") {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not ours");
        }
        SqlRecordStore store(path());
        if (how == "off")
            QVERIFY(store.setRecordingOn(false));
        RecordedDrill d(store);
        choose(d.t, 1, 1);
        if (how == "left") {
            for (int k = 1; k <= 8; ++k)
                d.answer(k, true);
            choose(d.t, 2, 1);  // a new sheet
            d.firstPass({});
        } else {
            if (how == "diagnostic")
                chooseMenuItem(d.t.form(), DrillItem::Diagnostic);
            d.firstPass({});
        }
        QCOMPARE(d.rem(ctl::rem::Verdict), QStringLiteral("全問 正解"));
        const int expected = how == "left" ? 1 : 0;  // only the sheet answered to its end
        QCOMPARE(store.all().size(), expected);
        if (how == "foreign") {
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not ours"));
        }
    }

    void theRecordWindowShowsAChildsSheets()
    {
        SqlRecordStore store(path());
        for (int i = 0; i < 3; ++i) {
            RecordedDrill d(store);
            d.run(3, 1, i == 0 ? QList<int>{5, 6} : QList<int>{5});
            auto* name = qobject_cast<QLineEdit*>(d.t.control("txtName").widget());
            name->selectAll();
            QTest::keyClicks(name, i < 2 ? "Hana" : "Ken");
        }
        FakePlatform platform;
        RecordWindow window(platform, store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavelmo_7 きろく"));
        auto* view = window.findChild<QTableView*>();
        QVERIFY(view);
        QAbstractItemModel* table = view->model();
        QCOMPARE(table->headerData(0, Qt::Horizontal).toString(), QStringLiteral("日時"));
        QCOMPARE(table->index(0, 1).data().toString(), QStringLiteral("Ken"));
        // It opens on the child, type and level of the sheet finished last.
        auto* child = window.findChildren<QComboBox*>().value(0);
        QVERIFY(child);
        QCOMPARE(child->currentText(), QStringLiteral("Ken"));
        QCOMPARE(table->rowCount(), 1);
        child->setCurrentIndex(0);
        emit child->activated(0);
        QCOMPARE(child->currentText(), QStringLiteral("全員"));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(child->itemText(1), QStringLiteral("Hana"));
        child->setCurrentIndex(1);
        emit child->activated(1);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(window.shown().size(), 2);
        auto* weak = window.findChild<QListWidget*>();
        QVERIFY(weak);
        QVERIFY2(weak->item(0)->text().endsWith(QStringLiteral("2 回")), qPrintable(weak->item(0)->text()));

        // The page on paper: its heading, the summary line and the sheets, as text in the PDF.
        const QString pdf = dir.filePath("kiroku.pdf");
        platform.fileToSave = pdf;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text().startsWith(QStringLiteral("PDF に保存")))
                button->click();
        QString error;
        const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& want : {QStringLiteral("きろく"), QStringLiteral("Hana"), QStringLiteral("最新の 1問 計算時間"),
                                    QStringLiteral("1問 計算時間 (秒)"), QStringLiteral("掛け算")})
            QVERIFY2(text.contains(want), qPrintable(QStringLiteral("the saved page lacks \"%1\":\n%2").arg(want, text)));
        QCOMPARE(text.count(QStringLiteral("Hana")), 3);  // the heading and the two sheets

        // Exported, then read into an empty store: the same sheets, and once only.
        const QString csv = dir.filePath("hana.csv");
        platform.fileToSave = csv;
        QVERIFY(window.exportTo(csv));
        SqlRecordStore other(dir.filePath("other.sqlite"));
        RecordWindow second(platform, other);
        QVERIFY(second.importFrom(csv));
        QVERIFY2(second.message().contains(QStringLiteral("2 枚を読み込みました")), qPrintable(second.message()));
        QVERIFY(second.importFrom(csv));
        QVERIFY2(second.message().contains(QStringLiteral("0 枚を読み込みました")), qPrintable(second.message()));
        QCOMPARE(other.all(), Selected(store.all(), {QStringLiteral("Hana"), 0, 0}));
    }

    // The record's command line, on a data folder of its own: what it writes is what the
    // window writes, a second import adds nothing, and a missing store is not made by a read.
    // A record kept over years must not put this January's sheets before last December's.
    void theChartsDatesNameTheYearOnceTheSheetsSpanMore_data()
    {
        QTest::addColumn<QStringList>("finished");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("one sheet") << QStringList{"2026-12-13T10:00:00"} << "12/13" << QString();
        QTest::newRow("one year") << QStringList{"2026-01-05T10:00:00", "2026-12-13T10:00:00"} << "1/5" << "12/13";
        QTest::newRow("over new year")
            << QStringList{"2025-12-20T10:00:00", "2026-01-05T10:00:00"} << "2025/12/20" << "2026/1/5";
    }

    void theChartsDatesNameTheYearOnceTheSheetsSpanMore()
    {
        QFETCH(QStringList, finished);
        QList<SheetRecord> sheets;
        for (const QString& when : finished) {
            SheetRecord r;
            r.finished = QDateTime::fromString(when, Qt::ISODate);
            sheets.append(r);
        }
        const auto [first, last] = ChartDates(sheets);
        QTEST(first, "first");
        QTEST(last, "last");
    }

    void theCommandLineWritesAndReadsTheRecord()
    {
        ProgramRunner runner;
        QVERIFY2(runner.ready(), "TAVELMO_BINARY must name the program");
        QTemporaryDir data;
        auto run = [&](const QStringList& args) { return runOnData(runner, data.path(), args); };
        const QString store = data.filePath("tavelmo/record.sqlite");
        const Run empty = run({"--record-csv", "-"});
        QCOMPARE(empty.status, 0);
        QCOMPARE(empty.out, RecordsToCsv({}));
        QVERIFY2(!QFile::exists(store), "reading the record made a store");

        const QList<SheetRecord> records = {sampleRecord(1, QStringLiteral("はなこ")), sampleRecord(2, QStringLiteral("けんた")),
                                            sampleRecord(3, QStringLiteral("はなこ"))};
        const QString csv = data.filePath("class.csv");
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RecordsToCsv(records));
        file.close();
        const Run imported = run({"--record-import", csv});
        QCOMPARE(imported.status, 0);
        QVERIFY2(QString::fromUtf8(imported.out).contains(QStringLiteral("3 枚を読み込みました")), imported.out.constData());
        const Run again = run({"--record-import=" + csv});
        QCOMPARE(again.status, 0);
        QVERIFY2(QString::fromUtf8(again.out).contains(QStringLiteral("0 枚を読み込みました (3 枚はもうありました)")), again.out.constData());

        const Run hanako = run({"--record-csv", "-", "--child", QStringLiteral("はなこ")});
        QCOMPARE(hanako.status, 0);
        QCOMPARE(hanako.out, RecordsToCsv(Selected(records, {QStringLiteral("はなこ"), 0, 0})));
        const QString out = data.filePath("all.csv");
        QCOMPARE(run({"--record-csv", out}).status, 0);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), RecordsToCsv(records));
    }

    void theCommandLineRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file named") << QStringList{"--record-csv"} << 2 << QStringLiteral("値がありません");
        QTest::newRow("a worksheet option") << QStringList{"--record-csv", "-", "--type", "1"} << 2 << QStringLiteral("--type");
        QTest::newRow("twice") << QStringList{"--record-csv", "a.csv", "--record-csv", "b.csv"} << 2 << QStringLiteral("二度");
        QTest::newRow("a file that is not there") << QStringList{"--record-import", "/nonexistent/x.csv"} << 1
                                                  << QStringLiteral("読めません");
        QTest::newRow("a folder that cannot be written") << QStringList{"--record-csv", "/nonexistent/x.csv"} << 1
                                                         << QStringLiteral("書き出せませんでした");
    }
    void theCommandLineRefusesWhatItCannotDo()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, said);
        ProgramRunner runner;
        QVERIFY(runner.ready());
        QTemporaryDir data;
        const Run r = runOnData(runner, data.path(), args);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.err).contains(said), r.err.constData());
        QCOMPARE(QString::fromUtf8(r.err).count(QLatin1Char('\n')), 1);
        QVERIFY(QDir(data.path()).isEmpty());
    }
};

TAVELMO_TEST_MAIN(RecordTest)
#include "test_record.moc"

#include "record_fixture.h"
#include "record/record_queries.h"
#include "record/sql_record_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>


using namespace tav;
using tav::test::sampleRecord;

namespace {

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every field but the id, which each record makes anew.
SheetRecord withoutId(SheetRecord r)
{
    r.id.clear();
    return r;
}

// Makes an SQLite file with the given statements, through a connection of its own.
void makeDatabase(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

struct Writer {
    QProcess process;
    QList<int> kept;  // the numbers it said it kept

    void start(const QString& store, int first)
    {
        process.start(qEnvironmentVariable("TAVELMO_RECORD_WRITER"), {store, QString::number(first)});
        QVERIFY2(process.waitForStarted(), "record_writer did not start (TAVELMO_RECORD_WRITER)");
    }
    // A writer must still be recording when it is killed: one that ended on its own failed to
    // keep a record. (QProcess's own kill: a process id of 0, once the writer has ended, would
    // make ::kill signal the whole process group, ctest and the test run with it.)
    void kill()
    {
        const bool running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                kept << line.toInt();
        QVERIFY2(running, qPrintable(QStringLiteral("record_writer ended before it was killed (status %1): %2")
                                         .arg(process.exitCode())
                                         .arg(QString::fromLocal8Bit(process.readAllStandardError()))));
    }
};

// Two writers on one store, started together and killed together after a while.
void recordTogether(const QString& store, Writer& a, Writer& b, int milliseconds)
{
    a.start(store, 0);
    b.start(store, 500000);
    QTest::qWait(milliseconds);
    a.kill();
    b.kill();
}

} // namespace

class RecordStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("record.sqlite")); }

private slots:
    void cleanup() { QFile::remove(path()), QFile::remove(path() + "-wal"), QFile::remove(path() + "-shm"); }

    void keepsEveryFieldAndTheNameTypedLater()
    {
        SqlRecordStore store(path());
        QVERIFY(!QFile::exists(path()));  // nothing made until there is something to keep
        QCOMPARE(store.state(), RecordStore::State::Ready);
        const SheetRecord a = sampleRecord(3), b = sampleRecord(6, QStringLiteral("はなこ"));
        QVERIFY(store.add(a));
        QVERIFY(store.add(b));
        QVERIFY(store.setChild(a.id, QStringLiteral("たろう, \"二郎\"")));
        SqlRecordStore again(path());
        QCOMPARE(again.state(), RecordStore::State::Ready);
        const QList<SheetRecord> all = again.all();
        QCOMPARE(all.size(), 2);
        SheetRecord named = a;
        named.child = QStringLiteral("たろう, \"二郎\"");
        QCOMPARE(all[0], named);
        QCOMPARE(all[1], b);
        QVERIFY2(!all[0].misses.isEmpty(), "the fixture must have misses to prove they are kept");
    }

    void refusesWhatNoDrillMakes()
    {
        SqlRecordStore store(path());
        SheetRecord r = sampleRecord(1);
        r.score = 101;
        QVERIFY(!store.add(r));
        QVERIFY(store.all().isEmpty());
    }

    void mergeKeepsASheetOnce()
    {
        SqlRecordStore store(path());
        const SheetRecord a = sampleRecord(1), b = sampleRecord(2), c = sampleRecord(3);
        QVERIFY(store.add(a));
        QCOMPARE(store.merge({a, b, c, b}), 2);
        QCOMPARE(store.merge({a, b, c}), 0);
        QCOMPARE(store.all().size(), 3);
        // A bad record among good ones: none of them is merged.
        SheetRecord bad = sampleRecord(4);
        bad.type = 9;
        QCOMPARE(store.merge({sampleRecord(5), bad}), std::nullopt);
        QCOMPARE(store.all().size(), 3);
    }

    void recordingSwitchIsKept()
    {
        {
            SqlRecordStore store(path());
            QVERIFY(store.recordingOn());
            QVERIFY(store.setRecordingOn(false));
        }
        SqlRecordStore again(path());
        QVERIFY(!again.recordingOn());
        QVERIFY(again.setRecordingOn(true));
        QVERIFY(again.recordingOn());
    }

    // Files the store did not make, or cannot trust, are never written: their bytes stay.
    void neverWritesAFileItCannotTrust_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("readable");
        QTest::newRow("a text file") << "text" << int(RecordStore::State::Refused) << 0;
        QTest::newRow("another program's database") << "foreign" << int(RecordStore::State::Refused) << 0;
        QTest::newRow("damaged inside") << "damaged" << int(RecordStore::State::Refused) << 0;
        QTest::newRow("cut short") << "truncated" << int(RecordStore::State::Refused) << 0;
        QTest::newRow("made by a newer program") << "newer" << int(RecordStore::State::ReadOnly) << 5;
    }
    void neverWritesAFileItCannotTrust()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, readable);
        if (kind == "text") {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("日時,名前\r\n");
        } else if (kind == "foreign") {
            makeDatabase(path(), {"CREATE TABLE songs (title TEXT)", "INSERT INTO songs VALUES ('x')"});
        } else {
            {
                SqlRecordStore store(path());
                for (int n = 0; n < 5; ++n)
                    QVERIFY(store.add(sampleRecord(n)));
            }
            // Leaves a file with its log folded in, as a program that ended leaves it.
            makeDatabase(path(), {"PRAGMA wal_checkpoint(TRUNCATE)", "PRAGMA journal_mode=DELETE"});
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (kind == "damaged") {
                // The second page: the first table's own header and cells.
                file.seek(4096);
                file.write(QByteArray(600, '\xA5'));
            } else if (kind == "truncated") {
                file.resize(file.size() / 2);
            } else {
                file.close();
                makeDatabase(path(), {"PRAGMA user_version=2"});
            }
        }
        const QByteArray before = digest(path());
        {
            SqlRecordStore store(path());
            QCOMPARE(int(store.state()), state);
            QVERIFY(!store.problem().isEmpty());
            QVERIFY2(store.problem().contains(QStringLiteral("記録")), qPrintable(store.problem()));
            QCOMPARE(store.all().size(), readable);
            QVERIFY(!store.add(sampleRecord(9)));
            QVERIFY(!store.setRecordingOn(false));
            QCOMPARE(store.merge({sampleRecord(10)}), std::nullopt);
        }
        QCOMPARE(digest(path()), before);
    }

    // Killed at any moment while it records, a program leaves every record it said it kept,
    // whole, and a store the next program writes to.
    void killedWhileRecording()
    {
        QList<int> kept;
        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 25; ++round) {
            Writer w;
            w.start(path(), round * 100000);
            QTest::qWait(int(random->bounded(5, 120)));
            w.kill();
            if (QTest::currentTestFailed())
                return;
            kept += w.kept;
        }
        QVERIFY2(kept.size() > 25, "the writer kept too little to test anything");
        SqlRecordStore store(path());
        QCOMPARE(store.state(), RecordStore::State::Ready);
        QHash<int, SheetRecord> byNumber;
        const QList<SheetRecord> all = store.all();
        QVERIFY(all.size() >= kept.size());
        for (int n : kept) {
            const SheetRecord expected = withoutId(sampleRecord(n, QStringLiteral("書き手")));
            bool found = false;
            for (const SheetRecord& r : all)
                found = found || withoutId(r) == expected;
            QVERIFY2(found, qPrintable(QStringLiteral("record %1 was said to be kept, but is not whole in the store").arg(n)));
        }
        QVERIFY(store.add(sampleRecord(1)));
    }

    // Two programs that find no store and make it at the same moment both go on recording into
    // the one they made: neither takes the other's half-made store for a foreign file.
    void twoProgramsMakingTheStoreAtOnce()
    {
        for (int round = 0; round < 40; ++round) {
            cleanup();
            Writer a, b;
            recordTogether(path(), a, b, 100);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void twoProgramsRecordingAtOnce()
    {
        Writer a, b;
        recordTogether(path(), a, b, 1500);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!a.kept.isEmpty() && !b.kept.isEmpty(), "both writers must have kept records");
        SqlRecordStore store(path());
        const QList<SheetRecord> all = store.all();
        // Each said what it kept; at most the one it was killed after keeping is not said.
        QVERIFY2(all.size() >= a.kept.size() + b.kept.size() && all.size() <= a.kept.size() + b.kept.size() + 2,
                 qPrintable(QStringLiteral("%1 in the store, %2 + %3 said").arg(all.size()).arg(a.kept.size()).arg(b.kept.size())));
    }
};

QTEST_GUILESS_MAIN(RecordStoreTest)
#include "test_record_store.moc"

// The worksheet run driven from the event loop, without a window: a run that completes, one
// cancelled or dropped on the way, one whose file cannot be written, and the events that get
// their turn between its slices.

#include "app/worksheet_job.h"
#include "event_turns.h"
#include "paper/pdf_pages.h"
#include "paper/recorded_pages.h"
#include "program_run.h"
#include "test_main.h"

#include <QtTest>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

using namespace tav;
using namespace tav::test;

namespace {

constexpr int kRunTimeoutMs = 120000;

WorksheetRequest request(int type, int level, int sheets, bool keys)
{
    WorksheetRequest r;
    r.type = type;
    r.level = level;
    r.sheets = sheets;
    r.answers = keys;
    r.seed = 17;
    return r;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// For its scope, a file may grow to `bytes` only: writing past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        ok_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
        small = old_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (ok_ && setrlimit(RLIMIT_FSIZE, &old_) != 0)
            qFatal("could not lift the file size limit");
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};

} // namespace

class WorksheetJobTest : public QObject {
    Q_OBJECT

private slots:
    // How a run into a PDF file ends, and what it leaves: the whole file in place of an older
    // one, or the older file as it was and nothing beside it. `stop` is how it is stopped: at
    // once, once its first pages are done (from the event loop, as a button would), by
    // dropping the job, or by a disk that fills up.
    void runEnds_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("outcome");  // -1: the job is gone before it could say
        QTest::newRow("completes, sheets and keys") << 3 << true << QString() << int(WorksheetResult::Outcome::Written);
        QTest::newRow("completes, one sheet") << 1 << false << QString() << int(WorksheetResult::Outcome::Written);
        QTest::newRow("cancelled before the first page") << 50 << true << QStringLiteral("at once")
                                                         << int(WorksheetResult::Outcome::Cancelled);
        QTest::newRow("cancelled on the way") << 50 << true << QStringLiteral("after 4 pages") << int(WorksheetResult::Outcome::Cancelled);
        QTest::newRow("dropped on the way") << 50 << true << QStringLiteral("drop after 4 pages") << -1;
        QTest::newRow("disk full") << 60 << true << QStringLiteral("disk full") << int(WorksheetResult::Outcome::Failed);
    }
    void runEnds()
    {
        QFETCH(int, sheets);
        QFETCH(bool, keys);
        QFETCH(QString, stop);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("class.pdf"));
        QVERIFY(writeFile(target, "the older file"));
        const auto before = snapshot(dir.path());
        const WorksheetRequest r = request(5, 4, sheets, keys);

        std::optional<FileSizeLimit> limit;
        if (stop == QLatin1String("disk full")) {
            limit.emplace(20000);
            QVERIFY(limit->ok());
        }
        auto pages = std::make_unique<PdfPages>();
        QVERIFY(pages->open(target, WorksheetTitle(r)));
        auto job = std::make_unique<WorksheetJob>(r, std::move(pages));
        QList<int> progress;
        bool totalRight = true;
        int endedCount = 0;
        std::optional<WorksheetResult> result;
        connect(job.get(), &WorksheetJob::progressed, this, [&](int done, int total) {
            totalRight = totalRight && total == r.pageCount();
            progress << done;
            if (done == 4 && stop.endsWith(QLatin1String("after 4 pages")))
                QTimer::singleShot(0, this, [&] {
                    if (stop.startsWith(QLatin1String("drop")))
                        job.reset();
                    else
                        job->cancel();
                });
        });
        connect(job.get(), &WorksheetJob::ended, this, [&](const WorksheetResult& ended) {
            ++endedCount;
            result = ended;
        });
        QVERIFY(job->running());
        job->start();
        if (stop == QLatin1String("at once"))
            job->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value() || !job, kRunTimeoutMs);
        limit.reset();
        // Nothing more is told once it has ended.
        QTest::qWait(50);

        QVERIFY(totalRight);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first(), 0);
        for (int i = 1; i < progress.size(); ++i)
            QCOMPARE(progress.at(i), progress.at(i - 1) + 1);
        if (outcome < 0) {
            QCOMPARE(endedCount, 0);
            QVERIFY(progress.last() < r.pageCount());
            QVERIFY(snapshot(dir.path()) == before);
            return;
        }
        QCOMPARE(endedCount, 1);
        QVERIFY(!job->running());
        QCOMPARE(int(result->outcome), outcome);
        switch (result->outcome) {
        case WorksheetResult::Outcome::Written:
            QCOMPARE(result->pages, r.pageCount());
            QCOMPARE(progress.size(), r.pageCount() + 1);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("class.pdf")});
            QVERIFY(readFile(target).startsWith("%PDF-"));
            break;
        case WorksheetResult::Outcome::Cancelled:
            QCOMPARE(result->pages, progress.last());
            QVERIFY(result->pages < r.pageCount());
            if (stop == QLatin1String("at once"))
                QCOMPARE(result->pages, 0);
            else
                QVERIFY(result->pages >= 4);
            QVERIFY(snapshot(dir.path()) == before);
            break;
        case WorksheetResult::Outcome::Failed:
            QVERIFY2(result->reason.text().contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(result->reason.text()));
            QVERIFY(snapshot(dir.path()) == before);
            break;
        }
    }

    // A long run lets the events in every few pages: a timer that is due all the time has its
    // turn many times over, not once in a long stretch of pages.
    void longRunLetsEventsIn()
    {
        const WorksheetRequest r = request(5, 4, 150, true);
        WorksheetJob job(r, std::make_unique<RecordedPages>());
        EventTurns turns;
        bool written = false;
        connect(&job, &WorksheetJob::progressed, this, [&](int pages, int) { turns.pageDone(pages); });
        connect(&job, &WorksheetJob::ended, this, [&](const WorksheetResult& result) { written = result.written(); });
        job.start();
        QTRY_VERIFY_WITH_TIMEOUT(!job.running(), kRunTimeoutMs);
        QVERIFY(written);
        QCOMPARE(turns.done(), 300);
        QVERIFY2(turns.longest() <= 15, qPrintable(QStringLiteral("the job put down %1 pages without letting events in (%2 turns in 300 pages)")
                                                       .arg(turns.longest()).arg(turns.turns())));
    }
};

TAVELMO_TEST_MAIN(WorksheetJobTest)
#include "test_worksheet_job.moc"

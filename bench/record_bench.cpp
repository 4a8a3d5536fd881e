// The child's record: keeping one finished sheet, and the record window from its store's
// opening to its first frame, with no sheets and with 20,000 (ten years of daily drills for two
// children); the store's size for them is reported as a counter.

#include "../tests/record/record_fixture.h"
#include "app/record_window.h"
#include "bench_platform.h"
#include "paper/printer.h"
#include "record/sql_record_store.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A store at `path` holding `sheets` records of two children, made in one step.
void fill(const QString& path, int sheets)
{
    tav::SqlRecordStore store(path);
    QList<tav::SheetRecord> records;
    for (int n = 0; n < sheets; ++n)
        records << tav::test::sampleRecord(n, n % 2 ? QStringLiteral("はなこ") : QStringLiteral("けんた"));
    if (!records.isEmpty() && store.merge(records) != sheets)
        std::abort();
}

void BM_RecordOneSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("record.sqlite");
    fill(path, int(state.range(0)));
    tav::SqlRecordStore store(path);
    int n = 1000000;
    for (auto _ : state)
        if (!store.add(tav::test::sampleRecord(n++)))
            state.SkipWithError("not kept");
}
BENCHMARK(BM_RecordOneSheet)->ArgName("sheets")->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RecordWindowFirstFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("record.sqlite");
    fill(path, int(state.range(0)));
    state.counters["store_bytes"] = double(QFileInfo(path).size() + QFileInfo(path + "-wal").size());
    tav::DesktopPlatform platform;
    for (auto _ : state) {
        tav::SqlRecordStore store(path);
        tav::RecordWindow window(platform, store);
        window.show();
        benchmark::DoNotOptimize(window.grab().width());
    }
}
BENCHMARK(BM_RecordWindowFirstFrame)->ArgName("sheets")->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return tav::bench::runBenchmarks(argc, argv); }

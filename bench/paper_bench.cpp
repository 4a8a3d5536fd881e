#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPicture>

#include "app/program.h"
#include "paper/answer_code.h"
#include "paper/names.h"
#include "output/control_names.h"
#include "ui/window.h"
#include "bench_platform.h"

namespace {

using BenchPlatform = tav::bench::BenchPlatform;

// A name into the name box: one that fits, one cut short, and a whole 1 MiB file's one line,
// which must still take a moment, not hours.
void BM_WriteNameInBox(benchmark::State& state)
{
    BenchPlatform platform;
    tav::Program program{platform};
    tav::bench::startWithSheet(program, 1, 1);
    tav::Control& box = program.drill.form().control(tav::ctl::txtName);
    const float points = box.FontSize();
    const QString name(int(state.range(0)), QChar(0x3042));
    for (auto _ : state) {
        tav::WriteNameInBox(box, name, points);
        benchmark::DoNotOptimize(box.Text().size());
    }
}
BENCHMARK(BM_WriteNameInBox)->ArgNames({"characters"})->Arg(5)->Arg(100)->Arg(349000)->Unit(benchmark::kMillisecond);

// The largest answer code (64 divisions with remainders): its text, the symbol, and its
// squares drawn as one path, as for every sheet of a class.
void BM_AnswerCodeLargestSheet(benchmark::State& state)
{
    BenchPlatform platform;
    tav::Program program{platform};
    tav::bench::startWithSheet(program, 5, 4);
    const tav::ProblemTable& sheet = program.drill.state.sheet;
    for (auto _ : state) {
        QPicture page;
        QPainter painter(&page);
        tav::AnswerCodeDrawing(sheet)(painter);
        painter.end();
        benchmark::DoNotOptimize(page.size());
    }
}
BENCHMARK(BM_AnswerCodeLargestSheet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return tav::bench::runBenchmarks(argc, argv); }

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPicture>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "sheet/display.h"
#include "sheet/generation.h"
#include "ui/platform.h"
#include "ui/window.h"
#include "bench_platform.h"

namespace {

using BenchPlatform = tav::bench::BenchPlatform;

// A started program on which a type and a level are chosen, which builds the first sheet.
struct StartedProgram {
    BenchPlatform platform;
    tav::Program program{platform};

    StartedProgram(int typ, int level) { tav::bench::startWithSheet(program, typ, level); }
};

// The generation step of the largest sheet: 64 divisions drawn from 1815 candidates.
void BM_GenerateDivisionLevel4(benchmark::State& state)
{
    BenchPlatform host;
    tav::RandomPools pools(host);
    tav::ProblemTable sheet;
    sheet.nMondai = 64;
    for (auto _ : state) {
        tav::GenerateProblems(pools, sheet, 4, 4);
        benchmark::DoNotOptimize(sheet.at(tav::Field::A, 64));
    }
}
BENCHMARK(BM_GenerateDivisionLevel4)->Unit(benchmark::kMicrosecond);

// Generation, answers and problem texts: everything of a sheet that needs no window.
void BM_GenerateAnswersTextsDivisionLevel4(benchmark::State& state)
{
    BenchPlatform host;
    tav::RandomPools pools(host);
    tav::ProblemTable sheet;
    sheet.nMondai = 64;
    for (auto _ : state) {
        tav::GenerateProblems(pools, sheet, 4, 4);
        tav::ComputeAnswers(sheet);
        tav::BuildProblemTexts(sheet);
        benchmark::DoNotOptimize(sheet.MondaiText[64].size());
    }
}
BENCHMARK(BM_GenerateAnswersTextsDivisionLevel4)->Unit(benchmark::kMicrosecond);

// The whole build of a sheet on the real window: reset, layout, generation, texts, grid.
void BM_MakeSheet(benchmark::State& state)
{
    StartedProgram started(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        started.program.drill.makeSheet();
        benchmark::DoNotOptimize(started.program.drill.state.sheet.nMondai);
    }
}
BENCHMARK(BM_MakeSheet)->ArgNames({"typ", "level"})->Args({4, 4})->Args({1, 1})->Unit(benchmark::kMicrosecond);

// The build followed by letting the window paint it, which is when the child sees it.
void BM_MakeSheetAndPaint(benchmark::State& state)
{
    StartedProgram started(4, 4);
    for (auto _ : state) {
        started.program.drill.makeSheet();
        started.program.drill.form().repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MakeSheetAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return tav::bench::runBenchmarks(argc, argv); }

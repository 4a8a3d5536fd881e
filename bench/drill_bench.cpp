#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPicture>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "drill/reading.h"
#include "sheet/generation.h"
#include "ui/platform.h"
#include "ui/window.h"
#include "bench_platform.h"

namespace {

// Drill times need a clock that moves: a second at every reading.
using BenchPlatform = tav::bench::BenchPlatform;

// A started program with a sheet of the given type and level, and the answer box.
struct StartedDrill {
    BenchPlatform platform{1.0};
    tav::Program program{platform};
    QLineEdit* answerBox = nullptr;

    StartedDrill(int typ, int level)
    {
        tav::bench::startWithSheet(program, typ, level);
        answerBox = qobject_cast<QLineEdit*>(program.drill.form().control(QStringLiteral("txtK")).widget());
        if (!answerBox) {
            std::fprintf(stderr, "the answer box was not made\n");
            std::abort();
        }
    }
    int iM() const { return program.drill.state.iM; }
    int nMondai() const { return program.drill.state.sheet.nMondai; }
    QString rightAnswer() const
    {
        return QString::number(program.drill.state.sheet.at(tav::Field::Ans, program.drill.state.iM));
    }
    void newSheet() { program.drill.makeSheet(); }
    void check(const QString& expectedLine1)
    {
        if (program.drill.form().control(QStringLiteral("lblRem"), 1).Caption() != expectedLine1) {
            std::fprintf(stderr, "the drill did not end as expected\n");
            std::abort();
        }
    }
};

// One graded Enter in the first pass of a 64-problem sheet: the text is set, Enter goes
// through the answer box's key event. The last problem of a sheet, which ends the drill,
// and the next sheet's build are left out of the time.
void BM_GradedEnter(benchmark::State& state)
{
    StartedDrill d(1, 4);
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        if (d.iM() == d.nMondai()) {
            state.PauseTiming();
            d.answerBox->setText(d.rightAnswer());
            QTest::keyClick(d.answerBox, Qt::Key_Return);
            d.newSheet();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        d.answerBox->setText(d.rightAnswer());
        QTest::keyClick(d.answerBox, Qt::Key_Return);
        if (paint) {
            d.program.drill.form().repaint();
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_GradedEnter)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The Enter that ends a drill: counts, time per problem, praise, name box, date and guide.
void BM_LastEnterOfDrill(benchmark::State& state)
{
    StartedDrill d(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        d.newSheet();
        while (d.iM() < d.nMondai()) {
            d.answerBox->setText(d.rightAnswer());
            QTest::keyClick(d.answerBox, Qt::Key_Return);
        }
        d.answerBox->setText(d.rightAnswer());
        state.ResumeTiming();
        QTest::keyClick(d.answerBox, Qt::Key_Return);
    }
    d.check(QStringLiteral("全問 正解"));
}
BENCHMARK(BM_LastEnterOfDrill)->Unit(benchmark::kMicrosecond);

// A whole drill of 64 problems typed key by key, each answer followed by Enter and by a
// round of the event loop (the repaint the child waits for). With wrong answers the
// correction pass follows: each wrong problem comes back once and is answered right.
void BM_WholeDrill64(benchmark::State& state)
{
    StartedDrill d(4, 4);
    const int wrongEvery = int(state.range(0));  // 0: none wrong
    for (auto _ : state) {
        state.PauseTiming();
        d.newSheet();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int k = 1; k <= d.nMondai(); ++k) {
            const bool wrong = wrongEvery > 0 && k % wrongEvery == 0;
            QTest::keyClicks(d.answerBox, wrong ? QStringLiteral("0") : d.rightAnswer());
            QTest::keyClick(d.answerBox, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        while (d.answerBox->isVisible()) {
            QTest::keyClicks(d.answerBox, d.rightAnswer());
            QTest::keyClick(d.answerBox, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    d.check(wrongEvery ? QStringLiteral("点数 = ") + QString::number(qRound((64 - 64 / wrongEvery) * 100.0 / 64))
                       : QStringLiteral("全問 正解"));
}
BENCHMARK(BM_WholeDrill64)->ArgName("wrongEvery")->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

// Enter on the longest text the answer box keeps (32767 digits): read, stored, written
// after the problem.
void BM_GradedEnterLongest(benchmark::State& state)
{
    StartedDrill d(1, 4);
    const QString longest(32767, QLatin1Char('1'));
    for (auto _ : state) {
        // Every entry is wrong: the Enter that ends the first pass starts the corrections,
        // so it and the next sheet's build are left out.
        if (d.program.module.nCalc == d.nMondai() - 1) {
            state.PauseTiming();
            d.answerBox->setText(longest);
            QTest::keyClick(d.answerBox, Qt::Key_Return);
            d.newSheet();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        d.answerBox->setText(longest);
        QTest::keyClick(d.answerBox, Qt::Key_Return);
        if (state.range(0)) {
            d.program.drill.form().repaint();
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_GradedEnterLongest)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading an entry alone: a short one, and the longest the box keeps.
void BM_ReadNumber(benchmark::State& state)
{
    const QString text = state.range(0) ? QString(32767, QLatin1Char('1')) : QStringLiteral("  127");
    for (auto _ : state)
        benchmark::DoNotOptimize(tav::ReadNumber(text));
}
BENCHMARK(BM_ReadNumber)->ArgName("longest")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv) { return tav::bench::runBenchmarks(argc, argv); }

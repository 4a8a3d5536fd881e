#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "numeric/random_pools.h"
#include "bench_platform.h"

namespace {

// Keys from a small xorshift so that the draw, not the key source, is measured.
class BenchHost : public tav::NumericHost {
public:
    float randomKey() override { return keys_.next(); }
    void notify(const std::string& text, const std::string& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
    [[noreturn]] void fatal(const std::string& text, const std::string& title) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        std::abort();
    }

private:
    tav::bench::XorshiftKeys keys_;
};

// The drill's largest draw: 64 division problems of level 4 from 1815 candidates.
void BM_Rnd24_DivisionLevel4(benchmark::State& state)
{
    BenchHost host;
    tav::RandomPools pools(host);
    for (auto _ : state) {
        pools.Rnd_24(4, 64, 999, 2, 9, 2, 999);
        benchmark::DoNotOptimize(pools.RndList24[1][64]);
    }
}
BENCHMARK(BM_Rnd24_DivisionLevel4)->Unit(benchmark::kMicrosecond);

// 64 addition problems of level 4 from 72 candidates.
void BM_Rnd13_AdditionLevel4(benchmark::State& state)
{
    BenchHost host;
    tav::RandomPools pools(host);
    for (auto _ : state) {
        pools.Rnd_13(1, 64, 11, 19, 12, 19, 50);
        benchmark::DoNotOptimize(pools.RndList13[1][64]);
    }
}
BENCHMARK(BM_Rnd13_AdditionLevel4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

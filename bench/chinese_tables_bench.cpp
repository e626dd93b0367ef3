// Cost of the compiled-in pronunciation tables: building them on first use,
// and reading pinyin for long runs of text.

#include "chinese/MutiRubyData.h"
#include "chinese/RubyData.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int64_t kCharsPerRun = 1'000'000;

void BM_RubyDataBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RubyData::Free();
        state.ResumeTiming();
        RubyData::Init();
        benchmark::DoNotOptimize(RubyData::Table());
    }
    state.counters["strings"] = static_cast<double>(RubyData::kStringCount);
}
BENCHMARK(BM_RubyDataBuild)->Unit(benchmark::kMillisecond);

// The polyphonic table is never freed, so only its first iteration builds it:
// this is the lookup that every later call pays.
void BM_MutiRubyDataLookup(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MutiRubyData::GetRuby(0x884C));
    MutiRubyData::Init();
    state.counters["keys"] = static_cast<double>(MutiRubyData::Table()->size());
}
BENCHMARK(BM_MutiRubyDataLookup);

// Field 0 for 1,000,000 ideographs, walking the table's range again and again.
void BM_NormalRubyMillionChars(benchmark::State& state) {
    RubyData::Init();
    double nanoseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        uint32 cp = RubyData::kFirstCodePoint;
        for (int64_t i = 0; i < kCharsPerRun; ++i) {
            benchmark::DoNotOptimize(RubyData::GetNormalRuby(cp));
            cp = cp == RubyData::kLastCodePoint ? RubyData::kFirstCodePoint : cp + 1;
        }
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double chars = static_cast<double>(state.iterations()) * kCharsPerRun;
    state.counters["ns_per_char"] = nanoseconds / chars;
    state.SetItemsProcessed(static_cast<int64_t>(chars));
}
BENCHMARK(BM_NormalRubyMillionChars)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

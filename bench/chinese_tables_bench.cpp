// Cost of the compiled-in pronunciation tables: the first use of the table in
// a fresh process (timed before anything else touches it), and reading pinyin
// for long runs of text, against what building the strings and copying each
// lookup would cost; and a whole UTF-8 text converted to its readings in
// UTF-8, read from a file and written to one, the readings copied from the
// table's UTF-8 pool.

#include "chinese/MutiRubyData.h"
#include "chinese/RubyData.h"
#include "host/base/EncodeUTF8.h"
#include "host/base/WideString.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int64_t kCharsPerRun = 1'000'000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Measured once in main, before the benchmarks run: the table's pages are
// cold then, as they are when a document first asks for a reading.
struct FirstUse {
    double firstLookupMs = 0;   // one field of one ideograph
    double firstFullPassMs = 0; // every field of every ideograph, right after
} firstUse;

void MeasureFirstUse() {
    auto start = Clock::now();
    benchmark::DoNotOptimize(RubyData::GetNormalRuby(0x7EFF));
    firstUse.firstLookupMs = MillisecondsSince(start);
    start = Clock::now();
    for (uint32 cp = RubyData::kFirstCodePoint; cp <= RubyData::kLastCodePoint; ++cp)
        for (uint32 f = 0; f < RubyData::kFieldCount; ++f)
            benchmark::DoNotOptimize(RubyData::GetField(cp, f));
    firstUse.firstFullPassMs = MillisecondsSince(start);
}

// What a table of separate strings costs to make: one string per field, as a
// table built on first use would have to.
std::vector<std::u32string> BuildSeparateStrings() {
    std::vector<std::u32string> table;
    table.reserve(RubyData::kStringCount);
    for (uint32 cp = RubyData::kFirstCodePoint; cp <= RubyData::kLastCodePoint; ++cp)
        for (uint32 f = 0; f < RubyData::kFieldCount; ++f)
            table.emplace_back(RubyData::GetField(cp, f));
    return table;
}

// Each iteration times building the separate strings; the counters put the
// table's real first use (no build at all) beside it.
void BM_RubyDataFirstUse(benchmark::State& state) {
    double buildMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto table = BuildSeparateStrings();
        benchmark::DoNotOptimize(table.data());
        buildMs += MillisecondsSince(start);
    }
    buildMs /= static_cast<double>(state.iterations());
    state.counters["first_lookup_ms"] = firstUse.firstLookupMs;
    state.counters["first_full_pass_ms"] = firstUse.firstFullPassMs;
    state.counters["separate_strings_build_ms"] = buildMs;
    state.counters["build_over_first_lookup"] = buildMs / firstUse.firstLookupMs;
    state.counters["first_lookup_over_1ms_budget"] = firstUse.firstLookupMs / 1.0;
    state.counters["strings"] = static_cast<double>(RubyData::kStringCount);
}
BENCHMARK(BM_RubyDataFirstUse)->Unit(benchmark::kMillisecond);

// The polyphonic table is never freed, so only its first iteration builds it:
// this is the lookup that every later call pays.
void BM_MutiRubyDataLookup(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MutiRubyData::GetRuby(0x884C));
    MutiRubyData::Init();
    state.counters["keys"] = static_cast<double>(MutiRubyData::Table()->size());
}
BENCHMARK(BM_MutiRubyDataLookup);

// Field 0 for 1,000,000 ideographs, walking the table's range again and again;
// range(0) = 1 copies each reading into a string, as a copying lookup would.
void BM_NormalRubyMillionChars(benchmark::State& state) {
    const bool copy = state.range(0) != 0;
    double nanoseconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        uint32 cp = RubyData::kFirstCodePoint;
        for (int64_t i = 0; i < kCharsPerRun; ++i) {
            if (copy)
                benchmark::DoNotOptimize(std::u32string(RubyData::GetNormalRuby(cp)));
            else
                benchmark::DoNotOptimize(RubyData::GetNormalRuby(cp));
            cp = cp == RubyData::kLastCodePoint ? RubyData::kFirstCodePoint : cp + 1;
        }
        nanoseconds += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    const double chars = static_cast<double>(state.iterations()) * kCharsPerRun;
    state.counters["ns_per_char"] = nanoseconds / chars;
    state.SetItemsProcessed(static_cast<int64_t>(chars));
}
BENCHMARK(BM_NormalRubyMillionChars)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("copy")
    ->Unit(benchmark::kMillisecond);

// A reading is a few bytes: a call to memcpy for each would cost more than
// its lookup, so lengths up to 8 are copied as two overlapping fixed-size moves.
char* CopyShort(std::string_view s, char* out) {
    const std::size_t n = s.size();
    const char* in = s.data();
    if (n > 8) {
        std::memcpy(out, in, n);
    } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(out, in, 2);
        std::memcpy(out + n - 2, in + n - 2, 2);
    } else if (n == 1) {
        *out = *in;
    }
    return out + n;
}

// The readings of a text, separated by spaces; what is not an ideograph of the
// table is copied as it stands. Each reading is a copy of its bytes from the
// table's UTF-8 pool.
// The output is written through a pointer into room made ahead: appending
// byte by byte would cost more than the lookups.
std::string ReadingsOf(const std::string& text) {
    std::string out(text.size() * 2 + 16, '\0');
    std::size_t used = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    char own[4];
    while (p < end) {
        const char32_t c = utf::DecodeUTF8(p, end);
        const std::string_view reading =
            RubyData::Contains(c)
                ? RubyData::GetFieldUTF8(c, RubyData::kNormal)
                : std::string_view(own, static_cast<std::size_t>(utf::EncodeUTF8(c, own) - own));
        const std::size_t most = reading.size() + 1;
        if (out.size() - used < most) out.resize(std::max(out.size() * 2, used + most));
        char* w = out.data() + used;
        if (used > 0) *w++ = ' ';
        used = static_cast<std::size_t>(CopyShort(reading, w) - out.data());
    }
    out.resize(used);
    return out;
}

// The whole file in one read: a stream iterator would cost more than the lookups.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The text the side-by-side script gives (QUORVANE_PINYIN_INPUT), else
// 1,000,000 random ideographs of the table's range.
std::string InputText() {
    if (const char* path = std::getenv("QUORVANE_PINYIN_INPUT")) return ReadFile(path);
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32> pick(RubyData::kFirstCodePoint, RubyData::kLastCodePoint);
    std::string text;
    for (int64_t i = 0; i < kCharsPerRun; ++i)
        utf::AppendUTF8(text, pick(random));
    return text;
}

// Reading a UTF-8 file, looking every ideograph up and writing the readings
// as UTF-8 (to QUORVANE_PINYIN_OUTPUT when set): the in-process half of
// bench/pinyin_side_by_side.py. Each pass reads the file, makes the whole
// output in memory and writes it, as the other side does.
void BM_ReadLookupWriteUtf8(benchmark::State& state) {
    const std::string text = InputText();
    const char* inputPath = std::getenv("QUORVANE_PINYIN_INPUT");
    const char* outputPath = std::getenv("QUORVANE_PINYIN_OUTPUT");
    double ms = 0;
    std::size_t written = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Without a file, copying the text stands for reading it.
        const std::string read = inputPath ? ReadFile(inputPath) : text;
        const std::string readings = ReadingsOf(read);
        if (outputPath) {
            std::ofstream(outputPath, std::ios::binary) << readings;
        }
        benchmark::DoNotOptimize(readings.data());
        written = readings.size();
        ms += MillisecondsSince(start);
    }
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["output_bytes"] = static_cast<double>(written);
    state.counters["ms_per_pass"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadLookupWriteUtf8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    MeasureFirstUse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

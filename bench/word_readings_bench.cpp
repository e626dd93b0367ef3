// Word-aware readings of a whole text: the text is cut into the dictionary's
// words, each character read with its word's syllable (银行 yín háng, 重新
// chóng xīn), every other character with its own. In-process timing of
// 1,000,000 characters of prose, and, with `--readings IN OUT`, one whole
// conversion of a UTF-8 file to its readings in UTF-8 and nothing else: the
// process bench/word_pinyin_side_by_side.py times from start to exit.

#include "chinese/RubyData.h"
#include "chinese/WordReadings.h"
#include "host/base/EncodeUTF8.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::u32string Decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size() / 3 + 1);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end)
        out.push_back(utf::DecodeUTF8(p, end));
    return out;
}

// Readings separated by spaces; characters outside the table stand for
// themselves, as pinyin-pro writes them.
std::string WordReadingsOf(const std::string& utf8) {
    const std::u32string text = Decode(utf8);
    std::vector<uint16> syllables;
    WordReadings::ReadIn(text, syllables);
    std::string out;
    out.reserve(utf8.size() * 2);
    char own[4];
    for (size_t k = 0; k < text.size(); ++k) {
        const char32_t c = text[k];
        if (k > 0) out.push_back(' ');
        if (!RubyData::Contains(c)) {
            out.append(own, static_cast<size_t>(utf::EncodeUTF8(c, own) - own));
            continue;
        }
        for (char32_t r : ReadingInWord(c, syllables[k], RubyData::kNormal))
            out.append(own, static_cast<size_t>(utf::EncodeUTF8(r, own) - own));
    }
    return out;
}

// Prose-like text of the given length without a file: sentences of common
// words and their punctuation, shuffled.
std::string SampleProse(size_t characters) {
    const char* sentences[] = {
        "银行的行长重新说明了这件事。", "他觉得音乐很好听，就长时间地听着。",
        "我们去长城看看，好吗？",       "孩子们在地上画了一个大圆圈。",
        "这个问题的确不容易了解。",     "她着急地问：“你们什么时候还书？”",
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(sentences) - 1);
    std::string out;
    size_t count = 0;
    while (count < characters) {
        const std::string s = sentences[pick(random)];
        out += s;
        count += Decode(s).size();
    }
    return out;
}

void BM_WordReadingsMillionChars(benchmark::State& state) {
    const std::string text = SampleProse(1'000'000);
    double ms = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::string readings = WordReadingsOf(text);
        benchmark::DoNotOptimize(readings.data());
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["ms_per_pass"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WordReadingsMillionChars)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--readings") == 0) {
        const std::string readings = WordReadingsOf(ReadFile(argv[2]));
        std::ofstream out(argv[3], std::ios::binary);
        out << readings;
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

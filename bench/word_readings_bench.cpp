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
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The whole file in one read.
std::string ReadFile(const char* path) {
    std::string out;
    if (FILE* f = std::fopen(path, "rb")) {
        if (std::fseek(f, 0, SEEK_END) == 0) {
            const long size = std::ftell(f);
            std::rewind(f);
            if (size > 0) {
                out.resize(static_cast<size_t>(size));
                out.resize(std::fread(out.data(), 1, out.size(), f));
            }
        }
        std::fclose(f);
    }
    return out;
}

// Readings separated by spaces; characters outside the table stand for
// themselves, as pinyin-pro writes them. The text goes through in pieces
// that end where no word can go on (after a character outside the table),
// so the memory it touches stays small whatever the text's length. A
// character read on its own takes its reading from the table's UTF-8 pool;
// readings are written straight into the buffer, being a few bytes each.
class WordReadingsWriter {
public:
    explicit WordReadingsWriter(FILE* out) : out_(out) { buffer_.reset(new char[kBufferSize]); }

    bool Convert(const std::string& utf8) {
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
        const auto* end = p + utf8.size();
        while (p < end) {
            piece_.clear();
            while (p < end) {
                const char32_t c = utf::DecodeUTF8(p, end);
                piece_.push_back(c);
                if (piece_.size() >= kPieceCharacters && !RubyData::Contains(c)) break;
            }
            WritePiece();
        }
        return Flush();
    }

private:
    static constexpr size_t kPieceCharacters = 1 << 14;
    // A reading takes at most 8 code points of 4 bytes, and a space.
    static constexpr size_t kMostPerCharacter = 33;
    static constexpr size_t kBufferSize = 1 << 20;

    void WritePiece() {
        WordReadings::ReadIn(piece_, syllables_);
        for (size_t k = 0; k < piece_.size(); ++k) {
            if (kBufferSize - used_ < kMostPerCharacter) Flush();
            char* w = buffer_.get() + used_;
            const char32_t c = piece_[k];
            if (!first_) *w++ = ' ';
            first_ = false;
            if (!RubyData::Contains(c)) {
                w = utf::EncodeUTF8(c, w);
            } else if (syllables_[k] == WordReadings::kOwnReading) {
                for (char b : RubyData::GetFieldUTF8(c, RubyData::kNormal))
                    *w++ = b;
            } else {
                for (char32_t r : WordReadings::Form(syllables_[k], RubyData::kNormal))
                    w = utf::EncodeUTF8(r, w);
            }
            used_ = static_cast<size_t>(w - buffer_.get());
        }
    }

    bool Flush() {
        ok_ = ok_ && std::fwrite(buffer_.get(), 1, used_, out_) == used_;
        used_ = 0;
        return ok_;
    }

    FILE* out_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
    bool first_ = true, ok_ = true;
    std::u32string piece_;
    std::vector<uint16> syllables_;
};

std::u32string Decode(const std::string& text) {
    std::u32string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end)
        out.push_back(utf::DecodeUTF8(p, end));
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

// The conversion in-process, written to /dev/null.
void BM_WordReadingsMillionChars(benchmark::State& state) {
    const std::string text = SampleProse(1'000'000);
    FILE* sink = std::fopen("/dev/null", "wb");
    double ms = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        WordReadingsWriter(sink).Convert(text);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::fclose(sink);
    state.counters["ms_per_pass"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WordReadingsMillionChars)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--readings") == 0) {
        const std::string text = ReadFile(argv[2]);
        FILE* out = std::fopen(argv[3], "wb");
        if (!out) return 1;
        const bool written = WordReadingsWriter(out).Convert(text);
        return std::fclose(out) == 0 && written ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

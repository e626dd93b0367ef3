// Per-character pinyin ruby over a whole story in one undoable step,
// reported per character beside the bare table lookup of the same characters
// in the same run (the goal is at most 30 times the lookup), with the heap the
// step keeps and the time of its undo beside its redo. Stories of 2,000 to
// 64,000 characters run first, so that any growth of the cost per character
// with the story's length shows beside the story of 1,000,000.

#include "chinese/RubyData.h"
#include "chinese/RubyWorkers.h"
#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/ITextModel.h"
#include "support/HostFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <tuple>

namespace {

using Clock = std::chrono::steady_clock;

double Ns(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// Blocks big enough to be mapped on their own (a strand's run vector) count
// apart from the arena's.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Common ideographs in paragraphs of 100 characters.
WideString ChineseText(int64_t count) {
    static const char32_t kSample[] =
        U"学而时习之不亦说乎有朋自远方来不亦乐乎人不知而不愠不亦君子乎";
    const size_t n = std::char_traits<char32_t>::length(kSample);
    std::u32string text;
    text.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        text.push_back(i % 100 == 99 ? U'\r' : kSample[static_cast<size_t>(i) % n]);
    return WideString(std::u32string_view(text));
}

// The bare lookups the ruby needs: one table field per character.
double LookupNsPerChar(const WideString& text) {
    const auto start = Clock::now();
    size_t sum = 0;
    for (char32_t c : text.ToUTF32())
        if (RubyData::HasReading(c)) sum += RubyData::GetNormalRuby(c).size();
    benchmark::DoNotOptimize(sum);
    return Ns(Clock::now() - start) / text.Length();
}

void BM_PerCharacterPinyinInOneStep(benchmark::State& state) {
    const int64_t count = state.range(0);
    double rubyNs = 0, lookupNs = 0, undoNs = 0, redoNs = 0, heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
        IDataBase* db = app->NewDocument("bench")->GetDocDataBase();
        ICommandSequence* build = CmdUtils::BeginCommandSequence();
        const UID story = qhost::text::NewStory(db);
        InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
        const WideString text = ChineseText(count);
        model->Insert(0, &text);
        std::ignore = CmdUtils::EndCommandSequence(build);
        app->Processor().ClearHistory(db);
        lookupNs += LookupNsPerChar(text);
        const std::size_t heapBefore = HeapInUse();
        state.ResumeTiming();

        RubyOverrides none;
        auto start = Clock::now();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        seq->SetName("AddRuby");
        if (AddCharRubyInStory(model, RubyOptions(), none) != kSuccess)
            state.SkipWithError("ruby failed");
        std::ignore = CmdUtils::EndCommandSequence(seq);
        rubyNs += Ns(Clock::now() - start) / static_cast<double>(count);
        heap += static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(count);

        start = Clock::now();
        if (app->Processor().Undo(db) != kSuccess) state.SkipWithError("undo failed");
        undoNs += Ns(Clock::now() - start) / static_cast<double>(count);
        start = Clock::now();
        if (app->Processor().Redo(db) != kSuccess) state.SkipWithError("redo failed");
        redoNs += Ns(Clock::now() - start) / static_cast<double>(count);

        state.PauseTiming();
        model.reset();
        app.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["characters"] = static_cast<double>(count);
    state.counters["ruby_ns_per_char"] = rubyNs / runs;
    state.counters["lookup_ns_per_char"] = lookupNs / runs;
    state.counters["ruby_to_lookup"] = rubyNs / lookupNs;
    state.counters["heap_bytes_per_char"] = heap / runs;
    state.counters["undo_ns_per_char"] = undoNs / runs;
    state.counters["redo_ns_per_char"] = redoNs / runs;
    state.counters["undo_to_redo"] = undoNs / redoNs;
}

BENCHMARK(BM_PerCharacterPinyinInOneStep)
    ->Arg(2000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Marked notes turned into footnotes, inside a sequence as the dialog runs
// them: 1,000 notes in stories of 100,000 and 1,000,000 characters (the
// story grows, the notes do not), and 10,000 notes in 1,000,000 characters
// (the notes grow, the story does not). Reports the time per note and per
// character, and the ratio to Boost.Regex iterating over the same text as a
// plain UTF-32 string with the same pattern and flags, timed in the same run.
// The search for the marked notes alone is reported the same way, to tell its
// share from the notes' making, and so is the way back, the footnotes turned
// into marked text again.

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/find/GrepTranslator.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextStoryOps.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteConversions.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Running text of `chars` units with `notes` marked notes 〔注n〕 at even
// distances.
WideString MarkedStory(int chars, int notes) {
    std::u16string text;
    text.reserve(static_cast<size_t>(chars));
    const std::u16string body = u"子曰学而时习之不亦说乎有朋自远方来不亦乐乎";
    // Note k is due at k * every, starting at 0, so 100,000 units with 1,000 notes put one every
    // 100 units and the last at 99,900, clear of the cut at the end. `notes` must not be zero.
    const int every = chars / notes;
    int made = 0;
    while (static_cast<int>(text.size()) < chars) {
        if (made < notes && static_cast<int>(text.size()) >= made * every) {
            text += u"〔注";
            for (char c : std::to_string(made))
                text += static_cast<char16_t>(c);
            text += u"〕";
            ++made;
            continue;
        }
        text += body[text.size() % body.size()];
        // The paragraph end is added before the next note is considered: with a note due every 100
        // units, the one due at 400 starts at 401, just after the return. Positions are compared
        // with absolute targets, so such shifts do not add up.
        if (text.size() % 400 == 0) text += u'\r';
    }
    text.resize(static_cast<size_t>(chars));
    return WideString(std::move(text));
}

struct Host {
    Host() {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        db = app->NewDocument("bench")->GetDocDataBase();
    }
    std::unique_ptr<qhost::Application> app;
    IDataBase* db = nullptr;
};

// Built at the first call and shared by all benchmarks in the program. Each run adds its own story
// to the same document, and none is removed afterwards.
Host& SharedHost() {
    static Host host;
    return host;
}

// Fills a new story in a sequence that is closed before any timing, so a later roll-back to a mark
// leaves the marked text in place. Callers open the model again from the returned UID.
UID MarkedStoryOf(int chars, int notes) {
    Host& host = SharedHost();
    ICommandSequence* build = CmdUtils::BeginCommandSequence();
    const UID story = qhost::text::NewStory(host.db, 0);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    const WideString text = MarkedStory(chars, notes);
    model->Insert(0, &text);
    std::ignore = CmdUtils::EndCommandSequence(build);
    return story;
}

const WideString& Pattern() {
    // The brackets must be those that MarkedStory writes, or neither the engine nor the bare regex
    // finds a note.
    static const WideString pattern = MarkedTextPattern(WideString(u"〔"), WideString(u"〕"));
    return pattern;
}

// The same pattern over the same text, a plain string: the best of a few passes.
double BareRegexSeconds(ITextModel* model) {
    // Reads the text from the model, so it must be called while the story holds the marked notes,
    // not footnotes. Compiling and copying stay outside the timing.
    const boost::wregex re(qhost::find::TranslateGrep(Pattern()).pattern, boost::regex::perl);
    const std::u32string source = model->GetText().ToUTF32();
    const std::wstring plain(source.begin(), source.end());
    // Larger than any real time, so the first pass always replaces it. Taking the minimum leaves
    // out passes slowed by other work on the machine.
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        size_t hits = 0;
        for (boost::wsregex_iterator it(plain.begin(), plain.end(), re), end; it != end; ++it)
            ++hits;
        benchmark::DoNotOptimize(hits);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// `seconds` is the sum over all iterations, while `bare` is a single pass. With 0.3 s over 3
// iterations, a run takes 0.1 s: for 1,000 notes in 100,000 characters that is 100 µs per note and
// 1,000 ns per character.
void Report(benchmark::State& state, int chars, int notes, double seconds, double bare) {
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["story_chars"] = chars;
    state.counters["notes"] = notes;
    state.counters["ms"] = perRun * 1e3;
    state.counters["us_per_note"] = perRun / notes * 1e6;
    state.counters["ns_per_char"] = perRun / chars * 1e9;
    state.counters["bare_regex_ms"] = bare * 1e3;
    state.counters["over_bare_regex"] = perRun / bare;
}

void FindMarkedNotes(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    const int notes = static_cast<int>(state.range(1));
    Host& host = SharedHost();
    const UID story = MarkedStoryOf(chars, notes);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    double seconds = 0;
    for (auto _ : state) {
        K2Vector<TextRange> hits;
        const auto t0 = std::chrono::steady_clock::now();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        // Unlike the conversions below, this benchmark calls the search itself, and the reset of
        // the options counts towards its time.
        if (ResetFindChangeOptions() != kSuccess) state.SkipWithError("no find/change options");
        if (FindGrepInRange(hits, Pattern(), model, TextRange(0, model->TotalLength()),
                            kInvalidUIDRef, kInvalidUIDRef, kMarkedTextSearchFlags) != kSuccess)
            state.SkipWithError("the search failed");
        std::ignore = CmdUtils::EndCommandSequence(seq);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Checked after the clock has been read, in every iteration, so a search that loses notes
        // fails instead of looking fast.
        if (static_cast<int>(hits.size()) != notes) state.SkipWithError("notes missed");
        seconds += s;
        state.SetIterationTime(s);
    }
    Report(state, chars, notes, seconds, BareRegexSeconds(model));
}

void MarkedNotesToFootnotes(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    const int notes = static_cast<int>(state.range(1));
    Host& host = SharedHost();
    const UID story = MarkedStoryOf(chars, notes);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);

    double seconds = 0;
    int32 made = 0;
    for (auto _ : state) {
        // The mark precedes the conversion, so that each iteration can be undone and the next one
        // finds marked notes again.
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        const auto t0 = std::chrono::steady_clock::now();
        const ErrorCode e =
            MarkedTextToFootnotesInStory(UIDRef(host.db, story), kInvalidUIDRef, kInvalidUIDRef,
                                         WideString(u"〔"), WideString(u"〕"), kFalse);
        const auto t1 = std::chrono::steady_clock::now();
        if (e != kSuccess) state.SkipWithError("the conversion failed");
        // Counted after t1, so that listing is not measured, and before the roll-back, which takes
        // the footnotes away again.
        made = static_cast<int32>(
            qhost::text::ListFootnotes(model, TextRange(0, model->TotalLength())).size());
        std::ignore = CmdUtils::EndCommandSequence(seq);
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        const double s = std::chrono::duration<double>(t1 - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["footnotes_made"] = made;
    // By now the last roll-back has restored the marked text, which the bare regex needs.
    Report(state, chars, notes, seconds, BareRegexSeconds(model));
}

void FootnotesToMarkedNotes(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    const int notes = static_cast<int>(state.range(1));
    Host& host = SharedHost();
    const UID story = MarkedStoryOf(chars, notes);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    // Measured before the loop, while the story still holds its original marked text.
    const double bare = BareRegexSeconds(model);
    double seconds = 0;
    for (auto _ : state) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        // Only preparation: the footnotes have to exist before the way back can be timed, so the
        // clock starts after it.
        if (MarkedTextToFootnotesInStory(UIDRef(host.db, story), kInvalidUIDRef, kInvalidUIDRef,
                                         WideString(u"〔"), WideString(u"〕"), kFalse) != kSuccess)
            state.SkipWithError("the conversion failed");
        const UID none;
        const auto t0 = std::chrono::steady_clock::now();
        // The length is asked for again here because the conversion has just changed the story.
        if (FootnotesToMarkedTextInRange(model, TextRange(0, model->TotalLength()), &none,
                                         WideString(u"〔"), WideString(u"〕")) != kSuccess)
            state.SkipWithError("the way back failed");
        const auto t1 = std::chrono::steady_clock::now();
        std::ignore = CmdUtils::EndCommandSequence(seq);
        // Undoes both conversions at once, since the mark was set before the first.
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        const double s = std::chrono::duration<double>(t1 - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    Report(state, chars, notes, seconds, bare);
}

// The first and third rows both have 100 characters per note, the second has 1,000. Comparing rows
// therefore separates the cost of the text from that of the notes.
BENCHMARK(FindMarkedNotes)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({1000000, 10000})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(MarkedNotesToFootnotes)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({1000000, 10000})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One iteration, because each converts the notes in both directions although only the way back is
// timed.
BENCHMARK(FootnotesToMarkedNotes)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({1000000, 10000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

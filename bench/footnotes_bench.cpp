// Marked notes turned into footnotes in a story of 1,000,000 characters, with
// 1,000 and with 10,000 notes spread evenly through it. Reports the time per
// note at each count and, for the larger count, its ratio to the smaller:
// near 1 when a note costs the same however many notes the story holds. The
// search for the marked notes alone is reported the same way, to tell its
// share from the notes' making.

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/Footnotes.h"
#include "host/text/ITextModel.h"
#include "host/text/TextStoryOps.h"
#include "styles/FindChangeServices.h"
#include "styles/FootnoteConversions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int kStoryChars = 1000000;

// Running text with `notes` marked notes 〔注n〕 at even distances.
WideString MarkedStory(int notes) {
    std::u16string text;
    text.reserve(kStoryChars);
    const std::u16string body = u"子曰学而时习之不亦说乎有朋自远方来不亦乐乎";
    const int every = kStoryChars / notes;
    int made = 0;
    while (static_cast<int>(text.size()) < kStoryChars) {
        if (made < notes && static_cast<int>(text.size()) >= made * every) {
            text += u"〔注";
            for (char c : std::to_string(made))
                text += static_cast<char16_t>(c);
            text += u"〕";
            ++made;
            continue;
        }
        text += body[text.size() % body.size()];
        if (text.size() % 400 == 0) text += u'\r';
    }
    text.resize(kStoryChars);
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

Host& SharedHost() {
    static Host host;
    return host;
}

UID MarkedStoryOf(int notes) {
    Host& host = SharedHost();
    ICommandSequence* build = CmdUtils::BeginCommandSequence();
    const UID story = qhost::text::NewStory(host.db, 0);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    const WideString text = MarkedStory(notes);
    model->Insert(0, &text);
    std::ignore = CmdUtils::EndCommandSequence(build);
    return story;
}

std::map<int, double>& PerNoteByCount(const std::string& what) {
    static std::map<std::string, std::map<int, double>> times;
    return times[what];
}

void ReportPerNote(benchmark::State& state, const std::string& what, int notes, double seconds) {
    const double perNote = seconds / static_cast<double>(state.iterations()) / notes;
    auto& times = PerNoteByCount(what);
    times[notes] = perNote;
    state.counters["story_chars"] = kStoryChars;
    state.counters["notes"] = notes;
    state.counters["us_per_note"] = perNote * 1e6;
    const auto smallest = times.begin();
    if (smallest->first < notes)
        state.counters["per_note_ratio_to_" + std::to_string(smallest->first)] =
            perNote / smallest->second;
}

void FindMarkedNotes(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    Host& host = SharedHost();
    const UID story = MarkedStoryOf(notes);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    const WideString pattern = MarkedTextPattern(WideString(u"〔"), WideString(u"〕"));
    double seconds = 0;
    for (auto _ : state) {
        K2Vector<TextRange> hits;
        const auto t0 = std::chrono::steady_clock::now();
        ResetFindChangeOptions();
        if (FindGrepInRange(hits, pattern, model, TextRange(0, model->TotalLength()),
                            kInvalidUIDRef, kInvalidUIDRef, kMarkedTextSearchFlags) != kSuccess)
            state.SkipWithError("the search failed");
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (static_cast<int>(hits.size()) != notes) state.SkipWithError("notes missed");
        seconds += s;
        state.SetIterationTime(s);
    }
    ReportPerNote(state, "find", notes, seconds);
}

void MarkedNotesToFootnotes(benchmark::State& state) {
    const int notes = static_cast<int>(state.range(0));
    Host& host = SharedHost();
    const UID story = MarkedStoryOf(notes);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);

    double seconds = 0;
    int32 made = 0;
    for (auto _ : state) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        const auto t0 = std::chrono::steady_clock::now();
        const ErrorCode e =
            MarkedTextToFootnotesInStory(UIDRef(host.db, story), kInvalidUIDRef, kInvalidUIDRef,
                                         WideString(u"〔"), WideString(u"〕"), kFalse);
        const auto t1 = std::chrono::steady_clock::now();
        if (e != kSuccess) state.SkipWithError("the conversion failed");
        made = static_cast<int32>(
            qhost::text::ListFootnotes(model, TextRange(0, model->TotalLength())).size());
        std::ignore = CmdUtils::EndCommandSequence(seq);
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        const double s = std::chrono::duration<double>(t1 - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    state.counters["footnotes_made"] = made;
    ReportPerNote(state, "convert", notes, seconds);
}

BENCHMARK(FindMarkedNotes)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(MarkedNotesToFootnotes)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

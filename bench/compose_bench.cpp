// Composition cost: a full composition of a story through threaded frames
// should cost the same per character at 100,000 and at 1,000,000 characters,
// and recomposing after a one-character edit in the last frame should cost a
// small part of a full composition. Reported as counters; nothing fails on time.

#include "host/command/CmdUtils.h"
#include "host/compose/IComposedLineStrand.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/ITextModel.h"
#include "host/text/TextOps.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

struct ComposeFixture {
    std::unique_ptr<qhost::Application> app;
    IDataBase* db = nullptr;
    UIDRef story;
    InterfacePtr<ITextModel> model;
    InterfacePtr<IComposedLineStrand> wax;

    explicit ComposeFixture(int32 chars) {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        db = app->NewDocument("bench")->GetDocDataBase();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        story = UIDRef(db, qhost::text::NewStory(db));
        model = InterfacePtr<ITextModel>(story, IID_ITEXTMODEL);
        // Paragraphs of about 500 characters: words of Latin letters and ideographs.
        std::u16string text;
        while (static_cast<int32>(text.size()) < chars - 1) {
            text += (text.size() / 7) % 3 == 0 ? u"汉字排版 " : u"quorvane ";
            if (text.size() % 500 < 9) text += u'\r';
        }
        text.resize(static_cast<size_t>(chars - 1));
        const WideString w(text);
        model->Insert(0, &w);
        // Frames of 300 x 3000 pt hold about 8,700 characters each; some spare.
        const int32 frames = chars / 7000 + 2;
        for (int32 i = 0; i < frames; ++i) {
            const UID frame =
                qhost::text::NewTextFrameObject(db, kInvalidUID, PMRect(0, 0, 300, 3000));
            qhost::text::ThreadFrame(story, frame);
        }
        CmdUtils::EndCommandSequence(seq);
        app->Processor().ClearHistory(db);
        wax = InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        wax->Recompose();
    }
    ~ComposeFixture() {
        wax.reset();
        model.reset();
    }
    double FullSeconds() {
        wax->TextReset(model->TotalLength());
        const auto t0 = std::chrono::steady_clock::now();
        wax->Recompose();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

double PerCharNanos(int32 chars) {
    ComposeFixture f(chars);
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, f.FullSeconds());
    return best * 1e9 / chars;
}

void BM_ComposeFull(benchmark::State& state) {
    const auto chars = static_cast<int32>(state.range(0));
    ComposeFixture f(chars);
    for (auto _ : state) {
        state.PauseTiming();
        f.wax->TextReset(f.model->TotalLength());
        state.ResumeTiming();
        f.wax->Recompose();
    }
    state.counters["chars"] = chars;
    state.counters["lines"] = f.wax->GetLineCount();
    state.counters["overset"] = f.wax->IsOverset();
    // Seconds per character.
    state.counters["time_per_char"] = benchmark::Counter(
        static_cast<double>(chars),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (chars == 1000000) {
        // The same measure at both sizes, side by side: 1.0 means equal cost per character.
        state.counters["per_char_1M_over_100k"] = PerCharNanos(1000000) / PerCharNanos(100000);
    }
}
BENCHMARK(BM_ComposeFull)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RecomposeAfterEditInLastFrame(benchmark::State& state) {
    const auto chars = static_cast<int32>(state.range(0));
    ComposeFixture f(chars);
    const double full = f.FullSeconds();
    const int32 last = f.wax->GetFrameIndexOfTextIndex(f.model->GetPrimaryStoryThreadSpan() - 1);
    const int32 at = f.wax->GetFrameTextStart(last) + 5;
    const WideString one(std::u16string(1, u'x'));
    double edited = 0;
    int64 rounds = 0;
    int32 composed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (rounds % 2 == 0)
            f.model->Insert(at, &one);
        else
            f.model->Delete(at, 1);
        f.app->Processor().ClearHistory(f.db);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        f.wax->Recompose();
        edited += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        composed = f.wax->GetLastComposedUnits();
        ++rounds;
    }
    state.counters["chars"] = chars;
    state.counters["recomposed_chars"] = composed;
    state.counters["ratio_to_full"] = rounds ? edited / rounds / full : 0;
}
BENCHMARK(BM_RecomposeAfterEditInLastFrame)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

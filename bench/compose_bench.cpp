// Composition cost: a full composition of a story through threaded frames
// should cost the same per character at 100,000 and at 1,000,000 characters,
// and a one-character edit in the last frame (the host's text command, its
// undo recording and the recomposition together) should cost a small part of
// a full composition, the same in both stories. Undoing it recomposes only
// what changed and gives back the saved document byte for byte. Reported as
// counters; nothing fails on time.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/compose/ITextAdornment.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/io/DocumentFile.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/Boss.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/render/DocumentPages.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "support/TextBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <vector>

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
            std::ignore = qhost::text::ThreadFrame(story, frame);
        }
        std::ignore = CmdUtils::EndCommandSequence(seq);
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

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Seconds per edit at each size, for the ratio of the larger to the smaller.
std::map<int32, double> editSeconds;

// Each round types one character in the last frame through the host's
// command (alternately deleting it again), and recomposes: all of it timed.
// The history is cleared between rounds, outside the time.
void BM_EditCommandInLastFrame(benchmark::State& state) {
    const auto chars = static_cast<int32>(state.range(0));
    ComposeFixture f(chars);
    const double full = f.FullSeconds();
    const int32 last = f.wax->GetFrameIndexOfTextIndex(f.model->GetPrimaryStoryThreadSpan() - 1);
    const int32 at = f.wax->GetFrameTextStart(last) + 5;
    const WideString one(std::u16string(1, u'x'));
    double edited = 0, command = 0;
    int64 rounds = 0;
    int32 composed = 0;
    const uint64 images = f.app->Processor().ImagesTaken();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (rounds % 2 == 0)
            f.model->Insert(at, &one);
        else
            f.model->Delete(at, 1);
        const auto t1 = std::chrono::steady_clock::now();
        f.wax->Recompose();
        const auto t2 = std::chrono::steady_clock::now();
        command += std::chrono::duration<double>(t1 - t0).count();
        edited += std::chrono::duration<double>(t2 - t0).count();
        composed = f.wax->GetLastComposedUnits();
        ++rounds;
        state.PauseTiming();
        f.app->Processor().ClearHistory(f.db);
        state.ResumeTiming();
    }
    const double perEdit = rounds ? edited / static_cast<double>(rounds) : 0;
    editSeconds[chars] = perEdit;
    state.counters["chars"] = chars;
    state.counters["recomposed_chars"] = composed;
    state.counters["edit_us"] = perEdit * 1e6;
    state.counters["command_us"] = rounds ? command / static_cast<double>(rounds) * 1e6 : 0;
    // Objects imaged for undo per edit: the edit records itself instead.
    state.counters["images_per_edit"] =
        rounds ? static_cast<double>(f.app->Processor().ImagesTaken() - images) / rounds : 0;
    state.counters["ratio_to_full"] = perEdit / full;
    if (auto small = editSeconds.find(100000); small != editSeconds.end() && chars != 100000)
        state.counters["edit_ratio_to_100k"] = perEdit / small->second;
}
BENCHMARK(BM_EditCommandInLastFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Typing 200 characters one command each, keeping the history: the heap the
// history grows by per character; then undoing them all: how much of a full
// composition each undo recomposes, and whether the saved document comes
// back byte for byte.
void BM_TypeThenUndo(benchmark::State& state) {
    constexpr int32 kTyped = 200;
    const auto chars = static_cast<int32>(state.range(0));
    ComposeFixture f(chars);
    const double full = f.FullSeconds();
    const int32 last = f.wax->GetFrameIndexOfTextIndex(f.model->GetPrimaryStoryThreadSpan() - 1);
    const int32 at = f.wax->GetFrameTextStart(last) + 5;
    const WideString one(std::u16string(1, u'\u5B57'));
    double heapPerChar = 0, undoSeconds = 0, undoUnits = 0;
    bool identical = true;
    int64 rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string before = qhost::SerializeDataBase(*f.db, "document");
        state.ResumeTiming();
        for (int32 i = 0; i < kTyped; ++i) {
            f.model->Insert(at + i, &one);
            f.wax->Recompose();
        }
        state.PauseTiming();
        const double typed = static_cast<double>(HeapInUse());
        state.ResumeTiming();
        for (int32 i = 0; i < kTyped; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            std::ignore = f.app->Processor().Undo(f.db);
            f.wax->Recompose();
            undoSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            undoUnits += f.wax->GetLastComposedUnits();
        }
        state.PauseTiming();
        identical = identical && qhost::SerializeDataBase(*f.db, "document") == before;
        // What clearing the history frees is what it held (the text's own
        // storage keeps its room).
        f.app->Processor().ClearHistory(f.db);
        heapPerChar += (typed - static_cast<double>(HeapInUse())) / kTyped;
        state.ResumeTiming();
        ++rounds;
    }
    const double undos = static_cast<double>(rounds) * kTyped;
    state.counters["chars"] = chars;
    state.counters["history_bytes_per_typed_char"] = heapPerChar / static_cast<double>(rounds);
    state.counters["undo_time_ratio_to_full"] = undoSeconds / undos / full;
    state.counters["undo_units_ratio_to_full"] =
        undoUnits / undos / f.model->GetPrimaryStoryThreadSpan();
    state.counters["undo_byte_identical"] = identical ? 1 : 0;
}
BENCHMARK(BM_TypeThenUndo)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

// ---- adornments -------------------------------------------------------------
//
// A plug-in attribute on every character: its report puts an adornment and a
// fresh data object on every run, and the adornment fills a box at every
// glyph. Composition with it should stay within 1.2 times the cost of the
// same story without it, and rendering a page within 1.5 times. Run both
// cases interleaved and repeated:
//   compose_bench --benchmark_filter='BM_ComposeAdorned|BM_RenderAdornedPage'
//     --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// and the program prints the ratio of the medians of each pair at the end.

constexpr PluginID kBenchPluginID = 0x7E0000;
constexpr ClassID kBenchSwitchAttrBoss = 0x7E0001;
constexpr ClassID kBenchAdornmentBoss = 0x7E0002;
constexpr ClassID kBenchDataBoss = 0x7E0003;
constexpr ImplementationID kBenchReportImpl = 0x7E0001;
constexpr ImplementationID kBenchAdornmentImpl = 0x7E0002;
constexpr ImplementationID kBenchDataImpl = 0x7E0003;

class BenchReport : public IAttrReport {
public:
    bool16 IsParagraphAttribute() const override { return kFalse; }
    bool16 IsTableAttribute() const override { return kFalse; }
    bool16 IsObjectAttribute() const override { return kFalse; }
    bool16 IsStyleAttribute() const override { return kFalse; }
    int32 GetReportKind() const override { return 2; }
    void ApplyToRun(IPMUnknown*, IComposedRun* run, int32) override {
        InterfacePtr<ITextAdornmentData> data(static_cast<ITextAdornmentData*>(
            CreateObject(GetBoss()->Model(), kBenchDataBoss, IID_ITEXTADORNMENTDATA)));
        if (run && data) run->AttachAdornment(kBenchSwitchAttrBoss, kBenchAdornmentBoss, data);
    }
    void AppendDescription(PMString*) override {}
    bool16 IsCharacterAttribute() const override { return kTrue; }
    bool16 IsHidden() const override { return kFalse; }
};

class BenchData : public ITextAdornmentData {
public:
    bool16 IsValidForRun(int32) const override { return kTrue; }
    void RunChanged() override {}
};

class BenchAdornment : public ITextAdornment {
public:
    PMReal GetDrawPriority() const override { return -1; }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
              ITextAdornmentData*, const PMRect&, int32) override {
        IGraphicsPort* port = gd->GetGraphicsPort();
        const PMPoint origin = run->GetOrigin();
        const PMReal size = glyphs->GetDrawingStyle()->GetPointSize();
        port->setrgbcolor(1, 0.9, 0.5);
        port->newpath();
        for (int32 i = 0; i < glyphs->GetGlyphCount(); ++i) {
            const PMPoint at = glyphs->GetGlyphMatrix(i).GetTranslation();
            port->rectpath(origin.X() + at.X(), origin.Y() + at.Y() - size * 0.8, size, size);
        }
        port->fill();
    }
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }
};

void InstallBenchAdornment(ObjectModel& model) {
    std::ignore = model.implementations.Register(
        kBenchPluginID, qhost::MakeRecord<BenchReport>(kBenchReportImpl, false));
    std::ignore = model.implementations.Register(
        kBenchPluginID, qhost::MakeRecord<BenchAdornment>(kBenchAdornmentImpl, false));
    std::ignore = model.implementations.Register(
        kBenchPluginID, qhost::MakeRecord<BenchData>(kBenchDataImpl, false));
    std::ignore = model.classes.Define(
        {kBenchSwitchAttrBoss,
         {},
         "kBenchSwitchAttrBoss",
         {{IID_IATTRBOOLVALUE, kAttrBoolValueImpl}, {IID_IATTRREPORT, kBenchReportImpl}}});
    std::ignore = model.classes.Define({kBenchAdornmentBoss,
                                        {},
                                        "kBenchAdornmentBoss",
                                        {{IID_ITEXTADORNMENT, kBenchAdornmentImpl}}});
    std::ignore = model.classes.Define(
        {kBenchDataBoss, {}, "kBenchDataBoss", {{IID_ITEXTADORNMENTDATA, kBenchDataImpl}}});
}
HOST_MODULE(compose_bench_adornment, InstallBenchAdornment);

// Puts the switch on every character of the story, through the host's command.
void AdornEveryCharacter(const InterfacePtr<ITextModel>& model) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    auto cmd = cmds->ApplyAttributesCmd(0, model->TotalLength(),
                                        std::make_shared<AttributeBossList>(AttributeBossList{
                                            {kBenchSwitchAttrBoss, AttrValue(true)}}),
                                        kCharAttrStrandBoss);
    std::ignore = CmdUtils::ProcessCommand(cmd.get());
    std::ignore = CmdUtils::EndCommandSequence(seq);
}

// CPU seconds of this thread: the machine may be busy with other work.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Pages this thread has touched for the first time: memory the allocator
// gave back to the system and takes again costs a fault per page.
long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Seconds per iteration of each run of a case, plain (0) and adorned (1), for
// the ratio of their medians printed at the end: with repetitions and random
// interleaving both cases see the same machine.
std::map<std::string, std::vector<double>> caseSeconds[2];

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

void PrintMedianRatios() {
    for (const auto& [name, adorned] : caseSeconds[1]) {
        auto plain = caseSeconds[0].find(name);
        if (plain == caseSeconds[0].end()) continue;
        const double p = Median(plain->second), a = Median(adorned);
        // On standard error: standard output may be the report in JSON.
        std::fprintf(stderr,
                     "%s: median %.2f ms plain, %.2f ms adorned (%zu and %zu runs), "
                     "adorned over plain %.3f\n",
                     name.c_str(), p * 1e3, a * 1e3, plain->second.size(), adorned.size(),
                     p > 0 ? a / p : 0);
    }
}

// Full compositions of the 1,000,000-character story, with the attribute on
// every character (adorned:1) or without (adorned:0): the same fixture and
// the same work around the timed part.
void BM_ComposeAdorned(benchmark::State& state) {
    const auto chars = static_cast<int32>(state.range(0));
    const bool adorn = state.range(1) != 0;
    ComposeFixture f(chars);
    if (adorn) {
        AdornEveryCharacter(f.model);
        f.wax->Recompose();
    }
    double seconds = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.wax->TextReset(f.model->TotalLength());
        state.ResumeTiming();
        const double t0 = ThreadSeconds();
        const long faults0 = PageFaults();
        f.wax->Recompose();
        faults += PageFaults() - faults0;
        seconds += ThreadSeconds() - t0;
    }
    const auto iterations = static_cast<double>(state.iterations());
    caseSeconds[adorn]["compose"].push_back(seconds / iterations);
    int32 runs = 0, adornedRuns = 0;
    for (int32 i = 0; i < f.wax->GetLineCount(); ++i)
        for (const ComposedRun& run : f.wax->GetLine(i)->runs) {
            ++runs;
            adornedRuns += run.adornments != nullptr;
        }
    state.counters["chars"] = chars;
    state.counters["runs"] = runs;
    state.counters["adorned_runs"] = adornedRuns;
    state.counters["thread_cpu_ms"] = seconds / iterations * 1e3;
    state.counters["page_faults"] = static_cast<double>(faults) / iterations;
}
BENCHMARK(BM_ComposeAdorned)
    ->ArgNames({"chars", "adorned"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A page of text drawn to PNG through the document's drawers, as an export
// draws it, with the attribute on every character and without.
struct PageFixture {
    std::unique_ptr<qhost::Application> app;
    IDocument* doc = nullptr;
    std::unique_ptr<qtest::TextBuilder> t;
    UIDRef story;

    explicit PageFixture(bool adorn) {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        doc = app->NewDocument("bench");
        t = std::make_unique<qtest::TextBuilder>(doc);
        std::string text;
        while (text.size() < 12000)
            text += text.size() % 600 < 12 ? "汉字排版。\r" : "汉字排版 quorvane ";
        story = t->Story(text);
        t->Frame(story, PMRect(36, 36, 576, 756));
        if (adorn) AdornEveryCharacter(t->Model(story));
    }
    ~PageFixture() { t.reset(); }
    double RenderSeconds(const std::string& path) {
        const double t0 = ThreadSeconds();
        std::ignore = qhost::RenderDocument(doc, {}, path, 0);
        return ThreadSeconds() - t0;
    }
};

void BM_RenderAdornedPage(benchmark::State& state) {
    const bool adorn = state.range(0) != 0;
    PageFixture page(adorn);
    const std::string path = std::filesystem::temp_directory_path() /
                             ("compose-bench-" + std::to_string(::getpid()) + ".png");
    page.RenderSeconds(path); // composes the page outside the time
    double seconds = 0;
    for (auto _ : state)
        seconds += page.RenderSeconds(path);
    std::filesystem::remove(path);
    const auto iterations = static_cast<double>(state.iterations());
    caseSeconds[adorn]["render"].push_back(seconds / iterations);
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        page.t->Model(page.story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    state.counters["chars_on_page"] = wax->GetFrameTextSpan(0);
    state.counters["thread_cpu_ms"] = seconds / iterations * 1e3;
}
BENCHMARK(BM_RenderAdornedPage)
    ->ArgName("adorned")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMedianRatios();
    return 0;
}

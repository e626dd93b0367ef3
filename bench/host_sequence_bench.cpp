// The cost of a sequence that edits one object must not grow with the
// document: it runs in a document of 100 objects and in one of 100,000, in
// alternating batches, and reports the time per sequence in each and their
// ratio (at most 1.5 is the goal), for commit and for roll-back.
//
// Making N page items in one sequence, with the plug-in linked in (its
// document observer runs after every command), must be linear in N: it makes
// 2,000 to 16,000 items, then undoes them, and reports time and heap per item
// and their ratio to the 2,000-item run (within 1.5 is the goal).

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/command/ISubject.h"
#include "host/object/IPMStream.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr PMIID IID_IBENCHCOUNTER = 0x7E0001;
constexpr ImplementationID kBenchCounterImpl = 0x7E0001;
constexpr ClassID kBenchItemBoss = 0x7E0001;
constexpr int kSmall = 100;
constexpr int kLarge = 100000;
constexpr int kBatch = 256;

class IBenchCounter : public IPMUnknown {
public:
    void Set(int32 v) {
        PreDirty();
        value_ = v;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(value_); }

private:
    int32 value_ = 0;
};

struct Document {
    IDataBase* db = nullptr;
    UID target;
};

struct Host {
    Host() {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        // IDs no one else uses: neither can clash.
        std::ignore = app->Model().implementations.Register(
            0x7E0000, qhost::MakeRecord<IBenchCounter>(kBenchCounterImpl, true));
        std::ignore = app->Model().classes.Define(
            {kBenchItemBoss,
             {},
             "kBenchItemBoss",
             {{IID_ISUBJECT, kSubjectImpl}, {IID_IBENCHCOUNTER, kBenchCounterImpl}}});
        small = Make(kSmall);
        large = Make(kLarge);
    }
    Document Make(int count) {
        IDocument* doc = app->NewDocument("bench");
        Document d{doc->GetDocDataBase(), {}};
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        for (int i = 0; i < count; ++i) {
            UID uid = d.db->NewUID(kBenchItemBoss);
            if (i == count / 2) d.target = uid;
        }
        std::ignore = CmdUtils::EndCommandSequence(seq);
        app->Processor().ClearHistory(d.db);
        return d;
    }
    std::unique_ptr<qhost::Application> app;
    Document small, large;
};

Host& TheHost() {
    static Host host;
    return host;
}

void Commit(const Document& d, int32 value) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Edit");
    InterfacePtr<IBenchCounter>(d.db, d.target, IID_IBENCHCOUNTER)->Set(value);
    std::ignore = CmdUtils::EndCommandSequence(seq);
}

void RollBack(const Document& d, int32 value) {
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName("Edit");
    InterfacePtr<IBenchCounter>(d.db, d.target, IID_IBENCHCOUNTER)->Set(value);
    std::ignore = CmdUtils::EndCommandSequence(seq);
    CmdUtils::RollBackCommandSequence(seq, mark);
}

// Runs a batch in each document per iteration; the undo history is cleared
// between batches, outside the measured time.
template <void (*Sequence)(const Document&, int32)> void Compare(benchmark::State& state) {
    Host& host = TheHost();
    using Clock = std::chrono::steady_clock;
    Clock::duration smallTime{}, largeTime{};
    int64 sequences = 0;
    for (auto _ : state) {
        for (const Document* d : {&host.small, &host.large}) {
            const auto start = Clock::now();
            for (int i = 0; i < kBatch; ++i)
                Sequence(*d, i);
            (d == &host.small ? smallTime : largeTime) += Clock::now() - start;
            host.app->Processor().ClearHistory(d->db);
        }
        sequences += kBatch;
    }
    auto perSequence = [&](Clock::duration t) {
        return std::chrono::duration<double, std::nano>(t).count() / double(sequences);
    };
    state.counters["objects_small"] = kSmall;
    state.counters["objects_large"] = kLarge;
    state.counters["ns_small"] = perSequence(smallTime);
    state.counters["ns_large"] = perSequence(largeTime);
    state.counters["ratio"] = perSequence(largeTime) / perSequence(smallTime);
}

void BM_CommitOneObject(benchmark::State& state) {
    Compare<Commit>(state);
}
void BM_RollBackOneObject(benchmark::State& state) {
    Compare<RollBack>(state);
}
BENCHMARK(BM_CommitOneObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollBackOneObject)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct PerItem {
    double makeNs = 0, undoNs = 0, bytes = 0, images = 0;
};
std::map<int64_t, PerItem> perItem; // item count -> cost per item

// One iteration: a fresh document, N items made in one sequence, the sequence
// undone. The document's setup is outside the measured time.
void BM_MakeItemsInOneSequence(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int64_t count = state.range(0);
    PerItem sum;
    double heldAfterClear = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
        auto builder = std::make_unique<qtest::DocumentBuilder>(app->NewDocument("bench"));
        qtest::DocumentBuilder& b = *builder;
        app->Processor().ClearHistory(b.DB());
        const std::size_t heapBefore = HeapInUse();
        const uint64 imagesBefore = app->Processor().ImagesTaken();
        state.ResumeTiming();

        auto start = Clock::now();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        seq->SetName("Make items");
        for (int64_t i = 0; i < count; ++i) {
            const PMReal x = static_cast<PMReal>(i % 50) * 10;
            const PMReal y = static_cast<PMReal>(i / 50 % 70) * 10;
            b.Rect(PMRect(x, y, x + 8, y + 8));
        }
        std::ignore = CmdUtils::EndCommandSequence(seq);
        sum.makeNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        sum.bytes += static_cast<double>(HeapInUse() - heapBefore);
        sum.images += static_cast<double>(app->Processor().ImagesTaken() - imagesBefore);

        start = Clock::now();
        if (app->Processor().Undo(b.DB()) != kSuccess) state.SkipWithError("undo failed");
        sum.undoNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();

        state.PauseTiming();
        app->Processor().ClearHistory(b.DB());
        heldAfterClear = static_cast<double>(app->Processor().ImagesHeld());
        builder.reset();
        app.reset();
        state.ResumeTiming();
    }
    const double items = static_cast<double>(count) * static_cast<double>(state.iterations());
    PerItem& mine = perItem[count];
    mine = {sum.makeNs / items, sum.undoNs / items, sum.bytes / items, sum.images / items};
    state.counters["items"] = static_cast<double>(count);
    state.counters["make_ns_per_item"] = mine.makeNs;
    state.counters["undo_ns_per_item"] = mine.undoNs;
    state.counters["heap_bytes_per_item"] = mine.bytes;
    // Each item is made once and imaged as made: more than one image per
    // item means something was imaged again.
    state.counters["images_per_item"] = mine.images;
    state.counters["images_held_after_clear"] = heldAfterClear;
    if (auto base = perItem.find(2000); base != perItem.end() && count != 2000) {
        state.counters["make_ratio_to_2000"] = mine.makeNs / base->second.makeNs;
        state.counters["undo_ratio_to_2000"] = mine.undoNs / base->second.undoNs;
        state.counters["heap_ratio_to_2000"] = mine.bytes / base->second.bytes;
    }
}
BENCHMARK(BM_MakeItemsInOneSequence)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

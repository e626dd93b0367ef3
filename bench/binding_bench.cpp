// Moving a key item that many items follow: as a chain (each item follows
// the one before) and as a star (all follow the key item), with 1,000 and
// 10,000 followers. Reports the time per followed item and, for each shape,
// the ratio of the per-item time at 10,000 to that at 1,000 (near 1 means
// the run grows linearly; the goal is within 1.2).

#include "frame/document/ItemGeometry.h"
#include "host/object/InterfacePtr.h"
#include "items/binding/IBindObjectData.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"
#include "support/ModelFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

// A document whose first item leads `count` followers, 10 pt right of their key item.
struct Binding {
    Binding(int count, bool chain)
        : app(std::make_unique<qhost::Application>(qtest::PluginOptions())),
          b(std::make_unique<qtest::DocumentBuilder>(app->NewDocument("bench"))) {
        key = b->Rect(PMRect(0, 0, 10, 10));
        UIDRef previous = key;
        qtest::InSequence([&] {
            for (int i = 0; i < count; ++i) {
                const UIDRef item = b->Rect(PMRect(20, 0, 30, 10));
                const UIDRef master = chain ? previous : key;
                InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
                data->SetMaster(master);
                data->SetExpression(WideString::FromUTF8("W#H#Rp + 10 + W/2#Cyp#ROT#SKEW#"));
                InterfacePtr<IBindObjectData>(master, IID_IBINDOBJECTDATA)->AddBoundItem(item);
                previous = item;
            }
            return 0;
        });
    }
    ~Binding() {
        b.reset();
        app.reset();
    }
    std::unique_ptr<qhost::Application> app;
    std::unique_ptr<qtest::DocumentBuilder> b;
    UIDRef key;
};

std::map<std::pair<bool, int>, double> perItem; // (chain, count) -> seconds per item

void MoveKey(benchmark::State& state, bool chain) {
    const int count = static_cast<int>(state.range(0));
    Binding doc(count, chain);
    double seconds = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ErrorCode e =
            qtest::InSequence([&] { return MoveItemBy(doc.key, 1, 0, PMPoint(0, 0)); });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++moves;
        if (e != kSuccess) state.SkipWithError("the move failed");
    }
    const double each = seconds / static_cast<double>(moves) / count;
    perItem[{chain, count}] = each;
    state.counters["followers"] = count;
    state.counters["us_per_item"] = each * 1e6;
    if (count == 10000 && perItem.count({chain, 1000}))
        state.counters["ratio_10k_to_1k"] = each / perItem[{chain, 1000}];
}

void BM_MoveChainHead(benchmark::State& state) {
    MoveKey(state, true);
}
void BM_MoveStarCentre(benchmark::State& state) {
    MoveKey(state, false);
}

BENCHMARK(BM_MoveChainHead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MoveStarCentre)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

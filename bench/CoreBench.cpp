// The per-frame cost of the runtime's plumbing: an updater advancing its elements, the event
// bus raising an event, and an engine frame over a scene of plain components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GamePlay/Controller/Updater.h"
#include "GamePlay/Elements/IElement.h"
#include "Manager/ManagerEvents.h"
#include "bench_support.h"
#include "engine/Engine.h"

namespace {

// Each benchmark builds a fresh engine and fills it with as many objects as its argument asks,
// then times one call per iteration. The updater and engine runs first advance untimed, then read
// the allocation counter, so set-up stays out of the per-frame figure. The event run reports time
// alone.
struct Counter : IElement {
    float total = 0;
    void Begin() override {}
    void End() override {}
    void Progress(float dt) override { total += dt; }
};

void BM_UpdaterProgress(benchmark::State& state) {
    engine::Engine eng;
    auto* updater = eng.world().CreateObject("level")->AddComponent<Updater>();
    std::vector<std::unique_ptr<Counter>> elements;
    for (int i = 0; i < state.range(0); ++i) {
        // The vector owns the counters while the updater gets raw pointers; growth moves the
        // unique_ptrs, not the counters, so those addresses hold.
        elements.push_back(std::make_unique<Counter>());
        updater->Begin(elements.back().get());
    }
    updater->Progress(0.016f);
    long long before = bench::Allocations();
    for (auto _ : state) updater->Progress(0.016f);
    // Dividing as doubles keeps fractions: 50 allocations over 100 iterations give 0.5, not 0.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UpdaterProgress)->Arg(16)->Arg(128);

void BM_EventDispatch(benchmark::State& state) {
    engine::Engine eng;
    ManagerEvents events;
    int calls = 0;
    std::vector<engine::GameObject*> owners;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = eng.world().CreateObject("screen");
        events.AddListener(o, EventId::UpdateCurrency, EventAction::Make([&calls] { ++calls; }));
    }
    // One iteration is one raise to all listeners, so the time covers 8 or 64 callbacks, not one.
    for (auto _ : state) events.DispatcherListener(EventId::UpdateCurrency);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_EventDispatch)->Arg(8)->Arg(64);

struct Spinner : engine::Component {
    float angle = 0;
    void Update(float dt) override { angle += dt; }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < state.range(0); ++i) eng.world().CreateObject("o")->AddComponent<Spinner>();
    // Two steps before the count keep allocations made only in the first frames out of the
    // average.
    eng.Step(1.f / 60);
    eng.Step(1.f / 60);
    long long before = bench::Allocations();
    for (auto _ : state) eng.Step(1.f / 60);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000);

}  // namespace

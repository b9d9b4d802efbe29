// Dispatch cost of an event bus per listening trigger: one slot of a 55-slot bus
// with a number of member-function triggers, fired once per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CommonFile/CEventTrigger.h"
#include "CommonFile/TClassTrigger.h"

namespace {

struct SListener
{
    void OnEvent() { ++calls; }
    int64_t calls = 0;
};

void BM_EventBusDispatch(benchmark::State& state)
{
    const int64_t count = state.range(0);
    SListener listener;
    CEventTrigger<55> bus;
    std::vector<std::unique_ptr<TClassTrigger<SListener>>> triggers;
    for (int64_t i = 0; i < count; ++i) {
        triggers.push_back(std::make_unique<TClassTrigger<SListener>>(&listener, &SListener::OnEvent));
        bus.Register(21, triggers.back().get());
    }
    for (auto _ : state) {
        bus.Trigger(21, nullptr);
        benchmark::DoNotOptimize(listener.calls);
    }
    // One item = one trigger run.
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_EventBusDispatch)->Arg(1)->Arg(8)->Arg(64)->Arg(1024);

// Registering and unregistering a trigger, as screens do when they start and stop
// listening.
void BM_EventBusRegisterUnregister(benchmark::State& state)
{
    SListener listener;
    CEventTrigger<55> bus;
    TClassTrigger<SListener> resident(&listener, &SListener::OnEvent);
    TClassTrigger<SListener> trigger(&listener, &SListener::OnEvent);
    bus.Register(21, &resident);
    for (auto _ : state) {
        bus.Register(21, &trigger);
        trigger.Unregister();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EventBusRegisterUnregister);

} // namespace

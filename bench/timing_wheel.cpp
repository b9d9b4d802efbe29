// Steady-state cost of arming and firing timers: a fixed population of one-shot
// timers, each re-arming itself with a fresh delay when it fires, one tick per
// iteration. The wheel is compared with a binary-heap timer queue doing the same
// work from the same delay sequence. The heap queue supports neither cancelling
// nor moving an armed timer, which only flatters it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "CommonFile/CTimedTrigger.h"
#include "CommonFile/CTrigger.h"

namespace {

// Delays uniform in 1..20000 ms (mean about 10 s), drawn from a fixed table so
// both queues see the same sequence.
class CDelays
{
public:
    CDelays()
    {
        uint32_t x = 12345;
        m_Table.resize(1 << 16);
        for (int& d : m_Table) {
            x = x * 1103515245u + 12345u;
            d = 1 + static_cast<int>((x >> 8) % 20000);
        }
    }

    int Next()
    {
        ++m_nDrawn;
        return m_Table[m_nDrawn & (m_Table.size() - 1)];
    }

    int64_t Drawn() const { return m_nDrawn; }

private:
    std::vector<int> m_Table;
    int64_t m_nDrawn = 0;
};

// Minimal timer queue on std::priority_queue with the wheel's interface.
class CHeapTimers
{
public:
    int Register(int delay, CTrigger* t)
    {
        const uint32_t due = m_nTick + static_cast<uint32_t>(delay);
        m_Heap.push({ due, t });
        return static_cast<int32_t>(due);
    }

    void UpdateTime()
    {
        ++m_nTick;
        while (!m_Heap.empty() && static_cast<int32_t>(m_Heap.top().due - m_nTick) <= 0) {
            CTrigger* t = m_Heap.top().trigger;
            m_Heap.pop();
            t->Run(nullptr);
        }
    }

private:
    struct SItem
    {
        uint32_t due;
        CTrigger* trigger;
        bool operator<(const SItem& o) const { return static_cast<int32_t>(due - o.due) > 0; }
    };

    uint32_t m_nTick = 0;
    std::priority_queue<SItem> m_Heap;
};

template <class Q> class CRearmingTimer : public CTrigger
{
public:
    CRearmingTimer(Q& queue, CDelays& delays)
        : m_Queue(queue)
        , m_Delays(delays)
    {
    }
    void Run(void*) override { m_Queue.Register(m_Delays.Next(), this); }

private:
    Q& m_Queue;
    CDelays& m_Delays;
};

template <class Q> void RunSteadyState(benchmark::State& state)
{
    CDelays delays;
    std::vector<std::unique_ptr<CRearmingTimer<Q>>> timers;
    auto queue = std::make_unique<Q>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        timers.push_back(std::make_unique<CRearmingTimer<Q>>(*queue, delays));
        queue->Register(delays.Next(), timers.back().get());
    }
    const int64_t armedAtStart = delays.Drawn();
    for (auto _ : state) {
        queue->UpdateTime();
    }
    const int64_t fired = delays.Drawn() - armedAtStart;
    // One item = one timer fired and armed again; the per-tick walk is included.
    state.SetItemsProcessed(fired);
    state.counters["fires_per_tick"] = benchmark::Counter(static_cast<double>(fired) / state.iterations());
    queue.reset();
}

void BM_TimingWheel(benchmark::State& state)
{
    RunSteadyState<CTimedTrigger<4096>>(state);
}

void BM_HeapTimers(benchmark::State& state)
{
    RunSteadyState<CHeapTimers>(state);
}

BENCHMARK(BM_TimingWheel)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_HeapTimers)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

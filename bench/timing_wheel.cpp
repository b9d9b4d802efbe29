// Steady-state cost of arming, cancelling and firing timers on the client object's
// wheel (4096 buckets): a fixed population of one-shot timers, each re-arming itself
// with a fresh delay when it fires, and, for every ten firings, one armed timer
// cancelled (an idle one armed in its place) and one armed timer moved to a fresh
// delay. One operation is one tick. Two baselines do the same work from the same
// delays: a lean heap (a flat array of due tick, arming sequence and timer, calling
// the timer directly, cancelling lazily: an entry whose sequence is no longer its
// timer's is skipped), and the heap this bench used before, a std::priority_queue of
// triggers fired through their virtual Run, given the same lazy cancel.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "CommonFile/CTimedTrigger.h"
#include "CommonFile/CTrigger.h"
#include "bench/PairedRounds.h"

namespace {

// Delays uniform in 1..longest ms from a fixed table. Each timer reads its own
// stretch of it, so which delay a timer gets does not depend on the order in which
// the timers due on one tick fire (which the heaps do not keep).
class CDelays
{
public:
    static constexpr uint32_t SIZE = 1 << 16;

    explicit CDelays(int longest)
    {
        uint32_t x = 12345;
        m_Table.resize(SIZE);
        for (int& d : m_Table) {
            x = x * 1103515245u + 12345u;
            d = 1 + static_cast<int>((x >> 8) % static_cast<uint32_t>(longest));
        }
    }

    int At(uint32_t draw) const { return m_Table[draw & (SIZE - 1)]; }

private:
    std::vector<int> m_Table;
};

// What a queue fired and cancelled. The checksum adds a hash of each firing's tick
// and timer, so it does not depend on the order of the timers due on one tick: two
// queues that fired the same timers on every tick agree.
struct SFirings
{
    uint32_t Tick = 0;
    int64_t Count = 0;
    int64_t Wrong = 0;
    int64_t Cancels = 0;
    int64_t Moves = 0;
    uint64_t Checksum = 0;

    void Fired(uint32_t due, uint32_t id)
    {
        ++Count;
        Wrong += due != Tick;
        // splitmix64's finaliser.
        uint64_t h = (uint64_t(Tick) << 32 | id) + 0x9e3779b97f4a7c15u;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9u;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebu;
        Checksum += h ^ (h >> 31);
    }
};

template <class Q> struct SQueueWork;

// A timer of the bench: what it shares, its arming sequence (the heaps' lazy
// cancel), its id and where it reads its delays.
template <class Q> class CBenchTimer : public CTrigger
{
public:
    CBenchTimer(SQueueWork<Q>& work, uint32_t id)
        : m_Work(work)
        , m_nId(id)
        , m_nDraw(id * 40503u)
    {
    }

    void Arm() { m_nDue = static_cast<uint32_t>(m_Work.Queue.Register(m_Work.Delays.At(m_nDraw++), this)); }

    // What a firing does: counted, then armed again.
    void Fire()
    {
        m_Work.Firings.Fired(m_nDue, m_nId);
        Arm();
    }

    void Run(void*) override { Fire(); }

    uint32_t m_nSeq = 0;

private:
    SQueueWork<Q>& m_Work;
    const uint32_t m_nId;
    uint32_t m_nDraw;
    uint32_t m_nDue = 0;
};

// The client object's wheel; a cancel is the trigger's own Unregister.
class CWheelQueue
{
public:
    using TTimer = CBenchTimer<CWheelQueue>;
    static constexpr int BUCKETS = 4096;

    int Register(int delay, TTimer* t) { return m_Wheel.Register(delay, t); }
    static void Cancel(TTimer* t) { t->Unregister(); }
    void UpdateTime() { m_Wheel.UpdateTime(); }

private:
    CTimedTrigger<BUCKETS> m_Wheel;
};

// Due tick first, then arming order; ticks compared by difference, as the wheel does.
struct SLater
{
    template <class E> bool operator()(const E& a, const E& b) const
    {
        const int32_t d = static_cast<int32_t>(a.Due - b.Due);
        return d > 0 || (d == 0 && static_cast<int32_t>(a.Seq - b.Seq) > 0);
    }
};

// The lean heap: entries of 16 bytes in one array, the timer called directly.
class CLeanHeap
{
public:
    using TTimer = CBenchTimer<CLeanHeap>;

    int Register(int delay, TTimer* t)
    {
        const uint32_t due = m_nTick + static_cast<uint32_t>(delay);
        m_Heap.push_back({ due, ++t->m_nSeq, t });
        std::push_heap(m_Heap.begin(), m_Heap.end(), SLater {});
        return static_cast<int32_t>(due);
    }

    static void Cancel(TTimer* t) { ++t->m_nSeq; }

    void UpdateTime()
    {
        ++m_nTick;
        while (!m_Heap.empty() && static_cast<int32_t>(m_Heap.front().Due - m_nTick) <= 0) {
            const SEntry e = m_Heap.front();
            std::pop_heap(m_Heap.begin(), m_Heap.end(), SLater {});
            m_Heap.pop_back();
            if (e.Seq == e.Timer->m_nSeq) {
                // No longer armed: Fire may arm it again.
                ++e.Timer->m_nSeq;
                e.Timer->Fire();
            }
        }
    }

private:
    struct SEntry
    {
        uint32_t Due;
        uint32_t Seq;
        TTimer* Timer;
    };

    uint32_t m_nTick = 0;
    std::vector<SEntry> m_Heap;
};

// The heap this bench compared with before: std::priority_queue, the trigger's
// virtual Run.
class CTriggerHeap
{
public:
    using TTimer = CBenchTimer<CTriggerHeap>;

    int Register(int delay, TTimer* t)
    {
        const uint32_t due = m_nTick + static_cast<uint32_t>(delay);
        m_Heap.push({ due, ++t->m_nSeq, t });
        return static_cast<int32_t>(due);
    }

    static void Cancel(TTimer* t) { ++t->m_nSeq; }

    void UpdateTime()
    {
        ++m_nTick;
        while (!m_Heap.empty() && static_cast<int32_t>(m_Heap.top().Due - m_nTick) <= 0) {
            const SItem item = m_Heap.top();
            m_Heap.pop();
            if (item.Seq == item.Timer->m_nSeq) {
                ++item.Timer->m_nSeq;
                static_cast<CTrigger*>(item.Timer)->Run(nullptr);
            }
        }
    }

private:
    struct SItem
    {
        uint32_t Due;
        uint32_t Seq;
        TTimer* Timer;
        bool operator<(const SItem& o) const { return SLater {}(*this, o); }
    };

    uint32_t m_nTick = 0;
    std::priority_queue<SItem> m_Heap;
};

template <class Q> struct SQueueWork
{
    explicit SQueueWork(int longest)
        : Delays(longest)
    {
    }

    CDelays Delays;
    SFirings Firings;
    Q Queue;
};

// A fixed population of timers; a few idle ones stand by for the cancels.
template <class Q> class CSteadyState
{
    using TTimer = CBenchTimer<Q>;

public:
    CSteadyState(int count, int longest)
        : m_pWork(std::make_unique<SQueueWork<Q>>(longest))
    {
        const int idle = std::max(1, count / 8);
        for (int i = 0; i < count + idle; ++i) {
            m_Timers.push_back(std::make_unique<TTimer>(*m_pWork, static_cast<uint32_t>(i)));
            m_Armed.push_back(i < count);
            if (i < count) {
                m_Timers.back()->Arm();
            } else {
                m_Idle.push(i);
            }
        }
        // Past the start, where every timer is still in its first delay.
        Ticks(longest);
    }
    // The queue goes first: the wheel unregisters what is still armed.
    ~CSteadyState() { m_pWork.reset(); }

    // The loop's own counts stay in registers: the tick (only stored, for the
    // firings' check) and the churn's count are locals, and the churn's steps, once
    // every ten firings, are out of line, so that the queue's code inlined here does
    // not push the loop's counter onto the stack. Kept in memory, each count is a
    // store and a load chained from tick to tick: the bench's own cost, not a
    // queue's, and one that changed with how much of a queue the compiler inlined.
    void Ticks(int64_t n)
    {
        SQueueWork<Q>& work = *m_pWork;
        SFirings& firings = work.Firings;
        uint32_t tick = firings.Tick;
        int64_t churn = m_nChurn;
        for (int64_t i = 0; i < n; ++i) {
            firings.Tick = ++tick;
            const int64_t before = firings.Count;
            work.Queue.UpdateTime();
            churn += firings.Count - before;
            for (; churn >= 10; churn -= 10) {
                CancelOne();
                MoveOne();
            }
        }
        m_nChurn = churn;
    }

    const SFirings& Firings() const { return m_pWork->Firings; }

private:
    // A draw from the churn's own stream: which timer is cancelled or moved.
    uint32_t Pick()
    {
        m_nPick = m_nPick * 1664525u + 1013904223u;
        return (m_nPick >> 8) % static_cast<uint32_t>(m_Timers.size());
    }

    // Out of line: see Ticks.
    __attribute__((noinline)) void CancelOne()
    {
        const uint32_t k = Pick();
        if (!m_Armed[k]) {
            return;
        }
        Q::Cancel(m_Timers[k].get());
        m_Armed[k] = false;
        m_Idle.push(static_cast<int>(k));
        const int next = m_Idle.front();
        m_Idle.pop();
        m_Armed[static_cast<size_t>(next)] = true;
        m_Timers[static_cast<size_t>(next)]->Arm();
        ++m_pWork->Firings.Cancels;
    }

    // Out of line: see Ticks.
    __attribute__((noinline)) void MoveOne()
    {
        const uint32_t k = Pick();
        if (m_Armed[k]) {
            m_Timers[k]->Arm();
            ++m_pWork->Firings.Moves;
        }
    }

    std::unique_ptr<SQueueWork<Q>> m_pWork;
    std::vector<std::unique_ptr<TTimer>> m_Timers;
    std::vector<bool> m_Armed;
    std::queue<int> m_Idle;
    int64_t m_nChurn = 0;
    uint32_t m_nPick = 1;
};

// Both queues at one tick fired the same timers there, none off its tick, and
// cancelled and moved as many.
template <class A, class B> SWorkCheck SameFirings(const CSteadyState<A>& a, const CSteadyState<B>& b)
{
    const SFirings& x = a.Firings();
    const SFirings& y = b.Firings();
    const bool same = x.Tick == y.Tick && x.Count == y.Count && x.Checksum == y.Checksum && x.Wrong == 0
        && y.Wrong == 0 && x.Cancels == y.Cancels && x.Moves == y.Moves;
    char text[300];
    std::snprintf(text, sizeof(text),
        "%lld and %lld firings to tick %u and %u, %lld and %lld cancels, %lld and %lld moves, checksums %016llx and "
        "%016llx, %lld and %lld off their tick",
        static_cast<long long>(x.Count), static_cast<long long>(y.Count), x.Tick, y.Tick,
        static_cast<long long>(x.Cancels), static_cast<long long>(y.Cancels), static_cast<long long>(x.Moves),
        static_cast<long long>(y.Moves), static_cast<unsigned long long>(x.Checksum),
        static_cast<unsigned long long>(y.Checksum), static_cast<long long>(x.Wrong),
        static_cast<long long>(y.Wrong));
    return { same, text };
}

template <class H>
SPair WheelAgainst(const char* name, const char* heapName, const char* series, int count, int longest, double goal)
{
    auto wheel = std::make_shared<CSteadyState<CWheelQueue>>(count, longest);
    auto heap = std::make_shared<CSteadyState<H>>(count, longest);
    SPair pair { name, { heapName, [heap](int64_t n) { heap->Ticks(n); } },
        { "wheel tick", [wheel](int64_t n) { wheel->Ticks(n); } }, goal, true, series,
        static_cast<double>(count) };
    pair.SameWork = [heap, wheel] { return SameFirings(*heap, *wheel); };
    // Whole rounds of the wheel (half its buckets), each with one move of its far
    // triggers: with a million timers a move takes milliseconds, and 60 ms of the
    // slower side are fewer ticks than a round.
    pair.RepsStep = CWheelQueue::BUCKETS / 2;
    return pair;
}

} // namespace

int main(int argc, char** argv)
{
    // The series of the report: the population from 1,000 to 1,000,000 timers, with
    // delays up to 20 s (the idle game's countdowns and pacing) and up to 100 s, where
    // every delay above 4,096 ms goes to the far buckets.
    struct SPoint
    {
        const char* name;
        bool lean;
        const char* series;
        int count;
        int longest;
        double goal;
    };
    static const SPoint points[] = {
        { "wheel against the lean heap, 1,000 timers of 1-20 s", true, "timers, 1-20 s, against the lean heap", 1000,
            20000, 2.0 },
        { "wheel against the lean heap, 10,000 timers of 1-20 s", true, "timers, 1-20 s, against the lean heap", 10000,
            20000, 2.5 },
        { "wheel against the lean heap, 100,000 timers of 1-20 s", true, "timers, 1-20 s, against the lean heap",
            100000, 20000, 2.5 },
        { "wheel against the lean heap, 1,000,000 timers of 1-20 s", true, "timers, 1-20 s, against the lean heap",
            1000000, 20000, 2.5 },
        { "wheel against the lean heap, 1,000 timers of 1-100 s", true, "timers, 1-100 s, against the lean heap", 1000,
            100000, 2.0 },
        { "wheel against the lean heap, 10,000 timers of 1-100 s", true, "timers, 1-100 s, against the lean heap",
            10000, 100000, 2.0 },
        { "wheel against the lean heap, 100,000 timers of 1-100 s", true, "timers, 1-100 s, against the lean heap",
            100000, 100000, 2.0 },
        { "wheel against the lean heap, 1,000,000 timers of 1-100 s", true, "timers, 1-100 s, against the lean heap",
            1000000, 100000, 2.0 },
        { "wheel against the trigger heap, 1,000 timers of 1-20 s", false, "timers, 1-20 s, against the trigger heap",
            1000, 20000, 0 },
        { "wheel against the trigger heap, 10,000 timers of 1-20 s", false, "timers, 1-20 s, against the trigger heap",
            10000, 20000, 3.0 },
        { "wheel against the trigger heap, 100,000 timers of 1-20 s", false,
            "timers, 1-20 s, against the trigger heap", 100000, 20000, 3.0 },
        { "wheel against the trigger heap, 1,000,000 timers of 1-20 s", false,
            "timers, 1-20 s, against the trigger heap", 1000000, 20000, 3.0 },
        { "wheel against the trigger heap, 1,000 timers of 1-100 s", false,
            "timers, 1-100 s, against the trigger heap", 1000, 100000, 0 },
        { "wheel against the trigger heap, 10,000 timers of 1-100 s", false,
            "timers, 1-100 s, against the trigger heap", 10000, 100000, 2.5 },
        { "wheel against the trigger heap, 100,000 timers of 1-100 s", false,
            "timers, 1-100 s, against the trigger heap", 100000, 100000, 2.5 },
        { "wheel against the trigger heap, 1,000,000 timers of 1-100 s", false,
            "timers, 1-100 s, against the trigger heap", 1000000, 100000, 2.5 },
    };
    std::vector<std::function<SPair()>> pairs;
    for (const SPoint& p : points) {
        pairs.push_back([&p] {
            return p.lean ? WheelAgainst<CLeanHeap>(p.name, "lean heap tick", p.series, p.count, p.longest, p.goal)
                          : WheelAgainst<CTriggerHeap>(
                              p.name, "trigger heap tick", p.series, p.count, p.longest, p.goal);
        });
    }
    // A round of each side refills the caches the other one emptied: longer rounds
    // than the default keep that a small part of the time measured.
    return RunPairs(argc, argv, pairs, 60);
}

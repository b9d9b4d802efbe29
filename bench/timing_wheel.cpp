// Steady-state cost of arming and firing timers: a fixed population of one-shot
// timers, each re-arming itself with a fresh delay when it fires, one tick per
// operation. The wheel is compared with a binary-heap timer queue doing the same
// work from the same delay sequence. The heap queue supports neither cancelling
// nor moving an armed timer, which only flatters it.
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

// Delays uniform in 1..longest ms, drawn from a fixed table so both queues see
// the same sequence.
class CDelays
{
public:
    explicit CDelays(int longest)
    {
        uint32_t x = 12345;
        m_Table.resize(1 << 16);
        for (int& d : m_Table) {
            x = x * 1103515245u + 12345u;
            d = 1 + static_cast<int>((x >> 8) % static_cast<uint32_t>(longest));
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

// What a queue fired: every firing is counted, and one on any other tick than the
// one it was armed for is counted as wrong. The checksum adds a hash of each
// firing's tick, so it does not depend on the order of the timers due on one tick
// (which the heap does not keep): two queues that fired as many timers on every
// tick agree.
struct SFirings
{
    uint32_t Tick = 0;
    int64_t Count = 0;
    int64_t Wrong = 0;
    uint64_t Checksum = 0;

    void Fired(uint32_t due)
    {
        ++Count;
        Wrong += due != Tick;
        // splitmix64's finaliser.
        uint64_t h = Tick + 0x9e3779b97f4a7c15u;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9u;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebu;
        Checksum += h ^ (h >> 31);
    }
};

template <class Q> struct SQueueWork
{
    explicit SQueueWork(int longest)
        : Delays(longest)
    {
    }

    CDelays Delays;
    SFirings Firings;
    std::unique_ptr<Q> Queue = std::make_unique<Q>();
};

// One pointer to what it shares, so that it is no larger than a game's trigger.
template <class Q> class CRearmingTimer : public CTrigger
{
public:
    explicit CRearmingTimer(SQueueWork<Q>& work)
        : m_Work(work)
    {
    }

    void Arm() { m_nDue = static_cast<uint32_t>(m_Work.Queue->Register(m_Work.Delays.Next(), this)); }

    void Run(void*) override
    {
        m_Work.Firings.Fired(m_nDue);
        Arm();
    }

private:
    SQueueWork<Q>& m_Work;
    uint32_t m_nDue = 0;
};

// A fixed population of timers, each armed once; one operation is one tick.
template <class Q> class CSteadyState
{
public:
    CSteadyState(int count, int longest)
        : m_Work(longest)
    {
        for (int i = 0; i < count; ++i) {
            m_Timers.push_back(std::make_unique<CRearmingTimer<Q>>(m_Work));
            m_Timers.back()->Arm();
        }
        // Past the start, where every timer is still in its first delay.
        Ticks(longest);
    }
    // The queue goes first: the wheel unregisters what is still armed.
    ~CSteadyState() { m_Work.Queue.reset(); }

    void Ticks(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i) {
            ++m_Work.Firings.Tick;
            m_Work.Queue->UpdateTime();
        }
    }

    const SFirings& Firings() const { return m_Work.Firings; }

private:
    SQueueWork<Q> m_Work;
    std::vector<std::unique_ptr<CRearmingTimer<Q>>> m_Timers;
};

// Both queues at one tick fired the same timers there, none off its tick.
template <class A, class B> SWorkCheck SameFirings(const CSteadyState<A>& a, const CSteadyState<B>& b)
{
    const SFirings& x = a.Firings();
    const SFirings& y = b.Firings();
    const bool same = x.Tick == y.Tick && x.Count == y.Count && x.Checksum == y.Checksum && x.Wrong == 0 && y.Wrong == 0;
    char text[200];
    std::snprintf(text, sizeof(text), "%lld and %lld firings to tick %u and %u, checksums %016llx and %016llx, %lld and %lld off their tick",
        static_cast<long long>(x.Count), static_cast<long long>(y.Count), x.Tick, y.Tick,
        static_cast<unsigned long long>(x.Checksum), static_cast<unsigned long long>(y.Checksum),
        static_cast<long long>(x.Wrong), static_cast<long long>(y.Wrong));
    return { same, text };
}

// The series of the report: the population from 1,000 to 1,000,000 timers, with
// delays up to 20 s (the idle game's countdowns and pacing) and up to 100 s.
SPair WheelAgainstHeap(const char* name, const char* series, int count, int longest, double goal)
{
    // The client object's wheel.
    auto wheel = std::make_shared<CSteadyState<CTimedTrigger<65536>>>(count, longest);
    auto heap = std::make_shared<CSteadyState<CHeapTimers>>(count, longest);
    SPair pair { name, { "priority_queue tick", [heap](int64_t n) { heap->Ticks(n); } },
        { "wheel tick", [wheel](int64_t n) { wheel->Ticks(n); } }, goal, true, series,
        static_cast<double>(count) };
    pair.SameWork = [heap, wheel] { return SameFirings(*heap, *wheel); };
    return pair;
}

} // namespace

int main(int argc, char** argv)
{
    struct SPoint
    {
        const char* name;
        const char* series;
        int count;
        int longest;
        double goal;
    };
    const char* const shortDelays = "timers, delays 1-20 s";
    const char* const longDelays = "timers, delays 1-100 s";
    static const SPoint points[] = {
        { "timing wheel against a binary heap, 1,000 pending timers", shortDelays, 1000, 20000, 0 },
        { "timing wheel against a binary heap, 10,000 pending timers", shortDelays, 10000, 20000, 3.0 },
        { "timing wheel against a binary heap, 100,000 pending timers", shortDelays, 100000, 20000, 3.0 },
        { "timing wheel against a binary heap, 1,000,000 pending timers", shortDelays, 1000000, 20000, 3.0 },
        { "timing wheel against a binary heap, 1,000 timers of 1-100 s", longDelays, 1000, 100000, 0 },
        { "timing wheel against a binary heap, 10,000 timers of 1-100 s", longDelays, 10000, 100000, 2.5 },
        { "timing wheel against a binary heap, 100,000 timers of 1-100 s", longDelays, 100000, 100000, 2.5 },
        { "timing wheel against a binary heap, 1,000,000 timers of 1-100 s", longDelays, 1000000, 100000, 2.5 },
    };
    std::vector<std::function<SPair()>> pairs;
    for (const SPoint& p : points)
        pairs.push_back([&p] { return WheelAgainstHeap(p.name, p.series, p.count, p.longest, p.goal); });
    // A round of each side refills the caches the other one emptied: longer rounds
    // than the default keep that a small part of the time measured.
    return RunPairs(argc, argv, pairs, 60);
}

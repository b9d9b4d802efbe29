#pragma once

#include <cstdint>

#include "CommonFile/CTrigger.h"

// Timing wheel, one tick per UpdateTime. Armed triggers are linked straight into
// buckets (each trigger keeps its due tick):
// - N near buckets (a power of two) of one tick each. They hold every trigger due
//   within the current round of N / 2 ticks and the next one, so a bucket never
//   holds two due ticks and firing a tick is taking its bucket's triggers. A delay
//   up to N / 2 always goes there.
// - FAR_BUCKETS far buckets of one round each, for the triggers due later. When a
//   round begins, the far bucket of the round after it moves into the near
//   buckets. A far bucket holds the triggers of every round that maps to it (a
//   delay longer than FAR_BUCKETS rounds waits there for its lap).
// Within a bucket the newest trigger comes first; a move keeps the order, and a
// trigger reaches the near buckets before any armed straight there for its tick,
// so triggers due on the same tick fire in the reverse order of their arming.
//
// The tick is kept unsigned so that it wraps with defined behaviour; every
// comparison is a difference of ticks, which keeps any delay up to 2,147,483,647
// right across the wrap.
template <int N> class CTimedTrigger
{
    static_assert(N >= 2 && (N & (N - 1)) == 0, "the bucket count must be a power of two");

    static constexpr uint32_t ROUND = static_cast<uint32_t>(N) / 2;
    static constexpr uint32_t FAR_BUCKETS = 256;

public:
    CTimedTrigger() = default;
    // Only differences between ticks matter; a start value exists so that the wrap
    // can be reached without driving two billion ticks.
    explicit CTimedTrigger(int startTick)
        : m_nTick(static_cast<uint32_t>(startTick))
    {
    }
    CTimedTrigger(const CTimedTrigger&) = delete;
    CTimedTrigger& operator=(const CTimedTrigger&) = delete;

    // Timers still armed are unregistered (OnRemoved).
    ~CTimedTrigger()
    {
        for (CTrigger*& head : m_pBuckets) {
            UnregisterAll(head);
        }
        for (CTrigger*& head : m_pFarBuckets) {
            UnregisterAll(head);
        }
    }

    // Arms t to run once, delay ticks from now, moving it from wherever it was
    // registered (reporting OnRemoved there). Returns the due tick, or 0 without
    // touching t when delay < 1.
    int Register(int delay, CTrigger* t)
    {
        if (delay < 1) {
            return 0;
        }
        const uint32_t due = m_nTick + static_cast<uint32_t>(delay);
        // Inline for the usual free trigger.
        if (t->IsRegistered()) {
            t->Unregister();
        }
        t->m_nDue = due;
        t->MoveTo(BucketFor(due));
        return static_cast<int32_t>(due);
    }

    // Advances one tick and fires every trigger due on it, always taking the first
    // one left, so a Run that unregisters or re-arms a sibling keeps it from firing.
    // Nothing a Run arms can land in the bucket being fired.
    void UpdateTime()
    {
        ++m_nTick;
        if ((m_nTick & (ROUND - 1)) == 0) {
            MoveNextRoundNear();
        }
        if ((m_nTick & (AHEAD - 1)) == 0) {
            LoadAhead(m_nTick + AHEAD);
        }
        CTrigger*& head = m_pBuckets[m_nTick & (N - 1)];
        while (CTrigger* t = head) {
            try {
                t->OnTimer();
            } catch (...) {
                // The siblings still waiting are unregistered (OnRemoved) rather
                // than left in a bucket whose tick has passed.
                UnregisterAll(head);
                throw;
            }
        }
    }

private:
    // Every AHEAD ticks, the triggers of the AHEAD ticks after the next AHEAD are
    // read into the cache, their buckets' lists side by side: one list is a chain
    // of dependent loads, and many triggers wait on one tick at 100,000 pending
    // timers; walked together, the lists wait for their misses at once. Nothing
    // runs during the walk, so every trigger it reaches is alive. The walk is
    // kept in volatile slots: it computes nothing, and the compiler would drop it.
    static constexpr uint32_t AHEAD = 32;

    void LoadAhead(uint32_t first) const
    {
        // The lists not yet at their end, packed at the front without a branch on
        // each (whether a list ends is not predictable).
        const CTrigger* volatile lists[AHEAD];
        uint32_t live = 0;
        for (uint32_t k = 0; k < AHEAD; ++k) {
            const CTrigger* t = m_pBuckets[(first + k) & (N - 1)];
            lists[live] = t;
            live += t != nullptr;
        }
        while (live != 0) {
            uint32_t next = 0;
            for (uint32_t i = 0; i < live; ++i) {
                // The first 64 bytes of the trigger, whatever cache lines they
                // straddle: the firing reads its links, Run its own fields.
                const char* bytes = reinterpret_cast<const char*>(static_cast<const CTrigger*>(lists[i]));
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + 63);
                const CTrigger* t = lists[i]->m_pNext;
                lists[next] = t;
                next += t != nullptr;
            }
            live = next;
        }
    }

    static void UnregisterAll(CTrigger*& head)
    {
        while (head) {
            head->Unregister();
        }
    }

    CTrigger*& BucketFor(uint32_t due)
    {
        const uint32_t roundStart = m_nTick & ~(ROUND - 1);
        if (due - roundStart < 2 * ROUND) {
            return m_pBuckets[due & (N - 1)];
        }
        return m_pFarBuckets[(due / ROUND) & (FAR_BUCKETS - 1)];
    }

    // At the start of a round: the triggers of the next round move from their far
    // bucket to the near buckets, those of later laps stay. The near buckets they
    // go to are empty (their last ticks have passed), so taking the movers off
    // newest first and then linking them oldest first keeps each tick's order.
    void MoveNextRoundNear()
    {
        const uint32_t next = m_nTick + ROUND;
        CTrigger* movers = nullptr;
        CTrigger** link = &m_pFarBuckets[(next / ROUND) & (FAR_BUCKETS - 1)];
        while (CTrigger* t = *link) {
            if (t->m_nDue - next < ROUND) {
                t->MoveTo(movers);
            } else {
                link = &t->m_pNext;
            }
        }
        while (CTrigger* t = movers) {
            t->MoveTo(m_pBuckets[t->m_nDue & (N - 1)]);
        }
    }

    uint32_t m_nTick = 0;
    CTrigger* m_pBuckets[N] = {};
    CTrigger* m_pFarBuckets[FAR_BUCKETS] = {};
};

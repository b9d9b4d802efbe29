#pragma once

#include <cstdint>

#include "CommonFile/CTrigger.h"

// Timing wheel, one tick per UpdateTime. Armed triggers are linked straight into
// buckets (each trigger keeps its due tick):
// - N near buckets (a power of two) of one tick each. They hold every trigger due
//   less than N ticks from now, so a bucket never holds two due ticks and firing a
//   tick is taking its bucket's triggers.
// - FAR_BUCKETS far buckets of one round (N / 2 ticks) each, for the triggers due
//   later. When a round begins, the far bucket of the round after it moves to the
//   ends of the near buckets. A far bucket holds the triggers of every round that
//   maps to it (a delay longer than FAR_BUCKETS rounds waits there for its lap).
// Within a bucket the newest trigger comes first. A trigger moved from far was
// armed before any trigger of its tick armed straight into the near bucket (it
// was due further ahead when armed), so the move appends it and keeps the far
// order: triggers due on the same tick fire in the reverse order of their arming.
// The near window is a whole lap from now rather than from the round's start, so
// that delays up to N ticks (65 s for the client's wheel) never move.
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
        if (due - m_nTick < static_cast<uint32_t>(N)) {
            return m_pBuckets[due & (N - 1)];
        }
        return m_pFarBuckets[(due / ROUND) & (FAR_BUCKETS - 1)];
    }

    // At the start of a round: the triggers of the next round move from their far
    // bucket to the ends of their near buckets, in one pass and in the far order
    // (newest first); those of later laps stay. A near bucket holds the few
    // triggers of one tick, so its end is found in a step or two.
    void MoveNextRoundNear()
    {
        const uint32_t next = m_nTick + ROUND;
        CTrigger** link = &m_pFarBuckets[(next / ROUND) & (FAR_BUCKETS - 1)];
        while (CTrigger* t = *link) {
            if (t->m_nDue - next < ROUND) {
                CTrigger** end = &m_pBuckets[t->m_nDue & (N - 1)];
                while (*end) {
                    end = &(*end)->m_pNext;
                }
                t->Unlink();
                t->LinkBefore(*end);
            } else {
                link = &t->m_pNext;
            }
        }
    }

    uint32_t m_nTick = 0;
    CTrigger* m_pBuckets[N] = {};
    CTrigger* m_pFarBuckets[FAR_BUCKETS] = {};
};

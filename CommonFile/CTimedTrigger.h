#pragma once

#include <cstdint>

#include "CommonFile/CTrigger.h"

// Timing wheel, one tick per UpdateTime. Armed triggers are linked straight into
// buckets (each trigger keeps its due tick):
// - N near buckets (a power of two) of one tick each. They hold every trigger armed
//   less than N ticks before its due tick, so a bucket never holds two due ticks.
// - Far buckets of SPAN ticks each, for the triggers armed further ahead, LISTS of
//   them to a round (N / 2 ticks). When a round begins, the far buckets of the
//   round after it move to their ticks' moved buckets, N more one-tick buckets.
//   The move walks the round's far buckets side by side: one list is a chain of
//   dependent loads of triggers armed long ago, and walked together the lists wait
//   for their misses at once. A far bucket holds the triggers of every round that
//   maps to it (a delay longer than a lap of far buckets waits there for its lap).
// Within a bucket the newest trigger comes first. A trigger that came from far
// was armed before any trigger armed straight into the near bucket of its tick
// (it was due further ahead when armed), so a tick fires its near bucket, then its
// moved bucket, which keeps the far order: triggers due on the same tick fire in
// the reverse order of their arming. The near window is a whole lap from now
// rather than from the round's start, so that delays up to N ticks (65 s for the
// client's wheel) never move.
//
// The tick is kept unsigned so that it wraps with defined behaviour; every
// comparison is a difference of ticks, which keeps any delay up to 2,147,483,647
// right across the wrap.
template <int N> class CTimedTrigger
{
    static_assert(N >= 2 && (N & (N - 1)) == 0, "the bucket count must be a power of two");

    static constexpr uint32_t ROUND = static_cast<uint32_t>(N) / 2;
    static constexpr uint32_t LISTS = ROUND < 64 ? ROUND : 64;
    static constexpr uint32_t SPAN = ROUND / LISTS;
    // A lap of 256 rounds.
    static constexpr uint32_t FAR_BUCKETS = 256 * LISTS;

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
        for (CTrigger*& head : m_pMoved) {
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
            // A wheel that fired fewer triggers than ticks in the last window holds
            // few, likely still cached: the walk would cost more than it saves.
            if (m_nFired >= AHEAD) {
                LoadAhead(m_nTick + AHEAD);
            }
            m_nFired = 0;
        }
        CTrigger*& near = m_pBuckets[m_nTick & (N - 1)];
        CTrigger*& moved = m_pMoved[m_nTick & (N - 1)];
        try {
            while (CTrigger* t = near) {
                ++m_nFired;
                t->OnTimer();
            }
            while (CTrigger* t = moved) {
                ++m_nFired;
                t->OnTimer();
            }
        } catch (...) {
            // The siblings still waiting are unregistered (OnRemoved) rather
            // than left in a bucket whose tick has passed.
            UnregisterAll(near);
            UnregisterAll(moved);
            throw;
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
        const CTrigger* volatile lists[2 * AHEAD];
        uint32_t live = 0;
        for (uint32_t k = 0; k < AHEAD; ++k) {
            const CTrigger* t = m_pBuckets[(first + k) & (N - 1)];
            lists[live] = t;
            live += t != nullptr;
            t = m_pMoved[(first + k) & (N - 1)];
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
        return m_pFarBuckets[(due / SPAN) & (FAR_BUCKETS - 1)];
    }

    // At the start of a round: the triggers of the next round move from their far
    // buckets to the ends of their moved buckets, in the far order (newest first);
    // those of later laps stay. A moved bucket's triggers all come in here, in this
    // walk, so its end is found among triggers just touched.
    void MoveNextRoundNear()
    {
        const uint32_t next = m_nTick + ROUND;
        // Each list's link to its next trigger to look at; the lists not yet at
        // their end packed at the front.
        CTrigger** links[LISTS];
        uint32_t live = 0;
        for (uint32_t k = 0; k < LISTS; ++k) {
            CTrigger** link = &m_pFarBuckets[(next / SPAN + k) & (FAR_BUCKETS - 1)];
            links[live] = link;
            live += *link != nullptr;
        }
        // A trigger's back link is set when the walk reaches it, its line loaded
        // by then: fixing it when its predecessor moves would be a store to a line
        // not yet loaded. Nothing runs during the walk to see it stale.
        while (live != 0) {
            uint32_t kept = 0;
            for (uint32_t i = 0; i < live; ++i) {
                CTrigger** link = links[i];
                CTrigger* t = *link;
                if (t->m_nDue - next < ROUND) {
                    *link = t->m_pNext;
                    CTrigger** end = &m_pMoved[t->m_nDue & (N - 1)];
                    while (*end) {
                        end = &(*end)->m_pNext;
                    }
                    t->m_pNext = nullptr;
                    t->m_ppPrev = end;
                    *end = t;
                } else {
                    t->m_ppPrev = link;
                    link = &t->m_pNext;
                }
                links[kept] = link;
                kept += *link != nullptr;
            }
            live = kept;
        }
    }

    uint32_t m_nTick = 0;
    // Fired since the window of AHEAD ticks began.
    uint32_t m_nFired = 0;
    CTrigger* m_pBuckets[N] = {};
    CTrigger* m_pMoved[N] = {};
    CTrigger* m_pFarBuckets[FAR_BUCKETS] = {};
};

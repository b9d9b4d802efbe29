#pragma once

#include <cstdint>

#include "CommonFile/CTimerSlotPool.h"
#include "CommonFile/CTrigger.h"

// Timing wheel, one tick per UpdateTime. An armed trigger keeps its due tick and
// sits in one of:
// - N near buckets (a power of two) of one tick each. They hold every trigger armed
//   less than N ticks before its due tick, so a bucket never holds two due ticks.
// - Far buckets of SPAN ticks each, for the triggers armed further ahead,
//   FAR_PER_ROUND of them to a round (N / 2 ticks), in slots (CTimerSlotPool.h) in
//   arming order. When a round begins, the far buckets of the round after it are
//   walked from the oldest slot, and the triggers of that round move to the moved
//   buckets of their ticks, N more one-tick buckets; the triggers of later laps (a
//   delay longer than a lap of far buckets waits for its lap) close up in place,
//   still in arming order.
// A trigger that came from far was armed before any trigger armed straight into the
// near bucket of its tick (it was due further ahead when armed), so a tick fires its
// near bucket, then its moved bucket, each newest first: triggers due on the same
// tick fire in the reverse order of their arming. The near window is a whole lap
// from now rather than from the round's start, so that delays up to N ticks (65 s
// for the client's wheel) never move.
//
// A busy wheel (many triggers a tick, most of them armed long ago and no longer
// cached) is bound by the misses of arming and firing, each a wait: linking a
// trigger in front of a list writes the trigger that was first, and walking a list
// is a chain of loads. So, while busy, it keeps a tick's triggers in slots, where
// arming writes only the bucket's last chunk and the triggers of the coming ticks
// are read side by side, ahead of their ticks (LoadAhead), and it places the
// triggers armed during a window together at its end (PlaceArmed). A wheel that is
// not busy mostly hits its cache, and keeps its buckets as lists through the
// triggers, which is the least work.
//
// Most ticks of a wheel that is not busy have nothing due: a bit for each tick of
// the near window tells which ticks may hold triggers, and every other tick is only
// counted, up to the next round's start, or the next window's while busy or once
// the wheel has fired enough to become busy.
//
// The tick is kept unsigned so that it wraps with defined behaviour; every
// comparison is a difference of ticks, which keeps any delay up to 2,147,483,647
// right across the wrap.
template <int N> class CTimedTrigger
{
    static_assert(N >= 2 && (N & (N - 1)) == 0, "the bucket count must be a power of two");

    using SChunk = STimerSlotChunk;

    static constexpr uint32_t ROUND = static_cast<uint32_t>(N) / 2;
    // Few: the far armings then write to the last chunks of few buckets, which
    // stay cached, and a round's move walks few chains of chunks.
    static constexpr uint32_t FAR_PER_ROUND = ROUND < 2 ? ROUND : 2;
    static constexpr uint32_t SPAN = ROUND / FAR_PER_ROUND;
    // A lap of 256 rounds.
    static constexpr uint32_t FAR_BUCKETS = 256 * FAR_PER_ROUND;
    // The look-ahead's and the placing's period, in ticks.
    static constexpr uint32_t WINDOW = 32;

public:
    CTimedTrigger() = default;
    // Only differences between ticks matter; a start value exists so that the wrap
    // can be reached without driving two billion ticks.
    explicit CTimedTrigger(int startTick)
        : m_nTick(static_cast<uint32_t>(startTick))
        , m_nCountedFrom(m_nTick)
        , m_nNextEvent(WindowEnd(m_nTick))
    {
    }
    CTimedTrigger(const CTimedTrigger&) = delete;
    CTimedTrigger& operator=(const CTimedTrigger&) = delete;

    // Timers still armed are unregistered (OnRemoved).
    ~CTimedTrigger()
    {
        for (uint32_t i = 0; i < static_cast<uint32_t>(N); ++i) {
            Drop(m_pNear[i]);
            Drop(m_pMoved[i]);
        }
        for (SSlotQueue& bucket : m_Far) {
            DropQueue(bucket);
        }
        DropQueue(m_Armed);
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
        // Its slot, taken again should it be the last of the bucket it goes back to.
        CTrigger** const was = t->m_ppPrev;
        // Inline for the usual free trigger.
        if (t->IsRegistered()) {
            t->Unregister();
        }
        t->m_nDue = due;
        // Each placing below also takes t from wherever an OnRemoved above armed it
        // again.
        if (due - m_nTick >= static_cast<uint32_t>(N)) {
            t->MoveToEmpty(*Push(m_Far[(due / SPAN) & (FAR_BUCKETS - 1)], was));
        } else if (m_bBusy && due - m_nTick > WINDOW) {
            t->MoveToEmpty(*Push(m_Armed, was));
        } else {
            if (m_bBusy) {
                // Behind every trigger armed before it.
                PlaceArmed();
            }
            Place(t, m_pNear[due & (N - 1)], was);
        }
        return static_cast<int32_t>(due);
    }

    // Advances one tick and fires every trigger due on it, newest first, each read
    // from its bucket when its turn comes, so a Run that unregisters or re-arms a
    // sibling keeps it from firing. Nothing a Run arms can land in a bucket being
    // fired.
    void UpdateTime()
    {
        ++m_nTick;
        // Most ticks of a wheel that is not busy have nothing to fire and start no
        // window: they end here.
        if (m_nTick != m_nNextEvent) {
            return;
        }
        Advance();
    }

private:
    // A tick that fires triggers or starts a window.
    void Advance()
    {
        if ((m_nTick & (EVERY - 1)) == 0) {
            StartWindow();
        }
        // A few ticks ahead, what their heads lead to (the first trigger of a list,
        // the last chunk of slots; nothing for an empty head, as a prefetch never
        // faults), for a wheel that is not busy, which has no LoadAhead.
        Prefetch(m_pNear[(m_nTick + SOON) & (N - 1)]);
        const uint32_t index = m_nTick & (N - 1);
        CTrigger*& near = m_pNear[index];
        // Whatever a Run arms goes to another bucket. Should a Run throw, the next
        // tick looks again.
        m_Occupied[index / 64] &= ~(uint64_t(1) << (index & 63));
        m_nNextEvent = m_nTick + 1;
        if (AnyMoved(m_nTick)) {
            Prefetch(m_pMoved[(m_nTick + SOON) & (N - 1)]);
            FireWithMoved(near, m_pMoved[index]);
        } else if (near) {
            Fire(near);
        }
        m_nNextEvent = NextEvent();
        // And what the next tick with work fires first, for a wheel whose ticks with
        // work are further apart than SOON.
        Prefetch(m_pNear[m_nNextEvent & (N - 1)]);
        if (AnyMoved(m_nNextEvent)) {
            Prefetch(m_pMoved[m_nNextEvent & (N - 1)]);
        }
    }

    // The tick after this one where a near or moved bucket may hold a trigger, or
    // the next start of a window that has work, whichever comes first: every tick
    // between has nothing to do. A busy wheel's windows all have work; a wheel that
    // is not busy has none to do before the next round but the check whether it
    // became busy, once it has fired enough for that. Only the ticks of the next
    // round at most are looked at: each bit there stands for one of them.
    uint32_t NextEvent() const
    {
        const uint32_t limit = m_bBusy || m_nFired >= BUSY_FIRINGS ? WindowEnd(m_nTick) : RoundEnd(m_nTick);
        const uint32_t index = m_nTick & (N - 1);
        // The bits above this tick's; a shift by 64 would be undefined, 2 << 63 is 0.
        uint64_t later = m_Occupied[index / 64] & ~((uint64_t(2) << (index & 63)) - 1);
        // The first tick of the word of bits.
        uint32_t word = m_nTick - (index & 63);
        while (later == 0) {
            word += 64;
            if (static_cast<int32_t>(word - limit) >= 0) {
                return limit;
            }
            later = m_Occupied[(word & (N - 1)) / 64];
        }
        const uint32_t at = word + static_cast<uint32_t>(__builtin_ctzll(later));
        return static_cast<int32_t>(at - limit) < 0 ? at : limit;
    }

    static uint32_t WindowEnd(uint32_t tick) { return (tick | (EVERY - 1)) + 1; }
    static uint32_t RoundEnd(uint32_t tick) { return (tick | (ROUND - 1)) + 1; }

    // Marks the tick of a trigger placed in a near or moved bucket as one to fire.
    void NoteDue(uint32_t due)
    {
        const uint32_t index = due & (N - 1);
        m_Occupied[index / 64] |= uint64_t(1) << (index & 63);
        if (static_cast<int32_t>(due - m_nNextEvent) < 0) {
            m_nNextEvent = due;
        }
    }

    // A far bucket or the triggers armed in a busy window: chunks from the oldest,
    // each linking the next, and the end of the slots; both null when empty.
    struct SSlotQueue
    {
        SChunk* pFirst = nullptr;
        CTrigger** pEnd = nullptr;
    };

    // Walks the triggers still in a queue's slots, oldest first, asking for the
    // chunk after the one it enters.
    class CQueueCursor
    {
    public:
        CQueueCursor() = default;
        explicit CQueueCursor(const SSlotQueue& queue)
            : m_pChunk(queue.pFirst)
            , m_pSlot(queue.pFirst ? queue.pFirst->pSlots : nullptr)
            , m_pEnd(queue.pEnd)
        {
        }

        // Null at the end.
        CTrigger* Next()
        {
            while (m_pSlot != m_pEnd) {
                if (m_pSlot == m_pChunk->pSlots + SChunk::SLOTS) {
                    m_pChunk = m_pChunk->pLink;
                    m_pSlot = m_pChunk->pSlots;
                    Prefetch(m_pChunk->pLink);
                } else if (CTrigger* t = *m_pSlot++) {
                    return t;
                }
            }
            return nullptr;
        }

    private:
        const SChunk* m_pChunk = nullptr;
        CTrigger* const* m_pSlot = nullptr;
        CTrigger* const* m_pEnd = nullptr;
    };

    // Walks the triggers of the far buckets of a round, each bucket's oldest first.
    class CRoundCursor
    {
    public:
        CRoundCursor(const SSlotQueue* far, uint32_t first)
            : m_pFar(far)
            , m_nNext(first)
        {
        }

        // Null at the end.
        const CTrigger* Next()
        {
            for (;;) {
                if (const CTrigger* t = m_Bucket.Next()) {
                    return t;
                }
                if (m_nLeft == 0) {
                    return nullptr;
                }
                --m_nLeft;
                m_Bucket = CQueueCursor(m_pFar[m_nNext++ & (FAR_BUCKETS - 1)]);
            }
        }

    private:
        const SSlotQueue* m_pFar;
        uint32_t m_nNext;
        uint32_t m_nLeft = FAR_PER_ROUND;
        CQueueCursor m_Bucket;
    };

    // A near or moved bucket's head: null when empty; the first of a list through
    // the triggers, newest first; or, marked by its low bit, the end of the bucket's
    // slots, oldest first, its chunks linking from the newest to the oldest.
    static bool HoldsSlots(const CTrigger* head) { return (reinterpret_cast<uintptr_t>(head) & 1) != 0; }
    static CTrigger** SlotsEnd(const CTrigger* head)
    {
        return reinterpret_cast<CTrigger**>(reinterpret_cast<uintptr_t>(head) & ~uintptr_t(1));
    }
    static CTrigger* MarkSlots(CTrigger** end) { return reinterpret_cast<CTrigger*>(reinterpret_cast<uintptr_t>(end) | 1); }

    // Places t as the newest trigger of a near or moved bucket. A busy wheel turns a
    // bucket of one trigger into slots when a second one comes; a list stays a list
    // until its tick.
    void Place(CTrigger* t, CTrigger*& head, CTrigger** was = nullptr)
    {
        NoteDue(t->m_nDue);
        if (HoldsSlots(head)) {
            t->MoveToEmpty(*NextSlot(head, was));
        } else if (!head || !m_bBusy || head->m_pNext) {
            t->MoveTo(head);
        } else {
            SChunk* chunk = m_Pool.Take(nullptr);
            head->RelinkAlone(chunk->pSlots[0]);
            t->MoveToEmpty(chunk->pSlots[1]);
            head = MarkSlots(chunk->pSlots + 2);
        }
    }

    // The new last slot of a bucket of slots, empty. The slot `was` of a trigger
    // armed again is taken again when it is the bucket's last, so that a trigger
    // armed again and again leaves no trail of empty slots; the bucket's last chunk
    // is only written, which does not wait for its line.
    CTrigger** NextSlot(CTrigger*& head, CTrigger** was)
    {
        CTrigger** end = SlotsEnd(head);
        if (was == end - 1 && !*was) {
            return was;
        }
        if (SChunk::IsEnd(end)) {
            end = m_Pool.Take(SChunk::Of(end - 1))->pSlots;
        }
        head = MarkSlots(end + 1);
        return end;
    }

    // The new last slot of a queue, empty; `was` as for NextSlot.
    CTrigger** Push(SSlotQueue& queue, CTrigger** was)
    {
        if (!queue.pEnd) {
            queue.pFirst = m_Pool.Take(nullptr);
            queue.pEnd = queue.pFirst->pSlots;
        } else if (was == queue.pEnd - 1 && !*was) {
            return was;
        } else if (SChunk::IsEnd(queue.pEnd)) {
            SChunk* last = SChunk::Of(queue.pEnd - 1);
            last->pLink = m_Pool.Take(nullptr);
            queue.pEnd = last->pLink->pSlots;
        }
        return queue.pEnd++;
    }

    // Walks the slots of a bucket taken off its tick, from the slot before `slot` in
    // `chunk` to the oldest, calling f on every trigger still there and giving each
    // chunk back once walked. chunk and slot follow the walk, so that a walk cut
    // short by an exception can be finished from where it stopped.
    template <class F> void WalkNewestFirst(SChunk*& chunk, CTrigger**& slot, F f)
    {
        for (;;) {
            while (slot != chunk->pSlots) {
                --slot;
                if (CTrigger* t = *slot) {
                    f(t);
                }
            }
            SChunk* older = chunk->pLink;
            m_Pool.Give(chunk);
            if (!older) {
                return;
            }
            chunk = older;
            slot = chunk->pSlots + SChunk::SLOTS;
        }
    }

    static constexpr uint32_t SOON = 8;

    // Every ROUND and every WINDOW ticks, whichever comes first.
    static constexpr uint32_t EVERY = ROUND < WINDOW ? ROUND : WINDOW;
    // Firings in a window that make a wheel busy.
    static constexpr uint32_t BUSY_FIRINGS = WINDOW * 3 / 2;

    // Out of line, as it runs seldom: UpdateTime stays small enough to be inlined.
    __attribute__((noinline)) void StartWindow()
    {
        if ((m_nTick & (ROUND - 1)) == 0) {
            MoveNextRoundNear();
        }
        if ((m_nTick & (WINDOW - 1)) == 0) {
            PlaceArmed();
            // A wheel that fired fewer than one and a half triggers a tick since the
            // count began (the last window, for a busy wheel) holds few enough to be
            // mostly cached: slots, placing together and the look-ahead would cost
            // more than they save.
            m_bBusy = m_nFired * WINDOW >= BUSY_FIRINGS * (m_nTick - m_nCountedFrom);
            if (m_bBusy) {
                LoadAhead(m_nTick);
            }
            m_nFired = 0;
            m_nCountedFrom = m_nTick;
        }
    }

    void FireWithMoved(CTrigger*& near, CTrigger*& moved)
    {
        if (near) {
            try {
                Fire(near);
            } catch (...) {
                // Rather than left in a bucket whose tick has passed.
                Drop(moved);
                throw;
            }
        }
        if (moved) {
            Fire(moved);
        }
    }

    // Fires a near or moved bucket that is not empty; should a Run throw, the
    // triggers still waiting in it are unregistered (OnRemoved).
    void Fire(CTrigger*& head)
    {
        if (HoldsSlots(head)) {
            FireSlots(head);
            return;
        }
        try {
            // Nothing a Run does turns this list into slots.
            while (CTrigger* t = head) {
                ++m_nFired;
                t->OnTimer();
            }
        } catch (...) {
            Drop(head);
            throw;
        }
    }

    // Walks a bucket's slots newest first as WalkNewestFirst does, changing nothing,
    // a few triggers ahead of a firing. It leaves a chunk as soon as it has read its
    // oldest slot, before the firing gives the chunk back; a firing that passed it
    // (its Runs unregistered the triggers between) starts it again where it is.
    class CNewestFirstCursor
    {
    public:
        CNewestFirstCursor(const SChunk* chunk, CTrigger* const* slot)
            : m_pChunk(chunk)
            , m_pSlot(slot)
        {
        }

        // Whether it is still in the firing's chunk or one of the next two older
        // ones, or at the end: never in a chunk given back.
        bool IsAheadOf(const SChunk* firing) const
        {
            if (!m_pChunk || m_pChunk == firing) {
                return true;
            }
            const SChunk* older = firing->pLink;
            return older && (m_pChunk == older || m_pChunk == older->pLink);
        }

        // Null at the end.
        const CTrigger* Next()
        {
            while (m_pChunk) {
                while (m_pSlot != m_pChunk->pSlots) {
                    if (const CTrigger* t = *--m_pSlot) {
                        if (m_pSlot == m_pChunk->pSlots) {
                            Older();
                        }
                        return t;
                    }
                }
                Older();
            }
            return nullptr;
        }

    private:
        void Older()
        {
            m_pChunk = m_pChunk->pLink;
            m_pSlot = m_pChunk ? m_pChunk->pSlots + SChunk::SLOTS : nullptr;
        }

        const SChunk* m_pChunk;
        CTrigger* const* m_pSlot;
    };

    // The triggers a firing of slots asks for ahead of it: those of the tick were
    // asked for a window ago (LoadAhead), and many have left the nearest cache since.
    static constexpr int FIRE_LEAD = 8;

    // Out of line: see StartWindow.
    __attribute__((noinline)) void FireSlots(CTrigger*& head)
    {
        CTrigger** slot = SlotsEnd(head);
        head = nullptr;
        SChunk* chunk = SChunk::Of(slot - 1);
        // A Run may unregister or destroy a trigger asked for: a prefetch never faults.
        CNewestFirstCursor ahead(chunk, slot);
        for (int i = 0; i < FIRE_LEAD; ++i) {
            LoadFired(ahead.Next());
        }
        try {
            // chunk and slot are where the walk is: t's slot.
            WalkNewestFirst(chunk, slot, [this, &ahead, &chunk, &slot](CTrigger* t) {
                if (!ahead.IsAheadOf(chunk)) {
                    ahead = CNewestFirstCursor(chunk, slot);
                }
                LoadFired(ahead.Next());
                ++m_nFired;
                t->OnTimer();
            });
        } catch (...) {
            WalkNewestFirst(chunk, slot, [](CTrigger* t) { t->Unregister(); });
            throw;
        }
    }

    void Drop(CTrigger*& head)
    {
        if (!HoldsSlots(head)) {
            while (head) {
                head->Unregister();
            }
            return;
        }
        CTrigger** slot = SlotsEnd(head);
        head = nullptr;
        SChunk* chunk = SChunk::Of(slot - 1);
        WalkNewestFirst(chunk, slot, [](CTrigger* t) { t->Unregister(); });
    }

    void DropQueue(SSlotQueue& queue)
    {
        SChunk* chunk = queue.pFirst;
        CTrigger** end = queue.pEnd;
        queue = SSlotQueue {};
        while (chunk) {
            SChunk* following = chunk->pLink;
            for (CTrigger** slot = chunk->pSlots; slot != end && slot != chunk->pSlots + SChunk::SLOTS; ++slot) {
                if (*slot) {
                    (*slot)->Unregister();
                }
            }
            m_Pool.Give(chunk);
            chunk = following;
        }
    }

    // While busy, a trigger armed more than WINDOW ticks ahead within the near
    // window waits in m_Armed, in arming order, until the window ends (or a shorter
    // arming comes, which must go behind it). Its bucket's head and what the head
    // leads to are misses; placed together, the window's triggers wait for them at
    // once: each head is asked for 2 * LEAD triggers before its trigger is placed,
    // and what it leads to LEAD triggers before. The triggers' own lines were
    // written when armed, a few ticks ago.
    static constexpr int LEAD = 8;

    void PlaceArmed()
    {
        if (!m_Armed.pEnd) {
            return;
        }
        const SSlotQueue armed = m_Armed;
        m_Armed = SSlotQueue {};
        CQueueCursor heads(armed);
        CQueueCursor behindHeads(armed);
        auto askHead = [&] {
            if (const CTrigger* t = heads.Next()) {
                Prefetch(&m_pNear[t->m_nDue & (N - 1)]);
            }
        };
        auto askBehindHead = [&] {
            if (const CTrigger* t = behindHeads.Next()) {
                const CTrigger* head = m_pNear[t->m_nDue & (N - 1)];
                if (HoldsSlots(head)) {
                    Prefetch(SlotsEnd(head));
                } else if (head) {
                    Prefetch(head);
                }
            }
        };
        for (int i = 0; i < 2 * LEAD; ++i) {
            askHead();
        }
        for (int i = 0; i < LEAD; ++i) {
            askBehindHead();
        }
        SChunk* const last = SChunk::Of(armed.pEnd - 1);
        for (SChunk* chunk = armed.pFirst;;) {
            CTrigger** const end = chunk == last ? armed.pEnd : chunk->pSlots + SChunk::SLOTS;
            for (CTrigger** slot = chunk->pSlots; slot != end; ++slot) {
                if (CTrigger* t = *slot) {
                    askHead();
                    askBehindHead();
                    Place(t, m_pNear[t->m_nDue & (N - 1)]);
                }
            }
            // The cursors are past it.
            SChunk* following = chunk->pLink;
            m_Pool.Give(chunk);
            if (chunk == last) {
                break;
            }
            chunk = following;
        }
    }

    // While busy, every WINDOW ticks, what the coming ticks will read is asked for:
    // the heads 3 * WINDOW to 4 * WINDOW ticks ahead, what the heads 2 * WINDOW to
    // 3 * WINDOW ahead lead to (a bucket's newest chunk, or the first trigger of its
    // list), and the triggers in the chunks of the buckets WINDOW to 2 * WINDOW
    // ahead, whose newest chunks were asked for a window ago. Read when their tick
    // comes, each would be a miss the firing waits for; asked for together, they
    // come in at once. Nothing runs during the walk, so every trigger it reaches is
    // alive.
    void LoadAhead(uint32_t now) const
    {
        constexpr uint32_t HEADS_PER_LINE = 64 / sizeof(CTrigger*);
        for (uint32_t k = 0; k < WINDOW; k += HEADS_PER_LINE) {
            const uint32_t tick = now + 3 * WINDOW + k;
            Prefetch(&m_pNear[tick & (N - 1)]);
            if (AnyMoved(tick)) {
                Prefetch(&m_pMoved[tick & (N - 1)]);
            }
        }
        for (uint32_t k = 0; k < WINDOW; ++k) {
            const uint32_t tick = now + 2 * WINDOW + k;
            LoadNewest(m_pNear[tick & (N - 1)]);
            if (AnyMoved(tick)) {
                LoadNewest(m_pMoved[tick & (N - 1)]);
            }
        }
        for (uint32_t k = 0; k < WINDOW; ++k) {
            const uint32_t tick = now + WINDOW + k;
            LoadTriggers(m_pNear[tick & (N - 1)]);
            if (AnyMoved(tick)) {
                LoadTriggers(m_pMoved[tick & (N - 1)]);
            }
        }
    }

    // A loop of nothing but prefetches computes nothing, and the compiler would drop
    // it: the empty asm says the address is used.
    static void Prefetch(const void* p)
    {
        __builtin_prefetch(p);
        asm volatile("" : : "r"(p));
    }

    // A trigger's first 64 bytes, whatever cache lines they straddle: the firing
    // reads its links, Run its own fields.
    static void LoadTrigger(const CTrigger* t)
    {
        const char* bytes = reinterpret_cast<const char*>(t);
        Prefetch(bytes);
        Prefetch(bytes + 63);
    }

    static void LoadFired(const CTrigger* t)
    {
        if (t) {
            LoadTrigger(t);
        }
    }

    // What a move reads and writes of a trigger, its links and due tick; nothing for
    // null.
    static void LoadLinks(const CTrigger* t)
    {
        if (t) {
            Prefetch(&t->m_ppPrev);
            Prefetch(&t->m_nDue);
        }
    }

    static void LoadNewest(const CTrigger* head)
    {
        if (HoldsSlots(head)) {
            Prefetch(SlotsEnd(head) - 1);
        } else if (head) {
            LoadTrigger(head);
        }
    }

    static void LoadTriggers(const CTrigger* head)
    {
        if (!HoldsSlots(head)) {
            // A list: its first was asked for a window ago, the rest is a chain.
            for (const CTrigger* t = head ? head->m_pNext : nullptr; t; t = t->m_pNext) {
                LoadTrigger(t);
            }
            return;
        }
        CTrigger** slot = SlotsEnd(head);
        for (const SChunk* chunk = SChunk::Of(slot - 1); chunk; chunk = chunk->pLink) {
            while (slot != chunk->pSlots) {
                --slot;
                if (*slot) {
                    LoadTrigger(*slot);
                }
            }
            if (chunk->pLink) {
                slot = chunk->pLink->pSlots + SChunk::SLOTS;
            }
        }
    }

    // At the start of a round: the triggers of the next round move from their far
    // buckets to the ends of their moved buckets, oldest first; those of later laps
    // stay, closed up toward the front of their bucket in the same order.
    //
    // Each trigger's due tick is read from the trigger, armed long ago and no longer
    // cached: the walk asks for the triggers MOVE_LEAD ahead of it, across chunks
    // and buckets, so that the misses overlap rather than come one by one.
    void MoveNextRoundNear()
    {
        const uint32_t next = m_nTick + ROUND;
        for (uint32_t k = 0; k < FAR_PER_ROUND; ++k) {
            Prefetch(m_Far[(next / SPAN + k) & (FAR_BUCKETS - 1)].pFirst);
        }
        CRoundCursor ahead(m_Far, next / SPAN);
        for (int i = 0; i < MOVE_LEAD; ++i) {
            LoadLinks(ahead.Next());
        }
        uint32_t moved = 0;
        for (uint32_t k = 0; k < FAR_PER_ROUND; ++k) {
            moved += MoveNear(m_Far[(next / SPAN + k) & (FAR_BUCKETS - 1)], next, ahead);
        }
        m_nMovedIn[(next / ROUND) & 1] = moved;
    }

    static constexpr int MOVE_LEAD = 16;

    // Whether the round of the tick had any trigger moved in: most wheels have no
    // far triggers, and then no moved bucket needs to be read.
    bool AnyMoved(uint32_t tick) const { return m_nMovedIn[(tick / ROUND) & 1] != 0; }

    // Returns how many triggers moved. ahead walks the same slots, never behind the
    // one being read, so what it reads is still there.
    uint32_t MoveNear(SSlotQueue& bucket, uint32_t next, CRoundCursor& ahead)
    {
        if (!bucket.pEnd) {
            return 0;
        }
        uint32_t moved = 0;
        SChunk* const last = SChunk::Of(bucket.pEnd - 1);
        // Where the next trigger that stays goes: never past the slot being read.
        SChunk* keptChunk = bucket.pFirst;
        CTrigger** kept = keptChunk->pSlots;
        bool keptAny = false;
        for (SChunk* chunk = bucket.pFirst;; chunk = chunk->pLink) {
            CTrigger** const end = chunk == last ? bucket.pEnd : chunk->pSlots + SChunk::SLOTS;
            for (CTrigger** slot = chunk->pSlots; slot != end; ++slot) {
                CTrigger* t = *slot;
                if (!t) {
                    continue;
                }
                LoadLinks(ahead.Next());
                *slot = nullptr;
                if (t->m_nDue - next < ROUND) {
                    Place(t, m_pMoved[t->m_nDue & (N - 1)]);
                    ++moved;
                } else {
                    if (kept == keptChunk->pSlots + SChunk::SLOTS) {
                        keptChunk = keptChunk->pLink;
                        kept = keptChunk->pSlots;
                    }
                    t->MoveToEmpty(*kept++);
                    keptAny = true;
                }
            }
            if (chunk == last) {
                break;
            }
        }
        // The chunks after the last one kept are empty now.
        SChunk* spare = keptAny ? keptChunk->pLink : bucket.pFirst;
        if (keptAny) {
            keptChunk->pLink = nullptr;
            bucket.pEnd = kept;
        } else {
            bucket = SSlotQueue {};
        }
        while (spare) {
            SChunk* following = spare->pLink;
            m_Pool.Give(spare);
            spare = following;
        }
        return moved;
    }

    // Declared first, so that it goes after the buckets that use its chunks.
    CTimerSlotPool m_Pool;
    uint32_t m_nTick = 0;
    // Fired since m_nCountedFrom, the start of the last window that had work.
    uint32_t m_nFired = 0;
    uint32_t m_nCountedFrom = 0;
    // Whether the last window was busy (StartWindow); m_Armed is used only then, and
    // is empty whenever this changes.
    bool m_bBusy = false;
    // The next tick UpdateTime does more than count; never past the next round's
    // start.
    uint32_t m_nNextEvent = EVERY;
    // A bit for each tick of the near window (its bucket's index): set when a
    // trigger is placed in the tick's near or moved bucket, cleared when it fires.
    // A trigger unregistered leaves it set; the tick then fires nothing.
    uint64_t m_Occupied[(N + 63) / 64] = {};
    CTrigger* m_pNear[N] = {};
    CTrigger* m_pMoved[N] = {};
    SSlotQueue m_Far[FAR_BUCKETS] = {};
    SSlotQueue m_Armed;
    // Triggers moved into the rounds of even and odd number (tick / ROUND).
    uint32_t m_nMovedIn[2] = {};
};

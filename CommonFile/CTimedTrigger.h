#pragma once

#include <cstdint>

#include "CommonFile/CEventTrigger.h"
#include "CommonFile/CIntrusiveNode.h"
#include "CommonFile/CTrigger.h"

// Timing wheel with N buckets (a power of two), one tick per UpdateTime. A timer is
// a trigger armed once; a periodic timer re-arms itself from its Run. Entries of
// one due tick hold their triggers newest first, so triggers due on the same tick
// fire in the reverse order of their arming.
//
// The tick is kept unsigned so that it wraps with defined behaviour; ticks are
// ordered by their signed 32-bit difference, which keeps any delay up to
// 2,147,483,647 right across the wrap.
template <int N> class CTimedTrigger
{
    static_assert(N > 0 && (N & (N - 1)) == 0, "the bucket count must be a power of two");

public:
    // The triggers due on one tick. Within a bucket, entries are ordered by due
    // tick, earliest first, one entry per due tick.
    class CTimedTriggerEntry : public CIntrusiveNode<CTimedTriggerEntry>
    {
    public:
        explicit CTimedTriggerEntry(int due)
            : m_nDue(static_cast<uint32_t>(due))
        {
        }
        // The trigger list's own destructor unregisters what is left (OnRemoved).
        ~CTimedTriggerEntry() { RemoveFrom_Entry(); }

        CTimedTriggerEntry** NextEntry() { return &this->m_pNext; }
        // Links this free entry in front of the node that the link points at.
        void InsertTo_Entry(CTimedTriggerEntry*& link) { this->LinkBefore(link); }
        void RemoveFrom_Entry() { this->Unlink(); }

        CEventTrigger<1>& GetTriggers() { return m_Triggers; }
        uint32_t GetDue() const { return m_nDue; }
        void SetDue(int due) { m_nDue = static_cast<uint32_t>(due); }

    private:
        CEventTrigger<1> m_Triggers;
        uint32_t m_nDue;
    };

    CTimedTrigger() = default;
    // Only differences between ticks matter; a start value exists so that the wrap
    // can be reached without driving two billion ticks.
    explicit CTimedTrigger(int startTick)
        : m_nTick(static_cast<uint32_t>(startTick))
    {
    }
    CTimedTrigger(const CTimedTrigger&) = delete;
    CTimedTrigger& operator=(const CTimedTrigger&) = delete;

    // Timers still armed are unregistered (OnRemoved) with their entries.
    ~CTimedTrigger()
    {
        for (CTimedTriggerEntry*& head : m_pBuckets) {
            while (head) {
                delete head;
            }
        }
        while (m_pSpare) {
            delete m_pSpare;
        }
    }

    // Arms t to run once, delay ticks from now, moving it from wherever it was
    // registered. Returns the due tick, or 0 without touching t when delay < 1.
    int Register(int delay, CTrigger* t)
    {
        if (delay < 1) {
            return 0;
        }
        const uint32_t due = m_nTick + static_cast<uint32_t>(delay);
        CTimedTriggerEntry** link = &m_pBuckets[due & (N - 1)];
        while (*link && Diff((*link)->GetDue(), due) < 0) {
            link = (*link)->NextEntry();
        }
        CTimedTriggerEntry* entry = *link;
        if (!entry || entry->GetDue() != due) {
            entry = NewEntry(static_cast<int32_t>(due));
            entry->InsertTo_Entry(*link);
        }
        entry->GetTriggers().Register(0, t);
        return static_cast<int32_t>(due);
    }

    // Advances one tick and fires every trigger due on it, always taking the first
    // one left, so a Run that unregisters or re-arms a sibling keeps it from firing.
    void UpdateTime()
    {
        ++m_nTick;
        CTimedTriggerEntry** link = &m_pBuckets[m_nTick & (N - 1)];
        while (CTimedTriggerEntry* entry = *link) {
            const int32_t diff = Diff(entry->GetDue(), m_nTick);
            if (diff > 0) {
                return;
            }
            if (diff == 0) {
                // Unlinked before firing and recycled however firing ends: should a
                // Run throw, the siblings still waiting are unregistered (OnRemoved)
                // rather than stranded in an entry whose tick has passed.
                entry->RemoveFrom_Entry();
                try {
                    while (CTrigger* t = entry->GetTriggers().GetFirst(0)) {
                        t->OnTimer();
                    }
                } catch (...) {
                    Recycle(entry);
                    throw;
                }
                Recycle(entry);
                return;
            }
            link = entry->NextEntry();
        }
    }

private:
    static int32_t Diff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

    // Fired entries are kept for reuse: nearly every arming needs an entry for a new
    // due tick, and a recently fired one is still in the cache. The spares never
    // outnumber the most entries that were pending at once.
    CTimedTriggerEntry* NewEntry(int due)
    {
        if (!m_pSpare) {
            return new CTimedTriggerEntry(due);
        }
        CTimedTriggerEntry* entry = m_pSpare;
        entry->RemoveFrom_Entry();
        entry->SetDue(due);
        return entry;
    }

    void Recycle(CTimedTriggerEntry* entry)
    {
        entry->GetTriggers().Clear();
        entry->InsertTo_Entry(m_pSpare);
    }

    uint32_t m_nTick = 0;
    CTimedTriggerEntry* m_pBuckets[N] = {};
    CTimedTriggerEntry* m_pSpare = nullptr;
};

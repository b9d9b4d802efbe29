#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

class CTrigger;

// The slots the timing wheel keeps its armed triggers in: chunks of one cache line,
// a link and seven slots. An armed trigger's back link is its slot, so arming
// writes only to its bucket's last chunk, never to another trigger's line, and an
// unregistered trigger leaves its slot empty. A bucket's chunks are chained by
// their links.
struct alignas(64) STimerSlotChunk
{
    static constexpr int SLOTS = 7;

    // The chunk whose slot this is, or, for the end of a full chunk, the chunk the
    // slot before it belongs to when given slot - 1.
    static STimerSlotChunk* Of(CTrigger** slot)
    {
        return reinterpret_cast<STimerSlotChunk*>(reinterpret_cast<uintptr_t>(slot) & ~uintptr_t(63));
    }
    // True for the end of a chunk's slots: the next slot is in another chunk.
    static bool IsEnd(CTrigger** end) { return (reinterpret_cast<uintptr_t>(end) & 63) == 0; }

    bool IsEmpty() const
    {
        for (const CTrigger* t : pSlots) {
            if (t) {
                return false;
            }
        }
        return true;
    }

    STimerSlotChunk* pLink;
    CTrigger* pSlots[SLOTS];
};
static_assert(sizeof(STimerSlotChunk) == 64, "a chunk is one cache line");

// Chunks with every slot empty, handed out and taken back most recent first, so
// that the chunk an arming takes is likely still cached. Memory is kept until the
// pool goes.
class CTimerSlotPool
{
public:
    CTimerSlotPool() = default;
    CTimerSlotPool(const CTimerSlotPool&) = delete;
    CTimerSlotPool& operator=(const CTimerSlotPool&) = delete;

    // A chunk with every slot empty and the given link.
    STimerSlotChunk* Take(STimerSlotChunk* link)
    {
        if (!m_pFree) {
            Grow();
        }
        STimerSlotChunk* c = m_pFree;
        m_pFree = c->pLink;
        c->pLink = link;
        return c;
    }

    // Takes back a chunk whose slots are all empty.
    void Give(STimerSlotChunk* c)
    {
        // A trigger left in it would be linked to a slot handed out again.
        assert(c->IsEmpty());
        c->pLink = m_pFree;
        m_pFree = c;
    }

private:
    void Grow();

    STimerSlotChunk* m_pFree = nullptr;
    std::vector<std::unique_ptr<STimerSlotChunk[]>> m_Blocks;
};

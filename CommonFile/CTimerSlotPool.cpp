#include "CommonFile/CTimerSlotPool.h"

namespace {
// 16 KiB a block.
constexpr int BLOCK_CHUNKS = 256;
} // namespace

void CTimerSlotPool::Grow()
{
    // Value-initialised: every slot empty.
    m_Blocks.emplace_back(new STimerSlotChunk[BLOCK_CHUNKS]());
    STimerSlotChunk* block = m_Blocks.back().get();
    for (int i = BLOCK_CHUNKS - 1; i >= 0; --i) {
        Give(&block[i]);
    }
}

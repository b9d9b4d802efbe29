#include "CommonFile/MemArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// A chunk keeps its fill offset in its first 4 bytes; a block at offset 4 sits right
// behind it.
uint32_t FillOfChunkAt(const char* firstBlock)
{
    uint32_t fill;
    std::memcpy(&fill, firstBlock - 4, sizeof fill);
    return fill;
}

TEST(MemArena, BlocksFollowEachOtherUntilTheChunkIsFull)
{
    MemArena arena(64);
    char* a = arena.Alloc(20);
    char* b = arena.Alloc(20);
    char* c = arena.Alloc(20);
    EXPECT_EQ(b, a + 20);
    EXPECT_EQ(c, a + 40);
    EXPECT_EQ(FillOfChunkAt(a), 64u);

    // 4 bytes are left in the first chunk: the next block opens a second one.
    char* d = arena.Alloc(20);
    EXPECT_FALSE(d >= a - 4 && d < a + 60);
    EXPECT_EQ(FillOfChunkAt(d), 24u);
    char* e = arena.Alloc(20);
    EXPECT_EQ(e, d + 20);
    EXPECT_EQ(FillOfChunkAt(d), 44u);

    // Every byte handed out is writable and no block overlaps a chunk header.
    for (char* p : { a, b, c, d, e })
        std::memset(p, 0x5A, 20);
    EXPECT_EQ(FillOfChunkAt(a), 64u);
    EXPECT_EQ(FillOfChunkAt(d), 44u);
}

TEST(MemArena, ExactFitAndEmptyRequests)
{
    MemArena arena(64);
    char* whole = arena.Alloc(60);
    std::memset(whole, 1, 60);
    EXPECT_EQ(FillOfChunkAt(whole), 64u);
    // Alloc(0) gives the fill position and changes nothing, even in a full chunk.
    EXPECT_EQ(arena.Alloc(0), whole + 60);
    EXPECT_EQ(FillOfChunkAt(whole), 64u);
    char* next = arena.Alloc(1);
    EXPECT_EQ(FillOfChunkAt(next), 5u);
    EXPECT_EQ(arena.Alloc(0), next + 1);
    EXPECT_EQ(arena.Alloc(3), next + 1);
}

TEST(MemArena, ResetStartsAgainWithOneFreshChunk)
{
    MemArena arena(32);
    arena.Alloc(20);
    arena.Alloc(20);
    arena.Alloc(20);
    arena.Reset();
    char* a = arena.Alloc(8);
    EXPECT_EQ(FillOfChunkAt(a), 12u);
    EXPECT_EQ(arena.Alloc(20), a + 8);
}

// Stops in every build, not only where assertions are compiled in.
TEST(MemArenaDeathTest, OversizedRequestStopsTheProgram)
{
    struct Case
    {
        unsigned chunkSize;
        size_t request;
    };
    const Case cases[] = {
        { 64, 61 },
        { 64, std::numeric_limits<size_t>::max() },
        { 64, std::numeric_limits<size_t>::max() - 2 },
        { 4, 1 },
    };
    for (const Case& c : cases) {
        MemArena arena(c.chunkSize);
        EXPECT_DEATH(arena.Alloc(c.request), "CommonFile/MemArena") << c.request;
    }
}

TEST(MemArenaDeathTest, ChunkTooSmallForItsHeaderStopsTheProgram)
{
    EXPECT_DEATH(MemArena arena(3), "CommonFile/MemArena");
}

} // namespace

/*
 * Checks that constructing an SBattleStat and calling Clear each leave all its bytes zero, by
 * filling its memory with 0x5A before each.
 */
#include "protocol/SBattleStat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

// Goes by raw bytes, so padding counts as well as fields.
bool AllZero(const SBattleStat& stat)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&stat);
    for (std::size_t i = 0; i < sizeof(stat); ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(BattleStat, ConstructionAndClearZeroAllNinetySixBytes)
{
    alignas(SBattleStat) unsigned char storage[sizeof(SBattleStat)];
    std::memset(storage, 0x5A, sizeof(storage));
    SBattleStat* stat = new (storage) SBattleStat;
    EXPECT_TRUE(AllZero(*stat));

    std::memset(static_cast<void*>(stat), 0x5A, sizeof(*stat));
    stat->Clear();
    EXPECT_TRUE(AllZero(*stat));
}

} // namespace

#include "CommonFile/SRand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

// Expected numbers were worked out separately from the generator's definition
// (state = state * 214013 + 2531011 mod 2^32, output (state >> 16) & 0x7FFF, integer
// draws min + ((r * (max - min) mod 2^32) >> 15) cut to the type's width).

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

template <class T> std::vector<long long> Draws(uint32_t seed, T min, T max, int count)
{
    SRand rand { seed };
    std::vector<long long> out;
    for (int i = 0; i < count; ++i)
        out.push_back(rand.Rand<T>(min, max));
    return out;
}

TEST(SRand, RawDrawsAndStates)
{
    SRand rand;
    std::vector<uint32_t> values, states;
    for (int i = 0; i < 5; ++i) {
        values.push_back(rand.Rand());
        states.push_back(rand.m_State);
    }
    EXPECT_THAT(values, ElementsAre(38, 7719, 21238, 2437, 8855));
    EXPECT_THAT(states, ElementsAre(2531011u, 505908858u, 3539360597u, 159719620u, 2727824503u));

    SRand other { 12345 };
    EXPECT_EQ(other.Rand(), 7584u);
    EXPECT_EQ(other.Rand(), 19164u);
    EXPECT_EQ(other.Rand(), 25795u);

    // The state wraps past 2^32.
    SRand top { 0xFFFFFFFFu };
    EXPECT_EQ(top.Rand(), 35u);
    EXPECT_EQ(top.Rand(), 29739u);
    EXPECT_EQ(top.Rand(), 3374u);
    EXPECT_EQ(top.m_State, 2368614256u);
}

TEST(SRand, IntDraws)
{
    struct Case
    {
        const char* what;
        uint32_t seed;
        int min, max;
        std::vector<long long> expected;
    };
    const Case cases[] = {
        { "small range", 0, 0, 100, { 0, 23, 64, 7, 27 } },
        { "negative min", 0, -50, 50, { -50, -27, 14, -43, -23 } },
        { "widest exact range", 0, 0, 131072, { 152, 30876, 84952, 9748, 35420 } },
        // r * d wraps in 32 bits: results stay below min + 131,072, as on the server.
        { "wide range wraps", 0, 0, 1000000000, { 111091, 28801, 112356, 53513, 93762 } },
        // max - min itself wraps.
        { "difference wraps", 0, -2000000000, 2000000000,
            { -1999948849, -1999884794, -1999943792, -1999917017, -1999887095 } },
        // Bounds are taken as passed, never swapped.
        { "reversed bounds", 0, 10, 0, { 131081, 131079, 131075 } },
    };
    for (const Case& c : cases)
        EXPECT_THAT(Draws<int>(c.seed, c.min, c.max, static_cast<int>(c.expected.size())),
            ElementsAreArray(c.expected))
            << c.what;
}

TEST(SRand, NarrowAndUnsignedDraws)
{
    EXPECT_THAT(Draws<unsigned int>(0, 0, 4000000000u, 5), ElementsAre(51151, 115206, 56208, 82983, 112905));
    EXPECT_THAT(Draws<unsigned int>(7, 100, 200, 5), ElementsAre(100, 153, 146, 121, 147));
    EXPECT_THAT(Draws<unsigned char>(0, 200, 255, 5), ElementsAre(200, 212, 235, 204, 214));
    // Only the low 8 bits of min + q are kept.
    EXPECT_THAT(Draws<unsigned char>(0, 10, 0, 3), ElementsAre(9, 7, 3));
    EXPECT_THAT(Draws<unsigned short>(0, 60000, 65535, 5), ElementsAre(60006, 61303, 63587, 60411, 61495));
}

// Signed widening of char bounds; unsigned widening would give -6, -63, 92, -24, -72.
TEST(SRand, CharDrawsWidenAsSigned)
{
    EXPECT_THAT(Draws<char>(0, -5, 6, 5), ElementsAre(-5, -3, 2, -5, -3));
    EXPECT_THAT(Draws<char>(0, -128, 127, 5), ElementsAre(-128, -68, 37, -110, -60));
}

TEST(SRand, EmptyRangeStillAdvances)
{
    SRand rand;
    EXPECT_EQ(rand.Rand<unsigned char>(5, 5), 5);
    EXPECT_EQ(rand.m_State, 2531011u);
    EXPECT_EQ(rand.Rand<int>(-7, -7), -7);
    EXPECT_EQ(rand.m_State, 505908858u);
}

// Each step rounds to single precision in the order (max - min), * r, / 32768, + min.
// Computing in double instead gives 0x1.ee4332p-3 for the second draw of (0.1, 0.7).
TEST(SRand, FloatDrawsRoundEveryStepInSinglePrecision)
{
    struct Case
    {
        uint32_t seed;
        float min, max;
        std::vector<float> expected;
    };
    const Case cases[] = {
        { 0, 0.0f, 1.0f, { 0.00115966796875f, 0.235565185546875f, 0.64813232421875f } },
        { 0, 0.1f, 0.7f, { 0x1.9c7334p-4f, 0x1.ee4334p-3f, 0x1.f49ccap-2f, 0x1.283p-3f } },
        { 0, -1.5f, 2.25f, { -0x1.7ee3p+0f, -0x1.3bb7p-1f, 0x1.dc6ap-1f, -0x1.389a8p+0f, -0x1.f24ep-2f } },
    };
    for (const Case& c : cases) {
        SRand rand { c.seed };
        for (float e : c.expected)
            EXPECT_EQ(rand.Rand<float>(c.min, c.max), e) << c.min << " " << c.max;
    }
}

TEST(SRand, ShuffleDrawsForEveryPosition)
{
    struct Case
    {
        std::vector<unsigned char> items;
        std::vector<unsigned char> expected;
        uint32_t stateAfter;
    };
    const Case cases[] = {
        // The third draw (i = 2) picks item 1 itself: no exchange, but the draw is made.
        { { 0, 1, 2, 3 }, { 2, 1, 3, 0 }, 3539360597u },
        { { 0, 1, 2, 3, 4, 5, 6, 7 }, { 2, 4, 5, 6, 7, 3, 1, 0 }, 548247209u },
        { { 9 }, { 9 }, 0 },
        { {}, {}, 0 },
    };
    for (Case c : cases) {
        SRand rand;
        rand.Shuffle<unsigned char>(c.items.data(), static_cast<unsigned int>(c.items.size()));
        EXPECT_EQ(c.items, c.expected);
        EXPECT_EQ(rand.m_State, c.stateAfter) << c.items.size();
    }
}

TEST(SRand, SharedInstanceIsOneObject)
{
    SRand* shared = SRand::Inst();
    EXPECT_EQ(SRand::Inst(), shared);
    const uint32_t saved = shared->m_State;
    shared->m_State = 12345;
    EXPECT_EQ(SRand::Inst()->Rand(), 7584u);
    shared->m_State = saved;
}

} // namespace

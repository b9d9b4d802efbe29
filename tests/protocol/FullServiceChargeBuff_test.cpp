/*
 * Sets bonuses on a buff and compares its six factors with the expected ones. A bonus is a ratio
 * and a type that picks the factor; setting one puts the other factors back to 1, so at most one
 * differs from 1 at a time.
 */
#include "protocol/FullServiceChargeBuff.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The six factors as a test expects them, in the order ExpectFactors compares them.
struct SFactors
{
    float m_fStore;
    unsigned char m_nExp, m_nMoney, m_nDecompose, m_nAchievement, m_nPvP;
};

void ExpectFactors(const FullServiceChargeBuff& buff, const SFactors& want)
{
    EXPECT_EQ(buff.m_fStoreRatio, want.m_fStore);
    EXPECT_EQ(buff.m_nExpRatio, want.m_nExp);
    EXPECT_EQ(buff.m_nMoneyRatio, want.m_nMoney);
    EXPECT_EQ(buff.m_nDecomposeRatio, want.m_nDecompose);
    EXPECT_EQ(buff.m_nAchievementRatio, want.m_nAchievement);
    EXPECT_EQ(buff.m_nPvPRatio, want.m_nPvP);
}

TEST(FullServiceChargeBuff, FactorsAreOneBeforeAnyBonus)
{
    // They multiply prices and rewards from the first login on.
    FullServiceChargeBuff buff;
    ExpectFactors(buff, { 1.0f, 1, 1, 1, 1, 1 });
}

TEST(FullServiceChargeBuff, EachTypeSetsOneFactorAndResetsTheOthers)
{
    struct SCase
    {
        float m_fRatio;
        unsigned char m_nType;
        SFactors m_Want;
    };
    // The store's factor keeps its fraction; the others are whole numbers, so 2.9 becomes 2 and
    // 258 becomes 258 - 256 = 2. Types 0 and 8 pick no factor.
    const SCase cases[] = {
        { 0.8f, 2, { 0.8f, 1, 1, 1, 1, 1 } },
        { 2.0f, 3, { 1.0f, 2, 1, 1, 1, 1 } },
        { 2.9f, 4, { 1.0f, 1, 2, 1, 1, 1 } },
        { 2.0f, 5, { 1.0f, 1, 1, 2, 1, 1 } },
        { 2.0f, 6, { 1.0f, 1, 1, 1, 2, 1 } },
        { 2.0f, 7, { 1.0f, 1, 1, 1, 1, 2 } },
        // Kept in the low 8 bits.
        { 258.0f, 3, { 1.0f, 2, 1, 1, 1, 1 } },
        { 2.0f, 0, { 1.0f, 1, 1, 1, 1, 1 } },
        { 2.0f, 8, { 1.0f, 1, 1, 1, 1, 1 } },
        // No defined unsigned value: counted as 0 rather than left to the hardware.
        { -2.0f, 4, { 1.0f, 1, 0, 1, 1, 1 } },
        { std::numeric_limits<float>::quiet_NaN(), 4, { 1.0f, 1, 0, 1, 1, 1 } },
        { 1e20f, 4, { 1.0f, 1, 0, 1, 1, 1 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.m_fRatio << " type " << int(c.m_nType));
        FullServiceChargeBuff buff;
        // Two earlier bonuses, on other factors in most cases, have to be gone once the third is
        // set.
        buff.SetBuffRatio(3.0f, 6);
        buff.SetBuffRatio(0.5f, 2);
        buff.SetBuffRatio(c.m_fRatio, c.m_nType);
        ExpectFactors(buff, c.m_Want);
    }
}

TEST(FullServiceChargeBuff, ZeroZeroResetsEverything)
{
    FullServiceChargeBuff buff;
    buff.SetBuffRatio(0.8f, 2);
    // Type 0 picks no factor, so the ratio of 0 is stored nowhere and only the reset remains.
    buff.SetBuffRatio(0, 0);
    ExpectFactors(buff, { 1.0f, 1, 1, 1, 1, 1 });
}

} // namespace

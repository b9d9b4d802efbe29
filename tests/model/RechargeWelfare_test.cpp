// The accumulated-recharge reward: earned from a total recharge equal to the row's value.
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

namespace {

class RechargeWelfareTest : public CForgeFixture
{
};

TEST_F(RechargeWelfareTest, ATotalEqualToTheRowsValueEarnsEveryRewardOfTheRow)
{
    // The sample row (2, 100): 50 diamonds, 3 silk and the cloak.
    struct SCase
    {
        unsigned int charged;
        bool given;
    };
    for (const SCase& c : { SCase { 99, false }, SCase { 100, true }, SCase { 101, true } }) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        m_Player->ModifyChargeAmount(c.charged);
        const uint32_t diamonds = m_Player->GetDiamond();
        m_Player->ReceiveWelfare(100, 2);
        EXPECT_EQ(m_Player->GetDiamond(), diamonds + (c.given ? 50 : 0)) << c.charged;
        EXPECT_EQ(Count(FORGE_SILK), c.given ? 3 : 0) << c.charged;
        EXPECT_EQ(m_Player->GetCloakLevel(), c.given ? 1 : 0) << c.charged;
        EXPECT_FALSE(m_Player->IsPropOperationMode()) << c.charged;
    }
}

} // namespace

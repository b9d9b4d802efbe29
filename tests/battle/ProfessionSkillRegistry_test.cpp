// The fixed data of the sixty profession skills as the registry holds them.
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfessionSkillRegistryTest, EverySkillUnderItsIdWithItsTargetCostAndUse)
{
    LoadBattleData();
    // Per profession, the target types of skills 1 to 10.
    const unsigned char targets[6][10] = {
        { 0, 1, 1, 0, 1, 1, 0, 0, 1, 1 },
        { 1, 0, 1, 0, 1, 1, 0, 1, 1, 1 },
        { 1, 1, 1, 0, 0, 0, 0, 0, 1, 0 },
        { 1, 0, 1, 1, 1, 1, 0, 0, 0, 1 },
        { 1, 0, 1, 1, 0, 0, 0, 4, 1, 0 },
        { 1, 1, 1, 0, 0, 0, 1, 0, 0, 0 },
    };
    const unsigned int costs[10] = { 100, 100, 150, 150, 200, 200, 250, 250, 300, 300 };
    for (int p = 1; p <= 6; ++p) {
        for (int n = 1; n <= 10; ++n) {
            const unsigned short id = static_cast<unsigned short>(8 + (p - 1) * 10 + (n - 1));
            const CAction* action = CAction::GetActionByID(id);
            ASSERT_NE(action, nullptr) << id;
            const SActionBaseInfo& info = action->GetActionBaseInfo();
            EXPECT_EQ(info.m_nID, id);
            EXPECT_EQ(info.m_nTargetType, targets[p - 1][n - 1]) << id;
            // Profession 6's mana restore is free.
            EXPECT_EQ(info.m_nMPCost, id == 66 ? 0u : costs[n - 1]) << id;
            // Only profession 5's last prayer waits for its bearer's death.
            EXPECT_EQ(info.m_nUseType, id == 57 ? ACTION_USE_DEATH : ACTION_USE_TURN) << id;
            EXPECT_FALSE(action->GetSubActions().empty()) << id;
        }
    }
}

} // namespace

// Decomposing at the edge of the upgrade chance: the sample table gives quality 2 an
// upgrade chance of 300 in 10000 and a smelting value of 40.
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

namespace {

class DecomposeChanceTest : public CForgeFixture
{
};

TEST_F(DecomposeChanceTest, OnlyADrawBelowTheChanceUpgrades)
{
    struct SCase
    {
        const char* name;
        uint32_t state; // its next 15-bit output, and the draw over [0, 10000) it makes
        bool upgrade;
    };
    const SCase cases[] = {
        { "983: draw 299", 248772161, true },
        { "984: draw 300, the chance itself", 1076426305, false },
    };
    for (const SCase& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        CReference<CPropEquipment> item = GivePiece({ FORGE_BLADE });
        SRand::Inst()->m_State = c.state;
        ASSERT_TRUE(item->Decompose(m_Player.get())) << c.name;
        CInventory* bag = m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
        ASSERT_EQ(bag->GetUseSize(), c.upgrade ? 1 : 0) << c.name;
        if (c.upgrade) {
            EXPECT_EQ(bag->GetProp(1)->GetID(), FORGE_GOOD_BLADE) << c.name;
        }
        EXPECT_EQ(m_Player->GetRonglianzhi(), c.upgrade ? 0u : 40u) << c.name;
    }
}

} // namespace

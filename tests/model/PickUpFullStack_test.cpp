// A pick-up passes over a full stack of its kind without reporting it.
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

// The full stack sits in slot 0, so a pick-up going through the slots in order meets it first. Of
// 95 picked, 89 fill the 10 up to 99 and the other 6 open a third stack; 89 is the largest amount
// that opens none.
TEST(PickUpFullStack, AFullStackGetsNoChangeEventOnlyTheStacksThatTakeSome)
{
    struct SCase
    {
        unsigned int picked;
        unsigned int second; // the second stack afterwards
        unsigned int third; // 0: no third stack
        std::vector<std::string> events;
    };
    const SCase cases[] = {
        { 5, 15, 0, { "5:1/1" } },
        { 89, 99, 0, { "5:1/1" } },
        { 95, 99, 6, { "5:1/1", "5:0/1" } },
    };
    for (const SCase& c : cases) {
        auto player = MakePlayer();
        CInventory& goods = *player->GetInventory(PLAYER_INVENTORY_GOODS);
        goods.Extend(3);
        CReference<CProp> full(MakeItem(ITEM_ORE, 99));
        CReference<CProp> partial(MakeItem(ITEM_ORE, 10));
        ASSERT_TRUE(goods.AddProp(full, static_cast<unsigned short>(0)));
        ASSERT_TRUE(goods.AddProp(partial, static_cast<unsigned short>(1)));
        // Attached after both stacks are placed, so that their own arrival cannot show up among
        // the compared events.
        CPlayerEventLog log(*player);
        EXPECT_TRUE(player->PickUpProp(MakeItem(ITEM_ORE, c.picked), false)) << c.picked;
        EXPECT_EQ(full->GetStackCount(), 99u) << c.picked;
        EXPECT_EQ(partial->GetStackCount(), c.second) << c.picked;
        CProp* third = goods.GetProp(2);
        EXPECT_EQ(third ? third->GetStackCount() : 0u, c.third) << c.picked;
        EXPECT_EQ(log.m_Events, c.events) << c.picked;
        ASSERT_FALSE(log.m_PropEvents.empty()) << c.picked;
        // The first item event must already name the partial stack, since the full one took
        // nothing.
        EXPECT_EQ(log.m_PropEvents[0].m_pProp, partial.GetPtr()) << c.picked;
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    }
}

} // namespace

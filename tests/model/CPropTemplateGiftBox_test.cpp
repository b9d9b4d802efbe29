// Gift boxes, treasure chests and drop groups as items, from known seeds.
#include "model/CPropTemplateDropGroup.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

namespace {

class GiftBoxTest : public CForgeFixture
{
protected:
    // Opens one box of a stack of two from a chosen seed, so a caller can compare the draws used
    // and the number of boxes left.
    CReference<CProp> Open(unsigned short box, uint32_t seed)
    {
        Give(box, 2);
        CProp* held = m_Player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0);
        auto* t = static_cast<CPropTemplateGiftBox*>(CPropTemplate::GetTemplateByID(box));
        // The seed is set after Give and right before Open, so that StateAfter counts the draws of
        // the opening alone.
        SRand::Inst()->m_State = seed;
        return t->Open(m_Player.get(), held);
    }
};

TEST_F(GiftBoxTest, AMoneyBagGivesAMillionAndIsShown)
{
    CReference<CProp> shown = Open(FORGE_SURE_BOX, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetID(), FORGE_MONEY_BAG);
    // The player starts with 1000000, which the merit and honour boxes below leave untouched, and
    // the bag adds another 1000000.
    EXPECT_EQ(m_Player->GetMoney(), 2000000u);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(1, 2)); // the pick and its amount
    EXPECT_EQ(Count(FORGE_SURE_BOX), 1);
    EXPECT_FALSE(m_Player->IsPropOperationMode());
}

TEST_F(GiftBoxTest, EveryMeritOrAchievementItemGivesItsFixedAmount)
{
    // Pseudo items do not stack: an amount of 5 drops five items of count 1,
    // and each gives its 2000.
    CReference<CProp> merit = Open(FORGE_MERIT_BOX, 1);
    ASSERT_TRUE(merit);
    EXPECT_EQ(merit->GetID(), 993);
    EXPECT_EQ(merit->GetStackCount(), 1u);
    EXPECT_EQ(m_Player->GetMilitary(), 5 * 2000u);
    CReference<CProp> honour = Open(FORGE_HONOUR_BOX, 1);
    ASSERT_TRUE(honour);
    // Seven items of 2000 each make 14000, added apart from the merit of the first box.
    EXPECT_EQ(m_Player->GetAchievement(), 7 * 2000u);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u);
    EXPECT_EQ(Count(993), 0) << "never kept";
    EXPECT_EQ(Count(FORGE_MERIT_BOX), 1);
}

TEST_F(GiftBoxTest, AStackableItemShownStaysAliveAfterItsPickUp)
{
    // The roll 12 hits; the amount draw gives 3.
    CReference<CProp> shown = Open(FORGE_IRON_BOX, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetID(), FORGE_IRON);
    // The count is still 3 after the same amount has gone into the goods, so the returned item can
    // be shown with its amount.
    EXPECT_EQ(shown->GetStackCount(), 3u);
    EXPECT_EQ(shown->GetInventory(), nullptr) << "the incoming stack is never stored";
    EXPECT_EQ(Count(FORGE_IRON), 3);
    EXPECT_EQ(Count(FORGE_IRON_BOX), 1);
}

TEST_F(GiftBoxTest, ABoxThatYieldsNothingIsKept)
{
    // An empty result also means that no box is used up: both of the two given remain.
    EXPECT_FALSE(Open(FORGE_EMPTY_BOX, 1));
    EXPECT_EQ(Count(FORGE_EMPTY_BOX), 2);
}

TEST_F(GiftBoxTest, APickedUpDropGroupDropsOncePerUnit)
{
    // Rolls 0 to 2 of 10 give iron, 3 to 9 silk; seed 2 draws one of each.
    SRand::Inst()->m_State = 2;
    EXPECT_TRUE(m_Player->PickUpProp(Make(FORGE_GROUP, 2), false));
    // Two units with a pick and an amount draw each make four draws.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(2, 4));
    EXPECT_EQ(Count(FORGE_IRON), 1);
    EXPECT_EQ(Count(FORGE_SILK), 1);
    EXPECT_EQ(Count(FORGE_GROUP), 0);
}

class ChestTest : public CForgeFixture
{
protected:
    // Names are built with their quality colour because the messages checked below contain them in
    // that form.
    std::string ChestName()
    {
        return CPropTemplate::GetTemplateByID(FORGE_CHEST)->GetPropNameWithQualityColor();
    }
    std::string KeyName() { return CPropTemplate::GetTemplateByID(FORGE_KEY)->GetPropNameWithQualityColor(); }
};

TEST_F(ChestTest, TooFewKeysOnlyTellWhatIsNeeded)
{
    Give(FORGE_KEY, 2);
    const uint32_t state = SRand::Inst()->m_State;
    // Three chests against two keys: none is opened, not even the two that the keys would cover,
    // and no key is spent.
    m_Player->PickUpProp(Make(FORGE_CHEST, 3), false);
    EXPECT_EQ(TakeLines(), "Found " + ChestName() + ", but it needs " + KeyName() + " to open.\n");
    EXPECT_EQ(Count(FORGE_KEY), 2);
    EXPECT_EQ(Count(FORGE_IRON), 0);
    // An unchanged state shows that the refusal comes before any draw.
    EXPECT_EQ(SRand::Inst()->m_State, state);
}

TEST_F(ChestTest, EnoughKeysOpenEveryChestDuringAnIdleDrop)
{
    Give(FORGE_KEY, 2);
    m_Player->BeginSceneDrop(0);
    SRand::Inst()->m_State = 1;
    m_Player->PickUpProp(Make(FORGE_CHEST, 2), false);
    m_Player->EndSceneDrop();
    // During the scene drop the message goes to the battle log, and TakeLines at the end confirms
    // that nothing went to the ordinary lines.
    const std::string log = CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    EXPECT_NE(log.find("Opened " + KeyName() + " with " + ChestName() + ".\n"), std::string::npos);
    EXPECT_EQ(Count(FORGE_KEY), 0);
    EXPECT_EQ(Count(FORGE_IRON), 2);
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(1, 4)); // a pick and an amount per chest
    // Quality 3 is the second kind.
    EXPECT_EQ(m_Player->GetBattleStat().m_nChestFound[1], 2u);
    EXPECT_EQ(m_Player->GetBattleStat().m_nChestOpened[1], 2u);
    EXPECT_EQ(TakeLines(), "");
}

} // namespace

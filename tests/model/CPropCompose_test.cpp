// Composing products and artifact pieces.
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

namespace {

class ComposeTest : public CForgeFixture
{
};

TEST_F(ComposeTest, TheNumberMadeIsBoundByMoneyMaterialsAndTheRequest)
{
    // A sapphire takes three rubies and 500 money.
    struct Case
    {
        const char* name;
        uint32_t money;
        unsigned int rubies;
        unsigned short request;
        unsigned short made;
    };
    const Case cases[] = {
        { "money for 3", 1500, 15, 10, 3 },
        { "rubies for 2", 100000, 7, 5, 2 },
        { "the request", 100000, 30, 4, 4 },
        { "no rubies", 100000, 0, 5, 0 },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30, c.money));
        if (c.rubies)
            Give(FORGE_RUBY, c.rubies);
        const uint32_t state = SRand::Inst()->m_State;
        EXPECT_EQ(CProp::Compose(m_Player.get(), FORGE_SAPPHIRE, c.request), c.made) << c.name;
        EXPECT_EQ(Count(FORGE_SAPPHIRE), c.made) << c.name;
        EXPECT_EQ(Count(FORGE_RUBY), c.rubies - 3 * c.made) << c.name;
        EXPECT_EQ(m_Player->GetMoney(), c.money - 500 * c.made) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, state) << c.name << ": a stackable product draws nothing";
        EXPECT_FALSE(m_Player->IsPropOperationMode()) << c.name;
    }
    EXPECT_EQ(CProp::Compose(m_Player.get(), FORGE_EMERALD, 1), 0) << "no recipe";
}

TEST_F(ComposeTest, ArtifactFragmentsBecomeAPieceOfTheLevelRoundedToFive)
{
    struct Case
    {
        uint32_t seed;
        unsigned short made;
        bool hole0;
    };
    // Level 23 looks at level 20, quality 5: the relic and the charm. One pick,
    // then the piece's three swaps and its hole draw (it has no added values).
    const Case cases[] = { { 4242, FORGE_RELIC, true }, { 6000, FORGE_CHARM, false } };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(23));
        Give(FORGE_FRAGMENT, 12);
        CReference<CProp> fragments(m_Player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0));
        SRand::Inst()->m_State = c.seed;
        EXPECT_TRUE(fragments->ComposeArtifact(m_Player.get())) << c.seed;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, 5)) << c.seed;
        EXPECT_EQ(Count(FORGE_FRAGMENT), 2) << c.seed;
        auto* piece
            = static_cast<CPropEquipment*>(m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(0));
        ASSERT_NE(piece, nullptr) << c.seed;
        EXPECT_EQ(piece->GetID(), c.made) << c.seed;
        EXPECT_EQ(piece->IsHoleOpen(0), c.hole0) << c.seed;
        EXPECT_EQ(piece->GetArtifactLV1(), 1) << c.seed;
    }
}

TEST_F(ComposeTest, ArtifactComposeShortOrWithoutAPiece)
{
    Give(FORGE_FRAGMENT, 9);
    CReference<CProp> fragments(m_Player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0));
    EXPECT_FALSE(fragments->ComposeArtifact(m_Player.get()));
    EXPECT_EQ(Count(FORGE_FRAGMENT), 9);
    // Level 4 looks at level 1, where there is no artifact piece: the fragments
    // are used up as the server uses them, and the call reports it.
    m_Player = LoggedInPlayer(ForgeBlock(4));
    Give(FORGE_FRAGMENT, 10);
    CReference<CProp> all(m_Player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0));
    EXPECT_FALSE(all->ComposeArtifact(m_Player.get()));
    EXPECT_EQ(Count(FORGE_FRAGMENT), 0);
    EXPECT_EQ(all->GetInventory(), nullptr); // held here, freed by no one else
    EXPECT_EQ(m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 0);
}

} // namespace

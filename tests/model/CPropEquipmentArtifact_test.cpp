// Artifact devour and fuse, the attribute change and the cloak.
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Fixture for relics whose two artifact levels are set by hand. A test builds a description with
// Artifact, turns it into a real piece through GivePiece or WearPiece, and then checks levels,
// experience, money and the fate of the offered pieces.
class ArtifactTest : public CForgeFixture
{
protected:
    static SPiece Artifact(uint8_t lv1, uint8_t lv2, uint8_t exp1 = 0, uint8_t special = 0)
    {
        SPiece p;
        p.ID = FORGE_RELIC;
        p.LV1 = lv1;
        p.LV2 = lv2;
        p.Exp1 = exp1;
        p.Special = special;
        return p;
    }
};

TEST_F(ArtifactTest, DevourPaysPerPieceAndLevelsUpFromTheExperience)
{
    // Worn, so that the level gained must also reach the wearer's attributes. With 199 of 200
    // points, one devoured piece is enough for the step from level 1 to 2.
    CReference<CPropEquipment> target = WearPiece(Artifact(1, 0, 199));
    CReference<CPropEquipment> a = GivePiece(Artifact(1, 0));
    CPropEquipment* items[4] = { a, nullptr, nullptr, nullptr };
    EXPECT_EQ(target->GetArtifactDevourMoney(items), 1000u); // the row of level 2
    const int leech = Attr(CHAR_ATTR_LIFE_LEECH);
    target->ArtifactDevour(m_Player.get(), items);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 1000u);
    EXPECT_EQ(target->GetArtifactLV1(), 2);
    EXPECT_EQ(target->GetArtifactExp1(), 0); // 200 points to the next level
    EXPECT_EQ(a->GetInventory(), nullptr);
    EXPECT_EQ(Attr(CHAR_ATTR_LIFE_LEECH), leech + 3); // 3 a level on a weapon
}

TEST_F(ArtifactTest, ANormalPieceIntoASpecialOnlyTargetIsPaidButRefused)
{
    // The price follows the target's next first level, not the pieces offered: pieces of level 1
    // and 2 cost 500 each, 1000 together. That money is gone although the target refuses both.
    CReference<CPropEquipment> target = GivePiece(Artifact(0, 3));
    CReference<CPropEquipment> a = GivePiece(Artifact(1, 0));
    CReference<CPropEquipment> b = GivePiece(Artifact(2, 0));
    CPropEquipment* items[4] = { a, b, nullptr, nullptr };
    target->ArtifactDevour(m_Player.get(), items);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 2 * 500u); // two at the row of level 1
    EXPECT_TRUE(a->IsValid());
    EXPECT_TRUE(b->IsValid());
    EXPECT_EQ(target->GetArtifactLV2(), 3);
    EXPECT_EQ(target->GetArtifactExp2(), 0);
}

TEST_F(ArtifactTest, TheTargetCannotDevourOrFuseItself)
{
    CReference<CPropEquipment> target = GivePiece(Artifact(1, 0));
    // The target is offered to itself as food, then named by its own bag position as the partner.
    // Both calls must stop before payment, since the money is checked once after the two of them.
    CPropEquipment* items[4] = { target, nullptr, nullptr, nullptr };
    target->ArtifactDevour(m_Player.get(), items);
    target->ArtifactFuse(m_Player.get(), static_cast<unsigned short>(target->GetPosIndex()));
    EXPECT_TRUE(target->IsValid());
    EXPECT_EQ(m_Player->GetMoney(), 1000000u);
    EXPECT_EQ(target->GetArtifactLV2(), 0);
}

TEST_F(ArtifactTest, FuseDestroysThePartnerAndActivatesBothLevels)
{
    CReference<CPropEquipment> target = GivePiece(Artifact(0, 0));
    CReference<CPropEquipment> partner = GivePiece(Artifact(1, 0));
    target->ArtifactFuse(m_Player.get(), static_cast<unsigned short>(partner->GetPosIndex()));
    EXPECT_EQ(target->GetArtifactLV1(), 1);
    EXPECT_EQ(target->GetArtifactLV2(), 1);
    EXPECT_FALSE(partner->IsValid());
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 50000u);
    // One coin short of the price of 50000. The pieces are given anew, because the earlier ones
    // went to the player replaced here.
    m_Player = LoggedInPlayer(ForgeBlock(30, 49999));
    CReference<CPropEquipment> poor = GivePiece(Artifact(0, 0));
    CReference<CPropEquipment> other = GivePiece(Artifact(1, 0));
    poor->ArtifactFuse(m_Player.get(), static_cast<unsigned short>(other->GetPosIndex()));
    EXPECT_TRUE(other->IsValid());
    EXPECT_EQ(poor->GetArtifactLV1(), 0);
}

class RerollTest : public CForgeFixture
{
protected:
    CReference<CPropEquipment> Piece(std::array<int32_t, 4> rolled)
    {
        SPiece p;
        p.ID = FORGE_BLADE;
        for (int i = 0; i < 4; ++i)
            p.Rolled[i] = rolled[i];
        return GivePiece(p);
    }
};

TEST_F(RerollTest, TheUnlockedValuesAreSplitAnewWithTheSameSum)
{
    // Total 6000, range 3300, minimum 900: the first two attempts end below the
    // minimum (one of them negative, which an unsigned rest would keep); the
    // third gives 3428, 1205 and the rest 1367.
    CReference<CPropEquipment> item = Piece({ 30, 20, 0, 10 });
    // Nothing is locked, yet index 2 holds 0 and stays out of the split. The other three share 30
    // + 20 + 10 = 60, worked out in hundredths as 6000.
    const bool locks[4] = {};
    SRand::Inst()->m_State = 12345;
    item->AttributeChange(m_Player.get(), locks, 1);
    EXPECT_EQ(AddedValues(*item), (std::array<int, 4> { 34, 12, 0, 14 }));
    // Three attempts of two draws make six; the last part of an attempt is what remains and needs
    // no draw.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(12345, 6));
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 5000u);
}

TEST_F(RerollTest, LockedValuesStayAndAllLockedOnlyPays)
{
    CReference<CPropEquipment> item = Piece({ 30, 20, 0, 10 });
    // Index 1 is locked at 20, which leaves 40 for the others. The last argument picks the
    // payment: 2 takes 50 diamonds, 1 takes 5000 coins.
    const bool one[4] = { false, true, false, false };
    SRand::Inst()->m_State = 12345;
    item->AttributeChange(m_Player.get(), one, 2);
    const std::array<int, 4> after = AddedValues(*item);
    EXPECT_EQ(after[1], 20);
    EXPECT_EQ(after[0] + after[2] + after[3], 40);
    EXPECT_EQ(m_Player->GetDiamond(), 1000u - 50u);
    const bool all[4] = { true, true, true, true };
    // Read again because the first change moved the generator. With all four locked there is
    // nothing to split, so no draw may follow, though the coins are still due.
    const uint32_t state = SRand::Inst()->m_State;
    item->AttributeChange(m_Player.get(), all, 1);
    EXPECT_EQ(AddedValues(*item), after);
    EXPECT_EQ(SRand::Inst()->m_State, state);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 5000u);
}

TEST_F(RerollTest, ShortPaymentChangesNothingAndAnImpossibleSplitEnds)
{
    m_Player = LoggedInPlayer(ForgeBlock(30, 4999));
    CReference<CPropEquipment> item = Piece({ 30, 20, 0, 10 });
    const bool locks[4] = {};
    item->AttributeChange(m_Player.get(), locks, 1);
    EXPECT_EQ(AddedValues(*item), (std::array<int, 4> { 30, 20, 0, 10 }));
    // Values a record may carry: four parts of at least 100 cannot make 300.
    EXPECT_EQ(CPropEquipment::NumChange({ 200, 100, 100, -100 }, 1),
        (std::vector<int64_t> { 200, 100, 100, -100 }));
}

class CloakTest : public CForgeFixture
{
protected:
    // Copies the whole attribute list, so one comparison of two fighters also catches a remainder
    // on an attribute the test does not name.
    static std::vector<int> Attrs(CPlayer& player)
    {
        std::vector<int> out;
        for (int i = 0; i < CHAR_ATTR_COUNT; ++i)
            out.push_back(player.GetCharacter()->GetAttr(static_cast<ECharAttribute>(i)));
        return out;
    }
    std::unique_ptr<CPlayer> Cloaked(uint8_t level, uint32_t exp)
    {
        // Level and experience go into the block before the login, since the login is what puts
        // the bonus on the fighter.
        PlayerBlock block = ForgeBlock(30);
        block.Record().m_nCloakLevel = level;
        block.Record().m_nCloakExp = exp;
        return LoggedInPlayer(block);
    }
};

TEST_F(CloakTest, TheLevelsBonusIsOnTheFighterFromTheLoginAndComesOffExactly)
{
    std::unique_ptr<CPlayer> bare = Cloaked(0, 0);
    std::unique_ptr<CPlayer> cloaked = Cloaked(1, 0);
    // Level 1: 20 flat on attribute 11 (and 12), besides what the primaries bring.
    EXPECT_GE(cloaked->GetCharacter()->GetAttr(static_cast<ECharAttribute>(11))
            - bare->GetCharacter()->GetAttr(static_cast<ECharAttribute>(11)),
        20);
    CPropEquipment::CloakTakeOff(cloaked.get());
    EXPECT_EQ(Attrs(*cloaked), Attrs(*bare));
}

TEST_F(CloakTest, StrengtheningToTheNextLevelMovesTheBonus)
{
    // One thread is worth 10 points, so 90 becomes 100, the step to level 2, and the points
    // restart at 0.
    m_Player = Cloaked(1, 90);
    Give(FORGE_THREAD, 2);
    ASSERT_TRUE(CPropEquipment::CheckStrengthenCloak(m_Player.get()));
    CPlayerEventLog log(*m_Player);
    CPropEquipment::StrengthenCloak(m_Player.get()); // 100 reached
    EXPECT_EQ(m_Player->GetCloakLevel(), 2);
    EXPECT_EQ(m_Player->GetCloakExp(), 0u);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 2000u);
    EXPECT_EQ(Count(FORGE_THREAD), 1);
    // A fresh login at level 2 is the reference. If the bonus of level 1 stayed on when the new
    // one was added, the fighter would differ from it.
    EXPECT_EQ(Attrs(*m_Player), Attrs(*Cloaked(2, 0))) << "as if logged in at level 2";
    EXPECT_NE(std::find(log.m_Events.begin(), log.m_Events.end(), "23:2"), log.m_Events.end());
}

TEST_F(CloakTest, ChecksAndExperienceBelowTheLevel)
{
    m_Player = Cloaked(0, 0);
    // Level 0 is refused silently, while level 1 without a thread gets a notice.
    EXPECT_FALSE(CPropEquipment::CheckStrengthenCloak(m_Player.get()));
    EXPECT_EQ(TakeLines(), "");
    m_Player = Cloaked(1, 0);
    EXPECT_FALSE(CPropEquipment::CheckStrengthenCloak(m_Player.get()));
    EXPECT_EQ(TakeLines(), Notice("update_equip_reforg_lack_material"));
    Give(FORGE_THREAD, 1);
    CPropEquipment::StrengthenCloak(m_Player.get());
    EXPECT_EQ(m_Player->GetCloakLevel(), 1);
    EXPECT_EQ(m_Player->GetCloakExp(), 10u);
}

} // namespace

/*
 * Tests how the strengthen and append levels of a piece rise, fall or stay, together with what an
 * attempt costs. The check methods report whether a step is possible and must leave the piece, the
 * payment and the generator alone. The apply methods take the outcome as a third argument, true
 * for success and false for failure; without it, Strengthen decides by its own draw. Most tests
 * prepare a piece, its materials and a known state first, and open the event log last, so that it
 * holds just the events of the call under test.
 */
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture that adds a search in the event log. Comparing positions is how the tests state which of
// two events has to come first.
class LevelsTest : public CForgeFixture
{
protected:
    // Position of the first event in the log, -1 when absent.
    static int Find(const std::vector<std::string>& events, const std::string& e)
    {
        auto it = std::find(events.begin(), events.end(), e);
        return it == events.end() ? -1 : static_cast<int>(it - events.begin());
    }
};

TEST_F(LevelsTest, CheckStrengthenRefusesWithOneLineAndChangesNothing)
{
    struct Case
    {
        const char* name;
        uint8_t level;
        unsigned int iron;
        unsigned int ward;
        uint32_t money;
        bool protect;
        bool ok;
        const char* line; // dictionary key, null for no line
    };
    // The rows follow the rule table: the step from 0 needs 1 iron and 1000 coins, the one from 5
    // needs 6 iron and 6000. When iron and coins are both short, the material line alone appears.
    // Level 255 is refused despite ample means, because no row follows it.
    const Case cases[] = {
        { "all there", 0, 1, 0, 1000, false, true, nullptr },
        { "no iron", 0, 0, 0, 1000, false, false, "update_equip_reforg_lack_material" },
        { "money short", 0, 1, 0, 999, false, false, "general_info_lack_coin" },
        { "material short before money", 1, 1, 0, 10, false, false, "update_equip_reforg_lack_material" },
        { "protection of count 0 needs no ward", 0, 1, 0, 1000, true, true, nullptr },
        { "protection without the ward", 5, 6, 0, 6000, true, false, "update_equip_reforg_lack_material" },
        { "protection with the ward", 5, 6, 1, 6000, true, true, nullptr },
        { "top level has no row and no line", 255, 9, 9, 1000000, false, false, nullptr },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30, c.money));
        SPiece p;
        p.ID = FORGE_BLADE;
        p.Strengthen = c.level;
        CReference<CPropEquipment> item = GivePiece(p);
        if (c.iron)
            Give(FORGE_IRON, c.iron);
        if (c.ward)
            Give(FORGE_WARD, c.ward);
        // Kept to show that a check makes no draw; one draw here would shift the result of a later
        // attempt.
        const uint32_t state = SRand::Inst()->m_State;
        EXPECT_EQ(item->CheckStrengthen(m_Player.get(), c.protect), c.ok) << c.name;
        EXPECT_EQ(TakeLines(), c.line ? Notice(c.line) : std::string()) << c.name;
        EXPECT_EQ(m_Player->GetMoney(), c.money) << c.name;
        EXPECT_EQ(Count(FORGE_IRON), c.iron) << c.name;
        EXPECT_EQ(item->GetStrengthenLevel(), c.level) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, state) << c.name;
    }
}

TEST_F(LevelsTest, AppendChecksItsOwnRows)
{
    SPiece p;
    p.ID = FORGE_BLADE;
    p.Append = 5; // the second row: two silk
    CReference<CPropEquipment> item = GivePiece(p);
    Give(FORGE_SILK, 1);
    EXPECT_FALSE(item->CheckAppend(m_Player.get(), false));
    EXPECT_EQ(TakeLines(), Notice("update_equip_reforg_lack_material"));
    // The refused check must not have taken the first silk, or this second one would not make up
    // the two that are needed.
    Give(FORGE_SILK, 1);
    EXPECT_TRUE(item->CheckAppend(m_Player.get(), false));
    EXPECT_EQ(TakeLines(), "");
}

TEST_F(LevelsTest, StrengthenOfAWornPiecePaysAndReportsTheItemBeforeTheAttributes)
{
    CReference<CPropEquipment> item = WearPiece({ FORGE_BLADE });
    Give(FORGE_IRON, 3);
    const int before = Attr(CHAR_ATTR_ATTACK_MIN);
    CPlayerEventLog log(*m_Player);
    item->Strengthen(m_Player.get(), false, true);
    EXPECT_EQ(item->GetStrengthenLevel(), 1);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 1000u);
    EXPECT_EQ(Count(FORGE_IRON), 2);
    // 90 x 1.1 in single precision is 99.
    EXPECT_EQ(Attr(CHAR_ATTR_ATTACK_MIN) - before, 9);
    const int itemEvent = Find(log.m_Events, "5:1/0");
    const int attrs = Find(log.m_Events, "21");
    // Find gives -1 for a missing event, which would pass as an early position in the comparison
    // below, so presence is asserted first.
    ASSERT_GE(itemEvent, 0);
    ASSERT_GE(attrs, 0);
    EXPECT_LT(itemEvent, attrs);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "21"), 1);
    EXPECT_FALSE(m_Player->IsPropOperationMode());
}

TEST_F(LevelsTest, AppendOfAWornPieceReleasesTheAttributesBeforeItsEvent)
{
    CReference<CPropEquipment> item = WearPiece({ FORGE_BLADE });
    Give(FORGE_SILK, 1);
    const int before = Attr(static_cast<ECharAttribute>(1));
    CPlayerEventLog log(*m_Player);
    // Append reports in the reverse order of Strengthen: the attribute event comes first, then the
    // item's. Code that reads attributes when the item event arrives sees the new values here.
    item->Append(m_Player.get(), false, true);
    EXPECT_EQ(item->GetAppendLevel(), 1);
    EXPECT_EQ(Attr(static_cast<ECharAttribute>(1)), before + 4); // append attribute 1, 4 a level
    const int itemEvent = Find(log.m_Events, "5:1/0");
    const int attrs = Find(log.m_Events, "21");
    ASSERT_GE(itemEvent, 0);
    EXPECT_LT(attrs, itemEvent);
}

TEST_F(LevelsTest, FailuresLowerStrengthenButNeverBelowZeroAndKeepAppend)
{
    struct Case
    {
        const char* name;
        bool append;
        uint8_t level;
        uint8_t after;
    };
    const Case cases[] = {
        { "strengthen at 0 stays 0", false, 0, 0 },
        { "strengthen at 3 drops to 2", false, 3, 2 },
        { "append at 3 stays 3", true, 3, 3 },
    };
    for (const Case& c : cases) {
        SPiece p;
        p.ID = FORGE_BLADE;
        p.Strengthen = c.append ? 0 : c.level;
        p.Append = c.append ? c.level : 0;
        CReference<CPropEquipment> item = GivePiece(p);
        // One player serves all three rows, so the money is read anew in each round. The apply
        // runs without a check and without materials in the bag.
        const uint32_t money = m_Player->GetMoney();
        if (c.append) {
            item->Append(m_Player.get(), false, false);
            EXPECT_EQ(item->GetAppendLevel(), c.after) << c.name;
        } else {
            item->Strengthen(m_Player.get(), false, false);
            EXPECT_EQ(item->GetStrengthenLevel(), c.after) << c.name;
        }
        EXPECT_LT(m_Player->GetMoney(), money) << c.name << ": a failure is paid too";
    }
}

TEST_F(LevelsTest, TheServersRollDrawsOnceUnlessAProtectionMaterialGuarantees)
{
    struct Case
    {
        const char* name;
        uint8_t level;
        bool protect;
        uint32_t seed;
        int draws;
        uint8_t after;
    };
    // The seed that fails in the second row is used again in the protected one. There it has no
    // effect, because the protection material skips the draw: level 5 becomes 6 and the state
    // stays at the seed.
    const Case cases[] = {
        // Row 2 succeeds below 9550; seed 1 draws 12, seed 80190 draws 9927.
        { "draw below the chance", 1, false, 1, 1, 2 },
        { "draw above the chance", 1, false, 80190, 1, 0 },
        // Row 6 has a protection material: no draw, certain success.
        { "protected", 5, true, 80190, 0, 6 },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        SPiece p;
        p.ID = FORGE_BLADE;
        p.Strengthen = c.level;
        CReference<CPropEquipment> item = GivePiece(p);
        Give(FORGE_IRON, 6);
        Give(FORGE_WARD, 1);
        SRand::Inst()->m_State = c.seed;
        // True means that the attempt took place, not that it succeeded: the second row returns
        // true as well, though its level falls from 1 to 0.
        EXPECT_TRUE(item->Strengthen(m_Player.get(), c.protect)) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, c.draws)) << c.name;
        EXPECT_EQ(item->GetStrengthenLevel(), c.after) << c.name;
        EXPECT_EQ(Count(FORGE_WARD), c.protect ? 0 : 1) << c.name;
        TakeLines();
    }
}

TEST_F(LevelsTest, AnApplyWithoutARuleRowChangesNothing)
{
    SPiece p;
    p.ID = FORGE_BLADE;
    // The highest value of the 8-bit level. An apply that went ahead here would wrap it round to
    // 0, so without a rule row even a forced success must leave it alone.
    p.Strengthen = 255;
    p.Append = 255;
    CReference<CPropEquipment> item = GivePiece(p);
    CPlayerEventLog log(*m_Player);
    item->Strengthen(m_Player.get(), false, true);
    item->Append(m_Player.get(), false, true);
    EXPECT_EQ(item->GetStrengthenLevel(), 255);
    EXPECT_EQ(item->GetAppendLevel(), 255);
    EXPECT_EQ(m_Player->GetMoney(), 1000000u);
    EXPECT_TRUE(log.m_Events.empty());
}

} // namespace

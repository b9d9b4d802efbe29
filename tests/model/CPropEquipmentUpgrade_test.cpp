// Fostering, advancing, inheriting and decomposing, replayed from known seeds.
#include "data/CDictionary.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ForgeFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Adds nothing to the forge fixture; it names the suite and is the base for the advance tests,
// which need four prepared pieces.
class UpgradeTest : public CForgeFixture
{
};

TEST_F(UpgradeTest, FosterDrawsItsChancesTheOrderAndOneGainPerRaisedValue)
{
    // The VIP 0 row: one value for certain, 2000 for each other, gains 0 to 4.
    struct Case
    {
        uint32_t seed;
        std::array<int, 4> gains;
        int draws;
    };
    // Each run spends three chance draws and three swap draws, then one gain draw per raised
    // value. Three raised values make 9 draws in all, a single one makes 7.
    const Case cases[] = {
        // Chances 12, 2000+ twice: 3 raised; order [2, 0, 1, 3]; gains 4, 4, 1.
        { 1, { 4, 4, 1, 0 }, 3 + 3 + 3 },
        // No chance hits: only order[0] = 3 is raised, by 4.
        { 12345, { 0, 0, 0, 4 }, 3 + 3 + 1 },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        // A plain blade starts with no added values, so what AddedValues reports afterwards is the
        // gain alone.
        CReference<CPropEquipment> item = GivePiece({ FORGE_BLADE });
        Give(FORGE_ESSENCE, 1);
        SRand::Inst()->m_State = c.seed;
        EXPECT_TRUE(item->Foster(m_Player.get())) << c.seed;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, c.draws)) << c.seed;
        EXPECT_EQ(AddedValues(*item), c.gains) << c.seed;
        EXPECT_EQ(m_Player->GetMoney(), 1000000u - 5000u);
        EXPECT_EQ(Count(FORGE_ESSENCE), 0);
    }
}

TEST_F(UpgradeTest, FosterRefusalsDrawNothing)
{
    CReference<CPropEquipment> item = GivePiece({ FORGE_BLADE });
    uint32_t state = SRand::Inst()->m_State;
    EXPECT_FALSE(item->Foster(m_Player.get()));
    EXPECT_EQ(TakeLines(), Notice("update_equip_reforg_lack_material"));
    EXPECT_EQ(SRand::Inst()->m_State, state);
    m_Player = LoggedInPlayer(ForgeBlock(30, 4999));
    // The first piece belongs to the player just replaced, so the new one needs a piece of their
    // own. With the essence in the bag and 4999 coins, money is now the reason for the refusal.
    item = GivePiece({ FORGE_BLADE });
    Give(FORGE_ESSENCE, 1);
    state = SRand::Inst()->m_State;
    EXPECT_FALSE(item->Foster(m_Player.get()));
    EXPECT_EQ(TakeLines(), Notice("general_info_lack_coin"));
    EXPECT_EQ(SRand::Inst()->m_State, state);
    EXPECT_EQ(AddedValues(*item), (std::array<int, 4> {}));
}

// Fixture with four equal blades in the bag, the set that one advance consumes.
class AdvanceTest : public UpgradeTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because GivePiece needs the player it prepares.
        UpgradeTest::SetUp();
        for (auto& item : m_Items)
            item = GivePiece({ FORGE_BLADE });
    }
    CPropEquipment* m_Raw[4] = {};
    // Fills m_Raw from the references and returns that same array, so the pointer is good for as
    // long as the fixture lives, and a later call writes over its contents.
    CPropEquipment* const* Items()
    {
        for (int i = 0; i < 4; ++i)
            m_Raw[i] = m_Items[i];
        return m_Raw;
    }
    // These references outlast the advance, which lets a test ask a consumed piece for its
    // inventory afterwards.
    CReference<CPropEquipment> m_Items[4];
};

TEST_F(AdvanceTest, TwoTemplateDrawsThenTheNewPiecesRoll)
{
    SRand::Inst()->m_State = 4242;
    CReference<CPropEquipment> made = CPropEquipment::Advance(m_Player.get(), Items());
    ASSERT_TRUE(made);
    // One draw in the check, one in the apply, then three values, three swaps
    // and the hole draw of the new piece.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(4242, 2 + 7));
    EXPECT_EQ(made->GetID(), FORGE_GOOD_BLADE);
    EXPECT_EQ(AddedValues(*made), (std::array<int, 4> { 5, 0, 6, 7 }));
    EXPECT_FALSE(made->IsHoleOpen(0));
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 40000u);
    CInventory* bag = m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // Four pieces went in and one came out, so a count of 1 shows that the used blades have left
    // the bag.
    EXPECT_EQ(bag->GetUseSize(), 1);
    EXPECT_EQ(bag->GetProp(made->GetPosIndex()), made.GetPtr());
    for (auto& item : m_Items)
        EXPECT_EQ(item->GetInventory(), nullptr);
}

TEST_F(AdvanceTest, PiecesThatDoNotFitRefuseWithoutADraw)
{
    struct Case
    {
        const char* name;
        int change; // which piece is replaced
        SPiece piece;
        bool duplicate;
    };
    // Each row spoils one slot of an otherwise good set: a different template, a strengthen level
    // of 1, or the same piece in slots 0 and 1.
    SPiece other;
    other.ID = FORGE_GOOD_BLADE;
    SPiece strengthened;
    strengthened.ID = FORGE_BLADE;
    strengthened.Strengthen = 1;
    const Case cases[] = {
        { "another quality", 2, other, false },
        { "a strengthened piece", 3, strengthened, false },
        { "one piece named twice", 1, {}, true },
    };
    for (const Case& c : cases) {
        CPropEquipment* items[4];
        for (int i = 0; i < 4; ++i)
            items[i] = m_Items[i];
        // Declared outside the branch so that the reference lasts until the calls below have used
        // the raw pointer in items.
        CReference<CPropEquipment> replaced;
        if (c.duplicate) {
            items[c.change] = items[0];
        } else {
            replaced = GivePiece(c.piece);
            items[c.change] = replaced;
        }
        const uint32_t state = SRand::Inst()->m_State;
        EXPECT_EQ(CPropEquipment::GetAdvanceMoney(items), CPropEquipment::NO_ADVANCE) << c.name;
        EXPECT_FALSE(CPropEquipment::Advance(m_Player.get(), items)) << c.name;
        EXPECT_EQ(SRand::Inst()->m_State, state) << c.name;
        EXPECT_EQ(m_Player->GetMoney(), 1000000u) << c.name;
    }
    // The untouched set still has its price, so the refusals above came from the changed slot.
    EXPECT_EQ(CPropEquipment::GetAdvanceMoney(Items()), 40000u);
}

TEST_F(AdvanceTest, ShortMoneyIsNoticedBeforeTheTemplateDraw)
{
    // Leaves 1000 coins, too few for the 40000. Any line from this change is dropped next, so that
    // the notice read later is the check's own.
    m_Player->ModifyMoney(-999000);
    TakeLines();
    const uint32_t state = SRand::Inst()->m_State;
    EXPECT_FALSE(CPropEquipment::CheckAdvance(m_Player.get(), Items()));
    EXPECT_EQ(TakeLines(), Notice("general_info_lack_coin"));
    EXPECT_EQ(SRand::Inst()->m_State, state);
}

TEST_F(UpgradeTest, InheritingTheQualityStepSwapsTemplatesAndMovesTheArtifact)
{
    SPiece target;
    target.ID = FORGE_OLD_RELIC;
    SPiece source;
    source.ID = FORGE_RELIC;
    source.LV1 = 3;
    source.LV2 = 2;
    source.Exp1 = 40;
    source.Exp2 = 7;
    source.Special = 1;
    source.Strengthen = 4;
    CReference<CPropEquipment> t = GivePiece(target);
    CReference<CPropEquipment> s = GivePiece(source);
    // The offer is a set of bits, and a transfer may use those that both sides offer. Here that is
    // 1 for strengthen and 8 for the quality step, which cost 2000 and 50000 together.
    EXPECT_EQ(t->GetInheritType(false), 1 | 2 | 4 | 8);
    EXPECT_EQ(s->GetInheritType(true), 1 | 8);
    // Strengthen costs 500 a level, the quality step 50000.
    EXPECT_EQ(t->CheckInherit(m_Player.get(), s, 1 | 8), 4 * 500 + 50000);
    CPlayerEventLog log(*m_Player);
    ASSERT_TRUE(t->Inherit(m_Player.get(), s, 1 | 8));
    EXPECT_EQ(t->GetID(), FORGE_RELIC);
    EXPECT_EQ(s->GetID(), FORGE_OLD_RELIC);
    EXPECT_TRUE(t->IsSpecial());
    EXPECT_FALSE(s->IsSpecial());
    EXPECT_EQ(t->GetStrengthenLevel(), 4);
    EXPECT_EQ(s->GetStrengthenLevel(), 0);
    EXPECT_EQ((std::array<int, 4> {
                  t->GetArtifactLV1(), t->GetArtifactLV2(), t->GetArtifactExp1(), t->GetArtifactExp2() }),
        (std::array<int, 4> { 3, 2, 40, 7 }));
    EXPECT_EQ((std::array<int, 4> {
                  s->GetArtifactLV1(), s->GetArtifactLV2(), s->GetArtifactExp1(), s->GetArtifactExp2() }),
        (std::array<int, 4> {}));
    EXPECT_EQ(m_Player->GetMoney(), 1000000u - 52000u);
    // Asserted before the two entries are read, since indexing a shorter vector would be
    // undefined.
    ASSERT_EQ(log.m_PropIDs.size(), 2u);
    EXPECT_EQ(log.m_PropIDs[0], FORGE_RELIC); // the target first
    EXPECT_EQ(log.m_PropIDs[1], FORGE_OLD_RELIC);
}

TEST_F(UpgradeTest, InheritRefusesFlagsOneSideDoesNotOffer)
{
    SPiece source;
    source.ID = FORGE_BLADE;
    source.Append = 2;
    SPiece target = source; // already appended: no append flag as target
    CReference<CPropEquipment> s = GivePiece(source);
    CReference<CPropEquipment> t = GivePiece(target);
    // Three refusals without a line: a flag the target does not offer, no flag at all, and no
    // source piece. They return -1, as the shortage of money further down does, but that one also
    // gives a notice.
    EXPECT_EQ(t->CheckInherit(m_Player.get(), s, 2), -1);
    EXPECT_EQ(t->CheckInherit(m_Player.get(), s, 0), -1);
    EXPECT_EQ(t->CheckInherit(m_Player.get(), nullptr, 2), -1);
    EXPECT_EQ(TakeLines(), "");
    EXPECT_FALSE(t->Inherit(m_Player.get(), s, 2));
    EXPECT_EQ(s->GetAppendLevel(), 2);
    m_Player = LoggedInPlayer(ForgeBlock(30, 799));
    SPiece fresh;
    fresh.ID = FORGE_BLADE;
    CReference<CPropEquipment> s2 = GivePiece(source);
    CReference<CPropEquipment> t2 = GivePiece(fresh);
    EXPECT_EQ(t2->CheckInherit(m_Player.get(), s2, 2), -1); // 2 x 800 short
    EXPECT_EQ(TakeLines(), Notice("general_info_lack_coin"));
}

TEST_F(UpgradeTest, InheritFromAWornSourceHoldsTheNoticesBack)
{
    SPiece source;
    source.ID = FORGE_BLADE;
    source.Strengthen = 3;
    CReference<CPropEquipment> s = WearPiece(source);
    // The target stays in the bag, so its gain does not reach the fighter and the loss of the worn
    // source is all that shows.
    CReference<CPropEquipment> t = GivePiece({ FORGE_BLADE });
    const int before = Attr(CHAR_ATTR_ATTACK_MIN);
    CPlayerEventLog log(*m_Player);
    ASSERT_TRUE(t->Inherit(m_Player.get(), s, 1));
    // The worn source lost its 3 levels: 90 x 1.3f = 116 became 90.
    EXPECT_EQ(Attr(CHAR_ATTR_ATTACK_MIN), before - 26);
    // Only the net change of the two attack bounds, no line for the passing drop
    // of the whole piece and its rise again.
    const CDictionary& dict = CDictionary::Inst();
    // The upper attack bound is 3/2 of the lower one for these even values: it falls from 174 to
    // 135, which gives the 39 beside the 26.
    EXPECT_EQ(TakeLines(),
        std::string("#cffff0000") + dict.GetValueByKey("attr_6") + "-26\n#cffff0000"
            + dict.GetValueByKey("attr_7") + "-39\n");
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "21"), 1);
}

TEST_F(UpgradeTest, DecomposeReplaysItsChanceTheUpgradeRollAndTheMaterials)
{
    struct Case
    {
        uint32_t seed;
        bool upgrade;
        std::array<int, 4> upgradeAdded;
        uint16_t iron;
        uint16_t silk;
        int draws;
        uint32_t smelting;
    };
    // The draw sums read as the upgrade chance, the new piece if there is one, and the materials.
    // For seed 12345, a hit with its amount takes two draws and a miss takes one, hence 1 + 3.
    const Case cases[] = {
        // 11 < 300: the quality-3 blade (its 7 draws), then the two batch rolls,
        // each a hit with its amount draw.
        { 0, true, { 5, 5, 0, 7 }, 1, 1, 1 + 7 + 4, 0 },
        // 4046 is no upgrade: iron from the first batch, nothing from the second;
        // the smelting value of quality 2 instead.
        { 12345, false, {}, 1, 0, 1 + 3, 40 },
    };
    for (const Case& c : cases) {
        m_Player = LoggedInPlayer(ForgeBlock(30));
        CReference<CPropEquipment> item = GivePiece({ FORGE_BLADE });
        SRand::Inst()->m_State = c.seed;
        EXPECT_TRUE(item->Decompose(m_Player.get())) << c.seed;
        EXPECT_EQ(SRand::Inst()->m_State, StateAfter(c.seed, c.draws)) << c.seed;
        EXPECT_EQ(item->GetInventory(), nullptr) << c.seed;
        CInventory* bag = m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
        // The blade was the only piece of a fresh player, so a count of 1 after it is gone can
        // only be the upgrade.
        ASSERT_EQ(bag->GetUseSize(), c.upgrade ? 1 : 0) << c.seed;
        if (c.upgrade) {
            auto* made = static_cast<CPropEquipment*>(bag->GetProp(1));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetID(), FORGE_GOOD_BLADE);
            EXPECT_EQ(AddedValues(*made), c.upgradeAdded);
        }
        EXPECT_EQ(Count(FORGE_IRON), c.iron) << c.seed;
        EXPECT_EQ(Count(FORGE_SILK), c.silk) << c.seed;
        EXPECT_EQ(m_Player->GetRonglianzhi(), c.smelting) << c.seed;
    }
}

TEST_F(UpgradeTest, AnUpgradeTheFullBagCannotTakeStillGivesTheSmeltingValue)
{
    CReference<CPropEquipment> item = GivePiece({ FORGE_BLADE });
    std::vector<CReference<CPropEquipment>> filler;
    CInventory* bag = m_Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // Fills the bag to the last slot while the piece to decompose occupies one of them.
    while (bag->GetUseSize() < bag->GetSize())
        filler.push_back(GivePiece({ FORGE_BLADE }));
    SRand::Inst()->m_State = 0; // the upgrade seed above
    EXPECT_TRUE(item->Decompose(m_Player.get()));
    EXPECT_EQ(m_Player->GetRonglianzhi(), 40u);
    // One slot is free afterwards, so the upgrade was tried while the old piece still held its
    // place. It is lost, the 40 points replace it, and the material rolls go on as usual.
    EXPECT_EQ(bag->GetUseSize(), bag->GetSize() - 1);
    EXPECT_EQ(item->GetInventory(), nullptr);
    EXPECT_EQ(Count(FORGE_IRON), 1);
}

TEST_F(UpgradeTest, DecomposeRefusesWornFosteredOrLevelledPiecesWithoutADraw)
{
    SPiece fostered;
    fostered.ID = FORGE_BLADE;
    fostered.Foster[2] = 1;
    SPiece appended;
    appended.ID = FORGE_BLADE;
    appended.Append = 1;
    CReference<CPropEquipment> pieces[]
        = { GivePiece(fostered), GivePiece(appended), WearPiece({ FORGE_BLADE }) };
    // Read after the three pieces exist, so that draws made while preparing them do not count.
    const uint32_t state = SRand::Inst()->m_State;
    for (auto& piece : pieces) {
        EXPECT_FALSE(piece->Decompose(m_Player.get()));
        EXPECT_TRUE(piece->IsValid());
    }
    EXPECT_EQ(SRand::Inst()->m_State, state);
}

} // namespace

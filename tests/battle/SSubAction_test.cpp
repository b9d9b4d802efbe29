/*
 * Runs single action steps in small battles with fixed seeds and checks whom they hit, which buffs
 * they leave, how much battle time they take and how many random draws they cost. A battle is
 * built from fighters listed by slot, 0 to 2 for the caster's side and 3 to 5 for the enemies,
 * with nullptr for an empty slot. MakeStep describes a step, battle.Run or SSubAction::Do carries
 * it out, and OnTurn then drives the buffs it left. The action and effect registries are checked
 * last, after LoadBattleData.
 */
#include "battle/CAction.h"
#include "battle/CBuff.h"
#include "battle/ECharEvent.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SubActionTest, ARandomEnemyIsDrawnOnTheBattlesOwnGenerator)
{
    struct Case
    {
        uint32_t seed;
        unsigned char slot;
    } cases[] = { { 0, 3 }, { 5982, 5 } }; // first outputs 38 and 19573 of 32768
    // With two enemies standing, 38 * 2 / 32768 gives index 0 and 19573 * 2 / 32768 gives 1, which
    // matches slots 3 and 5.
    for (const Case& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
        CReference<CCharacter> e3(MakeFighter("E3", { { CHAR_ATTR_HP, 100 } }));
        CReference<CCharacter> e5(MakeFighter("E5", { { CHAR_ATTR_HP, 100 } }));
        CTestBattle battle({ a, nullptr, nullptr, e3, nullptr, e5 }, c.seed);
        // The state of the shared generator is noted before the step and compared afterwards, so a
        // draw taken there instead of from the battle would show.
        const uint32_t shared = SRand::Inst()->m_State;
        battle.Run(MakeStep(1, 4, SUB_ACTION_INSTANT, 5, { 10, 0, 0, 0 }), a, nullptr);
        EXPECT_EQ(battle[c.slot]->GetAttr(CHAR_ATTR_HP), 90) << c.seed;
        EXPECT_EQ(battle.Draws(), 1);
        EXPECT_EQ(SRand::Inst()->m_State, shared);
    }
}

TEST(SubActionTest, TargetSelectionsTakeTheirListsInSlotOrder)
{
    struct Case
    {
        unsigned char selection;
        std::vector<int> hp; // slots 0 to 5 after 10 damage to each target
    } cases[] = {
        { 0, { 90, 100, 0, 100, 100, 0 } },
        { 1, { 100, 100, 0, 100, 90, 0 } },
        { 2, { 90, 90, 0, 90, 90, 0 } },
        { 3, { 100, 100, 0, 90, 90, 0 } },
        { 4, { 100, 100, 0, 90, 100, 0 } },
        { 6, { 90, 90, 0, 100, 100, 0 } },
        { 7, { 90, 90, 0, 100, 100, 0 } },
        { 9, { 100, 100, 0, 100, 100, 0 } },
    };
    for (const Case& c : cases) {
        CReference<CCharacter> f[6];
        // Slots 2 and 5 start without hit points and read 0 in each row. Slot 0 is the caster and
        // slot 4 the chosen target, so selections 0, 1 and 4 each mark a different slot.
        for (int i = 0; i < 6; ++i)
            f[i] = MakeFighter("F", { { CHAR_ATTR_HP, i == 2 || i == 5 ? 0 : 100 } });
        CTestBattle battle({ f[0], f[1], f[2], f[3], f[4], f[5] }, 1);
        battle.Run(MakeStep(1, 4, SUB_ACTION_INSTANT, c.selection, { 10, 0, 0, 0 }), f[0], f[4]);
        std::vector<int> hp;
        for (auto& x : f)
            hp.push_back(x->GetAttr(CHAR_ATTR_HP));
        // The cast prints a number; an unsigned char would go out as a character.
        EXPECT_EQ(hp, c.hp) << int(c.selection);
    }
}

TEST(SubActionTest, HarmfulStepsRollResistanceOncePerFighterPerUse)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e3(
        MakeFighter("E3", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } }));
    CReference<CCharacter> e4(MakeFighter("E4", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, e3, e4 }, 1);
    CEventRecorder rec;
    rec.Watch(e3, CHAR_EVENT_TARGETED, "e3");
    SActionContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = a;
    const SSubAction first = MakeStep(60, 1, SUB_ACTION_TARGET_TURN, 3, {}, 0, SUB_ACTION_HARMFUL);
    // Only the buff ID differs, so bearing buff 60 cannot keep 61 away.
    SSubAction second = first;
    second.m_nBuffID = 61;
    // Both steps get the same ctx, which is how the second one can know the outcome of each roll.
    // Draws run from 0 to 9999, so a resistance of 10000 is above any of them and e3 resists.
    first.Do(ctx);
    second.Do(ctx);
    EXPECT_EQ(battle.Draws(), 2); // one per target, none for the second step
    EXPECT_FALSE(e3->HasBuff(60, 0)); // resisted: no buff, yet the step was shown
    EXPECT_FALSE(e3->HasBuff(61, 0));
    EXPECT_TRUE(e4->HasBuff(60, 0));
    EXPECT_TRUE(e4->HasBuff(61, 0));
    EXPECT_EQ(rec.m_Log.size(), 2u);
}

// Kept outside the test because the handler is a plain function with no state of its own; the test
// resets it before use.
int s_Added = 0;
void CountAdded(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        ++s_Added;
}

TEST(SubActionTest, ABuffAlreadyBorneIsNeitherAddedNorApplied)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    SSubAction step = MakeStep(70, 1, SUB_ACTION_TARGET_TURN, 0, {}, Timing(3));
    step.m_pHandler = CountAdded;
    s_Added = 0;
    battle.Run(step, a, a);
    // One turn passes first, so an untouched buff (2 turns left) can be told from a renewed one
    // (3).
    a->OnTurn(battle.Get());
    battle.Run(step, a, a);
    EXPECT_EQ(s_Added, 1);
    EXPECT_EQ(a->GetFirstBuff()->GetTurnsLeft(), 2); // the old one keeps its count
    EXPECT_EQ(a->GetBuffCounter(), 1);
}

TEST(SubActionTest, BoltTimePausesWithoutAFileAndBigFxPausesWithoutAScreen)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, e }, 1);
    SSubAction step = MakeStep(1, 1, SUB_ACTION_INSTANT, 3, {});
    step.m_nBoltTime = 400;
    battle.Run(step, a, e);
    EXPECT_EQ(battle->GetBattleTime(), 400u);
    step.m_strBigFx = "fx/big.csb";
    battle.Run(step, a, e);
    // The first run's 400 stays on the clock; the second adds 1200 for the big effect and its own
    // 400 again, 2000 in all.
    EXPECT_EQ(battle->GetBattleTime(), 400u + 1200 + 400);
}

TEST(SubActionTest, ACasterBuffRunsItsStepThroughItsOwnTargetSelectionEachTurn)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e3(MakeFighter("E3", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e4(MakeFighter("E4", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, e3, e4 }, 1);
    battle.Run(MakeStep(80, 4, SUB_ACTION_CASTER_TURN, 3, { 15, 0, 0, 0 }, Timing(0)), a, nullptr);
    EXPECT_TRUE(a->HasBuff(80, 0));
    EXPECT_EQ(e3->GetAttr(CHAR_ATTR_HP), 100);
    // Run only places the buff on the caster. The damage comes with the caster's turn and reaches
    // both enemies, 100 - 15 = 85.
    a->OnTurn(battle.Get());
    EXPECT_EQ(e3->GetAttr(CHAR_ATTR_HP), 85);
    EXPECT_EQ(e4->GetAttr(CHAR_ATTR_HP), 85);
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 100);
}

TEST(ActionRegistryTest, LookupsAndBuffNames)
{
    LoadBattleData();
    EXPECT_EQ(CAction::GetActionByID(0), nullptr);
    EXPECT_EQ(CAction::GetActionByID(68), nullptr);
    ASSERT_TRUE(CAction::GetActionByID(4));
    EXPECT_EQ(CAction::GetActionByID(4)->GetSubActions()[0].m_strBoltFx,
        "VSxinxi/FX/jueseFX/lieshou/lieshoutexiao.csb");
    EXPECT_STREQ(CAction::GetBuffName(18), "");
    EXPECT_STREQ(CAction::GetBuffName(38), "Bleeding");
    EXPECT_STREQ(CAction::GetBuffName(20), ""); // a key without a text
    EXPECT_EQ(CMagicEffect::GetMagicEffectByID(0), nullptr);
    EXPECT_EQ(CMagicEffect::GetMagicEffectByID(16), nullptr);
    EXPECT_EQ(CMagicEffect::GetMagicEffectByID(15)->GetID(), 15);

    SMagicEffectContext ctx;
    // Bit 0x1 wins over 0x2: with both set, the text is the dodge.
    ctx.m_nResultFlags = 0x3;
    EXPECT_EQ(ctx.FormatAttackResultString(), " dodged");
    ctx.m_nResultFlags = 0x2;
    EXPECT_EQ(ctx.FormatAttackResultString(), " critical");
    ctx.m_nResultFlags = 0x4;
    EXPECT_EQ(ctx.FormatAttackResultString(), " ");
    // ID 16 gave nullptr in the lookup above, so MakeEffect has to return without using an effect.
    ctx.m_nEffectID = 16;
    ctx.MakeEffect(); // no effect: nothing happens
}

} // namespace

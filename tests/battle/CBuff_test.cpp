/*
 * Runs single steps that add buffs in small battles and checks when the buffs act, when they end
 * and what their removal undoes. After adding, a test moves on with OnTurn, Trigger or a removal
 * call and reads back HP, attributes, special states or the battle clock. New buffs go to the head
 * of the holder's list, so GetFirstBuff gives the newest, and several expectations rest on that
 * order. The counter behind CountAdded is shared and has to be reset before use.
 */
#include "battle/CBuff.h"
#include "battle/ECharEvent.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int s_Added = 0;
void CountAdded(SMagicEffectContext& ctx)
{
    // Counting this phase alone makes the total equal the number of buffs accepted.
    if (ctx.m_nPhase == EFFECT_PHASE_ADDED)
        ++s_Added;
}

// A damage of 10 from slot 0 as effect 4 (kind 2 amount), no tests.
const SSubAction kBleed = MakeStep(12, 4, SUB_ACTION_TARGET_TURN, 1, { 10, 0, 0, 0 }, Timing(2));

TEST(BuffTest, APerTurnBuffActsForItsDurationAndEndsAfterItsLastTurn)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, e }, 1);
    battle.Run(kBleed, a, e);
    ASSERT_TRUE(e->HasBuff(12, 0));
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 100); // added, not applied
    std::vector<int> hp;
    // One turn more than the duration of 2: HP goes 100, 90, 80, and the third turn must leave it
    // at 80.
    for (int turn = 0; turn < 3; ++turn) {
        e->OnTurn(battle.Get());
        hp.push_back(e->GetAttr(CHAR_ATTR_HP));
    }
    EXPECT_EQ(hp, (std::vector<int> { 90, 80, 80 }));
    EXPECT_FALSE(e->HasBuff(12, 0));
}

TEST(BuffTest, ABuffAddedInItsHoldersOwnTurnKeepsThatTurn)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    const SSubAction self = MakeStep(30, 1, SUB_ACTION_TARGET_TURN, 0, {}, Timing(1));
    battle.Run(self, a, a);
    CBuff* buff = a->GetFirstBuff();
    ASSERT_TRUE(buff);
    // The buff has had no run yet, so this check must not use up its single turn; the OnTurn below
    // does.
    buff->Check(); // the end of the turn in which it was added
    EXPECT_TRUE(a->HasBuff(30, 0));
    a->OnTurn(battle.Get());
    EXPECT_FALSE(a->HasBuff(30, 0));
}

TEST(BuffTest, TheLifetimeLimitCountsEveryBuffEverAdded)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    SSubAction step = MakeStep(0, 1, SUB_ACTION_TARGET_REMOVED, 0, {});
    step.m_pHandler = CountAdded;
    s_Added = 0;
    // The limit is on additions, not on buffs held: each buff is removed at once, so the list is
    // empty when buff 99 is refused. Neither a removal nor the refusal moves the counter from 32.
    for (unsigned short id = 1; id <= 32; ++id) {
        step.m_nBuffID = id;
        battle.Run(step, a, a);
        a->RemoveBuffByID(id);
    }
    EXPECT_EQ(s_Added, 32);
    EXPECT_EQ(a->GetFirstBuff(), nullptr);
    step.m_nBuffID = 99;
    battle.Run(step, a, a);
    EXPECT_FALSE(a->HasBuff(99, 0));
    EXPECT_EQ(s_Added, 32); // refused without any effect
    EXPECT_EQ(a->GetBuffCounter(), 32);
}

TEST(BuffTest, AnEventBuffEndsAfterItsTriggerCountWithEveryBuffOfItsId)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    SSubAction counter = MakeStep(40, 13, SUB_ACTION_TARGET_EVENT, 0,
        { CHAR_ATTR_DODGE, 1, ATTR_MODIFY_FLAT, 0 }, Timing(0, 0, CHAR_EVENT_ATTACKED, 3));
    // The sibling shares the ID at another level and has no duration of its own, so only the
    // counter's end can take it away.
    SSubAction sibling = MakeStep(40, 1, SUB_ACTION_TARGET_TURN, 0, {});
    sibling.m_nBuffLevel = 1;
    battle.Run(sibling, a, a);
    battle.Run(counter, a, a);
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_DODGE), 1);
    // The counter was added last, so it heads the list. The raw pointer is read only before the
    // third trigger, while the buff is still held.
    CBuff* buff = a->GetFirstBuff();
    SMagicEffectContext hit;
    for (int i = 0; i < 2; ++i)
        a->Trigger(CHAR_EVENT_ATTACKED, &hit);
    EXPECT_EQ(buff->m_nApplyCount, 2u);
    EXPECT_TRUE(a->HasBuff(40, 1));
    a->Trigger(CHAR_EVENT_ATTACKED, &hit);
    EXPECT_FALSE(a->HasBuff(40, 0));
    EXPECT_FALSE(a->HasBuff(40, 1));
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_DODGE), 0); // removal undid the change
    a->Trigger(CHAR_EVENT_ATTACKED, &hit); // unregistered: nothing left to run
}

TEST(BuffTest, ARemovalBuffActsOnceWhenRemoved)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, e }, 1);
    battle.Run(MakeStep(50, 4, SUB_ACTION_TARGET_REMOVED, 1, { 25, 0, 0, 0 }), a, e);
    // A passing turn does not set off a removal buff; taking it away deals the 25. The second
    // removal finds no buff 50, so HP stays at 75.
    e->OnTurn(battle.Get());
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 100);
    e->RemoveBuffByID(50);
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 75);
    e->RemoveBuffByID(50);
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 75);
}

TEST(BuffTest, RemoveOneBuffTakesTheNewestOfTheWantedKindWithItsWholeId)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    // Added C, B, A: the list reads A, B, C. A second buff with C's id sits at the tail.
    SSubAction c2 = MakeStep(3, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_HARMFUL);
    c2.m_nBuffLevel = 2;
    battle.Run(c2, a, a);
    battle.Run(MakeStep(3, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_HARMFUL), a, a);
    battle.Run(MakeStep(2, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_BENEFICIAL), a, a);
    battle.Run(MakeStep(1, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_HARMFUL), a, a);
    // True asks for a harmful buff, false for a beneficial one; the result is the ID taken, or 0
    // when none fits.
    EXPECT_EQ(a->RemoveOneBuff(true), 1);
    EXPECT_EQ(a->RemoveOneBuff(false), 2);
    EXPECT_EQ(a->RemoveOneBuff(false), 0);
    EXPECT_EQ(a->RemoveOneBuff(true), 3);
    EXPECT_FALSE(a->HasBuff(3, 2));
    EXPECT_EQ(a->GetFirstBuff(), nullptr);
}

TEST(BuffTest, ABuffThatRemovesItselfInItsOwnRunLeavesTheWalkAndItsWritesSafe)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    // Oldest: an event buff removing the first harmful buff of a friend (itself,
    // once the newest is gone) whenever the HP changes; then a bleed of 5; newest:
    // a per-turn buff doing the same removal, which takes itself first.
    battle.Run(MakeStep(9, 12, SUB_ACTION_TARGET_EVENT, 0, {}, Timing(0, 0, CHAR_EVENT_HP_CHANGED),
                   SUB_ACTION_HARMFUL),
        a, a);
    // The bleed carries no harmful flag, so both removals pass over it.
    battle.Run(MakeStep(7, 4, SUB_ACTION_TARGET_TURN, 0, { 5, 0, 0, 0 }), a, a);
    battle.Run(MakeStep(8, 12, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_HARMFUL), a, a);
    // The list reads 8, 7, 9. Buff 8 removes itself, then buff 7 takes 5 HP, and that change sets
    // off buff 9, by now the first harmful one, while 7 is still running.
    a->OnTurn(battle.Get());
    EXPECT_FALSE(a->HasBuff(8, 0));
    EXPECT_FALSE(a->HasBuff(9, 0)); // the bleed's HP change made it remove itself
    EXPECT_TRUE(a->HasBuff(7, 0));
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 95); // the walk still reached the bleed
}

TEST(BuffTest, SpecialStatesLastAsLongAsTheirBuff)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    battle.Run(MakeStep(16, 1, SUB_ACTION_TARGET_TURN, 0, {}, Timing(1, 1)), a, a);
    // A duration of 0 sets no turn limit, so this buff outlives 16. State 1 counts the buffs that
    // grant it: 2, then 1, then 0.
    battle.Run(MakeStep(17, 1, SUB_ACTION_TARGET_TURN, 0, {}, Timing(0, 1)), a, a);
    EXPECT_EQ(a->GetSpecialState(1), 2);
    a->OnTurn(battle.Get());
    EXPECT_EQ(a->GetSpecialState(1), 1);
    a->RemoveBuffByID(17);
    EXPECT_EQ(a->GetSpecialState(1), 0);
}

TEST(BuffTest, PausesSwapAfterAddingAndTheBuffFxPausePrecedesEachEffect)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a }, 1);
    SSubAction onTarget = MakeStep(20, 1, SUB_ACTION_TARGET_TURN, 0, {});
    onTarget.m_nEffectPause = 300;
    onTarget.m_nAlternatePause = 500;
    onTarget.m_nBuffFxPause = 70;
    battle.Run(onTarget, a, a);
    EXPECT_EQ(battle->GetBattleTime(), 300u);
    a->OnTurn(battle.Get());
    EXPECT_EQ(battle->GetBattleTime(), 300u + 70 + 500);

    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle other({ b }, 1);
    // A caster-side step takes its pauses in the opposite order: 70 + 500 at the cast, then 300 on
    // the turn. Both cases end at 870, so only the check in between tells them apart.
    SSubAction onCaster = MakeStep(21, 1, SUB_ACTION_CASTER_TURN, 0, {});
    onCaster.m_nEffectPause = 300;
    onCaster.m_nAlternatePause = 500;
    onCaster.m_nBuffFxPause = 70;
    other.Run(onCaster, b, b);
    EXPECT_EQ(other->GetBattleTime(), 70u + 500); // the cast's FX pause, then added
    b->OnTurn(other.Get());
    EXPECT_EQ(other->GetBattleTime(), 70u + 500 + 300);
}

} // namespace

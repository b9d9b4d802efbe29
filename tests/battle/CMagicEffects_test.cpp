/*
 * Installs single magic effects in small battles and checks what they leave behind in HP, MP,
 * attributes, buffs and result words. The damage-watching tests put an event buff on the defender
 * with OnDamage before striking it with Hit, because a buff can only see hits that come after it.
 * Others fill an SMagicEffectContext by hand and call MakeEffect, which leaves its outcome in the
 * result value and flags of that context. Shares, ratios and chances are given in ten-thousandths
 * throughout, so 5000 is one half.
 */
#include "battle/CBuff.h"
#include "battle/ECharEvent.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Slot 0 strikes slot 3 for a fixed amount (effect 4), no tests, no flags.
void Hit(CTestBattle& battle, CCharacter* from, CCharacter* to, int amount)
{
    battle.Run(MakeStep(1, 4, SUB_ACTION_INSTANT, 1, { amount, 0, 0, 0 }), from, to);
}

// An event buff on the bearer watching the damage value of every hit it takes.
SSubAction OnDamage(unsigned short buffId, unsigned short effect, std::initializer_list<int32_t> params,
    unsigned char selection = 0)
{
    // The effects installed this way share a parameter layout. The first limits the effect id of
    // the watched hit, with 0 for any, the second picks the result word to read, and the third is
    // a share, a capacity or a ratio, depending on the effect.
    return MakeStep(
        buffId, effect, SUB_ACTION_TARGET_EVENT, selection, params, Timing(0, 0, CHAR_EVENT_DAMAGE_TARGET));
}

// Static because RecordRemoval is handed nothing but the context. The -1 stands for "not called",
// a value that no stored total in the test can be mistaken for.
int s_Phase2Value = -1;
void RecordRemoval(SMagicEffectContext& ctx)
{
    if (ctx.m_nPhase == EFFECT_PHASE_REMOVED)
        s_Phase2Value = ctx.m_nResultValue;
}

TEST(BombEffectTest, StoresAShareOfEachHitAndShowsTheTotalWhenItEnds)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 } }));
    CTestBattle battle({ a, nullptr, nullptr, b }, 1);
    // Half of each hit is stored: 50 from the hit of 100 and 30 from the hit of 60 make 80.
    SSubAction bomb = OnDamage(90, 6, { 0, RESULT_WORD_VALUE, 5000, 0 });
    // The handler works alongside effect 6, not in its place, since the total still builds up with
    // it set.
    bomb.m_pHandler = RecordRemoval;
    battle.Run(bomb, b, b);
    Hit(battle, a, b, 100);
    Hit(battle, a, b, 60);
    EXPECT_EQ(b->GetFirstBuff()->m_nResultValue, 80);
    // Cleared right before the removal, so the 80 checked afterwards can only have been recorded
    // by the removal itself.
    s_Phase2Value = -1;
    b->RemoveBuffByID(90);
    EXPECT_EQ(s_Phase2Value, 80);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_HP), 840); // a bomb takes nothing away
}

// Hit strikes with effect 4, so a filter of 2 must reject it. Both buffs ask for the full share,
// so if either check were skipped the buff would hold 100 instead of 0.
TEST(BombEffectTest, TheFilterAndTheWordIndexAreChecked)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 } }));
    CTestBattle battle({ a, nullptr, nullptr, b }, 1);
    battle.Run(OnDamage(91, 6, { 2, RESULT_WORD_VALUE, 10000, 0 }), b, b); // only effect 2
    battle.Run(OnDamage(92, 6, { 0, 7, 10000, 0 }), b, b); // no word 7
    Hit(battle, a, b, 100);
    // Both buffs are expected to hold 0, so the result does not depend on which of them heads the
    // list.
    CBuff* wrongWord = b->GetFirstBuff();
    CBuff* otherEffect = wrongWord->GetLink().Next()->GetOwner();
    EXPECT_EQ(wrongWord->m_nResultValue, 0);
    EXPECT_EQ(otherEffect->m_nResultValue, 0);
}

TEST(ShieldEffectTest, AbsorbsUpToItsCapacityThenLetsEverythingThrough)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 } }));
    CTestBattle battle({ a, nullptr, nullptr, b }, 1);
    // Capacity 100 takes the whole hit of 70 and has 30 left. The hit of 50 then costs 20 HP
    // (980), and the hit of 40 meets an empty shield and lands whole (940).
    battle.Run(OnDamage(22, 8, { 0, RESULT_WORD_VALUE, 100, 0 }), b, b);
    std::vector<int> hp;
    for (int amount : { 70, 50, 40 }) {
        Hit(battle, a, b, amount);
        hp.push_back(b->GetAttr(CHAR_ATTR_HP));
    }
    EXPECT_EQ(hp, (std::vector<int> { 1000, 980, 940 }));
}

struct ManaShieldCase
{
    int mp, hit;
    int hpLost, mpLeft;
    // Damage absorbed per point of MP, in ten-thousandths: the default 50000 means 5 points per
    // MP. Rows that omit it get this value.
    int ratio = 50000;
};

// Capacity is MP x ratio / 10000, and a hit within it costs only the MP it needs: 150 damage at 5
// points per MP costs 30 of the 40 MP.
TEST(ManaShieldEffectTest, SpendsMpForWhatItAbsorbs)
{
    const ManaShieldCase cases[] = {
        { 40, 150, 0, 10 }, // capacity 200: absorbed whole for 30 MP
        { 40, 300, 100, 0 }, // cut by 200, all 40 MP spent
        { 0, 300, 300, 0 }, // no MP: nothing absorbed
        { 50000, 300, 0, 49940 }, // MP x ratio passes 32 bits
        // Half a point per MP: capacity 101 x 5000 / 10000 = 50. A hit of exactly the
        // capacity is absorbed whole for 100 MP, not cut by it for all 101.
        { 101, 50, 0, 1, 5000 },
        { 101, 51, 1, 0, 5000 },
    };
    for (const ManaShieldCase& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
        CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, c.mp } }));
        CTestBattle battle({ a, nullptr, nullptr, b }, 1);
        battle.Run(OnDamage(23, 9, { 0, RESULT_WORD_VALUE, c.ratio, 0 }), b, b);
        CEventRecorder rec;
        rec.Watch(b, CHAR_EVENT_MP_CHANGED, "b");
        Hit(battle, a, b, c.hit);
        EXPECT_EQ(1000 - b->GetAttr(CHAR_ATTR_HP), c.hpLost) << c.mp << " " << c.hit;
        EXPECT_EQ(b->GetAttr(CHAR_ATTR_MP), c.mpLeft) << c.mp << " " << c.hit;
        // The whole cost is taken in one change, so one event is logged per hit. With no MP to
        // spend there must be no event at all.
        EXPECT_EQ(rec.m_Log.size(), c.mp > 0 ? 1u : 0u);
    }
}

TEST(ReflectEffectTest, SendsTheShareToTheOtherPartyAndNeverBounces)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 } }));
    CTestBattle battle({ a, nullptr, nullptr, b }, 1);
    // Target selection 8 on event 8: the other party is the damage's caster.
    battle.Run(OnDamage(19, 10, { 0, RESULT_WORD_VALUE, 10000, 0 }, 8), b, b);
    // A carries the same full reflection as B. If reflected damage could be reflected again, the
    // 100 points would travel back and forth between the two.
    battle.Run(OnDamage(14, 10, { 0, RESULT_WORD_VALUE, 10000, 0 }, 8), a, a);
    Hit(battle, a, b, 100);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_HP), 1000); // all of it went back
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 900); // and A's own reflection left it alone

    CReference<CCharacter> c(MakeFighter("C", { { CHAR_ATTR_HP, 1000 } }));
    CReference<CCharacter> d(MakeFighter("D", { { CHAR_ATTR_HP, 1000 } }));
    CTestBattle other({ c, nullptr, nullptr, d }, 1);
    // The third parameter is the share sent back and the fourth the share the bearer still takes.
    // They are independent: here they add up to 120 percent, and each is cut down to a whole
    // number by itself.
    other.Run(OnDamage(19, 10, { 0, RESULT_WORD_VALUE, 3000, 9000 }, 8), d, d);
    Hit(other, c, d, 333);
    EXPECT_EQ(c->GetAttr(CHAR_ATTR_HP), 1000 - 99); // 333 x 0.3 = 99.9
    EXPECT_EQ(d->GetAttr(CHAR_ATTR_HP), 1000 - 299); // 333 x 0.9 = 299.7
}

struct ExecutionCase
{
    // The threshold is a share of maximum HP and chance the odds of the kill, both in
    // ten-thousandths. The hp column is the HP the target has when the effect is made.
    int maxHp, threshold, hp, chance;
    bool killed;
    int draws;
    uint32_t flags;
};

// A target at or below the limit can be killed: 1000 x 2000 / 10000 is 200, so 200 HP qualifies
// and 201 does not. The first two rows fit single precision, where 44755 x 6000 rounds to
// 268529984 and a ten-thousandth of that truncates to 26852. Exact arithmetic would give 26853 and
// kill the second target too.
TEST(ExecutionEffectTest, ThresholdMultipliesBeforeDividing)
{
    const ExecutionCase cases[] = {
        { 44755, 6000, 26852, 10000, true, 1, 0x2 },
        { 44755, 6000, 26853, 10000, false, 0, 0x3 }, // dividing first would let this one die
        { 1000, 2000, 200, 0, false, 1, 0x3 }, { 1000, 2000, 201, 10000, false, 0, 0x3 },
        { 1000, -5000, 1, 10000, false, 0, 0x3 }, // a negative threshold is 0
    };
    for (const ExecutionCase& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
        CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, c.maxHp } }));
        // Lowers the current HP while the maximum stays at maxHp, which the threshold is taken
        // from. For the first row the offset is 26852 - 44755 = -17903.
        b->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = c.hp - c.maxHp;
        CTestBattle battle({ a, nullptr, nullptr, b }, 1);
        SMagicEffectContext ctx;
        ctx.m_nEffectID = 7;
        ctx.m_pBattle = battle.Get();
        ctx.m_pCaster = a;
        ctx.m_pTarget = b;
        ctx.m_nParam[0] = c.threshold;
        ctx.m_nParam[1] = c.chance;
        // These bits come back unchanged in the result flags when the target survives. A kill
        // leaves 0x2 only.
        ctx.m_nParam[3] = 0x3;
        ctx.MakeEffect();
        EXPECT_EQ(!b->IsAlive(), c.killed) << c.maxHp << " " << c.hp;
        // A draw is made only for a target within the threshold, and then even when the chance is
        // 0 or 10000. Skipping it for certain outcomes would shift every later draw of the battle.
        EXPECT_EQ(battle.Draws(), c.draws) << c.maxHp << " " << c.hp;
        EXPECT_EQ(ctx.m_nResultFlags, c.flags) << c.maxHp << " " << c.hp;
        if (c.killed) {
            EXPECT_EQ(ctx.m_nResultValue, c.hp);
        }
    }
}

TEST(RemoveBuffEffectTest, AFriendTakesAHarmfulBuffAndAnEnemyABeneficialOne)
{
    CReference<CCharacter> friendOf(MakeFighter("F", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> enemy(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    // F and B stand in slots 0 and 1 on one side, E in slot 3 on the other. That is what makes F a
    // friend of B and E an enemy.
    CTestBattle battle({ friendOf, b, nullptr, enemy }, 1);
    battle.Run(MakeStep(31, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_HARMFUL), b, b);
    battle.Run(MakeStep(32, 1, SUB_ACTION_TARGET_TURN, 0, {}, 0, SUB_ACTION_BENEFICIAL), b, b);
    SMagicEffectContext ctx;
    ctx.m_nEffectID = 12;
    ctx.m_pBattle = battle.Get();
    ctx.m_pTarget = b;
    const struct
    {
        CCharacter* caster;
        uint32_t removed;
    } steps[] = { { friendOf, 31 }, { enemy, 32 }, { enemy, 0 } };
    // The result flags give the id of the removed buff, or 0 when none fits. The context is
    // reused, so the last step also shows that the 32 from the step before does not linger.
    for (const auto& s : steps) {
        ctx.m_pCaster = s.caster;
        ctx.MakeEffect();
        EXPECT_EQ(ctx.m_nResultFlags, s.removed);
    }
    EXPECT_EQ(b->GetFirstBuff(), nullptr);
}

TEST(ModifyAttrEffectTest, ChangesWhileTheBuffLastsAndAnInstantStepChangesNothing)
{
    CReference<CCharacter> b(MakeFighter(
        "B", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 100 } }));
    CTestBattle battle({ b }, 1);
    // Attribute number 32 moves both ends of the attack range at once: the minimum rises by the 10
    // given, the maximum by 15.
    battle.Run(MakeStep(33, 13, SUB_ACTION_TARGET_TURN, 0, { 32, 10, ATTR_MODIFY_FLAT, 0 }), b, b);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MIN), 110);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MAX), 115);
    b->OnTurn(battle.Get()); // made each turn: the base effect, no change
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MIN), 110);
    b->RemoveBuffByID(33);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MIN), 100);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MAX), 100);
    battle.Run(
        MakeStep(34, 13, SUB_ACTION_INSTANT, 0, { CHAR_ATTR_ATTACK_MIN, 10, ATTR_MODIFY_FLAT, 0 }), b, b);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_ATTACK_MIN), 100);
}

struct ResultCase
{
    // Mode 0 sets the watched word to value, mode 1 adds value to it, and mode 2 scales it by 1 +
    // value / 10000. change is the signed difference made to the word and dealt the HP finally
    // lost.
    int value, mode, hit;
    int change, dealt;
};

TEST(ModifyEffectResultTest, SetsAddsOrScalesTheWatchedWordInSinglePrecision)
{
    const ResultCase cases[] = {
        { 3000, 2, 90, 26, 116 }, // 90 x 1.3 is 116.99999 in single precision
        { -3000, 2, 90, -27, 63 }, { 10000, 2, 90, 90, 180 }, { 0, 0, 90, -90, 0 }, { 25, 1, 90, 25, 115 },
        { -100, 1, 90, -100, 0 }, // -10 is below 1: the zero-amount path
    };
    for (const ResultCase& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 } }));
        CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 1000 } }));
        CTestBattle battle({ a, nullptr, nullptr, b }, 1);
        // On event 6, before the attack's damage is dealt.
        battle.Run(MakeStep(35, 14, SUB_ACTION_TARGET_EVENT, 0, { 0, RESULT_WORD_VALUE, c.value, c.mode },
                       Timing(0, 0, CHAR_EVENT_BEFORE_ATTACK_TARGET)),
            b, b);
        battle.Run(MakeStep(1, 4, SUB_ACTION_INSTANT, 1, { c.hit, 0, 0, 0x20000 }), a, b);
        EXPECT_EQ(1000 - b->GetAttr(CHAR_ATTR_HP), c.dealt) << c.value << " " << c.mode;
        // The change is kept in an unsigned field, so it has to be cast back to read a reduction
        // such as -27.
        EXPECT_EQ(static_cast<int32_t>(b->GetFirstBuff()->m_nResultFlags), c.change);
    }
}

TEST(ManaRestoreEffectTest, ReportsTheFullShareEvenWhenTheMaximumCutsIt)
{
    CReference<CCharacter> b(MakeFighter("B", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_MP, 400 } }));
    CReference<CCharacter> dead(MakeFighter("D", { { CHAR_ATTR_MP, 400 } }));
    // Empties the MP but keeps the maximum at 400. The 100 restored below is therefore a quarter
    // of the maximum, as a quarter of the current 0 would give nothing.
    dead->GetAllAttrs()[CHAR_ATTR_MP].CurOffset = -400;
    CTestBattle battle({ b, dead }, 1);
    SMagicEffectContext ctx;
    ctx.m_nEffectID = 15;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = b;
    ctx.m_nParam[0] = 2500;
    ctx.m_pTarget = b;
    ctx.MakeEffect();
    EXPECT_EQ(ctx.m_nResultFlags, 100u);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_MP), 400);
    ctx.m_pTarget = dead;
    ctx.MakeEffect();
    EXPECT_EQ(dead->GetAttr(CHAR_ATTR_MP), 100);
}

TEST(ReflectActionEffectTest, TurnsAnAttackStepBackOnItsUserAndTheStepGoesOn)
{
    CReference<CCharacter> a(MakeAttacker("A",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 40 }, { CHAR_ATTR_ATTACK_MAX, 40 },
            { CHAR_ATTR_ACCURACY, 100000 } }));
    CReference<CCharacter> b(MakeAttacker("B",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 7 }, { CHAR_ATTR_ATTACK_MAX, 7 },
            { CHAR_ATTR_COUNTERATTACK, 10000 } }));
    a->AddSpecialState(4);
    CTestBattle battle({ a, nullptr, nullptr, b }, 1);
    // Attack steps only (mask 0x1), on event 4.
    battle.Run(
        MakeStep(15, 11, SUB_ACTION_TARGET_EVENT, 0, { 0x1, 0, 0, 0 }, Timing(0, 0, CHAR_EVENT_TARGETED)), b,
        b);
    CEventRecorder rec;
    rec.Watch(a, CHAR_EVENT_TARGETED, "a");
    rec.Watch(b, CHAR_EVENT_COUNTERATTACK, "b");
    SActionContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = a;
    CSkill* attack = a->GetAttackSkill();
    ASSERT_EQ(attack->CheckUseAction(ctx), 1u);
    attack->UseAction(ctx);
    // A strikes itself with its own 40, then B with 40; B counterattacks A with 7
    // once, for the step to B only.
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 1000 - 40 - 7);
    EXPECT_EQ(b->GetAttr(CHAR_ATTR_HP), 1000 - 40);
    // The log holds B's single counterattack and nothing for A, so the step turned back on A does
    // not raise the targeted event there.
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "b:46" }));
}

TEST(WatchedEffectsTest, EffectsThatNeedAContextIgnoreEventsCarryingANumber)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, 100 } }));
    CTestBattle battle({ a }, 1);
    // Event 15 carries the attribute number 4, not a context.
    for (unsigned short effect : { 6, 8, 9, 10, 11, 14 }) {
        // Each effect gets its own buff id, 106 to 114, so the six buffs stay distinct on A. An
        // effect that took the attribute number 4 for a context would read from an invalid
        // address.
        SSubAction step = MakeStep(100 + effect, effect, SUB_ACTION_TARGET_EVENT, 8,
            { 0, RESULT_WORD_VALUE, 5000, 1 }, Timing(0, 0, CHAR_EVENT_HP_CHANGED));
        battle.Run(step, a, a);
    }
    a->ModifyAttr(CHAR_ATTR_HP, -10, ATTR_MODIFY_CUR_OFFSET);
    // Only the 10 points of the change itself are gone: none of the six effects absorbed, returned
    // or added anything.
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 990);
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_MP), 100);
}

} // namespace

/*
 * Checks the attack effect: how much a strike deals, whether it hits, and the leech, reflection
 * and counterattack that may follow. Most tests go through Strike, which seats the caster in slot
 * 0 and the target in slot 3, runs the effect and returns the context with its results. The
 * outcome is read from that context, the fighters' HP, the event and text logs and the number of
 * random draws. Draws are counted because one more or one less would shift the later rolls of the
 * same seed.
 */
#include "battle/CMagicEffect.h"
#include "battle/ECharEvent.h"
#include "battle/SActionContext.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Slot 0 attacks slot 3 with one effect of the given id, strength and flags.
SMagicEffectContext Strike(
    CTestBattle& battle, unsigned short effect, int strength, int flags, int extraLeech = 0)
{
    // Parameter 0 is the strength, 1 an extra leech share and 3 the flags. The flags switch the
    // steps on, so a test can pass 0 for the bare amount or -1 for every bit.
    SMagicEffectContext ctx;
    ctx.m_nEffectID = effect;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = battle[0];
    ctx.m_pTarget = battle[3];
    ctx.m_nParam[0] = strength;
    ctx.m_nParam[1] = extraLeech;
    ctx.m_nParam[3] = flags;
    // MakeEffect writes its results into the same context, which is why the context is returned.
    ctx.MakeEffect();
    return ctx;
}

// The target has 1000 HP before targetHpOffset is applied, and an attackerState of 0 means no
// state.
struct AmountCase
{
    const char* what;
    unsigned short effect;
    int strength;
    int flags;
    TAttrList attacker;
    TAttrList target;
    int targetHpOffset;
    unsigned char attackerState;
    int dealt;
};

TEST(AttackEffectTest, AmountByDamageKindThenCriticalThenBlock)
{
    // Shares are in ten-thousandths. Defence 300 with penetration 5000 counts as 150, so a roll of
    // 500 deals 350. Half of 333 is 166.5 and is cut to 166. With 800 of 1000 HP left, 2500 takes
    // 200 of the current or 250 of the maximum. State 7 forces the critical, and equal attack
    // limits and block chances of 0 or 10000 keep the results independent of the seed.
    const AmountCase cases[] = {
        { "kind 2 is the strength", 4, 100, 0, {}, {}, 0, 0, 100 },
        { "critical is 150 %", 4, 100, 0x2, {}, {}, 0, 7, 150 },
        { "critical bonus adds to 15000", 4, 100, 0x2, { { CHAR_ATTR_CRITICAL_DAMAGE, 5000 } }, {}, 0, 7,
            200 },
        { "critical then block", 4, 100, 0x6, {}, { { CHAR_ATTR_BLOCK, 10000 } }, 0, 7, 75 },
        { "block halves, truncated", 4, 101, 0x4, {}, { { CHAR_ATTR_BLOCK, 10000 } }, 0, 0, 50 },
        { "no block below the chance", 4, 100, 0x4, {}, { { CHAR_ATTR_BLOCK, 0 } }, 0, 0, 100 },
        { "kind 0 less defence after penetration", 2, 10000, 0,
            { { CHAR_ATTR_ATTACK_MIN, 500 }, { CHAR_ATTR_ATTACK_MAX, 500 }, { CHAR_ATTR_PENETRATION, 5000 } },
            { { CHAR_ATTR_DEFENCE, 300 } }, 0, 0, 350 },
        { "penetration 10000 removes the defence", 2, 10000, 0,
            { { CHAR_ATTR_ATTACK_MIN, 500 }, { CHAR_ATTR_ATTACK_MAX, 500 },
                { CHAR_ATTR_PENETRATION, 10000 } },
            { { CHAR_ATTR_DEFENCE, 300 } }, 0, 0, 500 },
        { "penetration above 10000 gives defence 0, not a bonus", 2, 10000, 0,
            { { CHAR_ATTR_ATTACK_MIN, 500 }, { CHAR_ATTR_ATTACK_MAX, 500 },
                { CHAR_ATTR_PENETRATION, 20000 } },
            { { CHAR_ATTR_DEFENCE, 300 } }, 0, 0, 500 },
        { "kind 0 strength in single precision", 2, 5000, 0,
            { { CHAR_ATTR_ATTACK_MIN, 333 }, { CHAR_ATTR_ATTACK_MAX, 333 } }, {}, 0, 0, 166 },
        { "kind 1 share of the current HP", 3, 2500, 0, {}, {}, -200, 0, 200 },
        { "kind 3 share of the maximum HP", 5, 2500, 0, {}, {}, -200, 0, 250 },
    };
    for (const AmountCase& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", c.attacker));
        CReference<CCharacter> t(MakeFighter("T", c.target));
        // HP is set after MakeFighter, so the attribute lists of the cases need not mention it.
        t->GetAllAttrs()[CHAR_ATTR_HP] = SAttribute(1000);
        t->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = c.targetHpOffset;
        a->GetAllAttrs()[CHAR_ATTR_HP] = SAttribute(1000);
        if (c.attackerState)
            a->AddSpecialState(c.attackerState);
        CTestBattle battle({ a, nullptr, nullptr, t }, 7);
        const SMagicEffectContext ctx = Strike(battle, c.effect, c.strength, c.flags);
        EXPECT_EQ(ctx.m_nResultValue, c.dealt) << c.what;
        EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 1000 + c.targetHpOffset - c.dealt) << c.what;
    }
}

TEST(AttackEffectTest, DefenceAboveTheRollTakesTheZeroAmountPath)
{
    // The roll is 100 against defence 600. The negative rest must become 0 and must not heal the
    // target.
    CReference<CCharacter> a(MakeFighter(
        "A", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 100 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 50 }, { CHAR_ATTR_DEFENCE, 600 } }));
    CTestBattle battle({ a, nullptr, nullptr, t }, 3);
    CEventRecorder rec;
    rec.Watch(t, CHAR_EVENT_HP_CHANGED, "t");
    rec.Watch(t, CHAR_EVENT_DAMAGE_TARGET, "t");
    rec.Watch(t, CHAR_EVENT_ATTACKED, "t");
    int calls = 0;
    // A lambda without captures can still reach a static variable, so the callback counts through
    // this pointer and stays convertible to a plain function pointer.
    static int* s_Calls;
    s_Calls = &calls;
    SMagicEffectContext ctx;
    ctx.m_nEffectID = 2;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = a;
    ctx.m_pTarget = t;
    ctx.m_nParam[0] = 10000;
    ctx.m_nPause = 600;
    ctx.m_pCallback = [](SMagicEffectContext&) { ++*s_Calls; };
    ctx.MakeEffect();
    EXPECT_EQ(ctx.m_nResultValue, 0);
    // The callback runs once even though nothing was dealt, and the pause of 600 is still added to
    // the clock below.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "t:42" })); // no Damage: no 8, no 15
    EXPECT_EQ(battle->GetBattleTime(), 600u);
}

struct HitCase
{
    const char* what;
    std::vector<unsigned char> casterStates, targetStates;
    bool dodged;
};

TEST(AttackEffectTest, SpecialStatesDecideTheHitAndTheDrawIsStillMade)
{
    // The rows fix the order of precedence: the caster's state 2 beats its state 4, and its state
    // 4 beats the target's state 5.
    const HitCase cases[] = {
        { "plain hit", {}, {}, false },
        { "state 2 misses", { 2 }, {}, true },
        { "state 2 misses even with state 4", { 2, 4 }, {}, true },
        { "state 5 cannot be hit", {}, { 5 }, true },
        { "state 4 hits state 5", { 4 }, { 5 }, false },
    };
    for (const HitCase& c : cases) {
        // Accuracy far above dodge: the formula's chance is 1.
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_ACCURACY, 100000 } }));
        CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 1000 } }));
        for (unsigned char s : c.casterStates)
            a->AddSpecialState(s);
        for (unsigned char s : c.targetStates)
            t->AddSpecialState(s);
        CTestBattle battle({ a, nullptr, nullptr, t }, 11);
        // These three flags switch on the hit, critical and block draws, which explains the count
        // of 3 after a hit.
        const SMagicEffectContext ctx = Strike(battle, 4, 100, 0x1 | 0x2 | 0x4);
        // Bit 0x1 of the result flags reports a dodge. The hit draw is made even when a state has
        // settled the outcome, so states do not change how many numbers this step uses.
        EXPECT_EQ((ctx.m_nResultFlags & 0x1) != 0, c.dodged) << c.what;
        EXPECT_EQ(ctx.m_nResultValue, c.dodged ? 0 : 100) << c.what;
        // Dodged: the hit draw only; hit: hit, critical and block.
        EXPECT_EQ(battle.Draws(), c.dodged ? 1 : 3) << c.what;
    }
}

TEST(AttackEffectTest, BasicAttackDrawCounts)
{
    // State 4 makes the strike hit and state 2 makes it miss. In the last case the smallest roll,
    // 5, is already more than the target's 1 HP, so the kill does not depend on the seed.
    struct Case
    {
        const char* what;
        unsigned char casterState;
        int targetHp;
        int draws;
    } cases[] = {
        { "hit, target alive: double cast, hit, critical, block, roll, counter", 4, 1000, 6 },
        { "dodged: double cast, hit, counter", 2, 1000, 3 },
        { "kill: no counter draw", 4, 1, 5 },
    };
    for (const Case& c : cases) {
        CReference<CCharacter> a(MakeAttacker(
            "A", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_ATTACK_MIN, 5 }, { CHAR_ATTR_ATTACK_MAX, 9 } }));
        CReference<CCharacter> t(MakeAttacker("T", { { CHAR_ATTR_HP, c.targetHp } }));
        a->AddSpecialState(c.casterState);
        CTestBattle battle({ a, nullptr, nullptr, t }, 5);
        SActionContext ctx;
        ctx.m_pBattle = battle.Get();
        ctx.m_pCaster = a;
        CSkill* skill = a->GetAttackSkill();
        // CheckUseAction has to run before UseAction: the test sets no target, and this call puts
        // it into the context.
        ASSERT_EQ(skill->CheckUseAction(ctx), 1u);
        EXPECT_EQ(ctx.m_pTarget, t.GetPtr());
        skill->UseAction(ctx);
        EXPECT_EQ(battle.Draws(), c.draws) << c.what;
        // 400 ms bolt and 600 ms effect pause, with or without effect files.
        EXPECT_EQ(battle->GetBattleTime(), 1000u) << c.what;
    }
}

TEST(AttackEffectTest, HealModeReachesTheDeadAndHealsByTheAmount)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 10 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 800 } }));
    // An offset of -800 on a base of 800 leaves 0 HP, so the target is dead but can be raised to
    // its full value.
    t->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -800;
    ASSERT_FALSE(t->IsAlive());
    CTestBattle battle({ a, nullptr, nullptr, t }, 5);
    // Effect 5 takes a share of the maximum HP. A strength of -10000 is minus 100 %, so the amount
    // is -800; the second value reports the 800 restored.
    const SMagicEffectContext ctx = Strike(battle, 5, -10000, 0);
    EXPECT_EQ(ctx.m_nResultValue, -800);
    EXPECT_EQ(ctx.m_nSecondValue, 800);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 800);

    // Damage mode does nothing at all to the dead.
    t->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -800;
    // With -1 the optional steps are switched on, yet no number is drawn below, so the check for a
    // dead target comes before the draws.
    const SMagicEffectContext hit = Strike(battle, 4, 100, -1);
    EXPECT_EQ(hit.m_nResultValue, 0);
    EXPECT_EQ(battle.Draws(), 0);
}

// Leech and reflection are in ten-thousandths of the damage dealt.
struct LeechCase
{
    int amount;
    int leechAttr;
    int extraLeech;
    int reflectAttr;
    int leech;
    int reflected;
};

TEST(AttackEffectTest, LifeLeechAndReflectionMultiplyBeforeDividing)
{
    // 900 * 1300 / 10000 is exactly 117. The extra share may exceed 10000: 90 * 13000 / 10000
    // heals 117, more than was dealt.
    const LeechCase cases[] = {
        { 333, 1500, 0, 0, 49, 0 }, // 49.95 truncated
        { 900, 1300, 0, 0, 117, 0 }, // dividing first would give 116
        { 100, 2900, 0, 0, 29, 0 }, { 90, 0, 13000, 0, 117, 0 }, // the step's extra share alone
        { 900, 0, 0, 1300, 0, 117 }, { 900, 0, 0, -5000, 0, 0 }, // a negative reflection sends nothing back
    };
    for (const LeechCase& c : cases) {
        CReference<CCharacter> a(
            MakeFighter("A", { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_LIFE_LEECH, c.leechAttr } }));
        // The attacker lacks 1000 HP, which leaves room for the largest leech of 117; at full HP
        // the cap would hide it.
        a->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -1000;
        CReference<CCharacter> t(
            MakeFighter("T", { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_REFLECTION, c.reflectAttr } }));
        CTestBattle battle({ a, nullptr, nullptr, t }, 5);
        CEventRecorder rec;
        rec.Watch(a, CHAR_EVENT_LIFE_LEECH, "a");
        rec.Watch(t, CHAR_EVENT_REFLECTED, "t");
        const SMagicEffectContext ctx = Strike(battle, 4, c.amount, 0x10 | 0x20, c.extraLeech);
        EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 5000 - c.amount) << c.amount;
        EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 4000 + c.leech - c.reflected) << c.amount << " " << c.leechAttr;
        EXPECT_EQ(ctx.m_nSecondValue, c.leech);
        std::string log;
        if (c.leech)
            log += "#[F:A#] leeches " + std::to_string(c.leech) + "\n";
        if (c.reflected)
            log += "#[F:A#] takes " + std::to_string(c.reflected) + " reflected\n";
        EXPECT_EQ(CTestBattle::TakeLog(), log);
        // One event goes with each nonzero amount, and a zero amount fires none.
        EXPECT_EQ(rec.m_Log.size(), (c.leech ? 1u : 0u) + (c.reflected ? 1u : 0u));
    }
}

TEST(AttackEffectTest, AReflectedHitIsNotReflectedLeechedOrReportedAgain)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_REFLECTION, 10000 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_REFLECTION, 5000 } }));
    CTestBattle battle({ a, nullptr, nullptr, t }, 5);
    CEventRecorder rec;
    // The same numbers are watched on both fighters, so an event on the wrong side shows in the
    // log.
    for (int e : { 1, 42, 44, 45 }) {
        rec.Watch(a, e, "a");
        rec.Watch(t, e, "t");
    }
    // The target gets 400 and sends back half, 200. With the attacker's own 10000 a second
    // reflection would return 200 more and leave the target at 4400 instead of 4600.
    Strike(battle, 4, 400, 0x10 | 0x20 | 0x10000);
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 4800);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 4600);
    // The attacker takes the reflected hit, "a:42", before the target's 45 fires, and event 1
    // comes last.
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "t:42", "a:42", "t:45", "t:1" }));
}

TEST(AttackEffectTest, CounterattackOnceAndNeverAgainstACounterattack)
{
    CReference<CCharacter> a(MakeAttacker("A",
        { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_COUNTERATTACK, 10000 }, { CHAR_ATTR_ATTACK_MIN, 7 },
            { CHAR_ATTR_ATTACK_MAX, 7 } }));
    CReference<CCharacter> t(MakeAttacker("T",
        { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_COUNTERATTACK, 10000 }, { CHAR_ATTR_ATTACK_MIN, 30 },
            { CHAR_ATTR_ATTACK_MAX, 30 } }));
    // Both have state 4, so neither the strike nor the strike back can miss.
    a->AddSpecialState(4);
    t->AddSpecialState(4);
    CTestBattle battle({ a, nullptr, nullptr, t }, 5);
    CEventRecorder rec;
    rec.Watch(a, CHAR_EVENT_COUNTERATTACK, "a");
    rec.Watch(t, CHAR_EVENT_COUNTERATTACK, "t");
    rec.Watch(a, CHAR_EVENT_TARGETED, "a");
    Strike(battle, 4, 100, -1);
    // Both have a certain counterattack. If the strike back could be countered, "a:46" would
    // follow and the target would lose 7 more than the 100 checked below.
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "t:46" })); // and no event 4 for the strike back
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 4970);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 4900);
    // The strike back is the one attack in the text; the first strike ran through the effect
    // directly and leaves no line.
    EXPECT_EQ(CTestBattle::TakeLog(), "[1] #[E:T#] hits #[F:A#] for 30 \n");
}

TEST(AttackEffectTest, AFighterWithoutAttackSkillDrawsButDoesNotStrikeBack)
{
    CReference<CCharacter> a(MakeAttacker("A", { { CHAR_ATTR_HP, 5000 } }));
    CReference<CCharacter> t(
        MakeFighter("T", { { CHAR_ATTR_HP, 5000 }, { CHAR_ATTR_COUNTERATTACK, 10000 } }));
    t->AddSkill(new CSkill(99)); // an id without an action: the attack skill has none
    CTestBattle battle({ a, nullptr, nullptr, t }, 5);
    CEventRecorder rec;
    rec.Watch(t, CHAR_EVENT_COUNTERATTACK, "t");
    // With the counterattack flag alone, the single draw counted below belongs to that step.
    Strike(battle, 4, 100, 0x8);
    // The event fires before it matters whether there is an action to strike with, so it is seen
    // although the attacker keeps its 5000 HP.
    EXPECT_EQ(rec.m_Log.size(), 1u);
    EXPECT_EQ(battle.Draws(), 1);
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), 5000);
}

} // namespace

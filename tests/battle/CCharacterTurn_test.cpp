/*
 * Checks what damage, healing, killing and a fighter's turn do, mostly through the events they
 * fire. A recorder watches chosen events on chosen fighters and logs each as label and number, so
 * "a:7" is event 7 on the fighter labelled a, and the log keeps their order. HP, the battle clock,
 * the callback count and the number of random draws show what else happened. The callback count is
 * shared between tests and is set to zero before each use.
 */
#include "battle/ECharEvent.h"
#include "battle/SActionContext.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int s_Callbacks = 0;
void CountCallback(SMagicEffectContext&)
{
    ++s_Callbacks;
}

TEST(DamageTest, AZeroAmountStillFiresTheStartEventsCallsBackAndPauses)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_LIFE_LEECH, 5000 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ a, nullptr, nullptr, t }, 1);
    CEventRecorder rec;
    for (int e : { 1, 7, 8, 15, 42 }) {
        rec.Watch(a, e, "a");
        rec.Watch(t, e, "t");
    }
    SMagicEffectContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = a;
    ctx.m_pTarget = t;
    ctx.m_nResultFlags = 0x10 | 0x20 | 0x10000;
    // With zero damage, events 42 and 1 are watched but must stay out of the log, while the
    // callback and the pause of 300 still happen.
    ctx.m_nResultValue = 0;
    ctx.m_nPause = 300;
    ctx.m_pCallback = CountCallback;
    s_Callbacks = 0;
    t->Damage(55, &ctx); // the context's value wins over the argument
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "a:7", "t:8", "t:15" }));
    EXPECT_EQ(s_Callbacks, 1);
    EXPECT_EQ(battle->GetBattleTime(), 300u);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 100);
    EXPECT_EQ(CTestBattle::TakeLog(), "");
}

TEST(DamageTest, HealWithoutAPositiveAmountOnlyFiresItsStartEventsAndCallsBack)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 100 } }));
    // The target starts at 50 and keeps its HP from one amount to the next: 0 and -20 leave 50, 30
    // gives 80, and 80 is cut to the missing 20. The cut heal still fires events 15 and 43.
    t->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -50;
    CTestBattle battle({ a, t }, 1);
    for (int amount : { 0, -20, 30, 80 }) {
        CEventRecorder rec;
        for (int e : { 9, 10, 15, 43 }) {
            rec.Watch(a, e, "a");
            rec.Watch(t, e, "t");
        }
        SMagicEffectContext ctx;
        ctx.m_pCaster = a;
        ctx.m_pTarget = t;
        // The amount comes from here, not from the argument 999. No battle is set in this context,
        // so Heal has to manage without one.
        ctx.m_nSecondValue = amount;
        ctx.m_pCallback = CountCallback;
        s_Callbacks = 0;
        const int before = t->GetAttr(CHAR_ATTR_HP);
        t->Heal(999, &ctx);
        std::vector<std::string> expected { "a:9", "t:10" };
        if (amount > 0) {
            expected.push_back("t:15");
            expected.push_back("t:43");
        }
        EXPECT_EQ(rec.m_Log, expected) << amount;
        EXPECT_EQ(s_Callbacks, 1);
        // Never above the maximum.
        EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), std::min(100, before + std::max(0, amount))) << amount;
    }
}

TEST(DamageTest, KillTakesTheWholeHpAndReportsIt)
{
    CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 70 } }));
    CTestBattle battle({ a, nullptr, nullptr, t }, 1);
    CEventRecorder rec;
    for (int e : { 1, 15, 42 })
        rec.Watch(t, e, "t");
    SMagicEffectContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = a;
    ctx.m_pTarget = t;
    ctx.m_nResultFlags = 0x10000;
    ctx.m_nPause = 200;
    // No amount is passed in: Kill takes the full 70 HP and writes it back into the context. Event
    // 1 comes last, after 15 and 42.
    t->Kill(&ctx);
    EXPECT_FALSE(t->IsAlive());
    EXPECT_EQ(ctx.m_nResultValue, 70);
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "t:15", "t:42", "t:1" }));
    EXPECT_EQ(battle->GetBattleTime(), 200u);
}

// One row: the fighter starts at maxHp minus missing, gains flat plus percent in ten-thousandths
// of maxHp, and should stand at hp after one turn. The last row gives 60 + 7 + 10 = 77.
struct RegenCase
{
    int maxHp, missing, flat, percent;
    int hp;
};

TEST(TurnTest, RegenerationNeverOverfillsAndComparesUnsigned)
{
    const RegenCase cases[] = {
        { 100, 5, 10, 0, 100 }, // adds 5, not 10
        { 100, 50, 10, 0, 60 },
        { 100, 5, -10, 0, 100 }, // a negative gain counts as huge: heals what is missing
        { 100, 0, -10, 0, 100 },
        { 20000, 10000, 0, 2500, 15000 }, // 2500 / 10000 of the maximum
        { 100, 40, 7, 1000, 77 },
    };
    for (const RegenCase& c : cases) {
        CReference<CCharacter> f(MakeFighter("F",
            { { CHAR_ATTR_HP, c.maxHp }, { CHAR_ATTR_HP_REGEN, c.flat },
                { CHAR_ATTR_HP_REGEN_PERCENT, c.percent } }));
        f->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -c.missing;
        CTestBattle battle({ f }, 1);
        // The gain is limited to the missing HP by an unsigned comparison, so -10 becomes a number
        // far above the missing 5 and the limit is healed instead.
        f->OnTurn(battle.Get());
        EXPECT_EQ(f->GetAttr(CHAR_ATTR_HP), c.hp) << c.maxHp << " " << c.missing << " " << c.flat;
    }
}

// The cast holds only if the recorder watched nothing but CHAR_EVENT_USED_SKILL, whose data is the
// skill used.
std::vector<unsigned short> UsedSkills(CEventRecorder& rec)
{
    std::vector<unsigned short> ids;
    for (void* d : rec.m_Data)
        ids.push_back(static_cast<CSkill*>(d)->GetActionID());
    return ids;
}

TEST(TurnTest, RotationWalksToTheEndWithoutWrappingAround)
{
    // Under state 3 only skills of the attack skill's action are usable. The
    // attack skill (basic attack 4) is removed and added again, so it heads the
    // list. Four turns each.
    struct Case
    {
        const char* what;
        std::vector<unsigned short> addOrder;
        std::vector<unsigned short> used;
    } cases[] = {
        // [4, 2, 3]: 4; from 2 nothing, back to the head; 4; nothing.
        { "only the head usable: the walk from the middle finds nothing", { 3, 2 }, { 4, 4 } },
        // [4, 2, 4', 3]: 4; from 2 the copy 4'; from 3 nothing; 4.
        { "a usable skill after the rotation point is taken", { 3, 4, 2 }, { 4, 4, 4 } },
    };
    for (const Case& c : cases) {
        CReference<CCharacter> f(MakeFighter("F", { { CHAR_ATTR_HP, 1000 } }));
        CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 1000000 } }));
        CReference<CSkill> attack(new CSkill(4));
        f->AddSkill(attack);
        // AddSkill puts a skill at the head: adding 3 and 2 after the attack skill gives [2, 3,
        // 4], and taking 4 out and adding it again gives [4, 2, 3].
        for (unsigned short id : c.addOrder)
            f->AddSkill(new CSkill(id));
        f->RemoveSkill(attack);
        f->AddSkill(attack);
        ASSERT_EQ(f->GetAttackSkill(), attack.GetPtr());
        f->AddSpecialState(3);
        CTestBattle battle({ f, nullptr, nullptr, e }, 9);
        CEventRecorder rec;
        rec.Watch(f, CHAR_EVENT_USED_SKILL, "f");
        // A turn that finds no skill logs nothing, so two entries after four turns mean that two
        // turns were passed.
        for (int turn = 0; turn < 4; ++turn)
            f->OnTurn(battle.Get());
        EXPECT_EQ(UsedSkills(rec), c.used) << c.what;
    }
}

TEST(TurnTest, AStunnedFighterChoosesNothingButItsBuffsAndRegenerationRun)
{
    CReference<CCharacter> f(MakeAttacker("F", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_HP_REGEN, 3 } }));
    f->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -10;
    CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    // State 1 stops the choice of a skill, so no random number is drawn, but regeneration still
    // takes HP from 90 to 93.
    f->AddSpecialState(1);
    CTestBattle battle({ f, nullptr, nullptr, e }, 9);
    CEventRecorder rec;
    rec.Watch(f, CHAR_EVENT_USED_SKILL, "f");
    f->OnTurn(battle.Get());
    EXPECT_TRUE(rec.m_Log.empty());
    EXPECT_EQ(f->GetAttr(CHAR_ATTR_HP), 93);
    EXPECT_EQ(battle.Draws(), 0);
}

TEST(TurnTest, FightersWithoutAUsableSkillPassTheirTurn)
{
    CReference<CCharacter> none(MakeFighter("N", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> unknown(MakeFighter("U", { { CHAR_ATTR_HP, 100 } }));
    unknown->AddSkill(new CSkill(static_cast<unsigned short>(0)));
    unknown->AddSkill(new CSkill(200));
    CReference<CCharacter> silenced(MakeFighter("S", { { CHAR_ATTR_HP, 100 } }));
    silenced->AddSkill(new CSkill(200)); // the attack skill has no action
    silenced->AddSkill(new CSkill(2));
    // State 3 allows only the attack skill's action. Here that skill, the first one added, has
    // none, so skill 2 is blocked too.
    silenced->AddSpecialState(3);
    CReference<CCharacter> e(MakeAttacker("E", { { CHAR_ATTR_HP, 100 } }));
    CTestBattle battle({ none, unknown, silenced, e }, 9);
    // OnDead is tried on the same fighters: without a usable skill it must do as little as OnTurn.
    for (CCharacter* c : { none.GetPtr(), unknown.GetPtr(), silenced.GetPtr() }) {
        c->OnTurn(battle.Get());
        c->OnDead(battle.Get());
    }
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 100);
    EXPECT_EQ(battle.Draws(), 0);
}

TEST(SkillTest, DoubleCastRunsTheActionTwiceAroundEvent47)
{
    // A chance of 10000 makes the double cast certain, and equal attack limits fix each hit at 10,
    // so two casts take HP from 100 to 80.
    CReference<CCharacter> f(MakeAttacker("F",
        { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_DOUBLE_CAST, 10000 }, { CHAR_ATTR_ATTACK_MIN, 10 },
            { CHAR_ATTR_ATTACK_MAX, 10 } }));
    CReference<CCharacter> e(MakeFighter("E", { { CHAR_ATTR_HP, 100 } }));
    f->AddSpecialState(4);
    CTestBattle battle({ f, nullptr, nullptr, e }, 9);
    CEventRecorder rec;
    rec.Watch(f, CHAR_EVENT_DOUBLE_CAST, "f");
    rec.Watch(e, CHAR_EVENT_ATTACKED, "e");
    rec.Watch(f, CHAR_EVENT_USED_SKILL, "f");
    f->OnTurn(battle.Get());
    // Event 47 falls between the two casts, and event 0 comes once after both, just as the use
    // count rises by one.
    EXPECT_EQ(rec.m_Log, (std::vector<std::string> { "e:42", "f:47", "e:42", "f:0" }));
    EXPECT_EQ(e->GetAttr(CHAR_ATTR_HP), 80);
    EXPECT_EQ(f->GetAttackSkill()->GetUseCount(), 1u);
    // One double-cast draw, then hit, critical, block, roll and counter per cast.
    EXPECT_EQ(battle.Draws(), 11);
}

TEST(SkillTest, TargetsSkipEnemiesThatCannotBeChosen)
{
    CReference<CCharacter> f(MakeAttacker("F", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e0(MakeFighter("E0", { { CHAR_ATTR_HP, 100 } }));
    CReference<CCharacter> e1(MakeFighter("E1", { { CHAR_ATTR_HP, 100 } }));
    // State 6 keeps e0 from being chosen, so the search has to go on to e1.
    e0->AddSpecialState(6);
    CTestBattle battle({ f, nullptr, nullptr, e0, e1 }, 9);
    SActionContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = f;
    EXPECT_EQ(f->GetAttackSkill()->CheckUseAction(ctx), 1u);
    EXPECT_EQ(ctx.m_pTarget, e1.GetPtr());
    e1->AddSpecialState(6);
    // A failed check still leaves m_pTarget set, so a caller must go by the return value and not
    // by the pointer.
    EXPECT_EQ(f->GetAttackSkill()->CheckUseAction(ctx), 0u);
    EXPECT_EQ(ctx.m_pTarget, e1.GetPtr()); // the last candidate examined stays
}

} // namespace

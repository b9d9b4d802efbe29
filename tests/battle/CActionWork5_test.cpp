// The skills of profession 5 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };
// Makes the resistance roll refuse the debuff. Skill 56 still counts 2 draws, the same as when its
// curse lands.
const TAttrVector kResists = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } };
// Minimum and maximum attack are equal, so an unmodified blow is exactly 100 and a buff's factor
// can be read straight from the log.
const TAttrVector kStriker = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 },
    { CHAR_ATTR_ATTACK_MAX, 100 }, { CHAR_ATTR_ACCURACY, 1000 } };

TEST(Profession5SkillTest, OneCastEach)
{
    // A use draws 1 for the double cast and a landed hit 5 more, which gives skill 48 its 6 and
    // skill 50, with chance and resistance roll, its 8. Skill 56 draws 2 because its four curse
    // entries, 123.0 to 123.3, share one roll. Skills 55 and 57 have tests of their own, as one
    // needs a fallen friend and the other a death.
    const SSkillCastCase cases[] = {
        { "1: 200 %", 48, 1, 1, kPlain, 0, 100, { "[1] s5_1_1 #[F:A#]>#[E:T#] 200 " }, 6, "A1000 T800", "" },
        { "2: a self-heal of 15 % draws nothing but the double cast", 49, 1, 1, kPlain, 0, 100,
            { "[1] s5_2_1 #[F:A#] #[F:A#] 150" }, 1, "A1000 T1000", "" },
        { "3: the even chance stuns", 50, 14, 1, kPlain, 0, 100,
            { "[1] s5_3_1 #[F:A#]>#[E:T#] 150 ", "[1] stun #[E:T#]" }, 8, "A1000 T850", "T:50.1" },
        { "3: a miss draws no chance", 50, 14, 1, kPlain, SPECIAL_STATE_CANNOT_BE_HIT, 100,
            { "[1] s5_3_1 #[F:A#]>#[E:T#] 0 dodged" }, 3, "A1000 T1000", "" },
        { "4: the drain leeches its damage", 51, 1, 1, kPlain, 0, 100,
            { "[1] s5_4_1 #[F:A#]>#[E:T#] 100 ", "#[F:A#] leeches 100" }, 6, "A1000 T900", "" },
        { "5: the mana shield", 52, 1, 1, kPlain, 0, 100, { "[1] s5_5_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:52.0" },
        { "6: damage and healing boosts", 53, 1, 1, kPlain, 0, 100, { "[1] s5_6_1 #[F:A#] #[F:A#] #[F:A#]" },
            1, "A1000 T1000", "A:53.1,53.0" },
        { "7: always critical", 54, 1, 1, kPlain, 0, 100, { "[1] s5_7_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:54.0" },
        { "9: blessing and curse, one roll for the whole curse", 56, 1, 1, kPlain, 0, 100,
            { "[1] s5_9_1 #[F:A#] #[F:A#] #[F:A#]", "[1] s5_9_2 #[F:A#] #[E:T#] #[E:T#]" }, 2, "A1000 T1000",
            "A:56.3,56.2,56.1,56.0 T:123.3,123.2,123.1,123.0" },
        { "9: a resisted curse leaves the blessing", 56, 1, 1, kResists, 0, 100,
            { "[1] s5_9_1 #[F:A#] #[F:A#] #[F:A#]" }, 2, "A1000 T1000", "A:56.3,56.2,56.1,56.0" },
    };
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// Each case lays one buff and then makes one use that it should change or leave alone. Unbuffed,
// skill 48 hits for 200, skill 49 heals 150 and T's blow is 100, so 300, 225 and 70 are these
// times 1.5, 1.5 and 0.7.
TEST(Profession5SkillTest, BoostsCriticalsBlessingsAndCursesChangeTheNumbers)
{
    struct Case
    {
        const char* what;
        unsigned short buff;
        // Used after the buff, by A or by T as enemyActs says.
        unsigned short action;
        bool enemyActs; // else the caster uses action
        std::vector<std::string> log;
        std::string hp;
    } cases[] = {
        { "6 raises a hit by half", 53, 48, false, { "[1] s5_1_1 #[F:A#]>#[E:T#] 300 " }, "A500 T700" },
        // Both boosts watch the healer's event 9: 150 x 1.5.
        { "6 raises a heal by half", 53, 49, false, { "[1] s5_2_1 #[F:A#] #[F:A#] 225" }, "A725 T1000" },
        { "7 makes the hit critical", 54, 48, false, { "[1] s5_1_1 #[F:A#]>#[E:T#] 300 critical" },
            "A500 T700" },
        // 200 x 1.3; in single precision 1 + 3000 x 0.0001 is a little above 1.3.
        { "9 blesses the caster's damage", 56, 48, false, { "[1] s5_1_1 #[F:A#]>#[E:T#] 260 " },
            "A500 T740" },
        { "9 curses the target's damage", 56, 1, true, { "[1] #[E:T#] hits #[F:A#] for 70 " }, "A430 T1000" },
        // The blessing scales the result value at event 9, not the heal itself.
        { "9 leaves the caster's heal alone", 56, 49, false, { "[1] s5_2_1 #[F:A#] #[F:A#] 150" },
            "A650 T1000" },
    };
    for (const Case& c : cases) {
        // The buff and the use after it are both paid from this MP.
        CCharacter* a = MakeSkillCaster(100, { { CHAR_ATTR_MP, 2000 } });
        // A starts at 500 of 1000 HP so that a heal shows in full: 500 + 225 = 725 with the boost,
        // 500 + 150 = 650 without. The heal is 15 % of the maximum, not of the HP left.
        a->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -500;
        CCharacter* t = MakeSkillFighter("T", kStriker);
        CTestBattle battle({ a, nullptr, nullptr, t }, 1);
        ASSERT_TRUE(UseSkill(battle, a, c.buff)) << c.what;
        CTestBattle::TakeLog();
        ASSERT_TRUE(UseSkill(battle, c.enemyActs ? t : a, c.action)) << c.what;
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
    }
}

TEST(Profession5SkillTest, TheManaShieldSpendsOneMpPerFivePointsAndNothingWithoutMp)
{
    struct Case
    {
        const char* what;
        // The MP before the cast. The cast itself takes 200, so the second case enters the enemy's
        // attack with 0.
        int mp;
        std::vector<std::string> log;
        int hp;
        int mpAfter;
    } cases[] = {
        // 800 MP left after the cast; 100 absorbed for 20 MP.
        { "with MP", 1000, { "[1] s5_5_2 #[F:A#] 100", "[1] #[E:T#] hits #[F:A#] for 0 " }, 1000, 780 },
        { "with the cast's MP only", 200, { "[1] #[E:T#] hits #[F:A#] for 100 " }, 900, 0 },
    };
    for (const Case& c : cases) {
        CCharacter* t = MakeSkillFighter("T", kStriker);
        CTestBattle battle({ MakeSkillCaster(100, { { CHAR_ATTR_MP, c.mp } }), nullptr, nullptr, t }, 1);
        // Must succeed even with exactly 200 MP; the second case depends on the shield being up
        // with nothing left to feed it.
        ASSERT_TRUE(UseSkill(battle, battle[0], 52)) << c.what;
        CTestBattle::TakeLog();
        ASSERT_TRUE(UseSkill(battle, t, 1)) << c.what;
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        EXPECT_EQ(battle[0]->GetAttr(CHAR_ATTR_HP), c.hp) << c.what;
        // 1000 - 200 for the cast - 100 / 5 for the absorbed blow = 780. With 0 left the shield
        // neither absorbs nor pushes the MP below zero.
        EXPECT_EQ(battle[0]->GetAttr(CHAR_ATTR_MP), c.mpAfter) << c.what;
    }
}

TEST(Profession5SkillTest, TheRaiseTakesTheFirstFallenFriendAndNeedsOne)
{
    CCharacter* a = MakeSkillCaster();
    CCharacter* b = MakeSkillFighter("B", kPlain);
    CCharacter* c = MakeSkillFighter("C", kPlain);
    CTestBattle battle({ a, b, c, MakeSkillFighter("T", kPlain) }, 1);
    // All friends stand, so the use is refused. It must not log either: the log taken further down
    // holds the successful raise alone.
    EXPECT_FALSE(UseSkill(battle, a, 55));
    // Setting the offset to minus the maximum puts HP at 0 without a blow, so no draw is spent and
    // no death handling is set off by damage.
    b->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -1000;
    c->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -1000;
    ASSERT_TRUE(UseSkill(battle, a, 55));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s5_8_1 #[F:A#] #[F:B#] #[F:B#]" }));
    // B, in the lower slot, comes back with half of its 1000 HP, and C stays down although it fell
    // as well.
    EXPECT_EQ(HpSummary(battle), "A1000 B500 C0 T1000");
}

TEST(Profession5SkillTest, TheLastPrayerRaisesItsBearerOnceAndNeedsItsMp)
{
    struct Case
    {
        const char* what;
        // The two values stand on either side of the price: 300 is just enough, 299 is one short.
        int mp;
        std::vector<std::string> log;
        int hp;
    } cases[] = {
        { "300 MP: raised with 60 %", 300, { "[1] s5_10_1 #[F:A#] #[F:A#] #[F:A#]" }, 600 },
        { "299 MP: stays dead", 299, {}, 0 },
    };
    for (const Case& c : cases) {
        CCharacter* a = MakeSkillCaster(100, { { CHAR_ATTR_MP, c.mp } });
        a->AddSkill(new CSkill(1));
        a->AddSkill(new CSkill(57));
        CTestBattle battle({ a, nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
        a->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -1000;
        // The death is reported by hand, because setting the offset above only changes the number.
        // The raise happens inside this call, so log and HP can be checked right after it.
        a->OnDead(battle.Get());
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        // 60 % of the maximum of 1000 is 600; without the raise HP stays at 0.
        EXPECT_EQ(a->GetAttr(CHAR_ATTR_HP), c.hp) << c.what;
        // A death skill draws no double cast.
        EXPECT_EQ(battle.Draws(), 0) << c.what;
        // Once per battle: falling again with the MP back, it stays dead.
        a->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -1000;
        // Offset 0 means full MP again. In the first case that is the 300 the skill needs, so only
        // the limit of one raise per battle can keep A dead this time.
        a->GetAllAttrs()[CHAR_ATTR_MP].CurOffset = 0;
        a->OnDead(battle.Get());
        EXPECT_FALSE(a->IsAlive()) << c.what;
    }
}

} // namespace

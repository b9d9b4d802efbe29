// The skills of profession 3 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

// Checks actions 28 to 37: shots with follow-up buffs, self-buffs that change how later strikes
// roll, and a removal skill that works on both parties. After the table, a test typically casts
// the buff, drains the log, and then has the caster or the enemy act under it. Action 29, a plain
// 200 % shot, serves as the measuring strike for double cast, sure hits and sure criticals,
// because its table row gives the undisturbed result of 6 draws and 200 damage. The removal tests
// also borrow skills of professions 2 and 4 to have something to remove.
const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };
const TAttrVector kResists = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } };
// Accuracy of 1000 and equal minimum and maximum attack, so that a miss can be put down to the
// defender's buff.
const TAttrVector kStriker = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 },
    { CHAR_ATTR_ATTACK_MAX, 100 }, { CHAR_ATTR_ACCURACY, 1000 } };

TEST(Profession3SkillTest, OneCastEach)
{
    // The columns are those of the profession 1 table. Skill 1 gives its buffs whether or not the
    // shot hits, and they add no draws: 6 with a hit, 3 with a dodge. Skills 3 and 9 both reach 8
    // in different ways: skill 3 rolls the chance and then the resistance, while skill 9 rolls the
    // resistance for the pin first and lets the stun share its result. That is why the resisted
    // row of skill 9 also counts 8.
    const SSkillCastCase cases[] = {
        { "1: a shot, then the two attack buffs", 28, 1, 1, kPlain, 0, 100,
            { "[1] s3_1_1 #[F:A#]>#[E:T#] 150 ", "[1] s3_1_2 #[F:A#]" }, 6, "A1000 T850", "A:28.2,28.1" },
        { "1: a missed shot still gives both buffs", 28, 1, 1, kPlain, SPECIAL_STATE_CANNOT_BE_HIT, 100,
            { "[1] s3_1_1 #[F:A#]>#[E:T#] 0 dodged", "[1] s3_1_2 #[F:A#]" }, 3, "A1000 T1000",
            "A:28.2,28.1" },
        { "2: 200 %", 29, 1, 1, kPlain, 0, 100, { "[1] s3_2_1 #[F:A#]>#[E:T#] 200 " }, 6, "A1000 T800", "" },
        { "3: the even chance stuns", 30, 14, 1, kPlain, 0, 100,
            { "[1] s3_3_1 #[F:A#]>#[E:T#] 150 ", "[1] stun #[E:T#]" }, 8, "A1000 T850", "T:30.1" },
        { "3: the chance fails", 30, 10, 1, kPlain, 0, 100, { "[1] s3_3_1 #[F:A#]>#[E:T#] 150 " }, 7,
            "A1000 T850", "" },
        { "4: the double-cast buff", 31, 1, 1, kPlain, 0, 100, { "[1] s3_4_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:31.0" },
        { "5: always hit, and weaken on every damaging hit", 32, 1, 1, kPlain, 0, 100,
            { "[1] s3_5_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000", "A:32.1,32.0" },
        { "6: always critical", 33, 1, 1, kPlain, 0, 100, { "[1] s3_6_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:33.0" },
        { "7: every living fighter, the caster included, without buffs to remove", 34, 1, 2, kPlain, 0, 100,
            { "[1] s3_7_1 #[F:A#] #[F:A#]", "[1] s3_7_1 #[F:A#] #[E:T#]", "[1] s3_7_1 #[F:A#] #[E:U#]" }, 1,
            "A1000 T1000 U1000", "" },
        { "8: cannot be hit", 35, 1, 1, kPlain, 0, 100, { "[1] s3_8_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:35.0" },
        // The pin's resistance roll (19650) comes before the chance (14590, below 16384).
        { "9: pin, then the even chance stuns", 36, 2, 1, kPlain, 0, 100,
            { "[1] s3_9_1 #[F:A#]>#[E:T#] 200 ", "[1] s3_9_2 #[E:T#]", "[1] stun #[E:T#]" }, 8, "A1000 T800",
            "T:103.1,36.1" },
        { "9: a resisted pin: the chance is drawn, the stun blocked without a roll", 36, 2, 1, kResists, 0,
            100, { "[1] s3_9_1 #[F:A#]>#[E:T#] 200 " }, 8, "A1000 T800", "" },
        { "10: every enemy at 250 %", 37, 1, 3, kPlain, 0, 100,
            { "[1] s3_10_1 #[F:A#]>#[E:T#] 250 ", "[1] s3_10_1 #[F:A#]>#[E:U#] 250 ",
                "[1] s3_10_1 #[F:A#]>#[E:V#] 250 " },
            16, "A1000 T750 U750 V750", "" },
    };
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// Uses two battles: the first doubles the cast of the double-cast skill itself, the second uses
// the buff on another skill.
TEST(Profession3SkillTest, TheDoubleCastBuffMakesTheNextActionTwiceAndIsNotBorneTwice)
{
    // Cast with a certain double cast already: the second cast finds the buff.
    CTestBattle sure({ MakeSkillCaster(100, { { CHAR_ATTR_DOUBLE_CAST, 10000 } }), nullptr, nullptr,
                         MakeSkillFighter("T", kPlain) },
        1);
    ASSERT_TRUE(UseSkill(sure, sure[0], 31));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s3_4_1 #[F:A#] #[F:A#]" }));
    // A single log line and a single 31.0 show that the repeated cast neither stacks the buff nor
    // reports it again.
    EXPECT_EQ(BuffSummary(sure), "A:31.0");
    EXPECT_EQ(sure[0]->GetAttr(CHAR_ATTR_MP), 850);

    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 31));
    CTestBattle::TakeLog();
    battle.SetSeed(1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 29));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s3_2_1 #[F:A#]>#[E:T#] 200 ", "[1] s3_2_1 #[F:A#]>#[E:T#] 200 " }));
    // One draw for the action and five for each of the two strikes: 1 + 2 x 5 = 11. A separate
    // cast for the repeat would make it 12.
    EXPECT_EQ(battle.Draws(), 11);
    EXPECT_EQ(battle[0]->GetAttr(CHAR_ATTR_MP), 750);
}

// The enemy carries the state that makes hits miss, so damage in this test also proves that the
// sure-hit buff wins over it.
TEST(Profession3SkillTest, EveryDamagingHitUnderSkill5DrawsItsOwnResistanceRoll)
{
    CTestBattle battle(
        { MakeSkillCaster(), nullptr, nullptr, MakeSkillFighter("T", kPlain, SPECIAL_STATE_CANNOT_BE_HIT) },
        1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 32));
    CTestBattle::TakeLog();
    // The same seed is set for both hits, so the rolls are identical and a difference can come
    // only from the weakening that is already there.
    for (int hit = 0; hit < 2; ++hit) {
        battle.SetSeed(1);
        // Always hit, even a fighter that cannot be hit; the weakening follows the
        // damage, before the counterattack draw.
        ASSERT_TRUE(UseSkill(battle, battle[0], 29));
        const std::vector<std::string> first = { "[1] s3_2_1 #[F:A#]>#[E:T#] 200 ", "[1] s3_5_2 #[E:T#]" };
        const std::vector<std::string> again = { "[1] s3_2_1 #[F:A#]>#[E:T#] 200 " };
        // The second hit does not write the weakening line again, since the target already bears
        // those buffs.
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), hit == 0 ? first : again) << hit;
        // The 6 draws of the plain shot and one resistance roll. The roll is made on the second
        // hit too, although nothing new is laid.
        EXPECT_EQ(battle.Draws(), 7) << hit;
        EXPECT_EQ(BuffSummary(battle), "A:32.1,32.0 T:99.4,99.3,99.2") << hit;
    }
}

// The buff both forces the critical and raises its factor, and the doubled figure covers the two
// together: a critical without the bonus would give 200 x 15000 / 10000 = 300.
TEST(Profession3SkillTest, AlwaysCriticalWithTheExtraBonus)
{
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 33));
    CTestBattle::TakeLog();
    ASSERT_TRUE(UseSkill(battle, battle[0], 29));
    // 200 x (15000 + 5000) / 10000.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s3_2_1 #[F:A#]>#[E:T#] 400 critical" }));
}

// The counterpart of the sure-hit test: here the caster is the one who cannot be hit, and the
// attacker has no buff against it.
TEST(Profession3SkillTest, CannotBeHitMakesEveryHitRollMiss)
{
    CCharacter* t = MakeSkillFighter("T", kStriker);
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 35));
    CTestBattle::TakeLog();
    ASSERT_TRUE(UseSkill(battle, t, 1));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] #[E:T#] hits #[F:A#] for 0 dodged" }));
}

// Berserk carries bonuses and penalties under one id, which makes it harmful enough to be removed
// from a friend, and the bonuses go with it.
TEST(Profession3SkillTest, BuffRemovalTakesAWholeBuffIdHarmfulFromFriendsBeneficialFromEnemies)
{
    CCharacter* a = MakeSkillCaster();
    // The enemy has MP here because it casts a skill of its own, not just the basic attack.
    CCharacter* t = MakeSkillFighter("T", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, 1000 } });
    CTestBattle battle({ a, nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 24)); // berserk: four bonuses, two penalties under one id
    ASSERT_TRUE(UseSkill(battle, t, 19)); // a reflection buff on the enemy
    // A precondition: without the raised attack the check for 100 at the end would prove nothing.
    ASSERT_EQ(a->GetAttr(CHAR_ATTR_ATTACK_MIN), 130);
    CTestBattle::TakeLog();
    battle.SetSeed(1);
    ASSERT_TRUE(UseSkill(battle, a, 34));
    // The enemy's buff has no display name here: its line ends in the empty name.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s3_7_1 #[F:A#] #[F:A#]", "[1] s3_7_2 #[F:A#] Berserk",
            "[1] s3_7_1 #[F:A#] #[E:T#]", "[1] s3_7_2 #[E:T#] " }));
    // Removal makes no resistance rolls; the one draw is that of the cast.
    EXPECT_EQ(battle.Draws(), 1);
    EXPECT_EQ(BuffSummary(battle), "");
    // The removed buffs must also give back what they changed, on the caster and on the enemy
    // alike.
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_ATTACK_MIN), 100);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_REFLECTION), 0);
}

// A buff's end effect must also run when the buff is taken away early. U is the remover because
// the mark is harmful and T is U's friend.
TEST(Profession3SkillTest, ARemovedMarkExplodesBeforeTheRemovalLines)
{
    CCharacter* a = MakeSkillCaster();
    CCharacter* t = MakeSkillFighter("T", kPlain);
    CCharacter* u = MakeSkillFighter("U", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, 1000 } });
    CTestBattle battle({ a, nullptr, nullptr, t, u }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 43)); // profession 4's mark on T
    // Replaces the whole attribute after the mark is laid. With 160 attack the basic hit stores 80
    // in the mark, and the explosion then deals 40.
    a->GetAllAttrs()[CHAR_ATTR_ATTACK_MIN] = SAttribute(160);
    a->GetAllAttrs()[CHAR_ATTR_ATTACK_MAX] = SAttribute(160);
    ASSERT_TRUE(UseSkill(battle, a, 1)); // 80 stored
    CTestBattle::TakeLog();
    // T's friend takes the harmful mark away: it ends at once and explodes.
    ASSERT_TRUE(UseSkill(battle, u, 34));
    // The explosion line stands before T's own removal lines, so the mark ends while the removal
    // is still at work on T.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s3_7_1 #[E:U#] #[F:A#]", "[1] s4_6_2 #[E:T#] 40",
            "[1] s3_7_1 #[E:U#] #[E:T#]", "[1] s3_7_2 #[E:T#] ", "[1] s3_7_1 #[E:U#] #[E:U#]" }));
    // 1000 - 160 for the basic attack - 40 for the explosion = 800. The remover and the caster
    // lose nothing.
    EXPECT_EQ(HpSummary(battle), "A1000 T800 U1000");
    EXPECT_EQ(BuffSummary(battle), "");
}

} // namespace

// The skills of profession 6 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };
// A blow of exactly 100, so the armour's answer can be told apart from the damage that set it off.
const TAttrVector kStriker = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 },
    { CHAR_ATTR_ATTACK_MAX, 100 }, { CHAR_ATTR_ACCURACY, 1000 } };

TEST(Profession6SkillTest, OneCastEach)
{
    // The draw counts show which rolls are skipped. A use draws 1 for the double cast and a landed
    // hit 5 more: 6 for skills 59 and 64 on an unfrozen target, where no chance is rolled. Skill
    // 63 on three enemies needs 1 + 3 x 5 + 3 chances + 3 resistance rolls = 22, since either
    // outcome of its chance lays a debuff. Its freeze is skill 58's own entry, 58.1, while its
    // stun is 63.1.
    const SSkillCastCase cases[] = {
        { "1: the even chance freezes", 58, 14, 1, kPlain, 0, 100,
            { "[1] s6_1_1 #[F:A#]>#[E:T#] 150 ", "[1] freeze_buff_start #[E:T#]" }, 8, "A1000 T850",
            "T:58.1" },
        { "1: the chance fails", 58, 10, 1, kPlain, 0, 100, { "[1] s6_1_1 #[F:A#]>#[E:T#] 150 " }, 7,
            "A1000 T850", "" },
        { "2: on an unfrozen target no extra strike and no draw", 59, 1, 1, kPlain, 0, 100,
            { "[1] s6_2_1 #[F:A#]>#[E:T#] 150 " }, 6, "A1000 T850", "" },
        { "3: the frost", 60, 1, 1, kPlain, 0, 100, { "[1] s6_3_1 #[E:T#]" }, 1, "A1000 T1000", "T:60.0" },
        { "4: the ice armour", 61, 1, 1, kPlain, 0, 100, { "[1] s6_4_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:61.0" },
        { "5: the doubler", 62, 1, 1, kPlain, 0, 100, { "[1] s6_5_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:62.0" },
        // Freeze (draw 15588) with its roll, stun (19697) with its roll, freeze (3729).
        { "6: every enemy, freeze below the even chance, stun above it", 63, 26, 3, kPlain, 0, 100,
            { "[1] s6_6_1 #[F:A#]>#[E:T#] 100 ", "[1] freeze_buff_start #[E:T#]",
                "[1] s6_6_1 #[F:A#]>#[E:U#] 100 ", "[1] stun #[E:U#]", "[1] s6_6_1 #[F:A#]>#[E:V#] 100 ",
                "[1] freeze_buff_start #[E:V#]" },
            22, "A1000 T900 U900 V900", "T:58.1 U:63.1 V:58.1" },
        { "7: on an unfrozen target no chance is drawn", 64, 14, 1, kPlain, 0, 100,
            { "[1] s6_7_1 #[F:A#]>#[E:T#] 200 " }, 6, "A1000 T800", "" },
        { "9: mana for nothing", 66, 1, 1, kPlain, 0, 100, { "[1] s6_9_1 #[F:A#] #[F:A#] 250" }, 1,
            "A1000 T1000", "" },
        { "10: the charm", 67, 1, 1, kPlain, 0, 100, { "[1] s6_10_1 #[F:A#]" }, 1, "A1000 T1000", "A:67.0" },
    };
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// T is frozen first and then struck by a skill that looks for the freeze. All three cases end at
// 650 HP, 850 - 150 - 50 or 850 - 200, so it is the log and the draw count that tell them apart.
TEST(Profession6SkillTest, TheFreezeOpensExtraStrikesStunsAndSilences)
{
    struct Case
    {
        const char* what;
        unsigned short action;
        std::vector<std::string> log;
        // Counted from the second cast. Skill 59 takes 6 for itself and 5 for the extra strike, 11
        // in all; skill 65 adds a chance and a resistance roll, 13.
        int draws;
        std::string hp;
        // The newer debuff is listed first, and the freeze remains: the skills read it without
        // using it up.
        std::string buffs;
    } cases[] = {
        // The extra strike runs inside the first one's damage, with its own
        // counterattack draw before the first one's.
        { "2: an extra strike at 50 % without a draw", 59,
            { "[1] s6_2_1 #[F:A#]>#[E:T#] 150 ", "[1] freeze_extra_damage #[F:A#]>#[E:T#] 50 " }, 11,
            "A1000 T650", "T:58.1" },
        { "7: the even chance stuns", 64, { "[1] s6_7_1 #[F:A#]>#[E:T#] 200 ", "[1] stun #[E:T#]" }, 8,
            "A1000 T650", "T:64.1,58.1" },
        { "8: the even chance silences, then the extra strike", 65,
            { "[1] s6_8_1 #[F:A#]>#[E:T#] 150 ", "[1] silence #[E:T#]",
                "[1] freeze_extra_damage #[F:A#]>#[E:T#] 50 " },
            13, "A1000 T650", "T:65.1,58.1" },
    };
    for (const Case& c : cases) {
        // Seed 14 makes the freeze land, as in the table of single casts, and leaves T at 850 HP.
        CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 14);
        ASSERT_TRUE(UseSkill(battle, battle[0], 58)) << c.what;
        // Without the freeze the skills would take their plain path, so the case ends here if it
        // is not there.
        ASSERT_EQ(BuffSummary(battle), "T:58.1") << c.what;
        CTestBattle::TakeLog();
        // Starts the second cast from the same seed, so its even chance passes too, and restarts
        // the draw counter.
        battle.SetSeed(14);
        ASSERT_TRUE(UseSkill(battle, battle[0], c.action)) << c.what;
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        EXPECT_EQ(battle.Draws(), c.draws) << c.what;
        EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
        EXPECT_EQ(BuffSummary(battle), c.buffs) << c.what;
    }
}

TEST(Profession6SkillTest, TheFrostGrowsByAFifthEachTurnAndIsNotLaidTwice)
{
    CCharacter* a = MakeSkillCaster();
    CCharacter* t = MakeSkillFighter("T", kPlain);
    CTestBattle battle({ a, nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 60));
    CTestBattle::TakeLog();
    // The counter starts after the first cast. What follows is three strikes with one roll each
    // and the double-cast draw of the second cast: 4.
    battle.SetSeed(1);
    t->OnTurn(battle.Get());
    ASSERT_TRUE(UseSkill(battle, a, 60)); // borne: nothing added, the MP spent
    // Two casts at 150 MP each from 1000. The second is paid for although the target already bears
    // the frost.
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_MP), 700);
    t->OnTurn(battle.Get());
    t->OnTurn(battle.Get());
    // Without attack flags each strike draws only its roll.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> {
            "[1] s6_3_2 #[E:T#] 80", "[1] s6_3_2 #[E:T#] 100", "[1] s6_3_2 #[E:T#] 120" }));
    EXPECT_EQ(battle.Draws(), 4);
    // 1000 - 80 - 100 - 120 = 700. A second frost laid beside the first would have struck as well
    // and left less.
    EXPECT_EQ(HpSummary(battle), "A1000 T700");
    // The frost ends after its third strike, so the cast in between did not prolong it either.
    EXPECT_EQ(BuffSummary(battle), "");
}

TEST(Profession6SkillTest, TheIceArmourAndTheDoublerAnswerAndRaiseDamage)
{
    CCharacter* t = MakeSkillFighter("T", kStriker);
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
    // Both buffs have to be up before T strikes: the armour supplies the answer of 100 and the
    // doubler makes it 200.
    ASSERT_TRUE(UseSkill(battle, battle[0], 61));
    ASSERT_TRUE(UseSkill(battle, battle[0], 62));
    CTestBattle::TakeLog();
    battle.SetSeed(1);
    // The armour's strike is the caster's own damage, doubled by its doubler,
    // with its roll before the attacker's counterattack draw.
    ASSERT_TRUE(UseSkill(battle, t, 1));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> {
            "[1] #[E:T#] hits #[F:A#] for 100 ", "[1] #[E:T#] takes 200 reflected" }));
    // T's attack draws 6 and the armour's strike adds its one roll.
    EXPECT_EQ(battle.Draws(), 7);
    EXPECT_EQ(HpSummary(battle), "A900 T800");
    // The doubler is still there after the armour's strike and now raises A's own skill from 150
    // to 300. T is not frozen, so no extra strike follows.
    ASSERT_TRUE(UseSkill(battle, battle[0], 59));
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s6_2_1 #[F:A#]>#[E:T#] 300 " }));
}

TEST(Profession6SkillTest, TheCharmDoublesExactlyTheNextSkillUse)
{
    // The turns choose among these skills by themselves: 67 goes first, then 59, and the basic
    // attack 1 comes last.
    CCharacter* a = MakeSkillCaster();
    a->AddSkill(new CSkill(1));
    a->AddSkill(new CSkill(59));
    a->AddSkill(new CSkill(67));
    // Leaves A 700 of its 1000 MP for the turns below.
    a->GetAllAttrs()[CHAR_ATTR_MP].CurOffset = -300;
    CTestBattle battle({ a, nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    a->OnTurn(battle.Get());
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s6_10_1 #[F:A#]" }));
    // The charm works by raising the double-cast chance to 10000, at which the next skill is used
    // twice.
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_DOUBLE_CAST), 10000);
    a->OnTurn(battle.Get());
    // One turn logs the same strike twice, and the checks after it show that both the chance and
    // the buff are gone.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s6_2_1 #[F:A#]>#[E:T#] 150 ", "[1] s6_2_1 #[F:A#]>#[E:T#] 150 " }));
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_DOUBLE_CAST), 0);
    EXPECT_EQ(BuffSummary(battle), "");
    // A third turn logs its attack a single time, so the doubling has not carried over.
    a->OnTurn(battle.Get());
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] #[F:A#] hits #[E:T#] for 100 " }));
}

TEST(Profession6SkillTest, ManaRestoreFillsAQuarterOfTheMaximum)
{
    CCharacter* a = MakeSkillCaster();
    // A has 500 of 1000 MP, which tells the two readings apart: a quarter of the maximum is 250, a
    // quarter of what is left would be 125.
    a->GetAllAttrs()[CHAR_ATTR_MP].CurOffset = -500;
    CTestBattle battle({ a, nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 66));
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s6_9_1 #[F:A#] #[F:A#] 250" }));
    EXPECT_EQ(a->GetAttr(CHAR_ATTR_MP), 750);
    // Silenced, the free skill is refused like any other.
    a->AddSpecialState(SPECIAL_STATE_ATTACK_SKILL_ONLY);
    // Costing no MP does not exempt the skill; the state alone makes the use fail.
    EXPECT_FALSE(UseSkill(battle, a, 66));
}

} // namespace

// The skills of profession 1 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

// Checks actions 8 to 17 by casting them in small battles and comparing the written log, the
// number of random draws, the HP left and the buffs borne. The table test hands each row to
// RunSkillCast, while the others lay a buff with UseSkill and then provoke it with a second action
// or with OnTurn. The draw counts fix the order of rolls, so an extra or missing roll shows even
// where the damage is the same. The log is read through the static TakeLog, so a test drains the
// setup lines before the step it compares.
const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };

TEST(Profession1SkillTest, OneCastEach)
{
    // A row holds its label, the action id, the seed, the number of enemies, their attributes and
    // special state, the caster's attack, the log lines, the draws, the HP and the buffs left. A
    // cast without a strike or a resistance roll draws once, and a strike that lands on a survivor
    // adds five, so three enemies give 1 + 3 x 5 = 16. Skill 9 adds three chances and, for the two
    // that pass, two resistance rolls: 16 + 3 + 2 = 21. In skill 10 the defence comes off before
    // the percentage: (200 - 100) x 300 % = 300.
    const SSkillCastCase cases[] = {
        { "1: every enemy at 100 %", 8, 1, 3, kPlain, 0, 100,
            { "[1] s1_1_1 #[F:A#]>#[E:T#] 100 ", "[1] s1_1_1 #[F:A#]>#[E:U#] 100 ",
                "[1] s1_1_1 #[F:A#]>#[E:V#] 100 " },
            16, "A1000 T900 U900 V900", "" },
        { "2: the mark is laid after a resistance roll", 9, 1, 1, kPlain, 0, 100,
            { "[1] s1_2_1 #[F:A#] #[E:T#] #[E:T#]" }, 2, "A1000 T1000", "T:9.0" },
        { "2: a full resistance refuses the mark and its line", 9, 1, 1,
            { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } }, 0, 100, {}, 2, "A1000 T1000",
            "" },
        { "3: three strikes at 80 %", 10, 1, 1, kPlain, 0, 100,
            { "[1] s1_3_1 #[F:A#]>#[E:T#] 80 ", "[1] s1_3_1 #[F:A#]>#[E:T#] 80 ",
                "[1] s1_3_1 #[F:A#]>#[E:T#] 80 " },
            16, "A1000 T760", "" },
        { "3: the first strike kills; the others draw and write nothing", 10, 1, 1, { { CHAR_ATTR_HP, 50 } },
            0, 100, { "[1] s1_3_1 #[F:A#]>#[E:T#] 80 " }, 5, "A1000 T-30", "" },
        { "4: three buffs on the caster", 11, 1, 1, kPlain, 0, 100, { "[1] s1_4_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:11.2,11.1,11.0" },
        { "5: the even chance passes and the bleed lands", 12, 14, 1, kPlain, 0, 100,
            { "[1] s1_5_1 #[F:A#]>#[E:T#] 150 ", "[1] bleed_buff_start #[E:T#]" }, 8, "A1000 T850",
            "T:12.1" },
        { "5: the even chance fails: no resistance roll", 12, 10, 1, kPlain, 0, 100,
            { "[1] s1_5_1 #[F:A#]>#[E:T#] 150 " }, 7, "A1000 T850", "" },
        { "5: a dodged strike writes 0 and draws no chance", 12, 14, 1, kPlain, SPECIAL_STATE_CANNOT_BE_HIT,
            100, { "[1] s1_5_1 #[F:A#]>#[E:T#] 0 dodged" }, 3, "A1000 T1000", "" },
        { "6: defence and dodge fall, one resistance roll, no chance", 13, 1, 1, kPlain, 0, 100,
            { "[1] s1_6_1 #[F:A#]>#[E:T#] 150 ", "[1] s1_6_2 #[E:T#]" }, 7, "A1000 T850", "T:13.2,13.1" },
        { "7: the reflection buff", 14, 1, 1, kPlain, 0, 100, { "[1] s1_7_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:14.0" },
        { "8: the turn-back buff", 15, 1, 1, kPlain, 0, 100, { "[1] s1_8_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:15.0" },
        { "9: every enemy at 200 %, a chance per damaged enemy in their order", 16, 201, 3, kPlain, 0, 100,
            { "[1] s1_9_1 #[F:A#]>#[E:T#] 200 ", "[1] stun #[E:T#]", "[1] s1_9_1 #[F:A#]>#[E:U#] 200 ",
                "[1] s1_9_1 #[F:A#]>#[E:V#] 200 ", "[1] stun #[E:V#]" },
            21, "A1000 T800 U800 V800", "T:16.1 V:16.1" },
        { "10: 300 % less the defence, which then halves", 17, 14, 1,
            { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEFENCE, 100 } }, 0, 200,
            { "[1] s1_10_1 #[F:A#]>#[E:T#] 300 ", "[1] s1_10_2 #[E:T#]" }, 8, "A1000 T700", "T:17.1" },
    };
    // The seed belongs to the row, so a row can be added or moved without shifting the rolls of
    // its neighbours.
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// Action 13 lays two buffs with one strike. Both must act on the attributes while they last and
// give back exactly what they took.
TEST(Profession1SkillTest, FollowUpBuffsChangeTheTargetsAttributes)
{
    // Starting both attributes at 100 makes the two changes easy to tell apart: defence falls to
    // 70 and dodge to 20.
    CCharacter* t = MakeSkillFighter(
        "T", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEFENCE, 100 }, { CHAR_ATTR_DODGE, 100 } });
    CTestBattle battle({ MakeSkillCaster(300), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 13));
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_DEFENCE), 70);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_DODGE), 20);
    // Two turns of the bearer: the first one counts (the buffs were added in the
    // caster's turn), and they go at the end of the second.
    t->OnTurn(battle.Get());
    // The values must still be lowered here. Buffs that ended after the first turn would already
    // read 100.
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_DEFENCE), 70);
    t->OnTurn(battle.Get());
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_DEFENCE), 100);
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_DODGE), 100);
    // Restored attributes alone would not show that the buffs are gone, so the summary must be
    // empty too.
    EXPECT_EQ(BuffSummary(battle), "");
}

// Covers two buffs that work on each other: the mark from action 9 reacts to damage, whether it
// comes from a strike or from the bleed of action 12.
TEST(Profession1SkillTest, TheMarkStrikesAfterTheHitAndAfterEveryBleedTick)
{
    CCharacter* t = MakeSkillFighter("T", kPlain);
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 9));
    CTestBattle::TakeLog();

    // The strike fires event 1 on the marked target after its own handler has
    // laid the bleed; the mark's strike draws only its roll, before the counterattack.
    battle.SetSeed(14);
    ASSERT_TRUE(UseSkill(battle, battle[0], 12));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s1_5_1 #[F:A#]>#[E:T#] 150 ", "[1] bleed_buff_start #[E:T#]",
            "[1] bleed_buff_damage #[E:T#] 150" }));
    // The strike with its passed chance and landed bleed takes 8 draws, as in the table, and the
    // mark's strike adds one.
    EXPECT_EQ(battle.Draws(), 9);
    // 1000 - 150 for the strike - 150 for the mark.
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 700);

    // The bearer's turn: the bleed takes 6 % of 700 (42 in single precision), and
    // its hit sets the mark off once more.
    battle.SetSeed(3);
    // The tick comes first and the mark answers it, so the order of the two log lines matters
    // although both use the same text key.
    t->OnTurn(battle.Get());
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> {
            "[1] bleed_buff_damage #[E:T#] 42", "[1] bleed_buff_damage #[E:T#] 150" }));
    // SetSeed also restarts the draw count. The tick itself rolls nothing, so the single draw
    // belongs to the mark.
    EXPECT_EQ(battle.Draws(), 1);
    // 700 - 42 - 150. The bleed is measured on the HP before the mark strikes; the other way round
    // it would take 6 % of 550.
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 508);
}

// The caster bears a buff first and the enemy then makes its basic attack, action 1, so the buff
// is seen from the side of the one who is struck.
TEST(Profession1SkillTest, GuardHalvesAndReflectionReturnsHalf)
{
    struct Case
    {
        const char* what;
        unsigned short action;
        // Used as both minimum and maximum attack, which leaves no spread in the damage. The odd
        // 101 is what makes the truncation visible.
        int enemyAttack;
        std::vector<std::string> log;
        std::string hp;
    } cases[] = {
        // 101 x 0.5 truncated.
        { "4 halves the damage taken", 11, 101, { "[1] #[E:T#] hits #[F:A#] for 50 " }, "A950 T1000" },
        { "7 reflects half of it", 14, 100,
            { "[1] #[E:T#] hits #[F:A#] for 100 ", "#[E:T#] takes 50 reflected" }, "A900 T950" },
    };
    for (const Case& c : cases) {
        CCharacter* t = MakeSkillFighter("T",
            { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, c.enemyAttack },
                { CHAR_ATTR_ATTACK_MAX, c.enemyAttack }, { CHAR_ATTR_ACCURACY, 1000 } });
        CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
        ASSERT_TRUE(UseSkill(battle, battle[0], c.action)) << c.what;
        CTestBattle::TakeLog();
        ASSERT_TRUE(UseSkill(battle, t, 1)) << c.what;
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        // Guarding costs the attacker nothing, while reflection leaves the full 100 on the bearer
        // and sends 50 back: A900 T950.
        EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
    }
}

// The attacker has 70 attack and the caster 100, so a turned-back strike of 70 proves that the
// attacker's own value is used.
TEST(Profession1SkillTest, TheTurnBackBuffStrikesTheAttackerWithItsOwnAttackAndGoes)
{
    CCharacter* t = MakeSkillFighter("T",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 70 }, { CHAR_ATTR_ATTACK_MAX, 70 },
            { CHAR_ATTR_ACCURACY, 1000 } });
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 15));
    CTestBattle::TakeLog();
    // Reseeding here leaves the draws of the buff's cast out of the count checked below.
    battle.SetSeed(1);
    ASSERT_TRUE(UseSkill(battle, t, 1));
    // The turned-back strike has no counterattack draw; the strike itself goes on.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> {
            "[1] s1_8_2 #[F:A#]", "[1] #[F:A#] hits #[E:T#] for 70 ", "[1] #[E:T#] hits #[F:A#] for 70 " }));
    // Six draws for the attacker's ordinary action and four for the turned-back strike, which
    // lacks the fifth.
    EXPECT_EQ(battle.Draws(), 10);
    EXPECT_EQ(HpSummary(battle), "A930 T930");
    // The buff is spent by one attack; no turn has passed that could have ended it.
    EXPECT_EQ(BuffSummary(battle), "");
}

// Any action aimed at the bearer can spend the turn-back buff, even the bearer's own. Nobody is
// struck in that case, so the log holds just the line of the second skill.
TEST(Profession1SkillTest, ASelfTargetedStepUsesTheTurnBackBuffUpWithoutALine)
{
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 15));
    CTestBattle::TakeLog();
    ASSERT_TRUE(UseSkill(battle, battle[0], 11));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s1_4_1 #[F:A#] #[F:A#]" }));
    // The three buffs of action 11 are there and 15.0 is not, which is the sole trace of the
    // turn-back buff being used up.
    EXPECT_EQ(BuffSummary(battle), "A:11.2,11.1,11.0");
}

} // namespace

// The skills of profession 4 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };
// At 10000 the target's resistance roll refuses the debuff, but the roll is still drawn: skill 47
// counts 7 draws against either target.
const TAttrVector kResists = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } };

TEST(Profession4SkillTest, OneCastEach)
{
    // The draw counts pin which rolls take place. A use draws 1 for the double cast and a landed
    // hit 5 more, so a plain hit costs 6. Skill 38 adds its chance (7) and, if that passes, a
    // resistance roll (8); dodged, it stops at 3. Skill 45 on three enemies comes to 1 + 3 x 5 + 3
    // chances + 2 resistance rolls = 21.
    const SSkillCastCase cases[] = {
        { "1: the even chance passes and the bleed lands", 38, 14, 1, kPlain, 0, 100,
            { "[1] s4_1_1 #[F:A#]>#[E:T#] 150 ", "[1] bleed_buff_start #[E:T#]" }, 8, "A1000 T850",
            "T:38.1" },
        { "1: the chance fails", 38, 10, 1, kPlain, 0, 100, { "[1] s4_1_1 #[F:A#]>#[E:T#] 150 " }, 7,
            "A1000 T850", "" },
        { "1: a miss draws no chance", 38, 14, 1, kPlain, SPECIAL_STATE_CANNOT_BE_HIT, 100,
            { "[1] s4_1_1 #[F:A#]>#[E:T#] 0 dodged" }, 3, "A1000 T1000", "" },
        { "2: the damage booster", 39, 1, 1, kPlain, 0, 100, { "[1] s4_2_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:39.0" },
        { "3: the even chance silences", 40, 14, 1, kPlain, 0, 100,
            { "[1] s4_3_1 #[F:A#]>#[E:T#] 150 ", "[1] silence #[E:T#]" }, 8, "A1000 T850", "T:40.1" },
        { "4: the drain leeches its damage", 41, 1, 1, kPlain, 0, 100,
            { "[1] s4_4_1 #[F:A#]>#[E:T#] 100 ", "#[F:A#] leeches 100" }, 6, "A1000 T900", "" },
        { "5: the trance on the caster", 42, 1, 1, kPlain, 0, 100, { "[1] s4_5_1 #[F:A#] #[E:T#]" }, 1,
            "A1000 T1000", "A:42.0" },
        { "6: the mark after a resistance roll", 43, 1, 1, kPlain, 0, 100, { "[1] s4_6_1 #[F:A#] #[E:T#]" },
            2, "A1000 T1000", "T:43.0" },
        { "7: the thorn aura", 44, 1, 1, kPlain, 0, 100, { "[1] s4_7_1 #[F:A#] #[F:A#]" }, 1, "A1000 T1000",
            "A:44.0" },
        { "8: every enemy at 150 %, a stun chance per damaged enemy", 45, 201, 3, kPlain, 0, 100,
            { "[1] s4_8_1 #[F:A#]>#[E:T#] 150 ", "[1] stun #[E:T#]", "[1] s4_8_1 #[F:A#]>#[E:U#] 150 ",
                "[1] s4_8_1 #[F:A#]>#[E:V#] 150 ", "[1] stun #[E:V#]" },
            21, "A1000 T850 U850 V850", "T:45.1 V:45.1" },
        { "9: the evasion stance", 46, 1, 1, kPlain, 0, 100, { "[1] s4_9_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:46.0" },
        { "10: both defences break, no chance", 47, 1, 1, kPlain, 0, 100,
            { "[1] s4_10_1 #[F:A#]>#[E:T#] 200 ", "[1] s4_10_2 #[E:T#]" }, 7, "A1000 T800", "T:47.2,47.1" },
        { "10: one resistance roll refuses both", 47, 1, 1, kResists, 0, 100,
            { "[1] s4_10_1 #[F:A#]>#[E:T#] 200 " }, 7, "A1000 T800", "" },
    };
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// A lays the buff on itself, then T strikes with action 1. The order of the log lines shows when a
// buff answers: the reflection follows the hit line, while the trance and the counter-strike write
// theirs before it and leave the hit at 0.
TEST(Profession4SkillTest, BuffsThatAnswerTheEnemysAttack)
{
    struct Case
    {
        const char* what;
        unsigned short action;
        // Seeds T's attack only; the buff is cast from the battle's own seed 1, so a change in the
        // cast's draws cannot shift the attack's rolls.
        uint32_t seed;
        std::vector<std::string> log;
        int draws;
        std::string hp;
        std::string buffs;
    } cases[] = {
        { "7: 150 % of the damage goes back", 44, 1,
            { "[1] #[E:T#] hits #[F:A#] for 100 ", "#[E:T#] takes 150 reflected" }, 6, "A900 T850",
            "A:44.0" },
        // The whole damage goes to the enemy chosen at the cast; the caster takes 0.
        { "5: the trance turns the damage on the enemy", 42, 1,
            { "[1] s4_5_2 #[F:A#] #[E:T#] 100", "[1] #[E:T#] hits #[F:A#] for 0 " }, 6, "A1000 T900",
            "A:42.0" },
        // Draw 6 (1235) is below 16384: dodged, and the counter-strike draws its roll.
        { "9: the even chance makes a dodge and a counter-strike", 46, 14,
            { "[1] s4_9_2 #[E:T#] 150", "[1] #[E:T#] hits #[F:A#] for 0 dodged" }, 8, "A1000 T850",
            "A:46.0" },
        { "9: the chance fails and the attack goes on", 46, 10, { "[1] #[E:T#] hits #[F:A#] for 100 " }, 7,
            "A900 T1000", "A:46.0" },
    };
    for (const Case& c : cases) {
        // Equal minimum and maximum attack make the blow exactly 100, so the 150 reflected and the
        // 100 turned back can be worked out by hand.
        CCharacter* t = MakeSkillFighter("T",
            { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 100 },
                { CHAR_ATTR_ACCURACY, 1000 } });
        // The list fills the slots in order: 0 to 2 are the caster's camp, logged as F, and 3 to 5
        // the enemy's, logged as E.
        CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
        ASSERT_TRUE(UseSkill(battle, battle[0], c.action)) << c.what;
        CTestBattle::TakeLog();
        // Seeding also restarts the draw counter, so the count below covers T's attack without the
        // buff's cast.
        battle.SetSeed(c.seed);
        ASSERT_TRUE(UseSkill(battle, t, 1)) << c.what;
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        EXPECT_EQ(battle.Draws(), c.draws) << c.what;
        EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
        EXPECT_EQ(BuffSummary(battle), c.buffs) << c.what;
    }
}

TEST(Profession4SkillTest, TheBoosterRaisesExactlyOneDamage)
{
    CCharacter* a = MakeSkillCaster();
    // A starts at 500 of 1000 HP to leave room for the leech. At full HP the healed amount would
    // not show in the final total.
    a->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = -500;
    CTestBattle battle({ a, nullptr, nullptr, MakeSkillFighter("T", kPlain) }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 39));
    CTestBattle::TakeLog();
    // The drain's 100 becomes 150 before it lands, and the leech follows the raised damage.
    ASSERT_TRUE(UseSkill(battle, a, 41));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s4_4_1 #[F:A#]>#[E:T#] 150 ", "#[F:A#] leeches 150" }));
    // The first raised damage uses the booster up, so the second drain must fall back to 100.
    EXPECT_EQ(BuffSummary(battle), "");
    ASSERT_TRUE(UseSkill(battle, a, 41));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s4_4_1 #[F:A#]>#[E:T#] 100 ", "#[F:A#] leeches 100" }));
    // A: 500 + 150 + 100 = 750. T: 1000 - 150 - 100 = 750.
    EXPECT_EQ(HpSummary(battle), "A750 T750");
}

TEST(Profession4SkillTest, TheMarkExplodesForAQuarterOfWhatItsBearerTook)
{
    CCharacter* a = MakeSkillCaster();
    CCharacter* t = MakeSkillFighter("T", kPlain);
    CTestBattle battle({ a, nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 43));
    ASSERT_TRUE(UseSkill(battle, a, 1));
    // The second blow differs from the first, so the mark has to add up what it stores: keeping
    // only the last or the largest hit would give another explosion.
    a->GetAllAttrs()[CHAR_ATTR_ATTACK_MIN] = SAttribute(60);
    a->GetAllAttrs()[CHAR_ATTR_ATTACK_MAX] = SAttribute(60);
    ASSERT_TRUE(UseSkill(battle, a, 1));
    // 1000 - 100 - 60. The mark has stored 50 + 30 = 80 by now and has not taken any HP itself.
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 840);
    CTestBattle::TakeLog();
    // Half of 100 and of 60 stored; half of that when the mark ends, at the end
    // of the bearer's third turn, as a fixed hit that draws nothing.
    t->OnTurn(battle.Get());
    // Two of the bearer's turns pass without a log line, so an explosion that comes a turn early
    // fails here.
    t->OnTurn(battle.Get());
    EXPECT_TRUE(LogLines(CTestBattle::TakeLog()).empty());
    // Restarts the draw counter just before the turn in which the mark ends; the 0 expected below
    // is that turn's alone.
    battle.SetSeed(1);
    t->OnTurn(battle.Get());
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s4_6_2 #[E:T#] 40" }));
    EXPECT_EQ(battle.Draws(), 0);
    // 840 less the explosion's 40, which is half of the 80 stored.
    EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 800);
    EXPECT_EQ(BuffSummary(battle), "");
}

TEST(Profession4SkillTest, SilenceAndTranceKeepTheirBearersFromTheirSkills)
{
    // A needs skill 42 in its own list here, because OnTurn lets the fighter pick its skill, while
    // UseSkill names the action directly.
    CCharacter* a = MakeSkillCaster();
    a->AddSkill(new CSkill(1));
    a->AddSkill(new CSkill(42));
    // T has MP but no attack value: with MP at hand it is the silence that holds skill 38 back,
    // and its basic attack shows as a hit for 0.
    CCharacter* t = MakeSkillFighter("T", { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, 1000 } });
    t->AddSkill(new CSkill(1));
    t->AddSkill(new CSkill(38));
    // Seed 14 is the one with which skill 40's even chance passes in the table of single casts.
    CTestBattle battle({ a, nullptr, nullptr, t }, 14);
    ASSERT_TRUE(UseSkill(battle, a, 40)); // silences T from this seed
    // Stops the test if the silence did not land, since the turns below would then prove nothing.
    ASSERT_EQ(BuffSummary(battle), "T:40.1");
    CTestBattle::TakeLog();
    // Silenced, T passes over its skill to its basic attack.
    t->OnTurn(battle.Get());
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] #[E:T#] hits #[F:A#] for 0 " }));
    // A goes into its trance and then cannot act for its next two turns.
    a->OnTurn(battle.Get());
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] s4_5_1 #[F:A#] #[E:T#]" }));
    a->OnTurn(battle.Get());
    a->OnTurn(battle.Get());
    EXPECT_TRUE(LogLines(CTestBattle::TakeLog()).empty());
    // The trance must take back the state it set when it runs out; a value left over would go on
    // holding A still.
    EXPECT_EQ(a->GetSpecialState(SPECIAL_STATE_CANNOT_ACT), 0);
}

} // namespace

// The skills of profession 2 in scripted casts and turns from fixed seeds.
#include "support/SkillBattle.h"

#include <gtest/gtest.h>

namespace {

// Checks actions 18 to 27, first with one cast each and then with the effects that show later: a
// shield that absorbs, hiding that ends in a strike, confusion and blindness that spoil the
// enemy's action. Buffs are laid with UseSkill and then set off by the enemy's basic attack or by
// OnTurn of the bearer. Seeds are chosen so that a given chance passes or fails, and the draw
// counts show which steps rolled at all. SetSeed between the phases restarts both the sequence and
// the count, which keeps the later phase independent of the setup.
const TAttrVector kPlain = { { CHAR_ATTR_HP, 1000 } };
// A resistance of 10000 makes the resistance rolls in these rows refuse the harmful buff. The roll
// is still drawn, so the count stays the same as in an unresisted cast.
const TAttrVector kResists = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } };

TEST(Profession2SkillTest, OneCastEach)
{
    // The columns are those of the profession 1 table. Skills 7 and 9 mix bonuses and penalties:
    // the penalties share one resistance roll, which gives 1 + 1 = 2 draws however many buffs are
    // laid. When the roll refuses them, the bonuses stay but the log line is dropped, as in the
    // last row, where 26.2 is missing and 26.1 and 26.0 remain.
    const SSkillCastCase cases[] = {
        { "1: 200 %", 18, 1, 1, kPlain, 0, 100, { "[1] s2_1_1 #[F:A#]>#[E:T#] 200 " }, 6, "A1000 T800", "" },
        { "2: the reflection buff", 19, 1, 1, kPlain, 0, 100, { "[1] s2_2_1 #[F:A#] #[F:A#]" }, 1,
            "A1000 T1000", "A:19.0" },
        { "3: the even chance passes and the poison lands", 20, 14, 1, kPlain, 0, 100,
            { "[1] s2_3_1 #[F:A#]>#[E:T#] 150 ", "[1] poison_buff_start #[E:T#]" }, 8, "A1000 T850",
            "T:20.1" },
        { "3: the chance fails", 20, 10, 1, kPlain, 0, 100, { "[1] s2_3_1 #[F:A#]>#[E:T#] 150 " }, 7,
            "A1000 T850", "" },
        { "4: hiding: a buff on the caster, nothing drawn", 21, 1, 1, kPlain, 0, 100,
            { "[1] s2_4_1 #[F:A#]" }, 1, "A1000 T1000", "A:21.0" },
        { "5: the damage becomes a shield", 22, 1, 1, kPlain, 0, 100,
            { "[1] s2_5_1 #[F:A#]>#[E:T#] 150 ", "[1] s2_5_2 #[F:A#] 150" }, 6, "A1000 T850", "A:22.1" },
        { "5: a miss builds no shield", 22, 1, 1, kPlain, SPECIAL_STATE_CANNOT_BE_HIT, 100,
            { "[1] s2_5_1 #[F:A#]>#[E:T#] 0 dodged" }, 3, "A1000 T1000", "" },
        { "6: blinding after a resistance roll", 23, 1, 1, kPlain, 0, 100, { "[1] s2_6_1 #[F:A#] #[E:T#]" },
            2, "A1000 T1000", "T:23.0" },
        { "7: berserk: six buffs, one roll for the two penalties", 24, 1, 1, kPlain, 0, 100,
            { "[1] s2_7_1 #[F:A#] #[F:A#] #[F:A#]" }, 2, "A1000 T1000", "A:24.5,24.4,24.3,24.2,24.1,24.0" },
        { "8: confusion", 25, 1, 1, kPlain, 0, 100, { "[1] s2_8_1 #[F:A#] #[E:T#]" }, 2, "A1000 T1000",
            "T:25.0" },
        { "9: the mark with its defence penalty", 26, 1, 1, kPlain, 0, 100,
            { "[1] s2_9_1 #[F:A#] #[E:T#] #[E:T#]" }, 2, "A1000 T1000", "T:26.2,26.1,26.0" },
        { "9: a resisted penalty: the bonuses still land, no line", 26, 1, 1, kResists, 0, 100, {}, 2,
            "A1000 T1000", "T:26.1,26.0" },
    };
    for (const SSkillCastCase& c : cases)
        RunSkillCast(c);
}

// The penalties of berserk fall on the caster, so it is the caster's own resistance that refuses
// them. Compared with the table row, 24.5 and 24.4 are gone.
TEST(Profession2SkillTest, BerserkResistedByTheCasterKeepsTheFourBonusesWithoutALine)
{
    CTestBattle battle({ MakeSkillCaster(100, { { CHAR_ATTR_DEBUFF_RESISTANCE, 10000 } }), nullptr, nullptr,
                           MakeSkillFighter("T", kPlain) },
        1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 24));
    EXPECT_TRUE(LogLines(CTestBattle::TakeLog()).empty());
    EXPECT_EQ(BuffSummary(battle), "A:24.3,24.2,24.1,24.0");
    // The buffs that remain must also work: attack rises from 100 to 130.
    EXPECT_EQ(battle[0]->GetAttr(CHAR_ATTR_ATTACK_MIN), 130);
}

// One cast of action 27 against a wounded enemy. The action has four steps, each with an HP
// threshold taken from the maximum HP and a chance that is drawn only when the threshold passes.
// The count in draws includes the one draw of the cast itself, so a row with n rolled steps
// expects n + 1.
struct ExecutionCase
{
    const char* what;
    uint32_t seed;
    int maxHp;
    int hp;
    const char* line;
    int draws;
    bool killed;
};

TEST(Profession2SkillTest, ExecutionDrawsOnlyWhereTheThresholdPassesAndWritesOneLine)
{
    // The comparison includes equality: 50 HP passes a threshold of 50 but not one of 49. The two
    // rows with seed 3 differ by a single point of maximum HP, and that point decides whether the
    // fourth, killing roll is made. A dead target stops the later steps from drawing, so seed 478
    // ends at 1 + 3 = 4.
    const ExecutionCase cases[] = {
        // Thresholds 600, 300, 200, 50: the first two pass; draws 281 and 9098 miss 100 and 300.
        { "250 of 1000: two draws, no kill", 39, 1000, 250, "[1] s2_10_1 #[F:A#] #[E:T#] #[E:T#]", 3, false },
        // Draws 268 (misses 100), 2399 (misses 300), 956 (below 2000 kills).
        { "50 of 1000: the third step kills, the fourth finds it dead", 478, 1000, 50,
            "[1] s2_10_2 #[F:A#] #[E:T#] #[E:T#]", 4, true },
        { "50 of 1000: all four draw and miss", 1, 1000, 50, "[1] s2_10_1 #[F:A#] #[E:T#] #[E:T#]", 5,
            false },
        // 999 x 500 / 10000 truncates to 49: the last step fails its test and does not draw.
        { "50 of 999: the last threshold is 49", 3, 999, 50, "[1] s2_10_1 #[F:A#] #[E:T#] #[E:T#]", 4,
            false },
        { "50 of 1000 from the same seed: the last step kills", 3, 1000, 50,
            "[1] s2_10_2 #[F:A#] #[E:T#] #[E:T#]", 5, true },
    };
    for (const ExecutionCase& c : cases) {
        CCharacter* t = MakeSkillFighter("T", { { CHAR_ATTR_HP, c.maxHp } });
        // Lowers the current HP and leaves the maximum alone, since the thresholds are computed
        // from the maximum. For 250 of 1000 the offset is -750.
        t->GetAllAttrs()[CHAR_ATTR_HP].CurOffset = c.hp - c.maxHp;
        CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, c.seed);
        ASSERT_TRUE(UseSkill(battle, battle[0], 27)) << c.what;
        // Exactly one line is expected whatever the number of steps: s2_10_2 for a kill and
        // s2_10_1 otherwise.
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), std::vector<std::string> { c.line }) << c.what;
        EXPECT_EQ(battle.Draws(), c.draws) << c.what;
        EXPECT_EQ(t->IsAlive(), !c.killed) << c.what;
    }
}

// The shield's size comes from the damage dealt: 80 attack at 150 % gives 120. It is smaller than
// the enemy's hit of 200, so one attack shows both the absorbed part and the rest.
TEST(Profession2SkillTest, TheShieldTakesWhatItHoldsOfTheNextDamage)
{
    CCharacter* t = MakeSkillFighter("T",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 200 }, { CHAR_ATTR_ATTACK_MAX, 200 },
            { CHAR_ATTR_ACCURACY, 1000 } });
    CTestBattle battle({ MakeSkillCaster(80), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 22));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s2_5_1 #[F:A#]>#[E:T#] 120 ", "[1] s2_5_2 #[F:A#] 120" }));
    ASSERT_TRUE(UseSkill(battle, t, 1));
    // The shield reports its 120 before the hit reports the remaining 200 - 120 = 80.
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s2_5_3 #[F:A#] 120", "[1] #[E:T#] hits #[F:A#] for 80 " }));
    // 1000 - 80 for the caster, and 1000 - 120 for the enemy from the opening strike.
    EXPECT_EQ(HpSummary(battle), "A920 T880");
    // Exhausted, it stays until its turn is over and takes nothing more.
    ASSERT_TRUE(UseSkill(battle, t, 1));
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] #[E:T#] hits #[F:A#] for 200 " }));
    // An empty shield is still listed as a buff, so its presence in the summary does not mean that
    // it can absorb anything.
    EXPECT_EQ(BuffSummary(battle), "A:22.1");
}

// Needs two fighters on each side: B gives the enemy someone else to attack while the caster is
// hidden, and T and U give the final strike a real choice.
TEST(Profession2SkillTest, HidingKeepsTheCasterFromChosenTargetsThenStrikesARandomEnemy)
{
    CCharacter* a = MakeSkillCaster();
    CCharacter* b = MakeSkillFighter("B", kPlain);
    CCharacter* t = MakeSkillFighter("T",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 10 }, { CHAR_ATTR_ATTACK_MAX, 10 },
            { CHAR_ATTR_ACCURACY, 1000 } });
    CCharacter* u = MakeSkillFighter("U", kPlain);
    CTestBattle battle({ a, b, nullptr, t, u }, 1);
    ASSERT_TRUE(UseSkill(battle, a, 21));
    // The buff works through this special state, which must return to 0 when the buff ends.
    EXPECT_EQ(a->GetSpecialState(SPECIAL_STATE_UNTARGETABLE), 1);
    CTestBattle::TakeLog();
    // The enemy's basic attack passes over the hidden caster.
    ASSERT_TRUE(UseSkill(battle, t, 1));
    EXPECT_EQ(
        LogLines(CTestBattle::TakeLog()), (std::vector<std::string> { "[1] #[E:T#] hits #[F:B#] for 10 " }));

    // At the end of the caster's next turn the buff goes: the random pick draws
    // first (15-bit 16386 of 2 picks U), then the strike, its bleed chance and the
    // bleed's resistance roll, then the counterattack.
    battle.SetSeed(5006);
    // Seed 5006 opens with a draw just above 16384, half of the 15-bit range, so the second of two
    // candidates is picked.
    a->OnTurn(battle.Get());
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] s2_4_2 #[F:A#]>#[E:U#] 150 ", "[1] bleed_buff_start #[E:U#]" }));
    // One draw for the pick, five for the strike, one for the bleed chance and one for its
    // resistance. There is no draw for a cast, because the strike comes from the buff's end.
    EXPECT_EQ(battle.Draws(), 8);
    EXPECT_EQ(a->GetSpecialState(SPECIAL_STATE_UNTARGETABLE), 0);
    // The hiding buff is gone, and the bleed is listed under id 88, not under the id of the action
    // that caused it.
    EXPECT_EQ(BuffSummary(battle), "U:88.1");
}

// Confusion replaces the target of the fighter's turn: another member of its own party if there is
// one, otherwise itself at a higher rate.
TEST(Profession2SkillTest, AConfusedFighterStrikesAFriendOrItself)
{
    struct Case
    {
        const char* what;
        int enemies;
        std::vector<std::string> log;
        int draws;
        std::string hp;
    } cases[] = {
        // The pick draws first: 16386 of 2 other friends is the second, V.
        { "with friends: a random one at 150 %", 3, { "[1] s2_8_2 #[E:T#]>#[E:V#] 150 " }, 6,
            "A1000 T1000 U1000 V850" },
        { "alone: itself at 250 %", 1, { "[1] s2_8_2 #[E:T#]>#[E:T#] 250 " }, 5, "A1000 T750" },
    };
    for (const Case& c : cases) {
        const TAttrVector enemy
            = { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 100 } };
        // Slots without a fighter stay null and are passed to the battle as empty places.
        CCharacter* e[3] = {};
        const char* names[3] = { "T", "U", "V" };
        for (int i = 0; i < c.enemies; ++i)
            e[i] = MakeSkillFighter(names[i], enemy);
        CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, e[0], e[1], e[2] }, 1);
        ASSERT_TRUE(UseSkill(battle, battle[0], 25)) << c.what;
        CTestBattle::TakeLog();
        battle.SetSeed(5006);
        // The confusion acts in the bearer's own turn, so no action is chosen for the fighter
        // here.
        e[0]->OnTurn(battle.Get());
        EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
        // With friends, 1 for the pick + 5 for the strike = 6. Alone there is nothing to pick and
        // the count is 5.
        EXPECT_EQ(battle.Draws(), c.draws) << c.what;
        EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
        // The confusion ends with the same turn in which it acted.
        EXPECT_EQ(BuffSummary(battle), "") << c.what;
    }
}

// The fighter has 1000 accuracy, so the miss comes from the blindness and not from a weak hit
// chance.
TEST(Profession2SkillTest, ABlindedFighterMisses)
{
    CCharacter* t = MakeSkillFighter("T",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 100 },
            { CHAR_ATTR_ACCURACY, 1000 } });
    CTestBattle battle({ MakeSkillCaster(), nullptr, nullptr, t }, 1);
    ASSERT_TRUE(UseSkill(battle, battle[0], 23));
    CTestBattle::TakeLog();
    ASSERT_TRUE(UseSkill(battle, t, 1));
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()),
        (std::vector<std::string> { "[1] #[E:T#] hits #[F:A#] for 0 dodged" }));
}

} // namespace

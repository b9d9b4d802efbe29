// Battle rolls that land exactly on their thresholds. Each state below is the one
// whose next 15-bit output is the number named (state' = output << 16).
#include "battle/ECharEvent.h"
#include "battle/SkillFollowUp.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

namespace {

// 324 * 101 = 32724 is still below 32768 and adds 0, while 325 * 101 = 32825 is above it and adds
// 1, so this pair sits on either side of the first step.
constexpr uint32_t OUTPUT_324 = 285537857; // [100, 201) gives 100 + 0
constexpr uint32_t OUTPUT_325 = 1113192001; // 100 + 325 * 101 / 32768 = 101
// 32443 * 101 = 3276743 falls just short of 100 * 32768 = 3276800, and 32444 is the first output
// to pass it. The range has to end at 201, exclusive, for 200 to come up.
constexpr uint32_t OUTPUT_32443 = 2156394049; // 100 + 99 = 199
constexpr uint32_t OUTPUT_32444 = 2984048193; // 100 + 100 = 200, the maximum itself
// 16383 * 10000 / 32768 is 4999.7 and is cut to 4999, one below the next output's 5000.
constexpr uint32_t OUTPUT_16383 = 2954622529; // [0, 10000) gives 4999; as a float 0.49997
constexpr uint32_t OUTPUT_16384 = 3782276673; // [0, 10000) gives 5000; as a float 0.5 exactly

// Counts how often the event it is registered for fires; the argument is not looked at.
class CCounter : public CTrigger
{
public:
    void Run(void*) override { ++m_nRuns; }
    int m_nRuns = 0;
};

TEST(ThresholdRollsTest, AttackRollBlockAndCounterattackAtTheirBounds)
{
    struct SCase
    {
        const char* name;
        uint32_t state;
        unsigned short effect;
        int flags;
        int block;
        int counter;
        int dealt;
        bool countered;
    };
    // Effect 2 rolls the attack between 100 and 200 inclusive; effect 4 deals 100 flat.
    const SCase cases[] = {
        { "lowest roll is the minimum", OUTPUT_324, 2, 0, 0, 0, 100, false },
        { "one step up", OUTPUT_325, 2, 0, 0, 0, 101, false },
        { "just below the maximum", OUTPUT_32443, 2, 0, 0, 0, 199, false },
        { "the maximum attack can be rolled", OUTPUT_32444, 2, 0, 0, 0, 200, false },
        { "a block draw equal to the chance does not block", OUTPUT_16384, 4, 0x4, 5000, 0, 100, false },
        { "a block draw below the chance blocks", OUTPUT_16384, 4, 0x4, 5001, 0, 50, false },
        { "a counter draw equal to the chance does not strike back", OUTPUT_16384, 4, 0x8, 0, 5000, 100,
            false },
        { "a counter draw below the chance strikes back", OUTPUT_16384, 4, 0x8, 0, 5001, 100, true },
    };
    // New fighters for each case, so hit points start at 100000 and no earlier blow counts.
    for (const SCase& c : cases) {
        CReference<CCharacter> a(MakeAttacker(
            "A", { { CHAR_ATTR_HP, 100000 }, { CHAR_ATTR_ATTACK_MIN, 100 }, { CHAR_ATTR_ATTACK_MAX, 200 } }));
        CReference<CCharacter> t(MakeAttacker("T",
            { { CHAR_ATTR_HP, 100000 }, { CHAR_ATTR_BLOCK, c.block },
                { CHAR_ATTR_COUNTERATTACK, c.counter } }));
        CTestBattle battle({ a, nullptr, nullptr, t }, 1);
        CCounter counters;
        t->Register(CHAR_EVENT_COUNTERATTACK, &counters);
        // Set after the battle is built and just before the effect, so the first draw MakeEffect
        // takes is the output named in the case.
        battle.SetSeed(c.state);
        SMagicEffectContext ctx;
        ctx.m_nEffectID = c.effect;
        ctx.m_pBattle = battle.Get();
        ctx.m_pCaster = a;
        ctx.m_pTarget = t;
        // With 10000, effect 2 deals the rolled attack unchanged (a roll of 199 deals 199); effect
        // 4 takes the damage itself.
        ctx.m_nParam[0] = c.effect == 2 ? 10000 : 100;
        ctx.m_nParam[3] = c.flags;
        ctx.MakeEffect();
        // A block halves the damage: 5000 is below 5001, so 100 becomes 50.
        EXPECT_EQ(ctx.m_nResultValue, c.dealt) << c.name;
        EXPECT_EQ(t->GetAttr(CHAR_ATTR_HP), 100000 - c.dealt) << c.name;
        EXPECT_EQ(counters.m_nRuns, c.countered ? 1 : 0) << c.name;
        CTestBattle::TakeLog();
    }
}

TEST(ThresholdRollsTest, AHarmfulStepIsResistedOnlyByADrawBelowTheResistance)
{
    struct SCase
    {
        uint32_t state;
        int resistance;
        bool lands;
    };
    // From the case that lands, one more point of resistance or one less on the draw is enough to
    // resist.
    const SCase cases[] = {
        { OUTPUT_16384, 5000, true }, // 5000 is not below 5000
        { OUTPUT_16384, 5001, false }, { OUTPUT_16383, 5000, false }, // 4999 is
    };
    for (const SCase& c : cases) {
        CReference<CCharacter> a(MakeFighter("A", { { CHAR_ATTR_HP, 100 } }));
        CReference<CCharacter> t(MakeFighter("T", { { CHAR_ATTR_HP, 100 }, { CHAR_ATTR_DEBUFF_RESISTANCE, c.resistance } }));
        CTestBattle battle({ a, nullptr, nullptr, t }, 1);
        battle.SetSeed(c.state);
        // A harmful buff on the action's target that does nothing but last two turns.
        battle.Run(MakeStep(90, 1, 1, 1, { 0, 0, 0, 0 }, Timing(2), 0x8), a, t);
        EXPECT_EQ(t->HasBuff(90, 0), c.lands) << c.state << " against " << c.resistance;
        // The roll costs one draw whether the buff lands or not.
        EXPECT_EQ(battle.Draws(), 1) << c.state;
    }
}

TEST(ThresholdRollsTest, TheEvenFollowUpChanceFailsOnADrawOfExactlyHalf)
{
    CTestBattle battle({ MakeFighter("A", { { CHAR_ATTR_HP, 100 } }) }, 1);
    SMagicEffectContext ctx;
    // The battle is all that the chance needs from the context, for its generator.
    ctx.m_pBattle = battle.Get();
    battle.SetSeed(OUTPUT_16383);
    EXPECT_TRUE(FollowUpChance(ctx));
    // Setting the seed starts the draw count over, which is why Draws() is 1 after two chances.
    battle.SetSeed(OUTPUT_16384);
    EXPECT_FALSE(FollowUpChance(ctx));
    EXPECT_EQ(battle.Draws(), 1);
}

} // namespace

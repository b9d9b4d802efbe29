// A fallen fighter's death skills: tried once, in the sweep after the turn that
// felled it, and never again in later sweeps, even when they would pass by then.
#include "battle/ECharEvent.h"
#include "battle/EFighterState.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr unsigned short LAST_PRAYER = 57; // the death skill: 300 MP, raises its bearer

class CActionTrigger : public CTrigger
{
public:
    explicit CActionTrigger(std::function<void()> action)
        : m_Action(std::move(action))
    {
    }
    void Run(void*) override { m_Action(); }

private:
    std::function<void()> m_Action;
};

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(BattleDeathTest, ADeathSkillIsTriedOnlyInTheSweepThatFindsTheFighterDead)
{
    struct SCase
    {
        const char* name;
        int mpWhenFalling;
        int mpGivenAfterwards; // by the friend's next turn, when the fallen one lies dead
        int raised;
    };
    const SCase cases[] = {
        { "enough MP: raised once, and not again when felled a second time", 300, 0, 1 },
        { "too little MP when falling: never raised, whatever it has later", 0, 300, 0 },
    };
    for (const SCase& c : cases) {
        // Turn order 0, 3, 1: the bearer, then the enemy that fells it at once, then
        // the friend, whose turns keep the battle going for many more sweeps.
        CReference<CCharacter> bearer(MakeAttacker("Saint", { { CHAR_ATTR_HP, 10 }, { CHAR_ATTR_MP, c.mpWhenFalling } }));
        bearer->AddSkill(new CSkill(LAST_PRAYER));
        CReference<CCharacter> friendly(MakeAttacker(
            "Friend", { { CHAR_ATTR_HP, 600 }, { CHAR_ATTR_ATTACK_MIN, 1 }, { CHAR_ATTR_ATTACK_MAX, 1 } }));
        CReference<CCharacter> enemy(MakeAttacker("Brute",
            { { CHAR_ATTR_HP, 100000 }, { CHAR_ATTR_ATTACK_MIN, 50 }, { CHAR_ATTR_ATTACK_MAX, 50 } }));
        enemy->AddSpecialState(SPECIAL_STATE_ALWAYS_HIT);
        bool given = false;
        CActionTrigger giveMp([&] {
            if (!given && !bearer->IsAlive() && c.mpGivenAfterwards != 0) {
                bearer->ModifyAttr(CHAR_ATTR_MP, c.mpGivenAfterwards, ATTR_MODIFY_BASE);
                given = true;
            }
        });
        friendly->Register(CHAR_EVENT_USED_SKILL, &giveMp);
        int turnsAfterGift = 0;
        CActionTrigger countTurns([&] { turnsAfterGift += given ? 1 : 0; });
        friendly->Register(CHAR_EVENT_USED_SKILL, &countTurns);

        CReference<CBattle> battle(NewBattle({ bearer, friendly, nullptr, enemy }, 5));
        CTestBattle::TakeLog();
        battle->BeginBattle();
        battle->ForceEndBattle();
        const std::string log = CTestBattle::TakeLog();

        EXPECT_EQ(Count(log, "s5_10_1"), c.raised) << c.name << "\n" << log;
        EXPECT_EQ(battle->GetWinCamp(), 1) << c.name;
        EXPECT_FALSE(bearer->IsAlive()) << c.name;
        if (c.mpGivenAfterwards != 0) {
            EXPECT_TRUE(given) << c.name;
            EXPECT_GT(turnsAfterGift, 3) << c.name << ": later sweeps found the bearer dead";
            EXPECT_EQ(bearer->GetAttr(CHAR_ATTR_MP), c.mpGivenAfterwards) << c.name;
        }
    }
}

} // namespace

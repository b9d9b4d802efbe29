// Target selection 8 on an event buff: the effect goes to the other party of the event
// that fired, the event's caster or its target depending on the event.
#include "battle/ECharEvent.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned short PARTY_BUFF = 91;

TEST(BuffEventPartyTest, SelectionEightStrikesThePartyTheEventNames)
{
    struct SCase
    {
        int event;
        const char* struck; // "caster" or "target" of the event, "holder", or "" for nobody
    };
    const SCase cases[] = {
        { CHAR_EVENT_USED_SKILL, "holder" }, // a skill names no party: the buff's own target
        { CHAR_EVENT_HIT, "caster" },
        { CHAR_EVENT_ATTACK_DAMAGED_TARGET, "caster" },
        { CHAR_EVENT_ATTACK_DAMAGED_ATTACKER, "target" },
        { CHAR_EVENT_TARGETED, "caster" },
        { CHAR_EVENT_BEFORE_ATTACK_ATTACKER, "target" },
        { CHAR_EVENT_BEFORE_ATTACK_TARGET, "caster" },
        { CHAR_EVENT_DAMAGE_CASTER, "target" },
        { CHAR_EVENT_DAMAGE_TARGET, "caster" },
        { CHAR_EVENT_HEAL_HEALER, "target" },
        { CHAR_EVENT_HEAL_HEALED, "caster" },
        { CHAR_EVENT_ATTACKED, "target" },
    };
    for (const SCase& c : cases) {
        for (bool withArgument : { true, false }) {
            CReference<CCharacter> holder(MakeFighter("H", { { CHAR_ATTR_HP, 1000 } }));
            CReference<CCharacter> caster(MakeFighter("C", { { CHAR_ATTR_HP, 1000 } }));
            CReference<CCharacter> eventCaster(MakeFighter("EC", { { CHAR_ATTR_HP, 1000 } }));
            CReference<CCharacter> eventTarget(MakeFighter("ET", { { CHAR_ATTR_HP, 1000 } }));
            CTestBattle battle({ holder, eventCaster, nullptr, caster, eventTarget }, 1);
            // On the holder: 100 flat damage to the party, on every firing of the event.
            battle.Run(
                MakeStep(PARTY_BUFF, 4, 2, 8, { 100, 0, 0, 0 }, Timing(0, 0, static_cast<uint32_t>(c.event))),
                caster, holder);
            ASSERT_TRUE(holder->HasBuff(PARTY_BUFF, 0)) << c.event;

            SMagicEffectContext effect;
            effect.m_pBattle = battle.Get();
            effect.m_pCaster = eventCaster;
            effect.m_pTarget = eventTarget;
            SActionContext action;
            action.m_pBattle = battle.Get();
            action.m_pCaster = eventCaster;
            action.m_pTarget = eventTarget;
            CReference<CSkill> skill(new CSkill(1));
            void* arg = &effect;
            if (c.event == CHAR_EVENT_TARGETED)
                arg = &action;
            else if (c.event == CHAR_EVENT_USED_SKILL)
                arg = skill.GetPtr();
            holder->Trigger(c.event, withArgument ? arg : nullptr);

            const std::string struck = withArgument ? c.struck : "";
            const std::string trace = std::to_string(c.event) + (withArgument ? "" : " without its argument");
            EXPECT_EQ(holder->GetAttr(CHAR_ATTR_HP), struck == "holder" ? 900 : 1000) << trace;
            EXPECT_EQ(eventCaster->GetAttr(CHAR_ATTR_HP), struck == "caster" ? 900 : 1000) << trace;
            EXPECT_EQ(eventTarget->GetAttr(CHAR_ATTR_HP), struck == "target" ? 900 : 1000) << trace;
            EXPECT_EQ(caster->GetAttr(CHAR_ATTR_HP), 1000) << trace;
            CTestBattle::TakeLog();
        }
    }
}

} // namespace

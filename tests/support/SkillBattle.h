#pragma once
// Helpers for scripted battles of the profession skills: one use of a skill as a
// turn would make it, the log as lines, and the buffs a fighter bears.
#include "battle/CBuff.h"
#include "support/BattleWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The skill of actionId used by caster as its turn uses it: usability and target,
// the double-cast roll, the MP, the action (twice on a double cast). False when
// it was not usable.
inline bool UseSkill(CTestBattle& battle, CCharacter* caster, unsigned short actionId)
{
    CReference<CSkill> skill(new CSkill(actionId));
    SActionContext ctx;
    ctx.m_pBattle = battle.Get();
    ctx.m_pCaster = caster;
    if (!skill->CheckUseAction(ctx))
        return false;
    skill->UseAction(ctx);
    return true;
}

inline std::vector<std::string> LogLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "id.level" of every buff, in list order (the latest first).
inline std::vector<std::string> BuffsOf(const CCharacter* c)
{
    std::vector<std::string> out;
    CBuff* first = c->GetFirstBuff();
    for (TListLink<CBuff>* link = first ? &first->GetLink() : nullptr; link; link = link->Next()) {
        if (const CBuff* b = link->GetOwner())
            out.push_back(
                std::to_string(b->GetStep().m_nBuffID) + "." + std::to_string(b->GetStep().m_nBuffLevel));
    }
    return out;
}

using TAttrVector = std::vector<std::pair<ECharAttribute, int>>;

// "A1000 T850": the HP of every fighter, in slot order.
inline std::string HpSummary(const CTestBattle& battle)
{
    std::string out;
    for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
        if (const CCharacter* c = battle[slot])
            out += (out.empty() ? "" : " ") + std::string(c->GetName())
                + std::to_string(c->GetAttr(CHAR_ATTR_HP));
    }
    return out;
}

// "A:11.2,11.1 T:12.1": the buffs of every fighter that bears any, in slot order.
inline std::string BuffSummary(const CTestBattle& battle)
{
    std::string out;
    for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot) {
        const CCharacter* c = battle[slot];
        if (!c || !c->GetFirstBuff())
            continue;
        std::string list;
        for (const std::string& b : BuffsOf(c))
            list += (list.empty() ? "" : ",") + b;
        out += (out.empty() ? "" : " ") + std::string(c->GetName()) + ":" + list;
    }
    return out;
}

// A fighter without profession data whose attributes are exactly these.
inline CCharacter* MakeSkillFighter(const char* name, const TAttrVector& attrs, unsigned char state = 0)
{
    CCharacter* c = MakeFighter(name, {});
    for (const auto& a : attrs)
        c->GetAllAttrs()[a.first] = SAttribute(a.second);
    if (state)
        c->AddSpecialState(state);
    return c;
}

// The caster of the scripted casts: slot 0, name "A", HP and MP 1000, a fixed attack
// roll, an accuracy no dodge below 1000 can beat; it never criticals, and with
// 0 block and counterattack nothing else changes its hits.
inline CCharacter* MakeSkillCaster(int attack = 100, const TAttrVector& extra = {})
{
    CCharacter* c = MakeSkillFighter("A",
        { { CHAR_ATTR_HP, 1000 }, { CHAR_ATTR_MP, 1000 }, { CHAR_ATTR_ATTACK_MIN, attack },
            { CHAR_ATTR_ATTACK_MAX, attack }, { CHAR_ATTR_ACCURACY, 1000 } });
    for (const auto& a : extra)
        c->GetAllAttrs()[a.first] = SAttribute(a.second);
    return c;
}

// One cast by "A" (slot 0) against enemies "T", "U", "V" (slots 3 to 5) from a seed.
struct SSkillCastCase
{
    const char* what;
    unsigned short action;
    uint32_t seed;
    int enemies; // 1 to 3, all alike
    TAttrVector enemy; // the enemies' attributes
    unsigned char enemyState;
    int attack; // the caster's fixed roll
    std::vector<std::string> log;
    int draws;
    std::string hp;
    std::string buffs;
};

inline void RunSkillCast(const SSkillCastCase& c)
{
    CCharacter* e[3] = {};
    const char* names[3] = { "T", "U", "V" };
    for (int i = 0; i < c.enemies && i < 3; ++i)
        e[i] = MakeSkillFighter(names[i], c.enemy, c.enemyState);
    CTestBattle battle({ MakeSkillCaster(c.attack), nullptr, nullptr, e[0], e[1], e[2] }, c.seed);
    ASSERT_TRUE(UseSkill(battle, battle[0], c.action)) << c.what;
    EXPECT_EQ(LogLines(CTestBattle::TakeLog()), c.log) << c.what;
    EXPECT_EQ(battle.Draws(), c.draws) << c.what;
    EXPECT_EQ(HpSummary(battle), c.hp) << c.what;
    EXPECT_EQ(BuffSummary(battle), c.buffs) << c.what;
}

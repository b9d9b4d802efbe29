/*
 * Keeps the registry that finds a battle action by its id, and the table of buff names.
 * InitAllActions sizes the registry and then makes the actions; the base constructor writes each
 * one's pointer into its slot, so making an action is what registers it. A list private to this
 * file owns the objects, and the registry only points at them. Until InitAllActions has run,
 * GetActionByID and GetBuffName find nothing. Do runs one action together with its sub-actions.
 */
#include "battle/CAction.h"

#include "battle/CActionAttack.h"
#include "battle/CActionWork1Skill1.h"
#include "battle/CActionWork1Skill10.h"
#include "battle/CActionWork1Skill2.h"
#include "battle/CActionWork1Skill3.h"
#include "battle/CActionWork1Skill4.h"
#include "battle/CActionWork1Skill5.h"
#include "battle/CActionWork1Skill6.h"
#include "battle/CActionWork1Skill7.h"
#include "battle/CActionWork1Skill8.h"
#include "battle/CActionWork1Skill9.h"
#include "battle/CActionWork2Skill1.h"
#include "battle/CActionWork2Skill10.h"
#include "battle/CActionWork2Skill2.h"
#include "battle/CActionWork2Skill3.h"
#include "battle/CActionWork2Skill4.h"
#include "battle/CActionWork2Skill5.h"
#include "battle/CActionWork2Skill6.h"
#include "battle/CActionWork2Skill7.h"
#include "battle/CActionWork2Skill8.h"
#include "battle/CActionWork2Skill9.h"
#include "battle/CActionWork3Skill1.h"
#include "battle/CActionWork3Skill10.h"
#include "battle/CActionWork3Skill2.h"
#include "battle/CActionWork3Skill3.h"
#include "battle/CActionWork3Skill4.h"
#include "battle/CActionWork3Skill5.h"
#include "battle/CActionWork3Skill6.h"
#include "battle/CActionWork3Skill7.h"
#include "battle/CActionWork3Skill8.h"
#include "battle/CActionWork3Skill9.h"
#include "battle/CActionWork4Skill1.h"
#include "battle/CActionWork4Skill10.h"
#include "battle/CActionWork4Skill2.h"
#include "battle/CActionWork4Skill3.h"
#include "battle/CActionWork4Skill4.h"
#include "battle/CActionWork4Skill5.h"
#include "battle/CActionWork4Skill6.h"
#include "battle/CActionWork4Skill7.h"
#include "battle/CActionWork4Skill8.h"
#include "battle/CActionWork4Skill9.h"
#include "battle/CActionWork5Skill1.h"
#include "battle/CActionWork5Skill10.h"
#include "battle/CActionWork5Skill2.h"
#include "battle/CActionWork5Skill3.h"
#include "battle/CActionWork5Skill4.h"
#include "battle/CActionWork5Skill5.h"
#include "battle/CActionWork5Skill6.h"
#include "battle/CActionWork5Skill7.h"
#include "battle/CActionWork5Skill8.h"
#include "battle/CActionWork5Skill9.h"
#include "battle/CActionWork6Skill1.h"
#include "battle/CActionWork6Skill10.h"
#include "battle/CActionWork6Skill2.h"
#include "battle/CActionWork6Skill3.h"
#include "battle/CActionWork6Skill4.h"
#include "battle/CActionWork6Skill5.h"
#include "battle/CActionWork6Skill6.h"
#include "battle/CActionWork6Skill7.h"
#include "battle/CActionWork6Skill8.h"
#include "battle/CActionWork6Skill9.h"
#include "data/CDictionary.h"

#include <memory>

// Slot id - 1 holds the action with that id, so id 8 is in slot 7. A null slot means no live
// action has that id.
std::vector<CAction*> CAction::m_pAllActions;
// Filled by InitAllActions; holds the final text, not the dictionary keys.
std::map<unsigned short, std::string> CAction::m_mapBuffNames;

namespace {

// Owner of the actions InitAllActions makes; defined after the registry, so at
// exit the actions go first and unregister from a registry that still exists.
std::vector<std::unique_ptr<CAction>> s_Owned;

} // namespace

CAction::CAction(unsigned short id, EActionTargetType targetType, unsigned int mpCost, EActionUseType useType)
{
    m_nID = id;
    m_nTargetType = targetType;
    m_nMPCost = mpCost;
    m_nUseType = useType;
    // Ids start at 1. Id 0, an id past the table, or an action made before the table is sized
    // stays unregistered without any error. A second action with the same id takes the slot over
    // from the first.
    if (id >= 1 && id <= m_pAllActions.size())
        m_pAllActions[id - 1] = this;
}

CAction::~CAction()
{
    // The slot is cleared only if it still points here, so destroying an action that was replaced
    // does not unregister its successor.
    if (m_nID >= 1 && m_nID <= m_pAllActions.size() && m_pAllActions[m_nID - 1] == this)
        m_pAllActions[m_nID - 1] = nullptr;
}

void CAction::Do(SActionContext& ctx)
{
    // The action's own effect comes first, then the sub-actions in list order, all with the same
    // ctx.
    OnDo(ctx);
    for (const SSubAction& step : m_vecSubActions)
        step.Do(ctx);
}

void CAction::InitAllActions()
{
    // A table that has been sized marks the work as done, so a repeated call neither makes the
    // actions twice nor reloads the names.
    if (!m_pAllActions.empty())
        return;
    // Must come before the first action is made, because the constructor skips an id that has no
    // slot. ACTION_COUNT has to reach the highest id in use; an action beyond it would be owned
    // but never found.
    m_pAllActions.resize(ACTION_COUNT, nullptr);
    // Ids 1 to 7 share one class and differ only in their id and effect files. The unique_ptr in
    // s_Owned takes ownership of each new object, while the constructor has already put the plain
    // pointer in the registry.
    s_Owned.emplace_back(new CActionAttack(1, "", "fx/hit.csb"));
    s_Owned.emplace_back(new CActionAttack(2, "", "VSxinxi/FX/jueseFX/qishi/qishitexiao.csb"));
    s_Owned.emplace_back(new CActionAttack(3, "", "VSxinxi/FX/jueseFX/jianji/jianjitexiao.csb"));
    s_Owned.emplace_back(new CActionAttack(4, "VSxinxi/FX/jueseFX/lieshou/lieshoutexiao.csb", ""));
    s_Owned.emplace_back(new CActionAttack(5, "VSxinxi/FX/jueseFX/meimo/meimotexiao.csb", ""));
    s_Owned.emplace_back(new CActionAttack(6, "VSxinxi/FX/jueseFX/shengnv/shengnv.csb", ""));
    s_Owned.emplace_back(new CActionAttack(7, "", "VSxinxi/FX/jueseFX/nvwu/nvwutexiao.csb"));
    // The profession skills, ids 8 + (profession - 1) x 10 + (skill - 1).
    s_Owned.emplace_back(new CActionWork1Skill1());
    s_Owned.emplace_back(new CActionWork1Skill2());
    s_Owned.emplace_back(new CActionWork1Skill3());
    s_Owned.emplace_back(new CActionWork1Skill4());
    s_Owned.emplace_back(new CActionWork1Skill5());
    s_Owned.emplace_back(new CActionWork1Skill6());
    s_Owned.emplace_back(new CActionWork1Skill7());
    s_Owned.emplace_back(new CActionWork1Skill8());
    s_Owned.emplace_back(new CActionWork1Skill9());
    s_Owned.emplace_back(new CActionWork1Skill10());
    // By the formula above, the second profession starts at 8 + 1 x 10 + 0 = 18. The order of
    // these lines does not affect lookup, as the id alone picks the slot.
    s_Owned.emplace_back(new CActionWork2Skill1());
    s_Owned.emplace_back(new CActionWork2Skill2());
    s_Owned.emplace_back(new CActionWork2Skill3());
    s_Owned.emplace_back(new CActionWork2Skill4());
    s_Owned.emplace_back(new CActionWork2Skill5());
    s_Owned.emplace_back(new CActionWork2Skill6());
    s_Owned.emplace_back(new CActionWork2Skill7());
    s_Owned.emplace_back(new CActionWork2Skill8());
    s_Owned.emplace_back(new CActionWork2Skill9());
    s_Owned.emplace_back(new CActionWork2Skill10());
    s_Owned.emplace_back(new CActionWork3Skill1());
    s_Owned.emplace_back(new CActionWork3Skill2());
    s_Owned.emplace_back(new CActionWork3Skill3());
    s_Owned.emplace_back(new CActionWork3Skill4());
    s_Owned.emplace_back(new CActionWork3Skill5());
    s_Owned.emplace_back(new CActionWork3Skill6());
    s_Owned.emplace_back(new CActionWork3Skill7());
    s_Owned.emplace_back(new CActionWork3Skill8());
    s_Owned.emplace_back(new CActionWork3Skill9());
    s_Owned.emplace_back(new CActionWork3Skill10());
    s_Owned.emplace_back(new CActionWork4Skill1());
    s_Owned.emplace_back(new CActionWork4Skill2());
    s_Owned.emplace_back(new CActionWork4Skill3());
    s_Owned.emplace_back(new CActionWork4Skill4());
    s_Owned.emplace_back(new CActionWork4Skill5());
    s_Owned.emplace_back(new CActionWork4Skill6());
    s_Owned.emplace_back(new CActionWork4Skill7());
    s_Owned.emplace_back(new CActionWork4Skill8());
    s_Owned.emplace_back(new CActionWork4Skill9());
    s_Owned.emplace_back(new CActionWork4Skill10());
    s_Owned.emplace_back(new CActionWork5Skill1());
    s_Owned.emplace_back(new CActionWork5Skill2());
    s_Owned.emplace_back(new CActionWork5Skill3());
    s_Owned.emplace_back(new CActionWork5Skill4());
    s_Owned.emplace_back(new CActionWork5Skill5());
    s_Owned.emplace_back(new CActionWork5Skill6());
    s_Owned.emplace_back(new CActionWork5Skill7());
    s_Owned.emplace_back(new CActionWork5Skill8());
    s_Owned.emplace_back(new CActionWork5Skill9());
    s_Owned.emplace_back(new CActionWork5Skill10());
    s_Owned.emplace_back(new CActionWork6Skill1());
    s_Owned.emplace_back(new CActionWork6Skill2());
    s_Owned.emplace_back(new CActionWork6Skill3());
    s_Owned.emplace_back(new CActionWork6Skill4());
    s_Owned.emplace_back(new CActionWork6Skill5());
    s_Owned.emplace_back(new CActionWork6Skill6());
    s_Owned.emplace_back(new CActionWork6Skill7());
    s_Owned.emplace_back(new CActionWork6Skill8());
    s_Owned.emplace_back(new CActionWork6Skill9());
    // The last profession skill: 8 + 5 x 10 + 9 = 67.
    s_Owned.emplace_back(new CActionWork6Skill10());

    // Most numbered keys follow the skill ids: 21 is 8 + 10 + 3, profession 2 skill 4, and its key
    // ends in 2_4. The four ids above 67 each lie 67 above the entry listed just before them: 21
    // and 88, 32 and 99, 36 and 103, 56 and 123. They name buffs only and are not made as actions
    // here.
    static const struct
    {
        // The buff id; it is a key of the name map, not an index into the action table.
        unsigned short id;
        // A dictionary key, which several buffs may share: 12, 38 and 88 all use the bleed name.
        const char* key;
    } names[] = {
        { 9, "buff_name_1_2" },
        { 11, "buff_name_1_4" },
        { 12, "buff_name_bleed" },
        { 13, "buff_name_1_6" },
        { 14, "buff_name_reflect" },
        { 15, "buff_name_1_8" },
        { 16, "buff_name_stun" },
        { 17, "buff_name_1_10" },
        { 19, "buff_name_reflect" },
        { 20, "buff_name_poison" },
        { 21, "buff_name_2_4" },
        { 88, "buff_name_bleed" },
        { 22, "buff_name_shield" },
        { 23, "buff_name_blind" },
        { 24, "buff_name_2_7" },
        { 25, "buff_name_2_8" },
        { 26, "buff_name_2_9" },
        { 28, "buff_name_3_1" },
        { 30, "buff_name_stun" },
        { 31, "buff_name_3_4" },
        { 32, "buff_name_3_5_1" },
        { 99, "buff_name_3_5_2" },
        { 33, "buff_name_3_6" },
        { 35, "buff_name_3_8" },
        { 36, "buff_name_3_9" },
        { 103, "buff_name_stun" },
        { 38, "buff_name_bleed" },
        { 39, "buff_name_4_2" },
        { 40, "buff_name_silence" },
        { 42, "buff_name_4_5" },
        { 43, "buff_name_4_6" },
        { 44, "buff_name_4_7" },
        { 45, "buff_name_stun" },
        { 46, "buff_name_4_9" },
        { 47, "buff_name_4_10" },
        { 50, "buff_name_stun" },
        { 52, "buff_name_5_5" },
        { 53, "buff_name_5_6" },
        { 54, "buff_name_5_7" },
        { 56, "buff_name_5_9" },
        { 123, "buff_name_5_9" },
        { 58, "buff_name_freeze" },
        { 60, "buff_name_6_3" },
        { 61, "buff_name_6_4" },
        { 62, "buff_name_6_5" },
        { 63, "buff_name_stun" },
        { 64, "buff_name_stun" },
        { 65, "buff_name_silence" },
        { 67, "buff_name_6_10" },
    };
    // Each text is looked up once and kept as a string, so the dictionary must be filled before
    // this runs, and a later change to it does not reach these names. If an id were listed twice,
    // the later entry would win.
    for (const auto& n : names)
        m_mapBuffNames[n.id] = CDictionary::Inst().GetValueByKey(n.key);
}

CAction* CAction::GetActionByID(unsigned short id)
{
    // Testing for 0 first keeps id - 1 from going below the first slot. The largest valid id
    // equals the table's size, hence > and not >=.
    if (id == 0 || id > m_pAllActions.size())
        return nullptr;
    // May still be null when no live action has this id, so callers have to check the result even
    // for an id in range.
    return m_pAllActions[id - 1];
}

const char* CAction::GetBuffName(unsigned short buffId)
{
    // Uses find because operator[] would add an empty entry for each unknown id.
    auto it = m_mapBuffNames.find(buffId);
    // An unnamed buff gives an empty string, never null, so the result can be used as text
    // directly. Otherwise the pointer belongs to the map's string and holds only while that entry
    // is left unchanged.
    return it == m_mapBuffNames.end() ? "" : it->second.c_str();
}

/*
 * Decides whether a fighter can use an action, then pays for it and runs it. CheckUseAction looks
 * for a target and leaves it in the context that UseAction hands to the action. UseAction repeats
 * only the null checks, so a successful check has to come first. The use count it raises feeds
 * back into the check for death skills and is reset on entering battle.
 */
#include "battle/CSkill.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"
#include "CommonFile/SRand.h"
#include "battle/BattleMath.h"
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/ECharEvent.h"
#include "battle/EFighterState.h"
#include "battle/SActionContext.h"
#include "data/SkillTemplates.h"

CSkill::CSkill(unsigned short actionId)
    : m_pAction(CAction::GetActionByID(actionId))
    , m_nActionID(actionId)
{
}

CSkill::CSkill(SSkillTemplate* t)
    : m_pTemplate(t)
    , m_pAction(t ? CAction::GetActionByID(t->ActionID) : nullptr)
    , m_nActionID(t ? t->ActionID : 0)
{
}

// Copying through the template keeps the level requirement, which a skill made from a bare id
// lacks.
CSkill* CSkill::Clone() const
{
    return m_pTemplate ? new CSkill(m_pTemplate) : new CSkill(m_nActionID);
}

// The action's use type selects the battle list, and OnRemoved looks it up again the same way. A
// skill without an action is not entered in a battle list here.
void CSkill::OnAdded(CCharacter* owner)
{
    if (m_pAction)
        owner->Insert_BattleSkill(this, m_pAction->GetActionBaseInfo().m_nUseType);
}

void CSkill::OnRemoved(CCharacter* owner)
{
    if (m_pAction)
        owner->Remove_BattleSkill(this, m_pAction->GetActionBaseInfo().m_nUseType);
}

unsigned int CSkill::CheckUseAction(SActionContext& ctx)
{
    CCharacter* caster = ctx.m_pCaster;
    CBattle* battle = ctx.m_pBattle;
    if (!m_pAction || !caster || !battle)
        return 0;
    const SActionBaseInfo& info = m_pAction->GetActionBaseInfo();
    // Allows a death skill one use per battle.
    if (info.m_nUseType == ACTION_USE_DEATH && m_nUseCount != 0)
        return 0;
    if (caster->GetSpecialState(SPECIAL_STATE_ATTACK_SKILL_ONLY)) {
        // A fighter from the wire may lack an attack skill: then it has id 0.
        const CSkill* attack = caster->GetAttackSkill();
        const unsigned short attackId = attack && attack->GetAction() ? attack->GetAction()->GetID() : 0;
        // Compares action ids, not objects, so a second skill with the same attack action passes
        // too.
        if (info.m_nID != attackId)
            return 0;
    }
    // Unsigned on purpose: negative MP passes, as on the server.
    if (static_cast<uint32_t>(caster->GetAttr(CHAR_ATTR_MP)) < info.m_nMPCost)
        return 0;
    // No candidate is examined here, so the context's target stays as the caller left it and CanDo
    // is not asked.
    if (info.m_nTargetType == ACTION_TARGET_NONE)
        return 1;

    CCharacter* candidates[6] = {};
    unsigned int count = 0;
    switch (info.m_nTargetType) {
    case ACTION_TARGET_ENEMIES:
        count = battle->GetAllEnemies(caster, candidates, true);
        break;
    case ACTION_TARGET_FRIENDS:
    case ACTION_TARGET_OTHER_FRIENDS:
        count = battle->GetAllFriends(caster, candidates, true);
        break;
    case ACTION_TARGET_DEAD_FRIENDS:
        count = battle->GetAllFriends(caster, candidates, false);
        break;
    case ACTION_TARGET_ALL:
    case ACTION_TARGET_ALL_OTHERS:
        count = battle->GetAllCharacters(candidates, true);
        break;
    default:
        break;
    }
    const bool notSelf
        = info.m_nTargetType == ACTION_TARGET_OTHER_FRIENDS || info.m_nTargetType == ACTION_TARGET_ALL_OTHERS;
    for (unsigned int i = 0; i < count; ++i) {
        CCharacter* candidate = candidates[i];
        // The context keeps the last candidate examined, even a refused one.
        ctx.m_pTarget = candidate;
        if (notSelf && candidate == caster)
            continue;
        // The state hides a fighter from the other camp only; its own side can still choose it.
        if (candidate->GetCamp() != caster->GetCamp()
            && candidate->GetSpecialState(SPECIAL_STATE_UNTARGETABLE))
            continue;
        // The first candidate the action accepts wins, so the order in which the battle lists
        // fighters decides the target.
        if (m_pAction->CanDo(ctx))
            return 1;
    }
    return 0;
}

void CSkill::UseAction(SActionContext& ctx)
{
    if (!m_pAction || !ctx.m_pCaster || !ctx.m_pBattle)
        return;
    const SActionBaseInfo& info = m_pAction->GetActionBaseInfo();
    bool twice = false;
    // A value of 2500 succeeds on draws 0 to 2499. The draw is made for a turn skill even when the
    // chance is 0, and before the first run, so nothing that run changes can affect it.
    if (info.m_nUseType == ACTION_USE_TURN)
        twice = ctx.m_pBattle->GetRand().Rand<int>(0, 10000) < ctx.m_pCaster->GetAttr(CHAR_ATTR_DOUBLE_CAST);
    // Paid once, even when the action runs twice; the use count below also rises by one.
    ctx.m_pCaster->ModifyAttr(
        CHAR_ATTR_MP, WrapNeg(static_cast<int32_t>(info.m_nMPCost)), ATTR_MODIFY_CUR_OFFSET);
    m_pAction->Do(ctx);
    if (twice) {
        ctx.m_pCaster->Trigger(CHAR_EVENT_DOUBLE_CAST, nullptr);
        m_pAction->Do(ctx);
    }
    ++m_nUseCount;
}

void CSkill::Pack(CBufFile& out) const
{
    out.Write(m_nActionID);
}

// An id without an action still yields a skill, so Pack can write the same id back. Unpacked
// skills have no template.
CSkill* CSkill::Unpack(IBufReader& in)
{
    const unsigned short id = in.Read<unsigned short>();
    return id == 0 ? nullptr : new CSkill(id);
}

// Null at the end of the list; the battle list below has a link of its own, so a skill can be in
// both at once.
CSkill* CSkill::NextSkill() const
{
    const TListLink<CSkill>* next = m_SkillLink.Next();
    return next ? next->GetOwner() : nullptr;
}

CSkill* CSkill::NextBattleSkill() const
{
    const TListLink<CSkill>* next = m_BattleLink.Next();
    return next ? next->GetOwner() : nullptr;
}

SSkillTemplate* CSkill::GetTemplateByID(unsigned short id)
{
    return SkillTemplates::Find(id);
}

unsigned short CSkill::GetRandomPetSkill()
{
    // A missing skill file leaves the list empty; then there is nothing to draw from.
    const std::vector<unsigned short>& ids = SkillTemplates::PetSkillIDs();
    if (ids.empty())
        return 0;
    const unsigned short n = static_cast<unsigned short>(ids.size());
    // The upper bound is exclusive: with 4 ids the index runs from 0 to 3.
    return ids[SRand::Inst()->Rand<unsigned short>(0, n)];
}

#pragma once
// A fighter's possession of one action: decides whether the action can be used now
// and against whom, spends the MP and runs it, possibly twice, and counts its uses
// within a battle. Also the registry of skill templates, which the rule tables
// fill at start-up, and the random pet-skill pick.
#include "CommonFile/CReferenceObject.h"
#include "battle/TListLink.h"
#include "data/SSkillTemplate.h"

#include <cstdint>
#include <vector>

class CAction;
class CBufFile;
class CCharacter;
class IBufReader;
struct SActionContext;

class CSkill : public CReferenceObject
{
public:
    explicit CSkill(unsigned short actionId);
    explicit CSkill(SSkillTemplate* t);

    // A new skill of the same template, or of the same action id; the counter is not copied.
    CSkill* Clone() const;

    void OnAdded(CCharacter* owner);
    void OnRemoved(CCharacter* owner);
    void OnEnterBattle(CCharacter*) { m_nUseCount = 0; }

    // Non-zero when usable now; on success the context's target is set.
    unsigned int CheckUseAction(SActionContext& ctx);
    void UseAction(SActionContext& ctx);

    void Pack(CBufFile& out) const;
    // Null for the terminating id 0.
    static CSkill* Unpack(IBufReader& in);

    CAction* GetAction() const { return m_pAction; }
    unsigned short GetActionID() const { return m_nActionID; }
    SSkillTemplate* GetTemplate() const { return m_pTemplate; }
    unsigned short GetLevelRequirement() const { return m_pTemplate ? m_pTemplate->Level : 0; }
    uint32_t GetUseCount() const { return m_nUseCount; }

    // A template the rule tables registered (data/SkillTemplates.h); null for an id
    // without one.
    static SSkillTemplate* GetTemplateByID(unsigned short id);
    // One of the pet-learnable ids, drawn on the shared generator; 0 when none is known.
    static unsigned short GetRandomPetSkill();

    // List primitives for CCharacter.
    void InsertTo_Skill(TListLink<CSkill>*& head) { m_SkillLink.InsertTo(head); }
    void RemoveFrom_Skill() { m_SkillLink.RemoveFrom(); }
    CSkill* NextSkill() const;
    void InsertTo_BattleSkill(TListLink<CSkill>*& head) { m_BattleLink.InsertTo(head); }
    void RemoveFrom_BattleSkill() { m_BattleLink.RemoveFrom(); }
    CSkill* NextBattleSkill() const;

private:
    SSkillTemplate* m_pTemplate = nullptr;
    CAction* m_pAction = nullptr;
    // Kept beside the action: an id without an action still travels in records.
    unsigned short m_nActionID = 0;
    uint32_t m_nUseCount = 0;
    TListLink<CSkill> m_SkillLink { this };
    TListLink<CSkill> m_BattleLink { this };
};

// The player's fighter and its battle copies with the skills of a page.
#include "model/CPlayer.h"

#include "battle/CPlayerCharacter.h"
#include "battle/CSkill.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "protocol/FixedText.h"

// Needs m_nWorkID, m_strName and m_nLevel set beforehand, because the fighter is built from them.
// An unknown work, or one without a basic attack, returns false before any member is touched.
bool CPlayer::InitCharacter()
{
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(m_nWorkID);
    if (work == nullptr || !work->BasicAttack)
        return false;
    m_pWorkData = work;
    m_pAttackSkill = new CSkill(work->BasicAttack.get());
    m_vecSkills.clear();
    for (const auto& t : work->Skills)
        m_vecSkills.emplace_back(new CSkill(t.get()));
    SPlayerCharacterCreateContext ctx;
    ctx.m_nType = CPlayerCharacter::TYPE_PLAYER;
    SetFixedText(ctx.m_szName, m_strName);
    ctx.m_nProfession = m_nWorkID;
    ctx.m_nLevel = m_nLevel;
    m_pCharacter = new CPlayerCharacter(ctx);
    m_pCharacter->SetPlayer(this);
    return true;
}

// Builds the battle copy from clones of the skills, so the skills in m_vecSkills and on the pages
// stay out of the fight. Null when InitCharacter has not succeeded or the page is out of range.
CCharacter* CPlayer::CreateCharacterForBattle(bool pvpTarget, unsigned char page)
{
    if (!m_pCharacter || !m_pAttackSkill || page >= SKILL_PAGES)
        return nullptr;
    CCharacter* copy = pvpTarget ? m_pCharacter->CloneForPvPTarget() : m_pCharacter->Clone();
    // Two basic attacks, as the server builds its copies.
    copy->AddSkill(m_pAttackSkill->Clone());
    copy->AddSkill(m_pAttackSkill->Clone());
    // Page 2 is the fallback for a page with no skills. Starting with true for page 2 itself keeps
    // the second loop from searching the same empty page again.
    bool used = page == 2;
    for (int s = PAGE_SLOTS - 1; s >= 0; --s)
    {
        if (m_pSkillPages[page][s] != nullptr)
        {
            copy->AddSkill(m_pSkillPages[page][s]->Clone());
            used = true;
        }
    }
    if (!used)
    {
        for (int s = PAGE_SLOTS - 1; s >= 0; --s)
            if (m_pSkillPages[2][s] != nullptr)
                copy->AddSkill(m_pSkillPages[2][s]->Clone());
    }
    return copy;
}

/*
 * Builds a pet's fighter from its template and gives it basic attacks, and clones it with the
 * template pointer shared.
 */
#include "battle/CPetCharacter.h"

#include "battle/CSkill.h"
#include "data/CFormula.h"
#include "data/SWorkData.h"
#include "model/CPropPet.h"
#include "model/CPropTemplatePet.h"
#include "protocol/FixedText.h"

// The pet must not be null. Without a pet template the context keeps its default name and
// profession, and the icon name is empty.
CPetCharacter::CPetCharacter(CPropPet* pet)
    : m_pTemplate(dynamic_cast<CPropTemplatePet*>(pet->GetTemplate()))
{
    SCharacterCreateContext ctx;
    ctx.m_nType = TYPE_PET;
    if (m_pTemplate) {
        SetFixedText(ctx.m_szName, m_pTemplate->GetPropName());
        ctx.m_nProfession = m_pTemplate->GetWorkID();
    }
    ctx.m_nLevel = 0;
    CreateFromContext(ctx);
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(ctx.m_nProfession);
    if (work && work->BasicAttack) {
        // Two separate objects, because a skill carries its own use counter and list links.
        AddSkill(new CSkill(work->BasicAttack.get()));
        AddSkill(new CSkill(work->BasicAttack.get()));
    }
}

CCharacter* CPetCharacter::Clone()
{
    auto* copy = new CPetCharacter();
    copy->CopyFrom(this);
    copy->m_pTemplate = m_pTemplate;
    return copy;
}

const char* CPetCharacter::GetIconName() const
{
    return m_pTemplate ? m_pTemplate->GetHeadName().c_str() : "";
}

/*
 * Provides the player's fighter, its clones and its icon; a fighter built from a context has no
 * player until SetPlayer is called.
 */
#include "battle/CPlayerCharacter.h"

#include "data/CFormula.h"
#include "data/SWorkData.h"

namespace {

constexpr int ICON_TEXT = 7; // text 7 of the profession table: the fighter's icon

} // namespace

CPlayerCharacter::CPlayerCharacter(const SPlayerCharacterCreateContext& ctx)
    : CCharacter(ctx)
{
}

CCharacter* CPlayerCharacter::Clone()
{
    auto* copy = new CPlayerCharacter();
    copy->CopyFrom(this);
    copy->m_pPlayer = m_pPlayer;
    return copy;
}

CPlayerCharacter* CPlayerCharacter::CloneForPvPTarget()
{
    // Cloning first and changing the type on the copy alone leaves the original a normal player
    // fighter.
    auto* copy = static_cast<CPlayerCharacter*>(Clone());
    copy->m_nType = TYPE_PVP_TARGET;
    return copy;
}

const char* CPlayerCharacter::GetIconName() const
{
    // Texts are numbered from 1, so text 7 is at index 6.
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(m_nProfession);
    return work != nullptr ? work->Texts[ICON_TEXT - 1].c_str() : "";
}

void CPlayerCharacter::OnEnterBattle(CBattle* battle, unsigned char slot)
{
    CCharacter::OnEnterBattle(battle, slot);
}

// The player's cloak: strengthened for experience towards the next level, and
// the flat bonuses of its level on the player's fighter.
#include "model/CPropEquipment.h"

#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/ForgeCosts.h"

namespace {
// Works from the table row of the cloak's current level, which holds both the cost of a
// strengthening and the bonuses for the fighter. CheckStrengthenCloak judges whether a step can be
// made, and StrengthenCloak pays and applies it without asking again. CloakPutOn and CloakTakeOff
// share one routine with opposite signs, so they cancel out only if the level is the same at both
// calls.
const SCloakStrengthenData* CloakRow(const CPlayer& player)
{
    return CFormula::Inst().GetCloakStrengthenData(player.GetCloakLevel());
}

void ModifyCloak(CPlayer* player, int sign)
{
    const SCloakStrengthenData* row = player ? CloakRow(*player) : nullptr;
    CCharacter* c = player ? player->GetCharacter() : nullptr;
    if (!row || !c)
        return;
    const int value = static_cast<int>(row->AttrValue) * sign;
    const int primary = static_cast<int>(row->PrimaryValue) * sign;
    c->ModifyAttr(static_cast<ECharAttribute>(row->AttrA), value, ATTR_MODIFY_FLAT);
    for (int i = 0; i < 4; ++i)
        c->ModifyAttr(static_cast<ECharAttribute>(i), primary, ATTR_MODIFY_FLAT);
    c->ModifyAttr(static_cast<ECharAttribute>(row->AttrB), value, ATTR_MODIFY_FLAT);
}
} // namespace

bool CPropEquipment::CheckStrengthenCloak(CPlayer* player)
{
    if (!player)
        return false;
    const SCloakStrengthenData* row = CloakRow(*player);
    // The next level must have a row too, so a cloak on the table's last level is refused.
    if (!row || !CFormula::Inst().GetCloakStrengthenData(static_cast<uint8_t>(player->GetCloakLevel() + 1)))
        return false;
    return CheckMaterial(*player, row->MaterialID, row->MaterialCount) && CheckMoney(*player, row->Money);
}

void CPropEquipment::StrengthenCloak(CPlayer* player)
{
    const SCloakStrengthenData* row = player ? CloakRow(*player) : nullptr;
    if (!row)
        return;
    ConsumeMaterial(*player, row->MaterialID, row->MaterialCount);
    PayMoney(*player, row->Money);
    const uint32_t exp = player->GetCloakExp() + row->ExpPerStrengthen;
    if (exp < row->ExpToLevel) {
        player->SetCloakExp(exp);
        return;
    }
    // Points above the threshold are dropped: with 95 held, 10 gained and 100 needed, the count
    // restarts at 0, not 5.
    player->SetCloakExp(0);
    player->LockAttr(true);
    player->SetCloakLevel(static_cast<uint8_t>(player->GetCloakLevel() + 1));
    player->LockAttr(false);
}

void CPropEquipment::CloakPutOn(CPlayer* player)
{
    ModifyCloak(player, 1);
}

void CPropEquipment::CloakTakeOff(CPlayer* player)
{
    ModifyCloak(player, -1);
}

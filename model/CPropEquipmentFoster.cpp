// Fostering: random gains on some of the four added values, with the VIP band's
// money, material and chances.
#include "model/CPropEquipment.h"

#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"

namespace {
const SFosterData* FosterRow(const CPlayer& player)
{
    return CFormula::Inst().GetFosterDataByVIPLevel(static_cast<uint8_t>(player.GetVIPLevel()));
}
} // namespace

bool CPropEquipment::CheckFoster(CPlayer* player) const
{
    const SFosterData* row = player ? FosterRow(*player) : nullptr;
    return row && CheckMaterial(*player, row->MaterialID, row->MaterialCount)
        && CheckMoney(*player, row->Money);
}

bool CPropEquipment::Foster(CPlayer* player)
{
    if (!CheckFoster(player))
        return false;
    const SFosterData& row = *FosterRow(*player);
    CPropOperationScope mode(*player);
    PayMoney(*player, row.Money);
    ConsumeMaterial(*player, row.MaterialID, row.MaterialCount);
    CWornItemChange change(*player, *this);
    SRand* rand = SRand::Inst();
    int n = row.BaseCount;
    for (int j = row.BaseCount; j <= 3; ++j)
        if (rand->Rand<int>(0, 10000) < row.ExtraChance)
            ++n;
    unsigned char order[ADD_ATTR_COUNT] = { 0, 1, 2, 3 };
    rand->Shuffle<unsigned char>(order, ADD_ATTR_COUNT);
    // A base count above 4 in the table still raises only the four values.
    for (int k = 0; k < n && k < ADD_ATTR_COUNT; ++k) {
        int32_t& value = m_nFosterAttr[order[k]];
        value
            = static_cast<int32_t>(static_cast<uint32_t>(value) + rand->Rand<unsigned char>(0, row.MaxGain));
    }
    change.Finish(CWornItemChange::UNLOCK_THEN_EVENTS);
    return true;
}

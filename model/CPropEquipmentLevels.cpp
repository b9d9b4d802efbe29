// Strengthening and appending: one level up per success, paid with money and
// materials, with an optional protection material that guarantees success.
#include "model/CPropEquipment.h"

#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"

namespace {
// The strengthen and append rows share these fields.
template <class Row> bool CheckRow(CPlayer& player, const Row* row, bool protect)
{
    if (!row)
        return false; // the top level: no line
    for (int i = 0; i < 4; ++i)
        if (!CheckMaterial(player, row->MaterialID[i], row->MaterialCount[i]))
            return false;
    if (protect && row->ProtectionID != 0 && !CheckMaterial(player, row->ProtectionID, row->ProtectionCount))
        return false;
    return CheckMoney(player, row->Money);
}

template <class Row> bool RollRow(const Row& row, bool protect)
{
    if (protect && row.ProtectionID != 0)
        return true; // no draw
    return SRand::Inst()->Rand<int>(0, 10000) < row.SuccessChance;
}

// Pays the row and changes the item inside the worn-item frame. Data older
// than the server's may lack the row the server used: then nothing happens.
template <class Row, class Change>
void ApplyRow(CPlayer* player, CPropEquipment& item, const Row* row, bool protect,
    CWornItemChange::EOrder order, Change change)
{
    if (!player || !row)
        return;
    CPropOperationScope mode(*player);
    PayMoney(*player, row->Money);
    for (int i = 0; i < 4; ++i)
        ConsumeMaterial(*player, row->MaterialID[i], row->MaterialCount[i]);
    if (protect && row->ProtectionID != 0)
        ConsumeMaterial(*player, row->ProtectionID, row->ProtectionCount);
    CWornItemChange frame(*player, item);
    change();
    frame.Finish(order);
}
} // namespace

bool CPropEquipment::CheckStrengthen(CPlayer* player, bool protect) const
{
    return player
        && CheckRow(*player,
            CFormula::Inst().GetStrengthenDataByLevel(static_cast<uint8_t>(m_nStrengthenLevel + 1)), protect);
}

bool CPropEquipment::Strengthen(CPlayer* player, bool protect)
{
    if (!CheckStrengthen(player, protect))
        return false;
    const SStrengthenData* row
        = CFormula::Inst().GetStrengthenDataByLevel(static_cast<uint8_t>(m_nStrengthenLevel + 1));
    Strengthen(player, protect, RollRow(*row, protect));
    return true;
}

void CPropEquipment::Strengthen(CPlayer* player, bool protect, bool success)
{
    ApplyRow(player, *this,
        CFormula::Inst().GetStrengthenDataByLevel(static_cast<uint8_t>(m_nStrengthenLevel + 1)), protect,
        CWornItemChange::EVENTS_THEN_UNLOCK, [&] {
            if (success)
                ++m_nStrengthenLevel;
            else if (m_nStrengthenLevel != 0)
                --m_nStrengthenLevel;
        });
}

bool CPropEquipment::CheckAppend(CPlayer* player, bool protect) const
{
    return player
        && CheckRow(*player, CFormula::Inst().GetAppendDataByLevel(static_cast<uint8_t>(m_nAppendLevel + 1)),
            protect);
}

bool CPropEquipment::Append(CPlayer* player, bool protect)
{
    if (!CheckAppend(player, protect))
        return false;
    const SAppendData* row = CFormula::Inst().GetAppendDataByLevel(static_cast<uint8_t>(m_nAppendLevel + 1));
    Append(player, protect, RollRow(*row, protect));
    return true;
}

void CPropEquipment::Append(CPlayer* player, bool protect, bool success)
{
    ApplyRow(player, *this, CFormula::Inst().GetAppendDataByLevel(static_cast<uint8_t>(m_nAppendLevel + 1)),
        protect, CWornItemChange::UNLOCK_THEN_EVENTS, [&] {
            if (success)
                ++m_nAppendLevel; // a failure keeps the level
        });
}

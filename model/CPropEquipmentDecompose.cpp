// Decomposing: a piece free of levels and fostering turns into materials, maybe
// the same piece one quality up, or else smelting value.
#include "model/CPropEquipment.h"

#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropTemplateEquipment.h"
#include "model/SDropGroup.h"

#include <algorithm>
#include <climits>

// Judges whether a piece is still plain enough to be given up, and breaks it down. Only
// strengthening, append level and fostered values count here; rolled values, gems and artifact
// levels do not. Advancing applies the same test to its four pieces.
bool CPropEquipment::CanDecompose() const
{
    return m_nStrengthenLevel == 0 && m_nAppendLevel == 0
        && std::all_of(m_nFosterAttr, m_nFosterAttr + ADD_ATTR_COUNT, [](int32_t v) { return v == 0; });
}

bool CPropEquipment::Decompose(CPlayer* player)
{
    const SDecomposeData* row = CFormula::Inst().GetDecomposeData(GetQuality());
    if (!player || IsEquipped() || !CanDecompose() || !row)
        return false;
    CReference<CProp> self(this); // destroyed last, used until then
    CReference<CProp> upgrade;
    // Drawn before the template is looked at, so the generator moves on equally whether or not a
    // next quality exists.
    if (SRand::Inst()->Rand<int>(0, 10000) < row->UpgradeChance) {
        const CPropTemplateEquipment* t = GetEquipTemplate();
        if (CPropTemplateEquipment* next = t ? t->GetNextQuality() : nullptr)
            upgrade = next->CreateProp();
    }
    std::vector<CReference<CProp>> drops;
    SDropGroup(row->Materials).Drop(drops, player, 0);
    // Smelting value is also the fallback when the bag refuses the upgraded piece.
    if (!upgrade || !player->PickUpProp(upgrade, false)) {
        const uint64_t value = static_cast<uint64_t>(row->SmeltingValue)
            * player->GetFullServiceChargeBuff().m_nDecomposeRatio;
        // The product is formed in 64 bits and capped, so the cast to int cannot overflow.
        player->ModifyRonglianzhi(static_cast<int>(std::min<uint64_t>(value, INT_MAX)));
    }
    for (CReference<CProp>& drop : drops)
        player->PickUpProp(drop, false);
    player->DestroyProp(GetInventoryID(), static_cast<uint16_t>(GetPosIndex()), false);
    return true;
}

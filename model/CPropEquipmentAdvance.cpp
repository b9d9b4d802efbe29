// Advancing: four pieces of one level and quality become one random piece of
// the next quality.
#include "model/CPropEquipment.h"

#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropTemplateEquipment.h"
#include "model/ForgeCosts.h"

#include <algorithm>

namespace {
// Four distinct pieces lying in the equipment bag, free of levels and fostering,
// of the first piece's level and quality; the quality's rule row.
const SAdvanceData* AdvanceRow(CPropEquipment* const items[CPropEquipment::ADVANCE_ITEMS])
{
    if (!items)
        return nullptr;
    for (int i = 0; i < CPropEquipment::ADVANCE_ITEMS; ++i) {
        const CPropEquipment* item = items[i];
        if (!item || item->GetInventoryID() != PLAYER_INVENTORY_EQUIPMENT || item->IsEquipped()
            || !item->CanDecompose() || item->GetLevel() != items[0]->GetLevel()
            || item->GetQuality() != items[0]->GetQuality())
            return nullptr;
        // One piece named twice would be merged as two.
        if (std::find(items, items + i, item) != items + i)
            return nullptr;
    }
    return CFormula::Inst().GetAdvanceData(items[0]->GetQuality());
}
} // namespace

unsigned int CPropEquipment::GetAdvanceMoney(CPropEquipment* const items[ADVANCE_ITEMS])
{
    const SAdvanceData* row = AdvanceRow(items);
    return row ? row->Money : NO_ADVANCE;
}

bool CPropEquipment::CheckAdvance(CPlayer* player, CPropEquipment* const items[ADVANCE_ITEMS])
{
    const SAdvanceData* row = AdvanceRow(items);
    if (!player || !row || !CheckMoney(*player, row->Money))
        return false;
    return CPropTemplateEquipment::GetTemplateByLevelQuality(
               items[0]->GetLevel(), static_cast<unsigned char>(items[0]->GetQuality() + 1))
        != nullptr;
}

CReference<CPropEquipment> CPropEquipment::Advance(
    CPlayer* player, CPropEquipment* const items[ADVANCE_ITEMS])
{
    // The check draws a template, and the apply draws again, as the server does.
    if (!CheckAdvance(player, items))
        return {};
    const unsigned short level = items[0]->GetLevel();
    const unsigned char quality = items[0]->GetQuality();
    CPropTemplateEquipment* t
        = CPropTemplateEquipment::GetTemplateByLevelQuality(level, static_cast<unsigned char>(quality + 1));
    PayMoney(*player, CFormula::Inst().GetAdvanceData(quality)->Money);
    for (int i = 0; i < ADVANCE_ITEMS; ++i) {
        CReference<CPropEquipment> hold(items[i]);
        player->DestroyProp(
            PLAYER_INVENTORY_EQUIPMENT, static_cast<uint16_t>(items[i]->GetPosIndex()), false);
    }
    CReference<CPropEquipment> made(static_cast<CPropEquipment*>(t->CreateProp()));
    player->PickUpProp(made, false);
    return made;
}

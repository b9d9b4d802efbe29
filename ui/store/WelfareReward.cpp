/*
 * Turns a reward id and count into an item icon on a slot and tells the caller which sort of
 * reward it drew. The id alone decides between an item template and an equipment condition; where
 * no item comes out of it, the slot is hidden.
 */
#include "ui/store/WelfareReward.h"

#include "CommonFile/CReference.h"
#include "engine/CLogger.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"

namespace {

// Ids up to this one name item templates; above it, equipment conditions.
constexpr uint16_t LAST_ITEM_ID = 1000;

} // namespace

EWelfareReward ShowWelfareReward(CWidget* slot, uint16_t id, uint16_t count, CPropIcon::Callback onClick)
{
    if (!slot)
        return EWelfareReward::NONE;
    if (id == 0) {
        slot->SetVisible(false);
        return EWelfareReward::NONE;
    }
    // Id 1000 is still an item; 1001 is the first equipment condition.
    const bool equipment = id > LAST_ITEM_ID;
    CReference<CProp> item;
    if (!equipment) {
        if (CPropTemplate* t = CPropTemplate::GetTemplateByID(id))
            item = CReference<CProp>(new CProp(t, count));
    } else if (CPlayer* player = CPlayer::GetMainPlayer()) {
        if (CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByConditionID(id, player))
            item = CReference<CProp>(t->CreateProp());
    }
    // Also reached for an equipment id while there is no main player, since the condition needs
    // one.
    if (!item) {
        CLogger::Inst().Print(
            "welfare reward %u has no template; its slot is hidden", static_cast<unsigned>(id));
        slot->SetVisible(false);
        return EWelfareReward::NONE;
    }
    // Equipment is made without the count, so there is no stack number to show.
    const uint32_t options = equipment ? 0 : CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL;
    CPropIcon* icon = new CPropIcon(slot, std::move(onClick), options);
    icon->InitByProp(item.GetPtr());
    slot->SetVisible(true);
    return equipment ? EWelfareReward::EQUIPMENT : EWelfareReward::ITEM;
}

// Gems: socketing one into an open hole, taking all of them out, and opening
// the holes.
#include "model/CPropEquipment.h"

#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplateGem.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"
#include "model/SPropChangeEvent.h"

namespace {
// Moves gems between the goods bag and a piece's holes, and opens holes for money and material. A
// gem id counts as a gem only if its template has the gem type, and the methods skip or refuse
// other ids. InlayGem and TakeOffGem hand gems back to the player first and change the holes
// afterwards inside a CWornItemChange, because the gems add to the wearer's attributes.
CPropTemplateGem* GemTemplateOf(unsigned short id)
{
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    return t && t->GetType() == PROP_TYPE_GEM ? static_cast<CPropTemplateGem*>(t) : nullptr;
}

constexpr unsigned char LAST_HOLE = CPropEquipment::HOLE_COUNT - 1;
} // namespace

void CPropEquipment::InlayGem(CPlayer* player, unsigned short gemID, unsigned char hole)
{
    if (!player || hole >= HOLE_COUNT || !IsHoleOpen(hole) || m_nGemID[hole] == gemID)
        return;
    CPropTemplateGem* gem = GemTemplateOf(gemID);
    if (!gem)
        return;
    // No two gems on a piece may share an attribute. The target hole is included, so a gem cannot
    // be swapped directly for another of its own attribute; the old one has to come out first.
    for (int i = 0; i < HOLE_COUNT; ++i)
        if (GemTemplateOf(m_nGemID[i]) && GetGemAttrType(i) == gem->GetAttr())
            return;
    if (player->GetPropCount(PLAYER_INVENTORY_GOODS, gemID) < 1)
        return;
    CReference<CProp> self(this);
    CPropOperationScope mode(*player);
    // The old gem goes back before the new one is consumed, so a refused pickup leaves both the
    // hole and the bag as they were.
    if (CPropTemplateGem* old = GemTemplateOf(m_nGemID[hole])) {
        CReference<CProp> back(old->CreateProp());
        if (!player->PickUpProp(back, false))
            return; // the hole keeps its gem and the new one stays in the bag
    }
    player->ConsumeProp(PLAYER_INVENTORY_GOODS, gemID, 1, false);
    CWornItemChange change(*player, *this);
    m_nGemID[hole] = gemID;
    change.Finish(CWornItemChange::EVENTS_THEN_UNLOCK);
}

void CPropEquipment::TakeOffGem(CPlayer* player)
{
    if (!player)
        return;
    CReference<CProp> self(this);
    CPropOperationScope mode(*player);
    for (int i = 0; i < HOLE_COUNT; ++i) {
        if (CPropTemplateGem* gem = GemTemplateOf(m_nGemID[i])) {
            CReference<CProp> back(gem->CreateProp());
            player->PickUpProp(back, false);
        }
    }
    CWornItemChange change(*player, *this);
    for (uint16_t& id : m_nGemID)
        id = 0; // the holes stay open
    change.Finish(CWornItemChange::EVENTS_THEN_UNLOCK, PLAYER_EVENT_GEM_TAKEN_OFF);
}

void CPropEquipment::OpenHole(CPlayer* player, unsigned char hole)
{
    // The hole comes from the server's message: five holes and no more.
    if (!player || hole >= HOLE_COUNT)
        return;
    const SOpenHoleData* row = CFormula::Inst().GetOpenHoleDataByIndex(hole);
    if (!row || IsHoleOpen(hole))
        return;
    // The first hole costs money alone; the others also take one piece of the row's material.
    if (hole == 0) {
        if (player->GetMoney() >= row->Money) {
            PayMoney(*player, row->Money);
            m_nHoleState[0] = 1;
        }
    } else {
        if (row->MaterialID == 0)
            return;
        if (CheckMaterial(*player, row->MaterialID, 1) && player->GetMoney() >= row->Money) {
            PayMoney(*player, row->Money);
            ConsumeMaterial(*player, row->MaterialID, 1);
            m_nHoleState[hole] = 1;
        }
    }
    // With holes 0 to 2 open, paying for hole 3 opens hole 4 as well.
    bool firstFour = true;
    for (int i = 0; i < LAST_HOLE; ++i)
        firstFour = firstFour && IsHoleOpen(i);
    if (firstFour)
        m_nHoleState[LAST_HOLE] = 1; // the last hole comes free with the first four
    // An empty open hole adds nothing to a wearer, so an event is enough and no CWornItemChange is
    // needed.
    player->FireProp(this, PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
}

// Artifacts: devouring other artifact pieces for experience, and fusing a piece
// into this one to activate both artifact levels.
#include "model/CPropEquipment.h"

#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "model/CPropOperationScope.h"
#include "model/CWornItemChange.h"
#include "model/ForgeCosts.h"

#include <algorithm>

namespace {
// Raises a piece's two artifact levels for money and other pieces. ArtifactDevour sorts the
// offered pieces into normal and special, prices them with GetArtifactDevourMoney, pays, destroys
// them and counts one point of experience for each, which LevelUp then turns into levels.
// ArtifactFuse gives up one bag piece and sets both levels to 1. In both, a reference keeps the
// target alive to the end, and the CWornItemChange is made before the fields change and finished
// after them.
constexpr unsigned char MAX_ARTIFACT_LEVEL = 10;

// The price of one devoured piece comes from the row of the level being worked towards, so level 3
// reads row 4. Without such a row it is 0.
unsigned int DevourMoney(unsigned char level)
{
    const SArtifactDevourData* row
        = CFormula::Inst().GetArtifactDevourDataByLV(static_cast<uint8_t>(level + 1));
    return row ? row->Money : 0;
}

// Raises the level while the experience covers the next step; at most up to 10.
void LevelUp(uint8_t& level, uint8_t& exp)
{
    for (int j = 0; j < MAX_ARTIFACT_LEVEL - level; ++j) {
        const SArtifactDevourData* row
            = CFormula::Inst().GetArtifactDevourDataByLV(static_cast<uint8_t>(level + 1));
        // This test also keeps the unsigned subtraction below from wrapping. With 7 points and a
        // step of 5, the level rises and 2 points remain for the next step.
        if (!row || exp < row->PointsToLevel)
            return;
        exp = static_cast<uint8_t>(exp - row->PointsToLevel);
        ++level;
    }
}
} // namespace

unsigned int CPropEquipment::GetArtifactDevourMoney(CPropEquipment* const items[DEVOUR_ITEMS]) const
{
    if (!items)
        return 0;
    unsigned int normal = 0;
    unsigned int special = 0;
    for (int i = 0; i < DEVOUR_ITEMS; ++i)
        if (items[i])
            ++(items[i]->IsSpecial() ? special : normal);
    // At levels 3 and 5, two normal pieces and one special piece cost twice the money of row 4
    // plus once that of row 6.
    return normal * DevourMoney(m_nArtifactLV1) + special * DevourMoney(m_nArtifactLV2);
}

void CPropEquipment::ArtifactDevour(CPlayer* player, CPropEquipment* const items[DEVOUR_ITEMS])
{
    if (!player || !items || (m_nArtifactLV1 == 0 && m_nArtifactLV2 == 0))
        return;
    unsigned int normal = 0;
    unsigned int special = 0;
    // The whole list is checked before anything is paid or destroyed, so one unfit piece refuses
    // it all. Null entries are simply skipped.
    for (int i = 0; i < DEVOUR_ITEMS; ++i) {
        CPropEquipment* item = items[i];
        if (!item)
            continue;
        // The target, or a piece named twice, would be destroyed and then used.
        if (item == this || std::find(items, items + i, item) != items + i)
            return;
        if (item->GetInventoryID() != PLAYER_INVENTORY_EQUIPMENT || item->IsEquipped()
            || (item->m_nArtifactLV1 == 0 && item->m_nArtifactLV2 == 0))
            return;
        ++(item->IsSpecial() ? special : normal);
    }
    const unsigned int cost = GetArtifactDevourMoney(items);
    if (!CheckMoney(*player, cost))
        return;
    CReference<CProp> self(this);
    CPropOperationScope mode(*player);
    PayMoney(*player, cost);
    // These refusals keep the cost, as the server's do.
    if ((m_nArtifactLV1 == 0 && m_nArtifactLV2 != 0 && normal > 0) || (normal > 0 && m_nArtifactLV1 >= 10)
        || (special > 0 && m_nArtifactLV2 >= 10))
        return;
    for (int i = 0; i < DEVOUR_ITEMS; ++i) {
        if (!items[i])
            continue;
        CReference<CPropEquipment> hold(items[i]);
        player->DestroyProp(
            PLAYER_INVENTORY_EQUIPMENT, static_cast<uint16_t>(items[i]->GetPosIndex()), false);
    }
    CWornItemChange change(*player, *this);
    // With both levels active, each kind feeds its own. With only the first active it takes both
    // kinds, so 2 normal and 1 special add 3 points. The last branch has no normal pieces to
    // count, as they were refused above.
    if (m_nArtifactLV1 != 0 && m_nArtifactLV2 != 0) {
        m_nArtifactExp1 = static_cast<uint8_t>(m_nArtifactExp1 + normal);
        m_nArtifactExp2 = static_cast<uint8_t>(m_nArtifactExp2 + special);
    } else if (m_nArtifactLV1 != 0) {
        m_nArtifactExp1 = static_cast<uint8_t>(m_nArtifactExp1 + normal + special);
    } else {
        m_nArtifactExp2 = static_cast<uint8_t>(m_nArtifactExp2 + special);
    }
    LevelUp(m_nArtifactLV1, m_nArtifactExp1);
    LevelUp(m_nArtifactLV2, m_nArtifactExp2);
    change.Finish(CWornItemChange::EVENTS_THEN_UNLOCK);
}

void CPropEquipment::ArtifactFuse(CPlayer* player, unsigned short slot)
{
    if (!player || player->GetMoney() < FUSE_MONEY)
        return;
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // The partner is destroyed; it must not be the piece that takes the change.
    if (bag->GetProp(slot) == this)
        return;
    CReference<CProp> self(this);
    CPropOperationScope mode(*player);
    PayMoney(*player, FUSE_MONEY);
    player->DestroyProp(PLAYER_INVENTORY_EQUIPMENT, slot, false);
    CWornItemChange change(*player, *this);
    m_nArtifactLV1 = 1;
    m_nArtifactLV2 = 1;
    change.Finish(CWornItemChange::EVENTS_THEN_UNLOCK);
}

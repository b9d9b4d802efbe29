/*
 * Ties listening to being shown: Open starts the main player's item events and Close ends them,
 * while the two checks compare an item by pointer with what its place holds now.
 */
#include "ui/character/CItemOperationPanel.h"

#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"

CItemOperationPanel::CItemOperationPanel()
    : m_trgChange(this, &CItemOperationPanel::OnPropChanged)
    , m_Watch({ { PLAYER_EVENT_PROP_CHANGED, &m_trgChange } })
{
}

CItemOperationPanel::~CItemOperationPanel()
{
    // The trigger calls a pure virtual method, so no event may arrive once the derived part is
    // destroyed.
    m_trgChange.Unregister();
}

void CItemOperationPanel::Open()
{
    m_Watch.Follow();
    GetNode()->SetVisible(true);
}

void CItemOperationPanel::Close()
{
    GetNode()->SetVisible(false);
    m_Watch.Stop();
}

bool CItemOperationPanel::IsTargetAtItsAddress() const
{
    // If another item has taken over the id, the pointers differ and the answer is false.
    const CPlayer* player = CPlayer::GetMainPlayer();
    return player && m_pTarget && player->GetPropByPropID(m_pTarget->GetPropID()) == m_pTarget.GetPtr();
}

bool CItemOperationPanel::InEquipmentBag(const CProp* item)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
    return bag && item && bag->GetProp(static_cast<unsigned short>(item->GetPosIndex())) == item;
}

void CItemOperationPanel::SetText(CTextLabel* label, const std::string& text)
{
    SetLabelText(label, text);
}

/*
 * Fills one shop box with a commodity and wires its two callbacks. One opens the arena panel's
 * details for the tapped item; the other checks bag room and reputation, then sends a buy request.
 * Nothing is paid or handed out here: the player's bag and reputation stay untouched.
 */
#include "ui/social/COfflinePvShopItem.h"

#include "uikit/CPropIcon.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/EPlayerInventory.h"
#include "model/Notice.h"
#include "protocol/ShopMessages.h"
#include "ui/social/COfflinePvPPanel.h"

COfflinePvShopItem::COfflinePvShopItem(CWidget* host, uint8_t)
    : CShopGoodsBox(host)
{
}

void COfflinePvShopItem::RefreshZhuangBei(Commodity good)
{
    ShowGood(
        good, [this](CPropIcon* icon) { OnClickProp(icon); }, [this](CWidget* sender) { SallZhuangBei(sender); });
}

void COfflinePvShopItem::OnClickProp(CPropIcon* icon)
{
    COfflinePvPPanel* arena = COfflinePvPPanel::Inst();
    if (!arena || !icon)
        return;
    arena->RefreshItemDetails(IconPosition(icon), icon->GetProp());
    arena->ShowItemDetails();
}

void COfflinePvShopItem::SallZhuangBei(CWidget*)
{
    PlayCoinSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || GetPropID() == 0)
        return;
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // One free slot is required: with 40 slots and 39 used, 40 < 40 is false and the purchase goes
    // on; with 40 used, 40 < 41 stops it.
    if (!bag || bag->GetSize() < bag->GetUseSize() + 1) {
        WriteNotice("The_package_is_full");
        return;
    }
    if (player->GetReputation() < GetPrice()) {
        WriteNotice("Don't_have_enough_Reputations");
        return;
    }
    CC2S_OfflinePvPShopBuySingle request;
    request.m_nTemplateID = GetPropID();
    request.m_nPrice = GetPrice();
    player->Send(request);
}

// The answers of the random store and the arena shop. Each carries its shop block;
// none adds an item to an inventory.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "model/COfflinePvPShop.h"
#include "model/CStore.h"
#include "model/Notice.h"
#include "protocol/MessageTail.h"
#include "protocol/ShopMessages.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/store/CStorePage.h"

namespace {

// Redraws page 0 (goods) or 1 (equipment); other pages redraw nothing.
void ShowStorePage(const CStore* store, unsigned int page)
{
    CStorePage* screen = CStorePage::Inst();
    if (!screen || !store)
        return;
    if (page == 0)
        screen->ShowStore(store->GetGoodsOffers());
    else if (page == 1)
        screen->ShowStore2(store->GetEquipmentOffers());
}

bool Succeeded(unsigned char ok)
{
    if (ok == 1)
        return true;
    WriteNotice("Requset_failure");
    return false;
}

// Re-reads the arena shop from the tail when the player holds one and shows its
// offers; the arena panel when both exist, else null. Without a shop the tail is ignored.
COfflinePvPPanel* ReadArenaShop(COfflinePvPShop* shop, CBufReader tail)
{
    if (!shop)
        return nullptr;
    shop->InitOfflinePvShop(tail);
    COfflinePvPPanel* panel = COfflinePvPPanel::Inst();
    if (panel)
        panel->ShowZhuangBei(shop->GetOffers());
    return panel;
}

} // namespace

template <> void CPlayer::OnPackage(const CS2C_RefreshShop* record)
{
    const CS2C_RefreshShop& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    CBufReader tail = GetMessageTail(msg);
    UnpackShopData(tail);
    CStorePage* screen = CStorePage::Inst();
    if (screen && screen->GetRefreshNode())
        screen->RefreshStoreNodeClosePage();
    ShowStorePage(m_pStore, 0);
    ShowStorePage(m_pStore, 1);
}

template <> void CPlayer::OnPackage(const CS2C_StoreBuyAll* record)
{
    const CS2C_StoreBuyAll& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    CBufReader tail = GetMessageTail(msg);
    UnpackShopData(tail);
    if (CStorePage* screen = CStorePage::Inst())
        screen->SaleAllPageClosePage();
    ShowStorePage(m_pStore, msg.m_nPage);
}

template <> void CPlayer::OnPackage(const CS2C_StoreBuySingleproduct* record)
{
    const CS2C_StoreBuySingleproduct& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    CBufReader tail = GetMessageTail(msg);
    UnpackShopData(tail);
    ShowStorePage(m_pStore, msg.m_nPage);
}

template <> void CPlayer::OnPackage(const CS2C_StoreBuyCailiao* record)
{
    const CS2C_StoreBuyCailiao& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    CBufReader tail = GetMessageTail(msg);
    UnpackShopData(tail);
    if (CStorePage* screen = CStorePage::Inst())
        screen->OnSaleHide();
}

template <> void CPlayer::OnPackage(const CS2C_RefreshOfflinePvPShop* record)
{
    const CS2C_RefreshOfflinePvPShop& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    ModifyReputation(static_cast<int>(0u - msg.m_nReputation));
    COfflinePvPPanel* panel = ReadArenaShop(m_pOfflinePvPShop, GetMessageTail(msg));
    if (panel && panel->GetPVPShopNode())
        panel->CloseShopNode();
}

template <> void CPlayer::OnPackage(const CS2C_OfflinePvPShopBuySingle* record)
{
    const CS2C_OfflinePvPShopBuySingle& msg = *record;
    if (!Succeeded(msg.m_nOk))
        return;
    ModifyReputation(static_cast<int>(0u - msg.m_nReputation));
    ReadArenaShop(m_pOfflinePvPShop, GetMessageTail(msg));
}

/*
 * Connects one good in the grid to the shop page and to the server. A tap on the icon goes to the
 * page's shared details box, while the buy button checks the contribution and sends the purchase
 * itself.
 */
#include "ui/social/CConsortiaStoreItem.h"

#include "uikit/CPropIcon.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaStore.h"

CConsortiaStoreItem::CConsortiaStoreItem(CWidget* host, uint8_t)
    : CShopGoodsBox(host)
{
}

void CConsortiaStoreItem::RefreshWuping(Commodity good)
{
    ShowGood(
        good, [this](CPropIcon* icon) { OnClickProp(icon); }, [this](CWidget* sender) { SallWuping(sender); });
}

void CConsortiaStoreItem::OnClickProp(CPropIcon* icon)
{
    CConsortiaStore* store = CConsortiaStore::Inst();
    if (!store || !icon)
        return;
    // The box is placed and filled before it is shown, so the previous good does not flash up.
    store->RefreshItemDetails(IconPosition(icon), icon->GetProp());
    store->ShowItemDetails();
}

void CConsortiaStoreItem::SallWuping(CWidget*)
{
    PlayCoinSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    // A template id of 0 means the box holds no good to buy.
    if (!player || GetPropID() == 0)
        return;
    if (player->GetContribution() < GetPrice()) {
        WriteNotice("Don't_have_enough_Contributions");
        return;
    }
    CC2S_ConsortiaBuySingle request;
    request.m_nTemplateID = GetPropID();
    request.m_nPrice = GetPrice();
    player->Send(request);
}

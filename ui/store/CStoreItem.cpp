/*
 * Shows one store offer and handles its buy button. The three Refresh methods end in Fill, which
 * stores the price unit and sale factor and binds the button to the buying method of the row's
 * kind. Items and equipment are checked against the player's funds and limits, then requested from
 * the server at once. Materials go through the store page's quantity dialog first. Nothing here
 * changes the player's funds or bag.
 */
#include "ui/store/CStoreItem.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CStore.h"
#include "model/EPlayerInventory.h"
#include "model/Notice.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/ShopMessages.h"
#include "ui/store/CStorePage.h"
#include "model/StorePrices.h"

namespace {

// A row's item is only shown, so it is made without moving the shared generator: the
// next outcome the client draws unseeded (a re-roll) must be the one the server counts on.
CReference<CProp> ShownItem(CPropTemplate& t)
{
    // Nothing may return between saving and restoring the state, or the generator would stay
    // moved.
    const uint32_t state = SRand::Inst()->m_State;
    CReference<CProp> item(t.CreateProp());
    SRand::Inst()->m_State = state;
    return item;
}

} // namespace

CStoreItem::CStoreItem(CWidget* host, uint8_t)
    : CShopGoodsBox(host)
{
}

void CStoreItem::RefreshWuping(Commodity offer)
{
    Fill(offer, KIND_ITEM);
}

void CStoreItem::RefreshZhuangbei(Commodity offer)
{
    Fill(offer, KIND_EQUIPMENT);
}

void CStoreItem::RefreshCailiao(Commodity offer)
{
    Fill(offer, KIND_MATERIAL);
}

void CStoreItem::Fill(const Commodity& offer, EKind kind)
{
    // Shown even for a missing template: the row then keeps what it showed.
    SetVisible(true);
    CPropIcon* icon = NewIcon([this](CPropIcon* i) { OnClickProp(i); });
    CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<uint16_t>(offer.m_nTemplateID));
    if (!t) {
        // The offer cannot be bought from here.
        return;
    }
    CReference<CProp> item = ShownItem(*t);
    if (icon)
        icon->InitByProp(item);
    ShowNameAndPrice(*item, offer.m_nPrice);
    m_nPriceUnit = offer.m_nPriceUnit;
    bool marked = false;
    // The mark is switched only when RecogniseSale returns true; otherwise it stays as the last
    // fill left it.
    if (StorePrices::RecogniseSale(offer.m_fSaleFactor, m_fSale, marked) && GetMark())
        GetMark()->SetVisible(marked);
    // The listener captures only the row, so a press reads the price, unit and sale factor of the
    // latest fill.
    CWidget::ClickListener buy;
    if (kind == KIND_ITEM)
        buy = [this](CWidget* sender) { SallWuping(sender); };
    else if (kind == KIND_EQUIPMENT)
        buy = [this](CWidget* sender) { SallZhuangBei(sender); };
    else
        buy = [this](CWidget* sender) { SallCailiao(sender); };
    BindButton(GetBuyButton(), std::move(buy));
}

void CStoreItem::OnClickProp(CPropIcon* icon)
{
    CStorePage* page = CStorePage::Inst();
    CWidget* root = GetNode();
    if (!page || !icon || !icon->GetNode() || !root)
        return;
    // Filled and placed before it is shown, so the popup does not appear with the previous item.
    page->RefreshItemDetails(IconPosition(icon), icon->GetProp());
    page->ShowItemDetails();
}

void CStoreItem::SallWuping(CWidget*)
{
    PlayCoinSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const float sale = m_fSale;
    // The ratio goes into the amount sent but not into the checks below: the player must hold the
    // price as it stands before the ratio.
    const float ratio = player->GetFullServiceChargeBuff().m_fStoreRatio;
    if (GetPropID() == GOLD_COIN_EXCHANGE_ID) {
        CStore* store = player->GetStoreData();
        const SVip* vip = CFormula::Inst().GetVipkData(player->GetVIPLevel());
        // With no VIP row the limit is 0 and the exchange is refused. With a limit of 3, a count
        // of 2 passes and a count of 3 stops.
        const uint16_t limit = vip ? vip->GoldExchanges : 0;
        if (!store || store->GetGoldCoinExchangeCount() >= limit) {
            WriteNotice("not_enough_buy_count");
            return;
        }
    }
    CC2S_StoreBuySingleproduct request;
    request.m_nTemplateID = GetPropID();
    request.m_nKind = KIND_ITEM;
    // One currency field is filled, by the offer's unit. An offer in neither unit sends nothing
    // and gives no notice.
    if (m_nPriceUnit == StorePrices::UNIT_MONEY) {
        if (StorePrices::MoneyNeeded(GetPrice(), sale) > player->GetMoney()) {
            WriteNotice("general_info_lack_coin");
            return;
        }
        request.m_nMoney = StorePrices::MoneySent(GetPrice(), sale, ratio);
    } else if (m_nPriceUnit == StorePrices::UNIT_DIAMOND) {
        if (StorePrices::LacksDiamonds(player->GetDiamond(), GetPrice(), sale)) {
            WriteNotice("general_info_lack_dimond");
            return;
        }
        request.m_nDiamond = StorePrices::DiamondsSent(GetPrice(), sale, ratio);
    } else {
        return;
    }
    player->Send(request);
}

void CStoreItem::SallZhuangBei(CWidget*)
{
    PlayCoinSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // One free slot is needed: with 50 slots, 49 in use passes and 50 in use is refused.
    if (!bag || bag->GetSize() < bag->GetUseSize() + 1) {
        WriteNotice("The_package_is_full");
        return;
    }
    // Equipment sells for diamonds only, so another unit ends in the same notice as too few
    // diamonds.
    if (m_nPriceUnit != StorePrices::UNIT_DIAMOND || player->GetDiamond() < GetPrice()) {
        WriteNotice("general_info_lack_dimond");
        return;
    }
    CC2S_StoreBuySingleproduct request;
    request.m_nTemplateID = GetPropID();
    // The full price was checked above; the request carries it scaled by the ratio. The sale
    // factor plays no part for equipment.
    request.m_nDiamond = StorePrices::Scaled(GetPrice(), player->GetFullServiceChargeBuff().m_fStoreRatio);
    request.m_nKind = KIND_EQUIPMENT;
    player->Send(request);
}

void CStoreItem::SallCailiao(CWidget* sender)
{
    PlayCoinSound();
    CStorePage* page = CStorePage::Inst();
    CWidget* root = GetNode();
    if (!page || !sender || !root)
        return;
    // No funds are checked yet, because the total depends on the quantity chosen in the dialog.
    // The button's position tells the page where to open it.
    page->SaleCailiaoPage(GetPropID(), GetPrice(), m_fSale, PositionInList(sender));
}

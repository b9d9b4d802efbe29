#include "ui/store/CStoreItem.h"

#include "app/uikit/BindWidget.h"
#include "app/uikit/CPropIcon.h"
#include "app/uikit/ClickSound.h"
#include "app/uikit/FindChild.h"
#include "app/uikit/SetLabelNumber.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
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

const char* const ROW_LAYOUT = "gongyong/gongyongshangpinkuang/shangpinchushoukuang.csb";
const char* const COIN_SOUND = "music/coin.wav";

void PlayCoinSound()
{
    if (!IsSoundOff())
        CSoundPlayer::Inst().PlayEffect(COIN_SOUND);
}

SPoint Add(const SPoint& a, const SPoint& b)
{
    return { a.x + b.x, a.y + b.y };
}

// A row's item is only shown, so it is made without moving the shared generator: the
// next outcome the client draws unseeded (a re-roll) must be the one the server counts on.
CReference<CProp> ShownItem(CPropTemplate& t)
{
    const uint32_t state = SRand::Inst()->m_State;
    CReference<CProp> item(t.CreateProp());
    SRand::Inst()->m_State = state;
    return item;
}

} // namespace

CStoreItem::CStoreItem(CWidget* host, uint8_t)
{
    CreateFromExistWidget(nullptr, host);
}

CWidget* CStoreItem::GetRes()
{
    static const TRetained<CWidget> s_Template(CUIFrame::GetRes(ROW_LAYOUT, nullptr));
    return s_Template.Get();
}

void CStoreItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChild<CTextLabel>(root, "Text_1_0");
    m_pPriceLabel = FindChild<CTextLabel>(root, "Text_1");
    m_pDiscount = FindChild<CWidget>(root, "Image_4");
    m_pBuy = FindChild<CWidget>(root, "Button_3");
    for (const char* marker : { "Image_4_0", "Image_4_1" })
        if (CWidget* image = FindChild<CWidget>(root, marker))
            image->SetVisible(false);
    CSoundPlayer::Inst().PreloadEffect(COIN_SOUND);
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
    CWidget* host = FindChild<CWidget>(GetNode(), "Button_1:Panel_1");
    CPropIcon* icon = host ? new CPropIcon(host, [this](CPropIcon* i) { OnClickProp(i); }, 0) : nullptr;
    (kind == KIND_EQUIPMENT ? m_pEquipIcon : m_pIcon) = icon;
    CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<uint16_t>(offer.m_nTemplateID));
    if (!t) {
        // The row keeps what it showed; the offer cannot be bought from here.
        return;
    }
    CReference<CProp> item = ShownItem(*t);
    if (icon)
        icon->InitByProp(item);
    if (m_pName)
        m_pName->SetString(item->GetPropName());
    SetLabelNumber(m_pPriceLabel, offer.m_nPrice);
    m_nPrice = offer.m_nPrice;
    m_nPriceUnit = offer.m_nPriceUnit;
    bool marked = false;
    if (StorePrices::RecogniseSale(offer.m_fSaleFactor, m_fSale, marked) && m_pDiscount)
        m_pDiscount->SetVisible(marked);
    m_nKind = kind;
    m_nPropID = item->GetID();
    CWidget::ClickListener buy;
    if (kind == KIND_ITEM)
        buy = [this](CWidget* sender) { SallWuping(sender); };
    else if (kind == KIND_EQUIPMENT)
        buy = [this](CWidget* sender) { SallZhuangBei(sender); };
    else
        buy = [this](CWidget* sender) { SallCailiao(sender); };
    BindButton(m_pBuy, std::move(buy));
}

void CStoreItem::OnClickProp(CPropIcon* icon)
{
    CStorePage* page = CStorePage::Inst();
    CWidget* root = GetNode();
    if (!page || !icon || !icon->GetNode() || !root)
        return;
    SPoint at = Add(icon->GetNode()->GetPosition(), root->GetPosition());
    if (root->GetParent())
        at = Add(at, root->GetParent()->GetPosition());
    page->RefreshItemDetails(at, icon->GetProp());
    page->ShowItemDetails();
}

void CStoreItem::SallWuping(CWidget*)
{
    PlayCoinSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const float sale = m_fSale;
    const float ratio = player->GetFullServiceChargeBuff().m_fStoreRatio;
    if (m_nPropID == GOLD_COIN_EXCHANGE_ID) {
        CStore* store = player->GetStoreData();
        const SVip* vip = CFormula::Inst().GetVipkData(player->GetVIPLevel());
        const uint16_t limit = vip ? vip->GoldExchanges : 0;
        if (!store || store->GetGoldCoinExchangeCount() >= limit) {
            WriteNotice("not_enough_buy_count");
            return;
        }
    }
    CC2S_StoreBuySingleproduct request;
    request.m_nTemplateID = m_nPropID;
    request.m_nKind = KIND_ITEM;
    if (m_nPriceUnit == StorePrices::UNIT_MONEY) {
        if (StorePrices::MoneyNeeded(m_nPrice, sale) > player->GetMoney()) {
            WriteNotice("general_info_lack_coin");
            return;
        }
        request.m_nMoney = StorePrices::MoneySent(m_nPrice, sale, ratio);
    } else if (m_nPriceUnit == StorePrices::UNIT_DIAMOND) {
        if (StorePrices::LacksDiamonds(player->GetDiamond(), m_nPrice, sale)) {
            WriteNotice("general_info_lack_dimond");
            return;
        }
        request.m_nDiamond = StorePrices::DiamondsSent(m_nPrice, sale, ratio);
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
    if (!bag || bag->GetSize() < bag->GetUseSize() + 1) {
        WriteNotice("The_package_is_full");
        return;
    }
    if (m_nPriceUnit != StorePrices::UNIT_DIAMOND || player->GetDiamond() < m_nPrice) {
        WriteNotice("general_info_lack_dimond");
        return;
    }
    CC2S_StoreBuySingleproduct request;
    request.m_nTemplateID = m_nPropID;
    request.m_nDiamond = StorePrices::Scaled(m_nPrice, player->GetFullServiceChargeBuff().m_fStoreRatio);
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
    SPoint at = Add(sender->GetPosition(), root->GetPosition());
    if (root->GetParent())
        at = Add(at, root->GetParent()->GetPosition());
    page->SaleCailiaoPage(m_nPropID, m_nPrice, m_fSale, at);
}

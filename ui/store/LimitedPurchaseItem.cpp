/*
 * Fills one sale row from a welfare table entry and the player's purchase records, and sends the
 * purchase request. Refresh keeps the row pointer that OnBuy and OnClickProp read later, so the
 * table entry must stay alive as long as the row can be clicked. The price is the entry's ID and
 * the item is its first reward, in the labels and in the request alike.
 */
#include "ui/store/LimitedPurchaseItem.h"

#include "uikit/SetLabelText.h"
#include "CommonFile/CReference.h"
#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "data/CDictionary.h"
#include "data/SWelfareData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "protocol/ActivityMessages.h"
#include "ui/store/PackageContentsPage.h"

#include <map>
#include <string>

LimitedPurchaseItem::LimitedPurchaseItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void LimitedPurchaseItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pCaption = FindChild<CTextLabel>(root, "Text_2");
    m_pPrice = FindChild<CTextLabel>(root, "Text_4");
    m_pDoublePrice = FindChild<CTextLabel>(root, "Text_4_0");
    m_pPurchases = FindChild<CTextLabel>(root, "Text_1");
    m_pStock = FindChild<CTextLabel>(root, "Text_1_0_0");
    m_pIconHost = FindChild<CWidget>(root, "Button_2");
    BindButton(
        root, "Button_1", [this](CWidget* sender) { OnBuy(sender); }, EClickSound::Play);
}

void LimitedPurchaseItem::Refresh(const SWelfareData* row)
{
    m_pRow = row;
    // A null row leaves the old labels standing but disarms the buy button and the icon, since
    // both handlers check m_pRow.
    if (!row)
        return;
    const uint16_t itemID = row->RewardID[0];
    SetLabelText(m_pCaption, row->Text);
    SetLabelText(m_pPrice, std::to_string(row->ID));
    // Widened before doubling, so an ID above 1073741823 does not overflow 32-bit arithmetic.
    SetLabelText(m_pDoublePrice, std::to_string(2 * static_cast<int64_t>(row->ID)));

    const CPlayer* player = CPlayer::GetMainPlayer();
    const CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    // Reset first, because this object can be refreshed with a different entry: when the new item
    // has no purchase record, the counts of the previous one must not remain.
    m_Commodity = LimitSaleCommodity();
    if (activity) {
        const std::map<int, LimitSaleCommodity> bought = activity->GetBuyCommodity();
        const auto found = bought.find(itemID);
        if (found != bought.end())
            m_Commodity = found->second;
    }
    // With 2 bought by the player and 250 sold on the server, 1 purchase and 750 pieces remain.
    // The casts keep both subtractions in signed 64-bit arithmetic.
    m_nRemainingPurchases = PURCHASES_PER_PLAYER - static_cast<int64_t>(m_Commodity.m_nBuyCount);
    m_nRemainingStock = STOCK - static_cast<int64_t>(m_Commodity.m_nSoldCount);
    const CDictionary& dictionary = CDictionary::Inst();
    if (m_pPurchases)
        m_pPurchases->SetString(dictionary.GetValueByKey("huodong_zhineng_mai")
            + std::to_string(m_nRemainingPurchases) + dictionary.GetValueByKey("huodong_zhineng_mai_cishu"));
    SetLabelText(m_pStock, std::to_string(m_nRemainingStock));

    if (!m_pIconHost)
        return;
    auto* icon = new CPropIcon(
        m_pIconHost, [this](CPropIcon* clicked) { OnClickProp(clicked); },
        CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    CPropTemplate* t = CPropTemplate::GetTemplateByID(itemID);
    // A missing template does not stop the row: it is logged, and the icon is initialised with a
    // null prop.
    if (!t)
        CLogger::Inst().Print("limited sale item %u has no template", static_cast<unsigned>(itemID));
    const CReference<CProp> item(t ? new CProp(t, row->RewardAmount[0]) : nullptr);
    icon->InitByProp(item.GetPtr());
}

void LimitedPurchaseItem::OnBuy(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pRow)
        return;
    CC2S_BuyLimitSale request;
    request.m_nItemID = m_pRow->RewardID[0];
    request.m_nPrice = m_pRow->ID;
    player->Send(request);
}

void LimitedPurchaseItem::OnClickProp(CPropIcon*)
{
    PackageContentsPage* contents = PackageContentsPage::Inst();
    if (!contents || !m_pRow)
        return;
    contents->SetVisible(true);
    contents->Refresh(m_pRow);
}

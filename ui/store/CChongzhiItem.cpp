/*
 * Fills one recharge row and forwards a press on its buy button to the store page. CStorePage
 * clones the template from GetRes, wraps each clone in this class and calls RefreshWuping for
 * every fill. That call stores the tier's numbers, which SallRecharge later passes on with the
 * bonus step.
 */
#include "ui/store/CChongzhiItem.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/SChongZhi.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "ui/store/CStorePage.h"

namespace {

const char* const ROW_LAYOUT = "gongyong/gongyongshangpinkuang/shangpinchushoukuang.csb";
const char* const COIN_SOUND = "music/coin.wav";
// The tier whose buy button stays; the cards (tiers 0 and 1) show their text instead.
constexpr uint16_t BUYABLE_TIER = 2;

} // namespace

CChongzhiItem::CChongzhiItem(CWidget* host, uint8_t)
{
    CreateFromExistWidget(nullptr, host);
}

CWidget* CChongzhiItem::GetRes()
{
    // Loaded on the first call and shared afterwards, so callers must clone it rather than add it
    // to a view.
    static const TRetained<CWidget> s_Template(CUIFrame::GetRes(ROW_LAYOUT, nullptr));
    return s_Template.Get();
}

void CChongzhiItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pAmount = FindChild<CTextLabel>(root, "Text_1");
    m_pPriceLabel = FindChild<CTextLabel>(root, "Text_1_0");
    m_pImage4 = FindChild<CWidget>(root, "Image_4");
    m_pImage2 = FindChild<CWidget>(root, "Image_2");
    m_pBuy = FindChild<CWidget>(root, "Button_3");
    CSoundPlayer::Inst().PreloadEffect(COIN_SOUND);
}

void CChongzhiItem::RefreshWuping(const SChongZhi* tier, int step)
{
    CWidget* root = GetNode();
    if (!tier || !root)
        return;
    if (CWidget* host = FindChild<CWidget>(root, "Button_1:Panel_1"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    CPropTemplate* t = CPropTemplate::GetTemplateByID(tier->Item);
    // An item without a template ends the fill here; labels, stored numbers and button stay as
    // they were.
    if (!t)
        return;
    CReference<CProp> item(t->CreateProp());
    if (m_pIcon)
        m_pIcon->InitByProp(item);
    // No branch shows Image_2, Image_4 or a hidden buy button again, so a reused row must keep
    // getting the same tier. CStorePage ensures this by filling rows in a fixed order.
    const bool card = tier->ID <= 1;
    if (card) {
        SetLabelText(m_pAmount, tier->Name);
        for (const char* name : { "Image_2", "Image_4", "Image_4_0", "Image_4_1" })
            SetShown(root, name, false);
    } else {
        SetLabelNumber(m_pAmount, tier->Amount2);
    }
    SetLabelNumber(m_pPriceLabel, tier->Amount1);
    m_nID = tier->ID;
    m_nPrice = tier->Amount1;
    m_nItemID = item->GetID();
    m_nDiamonds = tier->Amount2;
    if (!card) {
        // Step 3 shows one marker, step 2 the other, and step 1 neither.
        SetShown(root, "Image_4_0", step == 3);
        SetShown(root, "Image_4_1", step == 2);
    }
    BindButton(m_pBuy, [this, step](CWidget* sender) { SallRecharge(sender, step); });
    if (m_pBuy && m_nID != BUYABLE_TIER)
        m_pBuy->SetVisible(false);
}

void CChongzhiItem::SallRecharge(CWidget*, int step)
{
    if (!IsSoundOff())
        CSoundPlayer::Inst().PlayEffect(COIN_SOUND);
    // Tiers 0 and 1 take no bonus: they pass step 1, which leaves the diamonds unmultiplied.
    if (CStorePage* page = CStorePage::Inst())
        page->ShowChongzhiPage(m_nID, m_nPrice, m_nDiamonds, m_nID > 1 ? step : 1);
}

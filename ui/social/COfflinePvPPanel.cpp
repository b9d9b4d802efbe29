/*
 * Runs the arena page: three tab views with their labels and buttons, two pools of ranking rows
 * and one selected row shared by both. OnCreated finds the widgets and builds the history panel.
 * Each time the page is shown, OnSetVisible starts the reputation watch, returns to the first tab
 * and fills it from the model; hiding stops the watch. The buttons for challenges and opponents
 * only send requests, and the lists change when Refresh, RefreshRank or ShowZhuangBei is called
 * with data. A paid shop refresh first passes through a pop-up that shows its price.
 */
#include "ui/social/COfflinePvPPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CShopRefreshPopup.h"
#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/SendShopRefresh.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetShown.h"
#include "uikit/ShopGoodsGrid.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/COfflinePvPShop.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/ShopRules.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ShopMessages.h"
#include "ui/social/ArenaChallenge.h"
#include "ui/social/COfflinePvPHistoryPanel.h"
#include "ui/social/COfflinePvShopItem.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/CRankingPanelItem.h"

#include <algorithm>
#include <string>

namespace {

// The three tables share one order, so a single index picks a tab's view, check box and label: 0
// for the opponents, 1 for the ranking, 2 (TAB_SHOP) for the shop. A change to one table needs the
// same change in the others.
const char* const VIEWS[COfflinePvPPanel::TABS]
    = { "Image_2:ScrollView_2", "Image_2:ScrollView_2_0", "Image_2:ScrollView_2_1" };
const char* const TAB_BOXES[COfflinePvPPanel::TABS]
    = { "Image_2_0:CheckBox_1", "Image_2_0:CheckBox_1_0", "Image_2_0:CheckBox_1_1" };
const char* const LABELS[COfflinePvPPanel::TABS]
    = { "jinritiaozhancishu", "jingjichangpaimingqian3dechengyuan", "dangqianrongyuzhi" };
// Where the item details box sits from the shop icon.
const SPoint DETAILS_OFFSET = { 150.0f, 250.0f };

// The number to update is a label nested inside the caption widget. No widget, or a first child
// that is not a CTextLabel, gives null.
CTextLabel* FirstChildLabel(CWidget* label)
{
    return label ? dynamic_cast<CTextLabel*>(label->GetFirstChild()) : nullptr;
}

} // namespace

// Members are constructed in the order the header declares them, so m_trgReputation exists before
// m_Watch receives its pointer and is destroyed after it. Keep that order in the header.
COfflinePvPPanel::COfflinePvPPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgReputation(this, &COfflinePvPPanel::RefreshReputation)
    , m_Watch({ { PLAYER_EVENT_REPUTATION, &m_trgReputation } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void COfflinePvPPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    if (CWidget* own = FindChild<CWidget>(root, "Image_2_0"))
        m_pOwnRow = new CRankingPanelItem(m_pLoadContext, own, true);
    for (unsigned char i = 0; i < TABS; ++i) {
        m_pViews[i] = FindChild<CScrollView>(root, VIEWS[i]);
        m_pLabels[i] = FindChild<CWidget>(root, LABELS[i]);
        // Matches m_nCurrentTab, which starts at 0.
        SetShown(m_pLabels[i], i == 0);
        m_pTabs[i] = BindCheckBox(
            root, TAB_BOXES[i],
            [this](CCheckBox* sender, ECheckBoxEvent event) { OnSwitchPage(sender, event); },
            EClickSound::Play);
    }
    // Stops before TAB_SHOP, so views 0 and 1 become vertical lists. The shop's view is a grid
    // laid out by cell width and starts with an inner area as large as the view.
    for (unsigned char i = 0; i < TAB_SHOP; ++i)
        if (m_pViews[i])
            m_pViews[i]->SetLayoutType(ELayoutType::Vertical);
    if (CScrollView* grid = m_pViews[TAB_SHOP])
        grid->SetInnerContainerSize(grid->GetContentSize());
    m_pHistory = new COfflinePvPHistoryPanel(m_pLoadContext, root);
    // The handler is captured by value because the press comes long after this function and its
    // arguments are gone.
    const auto bind = [this, root](const char* path, void (COfflinePvPPanel::*handler)(CWidget*)) {
        return BindButton(
            root, path, [this, handler](CWidget* sender) { (this->*handler)(sender); }, EClickSound::Play);
    };
    m_pHistoryButton = bind("Button_3", &COfflinePvPPanel::OnShowHistory);
    m_pWorshipButton = bind("Button_3_0", &COfflinePvPPanel::OnChongbai);
    m_pBuyButton = bind("Button_3_1", &COfflinePvPPanel::OnBuyCount);
    m_pNewOpponentsButton = bind("Button_3_1_0", &COfflinePvPPanel::OnRefreshPvPPlayers);
    m_pShopRefreshButton = bind("Button_3_1_1", &COfflinePvPPanel::OnRefreshShop);
    m_pDetails = ItemDescriptionPopup::Create(FindChild<CWidget>(root, "Image_2"));
}

void COfflinePvPPanel::Show()
{
    // An item's details left open on the last visit would otherwise show again with the page.
    if (m_pDetails)
        m_pDetails->SetVisible(false);
    ShowFullScreen();
    // The ranking is asked for at every opening because OnSetVisible refills only the opponents,
    // the challenge count and the reputation, not m_Ranks.
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CC2S_OfflinePvPRankingList request;
        request.m_nCount = RANKING_LENGTH;
        player->Send(request);
    }
}

void COfflinePvPPanel::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    CPlayer* player = m_Watch.Follow();
    if (!player)
        return;
    m_nCurrentTab = 0;
    for (unsigned char i = 0; i < TABS; ++i) {
        if (m_pTabs[i]) {
            m_pTabs[i]->SetSelected(i == m_nCurrentTab);
            // The current tab's box is disabled so that a second press cannot untick it and leave
            // no tab chosen.
            m_pTabs[i]->SetEnabled(i != m_nCurrentTab);
        }
    }
    // Reads m_nCurrentTab, so it has to come after the reset to 0 above.
    ApplyTabs();
    Refresh(player->GetOfflinePvPPlayers());
    RefreshChallengeCount();
    RefreshReputation();
}

void COfflinePvPPanel::ApplyTabs()
{
    for (unsigned char i = 0; i < TABS; ++i) {
        SetShown(m_pViews[i], i == m_nCurrentTab);
        SetShown(m_pLabels[i], i == m_nCurrentTab);
    }
    // The shop tab swaps the four arena buttons for the one that refreshes the goods.
    const bool shop = m_nCurrentTab == TAB_SHOP;
    for (CWidget* button : { m_pHistoryButton, m_pWorshipButton, m_pBuyButton, m_pNewOpponentsButton })
        SetShown(button, !shop);
    SetShown(m_pShopRefreshButton, shop);
}

void COfflinePvPPanel::OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event)
{
    // Only a tick switches tabs; an untick must not make its box the current one.
    if (event != ECheckBoxEvent::Selected)
        return;
    for (unsigned char i = 0; i < TABS; ++i) {
        if (!m_pTabs[i])
            continue;
        // With tab 0 open, ticking box 2 disables box 2 and makes it current, while boxes 0 and 1
        // are unticked and enabled.
        if (m_pTabs[i] == sender) {
            m_pTabs[i]->SetEnabled(false);
            m_nCurrentTab = i;
        } else {
            m_pTabs[i]->SetSelected(false);
            m_pTabs[i]->SetEnabled(true);
        }
    }
    ApplyTabs();
    // A sender that is none of the tabs leaves m_nCurrentTab as it was. The second test keeps such
    // a call from loading the shop again when the shop tab is already open.
    if (m_nCurrentTab == TAB_SHOP && sender == m_pTabs[TAB_SHOP])
        ShowShop();
}

void COfflinePvPPanel::Refresh(const std::vector<PlayerRankingData>& list)
{
    CRankingPanelItem::FillList(m_Opponents, m_pViews[0], true, list, m_pLoadContext);
}

void COfflinePvPPanel::RefreshRank(unsigned short ownRank, const std::vector<PlayerRankingData>& list)
{
    // Ranking rows are pooled, so after the refill the same row object may stand for another
    // player. Dropping the pointer keeps a later worship from going to someone the player did not
    // tick.
    m_pSelected = nullptr;
    if (m_pOwnRow)
        m_pOwnRow->Refresh(CRankingPanelItem::OwnLine(ownRank));
    CRankingPanelItem::FillList(m_Ranks, m_pViews[1], false, list, m_pLoadContext);
}

void COfflinePvPPanel::RefreshChallengeCount()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(FirstChildLabel(m_pLabels[0]), ArenaChallengesLeft(*player));
}

void COfflinePvPPanel::RefreshReputation()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(FirstChildLabel(m_pLabels[TAB_SHOP]), player->GetReputation());
}

void COfflinePvPPanel::OnItemSelected(CRankingPanelItem* row)
{
    // Stored before the test below, so a row that belongs to neither pool still becomes the one
    // OnChongbai worships, while the ticks on this page stay as they are.
    m_pSelected = row;
    const auto holds = [row](const TRowPool<CRankingPanelItem>& rows) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    if (!holds(m_Opponents) && !holds(m_Ranks))
        return;
    // There is one selection across both tabs: ticking an opponent also unticks the ranking rows,
    // and the other way round.
    for (const TRowPool<CRankingPanelItem>* rows : { &m_Opponents, &m_Ranks })
        for (CRankingPanelItem* other : *rows)
            if (other != row)
                other->UnSelect();
}

void COfflinePvPPanel::OnShowHistory(CWidget*)
{
    if (!m_pHistory)
        return;
    m_pHistory->SetVisible(true);
    // The panel is built once and kept, so its lines are filled anew from the player's records at
    // each opening.
    m_pHistory->Refresh();
}

void COfflinePvPPanel::OnChongbai(CWidget*)
{
    // The board holds the same selection and names the player on the answer.
    CRankingPanel::SendWorship(m_pSelected);
}

void COfflinePvPPanel::OnBuyCount(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_BuyPvPChallengeCount());
}

void COfflinePvPPanel::OnRefreshPvPPlayers(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_RefreshPvPPlayer());
}

void COfflinePvPPanel::ShowShop()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    COfflinePvPShop* shop = player ? player->GetPvPStoreData() : nullptr;
    if (!shop)
        return;
    // Goods already in the model are shown without a request; only an empty list leads to the
    // fetch below.
    if (!shop->GetOffers().empty()) {
        ShowZhuangBei(shop->GetOffers());
        return;
    }
    // The free fetch closes no pop-up when it is answered.
    CloseShopNode();
    SendShopRefresh<CC2S_RefreshOfflinePvPShop>(*player, 0);
}

// goods is this call's own copy, so the model's offers handed over by ShowShop stay unchanged
// whatever the grid does with it.
void COfflinePvPPanel::ShowZhuangBei(std::vector<Commodity> goods)
{
    ShowShopGoods(m_pViews[TAB_SHOP], m_vecShopRows, goods, SHOP_CELL_WIDTH, &COfflinePvShopItem::RefreshZhuangBei,
        "arena shop");
}

CWidget* COfflinePvPPanel::GetPVPShopNode() const
{
    // The pop-up is kept after it is hidden, so a set pointer alone does not mean that it is on
    // screen.
    return m_pRefreshPopup && m_pRefreshPopup->IsShown() ? m_pRefreshPopup->GetNode() : nullptr;
}

void COfflinePvPPanel::CloseShopNode()
{
    if (m_pRefreshPopup)
        m_pRefreshPopup->Hide();
}

// Places and fills the box without showing it; ShowItemDetails does that as a separate step.
void COfflinePvPPanel::RefreshItemDetails(const SPoint& position, CProp* item)
{
    if (!m_pDetails)
        return;
    m_pDetails->PlaceBeside(position, m_pViews[TAB_SHOP], DETAILS_OFFSET);
    m_pDetails->Describe(item);
}

void COfflinePvPPanel::ShowItemDetails()
{
    if (m_pDetails)
        m_pDetails->SetVisible(true);
}

void COfflinePvPPanel::OnRefreshShop(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    COfflinePvPShop* shop = player ? player->GetPvPStoreData() : nullptr;
    if (!shop)
        return;
    // The callback lets RefreshesToday write a new count back into the shop model, so a press can
    // change the model even if the player then closes the pop-up.
    const unsigned int count = ShopRules::RefreshesToday(shop->GetRefreshTimes(), shop->GetLastRefreshTime(),
        [shop](unsigned short n) { shop->ModifyRefreshTime(n); });
    // The price grows by one step per refresh: a count of 0 costs REFRESH_PRICE, a count of 2
    // costs REFRESH_PRICE plus two steps.
    const uint32_t price = REFRESH_PRICE + REFRESH_PRICE_STEP * count;
    if (!m_pRefreshPopup)
        m_pRefreshPopup
            = CShopRefreshPopup::Create(GetNode(), "Text_1_1", [this](CWidget* s) { OnCloseShopNode(s); });
    // The close handler is bound once at creation, but the price differs from one refresh to the
    // next, so it is passed again at every Show.
    if (m_pRefreshPopup)
        m_pRefreshPopup->Show(price, [this](CWidget* s, uint32_t cost) { OnSendRefreshShop(s, cost); });
}

void COfflinePvPPanel::OnSendRefreshShop(CWidget*, uint32_t price)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    // The reputation is read at the confirmation, not when the pop-up opened, since it may have
    // changed in between. The price is the one handed over by the pop-up and is not worked out
    // again.
    SendPaidShopRefresh<CC2S_RefreshOfflinePvPShop>(
        *player, player->GetReputation(), price, "Don't_have_enough_Reputations");
}

void COfflinePvPPanel::OnCloseShopNode(CWidget*)
{
    CloseShopNode();
}

/*
 * Draws the guild shop from the main player's guild model and sends requests for new offers.
 * Opening the page follows the player's contribution event, updates the contribution label and
 * then either draws the offer held or asks the server for one. The paid path runs from the refresh
 * button through a pop-up, which hands the price back to OnSendRefreshShop. Goods in the grid
 * reach the shared details box through RefreshItemDetails and then ShowItemDetails.
 */
#include "ui/social/CConsortiaStore.h"

#include "uikit/BindWidget.h"
#include "uikit/CShopRefreshPopup.h"
#include "uikit/SendShopRefresh.h"
#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/ShopGoodsGrid.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CConsortia.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/ShopRules.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaStoreItem.h"

namespace {

const char* const BASE = "Image_1:Image_10:caisedi";
// Where the details box sits from the touched icon.
const SPoint DETAILS_OFFSET = { 125.0f, 155.0f };

} // namespace

// The watch is given the trigger's address, so m_trgContribution must stay declared before
// m_Watch: members are constructed in declaration order and destroyed in reverse.
CConsortiaStore::CConsortiaStore(ILoadContext* ctx, CSceneNode* parent)
    : m_trgContribution(this, &CConsortiaStore::RefreshContribution)
    , m_Watch({ { PLAYER_EVENT_CONTRIBUTION, &m_trgContribution } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CConsortiaStore::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_10:Button_2", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    CWidget* base = FindChild<CWidget>(root, BASE);
    m_pList = FindChild<CScrollView>(base, "heidi:Image_11:ScrollView_3");
    // The scroll area starts as large as its view, so an empty list has nothing to scroll.
    if (m_pList)
        m_pList->SetInnerContainerSize(m_pList->GetContentSize());
    m_pContribution = FindChild<CTextLabel>(base, "Text_2");
    m_Watch.Follow();
    RefreshContribution();
    BindButton(
        base, "Button_1", [this](CWidget* sender) { RefreshStorePage(sender); }, EClickSound::Play);
    m_pDetails = ItemDescriptionPopup::Create(base);
}

// Only hiding is handled here; following the player again is left to OnShowPage.
void CConsortiaStore::OnSetVisible(bool visible)
{
    if (!visible)
        m_Watch.Stop();
}

void CConsortiaStore::OnShowPage()
{
    GetNode()->SetVisible(true);
    // A new login brings a new main player, whose events start empty.
    m_Watch.Follow();
    RefreshContribution();
    Refresh();
}

void CConsortiaStore::Refresh()
{
    // The details box may still describe a good of the previous listing, so it goes before
    // anything is redrawn.
    if (m_pDetails)
        m_pDetails->SetVisible(false);
    CPlayer* player = CPlayer::GetMainPlayer();
    CConsortia* guild = player ? player->GetConsortia() : nullptr;
    if (!guild)
        return;
    // An offer already in the model is drawn at once, without a request.
    if (!guild->GetShopOffers().empty()) {
        ShowStore(guild->GetShopOffers());
        return;
    }
    // The free fetch's answer closes no pop-up.
    CloseShopNode();
    // The cost of 0 marks this as the free fetch. Nothing is drawn here: the grid waits for the
    // answer.
    SendShopRefresh<CC2S_RefreshConsortiaShop>(*player, 0);
}

void CConsortiaStore::ShowStore(std::vector<Commodity> goods)
{
    ShowShopGoods(m_pList, m_vecRows, goods, CELL_WIDTH, &CConsortiaStoreItem::RefreshWuping, "guild shop");
}

void CConsortiaStore::RefreshContribution()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pContribution, player->GetContribution());
}

CWidget* CConsortiaStore::GetShopNode() const
{
    return m_pRefreshPopup && m_pRefreshPopup->IsShown() ? m_pRefreshPopup->GetNode() : nullptr;
}

void CConsortiaStore::CloseShopNode()
{
    if (m_pRefreshPopup)
        m_pRefreshPopup->Hide();
}

void CConsortiaStore::RefreshItemDetails(const SPoint& position, CProp* item)
{
    if (!m_pDetails)
        return;
    m_pDetails->PlaceBeside(position, m_pList, DETAILS_OFFSET);
    m_pDetails->Describe(item);
}

void CConsortiaStore::ShowItemDetails()
{
    if (m_pDetails)
        m_pDetails->SetVisible(true);
}

void CConsortiaStore::OnCancel(CWidget*)
{
    // The root itself: the contribution trigger stays registered.
    GetNode()->SetVisible(false);
}

void CConsortiaStore::RefreshStorePage(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CConsortia* guild = player ? player->GetConsortia() : nullptr;
    if (!guild)
        return;
    // The callback lets the day's rule write a changed count back into the guild model, so the
    // price below and the model agree.
    const unsigned int count = ShopRules::RefreshesToday(guild->GetShopRefreshTimes(),
        guild->GetShopLastRefreshTime(), [guild](unsigned short n) { guild->ModifyRefreshTime(n); });
    // With a base and a step of 10, the first paid refresh of the day costs 10 + 10 * 0 = 10 and
    // the third 10 + 10 * 2 = 30.
    const uint32_t cost = REFRESH_COST + REFRESH_COST_STEP * count;
    // The pop-up is created once, but Show receives the price and the handler each time, so a
    // reused pop-up does not offer an earlier cost.
    if (!m_pRefreshPopup)
        m_pRefreshPopup = CShopRefreshPopup::Create(GetNode(), "Text_1", [this](CWidget* s) { OnCloseShopNode(s); });
    if (m_pRefreshPopup)
        m_pRefreshPopup->Show(cost, [this](CWidget* s, uint32_t bound) { OnSendRefreshShop(s, bound); });
}

void CConsortiaStore::OnCloseShopNode(CWidget*)
{
    CloseShopNode();
}

void CConsortiaStore::OnSendRefreshShop(CWidget*, uint32_t cost)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    // The cost comes from the pop-up's callback while the contribution is read now, so a balance
    // that changed while the pop-up was open is the one that counts.
    SendPaidShopRefresh<CC2S_RefreshConsortiaShop>(
        *player, player->GetContribution(), cost, "Don't_have_enough_Contributions");
}

/*
 * Runs the store screen: its tabs, the player's currency and level labels, and the refresh,
 * quantity, buy-all and recharge dialogs. Showing the page starts following the player's events,
 * selects the materials tab and calls Refresh, which requests missing offers and fills the view
 * chosen by m_nTab. The rows call back into the page for item details, quantities and recharges.
 * OpenDialog puts up each dialog and keeps one pointer per kind; confirming sends a request, and
 * closing merely hides the dialog.
 */
#include "ui/store/CStorePage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SendShopRefresh.h"
#include "uikit/GridPlacer.h"
#include "uikit/ItemDescriptionPopup.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "uikit/ShopGoodsGrid.h"
#include "CommonFile/CBufFile.h"
#include "CommonFile/ParseCount.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/RechargeBonus.h"
#include "model/CHuoDong.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CStore.h"
#include "model/EPlayerEvent.h"
#include "model/EPlayerInventory.h"
#include "model/Notice.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/PlayerRechargeModel.h"
#include "protocol/RechargeTag.h"
#include "protocol/SendWithPayload.h"
#include "protocol/ShopMessages.h"
#include "ui/home/CVip.h"
#include "ui/store/CChongzhiItem.h"
#include "ui/store/CStoreItem.h"
#include "model/StorePrices.h"

#include <climits>
#include <string>
#include <utility>

namespace {

const char* const LAYOUT = "shangcheng/shangcheng.csb";
const char* const REFRESH_LAYOUT = "shangcheng/shuaxinshangpin.csb";
const char* const QUANTITY_LAYOUT = "shangcheng/goumaibilie.csb";
const char* const BUY_ALL_LAYOUT = "shangcheng/goumaishangpin.csb";
const char* const RECHARGE_LAYOUT = "xitongchongzhi/chongzhijiemian.csb";
const char* const GRID = "Image_3:Image_3_0:Image_6";
// Indexed by tab number, like m_pViews, m_pTabs and the tags of the tab check boxes, so the order
// must follow the TAB_ constants.
const char* const VIEWS[CStorePage::TAB_COUNT]
    = { "ScrollView_1", "ScrollView_2", "ScrollView_3", "ScrollView_3_0" };
const char* const QUANTITY_FIELD = "Panel_2:Image_1:TextField_1";
constexpr SGridCell RECHARGE_CELL = { CStorePage::CELL_WIDTH, 240.0f, CStorePage::CELL_X, 150.0f };
// The item details' box from the touched icon, and the quantity dialog's box.
constexpr SPoint DETAILS_OFFSET = { 400.0f, 500.0f };
constexpr SPoint QUANTITY_OFFSET = { 200.0f, 65.0f };
constexpr int MAX_QUANTITY = 100;

struct SConfirmationPaths
{
    const char* Close;
    const char* Cancel;
    const char* Confirm;
};

// A confirmation dialog: its close and cancel buttons run close, its confirm button
// confirm, each with the click sound.
void BindConfirmation(
    CWidget* dialog, const SConfirmationPaths& paths, CWidget::ClickListener close, CWidget::ClickListener confirm)
{
    // The first binding copies the close listener and the second moves it away; another use of it
    // must go before the move.
    BindButton(dialog, paths.Close, close, EClickSound::Play);
    BindButton(dialog, paths.Cancel, std::move(close), EClickSound::Play);
    BindButton(dialog, paths.Confirm, std::move(confirm), EClickSound::Play);
}

} // namespace

// Each trigger ties one player event to the method that redraws one label. The page starts hidden
// and follows no player until OnSetVisible is called with true.
CStorePage::CStorePage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgDiamond(this, &CStorePage::RefreshDiamon)
    , m_trgMoney(this, &CStorePage::RefreshMoney)
    , m_trgLevel(this, &CStorePage::RefreshLevel)
    , m_Watch({ { PLAYER_EVENT_DIAMOND, &m_trgDiamond }, { PLAYER_EVENT_MONEY, &m_trgMoney },
          { PLAYER_EVENT_LEVEL, &m_trgLevel } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CStorePage::OnCreated()
{
    // The tiers are read once, here. Their order then stays fixed, which the reused recharge rows
    // rely on.
    ShuaChongZhi();
    CWidget* root = GetNode();
    m_pFigure = FindChild<CWidget>(root, "Image_1_1:Panel_1");
    m_pHead = FindChild<CWidget>(root, "Image_3:caisedi:juesekuang:Image_21");
    m_pDiamond = FindChild<CTextLabel>(root, "Image_1:Text_8");
    m_pMoney = FindChild<CTextLabel>(root, "Image_1_0:Text_9");
    m_pLevel = FindChild<CTextLabel>(root, "Image_1_1:Text_10_0");
    // OnShowVIP plays the click sound itself, so this binding does not ask for one.
    BindButton(root, "Image_1_1:Button_22", [this](CWidget* sender) { OnShowVIP(sender); });
    CWidget* grid = FindChild<CWidget>(root, GRID);
    for (int i = 0; i < TAB_COUNT; ++i) {
        m_pViews[i] = FindChild<CScrollView>(grid, VIEWS[i]);
        if (m_pViews[i])
            m_pViews[i]->SetInnerContainerSize(m_pViews[i]->GetContentSize());
    }
    BindButton(
        root, "Button_17", [this](CWidget* sender) { SaleAllPage(sender); }, EClickSound::Play);
    BindButton(root, "Button_17_0", [this](CWidget* sender) { RefreshStorePage(sender); });
    CSceneNode* tabs = FindChild<CSceneNode>(root, "Image_3");
    for (int i = 0; i < TAB_COUNT; ++i) {
        // The tag of a check box is its tab number, which OnSwitchPage reads back. A missing box,
        // or a child of another type, leaves a null that the loops skip.
        m_pTabs[i] = tabs ? dynamic_cast<CCheckBox*>(tabs->GetChildByTag(i)) : nullptr;
        if (m_pTabs[i])
            m_pTabs[i]->AddEventListener([this](CCheckBox* box, ECheckBoxEvent e) { OnSwitchPage(box, e); });
    }
    m_pDetails = ItemDescriptionPopup::Create(grid);
    BindButton(root, "Button_1_0", [this](CWidget* sender) { OnShowVIP(sender); });
}

void CStorePage::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    // Follow supplies the player to show; without one the page keeps its earlier contents.
    CPlayer* player = m_Watch.Follow();
    if (!player)
        return;
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(player->GetWorkID());
    if (m_pHead)
        m_pHead->RemoveAllChildren();
    PlaceClone(m_pFigure, work ? work->Texts[10].c_str() : nullptr, m_pLoadContext);
    // Draws the labels at once instead of waiting for the next event.
    RefreshDiamon();
    RefreshMoney();
    RefreshLevel();
    // Must be set before Refresh, which picks the view to fill from it.
    m_nTab = TAB_MATERIALS;
    for (int i = 0; i < TAB_COUNT; ++i) {
        if (!m_pTabs[i])
            continue;
        m_pTabs[i]->SetSelected(i == TAB_MATERIALS);
        // The selected box takes no touches, so a second tap cannot deselect it and leave no tab
        // chosen.
        m_pTabs[i]->SetTouchEnabled(i != TAB_MATERIALS);
    }
    Refresh();
    // Only the check box is hidden; Refresh still handles the recharge tab.
    SetShown(m_pTabs[TAB_RECHARGE], false);
}

void CStorePage::SetViewsVisible(int shown)
{
    // A value matching no tab, such as the -1 passed by Refresh, hides every view.
    for (int i = 0; i < TAB_COUNT; ++i)
        SetShown(m_pViews[i], i == shown);
}

// The first flag governs the buy-all and refresh buttons, the second the lower VIP button. Items
// and equipment use true and false, recharge the reverse, and materials show neither group.
void CStorePage::SetBuyButtons(bool buy, bool vip)
{
    CWidget* root = GetNode();
    for (const char* name : { "Button_17", "Button_17_0" })
        SetShown(root, name, buy);
    SetShown(root, "Button_1_0", vip);
}

void CStorePage::Refresh()
{
    // The popup may describe an item from a row that is about to be refilled.
    if (m_pDetails)
        m_pDetails->SetVisible(false);
    CPlayer* player = CPlayer::GetMainPlayer();
    CStore* store = player ? player->GetStoreData() : nullptr;
    if (!store)
        return;
    // One empty list is enough to ask for new offers: filled goods with no equipment still send
    // the request.
    if (store->GetGoodsOffers().empty() || store->GetEquipmentOffers().empty()) {
        m_pRefreshNode = nullptr;
        for (int i : { TAB_ITEMS, TAB_EQUIPMENT })
            SetShown(m_pViews[i], false);
        CC2S_RefreshShop request;
        request.m_nClientTime = GetLocalTime();
        // The answer is not waited for. The code below goes on with the offers in hand, so the
        // page needs another Refresh once the store has been filled.
        SendShopRefresh(*player, 0, request);
    }
    // Materials are not part of the server request above: the store object is told to renew them
    // when their number is off, before the materials branch reads them.
    if (store->GetMaterialOffers().size() != MATERIAL_OFFERS)
        store->RefreshCailiao();
    // Each known tab keeps one order: hide all views, fill its own, show it, then set the buttons.
    // An unknown tab number changes none of these.
    switch (m_nTab) {
    case TAB_ITEMS:
        SetViewsVisible(-1);
        ShowStore(store->GetGoodsOffers());
        SetViewsVisible(TAB_ITEMS);
        SetBuyButtons(true, false);
        break;
    case TAB_EQUIPMENT:
        SetViewsVisible(-1);
        ShowStore2(store->GetEquipmentOffers());
        SetViewsVisible(TAB_EQUIPMENT);
        SetBuyButtons(true, false);
        break;
    case TAB_RECHARGE: {
        SetViewsVisible(-1);
        // The step is the bonus multiplier; it travels through the row and the recharge dialog
        // into the final request.
        ShowChongZhi(m_vecChongzhi, RechargeBonusStep(*player));
        SetViewsVisible(TAB_RECHARGE);
        SetBuyButtons(false, true);
        break;
    }
    case TAB_MATERIALS:
        SetViewsVisible(-1);
        ShowCailiao(store->GetMaterialOffers());
        SetViewsVisible(TAB_MATERIALS);
        SetBuyButtons(false, false);
        break;
    default:
        break;
    }
}

void CStorePage::OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event)
{
    PlayClickSound();
    // Other events, such as a deselection, play the sound but change no tab.
    if (event != ECheckBoxEvent::Selected || !sender)
        return;
    m_nTab = static_cast<uint8_t>(sender->GetTag());
    Refresh();
    // Makes the check boxes act as a radio group: the chosen one stops taking touches, and the
    // others are deselected and can be tapped again.
    for (CCheckBox* box : m_pTabs) {
        if (!box)
            continue;
        if (box == sender) {
            box->SetTouchEnabled(false);
        } else {
            box->SetSelected(false);
            box->SetTouchEnabled(true);
        }
    }
}

void CStorePage::ShowGrid(int tab, const std::vector<Commodity>& offers)
{
    // Picks the row method for the tab; whatever is neither items nor equipment is filled as
    // material. Each tab has its own row list, so a reused row keeps its kind and its buying
    // method.
    void (CStoreItem::*fill)(Commodity) = tab == TAB_ITEMS ? &CStoreItem::RefreshWuping
        : tab == TAB_EQUIPMENT                             ? &CStoreItem::RefreshZhuangbei
                                                           : &CStoreItem::RefreshCailiao;
    ShowShopGoods(m_pViews[tab], m_vecRows[tab], offers, CELL_WIDTH, fill, "store");
}

void CStorePage::ShowStore(std::vector<Commodity> offers)
{
    ShowGrid(TAB_ITEMS, offers);
}

void CStorePage::ShowStore2(std::vector<Commodity> offers)
{
    ShowGrid(TAB_EQUIPMENT, offers);
}

void CStorePage::ShowCailiao(std::vector<Commodity> offers)
{
    ShowGrid(TAB_MATERIALS, offers);
}

// Runs both from its trigger and directly when the page opens. It reads the main player afresh
// each time, and without one the label keeps its old number.
void CStorePage::RefreshDiamon()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pDiamond, static_cast<int>(player->GetDiamond()));
}

void CStorePage::RefreshMoney()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pMoney, static_cast<int>(player->GetMoney()));
}

void CStorePage::RefreshLevel()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pLevel, player->GetLevel());
}

void CStorePage::OnShowVIP(CWidget*)
{
    PlayClickSound();
    if (CVip* vip = CVip::Inst())
        vip->ShowFullScreen();
}

void CStorePage::RefreshItemDetails(const SPoint& at, CProp* prop)
{
    if (!m_pDetails || !prop)
        return;
    // Measured against the items view whichever tab the icon is on. This fills the popup without
    // showing it; the caller follows with ShowItemDetails.
    m_pDetails->PlaceBeside(at, m_pViews[TAB_ITEMS], DETAILS_OFFSET);
    m_pDetails->Describe(prop);
}

void CStorePage::ShowItemDetails()
{
    if (m_pDetails)
        m_pDetails->SetVisible(true);
}

void CStorePage::OnHideItemDetails(CWidget* sender)
{
    if (m_pDetails)
        m_pDetails->OnHideItemDetails(sender);
}

// The second parameter is a reference to the page's own pointer, so the old dialog is removed and
// the new one recorded in the same member. A fresh copy of the layout is loaded each time, which
// is why callers bind the buttons after every opening. If loading fails the member becomes null
// and callers stop.
CWidget* CStorePage::OpenDialog(const char* layout, CWidget*& current)
{
    // One dialog of a kind at a time: the one opened before leaves the tree.
    if (current)
        current->RemoveFromParent();
    current = CUIFrame::GetRes(layout, nullptr);
    if (current && GetNode())
        GetNode()->AddChild(current);
    return current;
}

void CStorePage::HideDialog(CWidget* dialog)
{
    // The dialog stays in the tree and its pointer stays set until the next one of its kind opens.
    SetShown(dialog, false);
}

void CStorePage::RefreshStorePage(CWidget*)
{
    PlayClickSound();
    CWidget* dialog = OpenDialog(REFRESH_LAYOUT, m_pRefreshNode);
    if (!dialog)
        return;
    // The confirm button does not close the dialog; RefreshStoreNodeClosePage does that for
    // callers that have no button to pass.
    BindConfirmation(dialog, { "Image_9:Button_3", "Image_9:Image_4:Button_1", "Image_9:Image_4:Button_2" },
        [this](CWidget* sender) { OnpRefreshStoreNodeClose(sender); },
        [this](CWidget* sender) { RefreshWupingOrZhuangbei(sender); });
}

void CStorePage::OnpRefreshStoreNodeClose(CWidget*)
{
    HideDialog(m_pRefreshNode);
}

void CStorePage::RefreshStoreNodeClosePage()
{
    HideDialog(m_pRefreshNode);
}

void CStorePage::RefreshWupingOrZhuangbei(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CC2S_RefreshShop request;
    request.m_nClientTime = GetLocalTime();
    // The diamonds held, the cost and the notice are handed over together, so the funds check is
    // left to the helper.
    SendPaidShopRefresh(*player, player->GetDiamond(), PAID_REFRESH_COST, "general_info_lack_dimond", request);
}

void CStorePage::SaleCailiaoPage(uint16_t templateId, uint32_t price, float sale, const SPoint& at)
{
    CWidget* dialog = OpenDialog(QUANTITY_LAYOUT, m_pSaleNode);
    if (!dialog)
        return;
    // Kept for QuantityDiamonds. The confirm button uses its own copies of the same three values.
    m_QuantityOffer = { templateId, price, sale };
    // Carries the button's position from the list to the space of the details popup's parent, then
    // shifts it by the dialog offset. With the button at (300, 150), the view at (10, 20), and
    // both parents at (300, 200), the sums give (610, 370), then (310, 170), and finally (110,
    // 105).
    SPoint pos = at;
    if (CScrollView* view = m_pViews[TAB_ITEMS]) {
        pos = pos + view->GetPosition();
        if (const CSceneNode* above = view->GetParent())
            pos = pos + above->GetPosition();
    }
    if (const CSceneNode* below = m_pDetails ? m_pDetails->GetNode()->GetParent() : nullptr)
        pos = pos - below->GetPosition();
    pos = pos - QUANTITY_OFFSET;
    // Only the first child is moved; the dialog around it stays in place.
    if (!dialog->GetChildren().empty())
        dialog->GetChildren().front()->SetPosition(pos);
    BindButton(
        dialog, "Panel_2:Button_2", [this](CWidget* sender) { OnSaleNodeClose(sender); }, EClickSound::Play);
    // The dialog itself is bound too, so pressing it outside its buttons also closes it.
    BindButton(
        dialog, [this](CWidget* sender) { OnSaleNodeClose(sender); }, EClickSound::Play);
    // Template, price and sale are captured by value, so refilling the row while the dialog is
    // open does not change what is bought.
    BindButton(
        dialog, "Panel_2:Button_2_0",
        [this, templateId, price, sale](CWidget* sender) { OnSaleOK(sender, templateId, price, sale); },
        EClickSound::Play);
    BindButton(
        dialog, "Panel_2:Button_1", [this](CWidget* sender) { OnAdd(sender); }, EClickSound::Play);
    BindButton(
        dialog, "Panel_2:Button_1_0", [this](CWidget* sender) { OnSub(sender); }, EClickSound::Play);
}

// Gives the notice itself when the text is no count, so callers just return. The output is written
// only on success, and checking the range is left to the callers.
bool CStorePage::ReadQuantity(int& quantity)
{
    CTextField* field = GetQuantityField();
    const std::string text = field ? field->GetString() : std::string();
    if (!IsCount(text)) {
        WriteNotice("store_sale_number");
        return false;
    }
    // A count too large for an int reads as the largest one: out of range all the same.
    quantity = static_cast<int>(ParseCount(text, 1, INT_MAX).value_or(INT_MAX));
    return true;
}

void CStorePage::OnAdd(CWidget*)
{
    int q = 0;
    // A quantity of 99 goes up to 100, while 100 stays as it is, without a notice.
    if (!ReadQuantity(q) || q < 1 || q > MAX_QUANTITY - 1)
        return;
    if (CTextField* field = GetQuantityField())
        field->SetString(std::to_string(q + 1));
}

void CStorePage::OnSub(CWidget*)
{
    int q = 0;
    // Has its own range test because the new value is one lower, where OnAdd guards one higher.
    if (!ReadQuantity(q) || !boBetweenOne_HundredSub(q))
        return;
    if (CTextField* field = GetQuantityField())
        field->SetString(std::to_string(q - 1));
}

void CStorePage::OnSaleOK(CWidget*, uint16_t templateId, uint32_t price, float sale)
{
    int q = 0;
    // The field is read again because the player can type into it, so the limits kept by OnAdd and
    // OnSub prove nothing here.
    if (!ReadQuantity(q))
        return;
    if (!boBetweenOne_Hundred(q)) {
        WriteNotice("store_sale_number");
        return;
    }
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint32_t quantity = static_cast<uint32_t>(q);
    // The check leaves out the server-wide ratio, which QuantityDiamondsOf applies to the amount
    // sent, as with single items.
    if (StorePrices::LacksDiamondsFor(player->GetDiamond(), quantity, price, sale)) {
        WriteNotice("general_info_lack_dimond");
        return;
    }
    CC2S_StoreBuyCailiao request;
    request.m_nTemplateID = templateId;
    request.m_nDiamond = QuantityDiamondsOf(quantity, price, sale);
    // The narrowing to 16 bits relies on the range check above.
    request.m_nCount = static_cast<uint16_t>(quantity);
    player->Send(request);
}

CTextField* CStorePage::GetQuantityField() const
{
    // Looked up on every call because each opening replaces the dialog; a stored field pointer
    // would outlive its dialog.
    return m_pSaleNode ? FindChild<CTextField>(m_pSaleNode, QUANTITY_FIELD) : nullptr;
}

uint32_t CStorePage::QuantityDiamonds(uint32_t quantity) const
{
    // Prices a quantity of the offer for which the dialog was last opened.
    return QuantityDiamondsOf(quantity, m_QuantityOffer.Price, m_QuantityOffer.Sale);
}

uint32_t CStorePage::QuantityDiamondsOf(uint32_t quantity, uint32_t price, float sale)
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    // Without a player the ratio is 1, which leaves the price unscaled.
    const float ratio = player ? player->GetFullServiceChargeBuff().m_fStoreRatio : 1.0f;
    return StorePrices::QuantityDiamondsSent(quantity, price, sale, ratio);
}

void CStorePage::OnSaleNodeClose(CWidget*)
{
    HideDialog(m_pSaleNode);
}

void CStorePage::OnSaleHide()
{
    HideDialog(m_pSaleNode);
}

void CStorePage::SaleAllPage(CWidget*)
{
    CWidget* dialog = OpenDialog(BUY_ALL_LAYOUT, m_pSaleAllNode);
    if (!dialog)
        return;
    // The dialog is only a question: the totals are worked out when it is confirmed, from the tab
    // and offers of that moment.
    BindConfirmation(dialog, { "Image_11:Button_3", "Image_11:Image_6:Button_1", "Image_11:Image_6:Button_2" },
        [this](CWidget* sender) { OnpSaleNodeClose(sender); },
        [this](CWidget* sender) { SaleAllWupingOrZhuangBei(sender); });
}

void CStorePage::OnpSaleNodeClose(CWidget*)
{
    HideDialog(m_pSaleAllNode);
}

void CStorePage::SaleAllPageClosePage()
{
    HideDialog(m_pSaleAllNode);
}

void CStorePage::SaleAllWupingOrZhuangBei(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CStore* store = player ? player->GetStoreData() : nullptr;
    if (!store)
        return;
    // Both tabs fill the same totals. Every check works on the unscaled sums, and the ratio comes
    // in only when the request is built.
    StorePrices::STotals totals;
    if (m_nTab == TAB_ITEMS) {
        const std::vector<Commodity>& offers = store->GetGoodsOffers();
        totals = StorePrices::SumOffers(offers);
        const SVip* vip = CFormula::Inst().GetVipkData(player->GetVIPLevel());
        // Once the exchange limit is reached, its offer is taken out of the totals, so its price
        // neither blocks the purchase nor is sent. With a limit of 2, a count of 1 keeps it and a
        // count of 2 drops it; no VIP row means a limit of 0.
        if (store->GetGoldCoinExchangeCount() >= (vip ? vip->GoldExchanges : 0))
            StorePrices::LeaveOut(totals, offers, CStoreItem::GOLD_COIN_EXCHANGE_ID);
        if (player->GetMoney() < totals.money) {
            WriteNotice("general_info_lack_coin");
            return;
        }
        if (player->GetDiamond() < totals.diamonds) {
            WriteNotice("general_info_lack_dimond");
            return;
        }
    } else if (m_nTab == TAB_EQUIPMENT) {
        const std::vector<Commodity>& offers = store->GetEquipmentOffers();
        CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
        // The whole list must fit: with 50 slots and 45 in use, 5 offers pass and 6 are refused.
        if (!bag || bag->GetSize() < bag->GetUseSize() + offers.size()) {
            WriteNotice("The_package_is_full");
            return;
        }
        totals = StorePrices::SumOffers(offers);
        if (player->GetMoney() < totals.money || player->GetDiamond() < totals.diamonds) {
            WriteNotice("general_info_lack_dimond");
            return;
        }
    } else {
        // The other tabs have no buy-all, and Refresh hides the button there.
        return;
    }
    const float ratio = player->GetFullServiceChargeBuff().m_fStoreRatio;
    CC2S_StoreBuyAll request;
    request.m_nMoney = StorePrices::Scaled(totals.money, ratio);
    request.m_nDiamond = StorePrices::Scaled(totals.diamonds, ratio);
    // The tab number goes to the server as it is, so renumbering the tabs would change the
    // message.
    request.m_nPage = m_nTab;
    player->Send(request);
}

std::vector<const SChongZhi*> CStorePage::RechargeTiers()
{
    // A table shorter than six rows lists the rows it has.
    std::vector<const SChongZhi*> tiers;
    // Missing rows are skipped, so a position in the result need not equal the table index; later
    // code goes by the tier's own ID. The pointers refer to CFormula's table and are not owned by
    // the page.
    for (unsigned short i = 0; i < RECHARGE_TIERS; ++i)
        if (const SChongZhi* tier = CFormula::Inst().GetChongzhiData(i))
            tiers.push_back(tier);
    return tiers;
}

void CStorePage::ShuaChongZhi()
{
    m_vecChongzhi = RechargeTiers();
}

void CStorePage::ShowChongZhi(std::vector<const SChongZhi*> tiers, int step)
{
    CScrollView* view = m_pViews[TAB_RECHARGE];
    CWidget* templ = CChongzhiItem::GetRes();
    if (!view || !templ)
        return;
    for (size_t i = 0; i < tiers.size(); ++i) {
        // Rows are added only at the end, when the index reaches the list's size, and are reused
        // afterwards. Six tiers on a first call make six rows, and a later call with six makes
        // none.
        if (i == m_vecRechargeRows.size()) {
            CWidget* clone = templ->CloneWidget();
            view->AddChild(clone);
            m_vecRechargeRows.push_back(new CChongzhiItem(clone, 1));
        }
        m_vecRechargeRows[i]->RefreshWuping(tiers[i], step);
        m_vecRechargeRows[i]->GetNode()->SetVisible(true);
    }
    // Surplus rows are hidden rather than destroyed, so a longer list can use them again.
    for (size_t i = tiers.size(); i < m_vecRechargeRows.size(); ++i)
        m_vecRechargeRows[i]->GetNode()->SetVisible(false);
    // The grid is laid out for the number of tiers shown, so hidden rows take up no cells.
    const GridPlacer placer(*view, RECHARGE_CELL, tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i)
        m_vecRechargeRows[i]->GetNode()->SetPosition(placer.At(i));
}

void CStorePage::ShowChongzhiPage(uint16_t tierId, uint16_t price, uint32_t diamonds, int step)
{
    CWidget* dialog = OpenDialog(RECHARGE_LAYOUT, m_pChongzhiNode);
    if (!dialog)
        return;
    BindButton(dialog, "Image_6:Button_1", [this](CWidget* sender) { OnHideChongzhi(sender); });
    SetLabelText(dialog, "Image_6:Text_1_0", "RMB " + std::to_string(static_cast<int16_t>(price)));
    // The four numbers are copied into the listener, so the dialog keeps asking for its own tier
    // even if the row is refilled.
    BindButton(dialog, "Image_6:Button_1_0", [this, tierId, price, diamonds, step](CWidget* sender) {
        OnChongzhiRequest(sender, tierId, price, diamonds, step);
    });
}

void CStorePage::OnHideChongzhi(CWidget*)
{
    HideDialog(m_pChongzhiNode);
}

void CStorePage::OnChongzhiRequest(CWidget*, uint16_t tierId, uint16_t price, uint32_t diamonds, int step)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    std::string tag;
    std::string error;
    // Read before anything is built, so a failure leaves no half-made request. It is reported only
    // in the log, with no notice to the player.
    if (!ReadRechargeTag(tag, error)) {
        // Checked at start; a value stored since then sends nothing.
        CLogger::Inst().Print("recharge not sent: %s", error.c_str());
        return;
    }
    CC2S_PlayerRecharge request;
    // Tier and price go into both the request and the payload; change them together so that the
    // two agree.
    request.m_nTierID = tierId;
    request.m_nPrice = price;
    PlayerRechargeModel model;
    model.m_strTag = tag;
    model.m_nTierID = tierId;
    model.m_nPrice = price;
    // The step must be at least 1. A tier of 300 diamonds at step 2 gives 600 with bonus step 1,
    // and step 1 gives 300 with bonus step 0; a step of 0 would wrap the bonus step to 255.
    model.m_nDiamonds = static_cast<int32_t>(diamonds * static_cast<uint32_t>(step));
    model.m_nBonusStep = static_cast<uint8_t>(step - 1);
    model.m_nFlag = 1;
    model.m_strTime = std::to_string(GetLocalTime());
    CBufFile payload;
    model.ToBuf(payload);
    // The record's length counts the payload; both leave in the frame's one write.
    SendWithPayload(*player, request, payload);
}

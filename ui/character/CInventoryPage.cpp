/*
 * Draws one bag of the main player as a sorted item grid and keeps it in step with item events.
 * Refresh rebuilds the grid from the bag, while OnPropEvent tries the cheaper way: refilling one
 * icon, or letting RefreshItem take out or insert a single item. That way relies on the grid being
 * in ShownBefore order, so m_bUnsorted sends RefreshItem back to a full Refresh. Events are
 * followed while the page is visible and ignored while m_bWaitBatchSell is set; showing the page
 * and OnAnswerBatchSell both catch up with a full redraw.
 */
#include "ui/character/CInventoryPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CLogger.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CExtendInventoryPanel.h"
#include "ui/character/CGemComposePanel.h"
#include "ui/character/CInventoryBatchSell.h"
#include "ui/character/CInventoryFilter.h"
#include "ui/character/CPropInfoDialog.h"
#include "ui/pets/CPetAdvanceBookPanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const LAYOUT = "beibao/beibaozhumianban.csb";
const char* const TAB_PATHS[CInventoryPage::TABS] = { "Image_3:CheckBox_1", "Image_3:CheckBox_1_0" };

// Whether the equipment tab's filter lets the item through.
bool PassesFilter(const CProp* item, uint8_t filter)
{
    // Filter 1 lets through equipment of type 4, filter 10 that of type 13.
    if (filter >= CInventoryPage::FILTER_FIRST_TYPE && filter <= CInventoryPage::FILTER_LAST_TYPE)
        return item->IsEquip() && item->GetType() == filter + 3u;
    // Filter 11 means quality 0 and filter 16 quality 5; the item's type plays no part here.
    if (filter >= CInventoryPage::FILTER_FIRST_QUALITY && filter <= CInventoryPage::FILTER_LAST_QUALITY)
        return item->GetQuality() == filter - CInventoryPage::FILTER_FIRST_QUALITY;
    return true;
}

// Quality, then level, highest first; then the template id, lowest first.
bool ShownBefore(const CProp* a, const CProp* b)
{
    // Two items with equal keys give false both ways, as std::sort requires of its comparison; a
    // "not less" test here would break it.
    if (a->GetQuality() != b->GetQuality())
        return a->GetQuality() > b->GetQuality();
    if (a->GetLevel() != b->GetLevel())
        return a->GetLevel() > b->GetLevel();
    return a->GetID() < b->GetID();
}

} // namespace

CInventoryPage::CInventoryPage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgProp(this, &CInventoryPage::OnPropEvent)
    , m_Watch({ { PLAYER_EVENT_PROP_CHANGED, &m_trgProp } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CInventoryPage::OnCreated()
{
    CWidget* root = GetNode();
    for (int i = 0; i < TABS; ++i) {
        // The handler does not use i: OnSwitchPage reads the tab from the box's tag, so the tags
        // in the layout must be 0 for goods and 1 for equipment.
        m_pTabs[i] = BindCheckBox(
            root, TAB_PATHS[i], [this](CCheckBox* box, ECheckBoxEvent event) { OnSwitchPage(box, event); },
            EClickSound::Play);
        if (m_pTabs[i]) {
            m_pTabs[i]->SetSelected(i == m_nCurTab);
            // The current tab's box takes no touches, so a second tap cannot deselect it and leave
            // no tab chosen.
            m_pTabs[i]->SetTouchEnabled(i != m_nCurTab);
        }
    }
    m_pSize = FindChild<CTextLabel>(root, "Image_7:Text_1");
    CScrollView* grid = FindChild<CScrollView>(root, "Image_3:ScrollView_1");
    if (grid)
        grid->SetInnerContainerSize(grid->GetContentSize());
    SetScrollView(grid);

    m_pBatchSell = new CInventoryBatchSell(m_pLoadContext, this);
    m_pBatchSell->SetVisible(false);
    m_pFilter = new CInventoryFilter(m_pLoadContext, this);
    m_pFilter->SetVisible(false);
    m_pExtend = new CExtendInventoryPanel(m_pLoadContext, root);

    BindTouch(
        root, "Button_2", [this](CWidget* w, ETouchPhase phase) { OnShowBatchSell(w, phase); },
        EClickSound::Play);
    BindTouch(
        root, "Button_2_0", [this](CWidget* w, ETouchPhase phase) { OnShowFilter(w, phase); },
        EClickSound::Play);
    BindButton(
        root, "Image_3:Button_1", [this](CWidget* w) { OnShowExtend(w); }, EClickSound::Play);
}

void CInventoryPage::OnSetVisible(bool visible)
{
    // Nothing is followed while the page is hidden, so the grid may be out of date by the next
    // showing; the full Refresh below makes up for it.
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    Refresh();
    m_Watch.Follow();
}

void CInventoryPage::RefreshInventorySize()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
    if (bag && m_pSize)
        m_pSize->SetString(std::to_string(bag->GetSize()));
}

void CInventoryPage::Refresh()
{
    RefreshInventorySize();
    CPlayer* player = CPlayer::GetMainPlayer();
    // The tab number doubles as the inventory id, here and in OnPropEvent, so the TAB_ constants
    // must keep the values of EPlayerInventory.
    CInventory* bag = player ? player->GetInventory(static_cast<EPlayerInventory>(m_nCurTab)) : nullptr;
    std::vector<CProp*> items;
    if (bag)
        for (const CReference<CProp>& slot : bag->GetAllProps())
            if (slot && (m_nCurTab == TAB_GOODS || PassesFilter(slot, m_nFilterType)))
                items.push_back(slot);
    // Without a player or bag the list is empty, and ShowProps still runs so that old items do not
    // stay on screen.
    std::sort(items.begin(), items.end(), ShownBefore);
    ShowProps(items);
    m_bUnsorted = false;
}

void CInventoryPage::SetFilterType(uint8_t filter)
{
    if (filter == m_nFilterType)
        return;
    // The choice is kept when tabs change, but only the equipment tab applies it.
    m_nFilterType = filter;
    Refresh();
}

void CInventoryPage::BatchSell(uint8_t quality)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CC2S_BatchSellProp request;
    request.m_nQuality = quality;
    // Waiting only for an answer to a request that went out.
    if (player && player->Send(request))
        m_bWaitBatchSell = true;
    else
        CLogger::Inst().Print(
            "inventory: batch sale of quality %u not sent: no connection", static_cast<unsigned>(quality));
}

void CInventoryPage::OnAnswerBatchSell()
{
    // The pieces sold meanwhile raised events that OnPropEvent dropped; one redraw now covers them
    // all.
    m_bWaitBatchSell = false;
    Refresh();
    if (m_pBatchSell)
        m_pBatchSell->Refresh();
}

void CInventoryPage::ResetBatchSell()
{
    m_bWaitBatchSell = false;
}

void CInventoryPage::OnPropEvent(SPropChangeEvent* event)
{
    CProp* item = event ? event->m_pProp : nullptr;
    if (!item || !GetNode()->IsVisible() || m_bWaitBatchSell || item->GetPlayerInventoryID() != m_nCurTab)
        return;
    if (event->m_nKind != PROP_CHANGE_CHANGED) {
        RefreshItem(item);
        return;
    }
    // A count or level changed: its icon is filled again where it stands, unsorted.
    const std::vector<CPropIcon*>& icons = GetIcons();
    // Only the first GetShownCount() icons count as the grid, so this bound is used and not the
    // vector's size. An item the filter hides is simply not found.
    for (size_t i = 0; i < GetShownCount(); ++i) {
        if (icons[i]->GetProp() != item)
            continue;
        // With equal qualities and levels 30, 20, 10, raising the last item to 25 puts it before
        // its left neighbour and sets the flag; raising it to 15 keeps the order and leaves the
        // flag alone.
        icons[i]->InitByProp(item);
        // A new level may put it out of order: the next change then sorts the grid.
        if ((i > 0 && ShownBefore(item, icons[i - 1]->GetProp()))
            || (i + 1 < GetShownCount() && ShownBefore(icons[i + 1]->GetProp(), item)))
            m_bUnsorted = true;
        break;
    }
}

bool CInventoryPage::IsShownFrom(const CInventory* bag, const CProp* item) const
{
    // The position is tested for being negative before the cast, which would turn -1 into 65535.
    // Comparing the slot's content with the item rejects one whose slot has since gone to another.
    // The bag must not be null.
    return item->GetInventory() == bag && item->GetPosIndex() >= 0
        && bag->GetProp(static_cast<unsigned short>(item->GetPosIndex())) == item
        && (m_nCurTab == TAB_GOODS || PassesFilter(item, m_nFilterType));
}

void CInventoryPage::RefreshItem(CProp* item)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(static_cast<EPlayerInventory>(m_nCurTab)) : nullptr;
    // The binary search below needs a sorted grid; Refresh sorts it and clears the flag.
    if (!bag || m_bUnsorted) {
        Refresh();
        return;
    }
    // The grid must be the bag's sorted list but for this one item. Some changes
    // (putting on inside a compound operation) come without an event: then it is
    // redrawn whole.
    const std::vector<CPropIcon*>& icons = GetIcons();
    // An index equal to the shown count means the item has no icon yet.
    size_t index = GetShownCount();
    for (size_t i = 0; i < GetShownCount(); ++i) {
        if (icons[i]->GetProp() == item)
            index = i;
        else if (!IsShownFrom(bag, icons[i]->GetProp())) {
            Refresh();
            return;
        }
    }
    const bool kept = IsShownFrom(bag, item);
    size_t inBag = 0;
    for (const CReference<CProp>& slot : bag->GetAllProps())
        inBag += slot && IsShownFrom(bag, slot);
    // The icons other than the item's were found in the bag above, so equal counts mean that
    // nothing else is missing. With 12 shown and a new item placed, others is 12 and the bag must
    // show 13; if it shows 14, another piece came in unnoticed and the grid is redrawn.
    const size_t others = GetShownCount() - (index < GetShownCount() ? 1 : 0);
    if (inBag != others + (kept ? 1 : 0)) {
        Refresh();
        return;
    }
    RefreshInventorySize();
    // It leaves, takes its sorted place, or both when its keys changed.
    if (index < GetShownCount())
        RemovePropAt(index);
    if (!kept)
        return;
    // Finds the first icon the item sorts before; equal items go after those already there. With
    // levels 30, 20, 10 and a new level 20 item of equal quality and higher id, mid 1 moves low to
    // 2, mid 2 moves high to 2, and it is inserted at 2. The item's old icon must be gone by now,
    // or it would be compared with itself.
    size_t low = 0;
    size_t high = GetShownCount();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (ShownBefore(item, icons[mid]->GetProp()))
            high = mid;
        else
            low = mid + 1;
    }
    InsertProp(low, item);
}

void CInventoryPage::OnClickProp(CPropIcon* sender)
{
    PlayClickSound();
    CProp* item = sender ? sender->GetProp() : nullptr;
    if (!item)
        return;
    // Equipment is recognised by its class before the types are looked at. If the view for a kind
    // does not exist, nothing opens; the general dialog serves only the remaining kinds.
    if (auto* equipment = dynamic_cast<CPropEquipment*>(item)) {
        if (CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst())
            panel->ShowPropEquipment(equipment, CEquipmentInfoPanel::OWNER_PLAYER);
    } else if (item->GetType() == PROP_TYPE_PET_ADVANCE_BOOK) {
        if (CPetAdvanceBookPanel* books = CPetAdvanceBookPanel::Inst())
            books->Show();
    } else if (item->GetType() == PROP_TYPE_GEM) {
        if (CGemComposePanel* compose = CGemComposePanel::Inst())
            compose->ShowProp(item);
    } else if (CPropInfoDialog* dialog = CPropInfoDialog::Inst()) {
        dialog->ShowProp(item);
    }
}

void CInventoryPage::OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event)
{
    if (event != ECheckBoxEvent::Selected || !sender)
        return;
    const int tab = sender->GetTag();
    if (tab < 0 || tab >= TABS) {
        CLogger::Inst().Print("inventory: a tab box with tag %d is ignored", tab);
        return;
    }
    // Set before Refresh, which reads it to choose the bag and to decide whether the filter
    // applies.
    m_nCurTab = static_cast<uint8_t>(tab);
    Refresh();
    for (CCheckBox* box : m_pTabs) {
        if (!box)
            continue;
        // The boxes act as a radio group: the tapped one stays selected and locked, the other is
        // cleared and can be tapped again.
        box->SetSelected(box == sender);
        box->SetTouchEnabled(box != sender);
    }
}

void CInventoryPage::OnShowBatchSell(CWidget*, ETouchPhase phase)
{
    if (phase != ETouchPhase::Began || !m_pBatchSell)
        return;
    m_pBatchSell->SetVisible(true);
    // The dialog is built once and reused, so its content is brought up to date at each opening.
    m_pBatchSell->Refresh();
}

void CInventoryPage::OnShowFilter(CWidget*, ETouchPhase phase)
{
    if (phase != ETouchPhase::Began || !m_pFilter)
        return;
    m_pFilter->SetVisible(true);
    m_pFilter->Refresh();
}

void CInventoryPage::OnShowExtend(CWidget*)
{
    if (m_pExtend)
        m_pExtend->SetVisible(true);
}

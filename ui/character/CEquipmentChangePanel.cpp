/*
 * Builds and shows a list of equipment and passes on what the player picks. The Show methods
 * record the mode and gather candidates, and both modes end in RefreshProps, which sorts them,
 * fills the rows and shows the panel. A single pick comes back through OnSelectItem, which calls
 * the caller's callback in choose mode and sends an equip request otherwise; ticked choices come
 * back through OnHide instead. Rows are kept and reused, so the visible ones form a run at the
 * front of m_vecRows, and OnHide relies on that.
 */
#include "ui/character/CEquipmentChangePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/EPropType.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CEquipmentInfoItem.h"

#include <algorithm>
#include <utility>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/genghuanshuxing.csb";
const char* const LISTS = "Image_1:Image_16:Image_11:Image_10:Image_9";

void SetHeight(CScrollView* view, float height)
{
    if (view)
        view->SetContentSize({ view->GetContentSize().width, height });
}

// Appends the pieces of ten worn slots that the filter admits.
void AddWorn(const CReference<CPropEquipment>* slots, const CEquipmentChangePanel::Filter& filter,
    std::vector<CProp*>& out)
{
    // Empty slots are passed over before the filter runs, so it is not called with null.
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot)
        if (CPropEquipment* item = slots[slot]; item && filter(item))
            out.push_back(item);
}

} // namespace

CEquipmentChangePanel::CEquipmentChangePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEquipmentChangePanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* lists = FindChild<CWidget>(root, LISTS);
    m_pBox = FindChild<CScrollView>(lists, "ScrollView_1_0");
    m_pList = FindChild<CScrollView>(lists, "ScrollView_1");
    if (m_pBox && m_pList) {
        // The height the list needs to fill the box's place too, from its own position to the
        // box's top edge: a box at 300 with height 100 and a list at 20 give 380. Both heights are
        // taken here because RefreshProps later resizes the list.
        m_fFullHeight = m_pBox->GetPositionY() + m_pBox->GetContentSize().height - m_pList->GetPositionY();
        m_fListHeight = m_pList->GetContentSize().height;
        m_pList->SetLayoutType(ELayoutType::Vertical);
    }
    if (m_pBox) {
        m_pBox->SetLayoutType(ELayoutType::Vertical);
        if (CWidget* row
            = CEquipmentInfoItem::GetRes() ? CEquipmentInfoItem::GetRes()->CloneWidget() : nullptr) {
            m_pBox->AddChild(row);
            row->SetSizePercent({ 1.0f, 1.0f });
            m_pCurrentRow = new CEquipmentInfoItem(m_pLoadContext, row);
        }
        m_pBox->GetInnerContainer()->DoLayout();
    }
    BindButton(
        root, "Image_1:Image_16:Button_8", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    root->SetVisible(false);
}

void CEquipmentChangePanel::ShowEquipIndex(uint8_t slot, uint16_t owner)
{
    if (slot >= EQUIP_SLOT_COUNT)
        return;
    m_nMode = slot;
    m_nOwner = owner;
    Refresh();
}

void CEquipmentChangePanel::Refresh()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // Choose mode's 255 is no slot, so a refresh in that mode leaves the caller's list alone.
    if (!player || m_nMode >= EQUIP_SLOT_COUNT)
        return;
    const CReference<CPropEquipment>* worn = player->GetAllEquipments();
    if (m_nOwner != OWNER_PLAYER) {
        CPropPet* pet = player->GetPet(m_nOwner);
        if (!pet) {
            // Without the pet there are no worn slots to list against, so the panel closes.
            GetNode()->SetVisible(false);
            return;
        }
        worn = pet->GetAllEquipments();
    }
    std::vector<CProp*> candidates;
    if (CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)) {
        for (unsigned short i = 0; i < bag->GetSize(); ++i) {
            auto* item = dynamic_cast<CPropEquipment*>(bag->GetProp(i));
            // Types run in slot order from PROP_TYPE_WEAPON, so slot 2 admits the type two above
            // it; CanEquip gives 0 for a piece that may be worn.
            if (item && item->GetType() == m_nMode + PROP_TYPE_WEAPON
                && player->CanEquip(item, m_nOwner != OWNER_PLAYER) == 0)
                candidates.push_back(item);
        }
    }
    RefreshProps(worn[m_nMode], candidates, 0);
}

void CEquipmentChangePanel::ShowSelectEquipments(uint16_t maxCount, Callback callback, Filter filter)
{
    m_nMode = CHOOSE_MODE;
    m_fnCallback = std::move(callback);
    CPlayer* player = CPlayer::GetMainPlayer();
    std::vector<CProp*> candidates;
    if (player) {
        // An empty filter admits everything; calling an empty std::function would throw.
        const Filter admit = filter ? std::move(filter) : [](CProp*) { return true; };
        if (CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT))
            for (unsigned short i = 0; i < bag->GetSize(); ++i)
                if (CProp* item = bag->GetProp(i); item && admit(item))
                    candidates.push_back(item);
        AddWorn(player->GetAllEquipments(), admit, candidates);
        if (CInventory* pets = player->GetInventory(PLAYER_INVENTORY_PET))
            for (unsigned short i = 0; i < pets->GetSize(); ++i)
                if (CPropPet* pet = player->GetPet(i))
                    AddWorn(pet->GetAllEquipments(), admit, candidates);
    }
    RefreshProps(nullptr, candidates, maxCount);
}

void CEquipmentChangePanel::ShowSelectEquipment(Callback callback, Filter filter)
{
    ShowSelectEquipments(0, std::move(callback), std::move(filter));
}

void CEquipmentChangePanel::RefreshProps(CProp* current, std::vector<CProp*>& candidates, uint16_t maxCount)
{
    // Also tells OnHide whether closing reports a choice: equip mode passes 0, so a callback left
    // from an earlier choice is not called.
    m_nMaxCount = maxCount;
    SetShown(m_pBox, current != nullptr);
    SetHeight(m_pList, current ? m_fListHeight : m_fFullHeight);
    if (current && m_pCurrentRow)
        m_pCurrentRow->ShowProp(current);

    // Highest combat power first; equal ones in no particular order.
    std::vector<std::pair<unsigned int, CProp*>> ranked;
    // Power is computed once per piece and kept beside it, rather than anew in each comparison of
    // the sort.
    ranked.reserve(candidates.size());
    for (CProp* item : candidates) {
        auto* equipment = dynamic_cast<CPropEquipment*>(item);
        ranked.emplace_back(equipment ? equipment->CalcZhanli() : 0u, item);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < ranked.size(); ++i)
        candidates[i] = ranked[i].second;

    float total = 0.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // The pool grows only when there are more candidates than rows; if no row can be cloned,
        // the list ends with those it has.
        if (m_vecRows.size() < i + 1) {
            CWidget* clone
                = CEquipmentInfoItem::GetRes() ? CEquipmentInfoItem::GetRes()->CloneWidget() : nullptr;
            if (!clone || !m_pList)
                break;
            m_pList->AddChild(clone);
            clone->SetContentSize({ m_pList->GetContentSize().width, clone->GetContentSize().height });
            m_vecRows.push_back(new CEquipmentInfoItem(
                nullptr, clone, [this](CEquipmentInfoItem* row) { OnSelectItem(row); }));
        }
        CEquipmentInfoItem* row = m_vecRows[i];
        row->SelectProp(candidates[i], &m_vecRows, maxCount);
        row->GetNode()->SetVisible(true);
        total += row->GetNode()->GetContentSize().height;
    }
    // With eight rows and five candidates, rows 5 to 7 are hidden here and keep what they last
    // held.
    for (size_t i = candidates.size(); i < m_vecRows.size(); ++i)
        m_vecRows[i]->GetNode()->SetVisible(false);
    if (m_pList) {
        const SSize& view = m_pList->GetContentSize();
        // The inner height is at least the view's: in a view of 400, three rows of 90 give 400 and
        // six give 540.
        m_pList->SetInnerContainerSize({ view.width, std::max(view.height, total) });
    }
    GetNode()->SetVisible(true);
}

void CEquipmentChangePanel::OnSelectItem(CEquipmentInfoItem* row)
{
    PlayClickSound();
    CProp* item = row ? row->GetProp() : nullptr;
    if (!item)
        return;
    if (m_nMode == CHOOSE_MODE) {
        if (m_fnCallback)
            m_fnCallback({ item });
    } else if (CPlayer* player = CPlayer::GetMainPlayer()) {
        // Equip mode lists pieces from the bag only, so the position sent is one in the equipment
        // bag.
        CC2S_Equip request;
        request.m_nPos = static_cast<unsigned short>(item->GetPosIndex());
        request.m_nOwner = m_nOwner;
        player->Send(request);
    }
    GetNode()->SetVisible(false);
}

void CEquipmentChangePanel::OnHide(CWidget*)
{
    // With a limit above 0, closing is the confirmation and may hand over an empty list; with 0 it
    // is a cancel and the callback is not called.
    if (m_nMaxCount > 0) {
        std::vector<CProp*> chosen;
        for (CEquipmentInfoItem* row : m_vecRows) {
            // The first hidden row ends the current list; rows after it may still carry an earlier
            // list's piece.
            if (!row->GetNode()->IsVisible())
                break;
            if (row->IsSelected())
                chosen.push_back(row->GetProp());
        }
        if (m_fnCallback)
            m_fnCallback(chosen);
    }
    GetNode()->SetVisible(false);
}

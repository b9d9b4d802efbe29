/*
 * Lets the player choose which equipment the inventory page lists, and shows how many pieces each
 * choice would match. A filter's number serves as its button's tag, as the index of its count and
 * as the value handed to the page, so the three must stay in step. Refresh recounts the bag and
 * OnSetFilterType passes the tapped number on, then hides the dialog.
 */
#include "ui/character/CInventoryFilter.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "ui/character/CInventoryPage.h"

#include <cstdint>
#include <string>

namespace {

const char* const LAYOUT = "beibao/zhuangbeisaixuan.csb";
// The type buttons lie in one group, everything and the qualities in the other.
const char* const TYPE_GROUP = "Image_1:Image_2:Image_3:Image_7:Image_8";
const char* const OTHER_GROUP = "Image_1:Image_2:Image_3:Image_7_0";

bool IsTypeFilter(int t)
{
    return t >= CInventoryPage::FILTER_FIRST_TYPE && t <= CInventoryPage::FILTER_LAST_TYPE;
}

} // namespace

CInventoryFilter::CInventoryFilter(ILoadContext* ctx, CInventoryPage* page)
    : m_pPage(page)
{
    CreateFromRes(ctx, LAYOUT, page ? page->GetNode() : nullptr, false);
}

void CInventoryFilter::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* types = FindChild<CWidget>(root, TYPE_GROUP);
    CWidget* others = FindChild<CWidget>(root, OTHER_GROUP);
    for (int t = 0; t < TYPES; ++t) {
        // The group has to be picked first, because a button is looked up by tag among that
        // group's direct children only.
        CWidget* group = IsTypeFilter(t) ? types : others;
        auto* button = group ? dynamic_cast<CWidget*>(group->GetChildByTag(t)) : nullptr;
        if (!button)
            continue;
        BindTouch(
            button, [this](CWidget* w, ETouchPhase phase) { OnSetFilterType(w, phase); }, EClickSound::Play);
        // The count is a child of the button itself, at tag 0.
        m_pCounts[t] = dynamic_cast<CTextLabel*>(button->GetChildByTag(0));
    }
    BindTouch(
        root, "Image_1:Image_2:Button_2", [this](CWidget* w, ETouchPhase phase) { OnHide(w, phase); },
        EClickSound::Play);
}

void CInventoryFilter::Refresh()
{
    // A piece is counted under everything, under its type and, if its quality has a filter, under
    // that too. The type and quality counts therefore overlap and don't add up to the total.
    uint16_t counts[TYPES] = {};
    CPlayer* player = CPlayer::GetMainPlayer();
    if (CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr) {
        for (const CReference<CProp>& slot : bag->GetAllProps()) {
            if (!slot || !slot->IsEquip())
                continue;
            ++counts[CInventoryPage::FILTER_ALL];
            // Type filters are numbered by item type less 3, so a piece of type 8 counts under
            // filter 5. The filter constants and the equipment type numbers must keep this
            // distance.
            ++counts[slot->GetType() - 3];
            const unsigned quality = slot->GetQuality();
            // Quality 2 goes to FILTER_FIRST_QUALITY + 2; a quality past the last filter is left
            // out, which also keeps the index inside the array.
            if (quality <= CInventoryPage::FILTER_LAST_QUALITY - CInventoryPage::FILTER_FIRST_QUALITY)
                ++counts[CInventoryPage::FILTER_FIRST_QUALITY + quality];
        }
    }
    for (int t = 0; t < TYPES; ++t)
        SetLabelText(m_pCounts[t], std::to_string(counts[t]));
}

void CInventoryFilter::OnSetFilterType(CWidget* sender, ETouchPhase phase)
{
    if (phase != ETouchPhase::Began || !sender)
        return;
    const int type = sender->GetTag();
    // A tag outside the filters is ignored and the dialog stays open.
    if (type < 0 || type >= TYPES)
        return;
    if (m_pPage)
        m_pPage->SetFilterType(static_cast<uint8_t>(type));
    GetNode()->SetVisible(false);
}

void CInventoryFilter::OnHide(CWidget*, ETouchPhase phase)
{
    if (phase == ETouchPhase::Began)
        GetNode()->SetVisible(false);
}

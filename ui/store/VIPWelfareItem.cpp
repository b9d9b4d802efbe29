/*
 * Draws one VIP level's row: its icon, its rewards and the widget of the collected mark. Refresh
 * takes all content from the table row, while the mark is only found here and handed to the page
 * through GetReceivedMark. A click on a reward goes to the page, which owns the pop-up shared by
 * its rows.
 */
#include "ui/store/VIPWelfareItem.h"

#include "uikit/FindChild.h"
#include "uikit/ItemDescriptionPopup.h"
#include "data/SWelfareData.h"
#include "engine/CWidget.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfareReward.h"

#include <string>

namespace {

// The order matters: the slot at index i shows the reward ID and amount at index i of the table
// row.
const char* const SLOT_NAMES[VIPWelfareItem::REWARD_SLOTS]
    = { "Button_1", "Button_2", "Button_3", "Button_4" };
const SPoint VIP_ICON_POSITION { 60.0f, 40.0f };

} // namespace

VIPWelfareItem::VIPWelfareItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void VIPWelfareItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pReceived = FindChild<CWidget>(root, "Image_1");
    m_pIconPanel = FindChild<CWidget>(root, "Panel_5");
    for (int i = 0; i < REWARD_SLOTS; ++i)
        m_pSlots[i] = FindChild<CWidget>(root, SLOT_NAMES[i]);
}

void VIPWelfareItem::Refresh(const SWelfareData* row)
{
    // A null row leaves the earlier content in place.
    if (!row)
        return;
    RefreshVIPIcon(row->ID);
    for (int i = 0; i < REWARD_SLOTS; ++i)
        ShowWelfareReward(m_pSlots[i], row->RewardID[i], row->RewardAmount[i],
            [this](CPropIcon* icon) { OnClickProp(icon); });
}

void VIPWelfareItem::RefreshVIPIcon(int vipLevel)
{
    if (!m_pIconPanel)
        return;
    // One icon at a time: a pooled row shows another level after a refresh.
    m_pIconPanel->RemoveAllChildren();
    // The level is part of the name, so level 3 loads "VIP3.csb" from that folder. If the layout
    // gives no widget, the panel stays empty.
    const std::string layout
        = "VIPchengjiujunxian/viptubiao/VIPwenjian/VIP" + std::to_string(vipLevel) + ".csb";
    if (CWidget* icon = CUIFrame::GetRes(layout.c_str(), m_pLoadContext)) {
        icon->SetPosition(VIP_ICON_POSITION);
        m_pIconPanel->AddChild(icon);
    }
}

void VIPWelfareItem::OnClickProp(CPropIcon* icon)
{
    CProp* item = icon ? icon->GetProp() : nullptr;
    VIPWelfarePage* page = VIPWelfarePage::Inst();
    if (!item || !page)
        return;
    // The page places and fills the pop-up but does not show it, so it is made visible here, once
    // its content is right.
    page->RefreshItemDetails(ItemDescriptionPopup::RowIconPosition(icon, this), item);
    if (ItemDescriptionPopup* popup = page->GetItemDetails())
        popup->SetVisible(true);
}

/*
 * Collects the main player's goods that pass the caller's filter, sorts them by template and hands
 * the list to the base grid. SelectProp keeps the callback, refills the grid and only then reveals
 * the window, so each opening shows the goods as they are at that moment. A tap on an icon runs
 * the callback and hides the window, while the close button just hides it.
 */
#include "ui/character/CPropSelectPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/xuanzebaoshi.csb";

} // namespace

CPropSelectPanel::CPropSelectPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CPropSelectPanel::OnCreated()
{
    CWidget* root = GetNode();
    // ShowProps does nothing until the base has its scroll view, so this must come before the
    // first SelectProp.
    SetScrollView(FindChild<CScrollView>(root, "Image_1:Image_17:Image_12:Image_11:ScrollView_1"));
    BindButton(
        root, "Image_1:Image_17:Button_15", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    root->SetVisible(false);
}

void CPropSelectPanel::SelectProp(PickCallback pick, Filter filter)
{
    m_fnPick = std::move(pick);
    // Without a player or a goods bag the list stays empty, and the window still opens with no
    // icons shown.
    std::vector<CProp*> items;
    CPlayer* player = CPlayer::GetMainPlayer();
    if (CInventory* goods = player ? player->GetInventory(PLAYER_INVENTORY_GOODS) : nullptr)
        for (const CReference<CProp>& slot : goods->GetAllProps())
            if (slot && (!filter || filter(slot)))
                items.push_back(slot);
    // Items of one template lie together, in no particular order among themselves.
    std::sort(items.begin(), items.end(), [](CProp* a, CProp* b) { return a->GetID() < b->GetID(); });
    ShowProps(items);
    GetNode()->SetVisible(true);
}

void CPropSelectPanel::OnClickProp(CPropIcon* sender)
{
    PlayClickSound();
    // A copy: the pick may replace the kept callable while it runs.
    PickCallback pick = m_fnPick;
    if (CProp* item = sender ? sender->GetProp() : nullptr; item && pick)
        pick(item);
    GetNode()->SetVisible(false);
}

void CPropSelectPanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}

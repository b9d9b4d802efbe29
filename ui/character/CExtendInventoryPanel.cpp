/*
 * Loads the confirm dialog from its layout, ties its buttons to OnOK or OnCancel and hides it;
 * OnOK sends one request without parameters and closes without waiting for an answer, while
 * OnCancel just closes.
 */
#include "ui/character/CExtendInventoryPanel.h"

#include "uikit/BindWidget.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ItemMessages.h"

namespace {

const char* const LAYOUT = "beibao/goumaibeibao.csb";

} // namespace

CExtendInventoryPanel::CExtendInventoryPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CExtendInventoryPanel::OnCreated()
{
    CWidget* root = GetNode();
    BindButton(
        root, "Image_1:Image_17:Image_11:Button_3", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_17:Image_11:Button_2", [this](CWidget* w) { OnCancel(w); }, EClickSound::Play);
    // Shares OnCancel with Button_2, so both ways out leave the bag as it is.
    BindButton(
        root, "Image_1:Image_17:Button_5", [this](CWidget* w) { OnCancel(w); }, EClickSound::Play);
    root->SetVisible(false);
}

void CExtendInventoryPanel::OnOK(CWidget*)
{
    // Unchecked: the server refuses a purchase without the diamonds or past the limit.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_ExtendEquipmentInventory());
    // Closes even without a main player, when nothing was sent.
    GetNode()->SetVisible(false);
}

void CExtendInventoryPanel::OnCancel(CWidget*)
{
    GetNode()->SetVisible(false);
}

/*
 * Lets the player confirm buying daily dungeon attempts. OnCreated hides the dialog and ties one
 * button to OnOK and two others to OnHide; the owner brings it up with SetVisible. OnOK sends the
 * purchase request and closes at once, without waiting for an answer.
 */
#include "ui/battle/CDailyBattleBuyPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CDictionary.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ArenaMessages.h"

namespace {

const char* const LAYOUT = "Layer7.csb";
const char* const DIALOG = "Panel_1:Image_2";

} // namespace

CDailyBattleBuyPanel::CDailyBattleBuyPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CDailyBattleBuyPanel::OnCreated()
{
    GetNode()->SetVisible(false);
    CWidget* dialog = FindChild<CWidget>(GetNode(), DIALOG);
    BindButton(
        dialog, "Image_3:Button_4_0", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    SetLabelText(dialog, "Image_3:Image_6:Text_1", CDictionary::Inst().GetValueByKey("buy_daily_battle_count"));
    BindButton(
        dialog, "Image_3:Button_4", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    BindButton(
        dialog, "Button_1", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
}

// With no main player nothing is sent, yet the dialog still closes.
void CDailyBattleBuyPanel::OnOK(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_BuyDailyBattleCount());
    SetVisible(false);
}

void CDailyBattleBuyPanel::OnHide(CWidget*)
{
    SetVisible(false);
}

/*
 * Sends the request for the new-player gift, or shows a notice if the player's records say it was
 * already taken, and closes the page either way.
 */
#include "ui/store/NewPlayerWelfarePage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "data/SWelfareData.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "model/Notice.h"
#include "protocol/MailMessages.h"

NewPlayerWelfarePage::NewPlayerWelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void NewPlayerWelfarePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_1:Image_10:Button_4", [this](CWidget* sender) { OnHide(sender); });
    BindButton(
        root, "Image_1:Image_10:Image_5:Button_3", [this](CWidget* sender) { OnReceive(sender); },
        EClickSound::Play);
}

void NewPlayerWelfarePage::OnReceive(CWidget*)
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        const CRewardData* records = player->GetRewardData();
        // Only a record that denies new-player status holds the request back; while the reward
        // data is still null, the request goes out.
        if (records && !records->IsNewPlayer()) {
            WriteNotice("Have_received");
        } else {
            CC2S_ReceiveWelfare request;
            request.m_nType = WELFARE_NEW_PLAYER;
            request.m_nValue = 0;
            player->Send(request);
        }
    }
    // Reached on every path, without waiting for an answer to the request and even when there is
    // no main player.
    SetVisible(false);
}

void NewPlayerWelfarePage::OnHide(CWidget*)
{
    PlayClickSound();
    SetVisible(false);
}

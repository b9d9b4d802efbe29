/*
 * Asks for confirmation before a guild is left. The dialog starts hidden and OnShowPage opens it;
 * two of its buttons only hide it, the third sends the quit request. The player's own guild data
 * is not changed here.
 */
#include "ui/social/CQuitConsortia.h"

#include "uikit/BindWidget.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/GuildMessages.h"

CQuitConsortia::CQuitConsortia(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CQuitConsortia::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_18:Image_17:Button_6", [this](CWidget* sender) { OnCancel(sender); });
    BindButton(root, "Image_18:Image_17:Image_12:Button_4", [this](CWidget* sender) { OnCancel(sender); });
    BindButton(root, "Image_18:Image_17:Image_12:Button_5", [this](CWidget* sender) { OnQuitRequest(sender); });
}

void CQuitConsortia::OnShowPage(CWidget*)
{
    SetVisible(true);
}

void CQuitConsortia::OnCancel(CWidget*)
{
    SetVisible(false);
}

void CQuitConsortia::OnQuitRequest(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!main)
        return;
    CC2S_QuitConsortia request;
    // Read at the moment of the tap, so the request names the guild the player is in then.
    request.m_nConsortiaID = main->GetConsortiaID();
    main->Send(request);
}

void CQuitConsortia::OnCancelQuit()
{
    SetVisible(false);
}

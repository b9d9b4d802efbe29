/*
 * Runs a guild search by name. The dialog starts hidden, OnShowPage opens it, and OnQueryConsortia
 * sends the typed name to the server. The answer comes back separately through OnQuerySucceedPage,
 * which hands the reader on to the information page. Sending does not close the dialog.
 */
#include "ui/social/CQueryConsortia.h"

#include "CommonFile/CStringHelper.h"
#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CTextField.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/FixedText.h"
#include "protocol/GuildMessages.h"
#include "ui/social/ConsortiaInformation.h"

CQueryConsortia::CQueryConsortia(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CQueryConsortia::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // The pointer is not kept: OnQuerySucceedPage reaches this page through
    // ConsortiaInformation::Inst().
    new ConsortiaInformation(m_pLoadContext, root);
    m_pName = FindChild<CTextField>(root, "Image_18:Image_19:Image_4:zidi:Image_20:TextField_2");
    BindButton(
        root, "Image_18:Image_19:Button_6", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_19:Image_4:Button_1", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_19:Image_4:Button_5", [this](CWidget* sender) { OnQueryConsortia(sender); },
        EClickSound::Play);
}

void CQueryConsortia::OnShowPage(CWidget*)
{
    SetVisible(true);
}

void CQueryConsortia::OnCancel(CWidget*)
{
    SetVisible(false);
}

void CQueryConsortia::OnCloseShow()
{
    SetVisible(false);
}

void CQueryConsortia::OnQueryConsortia(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!main || !m_pName)
        return;
    // With NAME_BYTES at 23, a long name of three-byte characters keeps seven of them, 21 bytes,
    // since an eighth would need 24.
    CC2S_QueryConsortia request;
    // Whole characters only: the server gets no broken sequence at the cut.
    SetFixedText(request.m_szName, CStringHelper::CutUtf8(m_pName->GetString(), NAME_BYTES));
    main->Send(request);
}

void CQueryConsortia::OnQuerySucceedPage(IBufReader& reader)
{
    if (ConsortiaInformation* info = ConsortiaInformation::Inst())
        info->OnShowPage(reader);
}

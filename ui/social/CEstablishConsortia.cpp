/*
 * Checks the typed guild name and the player's money, then sends the creation request. The frame
 * starts hidden and is only shown and hidden after that, never rebuilt. An empty name is refused
 * before the money is looked at, and each refusal writes one notice and leaves the dialog open. A
 * sent request leaves it open too, until OnCancel or OnCloseShow hides it.
 */
#include "ui/social/CEstablishConsortia.h"

#include "CommonFile/CStringHelper.h"
#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CTextField.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/FixedText.h"
#include "protocol/GuildMessages.h"

CEstablishConsortia::CEstablishConsortia(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEstablishConsortia::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    m_pName = FindChild<CTextField>(root, "Image_18:Image_10:ditu:heidi:Image_12:TextField_1");
    BindButton(
        root, "Image_18:Image_10:Button_3", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_10:ditu:Button_1", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_10:ditu:Button_2", [this](CWidget* sender) { OnCreateConsortia(sender); },
        EClickSound::Play);
}

void CEstablishConsortia::OnShowPage(CWidget*)
{
    SetVisible(true);
}

void CEstablishConsortia::OnCancel(CWidget*)
{
    SetVisible(false);
}

void CEstablishConsortia::OnCloseShow()
{
    SetVisible(false);
}

void CEstablishConsortia::OnCreateConsortia(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!main || !m_pName)
        return;
    const std::string name = m_pName->GetString();
    if (name.empty()) {
        WriteNotice("CreateConsortia_name_null");
        return;
    }
    // Exactly 10000 is enough; 9999 brings the notice and nothing is sent.
    if (main->GetMoney() < PRICE) {
        WriteNotice("general_info_lack_coin");
        return;
    }
    // A long name of three-byte characters keeps seven of them, 21 bytes, because an eighth would
    // end at byte 24, past NAME_BYTES.
    CC2S_CreateConsortia request;
    // Whole characters only: the server gets no broken sequence at the cut.
    SetFixedText(request.m_szName, CStringHelper::CutUtf8(name, NAME_BYTES));
    request.m_nPrice = PRICE;
    main->Send(request);
}

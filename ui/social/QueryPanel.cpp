/*
 * Takes a typed name and sends it as a search, after turning down an empty name or the player's
 * own with a notice. A refused name leaves the dialog open for another try. A sent one closes it
 * at once, without waiting for the answer.
 */
#include "ui/social/QueryPanel.h"

#include "CommonFile/Utf8.h"
#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CTextField.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/FixedText.h"
#include "protocol/SocialMessages.h"

#include <string>

QueryPanel::QueryPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void QueryPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_11:Button_3", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_11:Image_6:Button_1", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_11:Image_6:Button_2", [this](CWidget* sender) { OnOK(sender); }, EClickSound::Play);
    m_pName = FindChild<CTextField>(root, "Image_1:Image_11:Image_6:shurudi:Image_12:TextField_1");
    if (m_pName) {
        // The field counts characters; the request's byte limit is applied on sending.
        m_pName->SetMaxLength(MAX_NAME_BYTES);
        m_pName->SetMaxLengthEnabled(true);
    }
}

void QueryPanel::OnOK(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!m_pName || !main)
        return;
    const std::string& typed = m_pName->GetString();
    if (typed == main->GetPlayerName()) {
        WriteNotice("Can_not_query_yourself");
        return;
    }
    if (typed.empty()) {
        WriteNotice("Input_can_not_be_emputy");
        return;
    }
    // A name of more bytes than the field holds loses whole characters from its end.
    CC2S_GetPlayerInfoByName request;
    // The cut falls between characters, never inside one. For example, 23 Chinese characters of
    // three bytes each fit the field but take 69 bytes; 7 of them are sent, 21 bytes, since an
    // eighth would make 24.
    SetFixedText(request.m_szName, typed.substr(0, Utf8PrefixLength(typed, MAX_NAME_BYTES)));
    main->Send(request);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void QueryPanel::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

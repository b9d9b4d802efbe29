/*
 * Holds one removal until the player confirms it. Show stores the player id and relation type and
 * OnOK sends both, with id 0 meaning that nothing is pending. Cancelling only hides the dialog,
 * and the next Show overwrites both fields.
 */
#include "ui/social/DeletePanel.h"

#include "uikit/BindWidget.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/SocialMessages.h"

DeletePanel::DeletePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void DeletePanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_10:Button_3", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_10:Image_5:Button_1", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_10:Image_5:Button_2", [this](CWidget* sender) { OnOK(sender); }, EClickSound::Play);
}

void DeletePanel::Show(uint32_t playerId, uint8_t relation)
{
    m_nPlayerID = playerId;
    m_nRelation = relation;
    if (CWidget* root = GetNode())
        root->SetVisible(true);
}

void DeletePanel::OnOK(CWidget*)
{
    if (m_nPlayerID == 0)
        return;
    CC2S_DeleteRelationPlayer request;
    request.m_nPlayerID = m_nPlayerID;
    request.m_nRelation = m_nRelation;
    if (CPlayer* main = CPlayer::GetMainPlayer())
        main->Send(request);
    // Cleared even when there was no main player to send through. A second press while the dialog
    // is still open finds 0 and sends nothing.
    m_nPlayerID = 0;
}

void DeletePanel::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

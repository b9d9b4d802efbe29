/*
 * Keeps hold of the pet given to ShowPet and asks the server to release it only when the player
 * confirms. Every button hides the dialog, but only OnOk sends a request.
 */
#include "ui/pets/CPetFangSheng.h"

#include "uikit/BindWidget.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/PetMessages.h"

CPetFangSheng::CPetFangSheng(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "chongwuxitong/chongwufangsheng.csb", parent, false);
    if (GetNode())
        GetNode()->SetVisible(false);
}

void CPetFangSheng::OnCreated()
{
    CWidget* root = GetNode();
    BindButton(
        root, "Panel_1:Image_17:Button_4", [this](CWidget*) { OnHide(); }, EClickSound::Play);
    BindButton(
        root, "Panel_1:Image_17:Image_12:Button_2", [this](CWidget*) { OnCancel(); }, EClickSound::Play);
    BindButton(
        root, "Panel_1:Image_17:Image_12:Button_3", [this](CWidget*) { OnOk(); }, EClickSound::Play);
}

void CPetFangSheng::ShowPet(CPropPet* pet)
{
    m_pPet = pet;
    GetNode()->SetVisible(true);
}

void CPetFangSheng::OnOk()
{
    // Hidden before the checks, so the dialog closes even when no pet or main player is there and
    // nothing is sent.
    GetNode()->SetVisible(false);
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!m_pPet || !player)
        return;
    CC2S_PetSendFangSheng request;
    // The position is read at the click, not when the dialog opened.
    request.m_nPetPos = static_cast<unsigned int>(m_pPet->GetPosIndex());
    player->Send(request);
}

void CPetFangSheng::OnCancel()
{
    GetNode()->SetVisible(false);
}

void CPetFangSheng::OnHide()
{
    GetNode()->SetVisible(false);
}

/*
 * Runs two confirmation steps built from the same layout: the frame itself is the first, and a
 * second copy is loaded as its child when the first is confirmed. Each copy hides a different
 * warning text. Only the second copy's Button_2 sends the request, and sending hides nothing, so
 * both steps stay up until DissolvePageClose takes them down together.
 */
#include "ui/social/CEndConsortia.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetShown.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/GuildMessages.h"

CEndConsortia::CEndConsortia(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CEndConsortia::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_18:Image_9:Button_3", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_9:Image_4:Button_1", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_9:Image_4:Button_2", [this](CWidget* sender) { QuerenEndConsortia(sender); },
        EClickSound::Play);
}

void CEndConsortia::OnShowPage(CWidget*)
{
    SetShown(GetNode(), "Image_18:Image_9:Image_4:Image_1:Text_1_0", false);
    SetVisible(true);
}

void CEndConsortia::OnCancel(CWidget*)
{
    SetVisible(false);
}

void CEndConsortia::QuerenEndConsortia(CWidget*)
{
    // m_pSecond doubles as the built flag. A failed load leaves it null, so the next press tries
    // again; once it is set, the buttons are not bound a second time.
    if (!m_pSecond) {
        // Loaded at once: the step is small and the press waits for it.
        CWidget* step = CUIFrame::GetRes(LAYOUT, nullptr);
        if (!step)
            return;
        m_pSecond = step;
        GetNode()->AddChild(step);
        // Paths under step start at Image_9, without the Image_18 that begins the frame's own
        // paths.
        SetShown(step, "Image_9:Image_4:Image_1:Text_1", false);
        BindButton(
            step, "Image_9:Button_3", [this](CWidget* sender) { OnpShowNodeClose(sender); }, EClickSound::Play);
        BindButton(
            step, "Image_9:Image_4:Button_1", [this](CWidget* sender) { OnpShowNodeClose(sender); },
            EClickSound::Play);
        BindButton(
            step, "Image_9:Image_4:Button_2", [this](CWidget* sender) { OnDissolveRequest(sender); },
            EClickSound::Play);
    }
    m_pSecond->SetVisible(true);
}

void CEndConsortia::OnpShowNodeClose(CWidget*)
{
    DissolvePageClose();
}

void CEndConsortia::OnDissolveRequest(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    if (!main)
        return;
    CC2S_DissolutionConsortia request;
    request.m_nConsortiaID = main->GetConsortiaID();
    main->Send(request);
}

void CEndConsortia::DissolvePageClose()
{
    // Hiding the parent alone would leave the second step's own flag on, and the next OnShowPage
    // would bring it up over the first warning.
    if (m_pSecond)
        m_pSecond->SetVisible(false);
    SetVisible(false);
}

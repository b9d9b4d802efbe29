/*
 * Shows and hides a loading overlay whose dots are driven by the game's timing wheel: OnTick
 * redraws the text and registers itself again, so Show starts a chain that runs until Hide breaks
 * it.
 */
#include "app/CLoading.h"

#include "app/CGame.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"

#include <string>

CLoading::CLoading(ILoadContext* ctx, CSceneNode* parent)
    : m_trgTick(this, &CLoading::OnTick)
{
    CreateFromRes(ctx, "Loading/Loadingtwo.csb", parent, false);
}

void CLoading::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    m_pText = FindChild<CTextLabel>(root, "Image_1:Text_1");
    if (CSceneNode* host = FindChild<CSceneNode>(root, "Image_1:Panel_1"))
        m_pFx = CFxManager::Inst()->PlayFx("Loading/jiazhai/jiazhai.csb", host, -1, m_pLoadContext);
    if (m_pFx)
        m_pFx->Pause();
}

void CLoading::Show()
{
    // An already visible overlay has its tick registered; going on would register the same trigger
    // twice.
    if (!GetNode() || GetNode()->IsVisible())
        return;
    GetNode()->SetVisible(true);
    OnTick();
    if (m_pFx)
        m_pFx->Resume();
}

void CLoading::Hide()
{
    if (!GetNode() || !GetNode()->IsVisible())
        return;
    GetNode()->SetVisible(false);
    if (m_trgTick.IsRegistered())
        m_trgTick.Unregister();
    if (m_pFx)
        m_pFx->Pause();
}

void CLoading::OnTick()
{
    // m_nDots runs from 0 to 9: ten texts, then back to no dots, one round per 1000 wheel ticks.
    SetLabelText(m_pText, "Loading" + std::string(m_nDots, '.'));
    if (++m_nDots >= MAX_DOTS)
        m_nDots = 0;
    CGame::Inst()->Register(TICK_MS, &m_trgTick);
}

#include "app/CLogoFrame.h"

#include "app/CGame.h"
#include "app/CLoginPanel.h"
#include "app/HelloWorld.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"

#include <cstdint>

CLogoFrame::CLogoFrame(ILoadContext* ctx, CSceneNode* parent)
    : m_trgTick(this, &CLogoFrame::OnTick)
{
    CreateFromRes(ctx, "Loading/Loadingone.csb", parent, false);
}

void CLogoFrame::OnCreated()
{
    m_pLogo = GetNode()->GetFirstChild();
    if (m_pLogo)
        m_pLogo->SetOpacity(0);
    CGame::Inst()->Register(TICK_MS, &m_trgTick);
}

void CLogoFrame::OnPreloadOK()
{
    CGame::Inst()->Register(TICK_MS, &m_trgTick);
}

void CLogoFrame::OnTick()
{
    // Counted here, so a layout without a logo still passes through in the same time.
    const uint8_t next
        = static_cast<uint8_t>(m_bShown ? m_nOpacity - OPACITY_STEP : m_nOpacity + OPACITY_STEP);
    m_nOpacity = next;
    if (m_pLogo)
        m_pLogo->SetOpacity(next);
    if (!m_bShown && next == 255) {
        m_bShown = true;
        HelloWorld::Inst()->CheckPreload();
        return;
    }
    if (m_bShown && next == 0) {
        if (CLoginPanel::Inst())
            CLoginPanel::Inst()->OnShow();
        // Ends this frame (the root holds it): nothing may follow.
        GetNode()->RemoveFromParent();
        return;
    }
    CGame::Inst()->Register(TICK_MS, &m_trgTick);
}

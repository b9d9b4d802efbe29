/*
 * Loads the progress layout and sets its first child, if there is one, fully transparent.
 */
#include "app/CUpdateFrame.h"

#include "engine/CWidget.h"

CUpdateFrame::CUpdateFrame(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, "Loading/jiazhai.csb", parent, false);
}

void CUpdateFrame::OnCreated()
{
    m_pProgress = GetNode()->GetFirstChild();
    if (m_pProgress)
        m_pProgress->SetOpacity(0);
}

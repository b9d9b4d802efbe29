/*
 * Shows one guild in a pooled ranking row. The row wraps a widget that already exists, looks its
 * labels up once in OnCreated, and Refresh then overwrites all five, so a reused row keeps nothing
 * of the guild it showed before.
 */
#include "ui/social/CConsortiaRankingItem.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/ConsortiaRankingData.h"

CConsortiaRankingItem::CConsortiaRankingItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void CConsortiaRankingItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pPlace = FindChildByTag<CTextLabel>(root, TAG_PLACE);
    m_pText = FindChildByTag<CTextLabel>(root, TAG_TEXT);
    m_pName = FindChildByTag<CTextLabel>(root, TAG_NAME);
    m_pID = FindChildByTag<CTextLabel>(root, TAG_ID);
    m_pLevel = FindChildByTag<CTextLabel>(root, TAG_LEVEL);
    // Blanks whatever text the layout carries, so none of it shows before the first Refresh.
    for (CTextLabel* label : { m_pPlace, m_pText, m_pName, m_pID, m_pLevel })
        SetLabelText(label, "");
    // Only the child is hidden, and a layout without the mark or its child is accepted.
    if (CWidget* mark = FindChildByTag<CWidget>(root, TAG_MARK))
        if (CSceneNode* first = mark->GetFirstChild())
            first->SetVisible(false);
}

void CConsortiaRankingItem::Refresh(const ConsortiaRankingData& entry, int place)
{
    SetLabelNumber(m_pPlace, place);
    SetLabelNumber(m_pID, entry.m_nConsortiaID);
    // Other players' texts: shown as they stand, never as markup.
    SetLabelText(m_pText, entry.m_strText);
    SetLabelNumber(m_pLevel, entry.m_nLevel);
    SetLabelText(m_pName, entry.m_strName);
}

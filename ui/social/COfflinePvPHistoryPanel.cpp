/*
 * Lists the player's arena battles as pooled lines in a vertical scroll view. Refresh takes lines
 * by index, fills them, adds up their heights, hides the pooled lines left over and sizes the
 * scroll area to the sum. It does not show the panel itself; the caller does that, and OnHide
 * keeps the lines for the next time.
 */
#include "ui/social/COfflinePvPHistoryPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "ui/social/COfflinePvPHistoryItem.h"

#include <algorithm>

COfflinePvPHistoryPanel::COfflinePvPHistoryPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void COfflinePvPHistoryPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    m_pList = FindChild<CScrollView>(root, "Image_1:Image_33:Image_28:Image_26:Image_25:ScrollView_1");
    if (m_pList)
        m_pList->SetLayoutType(ELayoutType::Vertical);
    BindButton(
        root, "Image_1:Image_33:Button_26", [this](CWidget* sender) { OnHide(sender); }, EClickSound::Play);
}

void COfflinePvPHistoryPanel::Refresh()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const SOfflinePvPRecord* records = player ? player->GetOfflinePvPRecord() : nullptr;
    float height = 0.0f;
    size_t shown = 0;
    // Player ID 0 ends the list: IDs 7, 9, 0, 4 give two lines. Without a player records is null,
    // the loop does not run and HideFrom(0) hides the old lines.
    for (; records && shown < static_cast<size_t>(CPlayer::PVP_RECORDS) && records[shown].m_nPlayerID != 0;
         ++shown) {
        COfflinePvPHistoryItem* line = m_Lines.At(shown, m_pList, LINE_LAYOUT, m_pLoadContext);
        if (!line)
            break;
        height += line->GetNode()->GetContentSize().height;
        line->Refresh(records[shown]);
        line->SetVisible(true);
    }
    m_Lines.HideFrom(shown);
    if (m_pList) {
        const SSize& view = m_pList->GetContentSize();
        m_pList->SetInnerContainerSize({ view.width, std::max(view.height, height) });
    }
}

void COfflinePvPHistoryPanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
}

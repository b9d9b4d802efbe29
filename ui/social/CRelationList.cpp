/*
 * Asks the server for the players of one relation, shows them in pooled rows and keeps the
 * selection. The choice is held as a player id, not a row, because a refresh may put the same
 * player on another row. BuildList comes first, as it finds the scroll view; Show requests,
 * Refresh fills, OnItemSelected notes a tap and TakeTarget gives the chosen id.
 */
#include "ui/social/CRelationList.h"

#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/SocialMessages.h"
#include "ui/social/COtherPlayerItem.h"

#include <algorithm>

void CRelationList::BuildList(const char* scrollPath)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
    m_pScroll = FindChild<CScrollView>(GetNode(), scrollPath);
    if (m_pScroll)
        m_pScroll->SetLayoutType(ELayoutType::Vertical);
}

void CRelationList::Show()
{
    if (CPlayer* main = CPlayer::GetMainPlayer()) {
        CC2S_GetRelationPlayers request;
        request.m_nRelation = GetRelation();
        request.m_nRequester = GetRequester();
        main->Send(request);
    }
    if (CWidget* root = GetNode())
        root->SetVisible(true);
    m_nSelectedID = 0;
}

void CRelationList::Refresh(const std::vector<SPlayerInfoData>& list)
{
    float height = 0.0f;
    m_nShown = 0;
    for (const SPlayerInfoData& entry : list) {
        COtherPlayerItem* row = m_Rows.At(m_nShown, m_pScroll, ROW_LAYOUT, m_pLoadContext);
        if (!row)
            break;
        height += row->GetNode()->GetContentSize().height;
        row->Refresh(entry, GetRelation());
        row->SetVisible(true);
        ++m_nShown;
    }
    m_Rows.HideFrom(m_nShown);

    COtherPlayerItem* selected = nullptr;
    // Only the shown rows are searched: hidden ones still hold old ids. With id 9 chosen and rows
    // for 7 and 9, the second row is ticked; if 9 is gone, the choice is dropped.
    for (size_t i = 0; i < m_nShown && m_nSelectedID != 0 && !selected; ++i)
        if (m_Rows[i]->GetPlayerID() == m_nSelectedID)
            selected = m_Rows[i];
    if (!selected)
        m_nSelectedID = 0;
    // Hidden rows are unticked too, so none comes back ticked later.
    for (COtherPlayerItem* row : m_Rows) {
        if (row == selected)
            row->Select();
        else
            row->UnSelect();
    }

    if (m_pScroll) {
        const SSize& view = m_pScroll->GetContentSize();
        m_pScroll->SetInnerContainerSize({ view.width, std::max(view.height, height) });
    }
}

void CRelationList::OnItemSelected(COtherPlayerItem* row)
{
    if (!row)
        return;
    m_nSelectedID = row->GetPlayerID();
    for (COtherPlayerItem* other : m_Rows)
        if (other != row)
            other->UnSelect();
}

uint32_t CRelationList::TakeTarget()
{
    // A single row counts as chosen without a tick. A return of 0 means no target, and the notice
    // is already written.
    if (m_nShown == 1)
        m_nSelectedID = m_Rows[0]->GetPlayerID();
    if (m_nSelectedID == 0)
        WriteNotice(" No_player_is_selected");
    return m_nSelectedID;
}

void CRelationList::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

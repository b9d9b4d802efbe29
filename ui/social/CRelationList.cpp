#include "ui/social/CRelationList.h"

#include "app/uikit/FindChild.h"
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

COtherPlayerItem* CRelationList::MakeRow()
{
    if (!m_pScroll)
        return nullptr;
    CWidget* clone = CUIFrame::GetRes(ROW_LAYOUT, m_pLoadContext);
    CWidget* rowRoot = clone ? dynamic_cast<CWidget*>(clone->GetFirstChild()) : nullptr;
    if (!rowRoot) {
        delete clone;
        return nullptr;
    }
    m_pScroll->AddChild(clone);
    clone->SetContentSize({ m_pScroll->GetContentSize().width, clone->GetContentSize().height });
    return new COtherPlayerItem(m_pLoadContext, rowRoot);
}

void CRelationList::Refresh(const std::vector<SPlayerInfoData>& list)
{
    float height = 0.0f;
    const uint8_t relation = GetRelation();
    m_Rows.Refresh(
        list.size(), [this] { return MakeRow(); },
        [&](size_t i, COtherPlayerItem& row) {
            height += row.GetNode()->GetContentSize().height;
            row.Refresh(list[i], relation);
        });

    COtherPlayerItem* selected = nullptr;
    const std::vector<COtherPlayerItem*>& rows = m_Rows.Rows();
    for (size_t i = 0; i < m_Rows.ShownCount() && m_nSelectedID != 0; ++i) {
        if (rows[i]->GetPlayerID() == m_nSelectedID) {
            selected = rows[i];
            break;
        }
    }
    if (!selected)
        m_nSelectedID = 0;
    for (COtherPlayerItem* row : rows) {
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
    for (COtherPlayerItem* other : m_Rows.Rows())
        if (other != row)
            other->UnSelect();
}

uint32_t CRelationList::TakeTarget()
{
    if (m_Rows.ShownCount() == 1)
        m_nSelectedID = m_Rows.Rows().front()->GetPlayerID();
    if (m_nSelectedID == 0)
        WriteNotice(" No_player_is_selected");
    return m_nSelectedID;
}

void CRelationList::OnHide(CWidget*)
{
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

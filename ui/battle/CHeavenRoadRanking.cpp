/*
 * Requests the ranking whenever the panel is shown and lays the entries out in a scroll list.
 * OnSetVisible only sends the request; Refresh, called with the entries, does the drawing. Row
 * objects stay in m_vecRows between calls, where row i shows entry i, so a repeated showing mostly
 * rewrites texts.
 */
#include "ui/battle/CHeavenRoadRanking.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "protocol/ArenaMessages.h"
#include "ui/battle/CHeavenRoadRankingItem.h"

#include <algorithm>

namespace {

const char* const LAYOUT = "tuanzhan/paihangbang.csb";
const char* const ROW_LAYOUT = "tuanzhan/paihangbangxinxi.csb";
const char* const FRAME = "Image_1:Image_23";

} // namespace

CHeavenRoadRanking::CHeavenRoadRanking(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CHeavenRoadRanking::OnCreated()
{
    GetNode()->SetVisible(false);
    CWidget* frame = FindChild<CWidget>(GetNode(), FRAME);
    m_pList = FindChild<CScrollView>(frame, "Image_18:Image_2:Image_1:ScrollView_2");
    if (m_pList)
        m_pList->SetLayoutType(ELayoutType::Vertical);
    // No click sound on the ranking's close.
    BindButton(frame, "Button_4", [this](CWidget* w) { OnHide(w); });
}

void CHeavenRoadRanking::OnSetVisible(bool visible)
{
    if (!visible)
        return;
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CC2S_PlayerTiankongtaRanking request;
    request.m_nCount = ENTRIES;
    player->Send(request);
}

// An empty answer hides every row and leaves the list at its own height.
void CHeavenRoadRanking::Refresh(const std::vector<PlayerGroupBattleRanking>& entries)
{
    if (!m_pList)
        return;
    float height = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rows are added one at a time, so the index can reach the size but not pass it. With 3
        // rows and 5 entries, rows 0 to 2 are reused and rows 3 and 4 are made.
        if (i == m_vecRows.size()) {
            CWidget* copy = GetRes(ROW_LAYOUT, nullptr);
            auto* row = copy ? dynamic_cast<CWidget*>(copy->GetFirstChild()) : nullptr;
            if (!row) {
                // Nothing took the copy: freed here. The list stops where rows cannot be made.
                TRetained<CWidget> drop(copy);
                break;
            }
            m_pList->AddChild(copy);
            // The list's full width.
            copy->SetContentSize({ m_pList->GetInnerContainerSize().width, copy->GetContentSize().height });
            m_vecRows.push_back(new CHeavenRoadRankingItem(nullptr, row));
        }
        CHeavenRoadRankingItem* item = m_vecRows[i];
        height += item->GetNode()->GetContentSize().height;
        item->Refresh(entries[i], static_cast<uint16_t>(i));
        // An earlier, shorter answer may have hidden this row.
        item->GetNode()->SetVisible(true);
    }
    for (size_t i = entries.size(); i < m_vecRows.size(); ++i)
        m_vecRows[i]->GetNode()->SetVisible(false);
    // The scrolled area is at least as high as the view: rows adding up to 800 in a view of 600
    // give 800, while rows adding up to 200 give 600.
    m_pList->SetInnerContainerSize(
        { m_pList->GetContentSize().width, std::max(height, m_pList->GetContentSize().height) });
}

void CHeavenRoadRanking::OnHide(CWidget*)
{
    SetVisible(false);
}

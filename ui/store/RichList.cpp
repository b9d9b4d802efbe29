/*
 * Shows the recharge ranking when its answer arrives. OnCreated subscribes the trigger to the
 * answer's event; OnAnswered then refills the rows from the main player's activity model before it
 * shows the pop-up, so the old ranking is not seen first.
 */
#include "ui/store/RichList.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CListView.h"
#include "engine/CWidget.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "protocol/ActivityMessages.h"
#include "uikit/TAnswerEvent.h"

#include <vector>

RichList::RichList(ILoadContext* ctx, CSceneNode* parent)
    : m_trgAnswered(this, &RichList::OnAnswered)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void RichList::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(root, "Image_1:Image_22:Button_8", [this](CWidget* sender) { OnHide(sender); });
    m_pList = FindChild<CListView>(root, "Image_1:Image_22:Image_11:Image_8:Image_39:ListView_1");
    TAnswerEvent<CS2C_GetRechargePlayerRanking>::Follow(&m_trgAnswered);
}

void RichList::OnAnswered()
{
    Refresh();
    ShowRoot();
}

void RichList::Refresh()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    // Without a player or an activity model the ranking is empty, and every row ends up hidden.
    const std::vector<RechargePlayerRanking> ranking
        = activity ? activity->GetRechargePlayerList() : std::vector<RechargePlayerRanking>();
    for (size_t i = 0; i < ranking.size(); ++i) {
        if (RichListItem* row = m_Rows.At(i, m_pList, RichListItem::LAYOUT, m_pLoadContext)) {
            // Ranks count from 1 while the index counts from 0, so the entry at index 0 gets rank
            // 1.
            row->Refresh(ranking[i], static_cast<int>(i + 1));
            row->SetVisible(true);
        }
    }
    // Pooled rows outlive a refresh. If 10 rows were shown and 4 entries come now, the rows from
    // index 4 on are hidden.
    m_Rows.HideFrom(ranking.size());
}

void RichList::ShowRoot()
{
    SetVisible(true);
}

void RichList::OnHide(CWidget*)
{
    PlayClickSound();
    SetVisible(false);
}

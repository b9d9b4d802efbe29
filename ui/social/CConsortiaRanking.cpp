/*
 * Shows the guild ranking, with the first guild in a banner and the others as rows below it.
 * OnShowPage asks for the list and shows the page at once; Refresh fills it when given a list, and
 * until then the page shows what it held before.
 */
#include "ui/social/CConsortiaRanking.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaRankingItem.h"

#include <algorithm>

namespace {

const char* const LIST = "Image_1:Image_30:Image_25:Image_8:Image_37";

} // namespace

CConsortiaRanking::CConsortiaRanking(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void CConsortiaRanking::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_30:Button_4", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    CWidget* list = FindChild<CWidget>(root, LIST);
    m_pScroll = FindChild<CScrollView>(list, "ScrollView_3");
    if (m_pScroll)
        m_pScroll->SetLayoutType(ELayoutType::Vertical);
    CWidget* banner = FindChild<CWidget>(list, "Image_36");
    m_pPlace = FindChild<CTextLabel>(banner, "Text_1");
    m_pText = FindChild<CTextLabel>(banner, "Text_1_0_0");
    m_pID = FindChild<CTextLabel>(banner, "Text_1_0");
    m_pLevel = FindChild<CTextLabel>(banner, "Text_1_0_0_0_0");
    m_pName = FindChild<CTextLabel>(banner, "Text_1_0_0_0_0_0");
}

// Without a main player no request is sent, but the page still opens.
void CConsortiaRanking::OnShowPage(CWidget*)
{
    if (CPlayer* main = CPlayer::GetMainPlayer()) {
        CC2S_RankingConsortiaList request;
        request.m_nCount = LIST_COUNT;
        main->Send(request);
    }
    SetVisible(true);
}

// Starts at the second entry because the first belongs to the banner. Entry 1 therefore fills row
// 0 and carries rank 2. An empty list and a list of one both leave no rows visible.
void CConsortiaRanking::Refresh(const std::vector<ConsortiaRankingData>& list)
{
    float height = 0.0f;
    size_t shown = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        CConsortiaRankingItem* row = m_Rows.At(shown, m_pScroll, ROW_LAYOUT, m_pLoadContext);
        // A row that cannot be had ends the filling; the rows made so far stay and are counted.
        if (!row)
            break;
        height += row->GetNode()->GetContentSize().height;
        row->Refresh(list[i], static_cast<int>(i + 1));
        row->SetVisible(true);
        ++shown;
    }
    // Rows left over from a longer list are hidden and kept for reuse.
    m_Rows.HideFrom(shown);
    if (m_pScroll) {
        const SSize& view = m_pScroll->GetContentSize();
        // The scroll area is never lower than the view: in a view 400 high, three rows of 80 give
        // 400, while ten give 800 and can be scrolled.
        m_pScroll->SetInnerContainerSize({ view.width, std::max(view.height, height) });
    }

    // No guild at all: an empty banner rather than a first guild that is not there.
    CTextLabel* texts[] = { m_pPlace, m_pText, m_pID, m_pLevel, m_pName };
    if (list.empty()) {
        for (CTextLabel* label : texts)
            SetLabelText(label, "");
        return;
    }
    const ConsortiaRankingData& first = list.front();
    SetLabelNumber(m_pPlace, 1);
    // Other players' texts: shown as they stand, never as markup.
    SetLabelText(m_pText, first.m_strText);
    SetLabelNumber(m_pID, first.m_nConsortiaID);
    SetLabelNumber(m_pLevel, first.m_nLevel);
    SetLabelText(m_pName, first.m_strName);
}

void CConsortiaRanking::OnCancel(CWidget*)
{
    SetVisible(false);
}

/*
 * Fills the daily login rows and works out which one can be collected. Refresh binds the rows
 * before RefreshButton walks them, since the loop pairs each shown table entry with the row widget
 * at the same index.
 */
#include "ui/store/LoginWelfarePage.h"

#include "data/CFormula.h"
#include "data/SWelfareData.h"
#include "model/CPlayer.h"
#include "ui/store/WelfarePage.h"
#include "ui/store/WelfareRecords.h"

namespace {

const SPoint DETAILS_OFFSET { 40.0f, 140.0f };

} // namespace

LoginWelfarePage::LoginWelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void LoginWelfarePage::OnCreated()
{
    BuildRows("Image_8:Image_33:Button_6", "Image_8:Image_33:Image_30:Image_29:Image_28:ListView_3", true);
}

void LoginWelfarePage::Refresh()
{
    ShowRows(CFormula::Inst().GetSWelfareDataByType(WELFARE_LOGIN));
    RefreshButton();
}

void LoginWelfarePage::RefreshButton()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const bool collected = IsCollectedToday(WELFARE_LOGIN);
    for (size_t i = 0; i < BoundRows(); ++i) {
        // Rows start out locked and only the next consecutive day is opened: with 2 continuous
        // days that is ID 3, while 1, 2 and 4 stay locked. Without a player none opens.
        WelfareItem::EState state = WelfareItem::EState::LOCKED;
        if (player && GetShownRows()[i]->ID == player->GetContinuousDays() + 1)
            state = collected ? WelfareItem::EState::RECEIVED : WelfareItem::EState::RECEIVABLE;
        m_Rows[i]->SetState(state);
    }
    WelfarePage::RemoveCollectedPrompts(WELFARE_LOGIN);
}

void LoginWelfarePage::RefreshItemDetails(const SPoint& position, CProp* item)
{
    PlaceItemDetails(position, item, DETAILS_OFFSET);
}

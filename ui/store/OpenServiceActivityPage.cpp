/*
 * Shows the open-server reward rows, opens the one for today and puts out red dots that no longer
 * apply. RefreshButton relies on the rows that ShowRows has bound, so Refresh calls it second.
 */
#include "ui/store/OpenServiceActivityPage.h"

#include "data/CFormula.h"
#include "data/SWelfareData.h"
#include "ui/home/CHomePage.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/WelfareRecords.h"

namespace {

const SPoint DETAILS_OFFSET { 40.0f, 140.0f };

} // namespace

OpenServiceActivityPage::OpenServiceActivityPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void OpenServiceActivityPage::OnCreated()
{
    BuildRows("Image_8:Image_14:Button_5", "Image_8:Image_14:Image_11:Image_10:Image_9:ListView_1", true);
}

void OpenServiceActivityPage::Refresh()
{
    ShowRows(CFormula::Inst().GetSWelfareDataByType(WELFARE_OPEN_SERVICE));
    RefreshButton();
}

void OpenServiceActivityPage::RefreshButton()
{
    const bool collected = IsCollectedToday(WELFARE_OPEN_SERVICE);
    const int32_t day = GetOpenServiceDay();
    for (size_t i = 0; i < BoundRows(); ++i) {
        // IDs are compared with the day number directly: on day 3 the row with ID 3 is receivable,
        // or received once collected, and earlier days are locked just like later ones.
        WelfareItem::EState state = WelfareItem::EState::LOCKED;
        if (GetShownRows()[i]->ID == day)
            state = collected ? WelfareItem::EState::RECEIVED : WelfareItem::EState::RECEIVABLE;
        m_Rows[i]->SetState(state);
    }
    // Dots are only switched off here, not on. The hub's entry and the home page are tested
    // separately, so the home dot can stay lit after this entry's has gone out.
    if (!ActivityPage::IsShowActivityPrompt(ActivityPage::OPEN_SERVICE))
        if (ActivityPage* hub = ActivityPage::Inst())
            hub->RefreshActivityPrompt(ActivityPage::OPEN_SERVICE, false);
    if (!ActivityPage::IsShowActivityPrompt(ActivityPage::HOME_PROMPT))
        if (CHomePage* home = CHomePage::Inst())
            home->RefreshActivityPrompt(false);
}

void OpenServiceActivityPage::RefreshItemDetails(const SPoint& position, CProp* item)
{
    PlaceItemDetails(position, item, DETAILS_OFFSET);
}

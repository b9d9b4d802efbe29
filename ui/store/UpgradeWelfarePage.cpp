/*
 * Shows a short run of level rewards that starts just above the last one rewarded. Refresh picks
 * the rows, binds them and then calls RefreshButton, which sets their states from the welfare
 * record and the player's level. RefreshButton can also run alone, and then works on the rows
 * bound last.
 */
#include "ui/store/UpgradeWelfarePage.h"

#include "data/CFormula.h"
#include "data/SWelfareData.h"
#include "model/CPlayer.h"
#include "ui/store/WelfarePage.h"
#include "ui/store/WelfareRecords.h"

#include <vector>

namespace {

const SPoint DETAILS_OFFSET { 40.0f, 140.0f };

} // namespace

UpgradeWelfarePage::UpgradeWelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void UpgradeWelfarePage::OnCreated()
{
    BuildRows("Image_8:Image_23:Button_4", "Image_8:Image_23:Image_20:Image_19:Image_14:ListView_1", true);
}

void UpgradeWelfarePage::Refresh()
{
    PlayerWelfareRecord record;
    // In 64 bits: the record's value is the server's and may be anything.
    const int64_t first = GetWelfareRecord(WELFARE_LEVEL, record)
        ? static_cast<int64_t>(record.m_nWelfareID) + 1
        : FIRST_LEVEL;
    int64_t next = first;
    std::vector<const SWelfareData*> shown;
    // Takes a row only when its ID is exactly the next level, so the table has to list levels in
    // ascending order. With 7 rewarded the run is 8 to 12; if the table has 8, 9 and 11, the wait
    // for 10 never ends and only 8 and 9 are shown.
    for (const SWelfareData* row : CFormula::Inst().GetSWelfareDataByType(WELFARE_LEVEL)) {
        if (next >= first + SHOWN_LEVELS)
            break;
        if (row->ID == next) {
            shown.push_back(row);
            ++next;
        }
    }
    ShowRows(std::move(shown));
    RefreshButton();
}

void UpgradeWelfarePage::RefreshButton()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const int32_t level = player ? player->GetLevel() : 0;
    PlayerWelfareRecord record;
    const bool hasRecord = GetWelfareRecord(WELFARE_LEVEL, record);
    const int64_t rewarded = record.m_nWelfareID;
    for (size_t i = 0; i < BoundRows(); ++i) {
        const int32_t value = GetShownRows()[i]->ID;
        WelfareItem::EState state = WelfareItem::EState::LOCKED;
        // Right after Refresh no row is this low, since the run starts above the record. The case
        // arises when the record has moved on since the rows were bound.
        if (hasRecord && value <= rewarded)
            state = WelfareItem::EState::RECEIVED;
        else if (level >= value && (hasRecord ? value == rewarded + 1 : value == FIRST_LEVEL))
            state = WelfareItem::EState::RECEIVABLE;
        m_Rows[i]->SetState(state);
    }
    WelfarePage::RemoveCollectedPrompts(WELFARE_LEVEL);
}

void UpgradeWelfarePage::RefreshItemDetails(const SPoint& position, CProp* item)
{
    PlaceItemDetails(position, item, DETAILS_OFFSET);
}

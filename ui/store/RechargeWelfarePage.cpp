/*
 * Shows the recharge thresholds as rows and works out which single one can be collected. Refresh
 * binds the table rows first and then calls RefreshButton, which combines the player's charged
 * amount, the welfare record and GetCondition into a state for each row. The collecting itself is
 * done by the row, not by this page.
 */
#include "ui/store/RechargeWelfarePage.h"

#include "data/CFormula.h"
#include "data/SWelfareData.h"
#include "model/CPlayer.h"
#include "ui/store/WelfarePage.h"
#include "ui/store/WelfareRecords.h"

#include <vector>

RechargeWelfarePage::RechargeWelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void RechargeWelfarePage::OnCreated()
{
    BuildRows("Image_8:Image_1:Button_3", "Image_8:Image_1:Image_13:Image_12:Image_4:ListView_2", false);
    BindButton(
        GetNode(), "Image_8:Image_1:Image_13:Button_2", [this](CWidget* sender) { OnRecharge(sender); },
        EClickSound::Play);
}

uint32_t RechargeWelfarePage::GetCondition()
{
    const std::vector<const SWelfareData*> rows = CFormula::Inst().GetSWelfareDataByType(WELFARE_RECHARGE);
    if (rows.empty())
        return 0;
    PlayerWelfareRecord record;
    // Before anything is collected the first row in table order is returned, whether or not the
    // player's recharges reach it.
    if (!GetWelfareRecord(WELFARE_RECHARGE, record))
        return static_cast<uint32_t>(rows.front()->ID);
    const CPlayer* player = CPlayer::GetMainPlayer();
    const uint32_t charged = player ? player->GetChargeAmount() : 0;
    const auto collected = static_cast<int32_t>(record.m_nWelfareID);
    bool found = false;
    int32_t next = 0;
    for (const SWelfareData* row : rows) {
        // Keeps the smallest matching threshold, so the rows need not be sorted. With 100
        // collected, 600 charged and thresholds 100, 300 and 500, both 300 and 500 match and 300
        // is returned.
        if (row->ID > collected && static_cast<uint32_t>(row->ID) <= charged && (!found || row->ID < next)) {
            next = row->ID;
            found = true;
        }
    }
    return found ? static_cast<uint32_t>(next) : 0;
}

void RechargeWelfarePage::Refresh()
{
    ShowRows(CFormula::Inst().GetSWelfareDataByType(WELFARE_RECHARGE));
    RefreshButton();
}

void RechargeWelfarePage::RefreshButton()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const uint32_t charged = player ? player->GetChargeAmount() : 0;
    PlayerWelfareRecord record;
    const bool hasRecord = GetWelfareRecord(WELFARE_RECHARGE, record);
    const uint32_t next = GetCondition();
    // BoundRows is the smaller of the two list sizes, so the index is valid for the shown rows and
    // for the pooled ones.
    for (size_t i = 0; i < BoundRows(); ++i) {
        const int32_t threshold = GetShownRows()[i]->ID;
        const bool reached = charged >= static_cast<uint32_t>(threshold);
        WelfareItem::EState state = WelfareItem::EState::LOCKED;
        // Received is tested first, because a collected threshold is normally reached as well.
        // Without a record GetCondition is not consulted: the row must equal FIRST_THRESHOLD and
        // be reached.
        if (hasRecord && threshold <= static_cast<int32_t>(record.m_nWelfareID))
            state = WelfareItem::EState::RECEIVED;
        else if (reached
            && (hasRecord ? static_cast<uint32_t>(threshold) == next : threshold == FIRST_THRESHOLD))
            state = WelfareItem::EState::RECEIVABLE;
        m_Rows[i]->SetState(state);
    }
    WelfarePage::RemoveCollectedPrompts(WELFARE_RECHARGE);
}

void RechargeWelfarePage::OnRecharge(CWidget* sender)
{
    OnHide(sender);
    WelfarePage::LeaveForStore(sender);
}

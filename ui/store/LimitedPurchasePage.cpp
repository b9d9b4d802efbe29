/*
 * Shows the sale rows and runs a countdown that keeps itself going one tick at a time. Refresh
 * registers the first tick if the sale's end lies ahead, and RefreshTime registers the next one
 * after each repaint. The end time is read again on every tick, so a changed one takes effect
 * without a restart.
 */
#include "ui/store/LimitedPurchasePage.h"

#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SWelfareData.h"
#include "engine/CTextLabel.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"
#include "ui/store/ActivityPage.h"

#include <string>

namespace {

uint64_t GetSaleEndTime()
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    const CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    // Without a player or activity data the 0 is never later than the current time, so callers
    // treat the sale as over.
    return activity ? activity->GetLimitSaleEndTime() : 0;
}

} // namespace

LimitedPurchasePage::LimitedPurchasePage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgTime(this, &LimitedPurchasePage::RefreshTime)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void LimitedPurchasePage::OnCreated()
{
    BuildRows("Image_8:Image_11:Button_2", "Image_8:Image_11:Image_8:Image_7:ListView_1", false);
    m_pCountdown = FindChild<CTextLabel>(GetNode(), "Image_8:Image_11:Image_8:Image_4:Text_2");
}

void LimitedPurchasePage::Refresh()
{
    if (ActivityPage* hub = ActivityPage::Inst()) {
        hub->RefreshActivityPrompt(ActivityPage::LIMITED_PURCHASE, false);
        hub->ClearUnvisited(ActivityPage::LIMITED_PURCHASE);
    }
    ShowRows(CFormula::Inst().GetSWelfareDataByType(WELFARE_LIMITED_SALE));
    if (GetSaleEndTime() > GetLocalTime()) {
        // A running countdown is left alone. Otherwise the first tick comes after 1 ms, so the
        // label is filled almost at once and not a second later.
        if (!m_trgTime.IsRegistered())
            IGameHost::Get().Register(FIRST_TICK_MS, &m_trgTime);
    } else if (m_trgTime.IsRegistered()) {
        m_trgTime.Unregister();
    }
}

void LimitedPurchasePage::RefreshTime()
{
    if (!CPlayer::GetMainPlayer())
        return;
    const uint64_t end = GetSaleEndTime();
    const uint64_t now = GetLocalTime();
    // Tested before subtracting, because the unsigned difference would wrap. Returning here
    // registers no further tick, which ends the countdown.
    if (end <= now) {
        SetLabelText(m_pCountdown, "00:00:00");
        return;
    }
    const uint64_t left = end - now;
    // The milliseconds are split into hours, minutes and seconds: 3725000 left gives 1:2:5. Hours
    // are not folded into days.
    if (m_pCountdown)
        m_pCountdown->SetString(std::to_string(left / 3600000) + ":" + std::to_string(left % 3600000 / 60000)
            + ":" + std::to_string(left % 60000 / 1000));
    IGameHost::Get().Register(TICK_MS, &m_trgTime);
}

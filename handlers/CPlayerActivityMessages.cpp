// Activity answers: openings, closings and updates of single activities, the limited
// sale and the recharge ranking.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "model/CHuoDong.h"
#include "model/Notice.h"
#include "protocol/ActivityMessages.h"
#include "protocol/MessageTail.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/LimitedPurchasePage.h"

namespace {

// The three helpers here redraw a page only when Inst() yields one; without a page the handler's
// change stays in the model alone.
void RefreshActivityPage()
{
    if (ActivityPage* page = ActivityPage::Inst())
        page->Refresh();
}

void RefreshChargePage()
{
    if (FullServiceChargePage* page = FullServiceChargePage::Inst())
        page->Refresh();
}

void RefreshLimitedPurchasePage()
{
    if (LimitedPurchasePage* page = LimitedPurchasePage::Inst())
        page->Refresh();
}

} // namespace

template <> void CPlayer::OnPackage(const CS2C_ActivityResponse* record)
{
    const CS2C_ActivityResponse& msg = *record;
    // Made on the first answer of whatever kind, so the cases below use the model unchecked. The
    // other handlers in this file never create it and test for null instead.
    if (!m_pHuoDong)
        m_pHuoDong = new CHuoDong();
    // Kinds 1, 4 and 7 read their data from the tail; kind 6 needs only the fixed field m_nAmount.
    CBufReader tail = GetMessageTail(msg);
    switch (msg.m_nKind) {
    case 1:
        m_pHuoDong->InitRechargeHuoDong(tail);
        RefreshActivityPage();
        if (m_pHuoDong->ApplyRechargeBuff(m_FullServiceChargeBuff))
            RefreshChargePage();
        break;
    case 2:
        m_pHuoDong->CloseCurRechargeEvent();
        RefreshActivityPage();
        break;
    case 3:
        m_pHuoDong->CloseCurRechargeHuoDong();
        // The buff is a member of the player, not of the activity model, so it is reset here,
        // before the charge page is redrawn. Kind 2 leaves it alone.
        m_FullServiceChargeBuff.SetBuffRatio(0.0f, 0);
        RefreshChargePage();
        break;
    case 4:
        m_pHuoDong->InitLimitSaleHuoDong(tail);
        RefreshActivityPage();
        break;
    case 5:
        m_pHuoDong->CloseCurLimitSaleEvent();
        RefreshActivityPage();
        break;
    case 6:
        m_pHuoDong->ModfiyTotalRechargeAmount(msg.m_nAmount);
        RefreshChargePage();
        break;
    case 7:
        m_pHuoDong->InitDoubleRechargeHuoDong(tail);
        RefreshActivityPage();
        break;
    case 8:
        m_pHuoDong->CloseCurDoubleRechargeEvent();
        RefreshActivityPage();
        break;
    default:
        break;
    }
}

template <> void CPlayer::OnPackage(const CS2C_RefreshLimitSale* record)
{
    const CS2C_RefreshLimitSale& msg = *record;
    if (msg.m_nOk == 1) {
        if (m_pHuoDong) {
            CBufReader tail = GetMessageTail(msg);
            m_pHuoDong->InitLimitSaleCommodity(tail);
        }
        // Refreshed before it is shown, so it appears with the commodities just read.
        if (LimitedPurchasePage* page = LimitedPurchasePage::Inst()) {
            page->Refresh();
            page->SetVisible(true);
        }
        return;
    }
    // Looked at only when m_nOk is not 1. The sale is closed without a notice, unlike in the buy
    // answer below.
    if (msg.m_nReason == 1) {
        if (m_pHuoDong)
            m_pHuoDong->CloseCurLimitSaleEvent();
        return;
    }
    WriteNotice("Requset_failure");
}

template <> void CPlayer::OnPackage(const CS2C_BuyLimitSale* record)
{
    const CS2C_BuyLimitSale& msg = *record;
    // Reasons come before m_nOk here: an answer with reason 1 or 2 is a refusal even if m_nOk is
    // 1.
    if (msg.m_nReason == 1) {
        if (m_pHuoDong)
            m_pHuoDong->CloseCurLimitSaleEvent();
        WriteNotice("Activity_has_ended");
        return;
    }
    if (msg.m_nReason == 2) {
        WriteNotice("Purchase_number_or_Diamond_not");
        return;
    }
    if (msg.m_nOk != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    // The new commodities and the welfare are applied first and the page is redrawn last, so that
    // it shows both.
    if (m_pHuoDong) {
        CBufReader tail = GetMessageTail(msg);
        m_pHuoDong->InitLimitSaleCommodity(tail);
    }
    ReceiveWelfare(msg.m_nWelfareRow, 6);
    RefreshLimitedPurchasePage();
}

template <> void CPlayer::OnPackage(const CS2C_GetRechargePlayerRanking* record)
{
    const CS2C_GetRechargePlayerRanking& msg = *record;
    if (msg.m_nOk == 1) {
        if (m_pHuoDong) {
            CBufReader tail = GetMessageTail(msg);
            m_pHuoDong->InitRechargePlayerList(tail);
        }
        // Told after the list is in the model, and also when there is no model to hold it.
        TAnswerEvent<CS2C_GetRechargePlayerRanking>::Tell(msg);
        return;
    }
    if (msg.m_nReason == 1) {
        if (m_pHuoDong)
            m_pHuoDong->CloseCurRechargeEvent();
        WriteNotice("Activity_has_ended");
        return;
    }
    WriteNotice("Requset_failure");
}

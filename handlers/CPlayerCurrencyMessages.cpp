// Counter changes, the common result code and recharges.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/TriggerData.h"
#include "data/SWelfareData.h"
#include "engine/CSceneNode.h"
#include "model/Notice.h"
#include "protocol/CurrencyMessages.h"
#include "ui/home/CHomePage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/WelfarePage.h"

template <> void CPlayer::OnPackage(const CS2C_ModifyExp* msg)
{
    ModifyExp(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyMoney* msg)
{
    ModifyMoney(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyDiamond* msg)
{
    ModifyDiamond(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyRonglianzhi* msg)
{
    ModifyRonglianzhi(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyVIPScore* msg)
{
    ModifyVIPScore(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyAchievement* msg)
{
    ModifyAchievement(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_ModifyMilitary* msg)
{
    ModifyMilitary(msg->m_nDelta);
}

template <> void CPlayer::OnPackage(const CS2C_CommonResult* msg)
{
    // The code travels as the event's data value itself; every waiting screen gets it.
    Trigger(PLAYER_EVENT_RESULT, ToTriggerData(msg->m_nResult));
}

template <> void CPlayer::OnPackage(const CS2C_PlayerRecharge* msg)
{
    if (msg->m_nResult != 1) {
        WriteNotice("Requset_failure");
        return;
    }
    m_OnceProperty.ChangePropertyValue("FirstRecharge", true);
    if (CStorePage* store = CStorePage::Inst()) {
        if (CSceneNode* dialog = store->GetChongzhiPage())
            dialog->SetVisible(false);
        store->Refresh();
    }
    ModifyVIPScore(msg->m_nVIPScore);
    // In int: a step of 255 divides by 256, never by an 8-bit 0.
    ModifyVipExp(msg->m_nVIPScore / (static_cast<int>(msg->m_nBonusStep) + 1));
    ModifyChargeAmount(msg->m_nAmount);
    // The prompt rules read only the model: the home hub's dot follows even before
    // the welfare hub exists.
    if (WelfarePage::IsShowReceivePrompt(WELFARE_RECHARGE))
        if (WelfarePage* welfare = WelfarePage::Inst())
            welfare->RefreshReceivePrompt(WELFARE_RECHARGE, true);
    if (WelfarePage::IsShowReceivePrompt(WelfarePage::ANY_KIND))
        if (CHomePage* home = CHomePage::Inst())
            home->RefreshWelfarePrompt(true);
}

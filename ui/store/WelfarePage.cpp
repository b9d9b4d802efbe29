/*
 * Builds the hub's entries and wires their buttons, then keeps the entries' red dots in step with
 * what the main player can collect. The test behind the dots is static and reads model data, so
 * Refresh, RemoveCollectedPrompts and callers elsewhere share one rule. An entry's index is also
 * its welfare kind: it selects the layout, the handler, the flag and the dot. The buttons show the
 * reward pages, which come from their own Inst() and may be absent.
 */
#include "ui/store/WelfarePage.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "data/SWelfareData.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "ui/home/CHomePage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/NewPlayerWelfarePage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfareRecords.h"

namespace {

// The order is fixed by the welfare kinds: moving a row here means moving its handler in OnCreated
// too, or a button would open another kind's page.
const char* const ENTRY_LAYOUTS[WelfarePage::ENTRIES] = {
    "fuli/xinshoufuli.csb",
    "fuli/dengrufuli.csb",
    "fuli/chongzhifuli.csb",
    "fuli/shengjifuli.csb",
    "fuli/VIPfuli.csb",
};

} // namespace

WelfarePage::WelfarePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void WelfarePage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    auto* list = FindChild<CScrollView>(root, "Image_1_0:Image_16:Image_7:Image_4:ScrollView_2");
    if (list)
        list->SetLayoutType(ELayoutType::Vertical);
    BindButton(root, "Image_1_0:Image_16:Button_5", [this](CWidget* sender) { OnHide(sender); });
    m_Entries.Build(list, ENTRY_LAYOUTS, ENTRIES, m_pLoadContext);
    using Handler = void (WelfarePage::*)(CWidget*);
    const Handler handlers[ENTRIES] = {
        &WelfarePage::OnShowNewPlayerWelfarePage,
        &WelfarePage::OnShowLoginWelfarePage,
        &WelfarePage::OnShowRechargeWelfarePage,
        &WelfarePage::OnShowUpgradeWelfarePage,
        &WelfarePage::OnShowVIPWelfarePage,
    };
    for (unsigned char n = 0; n < ENTRIES; ++n) {
        // Copied into the lambda by value, because the handlers array is gone once OnCreated
        // returns.
        const Handler handler = handlers[n];
        BindButton(
            m_Entries.GetButton(n), [this, handler](CWidget* sender) { (this->*handler)(sender); },
            EClickSound::Play);
    }
}

bool WelfarePage::IsShowReceivePrompt(unsigned char n)
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || n > ANY_KIND)
        return false;
    // Slots 0 to 4 hold one kind each, slot 5 the answer for all of them together. The whole table
    // is worked out whichever n is asked for.
    bool flags[ANY_KIND + 1] = {};
    const CRewardData* records = player->GetRewardData();
    // Without reward data the gift counts as still to be collected, so the dot shows.
    flags[WELFARE_NEW_PLAYER] = !records || records->IsNewPlayer();
    flags[WELFARE_LOGIN] = !IsCollectedToday(WELFARE_LOGIN);
    const uint32_t threshold = RechargeWelfarePage::GetCondition();
    // A threshold of 0 gives no prompt; without that check a charge amount of 0 would pass, as 0
    // >= 0.
    flags[WELFARE_RECHARGE] = threshold != 0 && player->GetChargeAmount() >= threshold;
    PlayerWelfareRecord level;
    // The record's id is compared as a level: with a record of 10, level 10 has no prompt and
    // level 11 has one. Without a record the prompt starts at level 2.
    flags[WELFARE_LEVEL] = GetWelfareRecord(WELFARE_LEVEL, level) ? player->GetLevel() > level.m_nWelfareID
                                                                  : player->GetLevel() > 1;
    flags[WELFARE_VIP] = player->GetVIPLevel() != 0 && !IsCollectedToday(WELFARE_VIP);
    // Must run after the five flags are set, since it folds them into the last slot.
    for (int i = 0; i < ANY_KIND; ++i)
        flags[ANY_KIND] = flags[ANY_KIND] || flags[i];
    return flags[n];
}

void WelfarePage::RefreshReceivePrompt(unsigned char n, bool show)
{
    m_Entries.ShowRedDot(n, show);
}

void WelfarePage::RemoveCollectedPrompts(unsigned char kind)
{
    if (!IsShowReceivePrompt(kind))
        if (WelfarePage* hub = Inst())
            hub->RefreshReceivePrompt(kind, false);
    // The home dot stands for all kinds, so it stays while another kind still has something to
    // collect.
    if (!IsShowReceivePrompt(ANY_KIND))
        if (CHomePage* home = CHomePage::Inst())
            home->RefreshWelfarePrompt(false);
}

void WelfarePage::LeaveForStore(CWidget* sender)
{
    if (WelfarePage* hub = Inst())
        hub->OnHide(sender);
    if (CStorePage* store = CStorePage::Inst())
        store->ShowFullScreen();
}

void WelfarePage::Refresh()
{
    for (unsigned char n = 0; n < ENTRIES; ++n)
        RefreshReceivePrompt(n, IsShowReceivePrompt(n));
    const CPlayer* player = CPlayer::GetMainPlayer();
    const CRewardData* records = player ? player->GetRewardData() : nullptr;
    // Needs loaded records: with none, the entry is kept rather than taken out too early.
    if (records && !records->IsNewPlayer())
        m_Entries.TakeOut(WELFARE_NEW_PLAYER);
}

void WelfarePage::OnShowNewPlayerWelfarePage(CWidget*)
{
    if (NewPlayerWelfarePage* page = NewPlayerWelfarePage::Inst())
        page->SetVisible(true);
    // The dot goes out on opening, collected or not; a later Refresh lights it again while the
    // gift is open.
    RefreshReceivePrompt(WELFARE_NEW_PLAYER, false);
}

void WelfarePage::OnShowLoginWelfarePage(CWidget*)
{
    if (LoginWelfarePage* page = LoginWelfarePage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
}

void WelfarePage::OnShowRechargeWelfarePage(CWidget*)
{
    if (RechargeWelfarePage* page = RechargeWelfarePage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
}

void WelfarePage::OnShowUpgradeWelfarePage(CWidget*)
{
    if (UpgradeWelfarePage* page = UpgradeWelfarePage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
}

void WelfarePage::OnShowVIPWelfarePage(CWidget*)
{
    if (VIPWelfarePage* page = VIPWelfarePage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
}

void WelfarePage::OnHide(CWidget*)
{
    // Played here and not by the button's binding, so LeaveForStore gets the sound as well;
    // binding the button with EClickSound::Play would sound it twice.
    PlayClickSound();
    SetVisible(false);
}

/*
 * Runs a hub page whose first four entries have a button handler. OnCreated builds the entries and
 * binds the buttons; Refresh then sets the red dots and takes out what is missing or over. The
 * dots of entries 1 to 3 come from flags held by the page, while entry 0 and the home hub's dot
 * depend on today's collection record.
 */
#include "ui/store/ActivityPage.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "data/LocalTime.h"
#include "data/SWelfareData.h"
#include "engine/CListView.h"
#include "engine/CWidget.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "protocol/ActivityMessages.h"
#include "ui/store/CStorePage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/WelfareRecords.h"

namespace {

const char* const ENTRY_LAYOUTS[ActivityPage::ENTRIES] = {
    "huodong/kaifuhuodong.csb",
    "huodong/quanfuchongzhi.csb",
    "huodong/shouchongshuangbei.csb",
    "huodong/xianshixiangou.csb",
    "huodong/jingcaineirongjinqingqidai.csb",
};

// Held and ending after now.
bool IsRunning(const HuoDongData* activity)
{
    // The comparison is strict: an activity ending at 1000 is over once the clock reads 1000.
    return activity && activity->m_nEndTime > GetLocalTime();
}

} // namespace

ActivityPage::ActivityPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    for (unsigned char n = FULL_SERVICE_CHARGE; n <= LIMITED_PURCHASE; ++n)
        m_nUnvisited[n] = 1;
}

void ActivityPage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    auto* list = FindChild<CListView>(root, "Image_3_0:Image_7:ListView_1");
    m_Entries.Build(list, ENTRY_LAYOUTS, ENTRIES, m_pLoadContext);
    using Handler = void (ActivityPage::*)(CWidget*);
    // The last entry only announces what is to come.
    const Handler handlers[LIMITED_PURCHASE + 1] = {
        &ActivityPage::OnShowOpenServiceActivityPage,
        &ActivityPage::OnShowFullServiceChargePage,
        &ActivityPage::OnShowFirstRechargeDoublePage,
        &ActivityPage::OnShowLimitedPurchasePage,
    };
    for (unsigned char n = 0; n <= LIMITED_PURCHASE; ++n) {
        // Copied into the button's lambda by value, because the table and the loop variable are
        // gone when the button is pressed.
        const Handler handler = handlers[n];
        BindButton(
            m_Entries.GetButton(n), [this, handler](CWidget* sender) { (this->*handler)(sender); },
            EClickSound::Play);
    }
}

bool ActivityPage::IsShowActivityPrompt(unsigned char n)
{
    if (n > HOME_PROMPT)
        return false;
    // Must come before the flag lookup: HOME_PROMPT is 4 and the flag array ends at index 3.
    if (n == OPEN_SERVICE || n == HOME_PROMPT)
        return CPlayer::GetMainPlayer() && !IsCollectedToday(WELFARE_OPEN_SERVICE);
    // The unvisited flags are the hub's: none before it exists.
    const ActivityPage* hub = Inst();
    return hub && hub->m_nUnvisited[n] != 0;
}

void ActivityPage::RefreshActivityPrompt(unsigned char n, bool show)
{
    if (n <= LIMITED_PURCHASE)
        m_Entries.ShowRedDot(n, show);
}

void ActivityPage::ClearUnvisited(unsigned char n)
{
    if (n >= FULL_SERVICE_CHARGE && n <= LIMITED_PURCHASE)
        m_nUnvisited[n] = 0;
}

void ActivityPage::Refresh()
{
    // Call this only once the player's activity data is in place. With no player or no activity
    // object all four entries are taken out, and a later call does not put them back.
    for (unsigned char n = 0; n <= LIMITED_PURCHASE; ++n)
        RefreshActivityPrompt(n, IsShowActivityPrompt(n));
    const CPlayer* player = CPlayer::GetMainPlayer();
    const CHuoDong* activity = player ? player->GetHuoDong() : nullptr;
    if (!activity || !activity->HasNewPlayerPackage())
        m_Entries.TakeOut(OPEN_SERVICE);
    if (!activity || !IsRunning(activity->GetCurRechargeEvent()))
        m_Entries.TakeOut(FULL_SERVICE_CHARGE);
    if (!activity || !IsRunning(activity->GetCurDoubleRechargeEvent()))
        m_Entries.TakeOut(FIRST_RECHARGE_DOUBLE);
    // The same rule as IsRunning, written the other way round: a sale ending exactly now is over.
    if (!activity || activity->GetLimitSaleEndTime() <= GetLocalTime())
        m_Entries.TakeOut(LIMITED_PURCHASE);
}

void ActivityPage::OnShowOpenServiceActivityPage(CWidget*)
{
    if (OpenServiceActivityPage* page = OpenServiceActivityPage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
}

void ActivityPage::OnShowFullServiceChargePage(CWidget*)
{
    if (FullServiceChargePage* page = FullServiceChargePage::Inst()) {
        page->Refresh();
        page->SetVisible(true);
    }
    // Hiding the dot changes only what is on screen; clearing the flag keeps the next Refresh from
    // showing it again. Both happen even when the page does not exist.
    RefreshActivityPrompt(FULL_SERVICE_CHARGE, false);
    ClearUnvisited(FULL_SERVICE_CHARGE);
}

void ActivityPage::OnShowFirstRechargeDoublePage(CWidget*)
{
    if (CStorePage* store = CStorePage::Inst())
        store->ShowFullScreen();
    RefreshActivityPrompt(FIRST_RECHARGE_DOUBLE, false);
    ClearUnvisited(FIRST_RECHARGE_DOUBLE);
}

void ActivityPage::OnShowLimitedPurchasePage(CWidget*)
{
    // Opens no page itself: it only asks the server for the sale, and leaves the entry's dot and
    // flag as they are.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_RefreshLimitSale());
}

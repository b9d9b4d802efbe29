/*
 * Draws the guild home and its boss battle from the guild model, the battle model and the formula
 * tables. ShowConsortia starts the full redraw and calls the Refresh methods, which can also be
 * called singly when one part changes. Button handlers open a sub-panel or send a request and
 * leave the redraw to those methods. Two timers run beside this: RefreshBattle starts the
 * countdown, which renews itself while the battle is open, and OnSwitchPanel starts the fold-out
 * slide, which renews itself until the panel reaches its end size.
 */
#include "ui/social/CConsortiaPage.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaManage.h"
#include "ui/social/CConsortiaRanking.h"
#include "ui/social/CConsortiaStore.h"
#include "ui/social/ConsortiaPopulation.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Without a main player the request is dropped silently, so the button handlers can call this
// unchecked.
template <class Request> void SendRequest(Request& request)
{
    if (CPlayer* main = CPlayer::GetMainPlayer())
        main->Send(request);
}

} // namespace

CConsortiaPage::CConsortiaPage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

// Creates the sub-panels, binds the buttons and caches the widgets. The sub-panels are not stored;
// the handlers find them through their Inst(). The experience bar is the exception among the
// widgets: ShowConsortia looks it up.
void CConsortiaPage::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    // The guild's own panels live inside the page, hidden until its buttons open them.
    new CConsortiaRanking(m_pLoadContext, root);
    new CConsortiaManage(m_pLoadContext, root);
    new CConsortiaStore(m_pLoadContext, root);
    BindButton(
        root, "Button_1", [this](CWidget* sender) { OnShowRanking(sender); }, EClickSound::Play);
    BindButton(
        root, "Button_1_2", [this](CWidget* sender) { OnManage(sender); }, EClickSound::Play);
    BindButton(
        root, "Button_1_1", [this](CWidget* sender) { OnSignIn(sender); }, EClickSound::Play);
    BindButton(
        root, "Button_1_0", [this](CWidget* sender) { OnStore(sender); }, EClickSound::Play);

    CWidget* xe = FindChild<CWidget>(root, "XE");
    m_pLevel = FindChild<CTextLabel>(xe, "Text_2_0");
    m_pName = FindChild<CTextLabel>(xe, "Text_2_0_0");
    m_pID = FindChild<CTextLabel>(xe, "Image_6_0:Image_6_0_0:Text_2_0_0_0");
    m_pPopulation = FindChild<CTextLabel>(xe, "Image_11:Text_2_0_0_0");
    m_pExp = FindChild<CTextLabel>(xe, "Image_11_0:Text_2_0_0_0_0");
    m_pBarExp = FindChild<CTextLabel>(xe, "Image_4:LoadingBar_1:Text_1");

    CWidget* base = FindChild<CWidget>(root, "dikuang");
    m_pBossHost = FindChild<CWidget>(base, "Panel_0");
    m_pClosedPanel = FindChild<CWidget>(base, "Panel_1");
    m_pOpenPanel = FindChild<CWidget>(base, "Panel_2");
    m_pBossValue = FindChild<CTextLabel>(base, "Panel_3:Image_20:Text_18");
    m_pFoldPanel = FindChild<CWidget>(base, "Panel_3:Panel_11:Panel_12");
    // The lookups from here on start at panels found just above, so those panels have to be found
    // first.
    m_pCountdown = FindChild<CTextLabel>(m_pOpenPanel, "Image_10:Text_6");
    m_pBossHp = FindChild<CLoadingBar>(m_pOpenPanel, "Image_13:LoadingBar_2");
    m_pBuff = FindChild<CTextLabel>(m_pOpenPanel, "Image_14:Text_11");
    m_pFoldValue = FindChild<CTextLabel>(m_pFoldPanel, "Text_20:Text_19");
    m_pJoinButton = FindChild<CWidget>(m_pOpenPanel, "Button_12");
    m_pBuyBuffButton = FindChild<CWidget>(m_pOpenPanel, "Button_4");
    // Flag and size must agree at the start: closed goes with a size of 0 percent. OnUpdate
    // compares the current size with the end that this flag stands for.
    m_bFoldOpen = false;
    if (m_pFoldPanel)
        m_pFoldPanel->SetSizePercent({ 0.0f, 0.0f });

    BindButton(
        m_pClosedPanel, "Button_1", [this](CWidget* sender) { OnCreateBattle(sender); }, EClickSound::Play);
    BindButton(
        m_pJoinButton, [this](CWidget* sender) { OnJoinBattle(sender); }, EClickSound::Play);
    BindButton(
        m_pBuyBuffButton, [this](CWidget* sender) { OnBuyBattleBuff(sender); }, EClickSound::Play);
    // Bound without a click sound, unlike the page's other buttons.
    BindButton(base, "Panel_3:Panel_11:Button_14", [this](CWidget* sender) { OnSwitchPanel(sender); });
}

CConsortia* CConsortiaPage::Guild()
{
    CPlayer* main = CPlayer::GetMainPlayer();
    return main ? main->GetConsortia() : nullptr;
}

// Only stops the countdown; showing the page does not restart it, which is left to RefreshBattle.
// The slide timer is untouched and runs on to its end.
void CConsortiaPage::OnSetVisible(bool visible)
{
    if (!visible && m_trgTimeLeft.IsRegistered())
        m_trgTimeLeft.Unregister();
}

// Without a guild it returns before anything is shown. The page goes full screen first and is then
// filled part by part.
void CConsortiaPage::ShowConsortia()
{
    CConsortia* guild = Guild();
    if (!guild)
        return;
    ShowFullScreen();
    // Looked up at each showing. Until the first one the pointer is null and RefreshExt updates
    // the texts alone.
    m_pExpBar = FindChild<CLoadingBar>(GetNode(), "XE:Image_4:LoadingBar_1");
    RefreshConsortiaLV();
    // Other players' texts: shown as they stand, never as markup.
    SetLabelText(m_pName, guild->GetConsortiaName());
    SetLabelNumber(m_pID, guild->GetConsortiaID());
    RefreshPopulation();
    RefreshExt();
    RefreshBattle();
}

void CConsortiaPage::RefreshConsortiaLV()
{
    if (CConsortia* guild = Guild())
        SetLabelNumber(m_pLevel, guild->GetConsortLv());
}

void CConsortiaPage::RefreshPopulation()
{
    CConsortia* guild = Guild();
    if (!guild)
        return;
    SetLabelText(m_pPopulation, ConsortiaPopulationText(guild->GetPopulation(), guild->GetConsortLv()));
}

// Shows experience against what the next level requires. With 250 gathered and 1000 required, both
// labels read "250/1000" and the bar stands at 25 percent; at the top level the text is "250/-".
void CConsortiaPage::RefreshExt()
{
    CConsortia* guild = Guild();
    if (!guild)
        return;
    // The top level has no next row: no requirement to show, the bar full.
    const SConsortia* next
        = CFormula::Inst().GetConsortiaData(static_cast<unsigned char>(guild->GetConsortLv() + 1));
    const unsigned int need = next ? next->ExpRequired : 0;
    const std::string text = std::to_string(guild->GetExt()) + "/" + (next ? std::to_string(need) : std::string("-"));
    SetLabelText(m_pExp, text);
    SetLabelText(m_pBarExp, text);
    // A requirement of 0, which also stands for a missing next row, is caught here because it
    // would otherwise be a division by zero. The cast to float comes before the multiplication, so
    // the product cannot overflow an integer and the fraction is kept.
    if (m_pExpBar)
        m_pExpBar->SetPercent(need == 0 ? 100.0f : static_cast<float>(guild->GetExt()) * 100.0f / need);
}

// Writes the time to the battle's end as hours, minutes and seconds. Times are in milliseconds:
// 3725000 left gives 3725 seconds and the text "1:02:05".
void CConsortiaPage::WriteTimeLeft()
{
    // Both times are widened to signed 64 bits before subtracting, so an end already past gives a
    // negative number instead of a huge unsigned one. The next step turns that into 0:00:00.
    const int64_t left
        = static_cast<int64_t>(CConsortialBattle::GetBattle().GetEndTime()) - static_cast<int64_t>(GetLocalTime());
    const long long s = left > 0 ? left / 1000 : 0;
    char text[32];
    // Division and remainder run from left to right, so s / 60 % 60 is the minutes within the
    // hour. The hours are not padded and may exceed two digits.
    std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    SetLabelText(m_pCountdown, text);
}

// Redraws the battle area for an open or a closed battle and restarts the countdown only for an
// open one. It may be called at any time, as it first clears what an earlier call registered.
void CConsortiaPage::RefreshBattle()
{
    // Done before any early return, so a lost guild or a closed battle leaves no countdown
    // running, and an open battle does not register the trigger twice.
    if (m_trgTimeLeft.IsRegistered())
        m_trgTimeLeft.Unregister();
    CConsortia* guild = Guild();
    if (!guild)
        return;
    const CConsortialBattle& battle = CConsortialBattle::GetBattle();
    const SConsortiaBattleItem* boss = nullptr;
    if (battle.IsOpen()) {
        SetShown(m_pOpenPanel, true);
        SetShown(m_pClosedPanel, false);
        // An open battle shows the boss of the battle's own level; the closed branch uses the
        // guild's current level instead. The two can differ if the guild's level changes during a
        // battle.
        boss = CFormula::Inst().GetConsortiaBattleData(battle.GetLevel());
        WriteTimeLeft();
        const unsigned int max = battle.GetBossMaxHp();
        if (m_pBossHp) {
            // A maximum of 0 would divide by zero, so the bar is then empty. Otherwise 300 of 1200
            // HP gives 25 percent.
            m_pBossHp->SetPercent(max == 0 ? 0.0f : static_cast<float>(battle.GetBossHp()) * 100.0f / max);
            // The HP text is the bar's first child. The cast yields null when that child is absent
            // or is no label, and the text is then skipped.
            if (auto* text = dynamic_cast<CTextLabel*>(m_pBossHp->GetFirstChild()))
                text->SetString(std::to_string(battle.GetBossHp()) + "/" + std::to_string(max));
        }
        // Each buff counts for ten percent: 3 bought show as "30%".
        SetLabelText(m_pBuff, std::to_string(battle.GetBuffCount() * 10) + "%");
        const bool joined = battle.IsJoined(CPlayer::GetMainPlayer());
        // Exactly one of the two buttons is offered: joining comes first, and buying a buff is for
        // players already in the battle.
        SetShown(m_pJoinButton, !joined);
        SetShown(m_pBuyBuffButton, joined);
        IGameHost::Get().Register(COUNTDOWN_MS, &m_trgTimeLeft);
    } else {
        SetShown(m_pOpenPanel, false);
        SetShown(m_pClosedPanel, true);
        boss = CFormula::Inst().GetConsortiaBattleData(guild->GetConsortLv());
    }

    PlaceClone(m_pBossHost, boss ? boss->Picture.c_str() : nullptr, nullptr);
    // A level without a boss row shows no boss values.
    SetLabelText(m_pBossValue, boss ? std::to_string(boss->BossLevel) : std::string());
    SetLabelText(m_pFoldValue, boss ? std::to_string(boss->Values[2]) : std::string());
}

// One countdown step, which registers the next. When the guild is gone or the battle has closed it
// returns without registering, and that ends the countdown; the panels stay as they are until
// RefreshBattle runs.
void CConsortiaPage::OnUpdateTimeLeft()
{
    if (!Guild() || !CConsortialBattle::GetBattle().IsOpen())
        return;
    WriteTimeLeft();
    IGameHost::Get().Register(COUNTDOWN_MS, &m_trgTimeLeft);
}

void CConsortiaPage::OnShowRanking(CWidget* sender)
{
    if (CConsortiaRanking* ranking = CConsortiaRanking::Inst())
        ranking->OnShowPage(sender);
}

void CConsortiaPage::OnManage(CWidget*)
{
    if (CConsortiaManage* manage = CConsortiaManage::Inst())
        manage->OnShowPage();
}

// Sends the guild's id with values from two table rows. For a guild at level 3, the first value is
// the requirement in row 4 and the other four come from row 3.
void CConsortiaPage::OnSignIn(CWidget*)
{
    CConsortia* guild = Guild();
    if (!guild)
        return;
    const unsigned char level = guild->GetConsortLv();
    // Missing rows (the top level has no next one) send 0 in their fields.
    const SConsortia* current = CFormula::Inst().GetConsortiaData(level);
    const SConsortia* next = CFormula::Inst().GetConsortiaData(static_cast<unsigned char>(level + 1));
    CC2S_ConsortiaSign request;
    request.m_nConsortiaID = guild->GetConsortiaID();
    request.m_nValue[0] = next ? next->ExpRequired : 0;
    if (current) {
        request.m_nValue[1] = static_cast<unsigned int>(current->SignIn1);
        request.m_nValue[2] = current->SignIn2;
        request.m_nValue[3] = current->SignIn3;
        request.m_nValue[4] = static_cast<unsigned int>(current->SignIn4);
    }
    SendRequest(request);
}

void CConsortiaPage::OnStore(CWidget*)
{
    if (CConsortiaStore* store = CConsortiaStore::Inst())
        store->OnShowPage();
}

// This and the next two handlers send a request without setting a field, and the panels do not
// change until RefreshBattle is called.
void CConsortiaPage::OnCreateBattle(CWidget*)
{
    CC2S_CreateConsortiaBattle request;
    SendRequest(request);
}

void CConsortiaPage::OnJoinBattle(CWidget*)
{
    CC2S_JoinConsortiaBattle request;
    SendRequest(request);
}

void CConsortiaPage::OnBuyBattleBuff(CWidget*)
{
    CC2S_BuyConsortiaBuff request;
    SendRequest(request);
}

// Turns the slide round by flipping the flag. A press during a slide does not register the timer
// again: the step already pending reads the new flag and moves the panel back from where it is.
void CConsortiaPage::OnSwitchPanel(CWidget*)
{
    if (!m_trgSlide.IsRegistered())
        IGameHost::Get().Register(SLIDE_MS, &m_trgSlide);
    m_bFoldOpen = !m_bFoldOpen;
}

// One slide step: moves the size by SLIDE_STEP towards 1 or 0 and registers the next step unless
// the end is reached. From closed, 15 steps reach about 0.99 and the 16th passes 1, so a full
// slide takes 16 steps, a little over half a second.
void CConsortiaPage::OnUpdate()
{
    if (!m_pFoldPanel)
        return;
    float p = m_pFoldPanel->GetSizePercent().x;
    const float target = m_bFoldOpen ? 1.0f : 0.0f;
    bool done = false;
    if (target >= p) {
        p += SLIDE_STEP;
        done = p >= target;
    } else {
        p -= SLIDE_STEP;
        done = p <= target;
    }
    // The last step overshoots, since 1 is no multiple of the step; setting the size to the target
    // makes the panel end at exactly 0 or 1.
    if (done)
        p = target;
    else
        IGameHost::Get().Register(SLIDE_MS, &m_trgSlide);
    m_pFoldPanel->SetSizePercent({ p, p });
}

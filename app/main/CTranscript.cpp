/*
 * Turns the client's visible state into text by polling it once a frame: OnFrame compares the
 * battle, combat power, scene, prizes, title and top screen with what was last seen and prints the
 * changes. Notices and battle-log lines come in through OnLine instead. Both paths end in Print,
 * which stores the line and writes it out, and HasLineSince searches that store.
 */
#include "app/main/CTranscript.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/uikit/RichTextMarkup.h"
#include "battle/CWorldScene.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/CSceneChange.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CPray.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/LimitedPurchasePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/NewPlayerWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/PackageContentsPage.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/RichList.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfarePage.h"

#include <string>
#include <utility>

namespace {

// A null frame counts as hidden, so callers can pass an Inst() unchecked.
bool Shown(const CUIFrame* frame)
{
    return frame && frame->IsVisible();
}

} // namespace

CTranscript::CTranscript(std::ostream& out)
    : m_Out(out)
{
}

// The first test that hits wins, so the order of the tests decides when several frames are
// visible: a reconnect dialog over the main screen gives "reconnect dialog".
std::string CTranscript::CurrentScreen()
{
    if (Shown(CReLoginPanel::Inst()))
        return "reconnect dialog";
    if (Shown(CLoading::Inst()))
        return "loading";
    // The splash counts by existing; its visibility is not asked.
    if (CLogoFrame::Inst())
        return "splash";
    // This branch always returns, so the tests below it are reached only while the main panel is
    // hidden or absent.
    if (Shown(CMainPanel::Inst())) {
        // The pop-ups over the main screen, the last built (drawn on top) first.
        const std::pair<const CUIFrame*, const char*> popups[] = {
            { RichList::Inst(), "recharge ranking" },
            { PackageContentsPage::Inst(), "gift box contents" },
            { LimitedPurchasePage::Inst(), "limited sale" },
            { FullServiceChargePage::Inst(), "server-wide recharge" },
            { OpenServiceActivityPage::Inst(), "open-server rewards" },
            { COptionPage::Inst(), "settings" },
            { VIPWelfarePage::Inst(), "daily VIP rewards" },
            { UpgradeWelfarePage::Inst(), "level-up rewards" },
            { RechargeWelfarePage::Inst(), "recharge rewards" },
            { LoginWelfarePage::Inst(), "daily login rewards" },
            { NewPlayerWelfarePage::Inst(), "new-player gift" },
            { WelfarePage::Inst(), "welfare hub" },
            { CDailyBattlePanel::Inst(), "daily dungeons" },
            { CEquipmentInfoPanel::Inst(), "equipment detail" },
        };
        // The array order is the priority; a new pop-up has to be listed before those it covers.
        for (const auto& popup : popups)
            if (Shown(popup.first))
                return popup.second;
        // The full-screen pages.
        const std::pair<const CUIFrame*, const char*> pages[] = {
            { CBattlePage::Inst(), "battle page" },
            { CPray::Inst(), "prayer page" },
            { CAchievement::Inst(), "achievement page" },
            { ActivityPage::Inst(), "activity hub" },
        };
        const CUIFrame* current = CMainPanel::Inst()->GetCurPage();
        // Tested before the page loop, which would otherwise answer "battle page", since the
        // battle page is the current page here too.
        if (current && current == CBattlePage::Inst() && Shown(CSceneChange::Inst()))
            return "stage selection";
        for (const auto& page : pages)
            if (current && current == page.first)
                return page.second;
        // Also the answer when the current page is null or not in the list.
        return "main screen";
    }
    // Settings opened without the main screen; tested first so that they win over a login or
    // creation panel still visible beneath.
    if (Shown(COptionPage::Inst()))
        return "settings";
    if (Shown(CSelectCharPanel::Inst()))
        return "character creation";
    if (Shown(CLoginPanel::Inst()))
        return "login";
    return "";
}

std::string CTranscript::PlainText(const char* markup)
{
    std::string text;
    for (const SRichTextElement& e :
        RichTextMarkup::Parse(markup, SRichTextFormat(), [](uint32_t) { return false; })) {
        // A break becomes a space, so the text stays on one transcript line and the words around
        // it do not run together.
        if (e.m_eKind == SRichTextElement::LINE_BREAK)
            text += ' ';
        else
            text += e.m_strText;
    }
    return text;
}

void CTranscript::OnFrame()
{
    // The result message may end the battle and let it go within one frame, so the
    // battle is held here until its winner has been written.
    CPlayer* player = CPlayer::GetMainPlayer();
    CBattle* battle = player ? player->GetBattle() : nullptr;
    // On a change of battle the old one gets a last check before its reference is replaced; only
    // then is the flag cleared for the new one.
    if (battle != m_pWatchedBattle.GetPtr()) {
        ReportBattleEnd();
        m_pWatchedBattle = battle;
        m_bBattleReported = false;
    }
    // Covers the battle just taken over as well, so one that is already decided is reported in
    // this same frame.
    ReportBattleEnd();
    ReportCombatPower();
    ReportScene();
    ReportPrizes();
    ReportTitle();

    const std::string screen = CurrentScreen();
    if (screen == m_strScreen)
        return;
    // An empty name is remembered but not printed, so a screen that returns after it is announced
    // again.
    m_strScreen = screen;
    if (!screen.empty())
        Print("screen: " + screen);
}

void CTranscript::ReportBattleEnd()
{
    // Each watched battle is reported once, however often this is called.
    if (!m_pWatchedBattle || m_bBattleReported || m_pWatchedBattle->GetWinCamp() == CBattle::WINNER_UNDECIDED)
        return;
    m_bBattleReported = true;
    Print("battle end: winner camp " + std::to_string(m_pWatchedBattle->GetWinCamp()));
}

void CTranscript::ReportPrizes()
{
    const CPray* pray = CPray::Inst();
    if (!pray)
        return;
    // Held, so a later draw's icons cannot take the address of these.
    CPropIcon* one = pray->GetPrizeIcon();
    // Compared by address: another icon object is printed even if it shows the same item. A null
    // icon leaves the held one in place.
    if (one && one != m_pPrize.Get()) {
        m_pPrize = one;
        Print("prize: " + PrizeName(one));
    }
    // The first icon stands for the whole draw of ten; the rest are read only when it has changed.
    CPropIcon* first = pray->GetPrizeTenIcon(0);
    if (first && first != m_pPrizeTen.Get()) {
        m_pPrizeTen = first;
        std::string names;
        for (int i = 0; i < CPray::TEN; ++i)
            if (CPropIcon* icon = pray->GetPrizeTenIcon(i))
                names += (names.empty() ? "" : ", ") + PrizeName(icon);
        Print("prizes: " + names);
    }
}

std::string CTranscript::PrizeName(const CPropIcon* icon)
{
    const CPropTemplate* t = CPropTemplate::GetTemplateByID(icon->GetID());
    // An id without a template still gives a usable line, such as "item 57".
    return t ? t->GetPropName() : "item " + std::to_string(icon->GetID());
}

void CTranscript::ReportTitle()
{
    const CAchievement* titles = CAchievement::Inst();
    // The label is read only while the page is visible. The last title is kept meanwhile, so
    // reopening the page with the same title prints nothing.
    const CTextLabel* name = titles && titles->IsVisible() ? titles->GetTrack().GetNameLabel() : nullptr;
    if (!name || name->GetString() == m_strTitle)
        return;
    m_strTitle = name->GetString();
    Print("achievement title: " + m_strTitle);
}

void CTranscript::ReportCombatPower()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // -1 stands for no player and is also the field's starting value. Losing the player stores it
    // silently, so the next player's power is printed even if it is the same number.
    const long long power = player ? static_cast<long long>(player->GetZhanli()) : -1;
    if (power == m_nCombatPower)
        return;
    m_nCombatPower = power;
    if (player)
        Print("combat power: " + std::to_string(power));
}

void CTranscript::ReportScene()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
    // No scene is treated as an empty name, so leaving is silent and entering the same scene again
    // prints its line again.
    const std::string name = scene ? scene->GetName() : std::string();
    if (name == m_strScene)
        return;
    m_strScene = name;
    if (scene)
        Print("scene: " + name);
}

void CTranscript::OnLine(EChannel channel, const char* markup)
{
    Print(std::string(channel == CHANNEL_NOTICE ? "notice: " : "battle: ") + PlainText(markup));
}

void CTranscript::Print(const std::string& line)
{
    m_vecLines.push_back(line);
    // std::endl flushes each line, so a program reading the output through a pipe sees it at once.
    m_Out << line << std::endl;
}

bool CTranscript::HasLineSince(size_t from, const std::string& text) const
{
    // With from = 5 the search starts at the sixth line, the first one added after GetLineCount
    // returned 5. A from at or past the end finds nothing.
    for (size_t i = from; i < m_vecLines.size(); ++i)
        if (m_vecLines[i].find(text) != std::string::npos)
            return true;
    return false;
}

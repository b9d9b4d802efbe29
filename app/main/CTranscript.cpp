#include "app/main/CTranscript.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/uikit/RichTextMarkup.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "ui/battle/CBattlePage.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CPray.h"
#include "ui/social/COtherPlayerItem.h"
#include "ui/social/FriendsList.h"
#include "ui/social/OtherPlayerInfoPanel.h"
#include "ui/social/QueryPanel.h"

#include <string>

namespace {

bool Shown(const CUIFrame* frame)
{
    return frame && frame->IsVisible();
}

} // namespace

CTranscript::CTranscript(std::ostream& out)
    : m_Out(out)
{
}

std::string CTranscript::CurrentScreen()
{
    if (Shown(CReLoginPanel::Inst()))
        return "reconnect dialog";
    if (Shown(CLoading::Inst()))
        return "loading";
    if (CLogoFrame::Inst())
        return "splash";
    if (Shown(COptionPage::Inst()))
        return "settings";
    if (Shown(CMainPanel::Inst())) {
        if (Shown(CEquipmentInfoPanel::Inst()))
            return "equipment detail";
        if (Shown(OtherPlayerInfoPanel::Inst()))
            return "player details";
        if (Shown(QueryPanel::Inst()))
            return "player search";
        if (Shown(FriendsList::Inst()))
            return "friends list";
        const CUIFrame* page = CMainPanel::Inst()->GetCurPage();
        if (page && page == CBattlePage::Inst())
            return "battle page";
        if (page && page == CPray::Inst())
            return "prayer page";
        if (page && page == CAchievement::Inst())
            return "achievement page";
        return "main screen";
    }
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
    if (battle != m_pWatchedBattle.GetPtr()) {
        ReportBattleEnd();
        m_pWatchedBattle = battle;
        m_bBattleReported = false;
    }
    ReportBattleEnd();
    ReportCombatPower();
    ReportPrizes();
    ReportTitle();
    ReportFriends();

    const std::string screen = CurrentScreen();
    if (screen == m_strScreen)
        return;
    m_strScreen = screen;
    if (!screen.empty())
        Print("screen: " + screen);
}

void CTranscript::ReportBattleEnd()
{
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
    if (one && one != m_pPrize.Get()) {
        m_pPrize = one;
        Print("prize: " + PrizeName(one));
    }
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
    return t ? t->GetPropName() : "item " + std::to_string(icon->GetID());
}

void CTranscript::ReportTitle()
{
    const CAchievement* titles = CAchievement::Inst();
    const CTextLabel* name = titles && titles->IsVisible() ? titles->GetTrack().GetNameLabel() : nullptr;
    if (!name || name->GetString() == m_strTitle)
        return;
    m_strTitle = name->GetString();
    Print("achievement title: " + m_strTitle);
}

void CTranscript::ReportFriends()
{
    const FriendsList* friends = FriendsList::Inst();
    if (!Shown(friends)) {
        m_strFriends.clear();
        return;
    }
    std::string names;
    for (const COtherPlayerItem* row : friends->GetRows())
        if (row->IsVisible() && row->GetNameLabel())
            names += (names.empty() ? "" : ", ") + row->GetNameLabel()->GetString();
    if (names.empty())
        names = "nobody";
    if (names == m_strFriends)
        return;
    m_strFriends = names;
    Print("friends: " + names);
}

void CTranscript::ReportCombatPower()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    const long long power = player ? static_cast<long long>(player->GetZhanli()) : -1;
    if (power == m_nCombatPower)
        return;
    m_nCombatPower = power;
    if (player)
        Print("combat power: " + std::to_string(power));
}

void CTranscript::OnLine(EChannel channel, const char* markup)
{
    Print(std::string(channel == CHANNEL_NOTICE ? "notice: " : "battle: ") + PlainText(markup));
}

void CTranscript::Print(const std::string& line)
{
    m_vecLines.push_back(line);
    m_Out << line << std::endl;
}

bool CTranscript::HasLineSince(size_t from, const std::string& text) const
{
    for (size_t i = from; i < m_vecLines.size(); ++i)
        if (m_vecLines[i].find(text) != std::string::npos)
            return true;
    return false;
}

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
#include "model/CPlayer.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/CSceneChange.h"
#include "ui/character/CEquipmentInfoPanel.h"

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
        if (Shown(CDailyBattlePanel::Inst()))
            return "daily dungeons";
        const CUIFrame* page = CMainPanel::Inst()->GetCurPage();
        if (!page || page != CBattlePage::Inst())
            return "main screen";
        return Shown(CSceneChange::Inst()) ? "stage selection" : "battle page";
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
    ReportScene();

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

void CTranscript::ReportScene()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CWorldScene* scene = player ? player->GetWorldScene() : nullptr;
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
    m_Out << line << std::endl;
}

bool CTranscript::HasLineSince(size_t from, const std::string& text) const
{
    for (size_t i = from; i < m_vecLines.size(); ++i)
        if (m_vecLines[i].find(text) != std::string::npos)
            return true;
    return false;
}

/*
 * Fits the military ladder onto the shared title track: a constant descriptor supplies the
 * layouts, emblem tags, rule rows and promotion request, and the track does the work with them.
 * The page itself adds the reputation and win labels, kept current by two triggers through its own
 * watch. Creation finds the widgets and builds the track; showing the page follows the player and
 * fills the texts, and hiding it stops the page's watch and the track's.
 */
#include "ui/home/CMilitaryRank.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "data/CFormula.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CHomePage.h"

namespace {

bool Row(unsigned short tier, CTitleTrack::SRow& out)
{
    return CTitleTrack::ReadRank(CFormula::Inst().GetMilitaryRankData(tier), out);
}

void MarkHome(CHomePage& home)
{
    home.XinMilitaryRank();
    home.XinPrompt();
}

// Values follow the field order of SDesc. The track keeps only a reference to this, so it must
// outlive the page. With emblem 0 at tier 1, emblem 14 stands for tier 15, the top.
const CTitleTrack::SDesc DESC = {
    CTitleTrack::RANK_PAGE,
    "Panel_1:Image_17:di",
    "VIPchengjiujunxian/junxianxitong/junxianwenjian/",
    { "junxian1.csb", "junxian2.csb", "junxian3.csb", "junxian4.csb", "junxian5.csb", "junxian6.csb",
        "junxian7.csb", "junxian8.csb", "junxian9.csb", "junxian10.csb", "junxian11.csb", "junxian12.csb",
        "junxian13.csb", "junxian14.csb", "junxian15.csb" },
    // Emblem 6 is tagged 317, not 316: the layouts were drawn so.
    { 304, 306, 308, 310, 312, 314, 317, 319, 321, 323, 325, 327, 329, 331, 333 },
    1,
    CMilitaryRank::TOP_TIER,
    false,
    &Row,
    [](const CPlayer& p) { return p.GetMilitary(); },
    [](const CPlayer& p) { return p.GetMilitaryRankLeve(); },
    &CTitleTrack::SendPromotion<CC2S_Militaryduihuan>,
    &MarkHome,
};

} // namespace

CMilitaryRank::CMilitaryRank(ILoadContext* ctx, CSceneNode* parent)
    : m_Track(DESC)
    , m_trgReputation(this, &CMilitaryRank::RefreshReputation)
    , m_trgWins(this, &CMilitaryRank::RefreshWinNumber)
    , m_Watch({ { PLAYER_EVENT_REPUTATION, &m_trgReputation }, { PLAYER_EVENT_WIN_NUMBER, &m_trgWins } })
{
    CreateFromRes(ctx, "VIPchengjiujunxian/junxianxitong/junxian.csb", parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CMilitaryRank::OnCreated()
{
    m_Track.Build(
        GetNode(), [this](CWidget* sender) { ShowjunxianButton(sender); },
        [this](CWidget* sender) { PromoteMilitary(sender); });
    m_pReputation = FindChild<CTextLabel>(GetNode(), "Panel_1:Image_17:Text_5");
    m_pWins = FindChild<CTextLabel>(GetNode(), "Panel_1:Image_17:Text_6");
}

void CMilitaryRank::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        m_Track.Hide();
        return;
    }
    // The watch is stopped while the page is hidden, so both labels may be out of date and are
    // refilled here instead of waiting for the next event.
    if (m_Watch.Follow()) {
        RefreshReputation();
        RefreshWinNumber();
    }
    m_Track.Show();
}

void CMilitaryRank::RefreshReputation()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pReputation, player->GetReputation());
}

void CMilitaryRank::RefreshWinNumber()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pWins, player->GetWinNumber());
}

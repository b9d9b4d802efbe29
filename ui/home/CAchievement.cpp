/*
 * Feeds the shared title track with what makes it the achievement page: the layouts, emblems and
 * tags in DESC, and callbacks that read the tier row, the player's points and level, and mark the
 * home page. The track is set up from DESC at construction, built on the page's nodes in
 * OnCreated, then shown and hidden together with the page.
 */
#include "ui/home/CAchievement.h"

#include "data/CFormula.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CHomePage.h"

namespace {

bool Row(unsigned short tier, CTitleTrack::SRow& out)
{
    return CTitleTrack::ReadRank(CFormula::Inst().GetAchievementData(tier), out);
}

// Two markers, because the achievement entry lies in a side panel that starts folded to zero
// width; the one on the toggle tells the player to unfold it.
void MarkHome(CHomePage& home)
{
    home.XinAchievement();
    home.XinPrompt();
}

const CTitleTrack::SDesc DESC = {
    CTitleTrack::RANK_PAGE,
    "Panel_1:Image_17:Image_16",
    "VIPchengjiujunxian/chengjiuchenghao/chenghaowenjian/",
    { "shouweizhe1.csb", "shouhuizhe2.csb", "baofazhe3.csb", "fennuzhe4.csb", "zhufengzhe5.csb",
        "tianxingzhe6.csb", "shikongzhe7.csb", "yuexingzhe8.csb", "liechaozhe9.csb", "potianzhe10.csb",
        "biangezhe11.csb", "fengbaozhe12.csb", "huimiezhe13.csb", "mieshizhe14.csb", "taiyangwang15.csb" },
    { 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126, 128, 130 },
    0,
    CAchievement::TOP_TIER,
    false,
    &Row,
    [](const CPlayer& p) { return p.GetAchievement(); },
    [](const CPlayer& p) { return p.GetAchievementLevel(); },
    &CTitleTrack::SendPromotion<CC2S_Achievementduihuan>,
    &MarkHome,
};

} // namespace

CAchievement::CAchievement(ILoadContext* ctx, CSceneNode* parent)
    : m_Track(DESC)
{
    CreateFromRes(ctx, "VIPchengjiujunxian/chengjiuchenghao/chengjiu.csb", parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CAchievement::OnCreated()
{
    m_Track.Build(
        GetNode(), [this](CWidget* sender) { Showshouweizhe1(sender); },
        [this](CWidget* sender) { PromoteAchieve(sender); });
}

void CAchievement::OnSetVisible(bool visible)
{
    if (visible)
        m_Track.Show();
    else
        m_Track.Hide();
}

/*
 * Configures the shared title track for VIP levels and adds what is particular to this page: the
 * two names and the privileges pager. DESC tells the track where its widgets are, how to read a
 * level's row, the player's experience and level, and what to send on promotion. Most methods here
 * and in the class merely forward to the track, so a change to what is drawn usually belongs in
 * the table or the track.
 */
#include "ui/home/CVip.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/SVip.h"
#include "data/SWorkData.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CHomePage.h"
#include "ui/home/CVIPpage.h"

// DESC below uses this table while static objects are being set up. Within one file that happens
// in order of definition, so PAGE has to stay above DESC.
const CTitleTrack::SPaths CVip::PAGE = {
    "Panel_1:Image_3_0:Image_5:Image_4:ScrollView_1",
    { "Button_2", "Button_2_0" },
    "Panel_1:Image_3_0:Image_5:Image_7",
    "Text_1_3_0_0",
    "Text_1_3_0",
    { "Text_1", "Text_1_0", "Text_1_1", "Text_1_2" },
    { "Text_1_3", "Text_1_0_0", "Text_1_1_0", "Text_1_2_0" },
    "Panel_1:xinxiban:Text_2_0",
    "Panel_1:xinxiban:Text_2",
    "Panel_1:Button_1",
};

namespace {

bool Row(unsigned short level, CTitleTrack::SRow& out)
{
    // A level without a row returns false and leaves the output untouched.
    const SVip* row = CFormula::Inst().GetVipkData(level);
    if (!row)
        return false;
    // The name is passed as a pointer into the table row, so it must not be used after that row is
    // gone.
    out.Name = &row->Name;
    out.Need = row->ExpRequired;
    for (int i = 0; i < CTitleTrack::BONUSES; ++i)
        out.Bonus[i] = row->PrimaryBonus[i];
    return true;
}

// The level shown is the low byte of the player's level.
uint8_t Level(const CPlayer& player)
{
    // A stored value of 258, which is 0x102, therefore counts as level 2.
    return static_cast<uint8_t>(player.GetVIPLevel() & 0xff);
}


const CTitleTrack::SDesc DESC = {
    CVip::PAGE,
    "Panel_1:xinxiban:Image_8_0",
    "VIPchengjiujunxian/viptubiao/VIPwenjian/",
    { "VIP1.csb", "VIP2.csb", "VIP3.csb", "VIP4.csb", "VIP5.csb", "VIP6.csb", "VIP7.csb", "VIP8.csb",
        "VIP9.csb", "VIP10.csb", "VIP11.csb", "VIP12.csb", "VIP13.csb", "VIP14.csb", "VIP15.csb" },
    // Emblem 6 is tagged 69, not 67: the layouts were drawn so.
    { 55, 57, 59, 61, 63, 65, 69, 71, 73, 75, 77, 79, 81, 83, 85 },
    1,
    CVip::TOP_TIER,
    true,
    &Row,
    [](const CPlayer& p) { return p.GetVipExp(); },
    &Level,
    &CTitleTrack::SendPromotion<CC2S_VIPduihuan>,
    [](CHomePage& home) { home.XinVIP(); },
};

} // namespace

CVip::CVip(ILoadContext* ctx, CSceneNode* parent)
    : m_Track(DESC)
{
    CreateFromRes(ctx, "VIPchengjiujunxian/viptubiao/VIP.csb", parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

void CVip::OnCreated()
{
    CWidget* root = GetNode();
    m_Track.Build(
        root, [this](CWidget* sender) { ShowVIPButton(sender); },
        [this](CWidget* sender) { PromoteVIP(sender); });
    if (CTextLabel* name = m_Track.GetNameLabel())
        name->SetString("VIP0");
    m_pPlayerName = FindChild<CTextLabel>(root, "Panel_1:xinxiban:Text_2_0_0_0");
    m_pWorkName = FindChild<CTextLabel>(root, "Panel_1:xinxiban:Text_2_0_0");
    // The pager keeps its own instance; its widgets go with this page's.
    new CVIPpage(m_pLoadContext, root);
    BindButton(
        root, "Panel_1:Button_1_0", [this](CWidget* sender) { ShowVIPpage(sender); }, EClickSound::Play);
}

void CVip::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Track.Hide();
        return;
    }
    // The track is shown even when there is no main player; only the two name labels depend on
    // one.
    m_Track.Show();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    SetLabelText(m_pPlayerName, player->GetPlayerName());
    const SWorkData* work = player->GetWorkData();
    if (m_pWorkName && work)
        m_pWorkName->SetString(work->Texts[0]);
}

void CVip::AddVIPExpData(unsigned short level)
{
    if (level == 0)
        return;
    m_Track.Add(level);
}

void CVip::ShowVIPpage(CWidget* sender)
{
    // The pager is looked up through its instance, as OnCreated keeps no pointer to it; without
    // one the click does nothing.
    if (CVIPpage* pager = CVIPpage::Inst())
        pager->ShowVIPpage(sender);
}

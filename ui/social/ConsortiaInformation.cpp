/*
 * Shows one guild taken from a search answer and lets the player ask to join it. OnShowPage reads
 * the guild, fills the labels found in OnCreated and settles m_bJoinable. OnJoinConsortia relies
 * on that flag, adds the check of combat power and sends the request. Closing only hides the page:
 * the guild and the flag stay as they are until the next answer replaces them.
 */
#include "ui/social/ConsortiaInformation.h"

#include "uikit/BindWidget.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "protocol/GuildMessages.h"
#include "ui/social/ConsortiaPopulation.h"


ConsortiaInformation::ConsortiaInformation(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void ConsortiaInformation::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_18:Image_10:Button_3", [this](CWidget* sender) { OnCancel(sender); }, EClickSound::Play);
    BindButton(
        root, "Image_18:Image_10:Image_5:Button_1", [this](CWidget* sender) { OnCancel(sender); },
        EClickSound::Play);
    // Bound once: the press acts on the guild shown then, never on one shown before.
    BindButton(root, "Image_18:Image_10:Image_5:Button_2", [this](CWidget* sender) { OnJoinConsortia(sender); });
    CWidget* texts = FindChild<CWidget>(root, "Image_18:Image_10:Image_5:hei");
    m_pLevel = FindChild<CTextLabel>(texts, "dengji:Text_1");
    m_pID = FindChild<CTextLabel>(texts, "dengji_0:Text_3");
    m_pName = FindChild<CTextLabel>(texts, "dengji_0_0:Text_4");
    m_pPopulation = FindChild<CTextLabel>(texts, "dengji_1:Text_5");
    m_pChairman = FindChild<CTextLabel>(texts, "dengji_0_1:Text_6");
    m_pCreated = FindChild<CTextLabel>(texts, "dengji_0_0_0:Text_7");
}

void ConsortiaInformation::OnShowPage(IBufReader& reader)
{
    SetVisible(true);
    m_pGuild = new CConsortia(reader);
    const CConsortia& guild = *m_pGuild;
    SetLabelNumber(m_pLevel, guild.GetConsortLv());
    SetLabelNumber(m_pID, guild.GetConsortiaID());
    // Other players' texts: shown as they stand, never as markup.
    SetLabelText(m_pName, guild.GetConsortiaName());
    // A level beyond the guild table has no known limit: nobody joins it.
    const SConsortia* row = CFormula::Inst().GetConsortiaData(guild.GetConsortLv());
    SetLabelText(m_pPopulation, ConsortiaPopulationText(guild.GetPopulation(), guild.GetConsortLv()));
    SetLabelText(m_pChairman, guild.GetPlayerName());
    SetLabelText(m_pCreated, guild.GetCreateTimeStr());
    CPlayer* main = CPlayer::GetMainPlayer();
    // The row is tested first because its MemberLimit is read next. With a limit of 50, a guild of
    // 49 can be joined and one of 50 cannot. A missing main player also counts as unable to join.
    m_bJoinable = row && guild.GetPopulation() < row->MemberLimit && main && main->GetConsortiaID() == 0;
    if (!m_bJoinable)
        WriteNotice("guild_find_join_reject");
}

void ConsortiaInformation::OnJoinConsortia(CWidget*)
{
    CPlayer* main = CPlayer::GetMainPlayer();
    // A guild refused when shown has no join: the press does nothing, as on no button.
    if (!m_bJoinable || !m_pGuild || !main)
        return;
    // Played after the guard, so a press that is ignored does not reach it.
    PlayClickSound();
    const unsigned int least = m_pGuild->GetMinFightingForce();
    // A minimum of 0 means the guild sets no requirement. With a minimum of 5000, a player at 4999
    // gets the notice and one at exactly 5000 goes on to the request.
    if (least != 0 && main->GetZhanli() < least) {
        WriteNotice("consortia_playerzhanliNo");
        return;
    }
    CC2S_JoinConsortia request;
    request.m_nConsortiaID = m_pGuild->GetConsortiaID();
    main->Send(request);
}

void ConsortiaInformation::OnCancel(CWidget*)
{
    SetVisible(false);
}

void ConsortiaInformation::OnCloseShow()
{
    SetVisible(false);
}

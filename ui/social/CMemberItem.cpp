/*
 * Fills one row of the member list from a member record and keeps copies of the values for the
 * getters. OnCreated finds the labels by tag, blanks them and hands the check box to BindPick,
 * which ties the row to the management page; Refresh then overwrites copies and labels together.
 */
#include "ui/social/CMemberItem.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CDictionary.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/ConsortiaPlayerData.h"
#include "ui/social/CConsortiaManage.h"

CMemberItem::CMemberItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void CMemberItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pLevel = FindChildByTag<CTextLabel>(root, TAG_LEVEL);
    m_pName = FindChildByTag<CTextLabel>(root, TAG_NAME);
    m_pForce = FindChildByTag<CTextLabel>(root, TAG_POWER);
    m_pContribution = FindChildByTag<CTextLabel>(root, TAG_CONTRIBUTION);
    m_pPosition = FindChildByTag<CTextLabel>(root, TAG_POSITION);
    // Until the first Refresh the row would otherwise show the sample texts of the cloned layout.
    for (CTextLabel* label : { m_pLevel, m_pName, m_pForce, m_pContribution, m_pPosition })
        SetLabelText(label, "");
    BindPick(FindChildByTag<CCheckBox>(root, TAG_SELECT));
}

// Gives a dictionary key, not the text itself, so callers look it up and must test for null first.
const char* CMemberItem::PositionKey(uint8_t position)
{
    switch (position) {
    case ConsortiaPlayerData::ROLE_CHAIRMAN:
        return "consortia_posititon_1";
    case ConsortiaPlayerData::ROLE_VICE_CHAIRMAN:
        return "consortia_posititon_2";
    case ConsortiaPlayerData::ROLE_MEMBER:
        return "consortia_posititon_3";
    default:
        return nullptr;
    }
}

void CMemberItem::Refresh(const ConsortiaPlayerData& member)
{
    m_strName = member.m_Info.m_strName;
    m_nLevel = member.m_Info.m_nLevel;
    m_nForce = member.m_Info.m_nZhanli;
    m_nContribution = member.m_nContribution;
    m_nPosition = member.m_nRole;
    m_nPlayerID = member.m_Info.m_nPlayerID;
    m_nWorkID = member.m_Info.m_nWorkID;
    SetLabelNumber(m_pLevel, m_nLevel);
    // Another player's text: shown as it stands, never as markup.
    SetLabelText(m_pName, m_strName);
    // The player's own row shows the player's values as they are now.
    CPlayer* main = CPlayer::GetMainPlayer();
    // Without a main player own is false, so main is not dereferenced in the two choices below.
    const bool own = main && main->GetPlayerID() == m_nPlayerID;
    // Only the labels take the live values. m_nForce and m_nContribution keep the record's, so on
    // the player's own row GetMemberForce and GetMemberCont can differ from what is shown.
    SetLabelNumber(m_pForce, own ? main->GetZhanli() : m_nForce);
    SetLabelNumber(m_pContribution, own ? main->GetContribution() : m_nContribution);
    if (const char* key = PositionKey(m_nPosition))
        SetLabelText(m_pPosition, CDictionary::Inst().GetValueByKey(key));
}

/*
 * Shows one guild of the list in a row made from an existing widget. OnCreated finds the labels
 * and the pick box by tag; Refresh then copies an entry into the row and writes the labels from
 * that copy, so one row can be refilled for another guild.
 */
#include "ui/social/CConsortiaPanelItem.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/ConsortiaRankingData.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/ConsortiaPopulation.h"


CConsortiaPanelItem::CConsortiaPanelItem(ILoadContext* ctx, CWidget* widget)
{
    CreateFromExistWidget(ctx, widget);
}

void CConsortiaPanelItem::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChildByTag<CTextLabel>(root, TAG_NAME);
    m_pLevel = FindChildByTag<CTextLabel>(root, TAG_LEVEL);
    m_pID = FindChildByTag<CTextLabel>(root, TAG_ID);
    m_pPopulation = FindChildByTag<CTextLabel>(root, TAG_POPULATION);
    m_pRank = FindChildByTag<CTextLabel>(root, TAG_RANK);
    // Clears the layout's sample texts, so a row that has not been refreshed yet shows none.
    for (CTextLabel* label : { m_pName, m_pLevel, m_pID, m_pPopulation, m_pRank })
        SetLabelText(label, "");
    BindPick(FindChildByTag<CCheckBox>(root, TAG_SELECT));
}

// Keeps its own copy of the values for the getters, which answer for the picked guild without
// needing the entry. The fields are set first because the labels below are written from them.
void CConsortiaPanelItem::Refresh(const ConsortiaRankingData& entry, int rank)
{
    m_nConsortiaID = entry.m_nConsortiaID;
    m_nPopulation = entry.m_nPopulation;
    m_nMinFightingForce = entry.m_nMinFightingForce;
    m_nLevel = entry.m_nLevel;
    m_strName = entry.m_strName;
    SetLabelNumber(m_pRank, rank);
    SetLabelNumber(m_pLevel, m_nLevel);
    // Another player's text: shown as it stands, never as markup.
    SetLabelText(m_pName, m_strName);
    SetLabelNumber(m_pID, m_nConsortiaID);
    SetLabelText(m_pPopulation, ConsortiaPopulationText(m_nPopulation, m_nLevel));
}

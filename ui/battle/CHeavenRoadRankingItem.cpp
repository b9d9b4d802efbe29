/*
 * Fills the labels of one ranking row from an entry. OnCreated looks the labels up in the adopted
 * widget and keeps the pointers, so Refresh only writes texts.
 */
#include "ui/battle/CHeavenRoadRankingItem.h"

#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/PlayerGroupBattleRanking.h"

#include <string>

CHeavenRoadRankingItem::CHeavenRoadRankingItem(ILoadContext* ctx, CWidget* row)
{
    CreateFromExistWidget(ctx, row);
}

void CHeavenRoadRankingItem::OnCreated()
{
    m_pPosition = FindChild<CTextLabel>(GetNode(), "Text_7");
    m_pName = FindChild<CTextLabel>(GetNode(), "Text_4");
    m_pZhanli = FindChild<CTextLabel>(GetNode(), "Text_5");
    m_pFloor = FindChild<CTextLabel>(GetNode(), "Text_6");
}

// Overwrites all four labels, so a reused row keeps nothing of the entry it showed before.
void CHeavenRoadRankingItem::Refresh(const PlayerGroupBattleRanking& entry, uint16_t position)
{
    SetLabelText(m_pPosition, std::to_string(position));
    // A name is a label's whole text, never markup.
    SetLabelText(m_pName, entry.m_strName);
    SetLabelText(m_pZhanli, std::to_string(entry.m_nZhanli));
    SetLabelText(m_pFloor, std::to_string(entry.m_nTiankongtaLevel));
}

#include "ui/battle/CHeavenRoadRankingItem.h"

#include "app/uikit/FindChild.h"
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

void CHeavenRoadRankingItem::Refresh(const PlayerGroupBattleRanking& entry, uint16_t position)
{
    if (m_pPosition)
        m_pPosition->SetString(std::to_string(position));
    // A name is a label's whole text, never markup.
    if (m_pName)
        m_pName->SetString(entry.m_strName);
    if (m_pZhanli)
        m_pZhanli->SetString(std::to_string(entry.m_nZhanli));
    if (m_pFloor)
        m_pFloor->SetString(std::to_string(entry.m_nTiankongtaLevel));
}

#pragma once
// The guild ranking over the guild home: the best 30 guilds as the server ranks them,
// the first in a banner, the others as pooled rows from place 2 on. Built once, hidden,
// by the guild home; every opening asks the server again.
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "protocol/ConsortiaRankingData.h"

#include <vector>

class CConsortiaRankingItem;
class CSceneNode;
class CScrollView;
class CTextLabel;
class CWidget;
class ILoadContext;

class CConsortiaRanking : public TScreenFrame<CConsortiaRanking>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuijingjichang.csb";
    static constexpr const char* ROW_LAYOUT = "gonghui/gonghuigongyongxinxitiao.csb";
    static constexpr unsigned int LIST_COUNT = 30;

    CConsortiaRanking(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Asks for the ranking and shows the panel; the answer fills it.
    void OnShowPage(CWidget* sender);
    // The first guild in the banner, the others in rows; an empty answer hides every
    // row and clears the banner.
    void Refresh(const std::vector<ConsortiaRankingData>& list);
    void OnCancel(CWidget* sender);

private:
    CScrollView* m_pScroll = nullptr;
    TRowPool<CConsortiaRankingItem> m_Rows;
    CTextLabel* m_pPlace = nullptr;
    CTextLabel* m_pText = nullptr;
    CTextLabel* m_pID = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pName = nullptr;
};

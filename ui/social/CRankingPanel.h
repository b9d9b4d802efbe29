#pragma once
// Stand-in for the ranking board until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/PlayerRankingData.h"
#include <vector>

class CRankingPanel : public CPlaceholderFrame
{
public:
    CRankingPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CRankingPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CRankingPanel* Inst() { return s_pInst; }

    void RefreshChongbaiCount() { }
    void Refresh(unsigned short, const std::vector<PlayerRankingData>&) { }

private:
    static inline CRankingPanel* s_pInst = nullptr;
};

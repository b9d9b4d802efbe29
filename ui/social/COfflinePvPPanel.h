#pragma once
// Stand-in for the arena until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "model/Commodity.h"
#include "protocol/PlayerRankingData.h"

#include <vector>

class COfflinePvPPanel : public CPlaceholderFrame
{
public:
    COfflinePvPPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~COfflinePvPPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static COfflinePvPPanel* Inst() { return s_pInst; }

    void ShowZhuangBei(std::vector<Commodity>) { }
    void* GetPVPShopNode() const { return nullptr; }
    void CloseShopNode() { }

    void RefreshChallengeCount() { }
    void Refresh(const std::vector<PlayerRankingData>&) { }
    void RefreshRank(unsigned short, const std::vector<PlayerRankingData>&) { }

private:
    static inline COfflinePvPPanel* s_pInst = nullptr;
};

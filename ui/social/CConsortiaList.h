#pragma once
// Stand-in for the guild list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/ConsortiaRankingData.h"
#include <vector>

class CConsortiaList : public CPlaceholderFrame
{
public:
    CConsortiaList(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CConsortiaList() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CConsortiaList* Inst() { return s_pInst; }

    void OnCloseShow() { }

    void ShowNodeClose() { }
    void Refresh(const std::vector<ConsortiaRankingData>&) { }

private:
    static inline CConsortiaList* s_pInst = nullptr;
};

#pragma once
// Stand-in for the research institute until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class ResearchInstitutePage : public CPlaceholderFrame
{
public:
    ResearchInstitutePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~ResearchInstitutePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static ResearchInstitutePage* Inst() { return s_pInst; }

    void Refresh(int) { }
    void ShowFullScreen() { }

private:
    static inline ResearchInstitutePage* s_pInst = nullptr;
};

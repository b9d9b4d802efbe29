#pragma once
// Stand-in for the vengeance list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class VengeanceList : public CPlaceholderFrame
{
public:
    VengeanceList(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~VengeanceList() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static VengeanceList* Inst() { return s_pInst; }

    void Refresh(const std::vector<SPlayerInfoData>&) { }

private:
    static inline VengeanceList* s_pInst = nullptr;
};

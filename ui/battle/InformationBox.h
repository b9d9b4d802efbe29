#pragma once
// Stand-in for the chat target chooser until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class InformationBox : public CPlaceholderFrame
{
public:
    InformationBox(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~InformationBox() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static InformationBox* Inst() { return s_pInst; }

    void RefreshPerson(const std::vector<SPlayerInfoData>&, unsigned int) { }
    void AddWorldItem(const SPlayerInfoData&) { }
    void RefreshWorld() { }
    void AddPrivateObject(const SPlayerInfoData&) { }

private:
    static inline InformationBox* s_pInst = nullptr;
};

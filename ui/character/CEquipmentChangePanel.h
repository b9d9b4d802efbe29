#pragma once
// Stand-in for the equipment picker until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CEquipmentChangePanel : public CPlaceholderFrame
{
public:
    CEquipmentChangePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CEquipmentChangePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CEquipmentChangePanel* Inst() { return s_pInst; }

private:
    static inline CEquipmentChangePanel* s_pInst = nullptr;
};

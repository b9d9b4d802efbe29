#pragma once
// Stand-in for the equipment comparison panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class EquipmentContrastPanel : public CPlaceholderFrame
{
public:
    EquipmentContrastPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~EquipmentContrastPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static EquipmentContrastPanel* Inst() { return s_pInst; }

private:
    static inline EquipmentContrastPanel* s_pInst = nullptr;
};

#pragma once
// Stand-in for the equipment detail panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CProp;

class CEquipmentInfoPanel : public CPlaceholderFrame
{
public:
    CEquipmentInfoPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CEquipmentInfoPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CEquipmentInfoPanel* Inst() { return s_pInst; }

    // The research view: the end time and the item researched (null keeps the item).
    void Refresh(unsigned long long, CProp*) { }
    void HideRoot() { }

private:
    static inline CEquipmentInfoPanel* s_pInst = nullptr;
};

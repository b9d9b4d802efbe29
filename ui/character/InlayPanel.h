#pragma once
// Stand-in for the gem inlay panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPropEquipment;

class InlayPanel : public CPlaceholderFrame
{
public:
    InlayPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~InlayPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static InlayPanel* Inst() { return s_pInst; }

    void ShowPropEquipment(CPropEquipment*) { }

private:
    static inline InlayPanel* s_pInst = nullptr;
};

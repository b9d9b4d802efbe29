#pragma once
// Stand-in for the equipment page (tab 3) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "ui/character/CPlayerInfo.h"

class CEquipmentPage : public CPlaceholderFrame
{
public:
    CEquipmentPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CEquipmentPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CEquipmentPage* Inst() { return s_pInst; }

    // Forgets the player the page is bound to.
    void ReInit() { }

    CPlayerInfo* GetPlayerInfo() const { return nullptr; }

private:
    static inline CEquipmentPage* s_pInst = nullptr;
};

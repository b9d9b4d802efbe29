#pragma once
// Stand-in for the store until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "model/Commodity.h"

#include <vector>

class CStorePage : public CPlaceholderFrame
{
public:
    CStorePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CStorePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CStorePage* Inst() { return s_pInst; }

    void* GetRefreshNode() const { return nullptr; }
    void RefreshStoreNodeClosePage() { }
    void ShowStore(std::vector<Commodity>) { }
    void ShowStore2(std::vector<Commodity>) { }
    void SaleAllPageClosePage() { }
    void OnSaleHide() { }

    void Refresh() { }
    CSceneNode* GetChongzhiPage() const { return nullptr; }

private:
    static inline CStorePage* s_pInst = nullptr;
};

#pragma once
// Stand-in for the store until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "model/Commodity.h"

#include <vector>

class CStorePage : public CPlaceholderFrame<CStorePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void* GetRefreshNode() const { return nullptr; }
    void RefreshStoreNodeClosePage() { }
    void ShowStore(std::vector<Commodity>) { }
    void ShowStore2(std::vector<Commodity>) { }
    void SaleAllPageClosePage() { }
    void OnSaleHide() { }

    void Refresh() { }
    CSceneNode* GetChongzhiPage() const { return nullptr; }
};

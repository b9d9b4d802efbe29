#pragma once
// Stand-in for the store screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "model/Commodity.h"

#include <vector>

class CSceneNode;

class CStorePage
{
public:
    static CStorePage* Inst() { return nullptr; }

    void* GetRefreshNode() const { return nullptr; }
    void RefreshStoreNodeClosePage() { }
    void ShowStore(std::vector<Commodity>) { }
    void ShowStore2(std::vector<Commodity>) { }
    void SaleAllPageClosePage() { }
    void OnSaleHide() { }
    void Refresh() { }
    // The recharge dialog opened by ShowChongzhiPage; null when none.
    CSceneNode* GetChongzhiPage() const { return nullptr; }
};

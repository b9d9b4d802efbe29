#pragma once
// Stand-in for the store screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "model/Commodity.h"

#include <vector>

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
};

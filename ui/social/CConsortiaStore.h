#pragma once
// Stand-in for the guild shop screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "model/Commodity.h"

#include <vector>

class CConsortiaStore
{
public:
    static CConsortiaStore* Inst() { return nullptr; }

    void OnShowPage() { }

    void ShowStore(std::vector<Commodity>) { }
    void* GetShopNode() const { return nullptr; }
    void CloseShopNode() { }
};

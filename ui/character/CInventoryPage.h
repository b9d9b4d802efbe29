#pragma once
// Stand-in for the inventory page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CInventoryPage
{
public:
    static CInventoryPage* Inst() { return nullptr; }

    void ShowFullScreen() { }
    void OnAnswerBatchSell() { }
    void RefreshInventorySize() { }
};

#pragma once
// Stand-in for the limited sale page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class LimitedPurchasePage
{
public:
    static LimitedPurchasePage* Inst() { return nullptr; }

    void Refresh() { }
    void SetVisible(bool) { }
};

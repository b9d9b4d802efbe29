#pragma once
// Stand-in for the equipment detail panel until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CProp;

class CEquipmentInfoPanel
{
public:
    static CEquipmentInfoPanel* Inst() { return nullptr; }

    // The research view: the end time and the item researched (null keeps the item).
    void Refresh(unsigned long long, CProp*) { }
    void SetVisible(bool) { }
    void HideRoot() { }
};

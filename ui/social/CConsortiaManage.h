#pragma once
// Stand-in for the guild management page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "model/ConsortiaPlayerData.h"

#include <vector>

class CConsortiaManage
{
public:
    static CConsortiaManage* Inst() { return nullptr; }

    void CloseZhanliPage() { }
    void OnShowPage() { }
    void OnCancelClose() { }
    void OnpMemberNodeClose() { }
    void Refresh(const std::vector<ConsortiaPlayerData>&) { }
};

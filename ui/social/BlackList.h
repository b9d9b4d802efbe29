#pragma once
// Stand-in for the blacklist screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/SPlayerInfoData.h"

#include <vector>

class BlackList
{
public:
    static BlackList* Inst() { return nullptr; }

    void Refresh(const std::vector<SPlayerInfoData>&) { }
};

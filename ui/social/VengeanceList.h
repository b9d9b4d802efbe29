#pragma once
// Stand-in for the vengeance list screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/SPlayerInfoData.h"

#include <vector>

class VengeanceList
{
public:
    static VengeanceList* Inst() { return nullptr; }

    void Refresh(const std::vector<SPlayerInfoData>&) { }
};

#pragma once
// Stand-in for the guild list until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/ConsortiaRankingData.h"

#include <vector>

class CConsortiaList
{
public:
    static CConsortiaList* Inst() { return nullptr; }

    void OnCloseShow() { }
    void ShowNodeClose() { }
    void Refresh(const std::vector<ConsortiaRankingData>&) { }
};

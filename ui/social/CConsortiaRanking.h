#pragma once
// Stand-in for the guild ranking until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/ConsortiaRankingData.h"

#include <vector>

class CConsortiaRanking
{
public:
    static CConsortiaRanking* Inst() { return nullptr; }

    void OnShowPage() { }

    void Refresh(const std::vector<ConsortiaRankingData>&) { }
};

#pragma once
// Stand-in for the chat bar's target chooser until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "protocol/SPlayerInfoData.h"

#include <vector>

class InformationBox
{
public:
    static InformationBox* Inst() { return nullptr; }

    void RefreshPerson(const std::vector<SPlayerInfoData>&, unsigned int) { }
    void AddWorldItem(const SPlayerInfoData&) { }
    void RefreshWorld() { }
    void AddPrivateObject(const SPlayerInfoData&) { }
};

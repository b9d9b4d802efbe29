#pragma once
// Records every dispatch of one player event with its data word.
#include "CommonFile/CTrigger.h"

#include <cstdint>
#include <vector>

class CEventData : public CTrigger
{
public:
    void Run(void* data) override { Data.push_back(reinterpret_cast<uintptr_t>(data)); }
    std::vector<uintptr_t> Data;
};

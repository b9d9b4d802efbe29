#pragma once
// A compose recipe: per unit of the product, each material's count and a money cost.
#include <cstdint>
#include <vector>

struct SPropComposeData
{
    uint16_t ProductID = 0;
    std::vector<uint16_t> MaterialIDs;
    std::vector<uint16_t> MaterialCounts; // parallel to MaterialIDs
    uint32_t Money = 0;
};

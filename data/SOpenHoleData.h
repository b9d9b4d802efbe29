#pragma once
// Opening one gem socket.
#include <cstdint>

struct SOpenHoleData
{
    uint8_t Socket = 0; // from 0
    uint32_t Money = 0;
    uint16_t MaterialID = 0; // consumed once; 0 = none
};

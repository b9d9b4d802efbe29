#pragma once
// One cloak level.
#include <cstdint>
#include <string>

struct SCloakStrengthenData
{
    uint8_t Level = 0;
    std::string Name;
    std::string Desc;
    uint8_t AttrA = 0; // ECharAttribute
    uint8_t AttrB = 0; // ECharAttribute
    uint32_t AttrValue = 0; // flat part of AttrA and AttrB while worn
    uint32_t PrimaryValue = 0; // flat part of each primary attribute
    uint32_t Unused1 = 0;
    uint32_t ExpToLevel = 0;
    uint32_t ExpPerStrengthen = 0;
    uint16_t Unused2[2] = {};
    uint16_t MaterialID = 0;
    uint16_t MaterialCount = 0;
    uint32_t Money = 0; // one strengthening
    uint32_t Unused3 = 0;
    std::string Picture;
    std::string Unused4;
};

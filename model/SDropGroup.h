#pragma once
// A list of drop entries. Only its data lives here so far; rolling it joins
// with the item model.
#include <cstdint>
#include <vector>

struct SDropGroupItem
{
    uint16_t ID = 0; // item template id
    uint16_t Rate = 0; // weight, or chance in 1/10000 in an absolute group
    uint32_t MinAmount = 0;
    uint32_t MaxAmount = 0;
    uint16_t Profession = 0; // 0 = every profession
    uint16_t MinLevel = 0; // 0 = no bound
    uint16_t MaxLevel = 0; // 0 = no bound
    uint8_t Enabled = 0; // scratch flag of a drop
};

struct SDropGroup
{
    std::vector<SDropGroupItem> Items;
    uint16_t Kind = 0; // 1 from the item XML, 2 from the decompose table
    uint8_t Relative = 0; // one weighted pick instead of independent chances
};

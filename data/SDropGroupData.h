#pragma once
// A drop group as a table holds it: its entries in file order, its kind and whether it
// is one weighted pick (relative) or independent chances in 1/10000 (absolute). The
// drop itself, which makes items, is the rules' (SDropGroup).
#include <cstdint>
#include <vector>

struct SDropGroupItem
{
    // In an absolute group this id stands for one random equipment by the
    // condition of the same number.
    static constexpr uint16_t CONDITION_EQUIPMENT_ID = 1005;

    uint16_t ID = 0; // item template id
    uint16_t Rate = 0; // weight, or chance in 1/10000 in an absolute group
    uint32_t MinAmount = 0; // low 16 bits used
    uint32_t MaxAmount = 0; // low 16 bits used
    uint16_t Profession = 0; // 0 = every profession
    uint16_t MinLevel = 0; // 0 = no bound
    uint16_t MaxLevel = 0; // 0 = no bound
    mutable uint8_t Enabled = 0; // scratch flag of a drop, not part of the group's value
};

struct SDropGroupData
{
    std::vector<SDropGroupItem> Items;
    uint16_t Kind = 0; // 1 from the item XML, 2 from the decompose table
    uint8_t Relative = 0; // one weighted pick instead of independent chances
};

#pragma once
// A list of drop entries that turns chance into items: either one weighted pick
// (relative) or independent chances in 1/10000 gathered into batches (absolute).
// A drop creates items but does not give them; the caller picks them up.
#include "CommonFile/CReference.h"
#include "data/SDropPlayer.h"

#include <cstdint>
#include <vector>

class CPlayer;
class CProp;
class TiXmlElement;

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

struct SDropGroup
{
    static constexpr uint32_t FULL_CHANCE = 10000;

    std::vector<SDropGroupItem> Items;
    uint16_t Kind = 0; // 1 from the item XML, 2 from the decompose table
    uint8_t Relative = 0; // one weighted pick instead of independent chances

    // The element's "relative" attribute and its "item" children, in order. A tag
    // resolves only to templates registered before this group.
    void FromXML(const TiXmlElement* e);

    // Appends what drops, drawing from the shared generator. Without a player no
    // bounds apply; bonus (1/10000) raises the chances of an absolute group.
    void Drop(std::vector<CReference<CProp>>& out, const SDropPlayer* player, unsigned int bonus) const;
    // The same for a player's profession and level; null applies no bounds.
    void Drop(std::vector<CReference<CProp>>& out, const CPlayer* player, unsigned int bonus) const;

private:
    void Enable(const SDropPlayer* player) const;
    void DropRelative(std::vector<CReference<CProp>>& out) const;
    void DropAbsolute(
        std::vector<CReference<CProp>>& out, const SDropPlayer* player, unsigned int bonus) const;
    static void DropAmount(const SDropGroupItem& item, std::vector<CReference<CProp>>& out);
};

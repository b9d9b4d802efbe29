#pragma once
// A list of drop entries that turns chance into items: either one weighted pick
// (relative) or independent chances in 1/10000 gathered into batches (absolute).
// A drop creates items but does not give them; the caller picks them up.
#include "CommonFile/CReference.h"
#include "data/SDropGroupData.h"
#include "model/SDropPlayer.h"

#include <cstdint>
#include <vector>

class CPlayer;
class CProp;
class TiXmlElement;

struct SDropGroup : SDropGroupData
{
    static constexpr uint32_t FULL_CHANCE = 10000;

    SDropGroup() = default;
    // A group a table holds (the decompose table's materials), to drop from.
    explicit SDropGroup(const SDropGroupData& data)
        : SDropGroupData(data)
    {
    }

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

#pragma once
// A drop group as an item: picking it up drops the group.
#include "model/SDropGroup.h"
#include "model/CPropTemplateDummy.h"

class TiXmlElement;

class CPropTemplateDropGroup : public CPropTemplateDummy
{
public:
    // A "group" element: id, name, icon, desc and the group's entries.
    void ReadXml(const TiXmlElement* e);
    // The system equipment groups: type 18, empty texts, a relative group.
    void InitSystem(unsigned short id);

    // Drops the group once per unit of the picked-up stack, then gives the player
    // everything that dropped, in order.
    void OnPickUp(CPlayer* player, CProp* prop) override;

    SDropGroup& GetDropGroup() { return m_DropGroup; }
    const SDropGroup& GetDropGroup() const { return m_DropGroup; }

protected:
    // A stack count from a record can be anything; no drop hands out more units.
    static constexpr unsigned int MAX_UNITS = 65535;

    // count drops of the group, all picked up afterwards.
    void DropAndPickUp(CPlayer* player, unsigned int count) const;

    SDropGroup m_DropGroup;
};

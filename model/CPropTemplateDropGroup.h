#pragma once
// A drop group as an item: picking it up drops the group.
#include "model/CPropTemplateDummy.h"
#include "model/SDropGroup.h"

class TiXmlElement;

class CPropTemplateDropGroup : public CPropTemplateDummy
{
public:
    // A "group" element: id, name, icon, desc and the group's entries.
    void ReadXml(const TiXmlElement* e);
    // The system equipment groups: type 18, empty texts, a relative group.
    void InitSystem(unsigned short id);

    SDropGroup& GetDropGroup() { return m_DropGroup; }
    const SDropGroup& GetDropGroup() const { return m_DropGroup; }

protected:
    SDropGroup m_DropGroup;
};

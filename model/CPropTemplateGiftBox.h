#pragma once
// A gift box: a stored item that the player opens for the items of its group.
#include "model/SDropGroup.h"
#include "model/CPropTemplate.h"

class CPlayer;
class TiXmlElement;

class CPropTemplateGiftBox : public CPropTemplate
{
public:
    // A "group" element: id, name, icon, desc, stackcount, quality, fx, iconpath
    // and the group's entries.
    void ReadXml(const TiXmlElement* e);

    const SDropGroup& GetDropGroup() const { return m_DropGroup; }
    const std::string& GetFx() const { return m_strFx; }
    const std::string& GetIconPath() const { return m_strIconPath; }

    // Gives the player what the box's group drops and uses up one box from the
    // goods bag; the item to show, held, null when nothing came out.
    CReference<CProp> Open(CPlayer* player, CProp* box);

private:
    SDropGroup m_DropGroup;
    std::string m_strFx;
    std::string m_strIconPath;
};

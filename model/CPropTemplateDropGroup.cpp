/*
 * Fills a drop group from an XML element or with the fixed settings of a system group, and turns a
 * pick-up into drops: the stack count becomes a number of rolls, and what they yield goes back
 * into the player's pick-up.
 */
#include "model/CPropTemplateDropGroup.h"

#include "CommonFile/XmlFile.h"
#include "model/CPlayer.h"
#include "model/EPropType.h"

#include <algorithm>
#include <vector>

void CPropTemplateDropGroup::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_DROP_GROUP,
        XmlGetAttr<const char*>(e, "name", ""), XmlGetAttr<const char*>(e, "icon", ""),
        XmlGetAttr<const char*>(e, "desc", ""), 0, 0, 0);
    m_DropGroup.FromXML(e);
}

void CPropTemplateDropGroup::InitSystem(unsigned short id)
{
    SetBase(id, PROP_TYPE_DROP_GROUP, "", "", "", 0, 0, 0);
    m_DropGroup.Relative = 1;
}

void CPropTemplateDropGroup::OnPickUp(CPlayer* player, CProp* prop)
{
    if (player && prop)
        DropAndPickUp(player, prop->GetStackCount());
}

void CPropTemplateDropGroup::DropAndPickUp(CPlayer* player, unsigned int count) const
{
    // The rolls are all done before the first pick-up, so the list doesn't change while it is
    // walked. A stack of 3 rolls three times; 70000 stops at 65535.
    std::vector<CReference<CProp>> drops;
    for (unsigned int i = 0; i < std::min(count, MAX_UNITS); ++i)
        m_DropGroup.Drop(drops, player, 0);
    // A dropped group or chest resolves at its own pick-up, after those before it.
    for (CReference<CProp>& drop : drops)
        player->PickUpProp(drop, false);
}

#include "model/CPropTemplateDropGroup.h"

#include "CommonFile/XmlFile.h"
#include "model/EPropType.h"

void CPropTemplateDropGroup::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_DROP_GROUP, XmlGetAttr<const char*>(e, "name", ""),
        XmlGetAttr<const char*>(e, "icon", ""), XmlGetAttr<const char*>(e, "desc", ""), 0, 0, 0);
    m_DropGroup.FromXML(e);
}

void CPropTemplateDropGroup::InitSystem(unsigned short id)
{
    SetBase(id, PROP_TYPE_DROP_GROUP, "", "", "", 0, 0, 0);
    m_DropGroup.Relative = 1;
}

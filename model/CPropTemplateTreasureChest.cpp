#include "model/CPropTemplateTreasureChest.h"

#include "CommonFile/XmlFile.h"
#include "model/EPropType.h"

void CPropTemplateTreasureChest::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_TREASURE_CHEST, XmlGetAttr<const char*>(e, "name", ""),
        XmlGetAttr<const char*>(e, "icon", ""), XmlGetAttr<const char*>(e, "desc", ""),
        static_cast<uint8_t>(XmlGetAttr<unsigned short>(e, "quality", 0)), 0, 0);
    m_nNeedKeyID = XmlGetAttr<unsigned short>(e, "needkey", 0);
    m_DropGroup.FromXML(e);
}

int CPropTemplateTreasureChest::GetStatKind() const
{
    int kind = static_cast<int>(m_nQuality) - 2;
    return kind >= 0 && kind <= 2 ? kind : -1;
}

#include "model/CPropTemplateGiftBox.h"

#include "CommonFile/XmlFile.h"
#include "model/EPropType.h"

void CPropTemplateGiftBox::ReadXml(const TiXmlElement* e)
{
    SetBase(XmlGetAttr<unsigned short>(e, "id", 0), PROP_TYPE_GIFT_BOX, XmlGetAttr<const char*>(e, "name", ""),
        XmlGetAttr<const char*>(e, "icon", ""), XmlGetAttr<const char*>(e, "desc", ""),
        static_cast<uint8_t>(XmlGetAttr<unsigned int>(e, "quality", 0)), XmlGetAttr<unsigned int>(e, "stackcount", 0),
        0);
    m_strFx = XmlGetAttr<const char*>(e, "fx", "");
    m_strIconPath = XmlGetAttr<const char*>(e, "iconpath", "");
    m_DropGroup.FromXML(e);
}

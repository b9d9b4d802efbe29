#pragma once
// XML configuration files over TinyXML: loading from the game's files and
// reading attributes and child texts with the caller's default.
#include "CommonFile/Convert.h"
#include "engine/XmlText.h"

// Reads the file as text, turns CR LF and lone CR into LF and parses it, the
// encoding left for TinyXML to detect. The document is emptied first; after a
// missing file, a parse error or elements nested deeper than MAX_XML_DEPTH it has
// no root element, the file name is logged and the result is false.
bool LoadXmlFile(TiXmlDocument& doc, const char* path);

// The attribute's text, or def when it is absent (or e is null). The numeric
// forms (int, unsigned int, unsigned short) also give def for an empty text.
template <typename T> T XmlGetAttr(const TiXmlElement* e, const char* name, T def);

// The text of the first child element `name`, or def when there is no such
// child (or e is null). A child without text gives the empty text, never null,
// so a loader can keep it in a std::string. The numeric forms (int, unsigned
// int) give def for a child without text or with an empty one.
template <typename T> T XmlGetValue(const TiXmlElement* e, const char* name, T def);

template <>
inline const char* XmlGetAttr<const char*>(const TiXmlElement* e, const char* name, const char* def)
{
    if (!e || !name)
        return def;
    const char* text = e->Attribute(name);
    return text ? text : def;
}

template <>
inline const char* XmlGetValue<const char*>(const TiXmlElement* e, const char* name, const char* def)
{
    if (!e || !name)
        return def;
    const TiXmlElement* child = e->FirstChildElement(name);
    if (!child)
        return def;
    const char* text = child->GetText();
    return text ? text : "";
}

template <typename T> T XmlGetAttr(const TiXmlElement* e, const char* name, T def)
{
    const char* text = XmlGetAttr<const char*>(e, name, nullptr);
    if (!text || *text == '\0')
        return def;
    return Convert::StringTo<T>(text);
}

template <typename T> T XmlGetValue(const TiXmlElement* e, const char* name, T def)
{
    const char* text = XmlGetValue<const char*>(e, name, nullptr);
    if (!text || *text == '\0')
        return def;
    return Convert::StringTo<T>(text);
}

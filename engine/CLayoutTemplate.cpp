/*
 * Parses layout XML into a template that many builds can share. Parse collects the sheet names,
 * then gives the first element that is neither a sheet nor a timeline to ParseNode, which walks
 * down recursively, turning names into keys and texts into numbers. One SParse goes through the
 * whole walk, adding up nodes and bytes and stopping it at a limit.
 */
#include "engine/CLayoutTemplate.h"

#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/LayoutNumbers.h"
#include "engine/XmlText.h"

#include <algorithm>
#include <cstring>

namespace {

struct SParse
{
    size_t nodes = 0;
    size_t footprint = 0;
    bool refused = false;
};

// Visits the elements in the order a build makes their nodes, so the limits hold
// at the same element as they always have; false once the file is refused.
bool ParseNode(const TiXmlElement* e, int depth, CLayoutTemplate::SNode& out, SParse& parse)
{
    // The root has depth 1, so 64 levels pass and a 65th refuses the file. An unknown element
    // counts as one node, its subtree as none.
    if (depth > CLayoutLoader::MAX_DEPTH || ++parse.nodes > CLayoutLoader::MAX_NODES) {
        parse.refused = true;
        return false;
    }
    // The array has no initial value, so it must be filled before Has reads it below.
    out.slots.fill(CLayoutTemplate::SNode::NO_SLOT);
    out.kind = LayoutKindOf(e->Value());
    parse.footprint += sizeof(out);
    if (out.kind == ELayoutKind::Unknown) {
        out.element = e->Value();
        parse.footprint += out.element.size();
        return true;
    }
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        ELayoutAttr attr;
        // A repeated name keeps its first value, as the element's lookup did.
        if (!LayoutAttrOf(a->Name(), attr) || out.Has(attr))
            continue;
        // The index is taken before the value is appended: the first attribute gets 0, the next 1.
        // Repeats are skipped, so there are at most LAYOUT_ATTR_COUNT values, and that count must
        // not exceed 255 or an index could equal NO_SLOT.
        out.slots[static_cast<size_t>(attr)] = static_cast<uint8_t>(out.values.size());
        CLayoutTemplate::SNode::SValue& value = out.values.emplace_back();
        value.text = a->Value();
        value.isFloat = ParseLayoutFloat(a->Value(), value.asFloat);
        value.isInt = ParseLayoutInt(a->Value(), value.asInt);
        parse.footprint += sizeof(value) + value.text.size();
    }
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // Growing the vector may move earlier siblings, but those are finished; the reference
        // passed down stays valid because the recursion adds to the child's own vectors.
        out.children.emplace_back();
        if (!ParseNode(c, depth + 1, out.children.back(), parse))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const CLayoutTemplate> CLayoutTemplate::Parse(
    const char* data, size_t size, const std::string& name)
{
    TiXmlDocument doc;
    if (!data || !ParseXmlText(doc, data, size, name.c_str(), CLayoutLoader::MAX_XML_DEPTH))
        return nullptr;
    const TiXmlElement* layout = doc.RootElement();
    if (std::strcmp(layout->Value(), "Layout") != 0) {
        CLogger::Inst().Print("layout %s: not a layout file", name.c_str());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<CLayoutTemplate> parsed(new CLayoutTemplate());
    size_t sheets = 0;
    // The limit counts SpriteSheet elements, including those whose empty or absent file is left
    // out.
    for (const TiXmlElement* s = layout->FirstChildElement("SpriteSheet"); s && sheets < CLayoutLoader::MAX_SHEETS;
         s = s->NextSiblingElement("SpriteSheet"), ++sheets) {
        const char* file = s->Attribute("file");
        if (file && *file)
            parsed->m_Sheets.emplace_back(file, std::min(std::strlen(file), CLayoutLoader::MAX_TEXT_BYTES));
    }
    SParse parse;
    for (const TiXmlElement* e = layout->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Value(), "SpriteSheet") == 0 || std::strcmp(e->Value(), "Timeline") == 0)
            continue;
        // Set before the walk, so a refused file still counts as having a root. The break below
        // ignores further node elements.
        parsed->m_bHasRoot = true;
        if (!ParseNode(e, 1, parsed->m_Root, parse)) {
            // Nothing of a refused file is built: its partial tree is dropped.
            parsed->m_Root = SNode();
            parsed->m_bRefused = true;
        }
        break;
    }
    parsed->m_nFootprint = sizeof(CLayoutTemplate) + parse.footprint;
    for (const std::string& sheet : parsed->m_Sheets)
        parsed->m_nFootprint += sizeof(std::string) + sheet.size();
    return parsed;
}

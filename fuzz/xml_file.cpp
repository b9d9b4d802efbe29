// The XML helpers over arbitrary file bytes: every element's attributes and
// child texts are read in every form.
#include "CommonFile/XmlFile.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ReadElement(const TiXmlElement* e, int depth)
{
    // The nesting check before parsing must never let a deeper document through.
    if (depth > MAX_XML_DEPTH)
        std::abort();
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        if (!XmlGetAttr<const char*>(e, name, "def"))
            std::abort();
        volatile int i = XmlGetAttr<int>(e, name, 0);
        volatile unsigned int u = XmlGetAttr<unsigned int>(e, name, 0u);
        volatile unsigned short s = XmlGetAttr<unsigned short>(e, name, 0);
        (void)i;
        (void)u;
        (void)s;
    }
    for (const TiXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Value();
        // A present child never yields a null text.
        if (!XmlGetValue<const char*>(e, name, nullptr))
            std::abort();
        volatile int i = XmlGetValue<int>(e, name, 0);
        volatile unsigned int u = XmlGetValue<unsigned int>(e, name, 0u);
        (void)i;
        (void)u;
        ReadElement(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    WriteScratchFile("in.xml", data, size);
    TiXmlDocument doc;
    const bool loaded = LoadXmlFile(doc, "in.xml");
    if (loaded != (doc.RootElement() != nullptr))
        std::abort();
    if (const TiXmlElement* root = doc.RootElement()) {
        FuzzAccepted();
        ReadElement(root, 1);
    }
    return 0;
}

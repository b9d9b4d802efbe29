#pragma once
// Parsing XML text with TinyXML, bounded: TinyXML recurses once per nesting level,
// so a document nested deeper than the caller allows is refused before parsing.
// Shared by the core's XML files and the engine's layout files.
#include <cstddef>

#include <tinyxml.h>

// TinyXML recurses once per nesting level, and a few ten thousand levels (a file
// of some hundred kilobytes) overflow the stack; real files nest a handful deep.
constexpr int MAX_XML_DEPTH = 1000;

// Parses size bytes of text (reading stops at a NUL byte) after turning CR LF and
// lone CR into LF, the encoding left for TinyXML to detect. The parser reads a copy
// padded with NULs, so not even a cut character at the end takes it past the copy. The document is emptied
// first; after a parse error, no root element or elements nested deeper than
// maxDepth it has no root element, name is logged and the result is false.
bool ParseXmlText(TiXmlDocument& doc, const char* data, size_t size, const char* name, int maxDepth);

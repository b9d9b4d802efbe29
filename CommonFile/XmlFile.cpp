/*
 * Reads a file and passes its text to the parser, whose verdict becomes the result.
 */
#include "CommonFile/XmlFile.h"

#include "CommonFile/FileContent.h"

#include <vector>

bool LoadXmlFile(TiXmlDocument& doc, const char* path)
{
    std::vector<char> text;
    const int size = GetFileContent(text, path, true);
    return ParseXmlText(doc, text.data(), static_cast<size_t>(size), path, MAX_XML_DEPTH);
}

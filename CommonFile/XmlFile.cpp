#include "CommonFile/XmlFile.h"

#include "CommonFile/FileContent.h"
#include "engine/Logger.h"

#include <vector>

bool LoadXmlFile(TiXmlDocument& doc, const char* path)
{
    doc.Clear();
    doc.ClearError();
    std::vector<char> text;
    GetFileContent(text, path, true);

    // Line ends become LF in place, so TinyXML's row numbers and texts do not
    // depend on the file's origin.
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n')
                ++in;
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);

    doc.Parse(text.data(), nullptr, TIXML_DEFAULT_ENCODING);
    const char* name = path ? path : "(null)";
    if (doc.Error()) {
        CLogger::Inst().Print("xml %s: %s at row %d column %d", name, doc.ErrorDesc(), doc.ErrorRow(),
            doc.ErrorCol());
        doc.Clear();
        return false;
    }
    if (!doc.RootElement()) {
        CLogger::Inst().Print("xml %s: no root element", name);
        return false;
    }
    return true;
}

#include "engine/XmlText.h"

#include "engine/CLogger.h"

#include <cstring>
#include <string>

namespace {

// TinyXML steps over a UTF-8 character by the length its lead byte announces (up to
// four bytes) without looking for the end: after the text there are that many NULs,
// so a file that ends in a cut character still keeps every read inside the buffer.
constexpr size_t MAX_UTF8_SEQUENCE = 4;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bounds the element nesting TinyXML would build from the text without parsing
// it. Wherever the reading could differ from the parser's, it errs towards
// deeper; where the parser would stop with an error, so does the scan.
bool NestsTooDeep(const char* p, int maxDepth)
{
    int depth = 0;
    while ((p = std::strchr(p, '<')) != nullptr) {
        const unsigned char next = static_cast<unsigned char>(p[1]);
        const char* end = nullptr;
        if (next == '/') {
            if (depth > 0)
                --depth;
            p += 2;
            continue;
        }
        if (std::strncmp(p, "<!--", 4) == 0)
            end = std::strstr(p + 4, "-->");
        else if (std::strncmp(p, "<![CDATA[", 9) == 0)
            end = std::strstr(p + 9, "]]>");
        if (end) {
            p = end + 3;
            continue;
        }
        const bool element
            = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '_' || next >= 0x80;
        if (!element) {
            // Declarations, document types and unknown tags end at the first '>'.
            end = std::strchr(p + 1, '>');
            if (!end)
                return false;
            p = end + 1;
            continue;
        }
        // A start tag. Quoted values may hold '>' and "/>"; a '/' inside an
        // unquoted value does not close the element.
        const char* q = p + 1;
        bool afterEquals = false;
        bool unquoted = false;
        bool selfClosing = false;
        for (; *q && *q != '>'; ++q) {
            const char c = *q;
            if (afterEquals && !IsSpace(c)) {
                afterEquals = false;
                if (c == '"' || c == '\'') {
                    const char* close = std::strchr(q + 1, c);
                    if (!close)
                        return false;
                    q = close;
                    selfClosing = false;
                    continue;
                }
                unquoted = true;
            }
            if (IsSpace(c))
                unquoted = false;
            else if (c == '=' && !unquoted)
                afterEquals = true;
            selfClosing = c == '/' && !unquoted;
        }
        if (!*q)
            return false;
        if (!selfClosing && ++depth > maxDepth)
            return true;
        p = q + 1;
    }
    return false;
}

} // namespace

bool ParseXmlText(TiXmlDocument& doc, const char* data, size_t size, const char* name, int maxDepth)
{
    doc.Clear();
    doc.ClearError();
    if (!name)
        name = "(null)";
    // Line ends become LF, so TinyXML's row numbers and texts do not depend on
    // the file's origin; the copy also ends the text with its NULs.
    std::string text;
    text.reserve(size + MAX_UTF8_SEQUENCE);
    for (size_t in = 0; in < size && data[in] != '\0'; ++in) {
        if (data[in] == '\r') {
            text += '\n';
            if (in + 1 < size && data[in + 1] == '\n')
                ++in;
        } else {
            text += data[in];
        }
    }
    // With the string's own terminator, MAX_UTF8_SEQUENCE NULs.
    text.append(MAX_UTF8_SEQUENCE - 1, '\0');
    if (NestsTooDeep(text.c_str(), maxDepth)) {
        CLogger::Inst().Print("xml %s: elements nest deeper than %d levels, file refused", name, maxDepth);
        return false;
    }
    doc.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (doc.Error()) {
        CLogger::Inst().Print(
            "xml %s: %s at row %d column %d", name, doc.ErrorDesc(), doc.ErrorRow(), doc.ErrorCol());
        doc.Clear();
        return false;
    }
    if (!doc.RootElement()) {
        CLogger::Inst().Print("xml %s: no root element", name);
        return false;
    }
    return true;
}

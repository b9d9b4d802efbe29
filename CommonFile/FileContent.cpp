#include "CommonFile/FileContent.h"

#include "engine/CFileUtils.h"

#include <cstring>
#include <string>

int GetFileContent(std::vector<char>& out, const char* path, bool text)
{
    out.clear();
    if (text) {
        std::string content;
        if (path)
            CFileUtils::Inst().ReadText(path, content);
        size_t skip = 0;
        if (content.size() > 3 && std::memcmp(content.data(), "\xEF\xBB\xBF", 3) == 0)
            skip = 3;
        out.assign(content.begin() + static_cast<std::ptrdiff_t>(skip), content.end());
        out.push_back('\0');
        return static_cast<int>(out.size() - 1);
    }
    std::vector<unsigned char> bytes;
    if (path)
        CFileUtils::Inst().ReadBytes(path, bytes);
    out.assign(bytes.begin(), bytes.end());
    return static_cast<int>(out.size());
}

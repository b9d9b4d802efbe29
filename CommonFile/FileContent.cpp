/*
 * Reads a whole file into the caller's buffer. Both overloads run the same template, so they
 * differ only in the buffer type.
 */
#include "CommonFile/FileContent.h"

#include "engine/CFileUtils.h"

#include <cstring>

namespace {

template <class TBuffer> int ReadContent(TBuffer& out, const char* path, bool text)
{
    // Cleared first, so a null path gives an empty result instead of the buffer's earlier
    // contents.
    out.clear();
    // Read straight into out, which keeps room for the NUL.
    if (path)
        CFileUtils::Inst().ReadBytes(path, out);
    if (!text)
        return static_cast<int>(out.size());
    // A file of just the three mark bytes keeps them and returns 3.
    if (out.size() > 3 && std::memcmp(out.data(), "\xEF\xBB\xBF", 3) == 0)
        out.erase(out.begin(), out.begin() + 3);
    out.push_back('\0');
    return static_cast<int>(out.size() - 1);
}

} // namespace

int GetFileContent(std::vector<char>& out, const char* path, bool text)
{
    return ReadContent(out, path, text);
}

int GetFileContent(TReadBuffer& out, const char* path, bool text)
{
    return ReadContent(out, path, text);
}

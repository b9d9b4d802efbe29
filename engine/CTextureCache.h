#pragma once
// Textures by file name. Add with a load context decodes on the load worker and
// makes the texture on the main thread; it looks the name up again after coming
// back, so when two loads decode the same file the first texture to arrive is
// kept and the second decode is dropped. Nothing is inserted from the worker.
// Main thread only (apart from the decode inside Add).
#include "engine/CTexture.h"
#include "engine/TRetained.h"

#include <map>
#include <string>

class ILoadContext;

class CTextureCache
{
public:
    static CTextureCache& Inst();

    // The cached texture or a new one; null when the file cannot be read. A null
    // context decodes on the calling thread.
    CTexture* Add(const std::string& path, ILoadContext* ctx);
    CTexture* Find(const std::string& path) const;
    // For tests: how many files were decoded.
    size_t GetDecodeCount() const { return m_nDecodes; }
    void Clear();

private:
    CTextureCache() = default;

    std::map<std::string, TRetained<CTexture>> m_Textures;
    size_t m_nDecodes = 0;
};

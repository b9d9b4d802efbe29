/*
 * Maps each path to one retained texture, so a later Add of that path returns the same object
 * without reading. A failed read stores nothing and is tried again on the next Add.
 */
#include "engine/CTextureCache.h"

#include "engine/CLogger.h"
#include "engine/WorkerFileRead.h"

#include <vector>

CTextureCache& CTextureCache::Inst()
{
    // Never destroyed: textures held by the game's static caches outlive it.
    static CTextureCache* s_pInst = new CTextureCache();
    return *s_pInst;
}

CTexture* CTextureCache::Add(const std::string& path, ILoadContext* ctx)
{
    if (CTexture* found = Find(path))
        return found;
    std::vector<unsigned char> bytes;
    const bool read = ReadFileOnWorker(path, bytes, ctx);
    ++m_nDecodes;
    // Comes before the check of the read: a texture stored meanwhile is returned even if this read
    // failed.
    if (CTexture* found = Find(path))
        return found;
    if (!read) {
        CLogger::Inst().Print("texture %s: cannot be read", path.c_str());
        return nullptr;
    }
    TRetained<CTexture>& slot = m_Textures[path];
    slot = TRetained<CTexture>(new CTexture(path, bytes.size()));
    // The caller must retain the texture to keep it beyond Clear.
    return slot.Get();
}

CTexture* CTextureCache::Find(const std::string& path) const
{
    auto it = m_Textures.find(path);
    return it == m_Textures.end() ? nullptr : it->second.Get();
}

void CTextureCache::Clear()
{
    m_Textures.clear();
    m_nDecodes = 0;
}

#pragma once
// Parsed layout files by path (CLayoutTemplate), so that a screen or an effect
// built again costs an instantiation, not a parse. An entry keeps the bytes it was
// parsed from and is used only for the very same bytes: a file replaced on disk
// (an update, a test) is parsed again. An entry read from its file in the current
// asset generation (CFileUtils::GetAssetGeneration) is used without reading the
// file at all; after an install the file is read and compared again. Bounded by
// file count and bytes, the least recently used entry going first.
#include "engine/CLayoutTemplate.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CLayoutCache
{
public:
    // Room for every layout the client ships (about 600) and those an update adds.
    static constexpr size_t MAX_FILES = 2048;
    static constexpr size_t MAX_BYTES = 32u << 20;

    static CLayoutCache& Inst();

    // The parsed form of these bytes of path, parsed now unless cached; null
    // (logged, not kept) when they are no layout. generation: the asset generation
    // in which the bytes were read from the file path names, taken before the read;
    // 0 for bytes that did not come from that file.
    std::shared_ptr<const CLayoutTemplate> Get(
        const std::string& path, const char* data, size_t size, uint64_t generation = 0);
    // The entry of path when its bytes were read from the file in this generation
    // (not 0), else null: the file must be read.
    std::shared_ptr<const CLayoutTemplate> GetRead(const std::string& path, uint64_t generation);
    void Clear();

    // For tests and benchmarks.
    size_t GetParses() const;
    size_t GetFiles() const;
    size_t GetBytes() const;

private:
    struct SEntry
    {
        std::vector<char> bytes;
        std::shared_ptr<const CLayoutTemplate> parsed;
        size_t cost = 0;
        unsigned long long lastUse = 0;
        uint64_t generation = 0;
    };

    CLayoutCache() = default;
    void EvictFor(size_t cost);

    mutable std::mutex m_Lock;
    std::map<std::string, SEntry> m_Entries;
    size_t m_nBytes = 0;
    unsigned long long m_nUses = 0;
    size_t m_nParses = 0;
};

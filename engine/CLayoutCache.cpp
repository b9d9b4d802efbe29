/*
 * Keeps one parsed template per path and hands it out through a shared pointer. GetRead answers
 * from path and generation alone; when it gives null, the caller reads the file and passes the
 * bytes to Get, which compares them with the stored copy and parses on a difference. One mutex
 * guards the map and its counters, and m_nUses is the clock by which EvictFor finds the oldest
 * entry.
 */
#include "engine/CLayoutCache.h"

#include <cstring>

CLayoutCache& CLayoutCache::Inst()
{
    static CLayoutCache s_Cache;
    return s_Cache;
}

std::shared_ptr<const CLayoutTemplate> CLayoutCache::GetRead(const std::string& path, uint64_t generation)
{
    // Entries made from bytes in memory carry 0, so without this test a call with 0 would match
    // them.
    if (generation == 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_Lock);
    auto found = m_Entries.find(path);
    if (found == m_Entries.end() || found->second.generation != generation)
        return nullptr;
    found->second.lastUse = ++m_nUses;
    return found->second.parsed;
}

std::shared_ptr<const CLayoutTemplate> CLayoutCache::Get(
    const std::string& path, const char* data, size_t size, uint64_t generation)
{
    if (!data)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_Lock);
    auto found = m_Entries.find(path);
    if (found != m_Entries.end()) {
        SEntry& entry = found->second;
        if (entry.bytes.size() == size && std::memcmp(entry.bytes.data(), data, size) == 0) {
            entry.lastUse = ++m_nUses;
            // Restamped so that the next GetRead in this generation succeeds; a call with 0 makes
            // it miss instead.
            entry.generation = generation;
            return entry.parsed;
        }
        // Dropped before the parse, so if the new bytes are no layout the path is left without an
        // entry.
        m_nBytes -= entry.cost;
        m_Entries.erase(found);
    }
    ++m_nParses;
    std::shared_ptr<const CLayoutTemplate> parsed = CLayoutTemplate::Parse(data, size, path);
    if (!parsed)
        return nullptr;
    const size_t cost = size + parsed->GetFootprint() + path.size();
    // A file too large for the whole cache is built, not kept.
    if (cost > MAX_BYTES)
        return parsed;
    // Room is made before the insertion: a new entry starts with lastUse 0 and would itself be the
    // oldest.
    EvictFor(cost);
    SEntry& entry = m_Entries[path];
    entry.bytes.assign(data, data + size);
    entry.parsed = parsed;
    entry.cost = cost;
    entry.lastUse = ++m_nUses;
    entry.generation = generation;
    m_nBytes += cost;
    return parsed;
}

// The caller holds m_Lock and has checked that cost fits MAX_BYTES, so emptying the map is enough
// in the worst case. Templates already handed out outlive their entry.
void CLayoutCache::EvictFor(size_t cost)
{
    while (!m_Entries.empty() && (m_Entries.size() >= MAX_FILES || m_nBytes + cost > MAX_BYTES)) {
        auto oldest = m_Entries.begin();
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        m_nBytes -= oldest->second.cost;
        m_Entries.erase(oldest);
    }
}

void CLayoutCache::Clear()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Entries.clear();
    m_nBytes = 0;
}

size_t CLayoutCache::GetParses() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_nParses;
}

size_t CLayoutCache::GetFiles() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Entries.size();
}

size_t CLayoutCache::GetBytes() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_nBytes;
}

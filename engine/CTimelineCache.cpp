/*
 * Remembers the frame count of each layout file, so further timelines for it need no reading. One
 * Prime reads the file and hands its bytes to the other, which parses and stores the count. A
 * failure stores nothing, so the next call tries again.
 */
#include "engine/CTimelineCache.h"

#include "engine/CFileUtils.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"

#include <vector>

CTimelineCache& CTimelineCache::Inst()
{
    static CTimelineCache* s_pInst = new CTimelineCache();
    return *s_pInst;
}

bool CTimelineCache::Prime(const std::string& file)
{
    if (m_Frames.count(file))
        return true;
    std::vector<unsigned char> bytes;
    // Counts attempts, failed ones included.
    ++m_nReads;
    if (!CFileUtils::Inst().ReadAsset(file, bytes)) {
        CLogger::Inst().Print("timeline %s: cannot be read", file.c_str());
        return false;
    }
    return Prime(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool CTimelineCache::Prime(const std::string& file, const char* data, size_t size)
{
    if (m_Frames.count(file))
        return true;
    int frames = 0;
    if (!CLayoutLoader::ReadTimelineFrames(data, size, file, frames))
        return false;
    m_Frames[file] = frames;
    return true;
}

CTimeline* CTimelineCache::CreateTimeline(const std::string& file)
{
    if (!Prime(file))
        return nullptr;
    // Each call makes a separate timeline; only the frame count is shared.
    return new CTimeline(m_Frames[file]);
}

void CTimelineCache::Clear()
{
    m_Frames.clear();
    m_nReads = 0;
}

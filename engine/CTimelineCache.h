#pragma once
// Timeline lengths by layout file name. A file is read once; a caller that already
// holds the file's bytes (the effect player) primes the cache from them, so the
// file is not read a second time. Main thread only.
#include "engine/CTimeline.h"

#include <map>
#include <string>

class CTimelineCache
{
public:
    static CTimelineCache& Inst();

    // Reads and keeps the file's timeline unless it is known; false when it
    // cannot be read or is not a layout.
    bool Prime(const std::string& file);
    bool Prime(const std::string& file, const char* data, size_t size);
    // A new timeline of the file's length (nobody's yet), stopped at frame 0;
    // null when the file cannot be read or is not a layout.
    CTimeline* CreateTimeline(const std::string& file);
    // For tests: how many files were read from storage.
    size_t GetFileReads() const { return m_nReads; }
    void Clear();

private:
    CTimelineCache() = default;

    std::map<std::string, int> m_Frames;
    size_t m_nReads = 0;
};

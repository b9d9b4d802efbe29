#pragma once
// A per-type count of live objects for leak tests: a class lists TLiveCount<Self>
// among its bases and TLiveCount<Self>::Live() tells how many exist. A derived
// class is counted under each of its counted bases too.
#include <atomic>
#include <cstddef>

template <typename T> class TLiveCount
{
public:
    static size_t Live() { return s_Count.load(); }

protected:
    TLiveCount() { ++s_Count; }
    TLiveCount(const TLiveCount&) { ++s_Count; }
    TLiveCount& operator=(const TLiveCount&) { return *this; }
    ~TLiveCount() { --s_Count; }

private:
    static inline std::atomic<size_t> s_Count { 0 };
};

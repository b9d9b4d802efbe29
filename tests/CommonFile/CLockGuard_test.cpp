#include "CommonFile/CLockGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Records what is done to it, so the order of taking and giving back shows.
struct SRecordingLock
{
    void Lock() { Log += "L"; }
    void Unlock() { Log += "U"; }
    std::string Log;
};

int Guarded(SRecordingLock& lock, int kind)
{
    const CLockGuard guard(lock);
    lock.Log += "w";
    if (kind == 1)
        return 1;
    if (kind == 2)
        throw std::runtime_error("left by an exception");
    lock.Log += "w";
    return 0;
}

TEST(LockGuard, GivesTheLockBackOnceOnEveryWayOutOfTheScope)
{
    struct Case
    {
        int kind;
        const char* log;
    };
    const Case cases[] = {
        { 0, "LwwU" }, // to the end
        { 1, "LwU" }, // an early return
        { 2, "LwU" }, // an exception
    };
    for (const Case& c : cases) {
        SRecordingLock lock;
        try {
            Guarded(lock, c.kind);
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(lock.Log, c.log) << c.kind;
    }
}

} // namespace

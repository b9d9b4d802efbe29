/*
 * Two threads raise one shared counter under an ILock, and the final total shows whether an
 * increment was lost. A single-threaded test first checks that taking, releasing and retaking the
 * lock all return 0.
 */
#include "CommonFile/CLockGuard.h"
#include "CommonFile/ILock.h"
#include "CommonFile/IThread.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SCounter
{
    ILock* Lock;
    long Value;
};

void AddManyTimes(void* arg)
{
    SCounter* counter = static_cast<SCounter*>(arg);
    for (int i = 0; i < 20000; ++i) {
        const CLockGuard guard(*counter->Lock);
        // Read and write are separate steps: without the guard both threads could read 7 and both
        // store 8, losing one increment.
        long seen = counter->Value;
        counter->Value = seen + 1;
    }
}

} // namespace

TEST(Lock, LockAndUnlockReportSuccess)
{
    std::unique_ptr<ILock> lock(ILock::CreateLock());
    EXPECT_EQ(0, lock->Lock());
    EXPECT_EQ(0, lock->Unlock());
    // A released lock can be taken again.
    EXPECT_EQ(0, lock->Lock());
    EXPECT_EQ(0, lock->Unlock());
}

TEST(Lock, KeepsReadModifyWriteOfConcurrentThreadsWhole)
{
    std::unique_ptr<ILock> lock(ILock::CreateLock());
    SCounter counter { lock.get(), 0 };
    std::unique_ptr<IThread> a(IThread::CreateThread(&AddManyTimes, &counter));
    std::unique_ptr<IThread> b(IThread::CreateThread(&AddManyTimes, &counter));
    ASSERT_EQ(0, a->Start());
    ASSERT_EQ(0, b->Start());
    a->Join();
    b->Join();
    EXPECT_EQ(40000, counter.Value);
}

#include "CommonFile/ISemaphore.h"
#include "CommonFile/IThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

struct SWaiter
{
    ISemaphore* Semaphore;
    int Waits;
    std::atomic<int> Passed { 0 };
};

void WaitRepeatedly(void* arg)
{
    SWaiter* waiter = static_cast<SWaiter*>(arg);
    for (int i = 0; i < waiter->Waits; ++i) {
        waiter->Semaphore->Wait();
        waiter->Passed.fetch_add(1);
    }
}

} // namespace

TEST(Semaphore, ReleasesAreCountedBeforeAnyWait)
{
    std::unique_ptr<ISemaphore> semaphore(ISemaphore::CreateSemaphore());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, semaphore->Release());
    // Each of these would block for ever if a release had been lost.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, semaphore->Wait());
}

TEST(Semaphore, ThreeReleasesLetThreeWaitsPassAndHoldTheFourth)
{
    std::unique_ptr<ISemaphore> semaphore(ISemaphore::CreateSemaphore());
    SWaiter waiter;
    waiter.Semaphore = semaphore.get();
    waiter.Waits = 4;
    std::unique_ptr<IThread> thread(IThread::CreateThread(&WaitRepeatedly, &waiter));
    ASSERT_EQ(0, thread->Start());

    for (int i = 0; i < 3; ++i)
        semaphore->Release();
    while (waiter.Passed.load() < 3)
        std::this_thread::yield();
    // The pause only gives a faulty semaphore the chance to let the fourth
    // wait through; a correct one keeps it blocked however long this takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(3, waiter.Passed.load());

    semaphore->Release();
    thread->Join();
    EXPECT_EQ(4, waiter.Passed.load());
}

TEST(Semaphore, WakesAWaiterThatIsAlreadySleeping)
{
    std::unique_ptr<ISemaphore> semaphore(ISemaphore::CreateSemaphore());
    SWaiter waiter;
    waiter.Semaphore = semaphore.get();
    waiter.Waits = 1;
    std::unique_ptr<IThread> thread(IThread::CreateThread(&WaitRepeatedly, &waiter));
    ASSERT_EQ(0, thread->Start());
    // Likely asleep in Wait by now; either way the release must let it pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    semaphore->Release();
    thread->Join();
    EXPECT_EQ(1, waiter.Passed.load());
}

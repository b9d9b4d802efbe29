#include "CommonFile/ISemaphore.h"
#include "CommonFile/IThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

TEST(Semaphore, ReleasesAreCountedBeforeAnyWait)
{
    std::unique_ptr<ISemaphore> semaphore(ISemaphore::CreateSemaphore());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, semaphore->Release());
    // Each of these would block for ever if a release had been lost.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, semaphore->Wait());
}

namespace {

// A second thread that waits on the semaphore a given number of times and
// counts how many of its waits have passed.
class SemaphoreWaiter : public ::testing::Test
{
protected:
    void StartWaiter(int waits)
    {
        m_Waits = waits;
        m_Thread.reset(IThread::CreateThread(&WaitRepeatedly, this));
        ASSERT_EQ(0, m_Thread->Start());
    }

    void JoinWaiter() { m_Thread->Join(); }

    std::unique_ptr<ISemaphore> m_Semaphore { ISemaphore::CreateSemaphore() };
    std::atomic<int> m_Passed { 0 };

private:
    static void WaitRepeatedly(void* arg)
    {
        SemaphoreWaiter* self = static_cast<SemaphoreWaiter*>(arg);
        for (int i = 0; i < self->m_Waits; ++i) {
            self->m_Semaphore->Wait();
            self->m_Passed.fetch_add(1);
        }
    }

    int m_Waits = 0;
    std::unique_ptr<IThread> m_Thread;
};

} // namespace

TEST_F(SemaphoreWaiter, ThreeReleasesLetThreeWaitsPassAndHoldTheFourth)
{
    StartWaiter(4);
    for (int i = 0; i < 3; ++i)
        m_Semaphore->Release();
    while (m_Passed.load() < 3)
        std::this_thread::yield();
    // The pause only gives a faulty semaphore the chance to let the fourth
    // wait through; a correct one keeps it blocked however long this takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(3, m_Passed.load());

    m_Semaphore->Release();
    JoinWaiter();
    EXPECT_EQ(4, m_Passed.load());
}

TEST_F(SemaphoreWaiter, WakesAWaiterThatIsAlreadySleeping)
{
    StartWaiter(1);
    // Likely asleep in Wait by now; either way the release must let it pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_Semaphore->Release();
    JoinWaiter();
    EXPECT_EQ(1, m_Passed.load());
}

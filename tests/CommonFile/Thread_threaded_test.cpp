/*
 * Runs threads through IThread and CThreadMgr and checks when their work starts, when it has ended
 * and which calls are refused. A thread object is created idle, Start launches it and Join waits
 * for it, so what a started thread writes to plain fields is read only after Join. The short
 * sleeps give a wrong order time to show itself.
 */
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CThreadMgr.h"
#include "CommonFile/ILock.h"
#include "CommonFile/IThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace {

struct SSlowWork
{
    int Result = 0;
};

void SlowWork(void* arg)
{
    // Slow enough that a Join which did not wait would see no result.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    static_cast<SSlowWork*>(arg)->Result = 42;
}

void Nothing(void*) { }

// Counts the ThreadFunc runs of n threads. The lock covers the counter and the flag because
// several threads may write them at once; the tests read both without it, after Join or before any
// Start.
class CCountingMgr : public CThreadMgr
{
public:
    explicit CCountingMgr(unsigned n)
        : CThreadMgr(n)
        , m_Lock(ILock::CreateLock())
    {
    }
    // The base destructor would be too late to wait: m_Lock is destroyed before it runs, and a
    // thread still inside ThreadFunc would use a dead lock.
    ~CCountingMgr() override { Join(); }

    int m_Runs = 0;
    bool m_RanOnCaller = false;
    std::thread::id m_Caller = std::this_thread::get_id();

protected:
    void ThreadFunc() override
    {
        const CLockGuard guard(*m_Lock);
        ++m_Runs;
        if (std::this_thread::get_id() == m_Caller)
            m_RanOnCaller = true;
    }

private:
    std::unique_ptr<ILock> m_Lock;
};

} // namespace

TEST(Thread, JoinReturnsOnlyAfterTheFunctionHasReturned)
{
    SSlowWork work;
    std::unique_ptr<IThread> thread(IThread::CreateThread(&SlowWork, &work));
    ASSERT_EQ(0, thread->Start());
    EXPECT_EQ(0, thread->Join());
    // Read without a lock: Join is what orders the thread's write before it.
    EXPECT_EQ(42, work.Result);
}

TEST(Thread, CreatingDoesNotStartTheThread)
{
    std::atomic<int> runs { 0 };
    auto count = [](void* arg) { static_cast<std::atomic<int>*>(arg)->fetch_add(1); };
    std::unique_ptr<IThread> thread(IThread::CreateThread(count, &runs));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, runs.load());
    ASSERT_EQ(0, thread->Start());
    thread->Join();
    EXPECT_EQ(1, runs.load());
}

TEST(Thread, MisuseOfStartAndJoinIsRefusedNotUndefined)
{
    struct SCase
    {
        const char* Name;
        bool StartFirst;
        bool StartAgain;
        int ExpectedStartAgain;
        int JoinsBefore;
        int ExpectedJoin;
    };
    // In the second row Start and one Join give 0, and the Join after them gives ESRCH because no
    // thread is left to wait for.
    const SCase cases[] = {
        { "join without start", false, false, 0, 0, ESRCH },
        { "second join", true, false, 0, 1, ESRCH },
        { "second start while running", true, true, EBUSY, 0, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<IThread> thread(IThread::CreateThread(&Nothing, nullptr));
        if (c.StartFirst) {
            ASSERT_EQ(0, thread->Start());
        }
        if (c.StartAgain) {
            // The empty thread function may have returned already, so EBUSY has to hold until the
            // thread is joined, not just while it executes.
            EXPECT_EQ(c.ExpectedStartAgain, thread->Start());
        }
        for (int i = 0; i < c.JoinsBefore; ++i)
            EXPECT_EQ(0, thread->Join());
        // In the third row the 0 shows that the refused Start left the first thread joinable.
        EXPECT_EQ(c.ExpectedJoin, thread->Join());
    }
}

TEST(ThreadMgr, EveryThreadRunsThreadFuncOnceOffTheCaller)
{
    for (unsigned n : { 1u, 2u, 5u }) {
        SCOPED_TRACE(n);
        CCountingMgr mgr(n);
        EXPECT_EQ(n, mgr.GetThreadCount());
        mgr.Start();
        mgr.Join();
        EXPECT_EQ(static_cast<int>(n), mgr.m_Runs);
        EXPECT_FALSE(mgr.m_RanOnCaller);
    }
}

TEST(ThreadMgr, ThreadsDoNotRunBeforeStart)
{
    CCountingMgr mgr(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, mgr.m_Runs);
    // Destroyed without ever starting: the destructor's Join has nothing to wait for.
}

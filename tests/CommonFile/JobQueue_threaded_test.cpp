#include "CommonFile/CJobCompleteQueue.h"
#include "CommonFile/CJobQueue.h"
#include "CommonFile/IJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Lets the test thread wait for a worker without sleeping; the timeout only
// turns a hang into a failure.
class CLatch
{
public:
    void Open()
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }

    bool WaitOpen()
    {
        std::unique_lock<std::mutex> hold(m_Mutex);
        return m_Changed.wait_for(hold, std::chrono::seconds(20), [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
};

// Appends its id to a shared log when done on a worker.
class CLogJob : public IJob
{
public:
    CLogJob(std::vector<int>& log, std::mutex& mutex, int id)
        : m_Log(log)
        , m_Mutex(mutex)
        , m_Id(id)
    {
    }

    void Do() override
    {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Log.push_back(m_Id);
    }

private:
    std::vector<int>& m_Log;
    std::mutex& m_Mutex;
    int m_Id;
};

class CCountJob : public IJob
{
public:
    explicit CCountJob(std::atomic<int>& runs)
        : m_Runs(runs)
    {
    }
    void Do() override { m_Runs.fetch_add(1); }

private:
    std::atomic<int>& m_Runs;
};

class CLatchJob : public IJob
{
public:
    void Do() override { m_Ran.Open(); }
    CLatch m_Ran;
};

// Holds its worker until the test opens the gate.
class CBlockingJob : public IJob
{
public:
    void Do() override
    {
        m_Started.Open();
        m_Gate.WaitOpen();
    }
    CLatch m_Started;
    CLatch m_Gate;
};

} // namespace

TEST(JobQueue, OneWorkerRunsJobsInProducedOrder)
{
    std::vector<int> log;
    std::mutex mutex;
    CLogJob a(log, mutex, 1), b(log, mutex, 2), c(log, mutex, 3), d(log, mutex, 4);
    {
        CJobQueue queue(1);
        queue.Produce(&a);
        queue.Produce(&b);
        queue.Start();
        queue.Produce(&c);
        queue.Produce(&d);
    }
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4 }), log);
}

TEST(JobQueue, ProducingNullIsIgnored)
{
    // Were a null job to count as queued, the worker would take its signal
    // with an empty queue and end before the real job arrives.
    CLatchJob job;
    CJobQueue queue(1);
    queue.Produce(nullptr);
    queue.Produce(nullptr);
    queue.Start();
    queue.Produce(&job);
    EXPECT_TRUE(job.m_Ran.WaitOpen());
}

TEST(JobQueue, DestroyingIdleQueuesEndsEveryWorker)
{
    for (unsigned n : { 0u, 1u, 2u, 4u }) {
        SCOPED_TRACE(n);
        CJobQueue queue(n);
        queue.Start();
    }
    // Never started: nothing to stop or join.
    CJobQueue unstarted(2);
}

TEST(JobQueue, EveryJobQueuedBeforeTheStopStillRuns)
{
    for (unsigned n : { 1u, 3u }) {
        SCOPED_TRACE(n);
        std::atomic<int> runs { 0 };
        std::deque<CCountJob> jobs;
        for (int i = 0; i < 50; ++i)
            jobs.emplace_back(runs);
        {
            CJobQueue queue(n);
            queue.Start();
            for (CCountJob& job : jobs)
                queue.Produce(&job);
        }
        EXPECT_EQ(50, runs.load());
    }
}

TEST(JobQueue, JobsQueuedBehindABusyWorkerRunBeforeItStops)
{
    std::atomic<int> runs { 0 };
    CBlockingJob blocker;
    CCountJob a(runs), b(runs), c(runs);
    CJobQueue queue(1);
    queue.Start();
    queue.Produce(&blocker);
    ASSERT_TRUE(blocker.m_Started.WaitOpen());
    queue.Produce(&a);
    queue.Produce(&b);
    queue.Produce(&c);
    queue.StopAllThreads();
    blocker.m_Gate.Open();
    queue.Join();
    EXPECT_EQ(3, runs.load());
}

TEST(JobQueue, JobsProducedAfterTheWorkersEndedNeverRun)
{
    std::atomic<int> runs { 0 };
    CCountJob late(runs);
    {
        CJobQueue queue(2);
        queue.Start();
        queue.StopAllThreads();
        queue.Join();
        queue.Produce(&late);
        // The destructor stops and joins again; both must be harmless now.
    }
    EXPECT_EQ(0, runs.load());
}

namespace {

// Runs on a worker, then hands itself to the main thread, noting the order
// in which the workers finished.
class CRoundTripJob : public IJob
{
public:
    CRoundTripJob(CJobCompleteQueue& complete, std::mutex& mutex, std::vector<int>& finished,
        std::vector<int>& continued, int id)
        : m_Complete(complete)
        , m_Mutex(mutex)
        , m_Finished(finished)
        , m_Continued(continued)
        , m_Id(id)
    {
    }

    void Do() override
    {
        if (!m_OnWorker) {
            m_OnWorker = true;
            m_WorkerThread = std::this_thread::get_id();
            // Noted and finished under one lock, so the noted order is the
            // finishing order.
            std::lock_guard<std::mutex> hold(m_Mutex);
            m_Finished.push_back(m_Id);
            m_Complete.Finish(this);
            return;
        }
        m_MainThread = std::this_thread::get_id();
        m_Continued.push_back(m_Id);
    }

    std::thread::id m_WorkerThread;
    std::thread::id m_MainThread;

private:
    CJobCompleteQueue& m_Complete;
    std::mutex& m_Mutex;
    std::vector<int>& m_Finished;
    std::vector<int>& m_Continued;
    int m_Id;
    bool m_OnWorker = false;
};

} // namespace

TEST(JobQueue, CompletionContinuesOnTheMainThreadInFinishingOrder)
{
    const int count = 40;
    CJobCompleteQueue complete;
    std::mutex mutex;
    std::vector<int> finished;
    // Touched only by the main thread, in the jobs' second step.
    std::vector<int> continued;
    std::deque<CRoundTripJob> jobs;
    for (int i = 0; i < count; ++i)
        jobs.emplace_back(complete, mutex, finished, continued, i);

    CJobQueue queue(3);
    queue.Start();
    for (CRoundTripJob& job : jobs)
        queue.Produce(&job);
    while (continued.size() < static_cast<size_t>(count)) {
        complete.Update();
        std::this_thread::yield();
    }

    std::lock_guard<std::mutex> hold(mutex);
    EXPECT_EQ(finished, continued);
    for (const CRoundTripJob& job : jobs) {
        EXPECT_NE(std::this_thread::get_id(), job.m_WorkerThread);
        EXPECT_EQ(std::this_thread::get_id(), job.m_MainThread);
    }
}

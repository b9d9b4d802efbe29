#include "uikit/CLoadContext.h"
#include "uikit/CLoadManager.h"

#include "uikit/PumpLoads.h"
#include "support/CurrentThread.h"
#include "support/SetOnDestroy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// What a load saw at each of its steps.
struct SSteps
{
    std::mutex Mutex;
    std::vector<std::thread::id> Threads;
    std::vector<int> Order;
    std::vector<ILoadContext*> Contexts;
    std::atomic<int> Done { 0 };
    std::atomic<bool> Release { false };
    int Id = 0;
    // Where HeldOnWorker logs its id; loads that share one log show their order.
    std::mutex* LogMutex = &Mutex;
    std::vector<int>* Log = &Order;

    void Note()
    {
        std::lock_guard<std::mutex> hold(Mutex);
        Threads.push_back(CurrentThreadId());
    }
};

void NoSwitch(void* arg, ILoadContext* ctx)
{
    SSteps* s = static_cast<SSteps*>(arg);
    s->Note();
    s->Contexts.push_back(ctx);
    ++s->Done;
}

void SyncFirst(void* arg, ILoadContext* ctx)
{
    SSteps* s = static_cast<SSteps*>(arg);
    s->Note();
    ctx->ToSync();
    s->Note();
    ++s->Done;
}

void ThereAndBack(void* arg, ILoadContext* ctx)
{
    SSteps* s = static_cast<SSteps*>(arg);
    s->Note();
    ctx->ToAsync();
    s->Note();
    ctx->ToSync();
    s->Note();
    ctx->ToAsync();
    s->Note();
    ctx->ToSync();
    s->Note();
    ++s->Done;
}

void EndsOnWorker(void* arg, ILoadContext* ctx)
{
    SSteps* s = static_cast<SSteps*>(arg);
    ctx->ToAsync();
    s->Note();
    ++s->Done;
}

// Worker part waits until the test releases it, then logs its id.
void HeldOnWorker(void* arg, ILoadContext* ctx)
{
    SSteps* s = static_cast<SSteps*>(arg);
    ctx->ToAsync();
    WaitUntil([s] { return s->Release.load(); });
    {
        std::lock_guard<std::mutex> hold(*s->LogMutex);
        s->Log->push_back(s->Id);
    }
    ctx->ToSync();
    ++s->Done;
}

TEST(CLoadManager, LoadWithoutSwitchRunsInsideAsyncLoadAndFreesItsContext)
{
    SSteps s;
    const size_t before = CLoadContext::GetPoolSize();
    CLoadManager::Inst()->AsyncLoad(&NoSwitch, &s);
    EXPECT_EQ(s.Done.load(), 1);
    ASSERT_EQ(s.Threads.size(), 1u);
    EXPECT_EQ(s.Threads[0], std::this_thread::get_id());
    EXPECT_EQ(CLoadContext::GetPoolSize(), std::max<size_t>(before, 1));
}

TEST(CLoadManager, SyncOnMainThreadWaitsForTheNextUpdate)
{
    SSteps s;
    CLoadManager::Inst()->AsyncLoad(&SyncFirst, &s);
    EXPECT_EQ(s.Done.load(), 0);
    EXPECT_EQ(s.Threads.size(), 1u);
    CLoadManager::Inst()->Update();
    EXPECT_EQ(s.Done.load(), 1);
    ASSERT_EQ(s.Threads.size(), 2u);
    EXPECT_EQ(s.Threads[1], std::this_thread::get_id());
}

TEST(CLoadManager, EachStepRunsOnTheThreadItAskedFor)
{
    SSteps s;
    const std::thread::id main = std::this_thread::get_id();
    CLoadManager::Inst()->AsyncLoad(&ThereAndBack, &s);
    ASSERT_TRUE(PumpUntil([&s] { return s.Done.load() == 1; }));
    std::lock_guard<std::mutex> hold(s.Mutex);
    ASSERT_EQ(s.Threads.size(), 5u);
    EXPECT_EQ(s.Threads[0], main);
    EXPECT_NE(s.Threads[1], main);
    EXPECT_EQ(s.Threads[2], main);
    EXPECT_NE(s.Threads[3], main);
    EXPECT_EQ(s.Threads[4], main);
    // One worker serves every load.
    EXPECT_EQ(s.Threads[1], s.Threads[3]);
}

TEST(CLoadManager, MainThreadStepWaitsForUpdateAfterTheWorkerIsDone)
{
    SSteps s;
    s.Id = 1;
    CLoadManager::Inst()->AsyncLoad(&HeldOnWorker, &s);
    s.Release = true;
    ASSERT_TRUE(WaitUntil([&s] {
        std::lock_guard<std::mutex> hold(s.Mutex);
        return !s.Order.empty();
    }));
    // However long the main thread waits, the rest runs only inside Update.
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(s.Done.load(), 0);
    ASSERT_TRUE(PumpUntil([&s] { return s.Done.load() == 1; }));
}

TEST(CLoadManager, WorkerPartsOfTwoLoadsRunInTheOrderTheyStarted)
{
    SSteps first;
    SSteps second;
    first.Id = 1;
    second.Id = 2;
    second.LogMutex = &first.Mutex;
    second.Log = &first.Order;
    CLoadManager::Inst()->AsyncLoad(&HeldOnWorker, &first);
    CLoadManager::Inst()->AsyncLoad(&HeldOnWorker, &second);
    // The second is released first, yet it waits for the worker behind the first.
    second.Release = true;
    std::this_thread::sleep_for(milliseconds(20));
    {
        std::lock_guard<std::mutex> hold(first.Mutex);
        EXPECT_TRUE(first.Order.empty());
    }
    first.Release = true;
    ASSERT_TRUE(PumpUntil([&] { return first.Done.load() == 1 && second.Done.load() == 1; }));
    std::lock_guard<std::mutex> hold(first.Mutex);
    EXPECT_EQ(first.Order, (std::vector<int> { 1, 2 }));
}

TEST(CLoadManager, LoadEndingOnTheWorkerIsFreedOnTheMainThread)
{
    SSteps s;
    const size_t before = CLoadContext::GetPoolSize();
    CLoadManager::Inst()->AsyncLoad(&EndsOnWorker, &s);
    ASSERT_TRUE(WaitUntil([&s] { return s.Done.load() == 1; }));
    std::this_thread::sleep_for(milliseconds(20));
    // Its context went back to the completion queue, not into the pool.
    EXPECT_EQ(CLoadContext::GetPoolSize(), before > 0 ? before - 1 : 0);
    ASSERT_TRUE(PumpUntil([&] { return CLoadContext::GetPoolSize() == std::max<size_t>(before, 1); }));
}

TEST(CLoadManager, SequentialLoadsShareOneContextOverlappingLoadsTakeOneEach)
{
    SSteps seq;
    const size_t before = CLoadContext::GetPoolSize();
    for (int i = 0; i < 3; ++i)
        CLoadManager::Inst()->AsyncLoad(&NoSwitch, &seq);
    ASSERT_EQ(seq.Contexts.size(), 3u);
    EXPECT_EQ(seq.Contexts[0], seq.Contexts[1]);
    EXPECT_EQ(seq.Contexts[1], seq.Contexts[2]);
    EXPECT_EQ(CLoadContext::GetPoolSize(), std::max<size_t>(before, 1));

    SSteps overlap[3];
    for (SSteps& s : overlap)
        CLoadManager::Inst()->AsyncLoad(&SyncFirst, &s);
    CLoadManager::Inst()->Update();
    for (SSteps& s : overlap)
        EXPECT_EQ(s.Done.load(), 1);
    EXPECT_EQ(CLoadContext::GetPoolSize(), std::max<size_t>(before, 3));
}

// What an abandoned load shows: whether its worker step ended and its stack was unwound.
struct SAbandoned
{
    std::atomic<bool> Release { false };
    std::atomic<bool> WorkerStepDone { false };
    bool Unwound = false;
};

void BusyOnWorkerWhenTheEndComes(void* arg, ILoadContext* ctx)
{
    SAbandoned* s = static_cast<SAbandoned*>(arg);
    SSetOnDestroy unwound { s->Unwound };
    ctx->ToAsync();
    WaitUntil([s] { return s->Release.load(); });
    s->WorkerStepDone = true;
    ctx->ToSync();
    std::abort(); // never continued
}

void WaitingForTheMainThread(void* arg, ILoadContext* ctx)
{
    SAbandoned* s = static_cast<SAbandoned*>(arg);
    SSetOnDestroy unwound { s->Unwound };
    ctx->ToSync();
    std::abort();
}

int Fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return 1;
}

// The end of the program while one load runs on the worker and another waits for the
// main thread: the worker finishes its step and is joined, both loads are freed.
int EndWhileLoading()
{
    SAbandoned busy;
    SAbandoned waiting;
    const size_t pooled = CLoadContext::GetPoolSize();
    CLoadManager::Inst()->AsyncLoad(&BusyOnWorkerWhenTheEndComes, &busy);
    CLoadManager::Inst()->AsyncLoad(&WaitingForTheMainThread, &waiting);
    std::thread releaser([&busy] {
        std::this_thread::sleep_for(milliseconds(50));
        busy.Release = true;
    });
    CLoadManager::Inst()->Shutdown();
    const bool stepDone = busy.WorkerStepDone.load();
    releaser.join();
    if (!stepDone)
        return Fail("the shutdown returned while the worker was still in its step");
    if (!busy.Unwound || !waiting.Unwound)
        return Fail("a load left waiting was not freed");
    if (CLoadContext::GetPoolSize() != pooled)
        return Fail("an abandoned load went back into the pool");
    // A load started after the end never reaches a worker; the next shutdown frees it.
    SAbandoned late;
    CLoadManager::Inst()->AsyncLoad(&BusyOnWorkerWhenTheEndComes, &late);
    late.Release = true;
    CLoadManager::Inst()->Shutdown();
    if (late.WorkerStepDone.load() || !late.Unwound)
        return Fail("a load started after the end ran or was kept");
    return 0;
}

} // namespace

TEST(CLoadManagerDeathTest, TheEndJoinsTheWorkerAndFreesTheLoadsLeftWaiting)
{
    // In a fresh process: the manager is the process's own, and ends for good. The leak
    // checker runs at that process's exit too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(EndWhileLoading()), ::testing::ExitedWithCode(0), "");
}

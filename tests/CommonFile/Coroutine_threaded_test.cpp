/*
 * Moves coroutines between threads and checks that yielded values, thread ids and stack unwinding
 * still come out right. Thread functions take a void pointer to a struct on the starter's stack,
 * so the starter joins before it reads the struct or lets it go. A single coroutine is resumed by
 * one thread at a time, with Join putting the steps in order. Separate coroutines do run at the
 * same time in one test.
 */
#include "CommonFile/ICoroutine.h"
#include "CommonFile/IThread.h"
#include "support/CurrentThread.h"
#include "support/SetOnDestroy.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// The body notes which thread each of its steps ran on.
struct SHops
{
    ICoroutine* Self;
    std::vector<std::thread::id> Threads;
};

unsigned Hop(void* arg)
{
    SHops* hops = static_cast<SHops*>(arg);
    for (unsigned step = 1; step <= 3; ++step) {
        // Asked again on every step, since the thread may have changed during the Yield before it.
        hops->Threads.push_back(CurrentThreadId());
        hops->Self->Yield(step);
    }
    hops->Threads.push_back(CurrentThreadId());
    return 100;
}

struct SResumeOnce
{
    ICoroutine* Coroutine;
    unsigned Value;
    std::thread::id Thread;
};

void ResumeOnce(void* arg)
{
    SResumeOnce* resume = static_cast<SResumeOnce*>(arg);
    resume->Thread = std::this_thread::get_id();
    resume->Value = resume->Coroutine->Resume();
}

// Resumes on a fresh thread and waits for it, as the loader does when it
// moves a load between its worker and the main thread.
SResumeOnce ResumeOnAnotherThread(ICoroutine* coroutine)
{
    // The new thread writes into this local, so Join has to come before the return.
    SResumeOnce resume { coroutine, 0, {} };
    std::unique_ptr<IThread> thread(IThread::CreateThread(&ResumeOnce, &resume));
    EXPECT_EQ(0, thread->Start());
    thread->Join();
    return resume;
}

} // namespace

TEST(CoroutineThreads, ABodyContinuesOnWhicheverThreadResumesIt)
{
    std::unique_ptr<ICoroutine> co(ICoroutine::CreateCoroutine(1048576));
    SHops hops { co.get(), {} };
    co->Create(&Hop, &hops);

    SResumeOnce first = ResumeOnAnotherThread(co.get());
    EXPECT_EQ(1u, first.Value);
    EXPECT_EQ(2u, co->Resume());
    SResumeOnce third = ResumeOnAnotherThread(co.get());
    EXPECT_EQ(3u, third.Value);
    EXPECT_EQ(100u, co->Resume());
    EXPECT_EQ(0, co->GetState());

    const std::thread::id self = std::this_thread::get_id();
    // One id per step in resume order. The two worker ids are not required to differ, as an id may
    // be reused once its thread has been joined.
    EXPECT_EQ((std::vector<std::thread::id> { first.Thread, self, third.Thread, self }), hops.Threads);
}

namespace {

struct SWorkerRun
{
    unsigned Sum = 0;
};

unsigned CountTo(void* arg)
{
    // The argument is the address of a coroutine pointer, not the coroutine itself, hence the
    // extra dereference.
    ICoroutine* self = *static_cast<ICoroutine**>(arg);
    for (unsigned i = 1; i <= 50; ++i)
        self->Yield(i);
    return 0;
}

void CreateAndDrain(void* arg)
{
    SWorkerRun* run = static_cast<SWorkerRun*>(arg);
    for (int round = 0; round < 20; ++round) {
        std::unique_ptr<ICoroutine> co(ICoroutine::CreateCoroutine(1048576));
        ICoroutine* self = co.get();
        co->Create(&CountTo, &self);
        // Drains the body before self goes out of scope. Each round adds 1 + 2 + ... + 50 = 1275,
        // and the last Resume adds the returned 0.
        while (co->GetState() == ICoroutine::STATE_SUSPENDED)
            run->Sum += co->Resume();
    }
}

} // namespace

TEST(CoroutineThreads, CoroutinesAreCreatedAndRunOnSeveralThreadsAtOnce)
{
    // Each thread writes only its own element, so no lock is needed, and the sums are read after
    // all joins.
    SWorkerRun runs[3];
    std::unique_ptr<IThread> threads[3];
    for (int i = 0; i < 3; ++i) {
        threads[i].reset(IThread::CreateThread(&CreateAndDrain, &runs[i]));
        ASSERT_EQ(0, threads[i]->Start());
    }
    for (auto& thread : threads)
        thread->Join();
    for (const SWorkerRun& run : runs)
        EXPECT_EQ(20u * 1275u, run.Sum);
}

namespace {

struct SGuarded
{
    ICoroutine* Self;
    bool Unwound = false;
};

unsigned YieldTwiceHolding(void* arg)
{
    SGuarded* guarded = static_cast<SGuarded*>(arg);
    SSetOnDestroy mark { guarded->Unwound };
    guarded->Self->Yield(1);
    guarded->Self->Yield(2);
    return 3;
}

} // namespace

TEST(CoroutineThreads, StartFinishAndDestroyMayEachHappenOnAnotherThread)
{
    struct SCase
    {
        const char* Name;
        // The body needs three resumes to return, so 1 and 2 leave it suspended when the coroutine
        // is destroyed on the test thread.
        int ResumesOnWorkers;
        bool Finished;
    };
    const SCase cases[] = {
        { "finished on a worker", 3, true },
        { "abandoned after a worker ran it", 2, false },
        { "abandoned after its first step on a worker", 1, false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SGuarded guarded { nullptr };
        std::vector<unsigned> values;
        {
            std::unique_ptr<ICoroutine> co(ICoroutine::CreateCoroutine(1048576));
            guarded.Self = co.get();
            co->Create(&YieldTwiceHolding, &guarded);
            for (int i = 0; i < c.ResumesOnWorkers; ++i)
                values.push_back(ResumeOnAnotherThread(co.get()).Value);
            EXPECT_EQ(c.Finished ? 0 : 2, co->GetState());
        }
        std::vector<unsigned> expected { 1, 2, 3 };
        // Keeps the values reached so far: two resumes leave { 1, 2 }.
        expected.resize(c.ResumesOnWorkers);
        EXPECT_EQ(expected, values);
        // Holds in all cases: the guard goes away either when the body returns on a worker or when
        // the suspended stack is unwound.
        EXPECT_TRUE(guarded.Unwound);
    }
}

namespace {

// Never returns, so only destroying the coroutine ends it.
unsigned YieldForEver(void* arg)
{
    ICoroutine* self = static_cast<ICoroutine*>(arg);
    for (unsigned i = 1;; ++i)
        self->Yield(i);
}

} // namespace

TEST(CoroutineThreads, LongRunsOfSwitchesStayConsistent)
{
    // Any per-switch drift in the bookkeeping around a stack switch shows up
    // long before this many round trips.
    std::unique_ptr<ICoroutine> co(ICoroutine::CreateCoroutine(1048576));
    for (int run = 0; run < 3; ++run) {
        std::unique_ptr<ICoroutine> fresh(ICoroutine::CreateCoroutine(1048576));
        // After the swap, fresh holds the coroutine of the pass before, suspended in its endless
        // loop from the second pass on, and destroys it at the end of this pass.
        co.swap(fresh);
        co->Create(&YieldForEver, co.get());
        unsigned last = 0;
        for (int i = 0; i < 100000; ++i)
            last = co->Resume();
        EXPECT_EQ(100000u, last);
        // The count goes on from 100000 when another thread takes over.
        EXPECT_EQ(100001u, ResumeOnAnotherThread(co.get()).Value);
    }
}

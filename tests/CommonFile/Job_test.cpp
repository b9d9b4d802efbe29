#include "CommonFile/CJobCompleteQueue.h"
#include "CommonFile/IJob.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A job that writes its name into a shared trace and then does what the
// test asks of it.
class CTraceJob : public IJob
{
public:
    CTraceJob(std::string& trace, char name)
        : m_Trace(trace)
        , m_Name(name)
    {
    }

    void Do() override
    {
        m_Trace += m_Name;
        if (m_Then)
            m_Then(*this);
    }

    std::function<void(CTraceJob&)> m_Then;

private:
    std::string& m_Trace;
    char m_Name;
};

} // namespace

TEST(Job, LinksKeepTheirOrderThroughInsertAndRemove)
{
    IJob a, b, c;
    IJob* head = nullptr;
    c.InsertTo_Job(head);
    EXPECT_EQ(&c, head);
    c.InsertBefore_Job(&a);
    c.InsertBefore_Job(&b);
    EXPECT_EQ(&a, head); // a b c

    b.RemoveFrom_Job();
    a.RemoveFrom_Job();
    EXPECT_EQ(&c, head);
    c.RemoveFrom_Job();
    EXPECT_EQ(nullptr, head);

    // A job in no list has nothing to unlink.
    c.RemoveFrom_Job();
    EXPECT_EQ(nullptr, head);
}

TEST(Job, TransplantCutsTheTailOffAndHangsItElsewhere)
{
    IJob a, b, c;
    IJob* head = nullptr;
    IJob* other = nullptr;
    c.InsertTo_Job(head);
    b.InsertTo_Job(head);
    a.InsertTo_Job(head); // a b c

    b.Transplant_Job(other);
    EXPECT_EQ(&a, head);
    EXPECT_EQ(&b, other);
    a.RemoveFrom_Job();
    EXPECT_EQ(nullptr, head); // a was alone after the cut
    b.RemoveFrom_Job();
    EXPECT_EQ(&c, other); // c stayed behind b
}

TEST(JobCompleteQueue, UpdateOfAnEmptyQueueDoesNothing)
{
    std::string trace;
    CTraceJob a(trace, 'a');
    CJobCompleteQueue queue;
    queue.Update();
    queue.Finish(nullptr);
    queue.Update();
    // Still a working list after both.
    queue.Finish(&a);
    queue.Update();
    EXPECT_EQ("a", trace);
}

TEST(JobCompleteQueue, RunsFinishedJobsOnceInFinishingOrder)
{
    std::string trace;
    CTraceJob a(trace, 'a'), b(trace, 'b'), c(trace, 'c');
    CJobCompleteQueue queue;
    queue.Finish(&b);
    queue.Finish(&a);
    queue.Finish(&c);
    queue.Update();
    EXPECT_EQ("bac", trace);
    queue.Update();
    EXPECT_EQ("bac", trace);
}

TEST(JobCompleteQueue, JobsFinishedDuringUpdateWaitForTheNextOne)
{
    struct SCase
    {
        const char* Name;
        bool FinishSelf;
        const char* AfterFirst;
        const char* AfterSecond;
        const char* AfterThird;
    };
    const SCase cases[] = {
        // A job that hands itself back runs once per Update, not in a loop.
        { "job finishes itself", true, "ab", "aba", "abaa" },
        // A job finished by another one lands behind nothing of the batch.
        { "job finishes another", false, "ab", "abx", "abx" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string trace;
        CJobCompleteQueue queue;
        CTraceJob a(trace, 'a'), b(trace, 'b'), x(trace, 'x');
        if (c.FinishSelf)
            a.m_Then = [&queue](CTraceJob& self) { queue.Finish(&self); };
        else
            a.m_Then = [&queue, &x](CTraceJob&) { queue.Finish(&x); };
        queue.Finish(&a);
        queue.Finish(&b);

        queue.Update();
        EXPECT_EQ(c.AfterFirst, trace);
        if (!c.FinishSelf)
            a.m_Then = nullptr;
        queue.Update();
        EXPECT_EQ(c.AfterSecond, trace);
        queue.Update();
        EXPECT_EQ(c.AfterThird, trace);
    }
}

TEST(JobCompleteQueue, JobsCanBeFinishedAgainAfterRunning)
{
    std::string trace;
    CTraceJob a(trace, 'a');
    CJobCompleteQueue queue;
    for (int i = 0; i < 3; ++i) {
        queue.Finish(&a);
        queue.Update();
    }
    EXPECT_EQ("aaa", trace);
}

TEST(JobCompleteQueue, JobsLeftAtDestructionAreNotRun)
{
    std::string trace;
    CTraceJob a(trace, 'a');
    {
        CJobCompleteQueue queue;
        queue.Finish(&a);
    }
    EXPECT_EQ("", trace);
}

/*
 * Posts calls to the shared queue and checks that they run inside RunPending, in posting order,
 * and that it returns how many it ran. Each test drains the queue first, so its counts start from
 * nothing.
 */
#include "engine/CMainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueueTest, CallsFromOtherThreadsRunOnlyWhenDrainedAndInOrder)
{
    CMainThreadQueue& queue = CMainThreadQueue::Inst();
    queue.RunPending();
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            queue.Post([&ran, i] { ran.push_back(i); });
    });
    // After the join all hundred posts have happened, so an empty list shows that posting alone
    // runs nothing.
    poster.join();
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(queue.RunPending(), 100u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[i], i);
}

TEST(MainThreadQueueTest, ACallPostedWhileDrainingWaitsForTheNextDrain)
{
    CMainThreadQueue& queue = CMainThreadQueue::Inst();
    queue.RunPending();
    int second = 0;
    queue.Post([&] { queue.Post([&] { ++second; }); });
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(second, 1);
}

} // namespace

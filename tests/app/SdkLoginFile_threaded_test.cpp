// The SDK stand-in answers from a thread of its own, and that thread is over once the
// stand-in goes: the program's end never destroys its statics under a running answer.
#include "app/JniUtil.h"
#include "program/CSdkLoginFile.h"
#include "engine/CMainThreadQueue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SdkLoginFileThread, EveryAnswerHasReachedTheMainThreadQueueWhenTheStandInGoes)
{
    CTempDir dir;
    const std::string path = dir.Write("sdk_login.txt", "account=alice\ntoken=tok\n");
    CMainThreadQueue::Inst().RunPending();
    // Rounds, since a late answer shows only when its thread has not run yet.
    for (int round = 0; round < 20; ++round) {
        {
            CSdkLoginFile sdk(path, nullptr);
            JniUtil::SdkJniCall("SdkLogin", "()V");
            JniUtil::SdkJniCall("SdkLogin", "()V");
        }
        ASSERT_EQ(CMainThreadQueue::Inst().RunPending(), 2u) << "round " << round;
    }
    // Gone, it answers nothing.
    JniUtil::SdkJniCall("SdkLogin", "()V");
    EXPECT_EQ(CMainThreadQueue::Inst().RunPending(), 0u);
}

} // namespace

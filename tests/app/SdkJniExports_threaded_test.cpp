// The Java bridge's exports, called from another thread: their work reaches the main
// thread only at the next frame, and nothing of the texts is kept or logged.
#include "app/SdkJniExports.h"
#include "engine/CFrameDriver.h"
#include "engine/CJavaEnv.h"
#include "engine/CLogger.h"
#include "engine/CMainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(SdkJniExports, ExitAppEndsTheApplicationAtTheNextFrame)
{
    // The driver is shared by the whole process. It is reset before and after, so that an ended
    // state neither comes in from another test nor goes on to one.
    CFrameDriver::Inst().Reset();
    // The join makes the next check mean something: the export has returned by then, so a false
    // HasEnded shows deferred work and not a thread that has yet to run.
    std::thread([] { Java_org_vorn_sdk_jni_SdkJniHelper_ExitApp(&CJavaEnv::Inst(), nullptr); }).join();
    EXPECT_FALSE(CFrameDriver::Inst().HasEnded()) << "not from the calling thread";
    CFrameDriver::Inst().Frame();
    EXPECT_TRUE(CFrameDriver::Inst().HasEnded());
    CFrameDriver::Inst().Reset();
}

TEST(SdkJniExports, ALoginResultWithoutALoginPanelIsDroppedAndItsTextsReleased)
{
    CFrameDriver::Inst().Reset();
    CLogger::Inst().Clear();
    CJavaEnv& env = CJavaEnv::Inst();
    std::thread([&env] {
        SJavaString* token = env.NewStringUtf("tok-123");
        SJavaString* account = env.NewStringUtf("bob");
        Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(&env, nullptr, token, account, 70000);
        // The references go before the frame runs, so the work left for the main thread cannot
        // rely on the Java strings.
        env.DeleteLocalRef(token);
        env.DeleteLocalRef(account);
    }).join();
    // Zero means that each text taken from a Java string during the call was also released.
    EXPECT_EQ(env.GetOutstandingChars(), 0u);
    auto dropLines = [] {
        int n = 0;
        for (const std::string& line : CLogger::Inst().Lines())
            n += line.find("dropped") != std::string::npos;
        return n;
    };
    EXPECT_EQ(dropLines(), 0) << "not from the calling thread";
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(dropLines(), 1);
    // RunPending gives the number of tasks it ran.
    EXPECT_EQ(CMainThreadQueue::Inst().RunPending(), 0u) << "nothing kept for a later panel";
    for (const std::string& line : CLogger::Inst().Lines()) {
        EXPECT_EQ(line.find("tok-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("bob"), std::string::npos) << line;
    }
    CFrameDriver::Inst().Reset();
}

} // namespace

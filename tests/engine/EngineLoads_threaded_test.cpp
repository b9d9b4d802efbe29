/*
 * Runs two paths that cross threads. In the first, a layout load hops between the worker and the
 * main thread while the test pumps the load manager, and a wrapper around the load context notes
 * which side it is on after each hop. In the second, a thread standing for Java posts a call to
 * the main-thread queue, and a drawn frame runs it. The managers and registries are shared
 * instances, so the tests clear what they use.
 */
#include "uikit/CLoadManager.h"
#include "engine/CButton.h"
#include "engine/CFrameDriver.h"
#include "engine/CJavaEnv.h"
#include "engine/CLayoutLoader.h"
#include "engine/CMainThreadQueue.h"
#include "engine/CTextureCache.h"
#include "engine/EngineThread.h"
#include "engine/TRetained.h"
#include "support/AssetRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Passes the switches on to the real context and notes the thread the load
// continues on after each one.
class CNotingContext : public ILoadContext
{
public:
    // The wrapper borrows the real context, which must outlive it; here both are used only during
    // one load.
    explicit CNotingContext(ILoadContext* real)
        : m_pReal(real)
    {
    }
    void ToAsync() override
    {
        m_pReal->ToAsync();
        // Asked after the switch has returned, so the answer is about the thread on which the load
        // goes on.
        m_OnEngineThread.push_back(IsEngineThread());
    }
    void ToSync() override
    {
        m_pReal->ToSync();
        m_OnEngineThread.push_back(IsEngineThread());
    }

    ILoadContext* m_pReal;
    std::vector<bool> m_OnEngineThread;
};

struct SLoad
{
    // Filled in by LoadScreen through the void pointer given to AsyncLoad, so it has to stay alive
    // until the load has finished.
    std::vector<bool> steps;
    TRetained<CSceneNode> root;
    bool bDone = false;
};

void LoadScreen(void* arg, ILoadContext* ctx)
{
    auto* load = static_cast<SLoad*>(arg);
    CNotingContext noting(ctx);
    CSceneNode* root = CLayoutLoader::Load("juesexuanze/juesexuanze.csb", &noting);
    load->root = TRetained<CSceneNode>(root);
    load->steps = noting.m_OnEngineThread;
    // Set last, so a waiter that sees it also finds the root and steps filled in. The load's final
    // switch brings it back to the main thread, the one that polls this flag.
    load->bDone = true;
}

// The flag is taken by reference because it changes during the loop, while Update lets the load
// advance. The short sleep leaves time to the worker, and after 20 seconds the wait gives up and
// returns false.
bool PumpUntil(const bool& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        CLoadManager::Inst()->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(EngineLoadsThreadedTest, ALayoutIsReadOnTheWorkerAndBuiltOnTheMainThread)
{
    CAssetRoot assets;
    CTextureCache::Inst().Clear();
    assets.Write("juesexuanze/juesexuanze.csb",
        "<Layout><Panel name=\"Root\"><Image name=\"Image_9\" image=\"bg.png\"/>"
        "<Button name=\"Button_3\"/></Panel></Layout>");
    assets.Write("bg.png", "PNG");
    SLoad load;
    CLoadManager::Inst()->AsyncLoad(LoadScreen, &load);
    // AsyncLoad returns before the load is complete; the pumping below has to finish it.
    EXPECT_FALSE(load.bDone);
    ASSERT_TRUE(PumpUntil(load.bDone));
    ASSERT_TRUE(load.root);
    EXPECT_NE(load.root->GetChildByName("Button_3"), nullptr);
    // File read on the worker, back for the nodes; the image decodes on the worker too.
    EXPECT_EQ(load.steps, (std::vector<bool> { false, true, false, true }));
    EXPECT_NE(CTextureCache::Inst().Find("bg.png"), nullptr);
    CTextureCache::Inst().Clear();
}

TEST(EngineLoadsThreadedTest, ExportsHandTheirStringsToTheNextFrame)
{
    CJavaEnv& env = CJavaEnv::Inst();
    CJavaRegistry::Inst().Clear();
    CJavaRegistry::Inst().RegisterStaticMethod("org/vorn/sdk/jni/SdkJniHelper", "SdkLogin", "()V");
    // The outward call, as the login panel makes it on the main thread.
    SJavaClass* cls = env.FindClass("org/vorn/sdk/jni/SdkJniHelper");
    ASSERT_NE(cls, nullptr);
    // The signature is part of the lookup: the name is registered, but with "()V", so asking for a
    // String parameter finds nothing.
    EXPECT_EQ(env.GetStaticMethodId(cls, "SdkLogin", "(Ljava/lang/String;)V"), nullptr);
    const SJavaMethod* login = env.GetStaticMethodId(cls, "SdkLogin", "()V");
    ASSERT_NE(login, nullptr);
    env.CallStaticVoidMethod(cls, login, {});
    EXPECT_EQ(CJavaRegistry::Inst().GetCallCount("org/vorn/sdk/jni/SdkJniHelper", "SdkLogin", "()V"), 1u);
    EXPECT_EQ(env.FindClass("org/other/Helper"), nullptr);

    // The inward call from a Java thread: copy the texts, post, return.
    TRetained<CSceneNode> scene(new CSceneNode());
    CFrameDriver::Inst().RunScene(scene.Get());
    std::mutex m;
    std::string account;
    bool onMain = false;
    std::thread java([&] {
        SJavaString* first = env.NewStringUtf("token");
        SJavaString* second = env.NewStringUtf("\xE7\x8E\xA9\xE5\xAE\xB6");
        const char* a = env.GetStringUtfChars(first);
        const char* b = env.GetStringUtfChars(second);
        // The texts are copied while the characters are still held, since the pointers may not be
        // used after their release.
        std::string copyA = a;
        std::string copyB = b;
        env.ReleaseStringUtfChars(first, a);
        env.ReleaseStringUtfChars(second, b);
        env.DeleteLocalRef(first);
        env.DeleteLocalRef(second);
        // copyB is captured by value because the thread's locals are gone when the call runs. The
        // references lead to the test's own variables, which are still there.
        CMainThreadQueue::Inst().Post([&, copyB] {
            std::lock_guard<std::mutex> hold(m);
            account = copyB;
            onMain = IsEngineThread();
        });
    });
    java.join();
    {
        std::lock_guard<std::mutex> hold(m);
        // The thread has ended and its call is posted, yet nothing has run without a frame.
        EXPECT_TRUE(account.empty());
    }
    // In the background the frame does not drain the queue; the next frame does.
    CFrameDriver::Inst().StopDrawing();
    CFrameDriver::Inst().Frame();
    EXPECT_TRUE(account.empty());
    CFrameDriver::Inst().StartDrawing();
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(account, "\xE7\x8E\xA9\xE5\xAE\xB6");
    EXPECT_TRUE(onMain);
    // Each GetStringUtfChars was matched by a release, so none are outstanding.
    EXPECT_EQ(env.GetOutstandingChars(), 0u);
    CFrameDriver::Inst().Reset();
    CJavaRegistry::Inst().Clear();
    env.Reset();
}

} // namespace

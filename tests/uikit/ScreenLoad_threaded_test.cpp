#include "uikit/CFxManager.h"
#include "uikit/CLoadManager.h"
#include "uikit/CUIFrame.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "support/AssetRoot.h"

#include "uikit/PumpLoads.h"
#include "support/CurrentThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

const char* kScreen
    = R"(<Layout><Panel name="Root" w="200" h="100"><Button name="Button_1"/></Panel></Layout>)";
const char* kEffect = R"(<Layout><Timeline frames="30"/><Node name="Fx"/></Layout>)";

class CLoadedScreen : public CUIFrame
{
public:
    void OnCreated() override
    {
        m_CreatedOn = CurrentThreadId();
        m_pButton = CUIFrame::GetChildByPath(GetNode(), "Button_1");
    }

    std::thread::id m_CreatedOn;
    CSceneNode* m_pButton = nullptr;
};

struct SScreenLoad
{
    TRetained<CWidget> Host { new CWidget() };
    CLoadedScreen* Screen = nullptr;
    TRetained<CWidget> Row;
    TRetained<CSceneNode> Fx;
    std::thread::id EndedOn;
    bool Done = false;
};

// A screen's load as the main screen runs it: a layout, a template clone and an
// effect, each read on the worker and built back on the main thread.
void LoadScreen(void* arg, ILoadContext* ctx)
{
    SScreenLoad* s = static_cast<SScreenLoad*>(arg);
    s->Screen = new CLoadedScreen();
    s->Screen->CreateFromRes(ctx, "screen.csb", s->Host.Get(), false);
    s->Row = TRetained<CWidget>(CUIFrame::GetRes("screen.csb", ctx));
    s->Fx = TRetained<CSceneNode>(CFxManager::Inst()->CreateFx("fx/loaded.csb", 0, nullptr, ctx));
    s->EndedOn = CurrentThreadId();
    s->Done = true;
}

struct SFxLoad
{
    const unsigned char* Bytes = nullptr;
    bool Done = false;
};

void LoadFx(void* arg, ILoadContext* ctx)
{
    SFxLoad* s = static_cast<SFxLoad*>(arg);
    s->Bytes = CFxManager::Inst()->GetFxRes("fx/shared.csb", ctx);
    s->Done = true;
}

TEST(ScreenLoad, NodesAreBuiltOnTheMainThreadAcrossFrames)
{
    CAssetRoot assets;
    assets.Write("screen.csb", kScreen);
    assets.Write("fx/loaded.csb", kEffect);
    SScreenLoad s;
    CLoadManager::Inst()->AsyncLoad(&LoadScreen, &s);
    EXPECT_FALSE(s.Done);
    ASSERT_TRUE(PumpUntil([&s] { return s.Done; }));
    EXPECT_EQ(s.Screen->m_CreatedOn, std::this_thread::get_id());
    EXPECT_EQ(s.EndedOn, std::this_thread::get_id());
    EXPECT_NE(s.Screen->m_pButton, nullptr);
    ASSERT_TRUE(s.Row);
    EXPECT_EQ(s.Row->GetName(), "Button_1");
    ASSERT_TRUE(s.Fx);
    EXPECT_EQ(s.Fx->GetName(), "Fx");
}

TEST(ScreenLoad, OverlappingLoadsOfOneEffectKeepTheFirstBytes)
{
    CAssetRoot assets;
    assets.Write("fx/shared.csb", kEffect);
    SFxLoad first;
    SFxLoad second;
    CLoadManager::Inst()->AsyncLoad(&LoadFx, &first);
    CLoadManager::Inst()->AsyncLoad(&LoadFx, &second);
    ASSERT_TRUE(PumpUntil([&] { return first.Done && second.Done; }));
    ASSERT_NE(first.Bytes, nullptr);
    EXPECT_EQ(first.Bytes, second.Bytes);
}

// A screen built in its constructor that reads an effect on the worker from its
// OnCreated, as the loading overlay does: its root is in the tree and names it while
// the read runs.
class CEffectScreen : public CUIFrame
{
public:
    static inline bool s_bCreating = false;

    CEffectScreen(ILoadContext* ctx, CSceneNode* parent) { CreateFromRes(ctx, "screen.csb", parent, false); }

    void OnCreated() override
    {
        s_bCreating = true;
        CFxManager::Inst()->PlayFx("fx/overlay.csb", GetNode(), -1, m_pLoadContext);
    }
};

void LoadEffectScreen(void* arg, ILoadContext* ctx)
{
    new CEffectScreen(ctx, static_cast<CWidget*>(arg));
}

int Fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return 1;
}

// The program's end while a screen's OnCreated waits for the worker: the abandoned
// load unwinds the screen's build, and the root it made must not keep the freed screen.
int EndInsideOnCreated()
{
    CAssetRoot assets;
    assets.Write("screen.csb", kScreen);
    assets.Write("fx/overlay.csb", kEffect);
    TRetained<CWidget> host(new CWidget());
    const size_t frames = CUIFrame::Live();
    CLoadManager::Inst()->AsyncLoad(&LoadEffectScreen, host.Get());
    if (!PumpUntil([] { return CEffectScreen::s_bCreating; }))
        return Fail("the screen's OnCreated never ran");
    CLoadManager::Inst()->Shutdown();
    if (CUIFrame::Live() != frames)
        return Fail("the abandoned screen was not freed");
    if (host->GetChildrenCount() != 1)
        return Fail("the screen's root is not under its parent");
    if (host->GetChildAt(0)->GetUserObject() != nullptr)
        return Fail("the root still names the freed screen");
    host.Reset();
    return 0;
}

} // namespace

TEST(ScreenLoadDeathTest, AScreenAbandonedInItsOnCreatedIsFreedAndItsRootForgetsIt)
{
    // In a fresh process: the end stops the process's one load manager for good.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(EndInsideOnCreated()), ::testing::ExitedWithCode(0), "");
}

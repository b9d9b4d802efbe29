/*
 * Starts load functions with CLoadManager::AsyncLoad and pumps frames until they set their Done
 * flag. Each load gets a struct on the test's stack as its argument and leaves its results there,
 * so the struct has to outlive the pumping. The load functions pass their ILoadContext on to every
 * resource call, and the test reads the results only after PumpUntil has returned.
 */
#include "app/uikit/CFxManager.h"
#include "app/uikit/CLoadManager.h"
#include "app/uikit/CUIFrame.h"
#include "engine/CSceneNode.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "support/AssetRoot.h"

#include "PumpLoads.h"
#include "support/CurrentThread.h"

#include <gtest/gtest.h>

#include <chrono>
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
        // Kept for the test, which compares it with its own thread: building the nodes on the
        // worker would show here.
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
    // Row and Fx hold references of their own, so both nodes stay alive until the test has looked
    // at them.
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
    // Taken after the last resource call, so it tells which thread the function goes on in once
    // its reads are over.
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
    // AsyncLoad returns before the load has ended; a load run to its end inside the call would
    // already have set Done.
    EXPECT_FALSE(s.Done);
    ASSERT_TRUE(PumpUntil([&s] { return s.Done; }));
    EXPECT_EQ(s.Screen->m_CreatedOn, std::this_thread::get_id());
    EXPECT_EQ(s.EndedOn, std::this_thread::get_id());
    EXPECT_NE(s.Screen->m_pButton, nullptr);
    ASSERT_TRUE(s.Row);
    // The clone is of the layout's Button_1, the child of the Root panel, and not of Root itself.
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
    // The addresses are compared, not the contents: a second buffer with equal bytes would fail,
    // since the first caller still holds the first one.
    EXPECT_EQ(first.Bytes, second.Bytes);
}

} // namespace

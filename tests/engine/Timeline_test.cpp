/*
 * Runs timelines and move actions on nodes of a running scene and checks where they stand after a
 * number of frames. A node is added to the scene, a timeline is run on it and then played, and the
 * frame driver moves it on. Time counts at 60 timeline frames a second, so one plain driver frame
 * is one timeline frame, and a looping timeline wraps at its length.
 */
#include "engine/CFrameDriver.h"
#include "engine/CMoveByAction.h"
#include "engine/CSceneNode.h"
#include "engine/CTimeline.h"
#include "engine/SceneFixture.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TimelineTest : public SceneFixture
{
protected:
    // Without a parent the node goes straight into the scene. The tree holds it, so the returned
    // pointer is good only while it stays there.
    CSceneNode* AddNode(CSceneNode* parent = nullptr)
    {
        auto* n = new CSceneNode();
        (parent ? parent : m_Scene.Get())->AddChild(n);
        return n;
    }
    // A looping timeline of 90 frames played from 0 on node.
    static CTimeline* Loop(CSceneNode* node, int frames = 90)
    {
        // The returned pointer does not hold the timeline. A caller that replaces it on the node
        // and still wants to read it has to retain it first.
        auto* timeline = new CTimeline(frames);
        node->RunTimeline(timeline);
        timeline->Play(0, true);
        return timeline;
    }
};

TEST_F(TimelineTest, AHiddenAnimationIsWhereAShownOneIsWhenShownAgain)
{
    CTimeline* shown = Loop(AddNode());
    CSceneNode* panel = AddNode();
    CTimeline* hidden = Loop(AddNode(panel));
    panel->SetVisible(false);
    Frames(200);
    // 200 - 2 * 90 = 20. The hidden one must have moved on as well, or it would jump when shown.
    EXPECT_EQ(shown->GetCurrentFrame(), 20.0f); // 200 frames of a 90-frame loop
    EXPECT_EQ(hidden->GetCurrentFrame(), shown->GetCurrentFrame());
    panel->SetVisible(true);
    Frames(85);
    // 285 frames in all: 285 - 3 * 90 = 15.
    EXPECT_EQ(hidden->GetCurrentFrame(), 15.0f);
    EXPECT_EQ(hidden->GetCurrentFrame(), shown->GetCurrentFrame());
    EXPECT_TRUE(hidden->IsPlaying());
}

TEST_F(TimelineTest, AStoppedAnimationGoesOnFromTheFrameItStoppedAt)
{
    struct SStop
    {
        const char* how;
        std::function<void(CSceneNode*, CTimeline*)> stop;
        std::function<void(CSceneNode*, CTimeline*)> resume;
    };
    CSceneNode* scene = m_Scene.Get();
    const SStop cases[] = {
        { "node paused", [](CSceneNode* n, CTimeline*) { n->Pause(); },
            [](CSceneNode* n, CTimeline*) { n->Resume(); } },
        { "timeline paused", [](CSceneNode*, CTimeline* t) { t->Pause(); },
            [](CSceneNode*, CTimeline* t) { t->Resume(); } },
        { "out of the scene",
            [](CSceneNode* n, CTimeline*) {
                // This hold keeps the node, and the timeline on it, alive while no parent has it;
                // the resume step gives it back once the scene holds the node again.
                n->Retain();
                n->RemoveFromParent(false);
            },
            [scene](CSceneNode* n, CTimeline*) {
                scene->AddChild(n);
                n->Release();
            } },
    };
    for (const SStop& c : cases) {
        CSceneNode* n = AddNode();
        CTimeline* t = Loop(n);
        Frames(30);
        c.stop(n, t);
        // These 50 frames must leave no trace: the timeline stays at 30 and later goes on from
        // there, without catching up.
        Frames(50);
        EXPECT_EQ(t->GetCurrentFrame(), 30.0f) << c.how;
        c.resume(n, t);
        Frames(75);
        EXPECT_EQ(t->GetCurrentFrame(), 15.0f) << c.how; // 105 frames of the loop
    }
}

TEST_F(TimelineTest, OneThatDoesNotLoopEndsAndOnlyPlayStartsItAgain)
{
    CSceneNode* n = AddNode();
    auto* once = new CTimeline(30);
    n->RunTimeline(once);
    once->Play(10, false);
    // From 10, 19 frames lead to 29, one short of the end. The next five would pass it, but the
    // timeline stops at exactly 30.
    Frames(19);
    EXPECT_EQ(once->GetCurrentFrame(), 29.0f);
    EXPECT_TRUE(once->IsPlaying());
    Frames(5);
    EXPECT_EQ(once->GetCurrentFrame(), 30.0f);
    EXPECT_FALSE(once->IsPlaying());
    // Resume undoes a pause and does not restart a timeline that has ended.
    once->Resume();
    Frames(3);
    EXPECT_EQ(once->GetCurrentFrame(), 30.0f);
    EXPECT_FALSE(once->IsPlaying());
    once->Play(0, false);
    Frames(3);
    EXPECT_EQ(once->GetCurrentFrame(), 3.0f);
    EXPECT_TRUE(once->IsPlaying());
}

TEST_F(TimelineTest, UnevenFramesAddUpAndAReplacedTimelineStopsWhereItIs)
{
    CSceneNode* n = AddNode();
    // Held here because the node lets go of it when the second timeline takes its place, and it is
    // read after that.
    TRetained<CTimeline> first(Loop(n));
    const float steps[] = { 0.25f, 0.5f, 0.0f, 1.0f / 30.0f, 0.75f };
    for (float dt : steps)
        CFrameDriver::Inst().Frame(dt);
    // 15 + 30 + 0 + 2 + 45 = 92 frames.
    EXPECT_NEAR(first->GetCurrentFrame(), 2.0f, 1e-3f);
    TRetained<CTimeline> second(Loop(n));
    CFrameDriver::Inst().Frame(0.5f);
    EXPECT_NEAR(first->GetCurrentFrame(), 2.0f, 1e-3f);
    // Half a second is 30 frames, counted from the second timeline's own start.
    EXPECT_NEAR(second->GetCurrentFrame(), 30.0f, 1e-3f);
    n->RunTimeline(nullptr);
    CFrameDriver::Inst().Frame(0.5f);
    EXPECT_NEAR(second->GetCurrentFrame(), 30.0f, 1e-3f);
}

TEST_F(TimelineTest, ANodeWhoseActionsEndedStillRunsTheNextOnes)
{
    CSceneNode* n = AddNode();
    n->RunAction(std::make_unique<CMoveByAction>(0.1f, SPoint { 10, 0 }));
    // The step is twice the action's length, yet the move ends at 10 and not 20; the second step
    // finds it finished and adds nothing.
    CFrameDriver::Inst().Frame(0.2f);
    CFrameDriver::Inst().Frame(0.2f);
    EXPECT_EQ(n->GetPositionX(), 10.0f);
    n->RunAction(std::make_unique<CMoveByAction>(0.1f, SPoint { 10, 0 }));
    // Stopped before a frame has run, this action never moves the node, so x stays at 10.
    n->StopAllActions();
    CFrameDriver::Inst().Frame(0.2f);
    n->RunAction(std::make_unique<CMoveByAction>(0.1f, SPoint { 0, 5 }));
    CFrameDriver::Inst().Frame(0.2f);
    EXPECT_EQ(n->GetPosition(), (SPoint { 10, 5 }));
    EXPECT_EQ(n->GetActionCount(), 0u);
}

} // namespace

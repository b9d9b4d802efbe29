/*
 * Runs a small scene frame by frame with chosen time steps and checks what moved, fired or was
 * freed. A test hangs nodes under the running scene, gives them callbacks, actions or timelines,
 * then calls Frame, which carries the time to them in a fixed order of passes. The driver is a
 * process-wide singleton, so the fixture starts a scene on it before a test and resets it
 * afterwards. Lifetimes are checked by comparing the live node count with one taken at the start.
 */
#include "engine/CCallAction.h"
#include "engine/CDelayAction.h"
#include "engine/CEaseOutAction.h"
#include "engine/CFadeToAction.h"
#include "engine/CFrameDriver.h"
#include "engine/CMainThreadQueue.h"
#include "engine/CMoveByAction.h"
#include "engine/CMoveToAction.h"
#include "engine/CSceneNode.h"
#include "engine/CSequenceAction.h"
#include "engine/CTimeline.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

class FrameDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = TRetained<CSceneNode>(new CSceneNode());
        CFrameDriver::Inst().RunScene(m_Scene.Get());
    }
    // The driver outlives the fixture, so a stopped or ended state left here would reach the next
    // test in the same process.
    void TearDown() override { CFrameDriver::Inst().Reset(); }

    // Returns a borrowed pointer. The scene holds the sole reference, so removing the node from
    // its parent destroys it unless a test retains it.
    CSceneNode* AddNode()
    {
        auto* n = new CSceneNode();
        m_Scene->AddChild(n);
        return n;
    }

    TRetained<CSceneNode> m_Scene;
};

TEST_F(FrameDriverTest, EachFrameRunsActionsUpdatesTimersThenTheQueue)
{
    std::vector<std::string> order;
    CSceneNode* n = AddNode();
    // Scheduled before the action exists, so only the pass order decides.
    n->ScheduleOnce("Remove", 0.0f, [&] { order.push_back("timer"); });
    n->Schedule("update", [&](float) { order.push_back("update"); });
    n->RunAction(std::make_unique<CCallAction>([&] { order.push_back("action"); }));
    // Posted before the frame but run last in it, so queued work sees what the frame's actions and
    // callbacks did.
    CMainThreadQueue::Inst().Post([&] { order.push_back("queue"); });
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(order, (std::vector<std::string> { "action", "update", "timer", "queue" }));
}

TEST_F(FrameDriverTest, NothingAdvancesWhileDrawingIsStoppedOrAfterTheEnd)
{
    int updates = 0;
    AddNode()->Schedule("u", [&](float) { ++updates; });
    CFrameDriver::Inst().StopDrawing();
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(updates, 0);
    CFrameDriver::Inst().StartDrawing();
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(updates, 1);
    CFrameDriver::Inst().End();
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(CFrameDriver::Inst().HasEnded());
}

TEST_F(FrameDriverTest, OneShotTimersCountOnlyWhileTheNodeRunsAndIsNotPaused)
{
    int fired = 0;
    TRetained<CSceneNode> loose(new CSceneNode());
    loose->ScheduleOnce("Remove", 0.05f, [&] { ++fired; });
    // Ten frames of 0.02 s make 0.2 s, four times the delay, yet nothing counts while the node is
    // outside the running scene.
    for (int i = 0; i < 10; ++i)
        CFrameDriver::Inst().Frame(0.02f);
    EXPECT_EQ(fired, 0);
    // Counting starts when it enters the running scene.
    m_Scene->AddChild(loose.Get());
    CFrameDriver::Inst().Frame(0.02f);
    CFrameDriver::Inst().Frame(0.02f);
    // So far 0.04 s of the 0.05 s has counted. A timer that ran on through the pause would reach
    // 0.06 s and fire one frame too early.
    loose->Pause();
    CFrameDriver::Inst().Frame(0.02f);
    EXPECT_EQ(fired, 0);
    loose->Resume();
    CFrameDriver::Inst().Frame(0.02f);
    EXPECT_EQ(fired, 1);
    CFrameDriver::Inst().Frame(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(loose->IsScheduled("Remove"));
}

TEST_F(FrameDriverTest, AKeyInUseIsReplacedAndUnscheduleStopsIt)
{
    int a = 0;
    int b = 0;
    CSceneNode* n = AddNode();
    // The replaced timer and the unscheduled callback both add to a, so a at 0 shows that neither
    // ran.
    n->ScheduleOnce("Remove", 0.0f, [&] { ++a; });
    n->ScheduleOnce("Remove", 0.0f, [&] { ++b; });
    n->Schedule("tick", [&](float) { ++a; });
    n->Unschedule("tick");
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// A node's key is one callback whichever kind took it last, and each pass runs its
// callbacks in the order they were scheduled, whatever was scheduled between them.
TEST_F(FrameDriverTest, AKeyTakenByTheOtherKindStopsWhatItHadAndEachPassKeepsItsOrder)
{
    std::vector<std::string> order;
    CSceneNode* n = AddNode();
    CSceneNode* m = AddNode();
    auto update = [&order](const char* name) { return [&order, name](float) { order.push_back(name); }; };
    auto timer = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
    // n's k changes from update to timer, and m's k from timer to update, which puts it behind
    // both u callbacks. Keys belong to a node, so the two k entries do not disturb each other.
    n->Schedule("k", update("n update k"));
    n->ScheduleOnce("k", 0.0f, timer("n timer k"));
    m->ScheduleOnce("t", 0.0f, timer("m timer t"));
    m->Schedule("u", update("m update u"));
    m->ScheduleOnce("k", 0.0f, timer("m timer k"));
    n->Schedule("u", update("n update u"));
    m->Schedule("k", update("m update k"));
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(order,
        (std::vector<std::string> { "m update u", "n update u", "m update k", "n timer k", "m timer t" }));
    order.clear();
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(order, (std::vector<std::string> { "m update u", "n update u", "m update k" }));
    EXPECT_TRUE(n->IsScheduled("u"));
    EXPECT_FALSE(n->IsScheduled("k"));
    EXPECT_TRUE(m->IsScheduled("k"));
}

TEST_F(FrameDriverTest, EntriesMadeAgainFromSweptOnesRunAndLetGoOfWhatTheOldOnesHeld)
{
    const size_t before = TLiveCount<CSceneNode>::Live();
    CSceneNode* n = AddNode();
    int once = 0;
    int ticks = 0;
    // Later rounds take the same keys after the old entries were swept; one that kept its old
    // callback would miscount or hold a node too many.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TRetained<CSceneNode> held(new CSceneNode());
        n->ScheduleOnce("Remove", 0.0f, [held, &once] { ++once; });
        n->Schedule("tick", [held, &ticks](float) { ++ticks; });
        // Both callbacks captured a reference. With the local one dropped they alone keep the node
        // alive, so its end shows that they are gone.
        held.Reset();
        CFrameDriver::Inst().Frame();
        EXPECT_EQ(once, round + 1);
        EXPECT_FALSE(n->IsScheduled("Remove"));
        EXPECT_TRUE(n->IsScheduled("tick"));
        n->Unschedule("tick");
        // Swept at the next frame: the callbacks, and what they held, go.
        CFrameDriver::Inst().Frame();
        EXPECT_EQ(ticks, round + 1);
        EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before + 1);
    }
}

TEST_F(FrameDriverTest, ATimerMayRemoveAndDestroyItsOwnNode)
{
    const size_t before = TLiveCount<CSceneNode>::Live();
    CSceneNode* n = AddNode();
    n->AddChild(new CSceneNode());
    n->Schedule("u", [](float) {});
    // This destroys n and its child while the timer pass is still on n's entry, so n must not be
    // used after the call, here or below.
    n->ScheduleOnce("Remove", 0.0f, [n] { n->RemoveFromParent(); });
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before);
    CFrameDriver::Inst().Frame();
}

TEST_F(FrameDriverTest, AnActionMayRemoveItsNodeAndStopActions)
{
    const size_t before = TLiveCount<CSceneNode>::Live();
    CSceneNode* n = AddNode();
    // StopAllActions runs from inside one of the actions it stops, and the removal then destroys
    // the node, so it has to come last.
    n->RunAction(std::make_unique<CCallAction>([n] {
        n->StopAllActions();
        n->RemoveFromParent();
    }));
    n->RunAction(std::make_unique<CMoveToAction>(1.0f, SPoint { 5, 5 }));
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before);
}

TEST_F(FrameDriverTest, RemovingWithCleanupStopsTheSubtreesActionsAndCallbacks)
{
    CSceneNode* parent = AddNode();
    auto* child = new CSceneNode();
    parent->AddChild(child);
    int ticks = 0;
    child->Schedule("t", [&](float) { ++ticks; });
    child->RunAction(std::make_unique<CMoveToAction>(1.0f, SPoint { 9, 9 }));
    // Keeps parent, and child through it, alive while the scene lets go of it.
    TRetained<CSceneNode> keep(parent);
    parent->RemoveFromParent(true);
    // Back in the running scene, leftover callbacks or actions would run again, so the zeros below
    // come from the cleanup and not from the node being outside.
    m_Scene->AddChild(parent);
    CFrameDriver::Inst().Frame();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->GetActionCount(), 0u);
    EXPECT_EQ(child->GetPosition(), (SPoint {}));
}

TEST_F(FrameDriverTest, DestroyingNodesCostsTheSameHoweverManyOthersAreScheduled)
{
    // Every node has a timer and an action; all but every thousandth node go again, the
    // oldest first. Each has a parent of its own, so only the scheduler's share of a
    // removal counts; one that searched the others would take minutes here.
    constexpr int COUNT = 100000;
    constexpr int KEPT_EVERY = 1000;
    int fired = 0;
    std::vector<CSceneNode*> nodes;
    for (int i = 0; i < COUNT; ++i) {
        CSceneNode* n = new CSceneNode();
        AddNode()->AddChild(n);
        n->ScheduleOnce("Remove", 0.5f, [&fired] { ++fired; });
        n->Schedule("tick", [](float) {});
        n->RunAction(std::make_unique<CMoveByAction>(1.0f, SPoint { 10, 0 }));
        nodes.push_back(n);
    }
    // Compacts the acting list once, with every node still in it.
    CFrameDriver::Inst().Frame(0.25f);
    const auto begin = std::chrono::steady_clock::now();
    // The removed nodes are destroyed and their pointers in the vector dangle from here on; the
    // last loop steps by KEPT_EVERY to touch just the kept ones.
    for (int i = 0; i < COUNT; ++i)
        if (i % KEPT_EVERY != 0)
            nodes[i]->RemoveFromParent(true);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));

    // The nodes kept still act and fire, once.
    CFrameDriver::Inst().Frame(0.25f);
    // The three frames add up to 0.75 s: the 0.5 s timers fire in the second, and the 1 s move by
    // 10 has come to 7.5.
    CFrameDriver::Inst().Frame(0.25f);
    EXPECT_EQ(fired, COUNT / KEPT_EVERY);
    for (int i = 0; i < COUNT; i += KEPT_EVERY) {
        EXPECT_FLOAT_EQ(nodes[i]->GetPositionX(), 7.5f) << i;
        EXPECT_FALSE(nodes[i]->IsScheduled("Remove")) << i;
        EXPECT_TRUE(nodes[i]->IsScheduled("tick")) << i;
    }
}

// A move to x = 100 lasting 1 s, looked at after t seconds, so t is also the share of its time.
// Expected is 100 * t^(1/rate), or plain 100 * t for a rate of 0.
struct SEaseCase
{
    float rate;
    float t;
    float expectX;
};

TEST_F(FrameDriverTest, MovesEaseOutAtTheirRate)
{
    const SEaseCase cases[] = {
        { 2.0f, 0.25f, 50.0f }, // sqrt(0.25) of 100
        { 3.0f, 0.125f, 50.0f }, // cbrt(0.125)
        { 0.0f, 0.5f, 50.0f }, // a rate of 0 is linear
    };
    for (const SEaseCase& c : cases) {
        CSceneNode* n = AddNode();
        n->RunAction(std::make_unique<CEaseOutAction>(
            std::make_unique<CMoveToAction>(1.0f, SPoint { 100, 0 }), c.rate));
        CFrameDriver::Inst().Frame(c.t);
        EXPECT_NEAR(n->GetPositionX(), c.expectX, 1e-3f) << "rate " << c.rate;
        // Runs past the end by t seconds; the move must still land on exactly 100 and then leave
        // the node.
        CFrameDriver::Inst().Frame(1.0f);
        EXPECT_EQ(n->GetPositionX(), 100.0f);
        EXPECT_EQ(n->GetActionCount(), 0u);
    }
}

TEST_F(FrameDriverTest, SequencesHandLeftOverTimeOnAndZeroDurationsEndAtOnce)
{
    CSceneNode* n = AddNode();
    bool called = false;
    std::vector<std::unique_ptr<CNodeAction>> steps;
    steps.push_back(std::make_unique<CMoveByAction>(0.1f, SPoint { 10, 0 }));
    steps.push_back(std::make_unique<CDelayAction>(0.1f));
    steps.push_back(std::make_unique<CFadeToAction>(0.0f, 0));
    steps.push_back(std::make_unique<CCallAction>([&] { called = true; }));
    steps.push_back(std::make_unique<CMoveByAction>(0.2f, SPoint { 0, 20 }));
    n->RunAction(std::make_unique<CSequenceAction>(std::move(steps)));
    // The first move takes 0.1 s and the delay gets the other 0.05 s, so the call is not reached
    // yet.
    CFrameDriver::Inst().Frame(0.15f);
    EXPECT_EQ(n->GetPositionX(), 10.0f);
    EXPECT_FALSE(called);
    // The delay needs 0.05 s more. The remaining 0.1 s passes through the fade and the call, which
    // take no time, into the last move: half of its 0.2 s, so y is 10.
    CFrameDriver::Inst().Frame(0.15f);
    EXPECT_TRUE(called);
    EXPECT_EQ(n->GetOpacity(), 0);
    EXPECT_NEAR(n->GetPositionY(), 10.0f, 1e-4f);
    CFrameDriver::Inst().Frame(0.2f);
    EXPECT_EQ(n->GetPositionY(), 20.0f);
    EXPECT_EQ(n->GetActionCount(), 0u);
}

TEST_F(FrameDriverTest, TimelinesLoopOrStopAndPauseWithTheirNode)
{
    CSceneNode* n = AddNode();
    auto* looping = new CTimeline(90);
    looping->Play(0, true);
    n->RunTimeline(looping);
    // One second is 60 timeline frames. After two it would stand at 120, which wraps past 90 to
    // 30.
    CFrameDriver::Inst().Frame(1.0f);
    EXPECT_NEAR(looping->GetCurrentFrame(), 60.0f, 1e-3f);
    CFrameDriver::Inst().Frame(1.0f);
    EXPECT_NEAR(looping->GetCurrentFrame(), 30.0f, 1e-3f);
    n->Pause();
    CFrameDriver::Inst().Frame(1.0f);
    EXPECT_NEAR(looping->GetCurrentFrame(), 30.0f, 1e-3f);

    CSceneNode* m = AddNode();
    auto* once = new CTimeline(30);
    once->Play(0, false);
    m->RunTimeline(once);
    // A second would reach frame 60, but without looping the timeline holds at its end, 30, and
    // stops.
    CFrameDriver::Inst().Frame(1.0f);
    EXPECT_EQ(once->GetCurrentFrame(), 30.0f);
    EXPECT_FALSE(once->IsPlaying());
}

TEST_F(FrameDriverTest, ViewAndIntervalAreRecordedAndTheVisibleSizeIsTheDesign)
{
    CFrameDriver& d = CFrameDriver::Inst();
    EXPECT_FALSE(d.HasView());
    // Half the design size on both axes, so a visible size that followed the view would show.
    d.SetView({ 320, 568 });
    EXPECT_TRUE(d.HasView());
    EXPECT_EQ(d.GetVisibleSize(), (SSize { 640, 1136 }));
    d.SetFrameInterval(0.0f);
    EXPECT_FLOAT_EQ(d.GetFrameInterval(), 1.0f / 60.0f);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    d.SetFrameInterval(std::nanf(""));
    EXPECT_FLOAT_EQ(d.GetFrameInterval(), 1.0f / 60.0f);
}

} // namespace

/*
 * Checks the reference counts, tree lookups, coordinates, cloning and running state of scene
 * nodes. A node starts unheld, and a parent, a user object slot or a TRetained takes hold of it;
 * when the last holder lets go it is deleted, which the live counts show. Those counts, the lookup
 * report, the tree change counter and the frame driver are shared by the whole process, so tests
 * compare with a count taken at their start or clear what they used.
 */
#include "engine/CFrameDriver.h"
#include "engine/CLookupReport.h"
#include "engine/CSceneNode.h"
#include "engine/TRetained.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The node comes back unheld, so the caller has to give it to a parent or a TRetained, or it is
// never freed.
CSceneNode* Named(const std::string& name, int tag = -1)
{
    auto* n = new CSceneNode();
    n->SetName(name);
    n->SetTag(tag);
    return n;
}

TEST(EngineObjectTest, CountStartsAtZeroAndTheLastReleaseDeletes)
{
    const size_t before = TLiveCount<CSceneNode>::Live();
    auto* n = new CSceneNode();
    EXPECT_EQ(n->GetRefCount(), 0);
    EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before + 1);
    // Two holds need two releases: the first leaves the count at 1 and the node alive.
    n->Retain();
    n->Retain();
    n->Release();
    EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before + 1);
    // A retain/release pair on a fresh object frees it.
    n->Release();
    EXPECT_EQ(TLiveCount<CSceneNode>::Live(), before);
}

TEST(EngineObjectTest, ParentAndUserObjectSlotOwn)
{
    const size_t before = CEngineObject::LiveObjects();
    {
        TRetained<CSceneNode> root(new CSceneNode());
        CSceneNode* child = Named("a");
        root->AddChild(child);
        EXPECT_EQ(child->GetRefCount(), 1);
        // Replacing the user object releases the previous one.
        auto* first = new CSceneNode();
        child->SetUserObject(first);
        child->SetUserObject(new CSceneNode());
        // The three are the root, the child and the second user object; the first one is already
        // gone.
        EXPECT_EQ(CEngineObject::LiveObjects(), before + 3);
        // Removing the child frees it and what it owns.
        child->RemoveFromParent();
        EXPECT_EQ(CEngineObject::LiveObjects(), before + 1);
    }
    // Leaving the block drops the TRetained, the root's last holder.
    EXPECT_EQ(CEngineObject::LiveObjects(), before);
}

TEST(EngineObjectTest, ReleaseOfAnUnheldObjectIsRefused)
{
    const size_t before = CEngineObject::LiveObjects();
    auto* n = new CSceneNode();
    // With the count at 0 there is no hold to give back, so the call neither takes the count below
    // zero nor deletes the node. The retain and release that follow free it in the normal way.
    n->Release();
    EXPECT_EQ(n->GetRefCount(), 0);
    EXPECT_EQ(CEngineObject::LiveObjects(), before + 1);
    n->Retain();
    n->Release();
    EXPECT_EQ(CEngineObject::LiveObjects(), before);
}

TEST(SceneNodeTest, LookupsScanInInsertionOrderAndReturnTheFirstMatch)
{
    TRetained<CSceneNode> root(Named("root"));
    CSceneNode* first = Named("dup", 7);
    CSceneNode* second = Named("dup", 7);
    // The first "dup" gets the higher z on purpose: lookups must still find it first, while
    // drawing puts it last.
    root->AddChild(first, 5);
    root->AddChild(second, 1);
    root->AddChild(Named("other", 8), 1);
    EXPECT_EQ(root->GetChildByName("dup"), first);
    EXPECT_EQ(root->GetChildByTag(7), first);
    EXPECT_EQ(root->GetFirstChild(), first);
    // Three children have the indices 0 to 2, so 3 is just past the end and yields null.
    EXPECT_EQ(root->GetChildAt(3), nullptr);
    EXPECT_EQ(root->GetChildByName("none"), nullptr);
    // Drawing sorts by z, equal z in insertion order.
    std::vector<CSceneNode*> draw = root->GetChildrenInDrawOrder();
    ASSERT_EQ(draw.size(), 3u);
    EXPECT_EQ(draw[0], second);
    EXPECT_EQ(draw[1]->GetName(), "other");
    EXPECT_EQ(draw[2], first);
}

TEST(SceneNodeTest, AChildWithAParentIsNotAddedTwice)
{
    TRetained<CSceneNode> a(Named("a"));
    TRetained<CSceneNode> b(Named("b"));
    CSceneNode* child = Named("c");
    a->AddChild(child);
    // The second parent is refused and the first one keeps the child, with its count still at 1. A
    // move therefore needs a removal from the old parent first.
    b->AddChild(child);
    EXPECT_EQ(child->GetParent(), a.Get());
    EXPECT_EQ(b->GetChildrenCount(), 0u);
    EXPECT_EQ(child->GetRefCount(), 1);
    // A node is not accepted as its own child either; the one child counted is still "c".
    a->AddChild(a.Get());
    EXPECT_EQ(a->GetChildrenCount(), 1u);
}

TEST(SceneNodeTest, StrictModeReportsEveryMissedLookup)
{
    TRetained<CSceneNode> root(Named("Panel_1"));
    root->AddChild(Named("Button_1", 3));
    CLookupReport::Inst().Clear();
    // Misses are recorded only between the two SetStrict calls, so Button_8, looked up afterwards,
    // is absent from the list below.
    CLookupReport::Inst().SetStrict(true);
    root->GetChildByName("Button_1");
    root->GetChildByName("Button_9");
    root->GetChildByTag(4);
    root->GetChildAt(0);
    // The name lookup succeeds and the miss belongs to Button_1: asking for the first child of a
    // node without children is reported as index 0.
    root->GetChildByName("Button_1")->GetFirstChild();
    CLookupReport::Inst().SetStrict(false);
    root->GetChildByName("Button_8");
    EXPECT_EQ(CLookupReport::Inst().Misses(),
        (std::vector<std::string> { "Panel_1/Button_9", "Panel_1/#4", "Button_1/[0]" }));
    CLookupReport::Inst().Clear();
}

TEST(SceneNodeTest, WorldPointsFollowPositionAnchorAndScale)
{
    TRetained<CSceneNode> root(new CSceneNode());
    root->SetPosition(100, 200);
    auto* child = new CSceneNode();
    child->SetContentSize({ 40, 20 });
    child->SetAnchorPoint({ 0.5f, 0.5f });
    child->SetPosition(10, 10);
    child->SetScaleX(-2.0f);
    root->AddChild(child);
    EXPECT_EQ(child->GetAnchorPointInPoints(), (SPoint { 20, 10 }));
    // The anchor sits at the position; a mirrored x runs leftwards.
    EXPECT_EQ(child->ToWorld({ 20, 10 }), (SPoint { 110, 210 }));
    // The point lies 10 right of the anchor; times -2 that is -20, so x is 100 + 10 - 20 = 90, and
    // y is 200 + 10.
    EXPECT_EQ(child->ToWorld({ 30, 10 }), (SPoint { 90, 210 }));
    SPoint local;
    ASSERT_TRUE(child->ToLocal({ 90, 210 }, local));
    EXPECT_EQ(local, (SPoint { 30, 10 }));
    // A zero scale flattens the node to a line and has no inverse, so ToLocal reports failure and
    // callers must test its result before using the point.
    child->SetScaleY(0.0f);
    EXPECT_FALSE(child->ToLocal({ 90, 210 }, local));
}

TEST(SceneNodeTest, CloneCopiesTheSubtreeButNotItsOwnership)
{
    TRetained<CSceneNode> root(Named("root", 1));
    root->SetPosition(3, 4);
    root->SetVisible(false);
    CSceneNode* child = Named("kid", 2);
    child->SetLocalZOrder(4);
    root->AddChild(child);
    root->SetUserObject(new CSceneNode());
    TRetained<CSceneNode> copy(root->Clone());
    // The 1 is the hold of the TRetained here; a clone starts with no holders of its own, whatever
    // the source has.
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_EQ(copy->GetName(), "root");
    EXPECT_EQ(copy->GetTag(), 1);
    EXPECT_EQ(copy->GetPosition(), (SPoint { 3, 4 }));
    EXPECT_FALSE(copy->IsVisible());
    // The user object stays with the source alone, so code that works on a clone has to expect
    // null here.
    EXPECT_EQ(copy->GetUserObject(), nullptr);
    ASSERT_NE(copy->GetChildByName("kid"), nullptr);
    EXPECT_NE(copy->GetChildByName("kid"), child);
    EXPECT_EQ(copy->GetChildByName("kid")->GetLocalZOrder(), 4);
}

// A look that skips a frame while the count stays must see every change that could
// alter what it reads, and the frames of play move nodes and run actions without one.
TEST(SceneNodeTest, TheTreeCountMovesWithEveryChangeOfVisibilityChildrenOrNodes)
{
    TRetained<CSceneNode> root(Named("root"));
    CSceneNode* child = Named("kid");
    const struct
    {
        const char* what;
        bool counts;
        std::function<void()> change;
    } cases[] = {
        { "adding a child", true, [&] { root->AddChild(child); } },
        { "hiding a node", true, [&] { child->SetVisible(false); } },
        { "hiding it again", false, [&] { child->SetVisible(false); } },
        { "showing it", true, [&] { child->SetVisible(true); } },
        { "moving, scaling, renaming", false,
            [&] {
                child->SetPosition(5, 6);
                child->SetScale(2);
                child->SetName("moved");
                child->SetOpacity(10);
            } },
        { "a clone", true, [&] { TRetained<CSceneNode> copy(root->Clone()); } },
        { "removing the child", true, [&] { root->RemoveChild(child); } },
        { "a node made and destroyed", true, [] { TRetained<CSceneNode> made(new CSceneNode()); } },
    };
    // The cases run in order and build on each other: hiding again counts for nothing only because
    // the node is hidden already. Removing the child frees it, so a case that uses it has to come
    // before that one.
    for (const auto& c : cases) {
        const unsigned long long before = CSceneNode::GetTreeChanges();
        c.change();
        EXPECT_EQ(CSceneNode::GetTreeChanges() != before, c.counts) << c.what;
    }
}

TEST(SceneNodeTest, RunningFlagFollowsTheRunningScene)
{
    TRetained<CSceneNode> scene(new CSceneNode());
    CFrameDriver::Inst().RunScene(scene.Get());
    auto* parent = new CSceneNode();
    auto* child = new CSceneNode();
    parent->AddChild(child);
    // The parent is not in the scene yet, so being in a tree does not make a node running; adding
    // the parent then reaches the grandchild too.
    EXPECT_FALSE(child->IsRunning());
    scene->AddChild(parent);
    EXPECT_TRUE(child->IsRunning());
    // The scene is the parent's only holder, so without this hold the removal would free both
    // nodes before the flag is read.
    parent->Retain();
    parent->RemoveFromParent(false);
    EXPECT_FALSE(child->IsRunning());
    parent->Release();
    // The TRetained keeps the scene alive past the reset, so its flag can still be read.
    CFrameDriver::Inst().Reset();
    EXPECT_FALSE(scene->IsRunning());
}

} // namespace

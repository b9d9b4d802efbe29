/*
 * Plays effects from small layout files written into an asset root and checks where they sit, how
 * long they live and what is kept between them. Time moves only through Frames, and the expected
 * numbers rest on 60 frames a second. Effects started with PlayFx, PlayMark or PlayBoltFx are
 * attached by the manager, while a node from CreateFx has no parent until the test adds it. Loaded
 * bytes, parsed forms and failed names outlast a test, so file names must not be shared between
 * runs. Many tests compare the count of live nodes before and after, to show that nothing was
 * leaked or needlessly built.
 */
#include "engine/FakeLoadContext.h"
#include "engine/SceneFixture.h"

#include "uikit/CFxManager.h"
#include "engine/CFrameDriver.h"
#include "engine/CLayoutCache.h"
#include "engine/CSceneNode.h"
#include "engine/CTimeline.h"
#include "engine/CTimelineCache.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "CommonFile/CTabFile.h"
#include "engine/CLogger.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace {

// The smallest layout that serves as an effect: a timeline length in frames and a root with one
// named child. Length and child name show later which version of a file an effect was built from.
std::string Effect(int frames, const char* childName = "Spark")
{
    return "<Layout><Timeline frames=\"" + std::to_string(frames) + "\"/><Node name=\"Fx\"><Node name=\""
        + childName + "\"/></Node></Layout>";
}

class CFxManagerTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Effect files stay cached for the process: each run of a test uses its own names.
        static int s_nRuns = 0;
        // The counter is raised before use, so the first run writes "fx/1_long.csb" and a repeat
        // of the same test gets a new number. A reused name would meet the bytes, or the
        // remembered failure, of the earlier run.
        m_Prefix = "fx/" + std::to_string(++s_nRuns) + "_";
        m_pParent = Place<CWidget>(m_Scene.Get(), 100, 100, 100, 60);
    }

    // Returns the path relative to the asset root, in the form the manager is given.
    std::string Write(const std::string& name, int frames)
    {
        const std::string path = m_Prefix + name;
        m_Assets.Write(path, Effect(frames));
        return path;
    }

    CAssetRoot m_Assets;
    std::string m_Prefix;
    // Its size of 100 by 60 is what the expected positions come from: a centred anchor lies at
    // (50, 30).
    CWidget* m_pParent = nullptr;
};

TEST_F(CFxManagerTest, LifetimeFollowsTheGivenMilliseconds)
{
    const std::string fx = Write("long.csb", 90);
    struct SCase
    {
        int ms;
        int framesAlive; // still attached after this many frames
        int framesGone; // gone after this many, or -1 for never
    };
    // At 60 frames a second 500 ms are 30 frames, checked at 28 and 32 to leave two frames of play
    // on either side. Zero means the length of the timeline, here 90 frames, and -1 means no end.
    const SCase cases[] = {
        { -1, 600, -1 },
        { 0, 88, 92 },
        { 500, 28, 32 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.ms);
        const size_t nodes = CSceneNode::Live();
        CSceneNode* node = CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, c.ms, nullptr);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->GetTimeline(), nullptr);
        EXPECT_TRUE(node->GetTimeline()->IsLooping());
        Frames(c.framesAlive);
        EXPECT_EQ(node->GetParent(), m_pParent);
        // An endless effect has to be removed by hand, or it would still be a child and a live
        // node in the next case.
        if (c.framesGone < 0) {
            m_pParent->RemoveAllChildren();
        } else {
            Frames(c.framesGone - c.framesAlive);
            EXPECT_EQ(m_pParent->GetChildrenCount(), 0u);
        }
        // The effect and its nodes are freed once removed.
        EXPECT_EQ(CSceneNode::Live(), nodes);
    }
}

// The lifetime is 30 frames and the timeline 12. After 18 frames the timeline has passed its end
// once, so a current frame below 12 that is still playing shows that it wrapped.
TEST_F(CFxManagerTest, ShortTimelineLoopsUntilTheLifetimeEnds)
{
    const std::string fx = Write("short.csb", 12);
    CSceneNode* node = CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, 500, nullptr);
    Frames(18);
    ASSERT_EQ(node->GetParent(), m_pParent);
    EXPECT_LT(node->GetTimeline()->GetCurrentFrame(), 12.0f);
    EXPECT_TRUE(node->GetTimeline()->IsPlaying());
}

TEST_F(CFxManagerTest, PlayFxWritesTheDurationAndSitsOnTheAnchor)
{
    const std::string fx = Write("ninety.csb", 90);
    float seconds = 0;
    m_pParent->SetAnchorPoint({ 0.5f, 0.5f });
    // Passing a float pointer instead of milliseconds picks the form that reports the duration: 90
    // frames / 60 = 1.5 seconds.
    CSceneNode* centred = CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, &seconds, nullptr);
    ASSERT_NE(centred, nullptr);
    // Held here only to look at it after it has left.
    TRetained<CSceneNode> held(centred);
    EXPECT_FLOAT_EQ(seconds, 1.5f);
    EXPECT_EQ(centred->GetPosition(), (SPoint { 50, 30 }));
    // The anchor is read when an effect is placed, so the second effect lands on the corner.
    m_pParent->SetAnchorPoint({ 0, 0 });
    CSceneNode* corner = CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, -1, nullptr);
    EXPECT_EQ(corner->GetPosition(), (SPoint { 0, 0 }));
    // The float form lives for its timeline.
    Frames(92);
    EXPECT_EQ(centred->GetParent(), nullptr);
    // The child left over is the corner effect, which was started with -1 and does not end.
    EXPECT_EQ(m_pParent->GetChildrenCount(), 1u);
}

TEST_F(CFxManagerTest, RemovalCountsOnlyOnceTheEffectIsInTheRunningScene)
{
    const std::string fx = Write("late.csb", 60);
    float seconds = 0;
    // Without a parent, this hold is what keeps the node alive until AddChild.
    TRetained<CSceneNode> node(CFxManager::Inst()->CreateFx(fx.c_str(), &seconds, true, nullptr));
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(seconds, 1.0f);
    EXPECT_EQ(node->GetParent(), nullptr);
    // Twice the effect's own length of 60 frames. None of it may count, since the node is in no
    // scene yet.
    Frames(120);
    m_pParent->AddChild(node.Get());
    // Counted from AddChild: still there at 58 frames, gone at 62.
    Frames(58);
    EXPECT_EQ(node->GetParent(), m_pParent);
    Frames(4);
    EXPECT_EQ(node->GetParent(), nullptr);
}

TEST_F(CFxManagerTest, FileIsReadOnceAndItsTimelineComesFromTheBytes)
{
    const std::string fx = Write("once.csb", 30);
    const size_t reads = CTimelineCache::Inst().GetFileReads();
    CFakeLoadContext ctx;
    ASSERT_NE(CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, -1, &ctx), nullptr);
    // With a context the first load goes to the worker once and comes back once.
    EXPECT_EQ(ctx.m_Calls, (std::vector<std::string> { "async", "sync" }));
    // Changed on disk afterwards: every later effect is built from the first bytes.
    m_Assets.Write(fx, Effect(90, "Changed"));
    CFakeLoadContext again;
    float seconds = 0;
    CSceneNode* second = CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, &seconds, &again);
    ASSERT_NE(second, nullptr);
    // The bytes are already there, so the second effect needs no switch of thread.
    EXPECT_TRUE(again.m_Calls.empty());
    // 30 frames / 60 = 0.5 seconds. The file as rewritten would give 1.5 seconds and a child named
    // "Changed".
    EXPECT_FLOAT_EQ(seconds, 0.5f);
    EXPECT_NE(second->GetChildByName("Spark"), nullptr);
    // Equal to the count taken before the first effect: the timeline cache opened no file itself
    // for either of them.
    EXPECT_EQ(CTimelineCache::Inst().GetFileReads(), reads);
}

TEST_F(CFxManagerTest, AnEffectIsParsedOnceAndBuiltFromItsParsedFormAfterwards)
{
    const std::string fx = Write("parsed.csb", 30);
    const size_t parses = CLayoutCache::Inst().GetParses();
    TRetained<CSceneNode> first(CFxManager::Inst()->CreateFx(fx.c_str(), 0, nullptr, nullptr));
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses + 1);
    // The layout cache emptied: the effect does not need it any more.
    CLayoutCache::Inst().Clear();
    for (int i = 0; i < 3; ++i) {
        TRetained<CSceneNode> again(CFxManager::Inst()->CreateFx(fx.c_str(), 0, nullptr, nullptr));
        ASSERT_NE(again.Get(), nullptr);
        EXPECT_NE(again->GetChildByName("Spark"), nullptr);
        // The first node is still held, so its address cannot be reused and a different pointer
        // really means a different node.
        EXPECT_NE(again.Get(), first.Get());
    }
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses + 1);
}

// The child of parent the mark is, the latest added.
CSceneNode* LastChild(CSceneNode* parent)
{
    // The last index is the count less one, so a parent without children has to be caught first.
    return parent->GetChildrenCount() > 0 ? parent->GetChildAt(parent->GetChildrenCount() - 1) : nullptr;
}

TEST_F(CFxManagerTest, AMarkWhoseTimeHasRunIsPlayedAgainWithoutBuildingAnything)
{
    const std::string fx = Write("mark.csb", 30);
    m_pParent->SetAnchorPoint({ 0.5f, 0.5f });
    CFxManager::Inst()->PlayMark(fx.c_str(), m_pParent, { 10, 20 });
    CSceneNode* mark = LastChild(m_pParent);
    ASSERT_NE(mark, nullptr);
    // The parent's anchor at (50, 30) plus the given offset (10, 20).
    EXPECT_EQ(mark->GetPosition(), (SPoint { 60, 50 }));
    Frames(32);
    ASSERT_EQ(m_pParent->GetChildrenCount(), 0u);
    // Taken after the mark has left its parent but while it is still alive, so the finished mark
    // is part of this count.
    const size_t nodes = CSceneNode::Live();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Somewhere else this time: as built, but for where it goes.
        CWidget* other = Place<CWidget>(m_Scene.Get(), 0, 0, 40, 40);
        // A plain node: its coming and going is no change of the tree a look reads.
        const unsigned long long tree = CSceneNode::GetTreeChanges();
        CFxManager::Inst()->PlayMark(fx.c_str(), other, { 1, 2 });
        // The same node as before, now under another parent: a finished mark is kept and used
        // again.
        ASSERT_EQ(LastChild(other), mark);
        EXPECT_EQ(mark->GetPosition(), (SPoint { 1, 2 }));
        EXPECT_NE(mark->GetChildByName("Spark"), nullptr);
        ASSERT_NE(mark->GetTimeline(), nullptr);
        // The timeline has to start over; left at its end, the mark would not be seen playing
        // again.
        EXPECT_FLOAT_EQ(mark->GetTimeline()->GetCurrentFrame(), 0.0f);
        Frames(10);
        EXPECT_GT(mark->GetTimeline()->GetCurrentFrame(), 5.0f);
        EXPECT_EQ(mark->GetParent(), other);
        // 10 + 22 = 32 frames, just past the 30 of the timeline.
        Frames(22);
        EXPECT_EQ(mark->GetParent(), nullptr);
        EXPECT_EQ(CSceneNode::GetTreeChanges(), tree);
        // The one extra node is other. The mark was already in the count, so nothing new was built
        // for it.
        EXPECT_EQ(CSceneNode::Live(), nodes + 1);
        // Takes other out of the count again, or the next round would find one node too many.
        other->RemoveFromParent();
    }
}

TEST_F(CFxManagerTest, MarksThatOverlapAreEachBuiltAndAMarkHeldElsewhereIsNotTaken)
{
    const std::string fx = Write("overlap.csb", 60);
    CFxManager::Inst()->PlayMark(fx.c_str(), m_pParent, { 0, 0 });
    // This extra hold is what later keeps the manager from using the first mark again.
    TRetained<CSceneNode> held(LastChild(m_pParent));
    Frames(30);
    // The first still plays: the second is another node.
    CFxManager::Inst()->PlayMark(fx.c_str(), m_pParent, { 0, 0 });
    CSceneNode* second = LastChild(m_pParent);
    ASSERT_NE(second, held.Get());
    EXPECT_EQ(m_pParent->GetChildrenCount(), 2u);
    // The second mark started 30 frames in and ends at 90; by now 94 frames have passed, so both
    // are done.
    Frames(64);
    EXPECT_EQ(m_pParent->GetChildrenCount(), 0u);
    // The first is done but still held here: the next mark is the second again.
    CFxManager::Inst()->PlayMark(fx.c_str(), m_pParent, { 0, 0 });
    EXPECT_EQ(LastChild(m_pParent), second);
    EXPECT_EQ(held->GetParent(), nullptr);
}

TEST_F(CFxManagerTest, AMarkWhoseParentWentWhileItPlayedIsPlayedAgainInFull)
{
    const std::string fx = Write("orphan.csb", 30);
    // Held by the test so that it decides when the host goes: Reset below drops this hold after
    // the host has left the scene.
    TRetained<CWidget> host(Place<CWidget>(m_Scene.Get(), 0, 0, 40, 40));
    CFxManager::Inst()->PlayMark(fx.c_str(), host.Get(), { 0, 0 });
    CSceneNode* mark = LastChild(host.Get());
    Frames(10);
    host->RemoveFromParent();
    host.Reset();
    Frames(40);
    CFxManager::Inst()->PlayMark(fx.c_str(), m_pParent, { 0, 0 });
    ASSERT_EQ(LastChild(m_pParent), mark);
    EXPECT_TRUE(mark->IsRunning());
    // The mark had played 10 of its 30 frames when its host went. Being there after 28 more shows
    // that it got its full time again and not the 20 left over.
    Frames(28);
    EXPECT_EQ(mark->GetParent(), m_pParent);
    Frames(4);
    EXPECT_EQ(mark->GetParent(), nullptr);
}

TEST_F(CFxManagerTest, BytesStoredByAnotherLoadMeanwhileAreKept)
{
    const std::string fx = Write("race.csb", 30);
    CFakeLoadContext ctx;
    // This runs in the middle of the outer GetFxRes. The inner call has no context, so it loads
    // and stores the bytes before the outer one comes to its end.
    ctx.m_OnSync = [&] {
        // The other load reads first and stores the 30-frame version.
        ASSERT_NE(CFxManager::Inst()->GetFxRes(fx.c_str(), nullptr), nullptr);
    };
    ctx.m_OnAsync = [&] { m_Assets.Write(fx, Effect(30)); };
    const unsigned char* first = CFxManager::Inst()->GetFxRes(fx.c_str(), &ctx);
    m_Assets.Write(fx, Effect(90));
    // The same address from both calls: the outer load gave back the bytes already stored and did
    // not put its own in their place.
    EXPECT_EQ(CFxManager::Inst()->GetFxRes(fx.c_str(), nullptr), first);
    float seconds = 0;
    TRetained<CSceneNode> node(CFxManager::Inst()->CreateFx(fx.c_str(), &seconds, false, nullptr));
    EXPECT_FLOAT_EQ(seconds, 0.5f);
}

TEST_F(CFxManagerTest, MissingEffectGivesNullAndIsNotTriedAgain)
{
    const std::string fx = m_Prefix + "missing.csb";
    const size_t nodes = CSceneNode::Live();
    EXPECT_EQ(CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, -1, nullptr), nullptr);
    // The file appears only after the first failure. The calls below still give null, because the
    // failure is remembered under that name.
    m_Assets.Write(fx, Effect(30));
    EXPECT_EQ(CFxManager::Inst()->PlayFx(fx.c_str(), m_pParent, 0, nullptr), nullptr);
    EXPECT_EQ(CFxManager::Inst()->GetFxRes(fx.c_str(), nullptr), nullptr);
    // A file that exists but has no content fails like a missing one, and so do a null and an
    // empty name.
    const std::string empty = m_Prefix + "empty.csb";
    m_Assets.Write(empty, "");
    EXPECT_EQ(CFxManager::Inst()->CreateFx(empty.c_str(), 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFxManager::Inst()->CreateFx(nullptr, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFxManager::Inst()->CreateFx("", 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(CFxManager::Inst()->PlayFx(fx.c_str(), nullptr, -1, nullptr), nullptr);
    EXPECT_EQ(m_pParent->GetChildrenCount(), 0u);
    // None of the failed calls may leave a half-built node behind.
    EXPECT_EQ(CSceneNode::Live(), nodes);
}

TEST_F(CFxManagerTest, BoltPointsAtItsTargetAndFliesThere)
{
    // A timeline of 600 frames, so that the 500 ms given below are what ends the bolt.
    const std::string fx = Write("bolt.csb", 600);
    CWidget* a = Place<CWidget>(m_pParent, 20, 20, 10, 10);
    struct SCase
    {
        const char* name;
        SPoint to;
        float rotation;
        float scaleX;
    };
    // The source stands at (20, 20) and the rotation is the negative of the angle to the target.
    // For (120, 120) the way is (100, 100), 45 degrees, so -45; for (-80, 120) it is (-100, 100),
    // 135 degrees, so -135. Targets to the left also mirror the bolt with a scale of -1.
    const SCase cases[] = {
        { "itself", { 20, 20 }, 0.0f, 1.0f },
        { "right and up", { 120, 120 }, -45.0f, 1.0f },
        { "left and up", { -80, 120 }, -135.0f, -1.0f },
        { "left and down", { -80, -80 }, 135.0f, -1.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWidget* b = c.to == SPoint { 20, 20 } ? a : Place<CWidget>(m_pParent, c.to.x, c.to.y, 10, 10);
        // Held here only to look at it after it has left.
        TRetained<CSceneNode> bolt(CFxManager::Inst()->PlayBoltFx(fx.c_str(), a, b, 500, nullptr));
        ASSERT_TRUE(bolt);
        // A bolt to its own source hangs on that widget; otherwise it hangs on the nearest node
        // both ends share, where start and end have the same coordinates.
        EXPECT_EQ(bolt->GetParent(), b == a ? static_cast<CSceneNode*>(a) : m_pParent);
        const SPoint start = bolt->GetPosition();
        EXPECT_NEAR(bolt->GetRotation(), c.rotation, 1e-3);
        EXPECT_EQ(bolt->GetScaleX(), c.scaleX);
        // Half of the 30 frames that 500 ms last, so the bolt must be midway between start and
        // end.
        Frames(15);
        if (b == a) {
            EXPECT_EQ(bolt->GetPosition(), start);
        } else {
            const SPoint end = CFxManager::GetRelativePosFromParent(b, m_pParent);
            EXPECT_NEAR(bolt->GetPosition().x, (start.x + end.x) / 2, 0.5);
            EXPECT_NEAR(bolt->GetPosition().y, (start.y + end.y) / 2, 0.5);
        }
        // 35 frames in all, past the end of the flight.
        Frames(20);
        EXPECT_EQ(bolt->GetParent(), nullptr);
    }
}

TEST_F(CFxManagerTest, BoltAcrossTreesCreatesNothing)
{
    const std::string fx = Write("stray.csb", 60);
    TRetained<CWidget> elsewhere(new CWidget());
    // Counted after the stray widget is made. With no node shared by both ends there is nowhere to
    // attach a bolt, and none may be built.
    const size_t nodes = CSceneNode::Live();
    EXPECT_EQ(CFxManager::Inst()->PlayBoltFx(fx.c_str(), m_pParent, elsewhere.Get(), 100, nullptr), nullptr);
    EXPECT_EQ(CSceneNode::Live(), nodes);
}

TEST_F(CFxManagerTest, CommonParentIsTheNearestSharedNode)
{
    CWidget* left = Place<CWidget>(m_pParent, 0, 0, 1, 1);
    CWidget* leftChild = Place<CWidget>(left, 0, 0, 1, 1);
    CWidget* right = Place<CWidget>(m_pParent, 0, 0, 1, 1);
    TRetained<CWidget> alone(new CWidget());
    struct SCase
    {
        const char* name;
        CSceneNode* a;
        CSceneNode* b;
        CSceneNode* expected;
    };
    // A node counts as its own ancestor, so a node and its descendant give the upper one, in
    // either order. Separate trees and a null node share nothing and give null.
    const SCase cases[] = {
        { "siblings", left, right, m_pParent },
        { "cousin depth", leftChild, right, m_pParent },
        { "ancestor", leftChild, m_pParent, m_pParent },
        { "ancestor second", m_Scene.Get(), leftChild, m_Scene.Get() },
        { "same", left, left, left },
        { "other tree", left, alone.Get(), nullptr },
        { "null", left, nullptr, nullptr },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFxManager::GetCommonParent(c.a, c.b), c.expected);
    }
}

TEST_F(CFxManagerTest, RelativePositionIgnoresScaleOnTheWay)
{
    CWidget* mid = Place<CWidget>(m_pParent, 10, 20, 40, 40);
    mid->SetAnchorPoint({ 0.5f, 0.5f });
    // The mirroring is there to be ignored. If it were applied, the leaf's x of -15 in the middle
    // widget would turn to 15 and the result would be (25, 6) instead of (-5, 6).
    mid->SetScaleX(-1);
    CWidget* leaf = Place<CWidget>(mid, 5, 6, 10, 20);
    leaf->SetAnchorPoint({ 0.5f, 0.5f });
    // leaf: (5, 10) in itself -> (5, 6) in mid -> (-15, -14) + (10, 20) in the parent.
    EXPECT_EQ(CFxManager::GetRelativePosFromParent(leaf, m_pParent), (SPoint { -5, 6 }));
    // With the node as its own reference there is no step to climb, and what remains is its anchor
    // point: half of 10 by 20.
    EXPECT_EQ(CFxManager::GetRelativePosFromParent(leaf, leaf), (SPoint { 5, 10 }));
}

} // namespace

// An effect named by a table cell is an asset name: one that is absolute or steps out
// of the asset folder is refused with a log line, even with an effect file standing at
// the place it names; a name that steps down and back up stays inside and plays.
TEST_F(CFxManagerTest, AnEffectNamedByATableCellOutsideTheAssetsIsRefused)
{
    CTempDir outside;
    outside.Write("fx.csb", Effect(30));
    // Path ends with a slash, so the first parent_path only strips that and the second gives the
    // folder above.
    const std::string parentOfRoot = std::filesystem::path(m_Assets.Path()).parent_path().parent_path();
    const std::string stepOut = "../" + std::filesystem::path(outside.Path()).parent_path().filename().string()
        + "/fx.csb";
    // Proves that the relative name does lead to a real file once "../" (three characters) is cut
    // off. Otherwise a null effect could simply mean a missing file.
    ASSERT_TRUE(std::filesystem::exists(parentOfRoot + "/" + stepOut.substr(3)));
    const std::string inside = Write("inside.csb", 30);
    // Row 0 holds an absolute path, row 1 one that steps out of the root, and row 2 one that
    // leaves "fx" and enters it again, ending at the file written inside.
    m_Assets.Write("skills.txt",
        "id\tfx\n1\t" + outside.Path() + "fx.csb\n2\t" + stepOut + "\n3\tfx/../" + inside + "\n");
    CTabFile table;
    ASSERT_TRUE(table.Load("skills.txt"));
    ASSERT_EQ(table.GetRowCount(), 3u);
    for (unsigned row = 0; row < 2; ++row) {
        const std::string cell = table.Get<const char*>("fx", row, "");
        SCOPED_TRACE(cell);
        // Emptied for each row, so the refusal found below was logged for this cell.
        CLogger::Inst().Clear();
        EXPECT_EQ(CFxManager::Inst()->PlayFx(cell.c_str(), m_pParent, -1, nullptr), nullptr);
        EXPECT_TRUE(CAssetRoot::LogMentions("asset name refused (absolute or outside the asset folders): " + cell));
    }
    // The third row shows that ".." alone is no ground for refusal: what counts is where the name
    // ends up.
    EXPECT_NE(CFxManager::Inst()->PlayFx(table.Get<const char*>("fx", 2, ""), m_pParent, -1, nullptr), nullptr);
}

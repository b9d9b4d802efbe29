/*
 * Tests how CUIFrame turns a layout file into a root widget under a parent, and how the frame then
 * lives and dies with that root. Small layouts are written as assets, a test screen records the
 * callbacks it gets, and live counts of nodes taken before and after show what was freed. The
 * later tests cover GetRes, which parses a file once, keeps the result as a template and hands out
 * clones. Because that cache outlasts a test, those tests use file names of their own.
 */
#include "engine/FakeLoadContext.h"
#include "engine/SceneFixture.h"

#include "uikit/CUIFrame.h"
#include "engine/CLayoutLoader.h"
#include "engine/CSceneNode.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "support/AssetRoot.h"

#include <string>
#include <vector>

namespace {

// The repeated name "dup" with tags 1 and 3 shows which of the two a lookup finds, the z of 1
// separates draw order from child order, and marginLeft gives Pinned a margin to reapply.
const char* kScreen = R"(<Layout>
  <Panel name="Root" w="400" h="300" ax="0.5" ay="0.5">
    <Widget name="dup" tag="1" w="10" h="10"/>
    <Panel name="Panel_1" tag="2" w="100" h="100">
      <Text name="Text_1" text="hello"/>
      <Widget name="Pinned" w="20" h="10" marginLeft="7"/>
    </Panel>
    <Widget name="dup" tag="3" z="1" w="10" h="10"/>
    <Widget name="last" tag="4" w="10" h="10"/>
  </Panel>
</Layout>)";

// Two widgets under the top node: loaders that take the first child must pick Row and leave Second
// out. Row's position of 5, 6 is there to be reset.
const char* kRow = R"(<Layout>
  <Node name="Top">
    <Widget name="Row" x="5" y="6" w="100" h="40"><Text name="Text_1" text="row"/></Widget>
    <Widget name="Second"/>
  </Node>
</Layout>)";

// A screen as the game writes them: the instance pointer is set last.
class CTestScreen : public CUIFrame
{
public:
    CTestScreen(ILoadContext* ctx, CSceneNode* parent, const char* path, bool first = false)
    {
        // CreateFromRes1 makes the first child of the file's top node the root; CreateFromRes uses
        // the top node itself.
        if (first)
            CreateFromRes1(ctx, path, parent, false);
        else
            CreateFromRes(ctx, path, parent, false);
        s_pInst = this;
    }
    ~CTestScreen() override
    {
        // Clears the pointer only if it is still this screen's. If screen B is created while A
        // lives, the pointer is B's, and A's end must not wipe it.
        if (s_pInst == this)
            s_pInst = nullptr;
        ++s_nDestroyed;
    }

    // Takes a snapshot during the callback, because the instance pointer changes as soon as the
    // constructor goes on.
    void OnCreated() override
    {
        ++m_nCreated;
        m_pInstSeen = s_pInst;
        m_pContextSeen = m_pLoadContext;
    }
    void OnSetVisible(bool visible) override { m_Shown.push_back(visible); }

    static inline CTestScreen* s_pInst = nullptr;
    // Runs on across tests, so compare it with a value read at the start and not with a fixed
    // number.
    static inline int s_nDestroyed = 0;
    int m_nCreated = 0;
    // Starts as a non-null dummy that must not be dereferenced, so that a null found later proves
    // OnCreated stored it.
    CTestScreen* m_pInstSeen = reinterpret_cast<CTestScreen*>(1);
    ILoadContext* m_pContextSeen = nullptr;
    std::vector<bool> m_Shown;
};

class CUIFrameTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_Assets.Write("screen.csb", kScreen);
        m_Assets.Write("row.csb", kRow);
        m_pHost = Place<CWidget>(m_Scene.Get(), 0, 0, 640, 1136);
    }

    // Lists children in stored order as "name/tag", so one comparison covers order and identity,
    // even for the two children named "dup".
    std::vector<std::string> ChildNames(CSceneNode* node)
    {
        std::vector<std::string> names;
        for (CSceneNode* c : node->GetChildren())
            names.push_back(c->GetName() + "/" + std::to_string(c->GetTag()));
        return names;
    }

    // Widget templates stay cached for the process: a file name no run of a test used before.
    static std::string FreshName(const char* name)
    {
        static int s_nNames = 0;
        // The running number goes in front, so the extension stays intact: "1_row.csb".
        return std::to_string(++s_nNames) + "_" + name;
    }

    CAssetRoot m_Assets;
    CWidget* m_pHost = nullptr;
};

// The file's order of tags 1, 2, 3, 4 becomes 4, 3, 2, 1 under the root. Code that looks children
// up by name depends on this order when a name occurs twice.
TEST_F(CUIFrameTest, RootTakesTheLayoutNameAndChildrenInReverseAndFillsItsParent)
{
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "screen.csb");
    CWidget* root = screen->GetNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), m_pHost);
    EXPECT_EQ(root->GetUserObject(), screen);
    EXPECT_EQ(root->GetName(), "Root") << "the layout's name, so a path can reach the screen";
    EXPECT_EQ(ChildNames(root), (std::vector<std::string> { "last/4", "dup/3", "Panel_1/2", "dup/1" }));
    // Lookups scan in that order: the repeated name finds the later one of the file.
    EXPECT_EQ(root->GetChildByName("dup")->GetTag(), 3);
    // Drawing keeps each child's z.
    std::vector<int> drawn;
    for (CSceneNode* c : root->GetChildrenInDrawOrder())
        drawn.push_back(c->GetTag());
    // Tags 4, 2 and 1 share z 0 and keep their child order; tag 3 has z 1 and is drawn last, on
    // top.
    EXPECT_EQ(drawn, (std::vector<int> { 4, 2, 1, 3 }));
    EXPECT_EQ(root->GetAnchorPoint(), (SPoint { 0.5f, 0.5f }));
    // The size is the host's 640 x 1136, not the 400 x 300 of the layout.
    EXPECT_EQ(root->GetContentSize(), (SSize { 640, 1136 }));
    // The anchor's fractions as a point, not the anchor in points.
    EXPECT_EQ(root->GetPosition(), (SPoint { -0.5f, -0.5f }));
}

TEST_F(CUIFrameTest, InstanceIsNullInsideOnCreatedAndTheContextOnlyThere)
{
    CFakeLoadContext ctx;
    CTestScreen* screen = new CTestScreen(&ctx, m_pHost, "screen.csb");
    EXPECT_EQ(screen->m_nCreated, 1);
    // Null because CreateFromRes calls OnCreated before the constructor reaches its last line.
    // Code in OnCreated has to use this instead of the instance pointer.
    EXPECT_EQ(screen->m_pInstSeen, nullptr);
    EXPECT_EQ(screen->m_pContextSeen, &ctx);
    EXPECT_EQ(CTestScreen::s_pInst, screen);
    // The loader read on the worker side and built on the main side.
    EXPECT_EQ(ctx.m_Calls, (std::vector<std::string> { "async", "sync" }));
}

TEST_F(CUIFrameTest, FrameLivesAsLongAsItsRootAndLeavesNothingBehind)
{
    const size_t nodes = CSceneNode::Live();
    const int destroyed = CTestScreen::s_nDestroyed;
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "screen.csb");
    // The single reference is the root's, which keeps the frame as its user object. Nobody else
    // has to release it.
    EXPECT_EQ(screen->GetRefCount(), 1);
    // Detaching the root frees it, which releases the frame; the screen pointer is dead after this
    // line.
    screen->GetNode()->RemoveFromParent();
    EXPECT_EQ(CTestScreen::s_nDestroyed, destroyed + 1);
    EXPECT_EQ(CTestScreen::s_pInst, nullptr);
    // The emptied top node of the file went too.
    EXPECT_EQ(CSceneNode::Live(), nodes);
}

// Same ownership as with a loaded layout, but over a widget that already exists:
// CreateFromExistWidget ties the frame to the row, and the row's end destroys it.
TEST_F(CUIFrameTest, FrameAdoptedOnARowEndsWithTheRow)
{
    const int destroyed = CTestScreen::s_nDestroyed;
    CWidget* row = Place<CWidget>(m_pHost, 0, 0, 10, 10);
    struct CRowFrame : CUIFrame
    {
        ~CRowFrame() override { ++*m_pGone; }
        int* m_pGone = nullptr;
    };
    int gone = 0;
    CRowFrame* frame = new CRowFrame();
    // Must be set before the row goes, since the destructor writes through it.
    frame->m_pGone = &gone;
    frame->CreateFromExistWidget(nullptr, row);
    EXPECT_EQ(frame->GetNode(), row);
    m_pHost->RemoveAllChildren();
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(CTestScreen::s_nDestroyed, destroyed);
}

// Only a real change against the root's current state calls OnSetVisible. The trace: true on a
// shown root is silent, false is reported, true after the root was shown by hand is silent, and
// true after it was hidden by hand is reported, which leaves false, true.
TEST_F(CUIFrameTest, SetVisibleComparesWithTheRootItself)
{
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "screen.csb");
    screen->SetVisible(true);
    EXPECT_TRUE(screen->m_Shown.empty());
    screen->SetVisible(false);
    EXPECT_FALSE(screen->IsVisible());
    // Shown by hand behind the frame's back, then hidden the same way.
    screen->GetNode()->SetVisible(true);
    screen->SetVisible(true);
    screen->GetNode()->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_EQ(screen->m_Shown, (std::vector<bool> { false, true }));
}

TEST_F(CUIFrameTest, FirstChildLayoutBecomesTheRoot)
{
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "row.csb", true);
    ASSERT_NE(screen->GetNode(), nullptr);
    // The root's child is Row's text, so Row became the root. A layout node without a tag reads as
    // -1.
    EXPECT_EQ(ChildNames(screen->GetNode()), (std::vector<std::string> { "Text_1/-1" }));
}

// Covers both loaders: without a layout there is no root, OnCreated is not called, and visibility
// calls do nothing. The name of the file ends up in the log.
TEST_F(CUIFrameTest, MissingLayoutLeavesTheFrameWithoutRoot)
{
    const size_t nodes = CSceneNode::Live();
    for (bool first : { false, true }) {
        // Can live on the stack only because no root is made; with one, the root would own a
        // reference and release the frame itself.
        CTestScreen screen(nullptr, m_pHost, "nowhere.csb", first);
        EXPECT_EQ(screen.GetNode(), nullptr);
        EXPECT_EQ(screen.m_nCreated, 0);
        EXPECT_FALSE(screen.IsVisible());
        screen.SetVisible(true);
        EXPECT_TRUE(screen.m_Shown.empty());
    }
    EXPECT_TRUE(CAssetRoot::LogMentions("nowhere.csb"));
    EXPECT_EQ(CSceneNode::Live(), nodes);
}

TEST_F(CUIFrameTest, ChildByPathFollowsNames)
{
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "screen.csb");
    CWidget* root = screen->GetNode();
    CSceneNode* panel = root->GetChildByName("Panel_1");
    struct SCase
    {
        const char* path;
        CSceneNode* expected;
    };
    // Names are joined by colons and followed one level at a time. An empty or null path gives the
    // start node, and a step that finds nothing gives null, even when a later name exists
    // elsewhere.
    const SCase cases[] = {
        { "Panel_1:Text_1", panel->GetChildByName("Text_1") },
        { "Panel_1", panel },
        { "", root },
        { nullptr, root },
        { "Missing:Text_1", nullptr },
        { "Panel_1:Missing", nullptr },
        { "Panel_1:Text_1:Deeper", nullptr },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        EXPECT_EQ(CUIFrame::GetChildByPath(root, c.path), c.expected);
    }
    EXPECT_EQ(CUIFrame::GetChildByPath(nullptr, "Panel_1"), nullptr);
}

TEST_F(CUIFrameTest, RefreshLayoutComponentReappliesMargins)
{
    CTestScreen* screen = new CTestScreen(nullptr, m_pHost, "screen.csb");
    auto* pinned = static_cast<CWidget*>(CUIFrame::GetChildByPath(screen->GetNode(), "Panel_1:Pinned"));
    // Moves the widget off its margin, so that the return to 7, its marginLeft, can only come from
    // the refresh.
    pinned->SetPositionX(50);
    CUIFrame::RefreshLayoutComponent(pinned);
    EXPECT_EQ(pinned->GetPositionX(), 7);
    // A widget without the component stays where it is.
    auto* text = static_cast<CWidget*>(CUIFrame::GetChildByPath(screen->GetNode(), "Panel_1:Text_1"));
    text->SetPositionX(50);
    CUIFrame::RefreshLayoutComponent(text);
    EXPECT_EQ(text->GetPositionX(), 50);
    // Null is accepted, so the result of a failed path lookup can be passed straight in.
    CUIFrame::RefreshLayoutComponent(nullptr);
}

TEST_F(CUIFrameTest, TemplatesAreParsedOnceAndClonedApart)
{
    const std::string row = FreshName("row.csb");
    m_Assets.Write(row, kRow);
    CFakeLoadContext first;
    TRetained<CWidget> a(CUIFrame::GetRes(row.c_str(), &first));
    CFakeLoadContext second;
    TRetained<CWidget> b(CUIFrame::GetRes(row.c_str(), &second));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(first.m_Calls.size(), 2u);
    // The second request is served from the cache and does not touch its load context, while the
    // first used both the worker and the main step.
    EXPECT_TRUE(second.m_Calls.empty());
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a->GetName(), "Row");
    // Row stands at 5, 6 in the file, but a template is handed out at the origin, ready for the
    // caller to place.
    EXPECT_EQ(a->GetPosition(), (SPoint { 0, 0 }));
    EXPECT_EQ(a->GetParent(), nullptr);
    // One reference, held by the TRetained: the caller owns the clone and has to release it or add
    // it to a parent.
    EXPECT_EQ(a->GetRefCount(), 1);
    auto* text = static_cast<CTextLabel*>(a->GetChildByName("Text_1"));
    text->SetString("changed");
    // The clones share no children, so changing the text in one leaves the other at "row".
    EXPECT_EQ(static_cast<CTextLabel*>(b->GetChildByName("Text_1"))->GetString(), "row");
    EXPECT_EQ(CUIFrame::GetRes(nullptr, nullptr), nullptr);
}

// The outer load has read "Old" when the inner one runs to its end and stores "New". Back on the
// main side, the outer load finds a template already stored, drops its own and clones the stored
// one, so both callers get "New".
TEST_F(CUIFrameTest, TemplateStoredByAnotherLoadMeanwhileWins)
{
    const std::string race = FreshName("race.csb");
    m_Assets.Write(race, R"(<Layout><Node><Widget name="Old"/></Node></Layout>)");
    // Counted before either load, so that a discarded template left alive would show up at the
    // end.
    const size_t nodes = CSceneNode::Live();
    TRetained<CWidget> inner;
    CFakeLoadContext ctx;
    // While this load is on the worker, another one loads a newer file version.
    ctx.m_OnSync = [this, &inner, &race] {
        // Rewrites the file between the outer load's two steps; the inner load has no context and
        // finishes within this call.
        m_Assets.Write(race, R"(<Layout><Node><Widget name="New"/></Node></Layout>)");
        inner = TRetained<CWidget>(CUIFrame::GetRes(race.c_str(), nullptr));
    };
    TRetained<CWidget> outer(CUIFrame::GetRes(race.c_str(), &ctx));
    ASSERT_TRUE(inner && outer);
    EXPECT_EQ(inner->GetName(), "New");
    EXPECT_EQ(outer->GetName(), "New");
    // Both clones must go first, or their nodes would be counted along with the template.
    inner.Reset();
    outer.Reset();
    // Only the cached template is left of both loads.
    EXPECT_EQ(CSceneNode::Live(), nodes + 1);
}

// A failed load is not remembered: once the file exists, the same name loads.
TEST_F(CUIFrameTest, MissingTemplateGivesNullAndIsTriedAgain)
{
    const std::string later = FreshName("later.csb");
    EXPECT_EQ(CUIFrame::GetRes(later.c_str(), nullptr), nullptr);
    m_Assets.Write(later, kRow);
    TRetained<CWidget> row(CUIFrame::GetRes(later.c_str(), nullptr));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetName(), "Row");
}

} // namespace

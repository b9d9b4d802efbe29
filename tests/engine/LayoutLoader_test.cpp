/*
 * Feeds layouts written as XML text to the loader and checks the node trees, cache counters, log
 * lines and thread switches that result. A layout goes from the asset folder or a byte buffer
 * through the parse cache to a fresh tree, fetching sprite sheets and textures on the way. The
 * caches are singletons that outlive a test, so the fixture empties them before and after. Parse
 * counts are compared with a value taken first. The fake load context stays on one thread, so its
 * hooks can change files or take readings at the moment of a switch.
 */
#include "FakeLoadContext.h"
#include "SceneFixture.h"

#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CFileUtils.h"
#include "engine/CLayoutCache.h"
#include "engine/CLayoutLoader.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CPageView.h"
#include "engine/CPicture.h"
#include "engine/CSpriteFrameCache.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CTextureCache.h"
#include "engine/CTimelineCache.h"
#include "engine/CLogger.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace {

// The screen that several tests load. Some entries are there for what the loader must work out or
// change: a percent size, margins in place of a position, text longer than its maxLength, and a
// page view child that is no page.
const char* kScreen = R"(<Layout>
  <SpriteSheet file="ui/sheet.xml"/>
  <Timeline frames="90"/>
  <Panel name="Root" w="640" h="1136" touch="true">
    <Panel name="Panel_1" tag="5" z="2" x="10" y="20" w="300" h="400" ax="0.5" ay="0.5" visible="false">
      <Button name="Button_2" tag="1" title="Go" titleFontSize="28" titleColor="255,255,0" bright="false"/>
      <Text name="Text_1" text="abcd" fontSize="10" textColor="255,0,0,128"/>
      <Widget name="Row" sizeType="percent" percentW="1" percentH="0.5"/>
      <Widget name="Pinned" w="20" h="10" marginRight="5" marginTop="6"/>
    </Panel>
    <CheckBox name="CheckBox_1" selected="true" enabled="false"/>
    <TextField name="TextField_2" maxLength="3" text="abcdef" password="true" placeholder="id"/>
    <LoadingBar name="LoadingBar_2" percent="40"/>
    <Image name="Image_4" image="btn.png" sx="-1" opacity="128" color="1,2,3"/>
    <ListView name="ListView_1" w="100" h="50">
      <Widget name="a" w="100" h="40"/>
      <Widget name="b" w="100" h="40"/>
    </ListView>
    <ScrollView name="ScrollView_1" w="100" h="100" innerH="300" stack="vertical"/>
    <PageView name="PageView_1" w="200" h="100">
      <Panel name="p0"/>
      <Panel name="p1"/>
      <Text name="not a page"/>
    </PageView>
  </Panel>
</Layout>)";

// Image_4 gives no size of its own in the layout and takes the 64 x 32 of this frame.
const char* kSheet
    = R"(<SpriteSheet texture="ui/sheet.png"><Frame name="btn.png" x="0" y="0" w="64" h="32"/></SpriteSheet>)";

class LayoutLoaderTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The caches go by path and tests reuse paths such as Layer3.csb, so an entry from an
        // earlier test could stand in for this one's file.
        CTextureCache::Inst().Clear();
        CSpriteFrameCache::Inst().Clear();
        CTimelineCache::Inst().Clear();
        CLayoutCache::Inst().Clear();
        m_Assets.Write("ui/sheet.xml", kSheet);
        // Not a real image: the tests look at a texture's path and identity, not at its pixels.
        m_Assets.Write("ui/sheet.png", "PNGDATA");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, the base last. m_Assets still exists here, since members are
        // destroyed after TearDown.
        CTextureCache::Inst().Clear();
        CSpriteFrameCache::Inst().Clear();
        CTimelineCache::Inst().Clear();
        CLayoutCache::Inst().Clear();
        SceneFixture::TearDown();
    }

    CAssetRoot m_Assets;
};

// Gives null when the parent is null, has no such child, or has one of another type, so one null
// check covers presence and type. The pointer is borrowed from the tree and ends with it.
template <typename T> T* Find(CSceneNode* parent, const char* name)
{
    return dynamic_cast<T*>(parent ? parent->GetChildByName(name) : nullptr);
}

TEST_F(LayoutLoaderTest, BuildsTypedWidgetsWithTheirNamesGeometryTextsAndStates)
{
    m_Assets.Write("Layer3.csb", kScreen);
    TRetained<CSceneNode> root(CLayoutLoader::Load("Layer3.csb", nullptr));
    ASSERT_TRUE(root);
    // The one reference is root's own: neither the loader nor a cache holds on to the built tree.
    EXPECT_EQ(root->GetRefCount(), 1);
    auto* panel = Find<CPanel>(root.Get(), "Panel_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTag(), 5);
    EXPECT_EQ(panel->GetLocalZOrder(), 2);
    EXPECT_EQ(panel->GetPosition(), (SPoint { 10, 20 }));
    // The anchor is a share of the size: 0.5 of 300 x 400 is 150, 200.
    EXPECT_EQ(panel->GetAnchorPointInPoints(), (SPoint { 150, 200 }));
    EXPECT_FALSE(panel->IsVisible());

    auto* button = Find<CButton>(panel, "Button_2");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTitleText(), "Go");
    EXPECT_EQ(button->GetTitleFontSize(), 28.0f);
    EXPECT_EQ(button->GetTitleColor(), (SColor { 255, 255, 0, 255 }));
    EXPECT_FALSE(button->IsBright());
    EXPECT_TRUE(button->IsTouchEnabled());
    // The title is not a child node, so code that walks a button's children does not meet it.
    EXPECT_EQ(button->GetChildrenCount(), 0u);
    auto* text = Find<CTextLabel>(panel, "Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetString(), "abcd");
    // Four characters at font size 10 come out 20 wide, half the font size for each.
    EXPECT_EQ(text->GetContentSize(), (SSize { 20, 10 }));
    EXPECT_EQ(text->GetTextColor(), (SColor { 255, 0, 0, 128 }));
    // Percent sizes are fractions of the parent: 1 and 0.5 of 300 x 400.
    EXPECT_EQ(Find<CWidget>(panel, "Row")->GetContentSize(), (SSize { 300, 200 }));
    auto* pinned = Find<CWidget>(panel, "Pinned");
    ASSERT_NE(pinned->GetComponent(CLayoutComponent::NAME), nullptr);
    // A refresh turns the margins into a position. From the right edge that is 300 - 5 - 20 = 275;
    // from the top, with y growing upwards, 400 - 6 - 10 = 384.
    pinned->GetComponent(CLayoutComponent::NAME)->RefreshHorizontalMargin();
    pinned->GetComponent(CLayoutComponent::NAME)->RefreshVerticalMargin();
    EXPECT_EQ(pinned->GetPosition(), (SPoint { 275, 384 }));

    auto* box = Find<CCheckBox>(root.Get(), "CheckBox_1");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsSelected());
    EXPECT_FALSE(box->IsEnabled());
    auto* field = Find<CTextField>(root.Get(), "TextField_2");
    ASSERT_NE(field, nullptr);
    // The limit of 3 also cuts the text that comes from the file, not just later typing.
    EXPECT_EQ(field->GetString(), "abc");
    EXPECT_TRUE(field->IsPasswordEnabled());
    EXPECT_EQ(field->GetPlaceHolder(), "id");
    EXPECT_EQ(Find<CLoadingBar>(root.Get(), "LoadingBar_2")->GetPercent(), 40.0f);
    auto* image = Find<CPicture>(root.Get(), "Image_4");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture()->GetPath(), "ui/sheet.png");
    EXPECT_EQ(image->GetContentSize(), (SSize { 64, 32 }));
    // The scale of -1 mirrors the picture and leaves the content size positive.
    EXPECT_EQ(image->GetScaleX(), -1.0f);
    EXPECT_EQ(image->GetOpacity(), 128);
    EXPECT_EQ(image->GetColor(), (SColor { 1, 2, 3, 255 }));

    auto* list = Find<CListView>(root.Get(), "ListView_1");
    ASSERT_NE(list, nullptr);
    // Two items of 40 stack to 80, more than the list's own height of 50. The first item sits on
    // top, so its lower edge is at 40.
    EXPECT_EQ(list->GetInnerContainerSize(), (SSize { 100, 80 }));
    EXPECT_EQ(Find<CWidget>(list, "a")->GetPositionY(), 40.0f);
    auto* scroll = Find<CScrollView>(root.Get(), "ScrollView_1");
    EXPECT_EQ(scroll->GetInnerContainerSize(), (SSize { 100, 300 }));
    EXPECT_EQ(scroll->GetLayoutType(), ELayoutType::Vertical);
    auto* pages = Find<CPageView>(root.Get(), "PageView_1");
    ASSERT_NE(pages, nullptr);
    // The text child is left out. The panels name no size and take the page view's 200 x 100.
    EXPECT_EQ(pages->GetPageCount(), 2u);
    EXPECT_EQ(pages->GetPage(1)->GetContentSize(), (SSize { 200, 100 }));
    // Nodes do not keep the context of the load that built them.
    EXPECT_EQ(button->GetLoadContext(), nullptr);
}

TEST_F(LayoutLoaderTest, ReadsAndParsesAfterToAsyncAndBuildsAfterToSync)
{
    CFakeLoadContext ctx;
    const size_t nodesBefore = TLiveCount<CSceneNode>::Live();
    const size_t parsesBefore = CLayoutCache::Inst().GetParses();
    // Both readings are taken at the first switch back, when the worker's share is done and
    // building has not begun.
    size_t nodesAtSync = 0;
    size_t parsesAtSync = 0;
    // The file only exists once the loader has switched to the worker.
    ctx.m_OnAsync = [&] {
        if (ctx.m_Calls.size() == 1)
            m_Assets.Write("dengru/dengru.csb", kScreen);
    };
    // A call is recorded before its hook runs, so a size of 2 means the first ToSync. The guard
    // keeps the later switch, made for the texture, from overwriting the readings.
    ctx.m_OnSync = [&] {
        if (ctx.m_Calls.size() == 2) {
            nodesAtSync = TLiveCount<CSceneNode>::Live();
            parsesAtSync = CLayoutCache::Inst().GetParses();
        }
    };
    // A loader that looked for the file before ToAsync would find none, and root would be null.
    TRetained<CSceneNode> root(CLayoutLoader::Load("dengru/dengru.csb", &ctx));
    ASSERT_TRUE(root);
    EXPECT_EQ(nodesAtSync, nodesBefore);
    // The parse is the worker's too: the main thread only builds.
    EXPECT_EQ(parsesAtSync, parsesBefore + 1);
    // Then the sheet's texture decodes on the worker too.
    EXPECT_EQ(ctx.m_Calls, (std::vector<std::string> { "async", "sync", "async", "sync" }));
    // A null context never switches, and a second sheet use decodes nothing.
    CFakeLoadContext second;
    TRetained<CSceneNode> again(CLayoutLoader::Load("dengru/dengru.csb", &second));
    EXPECT_EQ(second.m_Calls, (std::vector<std::string> { "async", "sync" }));
}

// One input with its expected outcome. The name labels a failure and is also the name the loader
// gets for the layout.
struct SBadLayout
{
    const char* name;
    std::string text;
    bool builds;
};

// Puts that many Node elements inside one another; Nested(2) is a Node within a Node. The Layout
// around them is not a level, so MAX_DEPTH itself still builds.
std::string Nested(int levels)
{
    std::string s = "<Layout>";
    for (int i = 0; i < levels; ++i)
        s += "<Node>";
    for (int i = 0; i < levels; ++i)
        s += "</Node>";
    return s + "</Layout>";
}

// Makes one Node with count children, count + 1 nodes in total, so Many(MAX_NODES) is one over the
// limit.
std::string Many(size_t count)
{
    std::string s = "<Layout><Node>";
    for (size_t i = 0; i < count; ++i)
        s += "<Node/>";
    return s + "</Node></Layout>";
}

// Tells refusals from repairs: a broken structure, an unknown root kind or too many levels or
// nodes give null, while an unknown child kind or a bad number still gives a tree.
TEST_F(LayoutLoaderTest, OutsideInputNeverCrashesAndLeaksNothing)
{
    const SBadLayout cases[] = {
        { "not xml", "<<<", false },
        { "other root", "<Screen><Node/></Screen>", false },
        { "no root node", "<Layout><Timeline frames=\"3\"/></Layout>", false },
        { "unknown root kind", "<Layout><Sprite3D/></Layout>", false },
        { "deepest allowed", Nested(CLayoutLoader::MAX_DEPTH), true },
        { "too deep", Nested(CLayoutLoader::MAX_DEPTH + 1), false },
        { "far too deep", Nested(5000), false },
        { "too many nodes", Many(CLayoutLoader::MAX_NODES), false },
        { "unknown kind skipped",
            "<Layout><Node><Mystery><Node/></Mystery><Node name=\"k\"/></Node></Layout>", true },
        { "bad numbers",
            "<Layout><Text x=\"nan\" y=\"1e999\" w=\"-5\" tag=\"99999999999\" fontSize=\"4e9\" "
            "opacity=\"999\" color=\"300,1,1\" text=\"x\"/></Layout>",
            true },
    };
    // Compared after each case, so a half-built tree left behind by a refused layout would show at
    // the case that caused it.
    const size_t before = CEngineObject::LiveObjects();
    for (const SBadLayout& c : cases) {
        CSceneNode* built = CLayoutLoader::LoadFromBytes(c.text.data(), c.text.size(), c.name, nullptr);
        EXPECT_EQ(built != nullptr, c.builds) << c.name;
        if (built) {
            // A built tree comes back with no reference held. Taking one and giving it back
            // destroys it, which lets the count return to its start.
            built->Retain();
            built->Release();
        }
        EXPECT_EQ(CEngineObject::LiveObjects(), before) << c.name;
    }
    EXPECT_EQ(CLayoutLoader::Load("missing.csb", nullptr), nullptr);
    EXPECT_TRUE(CAssetRoot::LogMentions("missing.csb"));
}

TEST_F(LayoutLoaderTest, BadNumbersTakeTheirDefaultsAndSizesAreClamped)
{
    // The x is nan and the y overflows a float, so both become 0; the tag does not fit 32 bits and
    // reads -1. The font size of 500 is cut to MAX_FONT_SIZE, and a negative or infinite size
    // becomes 0.
    const std::string text = "<Layout><Node><Text name=\"t\" x=\"nan\" y=\"1e999\" tag=\"99999999999\" "
                             "fontSize=\"500\" opacity=\"999\" color=\"300,1,1\" text=\"x\"/>"
                             "<Widget name=\"w\" w=\"-5\" h=\"inf\"/></Node></Layout>";
    TRetained<CSceneNode> root(CLayoutLoader::LoadFromBytes(text.data(), text.size(), "bad", nullptr));
    ASSERT_TRUE(root);
    auto* t = Find<CTextLabel>(root.Get(), "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPosition(), (SPoint { 0, 0 }));
    EXPECT_EQ(t->GetTag(), -1);
    EXPECT_EQ(t->GetFontSize(), CLayoutLoader::MAX_FONT_SIZE);
    EXPECT_EQ(t->GetOpacity(), 255);
    // The 300 is out of range and discards the whole colour, so the two 1s after it are not used
    // either.
    EXPECT_EQ(t->GetColor(), SColor());
    EXPECT_EQ(Find<CWidget>(root.Get(), "w")->GetContentSize(), (SSize { 0, 0 }));
}

TEST_F(LayoutLoaderTest, TheTextureCacheKeepsTheTextureThatArrivesFirst)
{
    CFakeLoadContext ctx;
    // Set by the hook, whose own Add has no context, makes no switch and so cannot run the hook
    // again.
    CTexture* other = nullptr;
    // Another load adds the same file while this one decodes on the worker.
    ctx.m_OnSync = [&] { other = CTextureCache::Inst().Add("ui/sheet.png", nullptr); };
    // The hook runs inside this call, after its decode and before its result is stored. The
    // texture already in the cache must win, since its caller holds a pointer to it, so there are
    // two decodes but one texture.
    CTexture* mine = CTextureCache::Inst().Add("ui/sheet.png", &ctx);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(mine, other);
    EXPECT_EQ(CTextureCache::Inst().GetDecodeCount(), 2u);
    // A file that cannot be read still comes back to the main thread.
    CFakeLoadContext failing;
    EXPECT_EQ(CTextureCache::Inst().Add("none.png", &failing), nullptr);
    EXPECT_EQ(failing.m_Calls, (std::vector<std::string> { "async", "sync" }));
}

TEST_F(LayoutLoaderTest, TimelinesComeFromPrimedBytesWithoutASecondRead)
{
    const std::string fx = "<Layout><Timeline frames=\"90\"/><Node/></Layout>";
    // No file stands at this path, so the timeline can come from nowhere but these bytes.
    ASSERT_TRUE(CTimelineCache::Inst().Prime("fx/info.csb", fx.data(), fx.size()));
    TRetained<CTimeline> timeline(CTimelineCache::Inst().CreateTimeline("fx/info.csb"));
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->GetDuration(), 90);
    EXPECT_EQ(CTimelineCache::Inst().GetFileReads(), 0u);
    // A layout without a timeline lasts 0 frames; a missing file gives none.
    m_Assets.Write("plain.csb", "<Layout><Node/></Layout>");
    TRetained<CTimeline> plain(CTimelineCache::Inst().CreateTimeline("plain.csb"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetDuration(), 0);
    // Answered from the cache, which leaves the count at the one read made for the first request.
    TRetained<CTimeline> again(CTimelineCache::Inst().CreateTimeline("plain.csb"));
    EXPECT_EQ(CTimelineCache::Inst().GetFileReads(), 1u);
    EXPECT_EQ(CTimelineCache::Inst().CreateTimeline("none.csb"), nullptr);
}

// Counts lines and not occurrences: a match adds 1, even where a line has the text twice.
size_t LogCount(const std::string& text)
{
    size_t count = 0;
    for (const std::string& line : CLogger::Inst().Lines())
        count += line.find(text) != std::string::npos;
    return count;
}

TEST_F(LayoutLoaderTest, AFileIsParsedOnceAndEveryBuildIsAFreshTreeWithItsChecks)
{
    m_Assets.Write("Layer3.csb", kScreen);
    const size_t parses = CLayoutCache::Inst().GetParses();
    TRetained<CSceneNode> first(CLayoutLoader::Load("Layer3.csb", nullptr));
    ASSERT_TRUE(first);
    // A build changed after it was made leaves the next one as the file says.
    Find<CPanel>(first.Get(), "Panel_1")->SetName("renamed");
    Find<CTextField>(first.Get(), "TextField_2")->SetString("xy");
    // The first build logged its page view child too. With the log emptied, the one line counted
    // below belongs to the second build.
    CLogger::Inst().Clear();
    CFakeLoadContext ctx;
    TRetained<CSceneNode> second(CLayoutLoader::Load("Layer3.csb", &ctx));
    ASSERT_TRUE(second);
    // Two loads but one parse: both trees come from the same parsed layout, so a build must copy
    // out of it and leave it unchanged.
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses + 1);
    EXPECT_NE(first.Get(), second.Get());
    auto* panel = Find<CPanel>(second.Get(), "Panel_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPosition(), (SPoint { 10, 20 }));
    EXPECT_EQ(Find<CButton>(panel, "Button_2")->GetTitleText(), "Go");
    EXPECT_EQ(Find<CTextField>(second.Get(), "TextField_2")->GetString(), "abc");
    EXPECT_EQ(Find<CPageView>(second.Get(), "PageView_1")->GetPageCount(), 2u);
    // The file is still read on the worker, and what a build reports is reported again.
    EXPECT_EQ(ctx.m_Calls, (std::vector<std::string> { "async", "sync" }));
    EXPECT_EQ(LogCount("a page view holds only panels"), 1u);

    const std::string odd = "<Layout><Node><Mystery/><Node name=\"k\"/></Node></Layout>";
    // The same bytes under the same name, so the second build needs no parse of its own and must
    // still log the unknown kind.
    for (int i = 0; i < 2; ++i) {
        TRetained<CSceneNode> built(CLayoutLoader::LoadFromBytes(odd.data(), odd.size(), "odd.csb", nullptr));
        ASSERT_TRUE(built);
        EXPECT_NE(built->GetChildByName("k"), nullptr);
    }
    EXPECT_EQ(LogCount("unknown node kind 'Mystery'"), 2u);
    const std::string many = Many(CLayoutLoader::MAX_NODES);
    // Refusals repeat as well: both attempts return null and log a line, so the second does not
    // fail silently.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CLayoutLoader::LoadFromBytes(many.data(), many.size(), "many.csb", nullptr), nullptr);
    EXPECT_EQ(LogCount("many.csb: more than"), 2u);
}

TEST_F(LayoutLoaderTest, ANewFileUnderTheSamePathIsParsedAgain)
{
    m_Assets.Write("swap.csb", "<Layout><Node name=\"old\"/></Layout>");
    TRetained<CSceneNode> before(CLayoutLoader::Load("swap.csb", nullptr));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->GetName(), "old");
    // An update replaces the file: same length, other bytes.
    m_Assets.Write("swap.csb", "<Layout><Node name=\"new\"/></Layout>");
    // The names old and new are equally long, so a check of the file's size alone would return the
    // earlier tree.
    TRetained<CSceneNode> after(CLayoutLoader::Load("swap.csb", nullptr));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetName(), "new");
    // Bytes that are no layout are not kept: the next good ones parse.
    const std::string bad = "<Screen/>";
    // These bytes come under the path of a layout that loaded well; their failure must not stick
    // to that path.
    EXPECT_EQ(CLayoutLoader::LoadFromBytes(bad.data(), bad.size(), "swap.csb", nullptr), nullptr);
    TRetained<CSceneNode> again(CLayoutLoader::Load("swap.csb", nullptr));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetName(), "new");
}

TEST_F(LayoutLoaderTest, ABuildAgainReadsNoFileUntilTheAssetsChange)
{
    m_Assets.Write("kept.csb", "<Layout><Node name=\"kept\"/></Layout>");
    TRetained<CSceneNode> first(CLayoutLoader::Load("kept.csb", nullptr));
    ASSERT_TRUE(first);
    // Gone behind the engine's back: the parsed file is still trusted...
    std::filesystem::remove(m_Assets.Path() + "kept.csb");
    TRetained<CSceneNode> second(CLayoutLoader::Load("kept.csb", nullptr));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "kept");
    // ...until an install says the assets changed: then the file is looked for again.
    CFileUtils::Inst().NoteAssetsChanged();
    // Building from the old parse would hide that the file is gone, so the load gives null and
    // logs it.
    EXPECT_EQ(CLayoutLoader::Load("kept.csb", nullptr), nullptr);
    EXPECT_TRUE(CAssetRoot::LogMentions("layout kept.csb: cannot be read"));
    // Bytes handed in are not a read of the file: a load by path still reads it.
    m_Assets.Write("kept.csb", "<Layout><Node name=\"disk\"/></Layout>");
    const std::string given = "<Layout><Node name=\"given\"/></Layout>";
    TRetained<CSceneNode> fromBytes(CLayoutLoader::LoadFromBytes(given.data(), given.size(), "kept.csb", nullptr));
    // The bytes just given went in under this same path. A load that took them for the file's
    // content would answer with the name given instead of disk.
    TRetained<CSceneNode> fromDisk(CLayoutLoader::Load("kept.csb", nullptr));
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->GetName(), "disk");
}

TEST_F(LayoutLoaderTest, LayoutsParsedAheadAreBuiltWithoutAParse)
{
    // Layouts at the top, in a subfolder and without an extension are all to be found, next to one
    // that does not parse and a text file that must be passed over.
    m_Assets.Write("a.csb", "<Layout><Node name=\"a\"/></Layout>");
    m_Assets.Write("pages/b.csb", "<Layout><Node name=\"b\"/></Layout>");
    m_Assets.Write("broken.csb", "<Layout><Node");
    m_Assets.Write("icons/c", "<Layout><Node name=\"c\"/></Layout>");
    m_Assets.Write("notes.txt", "<Layout><Node name=\"t\"/></Layout>");
    const size_t before = CLayoutCache::Inst().GetParses();
    EXPECT_EQ(CLayoutCache::Inst().GetFiles(), 0u);
    // The result counts the layouts that can be built, 3, and not the parses tried, 4. The
    // fixture's sheet files lie in the same asset folder and add to neither.
    EXPECT_EQ(CLayoutLoader::PreparseAll(), 3u);
    // The three layouts and the broken one; the text file is no layout's name.
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), before + 4);
    EXPECT_TRUE(CAssetRoot::LogMentions("broken.csb"));
    for (const char* path : { "a.csb", "pages/b.csb", "icons/c" }) {
        SCOPED_TRACE(path);
        TRetained<CSceneNode> built(CLayoutLoader::Load(path, nullptr));
        ASSERT_TRUE(built);
    }
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), before + 4);
    // An install since: the files are read again, and parsed only where they changed
    // (the broken one, never kept, again).
    m_Assets.Write("a.csb", "<Layout><Node name=\"a2\"/></Layout>");
    // Still 3, as unchanged layouts count too. The total of 6 parses is the first 4, then a.csb
    // and broken.csb once more.
    EXPECT_EQ(CLayoutLoader::PreparseAll(), 3u);
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), before + 6);
    TRetained<CSceneNode> changed(CLayoutLoader::Load("a.csb", nullptr));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->GetName(), "a2");
}

TEST_F(LayoutLoaderTest, TheCacheKeepsAtMostItsFileCountAndIsCleared)
{
    const std::string text = "<Layout><Node name=\"n\"/></Layout>";
    // The same bytes under different names take one place per name. With ten more than fit, f0 to
    // f9 have to go.
    for (size_t i = 0; i < CLayoutCache::MAX_FILES + 10; ++i) {
        TRetained<CSceneNode> built(
            CLayoutLoader::LoadFromBytes(text.data(), text.size(), "f" + std::to_string(i), nullptr));
        ASSERT_TRUE(built);
    }
    EXPECT_EQ(CLayoutCache::Inst().GetFiles(), CLayoutCache::MAX_FILES);
    EXPECT_LE(CLayoutCache::Inst().GetBytes(), CLayoutCache::MAX_BYTES);
    // The least recently used went first: the newest is still there.
    const size_t parses = CLayoutCache::Inst().GetParses();
    // The last name loaded, so the unchanged parse count shows that it came from the cache.
    TRetained<CSceneNode> newest(CLayoutLoader::LoadFromBytes(
        text.data(), text.size(), "f" + std::to_string(CLayoutCache::MAX_FILES + 9), nullptr));
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses);
    // The first name to be pushed out, so it has to be parsed anew.
    TRetained<CSceneNode> oldest(CLayoutLoader::LoadFromBytes(text.data(), text.size(), "f0", nullptr));
    EXPECT_EQ(CLayoutCache::Inst().GetParses(), parses + 1);
    // The byte total must fall with the entries, or an empty cache would go on counting against
    // MAX_BYTES.
    CLayoutCache::Inst().Clear();
    EXPECT_EQ(CLayoutCache::Inst().GetFiles(), 0u);
    EXPECT_EQ(CLayoutCache::Inst().GetBytes(), 0u);
}

TEST(LayoutCache, HoldsEveryLayoutTheClientShips)
{
    // Fewer places than the layouts a session cycles through would parse them again
    // and again, the least recently used going first.
    size_t layouts = 0;
    // Walks the assets in the source tree and not a test folder, so adding layouts there can make
    // this test fail; MAX_FILES then has to grow with them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(QV_SOURCE_DIR) + "/assets"))
        layouts += entry.path().extension() == ".csb";
    // With no layouts found, the limit below would hold without showing anything.
    EXPECT_GT(layouts, 0u);
    EXPECT_LE(2 * layouts, CLayoutCache::MAX_FILES) << "room for as many again from updates";
}

} // namespace

// A layout's references are asset names: a sprite sheet named by an absolute path, or by
// one stepping out of the asset folder, is refused with a log line though a sheet stands
// there, and the layout is built without it.
TEST_F(LayoutLoaderTest, AReferenceOutsideTheAssetsIsRefusedAndTheLayoutStillBuilds)
{
    // A readable sheet outside the assets, so a refusal cannot be mistaken for a file that was not
    // found.
    CTempDir outside;
    const std::string sheet = outside.Write("sheet.xml", kSheet);
    // For a folder path ending in a separator, such as /tmp/x/, parent_path drops just the
    // separator and filename gives x, which makes ../x/sheet.xml.
    const std::string stepOut
        = "../" + std::filesystem::path(outside.Path()).parent_path().filename().string() + "/sheet.xml";
    // The third name starts inside the assets, goes back out of ui and then one folder higher, so
    // looking at how a name begins would not be enough.
    for (const std::string& name : { sheet, stepOut, std::string("ui/../../sheet.xml") }) {
        SCOPED_TRACE(name);
        // The rounds share the path refers.csb, so a parse, sheet or log line from the round
        // before must not decide this one.
        CLayoutCache::Inst().Clear();
        CSpriteFrameCache::Inst().Clear();
        CLogger::Inst().Clear();
        m_Assets.Write("refers.csb", "<Layout><SpriteSheet file=\"" + name + "\"/><Panel name=\"Root\"/></Layout>");
        TRetained<CSceneNode> root(CLayoutLoader::Load("refers.csb", nullptr));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->GetName(), "Root");
        EXPECT_FALSE(CSpriteFrameCache::Inst().HasSheet(name));
        EXPECT_TRUE(CAssetRoot::LogMentions("asset name refused (absolute or outside the asset folders): " + name));
    }
}

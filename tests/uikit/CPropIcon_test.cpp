/*
 * Drives CPropIcon through a real scene: a small catalogue is written to a temporary folder,
 * templates are loaded from it, and icons are drawn into a host widget and read back as nodes. The
 * drawing nests in a fixed way: the host holds the picture under tag 0, the picture's first child
 * is the quality frame, and the frame holds the labels and the gem row by tag. The fixture's
 * accessors walk that chain afresh on each call, so they follow a redraw. Later tests cover clicks
 * and the lifetime of icon and item, which both hang on the host.
 */
#include "engine/SceneFixture.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "engine/CBitmapText.h"
#include "engine/CFileUtils.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTouchInput.h"
#include "engine/CWidget.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "support/DataSetOwner.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace {

const char* kPicture
    = R"(<Layout><Node><Image name="Picture" w="80" h="80" ax="0.5" ay="0.5"/></Node></Layout>)";

// A small catalogue and its pictures in a folder searched before the game's
// assets, which hold the quality frames: material 1, gems 20 and 21, weapons 30
// (blue, level 10) and 34 (artifact quality 5).
class CPropIconTest : public SceneFixture
{
protected:
    // The order matters: the search roots and table files must be in place before InitTemplates
    // reads them, and the base SetUp must come first because the host is placed in its scene.
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The roots belong to a shared instance, so they are kept here for TearDown to put back;
        // otherwise later tests would search a folder that is gone.
        m_Saved = CFileUtils::Inst().GetSearchRoots();
        CFileUtils::Inst().SetSearchRoots({ m_Dir.Path(), std::string(QV_SOURCE_DIR) + "/assets/" });
        // Tables are tab-separated with a header row. The icon column holds a bare name: "stone"
        // is drawn from gongyong/cailiaotubiao/stone.csb, written below, and the weapons' "b" and
        // "a" from gongyong/zhuangbeitubiao.
        m_Dir.Write("config/items/material.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\n1\tStone\tstone\tA stone.\t99999\t10\t1\n");
        m_Dir.Write("config/items/gems.txt",
            "id\tname\ticon\tdesc\tstack\tprice\tquality\tattr\tvalue\tmat\tcnt\tmoney\tlevel\ticon1\n"
            "20\tRuby\tr\td\t99\t1\t1\t0\t10\t0\t0\t0\t1\tgems/ruby.csb\n"
            "21\tSapphire\ts\td\t99\t1\t1\t1\t20\t0\t0\t0\t2\tgems/sapphire.csb\n");
        m_Dir.Write("config/items/weapon.txt",
            "id\tname\ticon\tquality\tlevel\twork\tmain\tmainv\tapp\tappv\tcnt\tmin\tmax\tsuper\textra\n"
            "30\tBlade\tb\t2\t10\t3\t32\t90\t0\t0\t0\t0\t0\t0\t0\n"
            "34\tArtifact\ta\t5\t20\t0\t32\t300\t0\t0\t0\t0\t0\t0\t0\n");
        for (const char* icon : { "gongyong/cailiaotubiao/stone.csb", "gongyong/zhuangbeitubiao/b.csb",
                 "gongyong/zhuangbeitubiao/a.csb" })
            m_Dir.Write(icon, kPicture);
        // The gem pictures carry their own names and a width of 12, so that a test can tell them
        // apart and check the spacing of the row.
        m_Dir.Write("gems/ruby.csb", R"(<Layout><Node><Image name="Ruby" w="12" h="12"/></Node></Layout>)");
        m_Dir.Write(
            "gems/sapphire.csb", R"(<Layout><Node><Image name="Sapphire" w="12" h="12"/></Node></Layout>)");
        // A catalogue of its own: whoever reads the shared one loads it again after.
        static const char s_Owner = 0;
        TakeDataSet(&s_Owner);
        CPropTemplate::InitTemplates();
        m_pHost = Place<CWidget>(m_Scene.Get(), 100, 100, 50, 40);
    }
    void TearDown() override
    {
        // Icons go before the templates, because the items they hold were built from those
        // templates.
        m_Scene->RemoveAllChildren();
        CPropTemplate::ReleaseTemplates();
        CFileUtils::Inst().SetSearchRoots(m_Saved);
        SceneFixture::TearDown();
    }

    CSceneNode* Picture() const { return m_pHost->GetChildByTag(0); }
    // Null while nothing is drawn, which lets a test assert on it before going deeper.
    CWidget* Frame() const { return Picture() ? static_cast<CWidget*>(Picture()->GetFirstChild()) : nullptr; }
    // Tag 0 is the count label, 1 and 2 are the level labels. Frame() is not checked here, so call
    // this only on a drawn icon; tag 3 is the gem row and must not be cast to a label.
    CBitmapText* Label(int tag) const { return static_cast<CBitmapText*>(Frame()->GetChildByTag(tag)); }

    CTempDir m_Dir;
    std::vector<std::string> m_Saved;
    CWidget* m_pHost = nullptr;
};

TEST_F(CPropIconTest, PictureAndFrameCoverTheHost)
{
    // The icon is not deleted here or in the other tests: it is bound to its host and ends with
    // it, so a host has to exist first and a manual delete would free it twice.
    auto* icon = new CPropIcon(m_pHost, CPropIcon::SHOW_COUNT);
    icon->InitTemplate(1, 3, 0);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(icon->GetNode(), m_pHost);
    EXPECT_EQ(Picture()->GetName(), "Picture");
    EXPECT_EQ(Picture()->GetPosition(), (SPoint { 0, 0 }));
    // Host 50 x 40 over a frame of 100 x 100.
    EXPECT_FLOAT_EQ(Picture()->GetScaleX(), 0.5f);
    // Each axis is scaled by itself: 50 / 100 = 0.5 across and 40 / 100 = 0.4 down. The frame then
    // sits at 40, 40, the middle of the 80 x 80 picture.
    EXPECT_FLOAT_EQ(Picture()->GetScaleY(), 0.4f);
    EXPECT_EQ(Frame()->GetPosition(), (SPoint { 40, 40 }));
    // Quality 1: the green frame.
    EXPECT_EQ(Frame()->GetColor(), (SColor { 0, 255, 0, 255 }));
    EXPECT_EQ(icon->GetID(), 1);
    // Drawn from a template id alone, the icon has an id but no item behind it.
    EXPECT_EQ(icon->GetProp(), nullptr);
}

// A material shows "X7" without a requirement and "7/10" with one, in red when the count is below
// it; equal counts are enough. A weapon shows its strengthening, "+0" here, in place of a count.
TEST_F(CPropIconTest, CountLabelByKindAndRequiredCount)
{
    struct SCase
    {
        const char* name;
        uint16_t id;
        // Must stay 32 bits wide on its way to the label: cut to 16 bits, 70000 would read 4464,
        // and 65536 would read 0 and turn red against a requirement of 10.
        uint32_t count;
        uint16_t required;
        // The bits given to the constructor. 6 leaves bit 1 clear, so the count label exists but
        // is hidden.
        uint32_t tag;
        const char* text; // null: hidden
        bool red;
    };
    const SCase cases[] = {
        { "unstrengthened weapon", 30, 0, 0, 1, "+0", false },
        { "short of the required", 1, 7, 10, 1, "7/10", true },
        { "enough", 1, 7, 5, 1, "7/5", false },
        { "exactly enough", 1, 10, 10, 1, "10/10", false },
        { "no required count", 1, 7, 0, 1, "X7", false },
        { "bit clear", 1, 7, 0, 6, nullptr, false },
        // Full 32-bit stacks: no wrap at 65,536.
        { "huge stack", 1, 70000, 0, 1, "X70000", false },
        { "huge stack against a requirement", 1, 65536, 10, 1, "65536/10", false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A host of its own for each case, so no label of an earlier case can be found under tag
        // 0.
        auto* icon = new CPropIcon(Place<CWidget>(m_Scene.Get(), 0, 0, 50, 50), c.tag);
        ASSERT_NE(icon->InitWidgets(CPropTemplate::GetTemplateByID(c.id), c.count, 0, c.required), nullptr);
        CSceneNode* picture = icon->GetNode()->GetChildByTag(0);
        auto* label = static_cast<CBitmapText*>(picture->GetFirstChild()->GetChildByTag(0));
        EXPECT_EQ(label->IsVisible(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(label->GetString(), c.text);
        }
        // Checked for the hidden label too, which must not be red either.
        EXPECT_EQ(label->GetColor() == (SColor { 255, 0, 0, 255 }), c.red);
    }
}

TEST_F(CPropIconTest, StackOfAnItemShowsItsWholeCount)
{
    auto* icon = new CPropIcon(m_pHost, CPropIcon::SHOW_COUNT);
    CReference<CProp> stones(new CProp(CPropTemplate::GetTemplateByID(1), 70000));
    icon->InitByProp(stones);
    EXPECT_EQ(Label(0)->GetString(), "X70000");
    // The icon refers to the very item it was given, not to a copy.
    EXPECT_EQ(icon->GetProp(), stones.GetPtr());
    EXPECT_EQ(icon->GetID(), 1);
}

TEST_F(CPropIconTest, LevelLabelsShowOnlyANonZeroLevel)
{
    // Both level bits are set but the count bit is not, so the count label stays hidden whatever
    // the level.
    auto* icon = new CPropIcon(m_pHost, CPropIcon::SHOW_LEVEL | CPropIcon::SHOW_LEVEL2);
    icon->InitWidgets(CPropTemplate::GetTemplateByID(1), 1, 0, 0);
    EXPECT_FALSE(Label(1)->IsVisible());
    EXPECT_FALSE(Label(2)->IsVisible());
    EXPECT_FALSE(Label(0)->IsVisible());
    // Labels are reached through the child tagged 0, so the first picture is taken down before the
    // second is built.
    icon->ClearWidgets();
    icon->InitWidgets(CPropTemplate::GetTemplateByID(1), 1, 30, 0);
    EXPECT_EQ(Label(1)->GetString(), "LV30");
    EXPECT_EQ(Label(2)->GetString(), "LV30");
    EXPECT_TRUE(Label(1)->IsVisible() && Label(2)->IsVisible());
    // Only one bit: the other level label stays hidden.
    auto* one = new CPropIcon(Place<CWidget>(m_Scene.Get(), 0, 0, 50, 50), CPropIcon::SHOW_LEVEL2);
    // InitTemplate is given no level: the 10 of "LV10" comes from the level column of weapon 30.
    one->InitTemplate(30, 1, 0);
    CWidget* frame = static_cast<CWidget*>(one->GetNode()->GetChildByTag(0)->GetFirstChild());
    EXPECT_FALSE(frame->GetChildByTag(1)->IsVisible());
    EXPECT_EQ(static_cast<CBitmapText*>(frame->GetChildByTag(2))->GetString(), "LV10");
}

// Five holes yield two pictures: 0 is an empty hole and 999 has no template, so both are skipped
// without leaving room. Sapphire therefore starts at 12, right after Ruby's width, although it
// sits two holes further on.
TEST_F(CPropIconTest, GemsLineUpFromTheLeftWithoutGaps)
{
    // No display bits at all: the gem row does not depend on them.
    auto* icon = new CPropIcon(m_pHost, 0);
    CReference<CProp> blade(CPropTemplate::GetTemplateByID(30)->CreateProp());
    // Holes 1 and 3 hold gems, hole 2 names no gem at all.
    const unsigned short gems[CPropEquipment::HOLE_COUNT] = { 0, 20, 999, 21, 0 };
    // The cast is unchecked and relies on a weapon template creating equipment.
    static_cast<CPropEquipment*>(blade.GetPtr())->SetGemID(gems);
    icon->InitByProp(blade);
    CSceneNode* row = Frame()->GetChildByTag(3);
    ASSERT_EQ(row->GetChildrenCount(), 2u);
    EXPECT_EQ(row->GetChildAt(0)->GetName(), "Ruby");
    EXPECT_EQ(row->GetChildAt(0)->GetPositionX(), 0);
    EXPECT_EQ(row->GetChildAt(1)->GetName(), "Sapphire");
    EXPECT_EQ(row->GetChildAt(1)->GetPositionX(), 12);
    // Shown again: the row is rebuilt, not appended to.
    icon->InitByProp(blade);
    EXPECT_EQ(Frame()->GetChildByTag(3)->GetChildrenCount(), 2u);
    EXPECT_EQ(m_pHost->GetChildrenCount(), 1u);
}

// Qualities 4, 5 and 9 share the orange frame, but the glow belongs to 5 exactly and not to 5 and
// above. Quality 0 gives a white frame.
TEST_F(CPropIconTest, ArtifactQualityGlowsInTheOrangeFrame)
{
    const SColor orange { 255, 128, 0, 255 };
    struct SCase
    {
        uint8_t quality;
        bool glow;
    };
    for (const SCase c : { SCase { 4, false }, SCase { 5, true }, SCase { 9, false } }) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        // The frame comes back without a parent to own it, so TRetained holds it and releases it
        // at the end of the pass.
        TRetained<CWidget> frame(CPropIcon::GetQualityFrameRes(c.quality));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetColor(), orange);
        EXPECT_EQ(frame->GetChildByName("shenqitexiao1") != nullptr, c.glow);
    }
    TRetained<CWidget> white(CPropIcon::GetQualityFrameRes(0));
    EXPECT_EQ(white->GetColor(), (SColor { 255, 255, 255, 255 }));
}

TEST_F(CPropIconTest, ClearingLeavesTheHostEmpty)
{
    auto* icon = new CPropIcon(m_pHost, CPropIcon::SHOW_COUNT);
    CReference<CProp> stones(new CProp(CPropTemplate::GetTemplateByID(1), 3));
    icon->InitByProp(stones);
    ASSERT_NE(Picture(), nullptr);
    // A null item is a valid way to clear: picture, item and id all go, the id back to 0.
    icon->InitByProp(nullptr);
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_EQ(icon->GetProp(), nullptr);
    EXPECT_EQ(icon->GetID(), 0);
    // Draws something first, so that the unknown id after it has a picture to remove instead of
    // finding the host already empty.
    icon->InitTemplate(1, 2, 0);
    icon->InitTemplate(4242, 2, 0);
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_EQ(icon->GetProp(), nullptr);
}

TEST_F(CPropIconTest, ClickReportsTheIconItself)
{
    // One of two ways to get the click: override OnTouch, or hand a callback to the constructor as
    // further down. Both receive the icon, from which the id can be read.
    struct CTouchedIcon : CPropIcon
    {
        using CPropIcon::CPropIcon;
        void OnTouch(CPropIcon* icon) override { m_Touched.push_back(icon); }
        std::vector<CPropIcon*> m_Touched;
    };
    auto* own = new CTouchedIcon(m_pHost, 0);
    own->InitTemplate(30, 1, 0);
    // The click is aimed at the frame, the widget that takes touches for the icon, and not at the
    // host.
    ASSERT_TRUE(CTouchInput::Inst().Click(Frame()));
    EXPECT_EQ(own->m_Touched, (std::vector<CPropIcon*> { own }));

    CWidget* other = Place<CWidget>(m_Scene.Get(), 300, 300, 50, 50);
    std::vector<uint16_t> clicked;
    auto* icon = new CPropIcon(
        other, [&clicked](CPropIcon* i) { clicked.push_back(i->GetID()); }, 0);
    icon->InitTemplate(1, 1, 0);
    ASSERT_TRUE(CTouchInput::Inst().Click(static_cast<CWidget*>(other->GetChildByTag(0)->GetFirstChild())));
    EXPECT_EQ(clicked, (std::vector<uint16_t> { 1 }));

    // The plain icon's OnTouch does nothing.
    auto* plain = new CPropIcon(Place<CWidget>(m_Scene.Get(), 400, 400, 50, 50), 0);
    plain->InitTemplate(1, 1, 0);
    // Called directly with no sender; returning normally is the whole check.
    plain->OnTouchEvent(nullptr);
}

TEST_F(CPropIconTest, ABoundSlotAnswersItsOwnClickAndTheIconsAfterTheClickSound)
{
    CWidget* slot = Place<CWidget>(m_Scene.Get(), 300, 300, 50, 50);
    slot->SetTouchEnabled(true);
    std::vector<CWidget*> senders;
    CPropIcon* icon = BindIconSlot(
        slot, 0, [&senders](CWidget* w) { senders.push_back(w); }, EClickSound::Play);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetNode(), slot);
    // Clears the recorded effects, so the two clicks below account for exactly two sounds.
    CSoundPlayer::Inst().Reset();
    // Empty, the slot itself takes the click; with an item the icon drawn over it.
    ASSERT_TRUE(CTouchInput::Inst().Click(slot));
    icon->InitTemplate(30, 1, 0);
    // The drawn icon now covers the slot, so a click on the slot no longer lands.
    ASSERT_FALSE(CTouchInput::Inst().Click(slot));
    ASSERT_TRUE(CTouchInput::Inst().Click(static_cast<CWidget*>(slot->GetChildByTag(0)->GetFirstChild())));
    // Both clicks report the slot, even the one that landed on the icon's frame, so a handler need
    // not know whether the slot was filled.
    EXPECT_EQ(senders, (std::vector<CWidget*> { slot, slot }));
    EXPECT_EQ(CSoundPlayer::Inst().GetEffects().size(), 2u);
    EXPECT_EQ(BindIconSlot(nullptr, 0, [&senders](CWidget* w) { senders.push_back(w); }), nullptr);
}

TEST_F(CPropIconTest, IconEndsWithItsHostAndLetsTheItemGo)
{
    // Taken before the icon exists, so an equal count at the end shows that its frame was freed.
    const size_t frames = TLiveCount<CUIFrame>::Live();
    bool gone = false;
    // Reports its own destruction through a reference, since the item cannot be asked once it is
    // freed; the flag has to outlive it.
    struct CWatchedProp : CProp
    {
        CWatchedProp(CPropTemplate* t, bool& gone)
            : CProp(t, 1)
            , m_bGone(gone)
        {
        }
        ~CWatchedProp() override { m_bGone = true; }
        bool& m_bGone;
    };
    auto* icon = new CPropIcon(m_pHost, 0);
    // The test keeps no reference, so the icon's is the last one and the item's end can be tied to
    // the icon's.
    icon->InitByProp(new CWatchedProp(CPropTemplate::GetTemplateByID(1), gone));
    EXPECT_FALSE(gone);
    // Frees the host, and with it the icon and the item. m_pHost dangles from here on; TearDown
    // goes through the scene instead.
    m_pHost->RemoveFromParent();
    EXPECT_TRUE(gone);
    EXPECT_EQ(TLiveCount<CUIFrame>::Live(), frames);
}

} // namespace

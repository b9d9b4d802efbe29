// The forge window and its six pages, driven as the player drives them: tabs, item
// slots through the equipment picker, the confirm buttons; the requests' exact bytes and
// the server's answers applied through the real handlers.
#include "ui/character/ForgeScreenTest.h"

#include "uikit/CPropIcon.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ForgeMessages.h"
#include "support/MessageBody.h"
#include "support/RecordingMainScreen.h"
#include "ui/character/CAdvancePage.h"
#include "ui/character/CAppendPage.h"
#include "ui/character/CDecomposePage.h"
#include "ui/character/CFosterPage.h"
#include "ui/character/CInheritPage.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/CStrengthenPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr uint16_t SWORD = 10213; // quality 3, level 10
constexpr uint16_t GREEN_SWORD = 10211; // quality 1, level 10
constexpr uint16_t BLUE_SWORD = 10212; // quality 2, level 10
constexpr uint16_t BELT = 16001; // quality 1, level 1
constexpr uint16_t HELM = 12001; // quality 1, level 1
constexpr uint16_t STONE = 101; // strengthen material
constexpr uint16_t FOSTER_STONE = 103;

const char* const TABS = "rongliangongyongheidi:rongliangongyongdi";
const char* const PAGES = "rongliangongyongheidi:Panel_2";

std::string Address(const CProp* item)
{
    return Bytes(item->GetPropID());
}

std::string ResultBody(uint32_t code)
{
    return CMessageBody(sizeof(CS2C_CommonResult)).Put<uint32_t>(4, code);
}

} // namespace

class ForgeTest : public ForgeScreenTest
{
protected:
    void SetUp() override
    {
        ForgeScreenTest::SetUp();
        AddTexts({
            { "update_equip_reforg_lack_material", "Not enough materials." },
            { "update_equip_reforg_1", "Appending failed." },
            { "update_equip_reforg_2", "Strengthening failed." },
            { "update_equip_reforg_3", "The advance is done." },
            { "update_equip_reforg_4", "Fostering failed." },
            { "equip_advance_error", "Choose four pieces." },
        });
    }
    template <class T> T* Page(uint8_t index) const { return static_cast<T*>(m_pForge->GetPage(index)); }
    CWidget* PageRoot(uint8_t index) const { return m_pForge->GetPage(index)->GetNode(); }
    bool ClickTab(int tag)
    {
        return Click(dynamic_cast<CWidget*>(Find<CSceneNode>(m_pForge, TABS)->GetChildByTag(tag)));
    }
    bool ClickOn(uint8_t page, const char* path) { return Click(FindChild<CWidget>(PageRoot(page), path)); }
    // A filled slot is tapped on its item's picture, which lies over the slot.
    bool ClickSlot(uint8_t page, const char* path)
    {
        auto* slot = FindChild<CWidget>(PageRoot(page), path);
        const SSize& size = slot->GetContentSize();
        return Click(CTouchInput::Inst().HitTest(slot->ToWorld({ size.width * 0.5f, size.height * 0.5f })));
    }
    bool ClickTagged(uint8_t page, int tag)
    {
        return Click(dynamic_cast<CWidget*>(PageRoot(page)->GetChildByTag(tag)));
    }
    // The item icon drawn on the host at path of a page.
    CPropIcon* IconOn(uint8_t page, const char* path) const
    {
        return FrameOf<CPropIcon>(FindChild<CWidget>(PageRoot(page), path));
    }
    // A page's material k: on the first child of its holder tagged k.
    CPropIcon* Material(uint8_t page, int k) const
    {
        return FrameOf<CPropIcon>(CRonglianPage::TaggedFirstChild(PageRoot(page), k));
    }
    // The optional material: on the first child of the switch, itself the holder's first.
    CPropIcon* OptionalIcon(uint8_t page) const
    {
        const CSceneNode* holder = FindChild<CSceneNode>(PageRoot(page), "Image_8_0");
        const CSceneNode* button = holder ? holder->GetFirstChild() : nullptr;
        return FrameOf<CPropIcon>(button ? button->GetFirstChild() : nullptr);
    }
    std::string Text(uint8_t page, const char* path) const
    {
        const auto* label = FindChild<CTextLabel>(PageRoot(page), path);
        return label ? label->GetString() : "?";
    }
    // Opens the window on a page, its answers expected from a clean start.
    void Open(uint8_t page)
    {
        m_pForge->Show();
        m_pForge->ShowPage(page);
        TakeSounds();
        TakeNotices();
        SentBytes();
    }
    static size_t Effects(CSceneNode* anchor) { return anchor->GetChildrenCount(); }
};

TEST_F(ForgeTest, TabsSwitchPagesAndMarkTheCurrentOne)
{
    EXPECT_EQ(CRonglianPanel::Inst(), m_pForge);
    ExpectLayoutComplete();
    EXPECT_FALSE(m_pForge->IsVisible());
    EXPECT_EQ(CAdvancePage::Inst(), m_pForge->GetPage(CRonglianPanel::PAGE_ADVANCE));
    EXPECT_EQ(m_pForge->GetPage(6), nullptr);
    const auto tab = [this](int tag) {
        return dynamic_cast<CWidget*>(Find<CSceneNode>(m_pForge, TABS)->GetChildByTag(tag));
    };
    const auto shown = [this] {
        std::string pages;
        for (uint8_t i = 0; i < CRonglianPanel::PAGES; ++i)
            pages += m_pForge->GetPage(i)->IsVisible() ? '1' : '0';
        return pages;
    };
    EXPECT_EQ(shown(), "100000");
    EXPECT_FALSE(tab(0)->IsEnabled());
    EXPECT_TRUE(tab(0)->IsBright());
    EXPECT_EQ(Find<CSceneNode>(m_pForge, PAGES)->GetChildrenCount(), 6u);

    m_pForge->Show();
    EXPECT_EQ(m_pMain->GetCurPage(), m_pForge);
    TakeSounds();
    ASSERT_TRUE(ClickTab(4));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_EQ(m_pForge->GetCurrentPage(), 4);
    EXPECT_EQ(shown(), "000010");
    EXPECT_TRUE(tab(0)->IsEnabled());
    EXPECT_FALSE(tab(0)->IsBright());
    EXPECT_FALSE(tab(4)->IsEnabled());
    EXPECT_TRUE(tab(4)->IsBright());
    // The current tab is disabled: a click on it does nothing, not even a sound.
    EXPECT_FALSE(ClickTab(4));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> {});
    // A tag that is no page is ignored.
    m_pForge->ShowPage(9);
    EXPECT_EQ(m_pForge->GetCurrentPage(), 4);
}

// The decompose page's automatic choice shows when its OnShow runs: every Show, every
// switch to it while the window is up, never while the window is hidden.
TEST_F(ForgeTest, PagesAreShownAndHiddenOnlyWhileTheWindowIsUp)
{
    CPropEquipment* belt = GiveEquipment(Piece(BELT));
    auto* decompose = Page<CDecomposePage>(CRonglianPanel::PAGE_DECOMPOSE);
    m_pForge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
    m_pForge->ShowPage(CRonglianPanel::PAGE_DECOMPOSE);
    EXPECT_EQ(decompose->GetSlotIcon(0)->GetProp(), nullptr) << "hidden window: no OnShow";

    m_pForge->Show();
    EXPECT_EQ(decompose->GetSlotIcon(0)->GetProp(), belt);
    CPropEquipment* helm = GiveEquipment(Piece(HELM));
    decompose->OnSelected({});
    // Switching away and back while shown runs OnHide, then OnShow again.
    ASSERT_TRUE(ClickTab(1));
    ASSERT_TRUE(ClickTab(0));
    EXPECT_NE(decompose->GetSlotIcon(1)->GetProp(), nullptr);
    EXPECT_TRUE(decompose->GetSlotIcon(0)->GetProp() == helm || decompose->GetSlotIcon(1)->GetProp() == helm);

    // Every Show repeats the current page's choice, also on the window already up.
    decompose->OnSelected({});
    m_pForge->Show();
    EXPECT_NE(decompose->GetSlotIcon(0)->GetProp(), nullptr);
}

TEST_F(ForgeTest, DecomposeChoosesTheLeastValuablePiecesAndPacksThemInSlotOrder)
{
    CPropEquipment* blue = GiveEquipment(Piece(BLUE_SWORD));
    CPropEquipment* green = GiveEquipment(Piece(GREEN_SWORD));
    CPropEquipment* belt = GiveEquipment(Piece(BELT));
    CPropEquipment* purple = GiveEquipment(Piece(SWORD));
    SPiece strengthened = Piece(HELM);
    strengthened.Strengthen = 1;
    CPropEquipment* kept = GiveEquipment(strengthened);
    Open(CRonglianPanel::PAGE_DECOMPOSE);
    m_pForge->Show();
    auto* page = Page<CDecomposePage>(CRonglianPanel::PAGE_DECOMPOSE);
    // Quality first, then level: the belt (1, level 1), the green sword (1, level 10),
    // then blue and purple; the strengthened helm is never a candidate.
    const std::vector<CProp*> expected { belt, green, blue, purple, nullptr, nullptr };
    for (int i = 0; i < CDecomposePage::SLOTS; ++i)
        EXPECT_EQ(page->GetSlotIcon(i)->GetProp(), expected[i]) << i;
    EXPECT_FALSE(CDecomposePage::CanOffer(kept));

    // Slots 0, 2 and 3 go out as entries 0 to 2; the rest are zero.
    page->OnSelected({ belt, nullptr, blue, purple });
    TakeSounds();
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_DECOMPOSE, "Button_7"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/Ronglian.wav" });
    std::string body = Address(belt) + Address(blue) + Address(purple) + std::string(18, '\0');
    ASSERT_EQ(SentBytes(), PackageBytes(21, body));

    // Any answer chooses anew, from what the bag now holds.
    const CReference<CPropEquipment> decomposed(belt);
    Receive<CS2C_Decompose>(CMessageBody(sizeof(CS2C_Decompose)).Put(4, belt->GetPropID()).Put<uint32_t>(12, 7));
    Receive<CS2C_CommonResult>(ResultBody(0));
    EXPECT_FALSE(belt->IsValid());
    EXPECT_EQ(page->GetSlotIcon(0)->GetProp(), green);
    TakeNotices();

    // Nothing to decompose: only the sound.
    page->OnSelected({});
    TakeSounds();
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_DECOMPOSE, "Button_7"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/Ronglian.wav" });
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(ForgeTest, StrengthenChecksLocallySendsAndShowsTheAnswer)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    Open(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = Page<CStrengthenPage>(CRonglianPanel::PAGE_STRENGTHEN);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Image_9:Button_4:Panel_1"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> {}) << "the item slots are silent";
    ASSERT_EQ(Listed(), std::vector<CProp*> { sword });
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    EXPECT_EQ(IconOn(1, "Image_9:Button_4:Panel_1")->GetProp(), sword);
    EXPECT_EQ(Text(1, "Text_3_0"), "100%");
    EXPECT_EQ(Text(1, "Text_3_0_0"), "0%");
    EXPECT_EQ(Text(1, "Image_21:Text_2"), "1000");
    EXPECT_EQ(Text(1, "Image_21_0:Text_2_0"), "10");
    EXPECT_EQ(Material(1, 0)->GetID(), STONE);
    EXPECT_EQ(IconOn(1, "Image_9_0:Button_9:Panel_1_0")->GetID(), SWORD);

    // No stone: the check writes its notice and nothing goes out.
    TakeSounds();
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/Ronglian.wav" });
    EXPECT_EQ(TakeNotices(), "Not enough materials.\n");
    EXPECT_EQ(SentBytes(), "");

    GiveGoods(STONE, 5);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    const std::string body = Address(sword) + std::string("\0\0", 2);
    ASSERT_EQ(SentBytes(), PackageBytes(16, body));

    // The outcome first, then the code: the page reads the new level.
    CSceneNode* anchor = Find<CSceneNode>(page, "Panel_1");
    Receive<CS2C_Strengthen>(CMessageBody(sizeof(CS2C_Strengthen)).Put(4, sword->GetPropID()).Put<uint8_t>(11, 1));
    Receive<CS2C_CommonResult>(ResultBody(0));
    EXPECT_EQ(sword->GetStrengthenLevel(), 1);
    EXPECT_EQ(TakeNotices(), "");
    EXPECT_EQ(Effects(anchor), 0u);
    EXPECT_EQ(Text(1, "Image_21:Text_2"), "2000");
    EXPECT_EQ(Text(1, "Text_3_0"), "95%");
    EXPECT_TRUE(FindChild<CWidget>(PageRoot(1), "Image_20")->GetChildByTag(0)->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(PageRoot(1), "Image_20")->GetChildByTag(1)->IsVisible());

    // A non-zero code: the text and the effect, which ends with its timeline.
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    SentBytes();
    Receive<CS2C_Strengthen>(CMessageBody(sizeof(CS2C_Strengthen)).Put(4, sword->GetPropID()));
    Receive<CS2C_CommonResult>(ResultBody(1));
    EXPECT_EQ(sword->GetStrengthenLevel(), 0);
    EXPECT_EQ(TakeNotices(), "Strengthening failed.\n");
    EXPECT_EQ(Effects(anchor), 1u);
    Frames(120, 1.0f / 60.0f);
    EXPECT_EQ(Effects(anchor), 0u);
    // The trigger was let go: a later code finds no page waiting.
    Receive<CS2C_CommonResult>(ResultBody(1));
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ForgeTest, TheOptionalMaterialSwitchStaysOnAcrossChoices)
{
    SPiece high = Piece(SWORD);
    high.Strengthen = 1; // the next row's chance is 9550
    CPropEquipment* sword = GiveEquipment(high);
    CPropEquipment* helm = GiveEquipment(Piece(HELM));
    Open(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = Page<CStrengthenPage>(CRonglianPanel::PAGE_STRENGTHEN);
    ASSERT_TRUE(ClickSlot(CRonglianPanel::PAGE_STRENGTHEN, "Image_8_0:Button_8:Panel_1"));
    // Switched on without an item: the next piece chosen shows the material.
    page->Select(sword);
    EXPECT_EQ(Text(1, "Text_3_0"), "95%");
    EXPECT_EQ(Text(1, "Text_3_0_0"), "4%") << "(10000 - 9550) / 100 truncates";
    EXPECT_EQ(OptionalIcon(1)->GetID(), 104);
    page->Select(helm);
    EXPECT_EQ(Text(1, "Text_3_0_0"), "0%");
    // Still on: the sword again shows it.
    page->Select(sword);
    EXPECT_EQ(OptionalIcon(1)->GetID(), 104);
    ASSERT_TRUE(ClickSlot(CRonglianPanel::PAGE_STRENGTHEN, "Image_8_0:Button_8:Panel_1"));
    EXPECT_EQ(OptionalIcon(1)->GetID(), 0);
    page->Select(helm);
    page->Select(sword);
    EXPECT_EQ(OptionalIcon(1)->GetID(), 0);

    // The flag goes out in the request.
    GiveGoods(STONE, 5);
    ASSERT_TRUE(ClickSlot(CRonglianPanel::PAGE_STRENGTHEN, "Image_8_0:Button_8:Panel_1"));
    page->Select(sword);
    SentBytes();
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    EXPECT_EQ(SentBytes(), PackageBytes(16, Address(sword) + std::string("\1\0", 2)));
}

TEST_F(ForgeTest, TheCloakViewPricesTheStepByTheCurrentLevel)
{
    Player()->SetCloakLevel(2);
    Player()->SetCloakExp(30);
    Open(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = Page<CStrengthenPage>(CRonglianPanel::PAGE_STRENGTHEN);
    page->SelectCloak();
    EXPECT_TRUE(page->IsCloakView());
    EXPECT_TRUE(FindChild<CWidget>(PageRoot(1), "Image_19")->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(PageRoot(1), "Text_3_0")->IsVisible());
    // Row 2: 200 experience to the next level, two feathers, 4000 money.
    EXPECT_EQ(Text(1, "Image_19:LoadingBar_1:Text_1"), "30/200");
    EXPECT_EQ(Text(1, "Image_21:Text_2"), "4000");
    EXPECT_EQ(Material(1, 0)->GetID(), 106);
    EXPECT_NE(FindChild<CWidget>(IconOn(1, "Image_9:Button_4:Panel_1")->GetNode(), "pifeng1"), nullptr);

    TakeSounds();
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    EXPECT_EQ(TakeNotices(), "Not enough materials.\n");
    GiveGoods(106, 2);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    EXPECT_EQ(SentBytes(), PackageBytes(22, ""));
    Receive<CS2C_StrengthenCloak>("");
    Receive<CS2C_CommonResult>(ResultBody(0));
    EXPECT_EQ(Text(1, "Image_19:LoadingBar_1:Text_1"), "40/200");

    // Choosing an item leaves the cloak view.
    page->Select(nullptr);
    EXPECT_FALSE(page->IsCloakView());
}

// The page that sent waits for its code however the player leaves it: the result text
// and the effect still come, on that page.
TEST_F(ForgeTest, AResultReachesThePageThatSentAfterATabChangeOrTheWindowClosing)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    GiveGoods(STONE, 5);
    Open(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = Page<CStrengthenPage>(CRonglianPanel::PAGE_STRENGTHEN);
    CSceneNode* anchor = Find<CSceneNode>(page, "Panel_1");
    page->Select(sword);

    struct SCase
    {
        const char* name;
        std::function<void()> leave;
    };
    const SCase cases[] = {
        { "turned to the append tab", [this] { ASSERT_TRUE(ClickTab(CRonglianPanel::PAGE_APPEND)); } },
        { "the window behind another full-screen page", [this] { m_pMain->ShowFullScreenPage(nullptr); } },
    };
    for (const SCase& c : cases) {
        m_pForge->Show();
        m_pForge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
        ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7")) << c.name;
        ASSERT_NE(SentBytes(), "") << c.name;
        const std::string price = Text(1, "Image_21:Text_2");
        c.leave();
        Receive<CS2C_Strengthen>(CMessageBody(sizeof(CS2C_Strengthen)).Put(4, sword->GetPropID()).Put<uint8_t>(11, 1));
        Receive<CS2C_CommonResult>(ResultBody(1));
        EXPECT_EQ(TakeNotices(), "Strengthening failed.\n") << c.name;
        EXPECT_EQ(Effects(anchor), 1u) << c.name;
        // Refreshed: the price of the step after the new level, as choosing it again shows.
        const std::string shown = Text(1, "Image_21:Text_2");
        EXPECT_NE(shown, price) << c.name;
        page->Select(sword);
        EXPECT_EQ(shown, Text(1, "Image_21:Text_2")) << c.name;
        Frames(120, 1.0f / 60.0f);
        EXPECT_EQ(Effects(anchor), 0u) << c.name;
        Receive<CS2C_CommonResult>(ResultBody(1));
        EXPECT_EQ(TakeNotices(), "") << c.name << ": one code, one result";
    }
}

// Two requests from two pages before either answer: the code goes to the latest.
TEST_F(ForgeTest, OnlyThePageOfTheLatestRequestTakesTheCode)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    GiveGoods(STONE, 5);
    GiveGoods(102, 1);
    Open(CRonglianPanel::PAGE_STRENGTHEN);
    auto* strengthen = Page<CStrengthenPage>(CRonglianPanel::PAGE_STRENGTHEN);
    auto* append = Page<CAppendPage>(CRonglianPanel::PAGE_APPEND);
    strengthen->Select(sword);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_STRENGTHEN, "Button_7"));
    ASSERT_TRUE(ClickTab(CRonglianPanel::PAGE_APPEND));
    append->Select(sword);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_APPEND, "Button_3"));
    ASSERT_EQ(SentBytes(),
        PackageBytes(16, Address(sword) + std::string("\0\0", 2)) + PackageBytes(17, Address(sword) + std::string("\0\0", 2)));

    Receive<CS2C_CommonResult>(ResultBody(1));
    EXPECT_EQ(TakeNotices(), "Appending failed.\n");
    EXPECT_EQ(Effects(Find<CSceneNode>(append, "Panel_1")), 1u);
    EXPECT_EQ(Effects(Find<CSceneNode>(strengthen, "Panel_1")), 0u);
    Receive<CS2C_CommonResult>(ResultBody(1));
    EXPECT_EQ(TakeNotices(), "") << "the strengthen page waits no more";
}

TEST_F(ForgeTest, AppendShowsTheNextStepAndSends)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    Open(CRonglianPanel::PAGE_APPEND);
    auto* page = Page<CAppendPage>(CRonglianPanel::PAGE_APPEND);
    EXPECT_FALSE(FindChild<CWidget>(PageRoot(2), "Image_9")->IsVisible());
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_APPEND, "Image_4:Button_1:Panel_1"));
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    EXPECT_EQ(IconOn(2, "Image_8:Button_2:Panel_1_0")->GetProp(), sword);
    EXPECT_EQ(Text(2, "Text_3_0"), "90%");
    EXPECT_EQ(Text(2, "Image_13:Text_1"), "2000");
    EXPECT_EQ(Text(2, "Image_15:Text_2"), "20");
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_APPEND, "Button_3"));
    EXPECT_EQ(TakeNotices(), "Not enough materials.\n");
    GiveGoods(102, 1);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_APPEND, "Button_3"));
    ASSERT_EQ(SentBytes(), PackageBytes(17, Address(sword) + std::string("\0\0", 2)));
    Receive<CS2C_Append>(CMessageBody(sizeof(CS2C_Append)).Put(4, sword->GetPropID()).Put<uint8_t>(11, 1));
    Receive<CS2C_CommonResult>(ResultBody(1));
    EXPECT_EQ(sword->GetAppendLevel(), 1);
    EXPECT_EQ(TakeNotices(), "Appending failed.\n");
    EXPECT_EQ(Effects(Find<CSceneNode>(page, "Panel_1")), 1u);
}

TEST_F(ForgeTest, FosterMarksTheValuesTheAnswerChanged)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    Open(CRonglianPanel::PAGE_FOSTER);
    auto* page = Page<CFosterPage>(CRonglianPanel::PAGE_FOSTER);
    page->Select(sword);
    EXPECT_EQ(Text(4, "Image_35:Text_3"), "5000");
    EXPECT_EQ(Material(4, 0)->GetID(), FOSTER_STONE);
    const auto markers = [this] {
        std::string shown;
        for (int i = 0; i < 4; ++i)
            shown += FindChild<CWidget>(PageRoot(4), "Image_39")->GetChildByTag(8 + i)->IsVisible() ? '1' : '0';
        return shown;
    };
    EXPECT_EQ(markers(), "0000");
    // The same piece again compares its values with themselves.
    page->Select(sword);
    EXPECT_EQ(markers(), "0000");

    ASSERT_TRUE(ClickTagged(CRonglianPanel::PAGE_FOSTER, 11));
    EXPECT_EQ(TakeNotices(), "Not enough materials.\n");
    GiveGoods(FOSTER_STONE, 3);
    ASSERT_TRUE(ClickTagged(CRonglianPanel::PAGE_FOSTER, 12));
    ASSERT_EQ(SentBytes(), PackageBytes(18, Address(sword)));
    int before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = sword->GetAddAttr(i);
    Receive<CS2C_Foster>(CMessageBody(sizeof(CS2C_Foster)).Put(4, sword->GetPropID()).Put<uint32_t>(12, 12345));
    Receive<CS2C_CommonResult>(ResultBody(0));
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        const auto* values = FindChild<CSceneNode>(PageRoot(4), "Image_39");
        EXPECT_EQ(static_cast<const CTextLabel*>(values->GetChildByTag(i))->GetString(), std::to_string(before[i]));
        EXPECT_EQ(static_cast<const CTextLabel*>(values->GetChildByTag(4 + i))->GetString(),
            std::to_string(sword->GetAddAttr(i)));
        expected += sword->GetAddAttr(i) != before[i] ? '1' : '0';
    }
    EXPECT_NE(expected, "0000") << "the foster raised at least one value";
    EXPECT_EQ(markers(), expected);
}

TEST_F(ForgeTest, FosterBelowTheFirstVipStepShowsNoPrice)
{
    // The sample's first row is VIP 0: every player has a price; a player without a
    // piece sees none and the confirm does nothing.
    Open(CRonglianPanel::PAGE_FOSTER);
    ASSERT_TRUE(ClickTagged(CRonglianPanel::PAGE_FOSTER, 10));
    EXPECT_EQ(Text(4, "Image_35:Text_3"), "");
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ForgeTest, AdvanceRefusesAChoiceThatCannotBeAdvancedAndSendsFourPositions)
{
    CPropEquipment* belts[4];
    for (CPropEquipment*& belt : belts)
        belt = GiveEquipment(Piece(BELT));
    Open(CRonglianPanel::PAGE_ADVANCE);
    auto* page = Page<CAdvancePage>(CRonglianPanel::PAGE_ADVANCE);
    page->OnSelected({ belts[0], belts[1], belts[2] });
    EXPECT_EQ(TakeNotices(), "Choose four pieces.\n");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->GetSlotIcon(i)->GetProp(), nullptr);
    page->OnSelected({ belts[0], belts[1], belts[2], belts[3] });
    EXPECT_EQ(Text(3, "Image_14:Text_3"), "20000");
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_ADVANCE, "Button_3"));
    CMessageBody body(sizeof(CC2S_Advance));
    for (int i = 0; i < 4; ++i)
        body.Put<uint16_t>(4 + 2 * i, static_cast<uint16_t>(belts[i]->GetPosIndex()));
    ASSERT_EQ(SentBytes(), PackageBytes(19, body));

    // The answer's handler shows the new piece on the page, which registered no trigger.
    CSceneNode* anchor = Find<CSceneNode>(page, "Image_8");
    const size_t children = Effects(anchor);
    Receive<CS2C_Advance>(CMessageBody(sizeof(CS2C_Advance)).Put<uint16_t>(4, static_cast<uint16_t>(belts[0]->GetPosIndex()))
            .Put<uint16_t>(6, static_cast<uint16_t>(belts[1]->GetPosIndex()))
            .Put<uint16_t>(8, static_cast<uint16_t>(belts[2]->GetPosIndex()))
            .Put<uint16_t>(10, static_cast<uint16_t>(belts[3]->GetPosIndex()))
            .Put<uint32_t>(12, 99));
    CProp* made = page->GetResultIcon()->GetProp();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetQuality(), 2);
    TakeNotices();
    EXPECT_EQ(Effects(anchor), children + 1);
    // The spent pieces stay shown; OK then stops without a word.
    EXPECT_NE(page->GetSlotIcon(0)->GetProp(), nullptr);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_ADVANCE, "Button_3"));
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ForgeTest, InheritPricesByKindAndKeepsOneKindTicked)
{
    SPiece source = Piece(SWORD);
    source.Strengthen = 7;
    CPropEquipment* from = GiveEquipment(source);
    CPropEquipment* to = GiveEquipment(Piece(GREEN_SWORD));
    Open(CRonglianPanel::PAGE_INHERIT);
    auto* page = Page<CInheritPage>(CRonglianPanel::PAGE_INHERIT);
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_INHERIT, "Image_4:Button_1:Panel_1"));
    ASSERT_EQ(Listed(), std::vector<CProp*> { from });
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    EXPECT_EQ(Text(5, "Image_12:Text_2"), "") << "one piece: no price yet";
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_INHERIT, "Image_8:Button_2:Panel_1"));
    ASSERT_EQ(Listed(), std::vector<CProp*> { to });
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    // The sample's pair for strengthen levels is (500, 5), times the source's level 7.
    EXPECT_EQ(Text(5, "Image_12:Text_2"), "3500");
    EXPECT_EQ(Text(5, "Image_14:Text_3"), "35");
    ASSERT_TRUE(ClickOn(CRonglianPanel::PAGE_INHERIT, "Button_3"));
    ASSERT_EQ(SentBytes(), PackageBytes(20, Address(to) + Address(from) + std::string("\1\0", 2)));

    // The current kind cannot be unticked; another kind empties both slots.
    auto* box = static_cast<CCheckBox*>(PageRoot(5)->GetChildByTag(0));
    ASSERT_TRUE(Click(box));
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(IconOn(5, "Image_4:Button_1:Panel_1")->GetProp(), from);
    ASSERT_TRUE(ClickTagged(CRonglianPanel::PAGE_INHERIT, 2));
    EXPECT_TRUE(static_cast<CCheckBox*>(PageRoot(5)->GetChildByTag(2))->IsSelected());
    EXPECT_FALSE(box->IsSelected());
    EXPECT_EQ(IconOn(5, "Image_4:Button_1:Panel_1")->GetProp(), nullptr);
    EXPECT_EQ(Text(5, "Image_12:Text_2"), "");

    // The answer empties the slots; a code of 0 plays no effect.
    page->OnSelected({});
    Receive<CS2C_CommonResult>(ResultBody(0));
    EXPECT_EQ(Effects(Find<CSceneNode>(page, "Panel_1")), 0u);
}

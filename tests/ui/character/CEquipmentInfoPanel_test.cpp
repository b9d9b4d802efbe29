// The equipment detail panel: its views, the operation gates, putting on and the
// research countdown.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "data/CDictionary.h"
#include "data/LocalTime.h"
#include "engine/CTextLabel.h"
#include "protocol/GenericMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/ResearchMessages.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoItem.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/ResearchCancelPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Checks the equipment detail panel from both ways of filling it: ShowPropEquipment for a piece
// and its owner, and Refresh for a research end time and its result. Clicks on the operation
// buttons are judged by the notices, sounds and bytes they cause, and Receive plays the server's
// answer where one is needed. Putting on takes two steps, a request and then an answer that
// changes the player, so several tests follow both. The countdown depends on two clocks: Wheel
// drives the panel's timer, while the time left comes from the local time.
const char* const P = "Image_1:Image_36:Image_31:heidi";

constexpr uint16_t PRIEST_SWORD = 10213; // level 10, purple
constexpr uint16_t GREEN_PRIEST_SWORD = 10211; // level 10, green
constexpr uint16_t BLUE_BRONZE_SWORD = 10212; // level 10, blue
constexpr uint16_t COPPER_SWORD = 10203; // level 1, purple
constexpr uint16_t FOX = 401;

} // namespace

class EquipmentInfoPanelTest : public ItemScreenTest
{
protected:
    // The base class must run first, since both panels are built into its scene. The picker is
    // built too, because putting on a worn piece opens it.
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        m_pPicker = new CEquipmentChangePanel(nullptr, m_Scene.Get());
        m_pPanel = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    }

    CWidget* Widget(const std::string& path) const
    {
        return FindChild<CWidget>(m_pPanel->GetNode(), (std::string(P) + ":" + path).c_str());
    }
    // Operation buttons are found by tag, counted from 0. The result is null when no widget has
    // that tag.
    CWidget* Operation(int tag) const
    {
        return dynamic_cast<CWidget*>(Widget("Image_37")->GetChildByTag(tag));
    }
    std::string Label(const std::string& path) const
    {
        return FindChild<CTextLabel>(m_pPanel->GetNode(), (std::string(P) + ":" + path).c_str())->GetString();
    }
    bool Shows() const { return m_pPanel->GetNode()->IsVisible(); }
    // Which of finish, cancel, accelerate and the countdown show.
    std::string ResearchWidgets() const
    {
        // One digit per widget in the order of the paths: finish, cancel, accelerate, then the
        // four parts of the countdown. "0111111" is a research still running, "1000000" one that
        // is over.
        std::string shown;
        for (const char* path : { "Button_5_0", "Button_5", "Image_37:Button_27_3_0", "Image_3", "Text_2",
                 "Text_2_0", "Text_2_0_0" })
            shown += Widget(path)->IsVisible() ? "1" : "0";
        return shown;
    }
    std::string Operations() const
    {
        // One digit per operation tag from 0 up, so "111111" means that all six buttons show.
        std::string shown;
        for (int tag = 0; tag < CEquipmentInfoPanel::OPERATION_BUTTONS; ++tag)
            shown += Operation(tag)->IsVisible() ? "1" : "0";
        return shown;
    }
    CEquipmentChangePanel* m_pPicker = nullptr;
    CEquipmentInfoPanel* m_pPanel = nullptr;
};

TEST_F(EquipmentInfoPanelTest, ShowsAPieceWithItsOperations)
{
    EXPECT_EQ(CEquipmentInfoPanel::Inst(), m_pPanel);
    EXPECT_FALSE(Shows());
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    m_pPanel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(Operations(), "111111");
    EXPECT_EQ(ResearchWidgets(), "0000000");
    EXPECT_EQ(Label("Image_37:Text_116"), "Weapon");
    EXPECT_EQ(IconAt(m_pPanel, DETAIL_ICON)->GetProp(), sword);
    // The first 22 characters are the title line with its line break; the rest of the description
    // is left out of the check.
    EXPECT_EQ(Shown(RichTextIn(m_pPanel, DETAIL_TEXT)).substr(0, 22), "Level 10 Bronze Sword\n");

    // Another player's piece: read only.
    m_pPanel->DisableButton();
    EXPECT_EQ(Operations(), "000000");

    ASSERT_TRUE(Click(FindChild<CWidget>(m_pPanel->GetNode(), "Image_1:Image_36:Button_26")));
    EXPECT_FALSE(Shows());
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

TEST_F(EquipmentInfoPanelTest, OperationsRefuseWhatThePieceDoesNotAllow)
{
    // Tags of the three buttons tested here, as Operation expects them. Putting on is tag 4 in the
    // tests below.
    enum
    {
        DEVOUR = 1,
        REROLL = 2,
        FUSE = 3
    };
    // The numbers after the ID are the two artifact levels. Devouring needs one of them above zero
    // (14/0 and 0/3 pass, 0/0 does not). Rerolling refuses the level 1 sword and the blue one, and
    // accepts the purple one of level 10. Fusing needs exactly one level above zero: 3/0 and 0/1
    // pass, 0/0 is no artifact and 3/2 is already double.
    const struct
    {
        SPiece Item;
        int Button;
        std::string Notices; // empty: the operation's panel opens
    } cases[] = {
        { Piece(PRIEST_SWORD), DEVOUR, Text("This_is_not_Artifact") },
        { Piece(PRIEST_SWORD, 14), DEVOUR, "" },
        { Piece(PRIEST_SWORD, 0, 3), DEVOUR, "" },
        // Opened, and told it is at its highest level.
        { Piece(PRIEST_SWORD, 15), DEVOUR, Text("Artifact_is_max_level") },
        { Piece(COPPER_SWORD), REROLL, Text("AttributeChangeLevel") },
        { Piece(BLUE_BRONZE_SWORD), REROLL, Text("Only_purple_quality_or") },
        { Piece(PRIEST_SWORD), REROLL, "" },
        { Piece(PRIEST_SWORD, 3), FUSE, "" },
        { Piece(PRIEST_SWORD, 0, 1), FUSE, "" },
        { Piece(PRIEST_SWORD, 3, 2), FUSE, Text("Artifact_has_been_double_attribute") },
        { Piece(PRIEST_SWORD), FUSE, Text("This_is_not_Artifact") },
    };
    for (const auto& c : cases) {
        // Each case shows a new piece of its own, so nothing carries over from the piece before.
        m_pPanel->ShowPropEquipment(GiveEquipment(c.Item), CEquipmentInfoPanel::OWNER_PLAYER);
        ASSERT_TRUE(Click(Operation(c.Button)));
        EXPECT_EQ(TakeNotices(), c.Notices)
            << c.Button << " " << int(c.Item.LV1) << "/" << int(c.Item.LV2) << " " << c.Item.ID;
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" }) << c.Button;
    }
    // Neither a refusal nor an opened operation sends anything to the server.
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(EquipmentInfoPanelTest, PuttingOnIsAnsweredByThatPiecePutOn)
{
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    // Taken before the request, so that the rise in combat power can be tied to the server's
    // answer.
    const unsigned int before = Player()->GetZhanli();
    m_pPanel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    ASSERT_TRUE(Click(Operation(4)));
    CC2S_Equip expected;
    expected.m_nPos = static_cast<unsigned short>(sword->GetPosIndex());
    expected.m_nOwner = 0xFFFF;
    EXPECT_EQ(SentBytes(), Bytes(expected));
    // The panel closes as soon as the request is sent, without waiting for the answer.
    EXPECT_FALSE(Shows());

    // The idle battle's pickings arrive first: they answer nothing.
    GiveGoods(101, 3);
    // Another sword for the same slot arrives while the answer is pending. It must not be taken
    // for the piece that was asked for.
    GiveEquipment(Piece(GREEN_PRIEST_SWORD));
    EXPECT_EQ(TakeNotices(), "");

    // The answer repeats the request: the piece's position at byte 4 and the owner at byte 6, both
    // 16 bits wide.
    Receive<CS2C_Equip>(
        CMessageBody(sizeof(CS2C_Equip)).Put<uint16_t>(4, expected.m_nPos).Put<uint16_t>(6, 0xFFFF));
    // The notice, then the player's attribute changes.
    EXPECT_EQ(TakeNotices().rfind(Text("Success_zhuangbei"), 0), 0u);
    EXPECT_TRUE(sword->IsEquipped());
    EXPECT_GT(Player()->GetZhanli(), before);

    // Answered once: changing the piece again tells nothing of it.
    Player()->UnEquip(sword, nullptr);
    Player()->Equip(sword, nullptr);
    EXPECT_EQ(TakeNotices().find(Text("Success_zhuangbei")), std::string::npos);
}

TEST_F(EquipmentInfoPanelTest, ARefusedPutOnShowsTheServersReasonOnly)
{
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    m_pPanel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    ASSERT_TRUE(Click(Operation(4)));
    // Empties the record of sent bytes; the request itself is checked in the test above.
    SentBytes();
    // The server gives its reason as the ID of a dictionary entry, and the panel's user sees that
    // entry's text.
    const auto reason = static_cast<uint16_t>(CDictionary::Inst().GetItemByKey("level_not_enough")->ID);
    // Byte 4 names the message that was refused, here the equip request, and byte 8 holds the
    // reason.
    Receive<CS2C_ResponseMsg>(CMessageBody(sizeof(CS2C_ResponseMsg))
                                  .Put<uint16_t>(4, CC2S_Equip::GetTypeID())
                                  .Put<uint8_t>(6, 0)
                                  .Put<uint16_t>(8, reason));
    // Compared as a whole, so a success notice next to the reason would fail the test.
    EXPECT_EQ(TakeNotices(), Text("level_not_enough"));
    EXPECT_FALSE(sword->IsEquipped());
}

TEST_F(EquipmentInfoPanelTest, APetsPieceIsPutOnForThatPet)
{
    CReference<CProp> fox(CPropTemplate::GetTemplateByID(FOX)->CreateProp());
    ASSERT_TRUE(Player()->PickUpProp(fox, false));
    // Read only after the pick-up, since the position comes from the pet's place in the player's
    // inventory.
    const auto petPos = static_cast<uint16_t>(fox->GetPosIndex());
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    m_pPanel->ShowPropEquipment(sword, petPos);
    ASSERT_TRUE(Click(Operation(4)));
    CC2S_Equip expected;
    expected.m_nPos = static_cast<unsigned short>(sword->GetPosIndex());
    expected.m_nOwner = petPos;
    EXPECT_EQ(SentBytes(), Bytes(expected));
    Receive<CS2C_Equip>(
        CMessageBody(sizeof(CS2C_Equip)).Put<uint16_t>(4, expected.m_nPos).Put<uint16_t>(6, petPos));
    // Only the success notice is expected: the player's own attributes do not change when a pet
    // puts something on.
    EXPECT_EQ(TakeNotices(), Text("Success_zhuangbei"));
    EXPECT_EQ(static_cast<CPropPet*>(fox.GetPtr())->GetAllEquipments()[0].GetPtr(), sword);
}

TEST_F(EquipmentInfoPanelTest, PuttingOnAWornPieceOpensThePickerForItsSlotAndWearer)
{
    CPropEquipment* sword = GiveEquipment(Piece(PRIEST_SWORD));
    // Put on directly, without the panel, so no request is pending. The notices this causes are
    // dropped below.
    ASSERT_TRUE(Player()->Equip(sword, nullptr));
    TakeNotices();
    m_pPanel->ShowPropEquipment(sword, CEquipmentInfoPanel::OWNER_PLAYER);
    ASSERT_TRUE(Click(Operation(4)));
    // For a worn piece the same button asks nothing of the server; it closes the panel and opens
    // the picker in equip mode.
    EXPECT_EQ(SentBytes(), "");
    EXPECT_FALSE(Shows());
    EXPECT_TRUE(m_pPicker->GetNode()->IsVisible());
    // The worn piece in the box: the weapon slot of the player.
    EXPECT_EQ(PickerCurrentRow(m_pPicker)->GetProp(), sword);
}

TEST_F(EquipmentInfoPanelTest, TheResearchCountsDownWhileHidden)
{
    CReference<CProp> result(ReadPiece(Piece(PRIEST_SWORD, 2)).GetPtr());
    // An ordinary piece is shown first, so the checks below also prove that Refresh replaces its
    // icon and hides its operations.
    m_pPanel->ShowPropEquipment(GiveEquipment(Piece(COPPER_SWORD)), CEquipmentInfoPanel::OWNER_PLAYER);
    // 3723500 ms are 1 hour, 2 minutes and 3.5 seconds. The spare half second keeps the label at 3
    // seconds while the test itself takes a little time.
    m_pPanel->Refresh(GetLocalTime() + 3723500, result);
    EXPECT_EQ(Operations(), "000000");
    EXPECT_EQ(ResearchWidgets(), "0111111");
    EXPECT_EQ(IconAt(m_pPanel, DETAIL_ICON)->GetProp(), result.GetPtr());
    // The template view of the result: its first artifact level, no combat power.
    const std::string shown = Shown(RichTextIn(m_pPanel, DETAIL_TEXT));
    EXPECT_NE(shown.find("Artifact level 2"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Combat power"), std::string::npos) << shown;

    // One step of the timer is enough to have the labels written.
    Wheel(1);
    EXPECT_EQ(Label("Text_2") + ":" + Label("Text_2_0") + ":" + Label("Text_2_0_0"), "1:2:3");

    // Hidden, it still ticks every second.
    ASSERT_TRUE(Click(FindChild<CWidget>(m_pPanel->GetNode(), "Image_1:Image_36:Button_26")));
    // The hour stays 1 throughout, so the label is emptied to make the next write visible.
    FindChild<CTextLabel>(m_pPanel->GetNode(), (std::string(P) + ":Text_2").c_str())->SetString("");
    // The last update came at the step above, so after 999 ms nothing may be written yet; one more
    // completes the second.
    Wheel(999);
    EXPECT_EQ(Label("Text_2"), "");
    Wheel(1);
    EXPECT_EQ(Label("Text_2"), "1");
}

TEST_F(EquipmentInfoPanelTest, AResearchAtItsEndOffersToTakeTheResult)
{
    CReference<CProp> result(ReadPiece(Piece(PRIEST_SWORD)).GetPtr());
    // An end time equal to the present already counts as over, so the finish button shows at once
    // without a countdown.
    m_pPanel->Refresh(GetLocalTime(), result);
    EXPECT_EQ(ResearchWidgets(), "1000000");

    // One that ends while it counts.
    m_pPanel->Refresh(GetLocalTime() + 20, nullptr);
    EXPECT_EQ(ResearchWidgets(), "0111111");
    // Passing null as the result keeps the one given before.
    EXPECT_EQ(IconAt(m_pPanel, DETAIL_ICON)->GetProp(), result.GetPtr());
    // Wheel moves only the timer, so real time has to pass the 20 ms end before the next step can
    // find the research over.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Wheel(1);
    EXPECT_EQ(ResearchWidgets(), "1000000");
    // Two more seconds of timer must not bring the countdown back.
    Wheel(2000);
    EXPECT_EQ(ResearchWidgets(), "1000000");
}

TEST_F(EquipmentInfoPanelTest, ResearchButtonsSendTheirOperation)
{
    new ResearchCancelPage(nullptr, m_Scene.Get());
    m_pPanel->Refresh(GetLocalTime() + 60000, ReadPiece(Piece(PRIEST_SWORD)).GetPtr());
    // No piece was shown before Refresh in this test, so the panel is made visible by hand to take
    // the clicks.
    m_pPanel->GetNode()->SetVisible(true);
    CC2S_ResearchOperation accelerate;
    accelerate.m_nOperation = 3;
    ASSERT_TRUE(Click(Widget("Image_37:Button_27_3_0")));
    EXPECT_EQ(SentBytes(), Bytes(accelerate));
    ASSERT_TRUE(Click(Widget("Button_5")));
    // Cancelling only opens the confirmation page; nothing is sent at this click.
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(ResearchCancelPage::Inst()->IsVisible());
    // The confirmation lies over the panel until closed.
    ResearchCancelPage::Inst()->SetVisible(false);

    // Moves the end to the present and keeps the result, which swaps the running controls for the
    // finish button.
    m_pPanel->Refresh(GetLocalTime(), nullptr);
    CC2S_ResearchOperation finish;
    finish.m_nOperation = 1;
    ASSERT_TRUE(Click(Widget("Button_5_0")));
    EXPECT_EQ(SentBytes(), Bytes(finish));

    // The result needs a free slot in the equipment bag.
    CInventory* bag = Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // Fills the bag to its last slot, whatever its size, so that the result has no place to go.
    while (bag->GetUseSize() < bag->GetSize())
        GiveEquipment(Piece(COPPER_SWORD));
    ASSERT_TRUE(Click(Widget("Button_5_0")));
    // The full bag is noticed before sending: the same button that sent the finish message above
    // now gives only a notice.
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), Text("The_package_is_full"));
}

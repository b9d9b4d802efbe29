// The item detail dialog: what it offers per kind of item, and the use requests.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "protocol/ItemMessages.h"
#include "ui/character/CPropInfoDialog.h"

#include <gtest/gtest.h>

namespace {

// Leads from the dialog's node to the row of buttons; Button() adds the last step, giving for
// example "Image_1:Image_17:Image_4:Button_2". Button_3 hangs one level higher, so it can't be
// reached through this prefix.
const char* const BUTTONS = "Image_1:Image_17:Image_4";

constexpr unsigned short STONE = 101;
constexpr unsigned short NEWCOMER_BOX = 801;
// Taken from the dialog's own constant, so the test item stays the one the dialog treats as a
// fragment if that id changes.
constexpr unsigned short FRAGMENT = CPropInfoDialog::ARTIFACT_FRAGMENT_ID;
constexpr unsigned short FOX = 401;

} // namespace

class PropInfoDialogTest : public ItemScreenTest
{
protected:
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        m_pDialog = new CPropInfoDialog(nullptr, m_Scene.Get());
    }

    CWidget* Button(const char* name) const
    {
        // The joined path is a temporary that lives until the call ends, long enough for the
        // lookup.
        return FindChild<CWidget>(m_pDialog->GetNode(), (std::string(BUTTONS) + ":" + name).c_str());
    }
    CWidget* OK() const { return Button("Button_2"); }
    CWidget* Use() const { return Button("Button_2_0"); }
    bool Shows() const { return m_pDialog->GetNode()->IsVisible(); }
    CProp* IconItem() const { return IconAt(m_pDialog, DIALOG_ICON)->GetProp(); }

    CPropInfoDialog* m_pDialog = nullptr;
};

TEST_F(PropInfoDialogTest, HiddenUntilShownThenOffersUseOnlyForGiftBoxesAndFragments)
{
    EXPECT_EQ(CPropInfoDialog::Inst(), m_pDialog);
    EXPECT_FALSE(Shows());
    // Held here for the whole test, because the pet goes into no bag and the cases below keep only
    // raw pointers.
    CReference<CProp> fox(CPropTemplate::GetTemplateByID(FOX)->CreateProp());
    const struct
    {
        CProp* Item;
        bool Usable;
        const char* Text;
    } cases[] = {
        { GiveGoods(STONE, 5), false, "Strengthen Stone \nRaises the strengthen level of equipment. \n" },
        { GiveGoods(NEWCOMER_BOX, 1), true, "Newcomer Box \nGifts for a new adventurer. \n" },
        { GiveGoods(FRAGMENT, 3), true, "Artifact Fragment \nTen of them make one artifact. \n" },
        // A pet is no goods: its icon, but no description.
        { fox, false, "" },
    };
    for (const auto& c : cases) {
        // Hidden again each round, so that Shows() proves this ShowProp() opened the dialog and
        // not an earlier one.
        m_pDialog->GetNode()->SetVisible(false);
        m_pDialog->ShowProp(c.Item);
        EXPECT_TRUE(Shows());
        EXPECT_EQ(m_pDialog->GetProp(), c.Item);
        // The two buttons exclude each other: a usable item shows Use in place of OK.
        EXPECT_EQ(OK()->IsVisible(), !c.Usable) << c.Text;
        EXPECT_EQ(Use()->IsVisible(), c.Usable) << c.Text;
        EXPECT_EQ(Shown(RichTextIn(m_pDialog, DIALOG_TEXT)), c.Text);
        EXPECT_EQ(IconItem(), c.Item) << c.Text;
    }
}

TEST_F(PropInfoDialogTest, NoItemClearsIconAndDescription)
{
    // A stone is shown first, so that the null item has an icon and a text to clear.
    m_pDialog->ShowProp(GiveGoods(STONE, 1));
    static_cast<CPropInfo*>(m_pDialog)->ShowProp(nullptr);
    EXPECT_EQ(m_pDialog->GetProp(), nullptr);
    EXPECT_EQ(IconItem(), nullptr);
    EXPECT_EQ(Shown(RichTextIn(m_pDialog, DIALOG_TEXT)), "");
}

TEST_F(PropInfoDialogTest, EveryButtonButUseClosesWithTheClickSound)
{
    for (const char* path : { "Image_1:Image_17:Image_4:Button_2", "Image_1:Image_17:Image_4:Button_1",
             "Image_1:Image_17:Button_3" }) {
        // Each click closes the dialog, so every round opens it anew.
        m_pDialog->ShowProp(GiveGoods(STONE, 1));
        TakeSounds();
        ASSERT_TRUE(Click(FindChild<CWidget>(m_pDialog->GetNode(), path))) << path;
        EXPECT_FALSE(Shows()) << path;
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" }) << path;
    }
    // Checked once after the loop, this covers all three clicks: closing sends no request.
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(PropInfoDialogTest, AGiftBoxIsOpenedOnTheServer)
{
    // Two boxes, so that the count of 1 at the end shows the answer used up one box and not the
    // stack.
    CProp* box = GiveGoods(NEWCOMER_BOX, 2);
    m_pDialog->ShowProp(box);
    ASSERT_TRUE(Click(Use()));
    CC2S_OpenGiftBox expected;
    // The request names the box by its slot, not by its id, and the answer below carries the same
    // slot back.
    expected.m_nPos = static_cast<unsigned short>(box->GetPosIndex());
    EXPECT_EQ(SentBytes(), Bytes(expected));
    // Reading takes the bytes out, so a second read finds nothing.
    EXPECT_EQ(SentBytes().size(), 0u);
    // The dialog closes on sending, without waiting for the answer.
    EXPECT_FALSE(Shows());

    // The answer opens one box with the server's seed.
    Receive<CS2C_OpenGiftBox>(
        CMessageBody(sizeof(CS2C_OpenGiftBox)).Put<uint32_t>(4, 77).Put<uint16_t>(8, expected.m_nPos));
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, NEWCOMER_BOX), 1);
}

TEST_F(PropInfoDialogTest, FragmentsComposeOnlyTenOrMore)
{
    // One short of the ten needed: the click gives a notice, sends nothing and leaves the dialog
    // open.
    CProp* fragments = GiveGoods(FRAGMENT, 9);
    m_pDialog->ShowProp(fragments);
    ASSERT_TRUE(Click(Use()));
    EXPECT_EQ(TakeNotices(), "You do not have enough of this item.\n");
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(Shows());

    // The tenth joins the stack already shown (9 + 1 = 10), so the same pointer and the open
    // dialog serve for the second click, which must go by the count at that moment.
    GiveGoods(FRAGMENT, 1);
    ASSERT_EQ(fragments->GetStackCount(), 10u);
    ASSERT_TRUE(Click(Use()));
    CC2S_ComposeArtifact expected;
    expected.m_nPos = static_cast<unsigned short>(fragments->GetPosIndex());
    EXPECT_EQ(SentBytes(), Bytes(expected));
    EXPECT_EQ(TakeNotices(), "");
    EXPECT_FALSE(Shows());

    // The answer turns the ten into a piece of about the player's level.
    Receive<CS2C_ComposeArtifact>(
        CMessageBody(sizeof(CS2C_ComposeArtifact)).Put<uint16_t>(4, expected.m_nPos).Put<uint32_t>(8, 5));
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, FRAGMENT), 0);
    // No equipment was given before, so the new piece is looked for in the first slot.
    CProp* piece = Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetQuality(), 5);
    EXPECT_EQ(piece->GetLevel(), 20);
}

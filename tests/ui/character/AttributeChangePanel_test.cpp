// The attribute re-roll panel: what it shows, the lock boxes, the two prices and the
// answer's new split.
#include "ui/character/ItemScreenTest.h"

#include "uikit/CPropIcon.h"
#include "engine/CCheckBox.h"
#include "engine/CTextLabel.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/AttributeChangePanel.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks the re-roll panel by its labels and lock boxes and by the bytes its two buttons send. The
// fixture turns the four boxes, the four values and the wallet line into short strings, so one
// comparison covers a whole row of widgets. A test shows a sword, locks boxes, presses the money
// or diamond button and compares the request with RerollRequest. Feeding that request back as the
// answer makes the model re-roll the piece, after which the panel and the detail text must agree
// with it.
const char* const VALUES = "Image_1:Image_34:Image_29:Image_26:mofazhen:touming";
const char* const PRICES = "Image_1:Image_34:Image_29:Image_26:mofazhen:caise";
const char* const FOR_MONEY = "Image_1:Image_34:Image_29:Button_7";
const char* const FOR_DIAMONDS = "Image_1:Image_34:Image_29:Button_9";
constexpr int REROLL_BUTTON = 2; // its tag on the detail panel
constexpr uint16_t SWORD = 10213; // a Priest's, level 10, quality 3

// A sword with these rolled values and one fostered point on the first.
SPiece Sword(std::array<int32_t, 4> rolled)
{
    SPiece p;
    p.ID = SWORD;
    for (int i = 0; i < 4; ++i)
        p.Rolled[i] = rolled[i];
    // The fostered point adds to the rolled value, so a first roll of 5 is shown as 6.
    p.Foster[0] = 1;
    return p;
}

// The four locks take one byte each from offset 10, and the mode is a 32-bit number at 16: 1 pays
// with money, 2 with diamonds. Locks { 0, 1, 0, 1 } set the bytes at 11 and 13.
std::string RerollRequest(const CProp* item, std::array<uint8_t, 4> locks, uint32_t mode)
{
    CMessageBody body(sizeof(CC2S_AttributeChange));
    body.Put<uint8_t>(6, PLAYER_INVENTORY_EQUIPMENT)
        .Put<uint16_t>(8, static_cast<uint16_t>(item->GetPosIndex()));
    for (int k = 0; k < 4; ++k)
        body.Put<uint8_t>(10 + k, locks[k]);
    return PackageBytes(34, body.Put<uint32_t>(16, mode));
}

} // namespace

class AttributeChangePanelTest : public OperationPanelTest<AttributeChangePanel>
{
protected:
    // The tags under this node are 0 to 3 for the lock boxes, 4 to 7 for the values beside them, 8
    // for the piece's name and 9 for its combat power.
    CSceneNode* Tagged(int tag) const { return Find<CSceneNode>(m_pPanel, VALUES)->GetChildByTag(tag); }
    CCheckBox* Box(int k) const { return dynamic_cast<CCheckBox*>(Tagged(k)); }
    std::string TaggedText(int tag) const
    {
        // A missing label reads as an empty text, so the comparison fails with a message instead
        // of the test crashing.
        auto* label = dynamic_cast<CTextLabel*>(Tagged(tag));
        return label ? label->GetString() : "";
    }
    std::string Values() const
    {
        return TaggedText(4) + " " + TaggedText(5) + " " + TaggedText(6) + " " + TaggedText(7);
    }
    // Each box: 'x' locked, 'o' free to lock, '-' disabled and dimmed.
    std::string Boxes() const
    {
        std::string shown;
        for (int k = 0; k < 4; ++k) {
            const CCheckBox* box = Box(k);
            EXPECT_EQ(box->IsEnabled(), box->IsBright()) << k;
            // Selected is tested first, so a locked box shows 'x' whether or not it is enabled.
            shown += box->IsSelected() ? 'x' : box->IsEnabled() ? 'o' : '-';
        }
        return shown;
    }
    // Money, diamonds and the two prices.
    std::string Wallet() const
    {
        const std::string p = std::string(PRICES) + ":";
        return Label(p + "Text_26_0_0_0:Text_26_0_0_1") + " " + Label(p + "Text_26_0_0_0_0:Text_27") + " "
            + Label(p + "Text_26_0_0") + " " + Label(p + "Text_26_0_0_1");
    }
};

TEST_F(AttributeChangePanelTest, ShowsThePieceTheWalletAndThePrices)
{
    SignIn(PlayerBlock().Work(2).Level(20).Money(12345).Diamonds(77));
    CPropEquipment* sword = GiveEquipment(Sword({ 5, 0, 7, 3 }));
    ASSERT_TRUE(OpenFromDetail(sword, REROLL_BUTTON));
    EXPECT_EQ(AttributeChangePanel::Inst(), m_pPanel);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(IconAt(m_pPanel, REROLL_ICON)->GetProp(), sword);
    EXPECT_EQ(Values(), "6 0 7 3");
    // The second value is 0, so its box cannot be locked; the other three are free.
    EXPECT_EQ(Boxes(), "o-oo");
    EXPECT_EQ(Wallet(), "12345 77 5000 50");
    EXPECT_EQ(TaggedText(8), "Bronze Sword");
    EXPECT_EQ(TaggedText(9), std::to_string(sword->CalcZhanli()));

    // Who may wear it, by its profession.
    const struct
    {
        uint16_t ID;
        const char* Shown;
    } cases[] = { { SWORD, "Priests only" }, { 10113, "Mages only" }, { 16003, "Every profession" } };
    for (const auto& c : cases) {
        SPiece piece = Sword({ 1, 1, 1, 1 });
        piece.ID = c.ID;
        // Each piece replaces the one shown before, so the profession label must be written anew
        // on every call.
        m_pPanel->ShowPropEquipment(GiveEquipment(piece));
        EXPECT_EQ(Label(std::string(VALUES) + ":Text_28_1"), c.Shown) << c.ID;
    }
}

TEST_F(AttributeChangePanelTest, AtMostTwoLocksAndNoneOnAZeroValue)
{
    m_pPanel->ShowPropEquipment(GiveEquipment(Sword({ 5, 0, 7, 3 })));
    TakeSounds();
    ASSERT_TRUE(Click(Box(0)));
    EXPECT_EQ(Boxes(), "x-oo");
    ASSERT_TRUE(Click(Box(2)));
    EXPECT_EQ(Boxes(), "x-x-");
    // Two locks are set by now, so the fourth box is disabled although its value is 3. The click
    // does not go through and makes no sound, which is why two sounds are expected for three
    // clicks.
    EXPECT_FALSE(Click(Box(3)));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>(2, "music/AllButton.wav")));

    // One unlocked: every box with a value is free again.
    ASSERT_TRUE(Click(Box(2)));
    // The second box stays disabled here, because its value of 0 bars it whatever the number of
    // locks.
    EXPECT_EQ(Boxes(), "x-oo");
    ASSERT_TRUE(Click(Box(3)));
    EXPECT_EQ(Boxes(), "x--x");

    // The limit holds when the panel shows the piece again after a change.
    Player()->FireProp(IconAt(m_pPanel, REROLL_ICON)->GetProp(), PROP_CHANGE_CHANGED, PROP_SOURCE_OTHER);
    EXPECT_EQ(Boxes(), "x--x");
    EXPECT_FALSE(Click(Box(2)));
}

TEST_F(AttributeChangePanelTest, EachReRollNeedsItsPriceAndTheMoneyOneKeepsNoLock)
{
    // Each button is tried one short of its price and then at exactly the price. The rows that are
    // sent hold none of the other currency, so neither button may ask for both.
    const struct
    {
        uint32_t Money;
        uint32_t Diamonds;
        const char* Button;
        const char* Refusal; // null: sent
    } cases[] = {
        { 4999, 50, FOR_MONEY, "general_info_lack_coin" },
        { 5000, 0, FOR_MONEY, nullptr },
        { 5000, 49, FOR_DIAMONDS, "general_info_lack_dimond" },
        { 0, 50, FOR_DIAMONDS, nullptr },
    };
    for (const auto& c : cases) {
        SignIn(PlayerBlock().Work(2).Level(20).Money(c.Money).Diamonds(c.Diamonds));
        // No value is 0, so any of the four boxes can be locked.
        CPropEquipment* sword = GiveEquipment(Sword({ 5, 4, 7, 3 }));
        // Showing a piece must also clear the locks of the pass before. Otherwise the two clicks
        // below would unlock those boxes instead of locking them.
        m_pPanel->ShowPropEquipment(sword);
        ASSERT_TRUE(Click(Box(1)));
        ASSERT_TRUE(Click(Box(3)));
        TakeSounds();
        ASSERT_TRUE(ClickPanel(c.Button));
        EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
        EXPECT_EQ(TakeNotices(), c.Refusal ? Text(c.Refusal) : "") << c.Money << " " << c.Diamonds;
        const bool forDiamonds = std::string(c.Button) == FOR_DIAMONDS;
        // The money re-roll sends four zeros even though two boxes are locked; only the diamond
        // one passes the locks on.
        const std::string request
            = forDiamonds ? RerollRequest(sword, { 0, 1, 0, 1 }, 2) : RerollRequest(sword, { 0, 0, 0, 0 }, 1);
        EXPECT_EQ(SentBytes(), c.Refusal ? "" : request) << c.Money << " " << c.Diamonds;
        // The boxes keep their locks after either button, sent or refused, even though the money
        // request left them out.
        EXPECT_EQ(Boxes(), "-x-x");
    }
}

TEST_F(AttributeChangePanelTest, TheAnswerShowsTheNewSplitAndKeepsTheLocks)
{
    SignIn(PlayerBlock().Work(2).Level(20).Money(100000).Diamonds(60));
    CPropEquipment* sword = GiveEquipment(Sword({ 5, 4, 7, 3 }));
    ASSERT_TRUE(OpenFromDetail(sword, REROLL_BUTTON));
    ASSERT_TRUE(Click(Box(0)));
    ASSERT_TRUE(ClickPanel(FOR_DIAMONDS));
    // Kept in a string because reading the sent bytes empties them, and the answer below is made
    // from the same bytes.
    const std::string request = SentBytes();
    ASSERT_EQ(request, RerollRequest(sword, { 1, 0, 0, 0 }, 2));

    // The answer has the layout of the request's body, so cutting the four leading package bytes
    // is enough to turn one into the other.
    Receive<CS2C_AttributeChange>(request.substr(4));
    // The locked value stays; the three others keep their sum.
    EXPECT_EQ(sword->GetAddAttr(0), 6);
    // The rolls 4, 7 and 3 add up to 14. Only the sum is checked, since the new split is not
    // fixed.
    EXPECT_EQ(sword->GetAddAttr(1) + sword->GetAddAttr(2) + sword->GetAddAttr(3), 14);
    EXPECT_EQ(Values(),
        "6 " + std::to_string(sword->GetAddAttr(1)) + " " + std::to_string(sword->GetAddAttr(2)) + " "
            + std::to_string(sword->GetAddAttr(3)));
    // The diamonds fall from 60 to 10 with the answer, and the money is untouched.
    EXPECT_EQ(Wallet(), "100000 10 5000 50");
    // Only the locked box is certain: whether the others are free depends on the values they were
    // given.
    EXPECT_EQ(Boxes().substr(0, 1), "x");
    // The detail panel follows the change too, here with the second of the four values.
    EXPECT_NE(
        Shown(RichTextIn(m_pDetail, DETAIL_TEXT)).find("Agility +" + std::to_string(sword->GetAddAttr(1))),
        std::string::npos);

    // Closed, it shows the next change no more; opened again, with no lock.
    ASSERT_TRUE(ClickPanel("Image_1:Image_34:Button_10"));
    EXPECT_FALSE(Shows());
    // An answer to a money re-roll with no locks. The player pays 5000, but the hidden panel still
    // shows the old 100000.
    Receive<CS2C_AttributeChange>(RerollRequest(sword, { 0, 0, 0, 0 }, 1).substr(4));
    EXPECT_EQ(Wallet(), "100000 10 5000 50");
    m_pPanel->ShowPropEquipment(sword);
    // Showing the piece again reads the wallet afresh: 100000 less 5000 is 95000.
    EXPECT_EQ(Wallet(), "95000 10 5000 50");
    EXPECT_EQ(Boxes(), "oooo");
    ASSERT_TRUE(ClickPanel(FOR_MONEY));
    EXPECT_EQ(SentBytes(), RerollRequest(sword, { 0, 0, 0, 0 }, 1));
}

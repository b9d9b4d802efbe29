// The pet page's panels: training with its proposal kept or dropped, and release.
#include "PetsFixture.h"

#include "uikit/CPropIcon.h"
#include "engine/CCheckBox.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CSeededDraws.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/PetMessages.h"
#include "support/RecordBytes.h"
#include "ui/character/CPropSelectPanel.h"
#include "ui/pets/CPetAdvance.h"
#include "ui/pets/CPetAdvanceBookPanel.h"
#include "ui/pets/CPetAuraPanel.h"
#include "ui/pets/CPetFangSheng.h"
#include "ui/pets/CPetFoster.h"
#include "ui/pets/CPetPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// These tests open the pet page's panels through its own buttons, tap inside them, and compare the
// request bytes, the labels and the pet. Server answers are fed in by hand, so what a click
// changes at once can be told from what waits for the answer. PetPanelsTest supplies one pet and
// an open page, and the advance and aura fixtures build their extra panels on top of it. Training
// results are random but follow from a seed, so the tests first search for a seed with the outcome
// they want. A training button has to be clicked before its result is delivered.
const char* const BASE = "Image_1:Image_24:Image_19";

} // namespace

// Common ground for all the panels: a player with money to spend, one pet and a page already shown
// with that pet as the current one. The training panel is not built here but looked up inside the
// page, which brings it along. The helpers read single widgets of that panel by attribute index, 0
// to 3, and replay training on throwaway pets to find useful seeds.
class PetPanelsTest : public PetsFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Level(20).Money(100000); }

    void SetUp() override
    {
        PetsFixture::SetUp();
        AddTexts({ { "general_info_lack_coin", "Not enough money." },
            { "general_info_lack_dimond", "Not enough diamonds." },
            { "general_info_lack_VIP", "Your VIP level is too low." } });
        // The pet comes before the page, so the page has a current pet as soon as it is shown.
        m_pPet = GivePet(1);
        m_pPetPage = new CPetPage(nullptr, m_Scene.Get());
        m_pPetPage->SetVisible(false);
        m_pPetPage->SetVisible(true);
        m_pFoster = FrameOf<CPetFoster>(Find(m_pPetPage, "chongwuxunlian"));
    }

    // Column 0 holds the values the pet has now, and any other number means the values after
    // training.
    std::string Column(int column, int i) const
    {
        return LabelText(m_pFoster,
            (std::string(BASE) + ":jinhuaheidi:" + (column == 0 ? "dangqian:dangqian_" : "peiyanghou:xin_")
                + std::to_string(i))
                .c_str());
    }
    CTextLabel* NewLabel(int i) const
    {
        return Find<CTextLabel>(
            m_pFoster, (std::string(BASE) + ":jinhuaheidi:peiyanghou:xin_" + std::to_string(i)).c_str());
    }
    CWidget* Mark(int i) const
    {
        return Find<CWidget>(
            m_pFoster, (std::string(BASE) + ":jinhuaheidi:peiyanghou:jiantou_" + std::to_string(i)).c_str());
    }
    // True only while the keep and drop buttons have replaced the training buttons. False can also
    // mean that both groups are hidden, so a test that needs the training buttons back must check
    // Panel_2 itself.
    bool Deciding() const
    {
        return Find<CWidget>(m_pFoster, (std::string(BASE) + ":Panel_1").c_str())->IsVisible()
            && !Find<CWidget>(m_pFoster, (std::string(BASE) + ":Panel_2").c_str())->IsVisible();
    }
    // The first seed whose training of kind 0 proposes changes that `wanted` accepts, as
    // the model replays it on a fresh pet; 0 and a failure for none.
    template <class F> static uint32_t SeedProposing(F wanted)
    {
        for (uint32_t seed = 1; seed < 5000; ++seed) {
            // A new pet for each seed, since the result has to hold for a pet that has never been
            // trained. The pointer below is good only as long as this reference.
            CReference<CProp> scratch(CPropTemplate::GetTemplateByID(401)->CreateProp());
            auto* pet = static_cast<CPropPet*>(scratch.GetPtr());
            {
                // The seeded draws last for this inner block only, so just the training runs on
                // them.
                CSeededDraws seeded(seed);
                pet->Foster(Player(), 0);
            }
            // Foster is given the real player, so any price is paid from the test's own account.
            // The top-up after each try keeps a long search from running out, and it also means
            // the balance is not 100000 after a search.
            Player()->ModifyMoney(10000);
            if (wanted(*pet))
                return seed;
        }
        // A fatal assertion needs a function that returns void, so the failure is only recorded
        // here. Seeds start at 1, which leaves 0 free to mean that none was found.
        ADD_FAILURE() << "no seed with the proposal wanted";
        return 0;
    }
    // A seed that proposes a rise and leaves an attribute as it is (a fresh pet's
    // fostered values cannot fall below 0).
    static uint32_t MixedSeed()
    {
        // Both flags gather over the four attributes. Changes of 3, 0, 0, 1 are accepted, while 2,
        // 1, 4, 1 are turned down because nothing stays as it was.
        return SeedProposing([](const CPropPet& pet) {
            bool up = false, none = false;
            for (int i = 0; i < 4; ++i) {
                up |= pet.GetPendingFoster(i) > 0;
                none |= pet.GetPendingFoster(i) == 0;
            }
            return up && none;
        });
    }
    // The first attribute whose proposed change is d; -1 for none.
    int AttributeChangedBy(int d) const
    {
        // Several attributes may have the same change; the lowest index wins.
        for (int i = 0; i < 4; ++i)
            if (m_pPet->GetPendingFoster(i) == d)
                return i;
        return -1;
    }
    // Plays the server's part after a training click: first the result with its seed, then code 0
    // for success. It sends no request itself and does not look at which button was pressed.
    void Train(uint32_t seed)
    {
        const auto position = static_cast<uint16_t>(m_pPet->GetPosIndex());
        std::string body(reinterpret_cast<const char*>(&position), 2);
        // After the 16-bit position come two zero bytes for kind 0, the kind SeedProposing
        // replays, and then the 32-bit seed. Another kind here would not have to give the proposal
        // that was searched for.
        body += std::string { '\0', '\0' } + Bytes<uint32_t>(seed);
        Receive<CS2C_FosterPet>(body);
        Receive<CS2C_CommonResult>(Bytes<uint32_t>(0));
    }

    CPropPet* m_pPet = nullptr;
    CPetPage* m_pPetPage = nullptr;
    CPetFoster* m_pFoster = nullptr;
};

// Follows one training from the open panel to the confirmed result. The panel may run ahead of the
// server by showing kept values right after the click, but the pet's own values must wait for the
// answer.
TEST_F(PetPanelsTest, TrainingShowsTheProposalInColourAndKeepingShowsItAtOnce)
{
    const uint32_t seed = MixedSeed();
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2"));
    ExpectLayoutComplete();
    ASSERT_TRUE(m_pFoster->GetNode()->IsVisible());
    // Before any training there is nothing to compare, so both columns agree and no arrow shows.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Column(0, i), std::to_string(m_pPet->GetAttrBase(i)));
        EXPECT_EQ(Column(1, i), Column(0, i));
        EXPECT_FALSE(Mark(i)->IsVisible());
    }
    ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_2:peiyang_2").c_str()));
    const auto position = static_cast<char>(m_pPet->GetPosIndex());
    // Six bytes follow the count: message number 0x19, the position, and 2 for the button
    // peiyang_2.
    EXPECT_EQ(
        SentBytes(), (std::string { '\x06', '\x00', '\x19', '\x00', position, '\x00', '\x02', '\x00' }));

    Train(seed);
    EXPECT_TRUE(Deciding());
    for (int i = 0; i < 4; ++i) {
        const int b = m_pPet->GetAttrBase(i);
        const int d = m_pPet->GetPendingFoster(i);
        if (d > 0) {
            // With a base of 10 and a change of 3 the label reads 13(+3).
            EXPECT_EQ(Column(1, i), std::to_string(b + d) + "(+" + std::to_string(d) + ")");
            EXPECT_EQ(NewLabel(i)->GetTextColor().g, 255);
            EXPECT_EQ(NewLabel(i)->GetTextColor().r, 0);
            EXPECT_TRUE(Mark(i)->IsBright());
        } else if (d < 0) {
            // The minus sign is part of the text, so the change is negated before printing: base
            // 10 and change -2 give 8(-2).
            EXPECT_EQ(Column(1, i), std::to_string(b + d) + "(-" + std::to_string(-d) + ")");
            EXPECT_EQ(NewLabel(i)->GetTextColor().g, 0);
            EXPECT_FALSE(Mark(i)->IsBright());
        } else {
            EXPECT_EQ(Column(1, i), std::to_string(b));
        }
        // The arrow is bright for a rise and dim for a fall, and it is hidden altogether when
        // nothing changes.
        EXPECT_EQ(Mark(i)->IsVisible(), d != 0);
    }

    // Kept: sent, and right after the click, before any answer, both columns show the
    // kept values in white without a mark; the pet itself changes with the answer.
    int base[4];
    int kept[4];
    // Copied before the click, because the later checks need the old base and the proposal after
    // both may have changed.
    for (int i = 0; i < 4; ++i) {
        base[i] = m_pPet->GetAttrBase(i);
        kept[i] = base[i] + m_pPet->GetPendingFoster(i);
    }
    ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_1:queding").c_str()));
    // Keeping sends the position alone: the new values are not part of the request.
    EXPECT_EQ(SentBytes(), (std::string { '\x04', '\x00', '\x1a', '\x00', position, '\x00' }));
    EXPECT_FALSE(Deciding());
    EXPECT_TRUE(Find<CWidget>(m_pFoster, (std::string(BASE) + ":Panel_2").c_str())->IsVisible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Column(0, i), std::to_string(kept[i])) << i;
        EXPECT_EQ(Column(1, i), std::to_string(kept[i])) << i;
        const SColor colour = NewLabel(i)->GetTextColor();
        EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 255) << i;
        EXPECT_FALSE(Mark(i)->IsVisible()) << i;
        // The labels already show the kept values here, while the pet still has its old ones.
        EXPECT_EQ(m_pPet->GetAttrBase(i), base[i]) << i;
    }
    // Now the pet takes the values over, and the columns must not move, for instance by adding the
    // change a second time.
    Receive<CS2C_FosterPetConfirm>(std::string { position, '\0' });
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pPet->GetAttrBase(i), kept[i]) << i;
        EXPECT_EQ(Column(0, i), std::to_string(kept[i])) << i;
        EXPECT_EQ(Column(1, i), std::to_string(kept[i])) << i;
    }
}

TEST_F(PetPanelsTest, ARefusalNamesWhatIsMissingAndADroppedProposalSendsNothing)
{
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2"));
    TakeNotices();
    ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_2:peiyang_1").c_str()));
    Receive<CS2C_CommonResult>(Bytes<uint32_t>(3));
    EXPECT_EQ(TakeNotices(), "Your VIP level is too low.\n");
    EXPECT_FALSE(Deciding());
    // The trigger is gone with the first code.
    Receive<CS2C_CommonResult>(Bytes<uint32_t>(1));
    EXPECT_EQ(TakeNotices(), "");

    ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_2:peiyang_0").c_str()));
    Train(MixedSeed());
    ASSERT_TRUE(Deciding());
    // Throws away the training requests sent so far, so that the next check speaks of the drop
    // button alone.
    SentBytes();
    ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_1:quxiao").c_str()));
    EXPECT_TRUE(SentBytes().empty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Column(1, i), Column(0, i));
        EXPECT_FALSE(Mark(i)->IsVisible());
    }
}

TEST_F(PetPanelsTest, EachRefusalCodeNamesWhatIsMissing)
{
    struct SCase
    {
        uint32_t code;
        const char* notice;
    };
    // Codes 1 to 3 each have a text of their own; 4 stands for a code without one, which must stay
    // silent.
    const SCase cases[] = {
        { 1, "Not enough money.\n" },
        { 2, "Not enough diamonds.\n" },
        { 3, "Your VIP level is too low.\n" },
        { 4, "" },
    };
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2"));
    TakeNotices();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Clicked anew in each round, because the first result code uses up what the click set up.
        ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_2:peiyang_1").c_str()));
        Receive<CS2C_CommonResult>(Bytes<uint32_t>(c.code));
        EXPECT_EQ(TakeNotices(), c.notice);
        EXPECT_FALSE(Deciding());
    }
}

// Runs a small rise, a larger one and no change through the same steps. Each round drops its
// proposal at the end, so the pet is still untrained when the next seed is used; a kept one would
// change the starting values the seed was searched with.
TEST_F(PetPanelsTest, EveryRiseIsShownWithItsSignAndNoChangeWithout)
{
    struct SCase
    {
        int change;
        const char* shownChange;
        SColor colour;
        bool marked;
    };
    const SCase cases[] = {
        { 1, "(+1)", { 0, 255, 0 }, true },
        { 5, "(+5)", { 0, 255, 0 }, true },
        { 0, "", { 255, 255, 255 }, false },
    };
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.change);
        // The search asks for this exact change in at least one attribute and leaves the others
        // free.
        const uint32_t seed = SeedProposing([&c](const CPropPet& pet) {
            for (int i = 0; i < 4; ++i)
                if (pet.GetPendingFoster(i) == c.change)
                    return true;
            return false;
        });
        ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_2:peiyang_0").c_str()));
        Train(seed);
        ASSERT_TRUE(Deciding());
        const int i = AttributeChangedBy(c.change);
        // Stops before -1 could be used as an index into the labels.
        ASSERT_GE(i, 0);
        // With a base of 10, a change of 5 reads 15(+5), and no change reads plain 10 without
        // brackets.
        EXPECT_EQ(Column(1, i), std::to_string(m_pPet->GetAttrBase(i) + c.change) + c.shownChange);
        EXPECT_EQ(NewLabel(i)->GetTextColor().r, c.colour.r);
        EXPECT_EQ(NewLabel(i)->GetTextColor().g, c.colour.g);
        EXPECT_EQ(NewLabel(i)->GetTextColor().b, c.colour.b);
        EXPECT_EQ(Mark(i)->IsVisible(), c.marked);
        EXPECT_EQ(Mark(i)->IsBright(), c.marked);
        // Brings the training buttons back, which the next round has to click.
        ASSERT_TRUE(Click(m_pFoster, (std::string(BASE) + ":Panel_1:quxiao").c_str()));
    }
}

// Tries the three ways out of the question. Two of them close it without sending anything, and the
// third sends the release and closes without waiting for an answer.
TEST_F(PetPanelsTest, ReleaseAsksOnceAndClosesAtOnce)
{
    auto* release = FrameOf<CPetFangSheng>(Find(m_pPetPage, "chongwufangsheng"));
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:fangsheng"));
    ExpectLayoutComplete();
    ASSERT_TRUE(release->GetNode()->IsVisible());
    ASSERT_TRUE(Click(release, "Panel_1:Image_17:Image_12:Button_2"));
    EXPECT_FALSE(release->GetNode()->IsVisible());
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:fangsheng"));
    ASSERT_TRUE(Click(release, "Panel_1:Image_17:Button_4"));
    // Covers both ways of backing out, since nothing was taken from the sent bytes in between.
    EXPECT_TRUE(SentBytes().empty());

    ASSERT_TRUE(Click(m_pPetPage, "Image_1:fangsheng"));
    ASSERT_TRUE(Click(release, "Panel_1:Image_17:Image_12:Button_3"));
    EXPECT_FALSE(release->GetNode()->IsVisible());
    const auto position = static_cast<char>(m_pPet->GetPosIndex());
    // Six bytes follow the count: message number 0x25, the position, and a 16-bit zero.
    EXPECT_EQ(SentBytes(), (std::string { '\x06', '\x00', '\x25', '\x00', position, '\0', '\0', '\0' }));
}

// Adds the book-making panel and the advance panel to the open pet page. Books are put straight
// into the bag, and slots are read back as item numbers, so a test can compare what was offered,
// filled and sent by number alone.
class PetAdvanceTest : public PetPanelsTest
{
protected:
    void SetUp() override
    {
        PetPanelsTest::SetUp();
        AddTexts({ { "general_info_lack", "You do not have enough of this item." } });
        m_pBooks = new CPetAdvanceBookPanel(nullptr, m_Scene.Get());
        m_pAdvance = CPetAdvance::Inst();
    }
    // Hands over one stack of the given size. The assertion ends only this helper when it fails,
    // not the test that called it.
    static void GiveBooks(unsigned short id, unsigned int count)
    {
        CReference<CProp> books(CPropTemplate::GetTemplateByID(id)->CreateProp());
        books->SetStackCount(count);
        ASSERT_TRUE(Player()->PickUpProp(books, false));
        TakeNotices();
    }
    std::string Markup(int n) const;
    CCheckBox* KindBox(int i) const
    {
        return dynamic_cast<CCheckBox*>(Tagged(Find(m_pBooks, "Image_1:Image_33:Image_28:heidi:toumingdiban"), { i }));
    }
    // The book kinds and the slots stand on hosts tagged by their index.
    CPropIcon* KindIcon(int j) const
    {
        return FrameOf<CPropIcon>(Tagged(Find(m_pAdvance, "Image_1:Image_23:beijingtu:heidi"), { j }));
    }
    unsigned short SlotID(int k) const
    {
        const auto* icon
            = FrameOf<CPropIcon>(Tagged(Find(m_pAdvance, "Image_1:Image_23:beijingtu:heidi:toumingdiban"), { k }));
        // An empty slot has an icon with number 0. A missing icon gives 0xFFFF, so it cannot pass
        // for an empty slot.
        return icon ? icon->GetID() : 0xFFFF;
    }

    static constexpr const char* ADVANCE = "Image_1:Image_23:beijingtu";
    CPetAdvanceBookPanel* m_pBooks = nullptr;
    CPetAdvance* m_pAdvance = nullptr;
};

// What line n shows, a green element in brackets.
std::string PetAdvanceTest::Markup(int n) const
{
    auto* rich
        = dynamic_cast<CRichText*>(Find<CWidget>(m_pAdvance, (std::string(ADVANCE) + ":Image_3").c_str())
                                       ->GetChildAt(static_cast<size_t>(n)));
    // A missing line gives a text of its own, which keeps it apart from a line that is there but
    // empty.
    if (!rich)
        return "<none>";
    std::string shown;
    for (size_t i = 0; i < rich->GetElementCount(); ++i) {
        const CRichElement* e = rich->GetElement(i);
        // Only pure green counts. A plain +2% followed by a green (+4%) comes out as +2%[(+4%)].
        const bool green = e->GetColor().r == 0 && e->GetColor().g == 255 && e->GetColor().b == 0;
        shown += green ? "[" + e->GetText() + "]" : e->GetText();
    }
    return shown;
}

// Walks through the advance panel on a star 1 pet: the bonus lines, where 200 is shown as 2%, then
// the filling of slots, and then the daily count down to its last advance and past it.
TEST_F(PetAdvanceTest, TheBonusesOfThisStarAndTheNextAndTheDailyLimit)
{
    GiveBooks(501, 2);
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2_1"));
    ExpectLayoutComplete();
    // Star 1 and star 2 rows: 200 and 400 for attribute 0, no row beyond attribute 15.
    EXPECT_EQ(Markup(0), "+2%[(+4%)]");
    EXPECT_EQ(Markup(16), "");
    EXPECT_EQ(LabelText(m_pAdvance, (std::string(ADVANCE) + ":heidi:Image_28_0:LoadingBar_2:Text_1").c_str()),
        "0/400");
    EXPECT_EQ(LabelText(m_pAdvance, (std::string(ADVANCE) + ":Text_58_0").c_str()), "10");

    // Two books held: two slots fill, a third tap does nothing.
    for (int tap = 0; tap < 3; ++tap)
        m_pAdvance->OnClickMaterial(KindIcon(0));
    EXPECT_EQ(SlotID(0), 501);
    EXPECT_EQ(SlotID(1), 501);
    EXPECT_EQ(SlotID(2), 0);

    // Nine of the ten advances are used up, which leaves 10 - 9 = 1, the last one that may still
    // be sent.
    for (int i = 0; i < 9; ++i)
        Player()->AddPetAdvanceCount();
    m_pAdvance->RefreshAdvanceCount();
    EXPECT_EQ(LabelText(m_pAdvance, (std::string(ADVANCE) + ":Text_58_0").c_str()), "1");
    TakeSounds();
    ASSERT_TRUE(Click(m_pAdvance, (std::string(ADVANCE) + ":Button_6_1").c_str()));
    const auto position = static_cast<char>(m_pPet->GetPosIndex());
    // Twelve bytes follow the count: message number 0x1b, the position, and four slots of two
    // bytes each. 501 is 0x01F5, so it goes out as F5 01, and the two empty slots go out as zeros.
    EXPECT_EQ(SentBytes(),
        (std::string { '\x0c', '\x00', '\x1b', '\x00', position, '\0', '\xf5', '\x01', '\xf5', '\x01', '\0',
            '\0', '\0', '\0' }));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    // The tenth advance of the day leaves nothing to press: no request, no sound.
    Player()->AddPetAdvanceCount();
    m_pAdvance->RefreshAdvanceCount();
    EXPECT_EQ(LabelText(m_pAdvance, (std::string(ADVANCE) + ":Text_58_0").c_str()), "0");
    ASSERT_TRUE(Click(m_pAdvance, (std::string(ADVANCE) + ":Button_6_1").c_str()));
    EXPECT_TRUE(SentBytes().empty());
    EXPECT_TRUE(TakeSounds().empty());
}

// The bag is changed after the slots have been filled, so that automatic filling has fewer books
// than there are slots.
TEST_F(PetAdvanceTest, AutoFillOverwritesFromTheLastKindAndKeepsWhatItDoesNotReach)
{
    GiveBooks(501, 4);
    GiveBooks(503, 1);
    GiveBooks(502, 2);
    m_pAdvance->ShowPet(m_pPet);
    for (int tap = 0; tap < 4; ++tap)
        m_pAdvance->OnClickMaterial(KindIcon(0));
    ASSERT_EQ(SlotID(3), 501);
    // Three books of the later kinds: slots 0 to 2 rewritten, slot 3 kept.
    Player()->ConsumeProp(PLAYER_INVENTORY_GOODS, 501, 4, false);
    // With the 501 books gone, one 503 and two 502 are left. Filling starts at the last kind, so
    // the slots get 503, 502, 502 and the books run out before slot 3.
    m_pAdvance->OnAuto();
    EXPECT_EQ(SlotID(0), 503);
    EXPECT_EQ(SlotID(1), 502);
    EXPECT_EQ(SlotID(2), 502);
    EXPECT_EQ(SlotID(3), 501);
}

// The bag holds no 502, so filling has to pass over a kind without books and carry on to 501.
// Three books fill three slots, and the fourth stays empty.
TEST_F(PetAdvanceTest, AutoFillWalksDownToTheFirstKind)
{
    GiveBooks(503, 1);
    GiveBooks(501, 2);
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2_1"));
    // Makes sure 501 really is the first kind on the panel, which the rest of the test relies on.
    ASSERT_EQ(KindIcon(0)->GetID(), 501);
    ASSERT_TRUE(Click(m_pAdvance, (std::string(ADVANCE) + ":Button_6_0").c_str()));
    EXPECT_EQ(SlotID(0), 503);
    EXPECT_EQ(SlotID(1), 501);
    EXPECT_EQ(SlotID(2), 501);
    EXPECT_EQ(SlotID(3), 0);
}

// Each requirement is missed by exactly one while the other is met: two books of the three needed
// with plenty of money, then three books with 999 of the 1000 needed. Neither attempt may send
// anything.
TEST_F(PetAdvanceTest, MakingOneBookChecksTheMaterialThenTheMoney)
{
    AddTexts({ { "general_info_lack", "You do not have enough of this item." } });
    m_pBooks->Show();
    ExpectLayoutComplete();
    EXPECT_EQ(LabelText(m_pBooks, "Image_1:Image_33:Image_28:heidi:Image_40:Text_90_0_0"), "1000");
    TakeNotices();
    GiveBooks(501, 2);
    ASSERT_TRUE(Click(m_pBooks, "Image_1:Image_33:Image_28:Button_24"));
    EXPECT_EQ(TakeNotices(), "You do not have enough of this item.\n");
    GiveBooks(501, 1);
    // The balance is made signed before it is negated; taking all of it away and adding 999 leaves
    // one less than the price.
    Player()->ModifyMoney(-static_cast<int>(Player()->GetMoney()) + 999);
    ASSERT_TRUE(Click(m_pBooks, "Image_1:Image_33:Image_28:Button_24"));
    EXPECT_EQ(TakeNotices(), "Not enough money.\n");
    EXPECT_TRUE(SentBytes().empty());
    // Brings the money to exactly 1000, which must be enough.
    Player()->ModifyMoney(1);
    ASSERT_TRUE(Click(m_pBooks, "Image_1:Image_33:Image_28:Button_24"));
    // The request names the book to be made and not the one used up: F6 01 is 502, followed by a
    // count of 1.
    EXPECT_EQ(SentBytes(), (std::string { '\x06', '\x00', '\x0c', '\x00', '\xf6', '\x01', '\x01', '\x00' }));

    // The chosen box takes no tap; another kind moves the cost to its successor.
    EXPECT_FALSE(Click(KindBox(0)));
    ASSERT_TRUE(Click(KindBox(1)));
    EXPECT_TRUE(KindBox(1)->IsSelected());
    EXPECT_FALSE(KindBox(0)->IsSelected());
    EXPECT_EQ(LabelText(m_pBooks, "Image_1:Image_33:Image_28:heidi:Image_40:Text_90_0_0"), "5000");

    // The result redraws the stock, and the advance panel when it is open.
    m_pAdvance->ShowPet(m_pPet);
    // The slot is filled on purpose, so that the answer has something to clear.
    m_pAdvance->OnClickMaterial(KindIcon(0));
    ASSERT_EQ(SlotID(0), 501);
    ASSERT_TRUE(Click(m_pBooks, "Image_1:Image_33:Image_28:Button_22"));
    EXPECT_EQ(SentBytes(), (std::string { '\x02', '\x00', '\x0e', '\x00' }));
    Receive<CS2C_CommonResult>(Bytes<uint32_t>(0));
    // The result empties the slot on the advance panel as well, although the request came from the
    // book panel.
    EXPECT_EQ(SlotID(0), 0);
}

// Adds the picker that the aura panel opens for a slot. The aura panel itself is looked up inside
// the pet page, and the helpers read the picker's offer, a slot's frame and the star shown as
// needed.
class PetAuraTest : public PetPanelsTest
{
protected:
    void SetUp() override
    {
        PetPanelsTest::SetUp();
        m_pPicker = new CPropSelectPanel(nullptr, m_Scene.Get());
        m_pAuras = FrameOf<CPetAuraPanel>(Find(m_pPetPage, "chongwutianfu"));
    }
    std::vector<unsigned short> Offered() const
    {
        std::vector<unsigned short> ids;
        // The picker may hold icons that are hidden or have no item, and these are left out.
        // Duplicates stay in, and sorting makes the comparison independent of the order on screen.
        for (CPropIcon* icon : m_pPicker->GetIcons())
            if (icon->IsVisible() && icon->GetProp())
                ids.push_back(icon->GetProp()->GetID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    CWidget* Frame(int slot) const
    {
        return Find<CWidget>(
            m_pAuras, ("Image_1:Image_16:beijingtu:guanghuan_" + std::to_string(slot) + ":kuang").c_str());
    }
    std::string NeedStar() const
    {
        return LabelText(m_pAuras, "Image_1:Image_16:beijingtu:Image_6_0:Text_34:Text_33");
    }

    CPropSelectPanel* m_pPicker = nullptr;
    CPetAuraPanel* m_pAuras = nullptr;
};

// Goes through the slots at different stars and then through one whole change of aura, from the
// tap on a filled slot to the server's answer. At star 2 only slot 0 is open, and slot 1 asks for
// star 4.
TEST_F(PetAuraTest, OnlyOpenSlotsPickAndThePickerLeavesOutWhatThePetCarries)
{
    m_pPet->SetStar(2);
    for (unsigned short id : { 601, 602, 602 }) {
        CReference<CProp> aura(CPropTemplate::GetTemplateByID(id)->CreateProp());
        ASSERT_TRUE(Player()->PickUpProp(aura, false));
    }
    TakeNotices();
    // Set on the pet directly and before the panel opens, so the panel has an aura to show in slot
    // 0 from the start.
    m_pPet->SelectAura(Player(), 601, 0);
    ASSERT_TRUE(Click(m_pPetPage, "Image_1:Button_2_2"));
    ExpectLayoutComplete();
    EXPECT_TRUE(Frame(0)->IsBright());
    EXPECT_FALSE(Frame(1)->IsBright());
    EXPECT_EQ(LabelText(m_pAuras, "Image_1:Image_16:beijingtu:guanghuan_0:mingzi"), "Aura of Might");
    EXPECT_EQ(NeedStar(), "2");

    // A locked slot shows the star it needs and opens nothing.
    ASSERT_TRUE(Click(Frame(1)));
    EXPECT_EQ(NeedStar(), "4");
    EXPECT_FALSE(m_pPicker->IsVisible());
    // A slot the rules never open.
    m_pPet->SetStar(8);
    m_pAuras->Refresh();
    EXPECT_TRUE(Frame(3)->IsBright());

    m_pPet->SetStar(2);
    // Slot 0 is filled, so the tap goes to the aura icon lying inside the frame and not to the
    // frame itself.
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Frame(0)->GetFirstChild()->GetFirstChild())));
    ASSERT_TRUE(m_pPicker->IsVisible());
    // 601 is left out because the pet carries it. Both copies of 602 are offered, each with its
    // own icon.
    EXPECT_EQ(Offered(), (std::vector<unsigned short> { 602, 602 }));
    m_pPicker->OnClickProp(m_pPicker->GetIcons().front());
    const auto position = static_cast<char>(m_pPet->GetPosIndex());
    // Eight bytes follow the count: message number 0x1c, the position, the aura 602 as 5A 02, and
    // slot 0. The answer below repeats the last three values.
    EXPECT_EQ(SentBytes(),
        (std::string { '\x08', '\x00', '\x1c', '\x00', position, '\0', '\x5a', '\x02', '\0', '\0' }));

    // The answer for the pet redraws the panel.
    Receive<CS2C_SelectPetAura>(std::string { position, '\0', '\x5a', '\x02', '\0', '\0' });
    EXPECT_EQ(LabelText(m_pAuras, "Image_1:Image_16:beijingtu:guanghuan_0:mingzi"), "Aura of Agility");
}

// The transcript's lines for what a request or a choice came to, and for the panels that
// show only sometimes: the away panel's summary and the guides inside screens as dialog
// lines, closed by clickif when they are there and passed over when not; a pet
// training's proposal, refusal and keeping; the skill slots after a choice; the guild's
// ranks; the store's quantity dialog; the profession the creation shows; an item icon's
// name in the widget tree.
#include "app/CSelectCharPanel.h"
#include "battle/CSkill.h"
#include "data/SSkillTemplate.h"
#include "engine/CPageView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "program/CTranscript.h"
#include "program/ScriptedTranscript.h"
#include "program/CWidgetTree.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/SBattleStat.h"
#include "support/RecordBytes.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/home/CHomePage.h"
#include "ui/home/HomeFixture.h"
#include "ui/pets/CPetFoster.h"
#include "ui/pets/CPetPage.h"
#include "ui/pets/PetsFixture.h"
#include "ui/social/CConsortiaManage.h"
#include "ui/social/CMemberItem.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/GuildScreenFixture.h"
#include "ui/store/CStorePage.h"
#include "uikit/CPropIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the away panel in the scene with text templates of its own, so that the expected lines can
// be spelled out whole. A read of m_Script.Lines takes away what it returns, which lets each check
// see only the lines that came since the read before it.
class AwayLines : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The %d of the first template are filled in this order: hours, minutes, seconds, then
        // after the scene's name the battles fought, won and lost. Stat() sets nothing about a
        // scene, and the expected lines name the new_player_scene text.
        AddTexts({ { "offline_battle_info", "Away %d h %d min %d s in %s: %d fought, %d won, %d lost. " },
            { "offline_battle_info_exp", "Experience: +%d " }, { "offline_battle_info_money", "Gold: +%d " },
            { "offline_battle_info_drop", "Equipment found: " },
            { "offline_battle_info_drop_white", "white %d " },
            { "offline_battle_info_drop_green", "green %d " }, { "new_player_scene", "Training" } });
        m_pInfo = new COfflineBattleInfo(nullptr, m_Scene.Get());
        // Drops whatever the setup printed, so that a test starts from an empty transcript.
        m_Script.Lines();
    }
    // A summary in which every battle was won, so the lost count comes out as 0. The time is in
    // milliseconds: 7200000 / 1000 / 3600 gives the "2 h 0 min 0 s" of the expected lines. The
    // counts by quality, 3 and 1, add up to the 4 items. Experience is a parameter because 0
    // leaves its part out of the text.
    static SBattleStat Stat(uint32_t fought, uint32_t exp)
    {
        SBattleStat stat;
        stat.m_nBattleCount = fought;
        stat.m_nWinCount = fought;
        stat.m_nTime = 7200000;
        stat.m_nExp = exp;
        stat.m_nMoney = 300;
        stat.m_nEquipmentCount = 4;
        stat.m_nEquipmentByQuality[0] = 3;
        stat.m_nEquipmentByQuality[1] = 1;
        return stat;
    }

    COfflineBattleInfo* m_pInfo = nullptr;
    CScripted m_Script;
};

TEST_F(AwayLines, EachSummaryShownIsADialogLineAndClickifClosesThePanelOnlyWhenItIsThere)
{
    // Before any summary a re-login script's clickif passes by.
    EXPECT_TRUE(m_Script.Run("clickif away Image_1:Image_14:Button_5\n"));
    EXPECT_EQ(m_Script.Lines(), "> clickif away Image_1:Image_14:Button_5: not clicked, it is hidden\n");

    m_pInfo->ShowStat(Stat(80, 500));
    // One of the two spaces before the closing quote ends the green template; the other belongs to
    // none of the templates and has to be expected as well.
    EXPECT_EQ(m_Script.Lines("dialog "),
        "dialog away: \"While you were away\" \"Away 2 h 0 min 0 s in Training: 80 fought, 80 won, 0 lost. "
        "Experience: +500 Gold: +300 "
        "Equipment found: white 3 green 1  \" [OK]\n");
    // One showing gives one line: nothing is left after the dialog line was read.
    EXPECT_EQ(m_Script.Lines(), "");
    // A second summary while it is open replaces the first: a line again.
    m_pInfo->ShowStat(Stat(40, 0));
    // With 0 experience its part is missing altogether instead of reading "+0", while the gold
    // part stays.
    EXPECT_EQ(m_Script.Lines("dialog "),
        "dialog away: \"While you were away\" \"Away 2 h 0 min 0 s in Training: 40 fought, 40 won, 0 lost. "
        "Gold: +300 Equipment found: "
        "white 3 green 1  \" [OK]\n");

    // The wait adds no line, and a clickif that does click is written as a plain click. The word
    // clickif in the transcript therefore marks an action that was passed over.
    EXPECT_TRUE(m_Script.Run("waitfor away 1\nclickif away Image_1:Image_14:Button_5\n"));
    EXPECT_EQ(m_Script.Lines(), "> click away Image_1:Image_14:Button_5\n");
    EXPECT_FALSE(m_pInfo->IsVisible());
    // The same action on the panel just closed still lets the script succeed; only its line tells
    // that nothing was clicked.
    EXPECT_TRUE(m_Script.Run("clickif away Image_1:Image_14:Button_5\n"));
    EXPECT_EQ(m_Script.Lines(), "> clickif away Image_1:Image_14:Button_5: not clicked, it is hidden\n");

    // Shown again: its line again.
    m_pInfo->ShowStat(Stat(80, 500));
    // The same numbers as in the first summary, so a line is not held back for repeating an
    // earlier text.
    EXPECT_NE(m_Script.Lines("dialog away: "), "");
}

// Separates two outcomes. A widget that can't be clicked now gives a line with the reason, and the
// script goes on; an action that is itself wrong, by its screen name or a missing path, stops the
// script with an error.
TEST_F(AwayLines, ClickifSaysWhyItDidNotClickAndAMistakenScreenNameIsStillAnError)
{
    m_pInfo->ShowStat(Stat(80, 500));
    m_Script.Lines();
    // Added to the scene after the panel, and large and touchable, so it takes the touch meant for
    // the button. It belongs to no screen, which is why the line can name it only by its kind,
    // Widget.
    CWidget* cover = new CWidget();
    cover->SetContentSize({ 2000.0f, 2000.0f });
    cover->SetTouchEnabled(true);
    m_Scene->AddChild(cover);
    const struct
    {
        // The action as the script has it, and the whole line expected for it. The forge is a
        // known screen name with no such screen built here, so it counts as absent, unlike the
        // misspelt name further down.
        const char* Action;
        const char* Line;
    } cases[] = {
        { "clickif away Image_1:Image_14:Button_5",
            "> clickif away Image_1:Image_14:Button_5: not clicked, a widget of no screen (Widget) covers "
            "it" },
        { "clickif away Image_1:Nothing",
            "> clickif away Image_1:Nothing: not clicked, no such widget is there" },
        { "clickif forge prompt:Button_1",
            "> clickif forge prompt:Button_1: not clicked, the forge screen is not there" },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(m_Script.Run(std::string(c.Action) + "\n")) << c.Action;
        EXPECT_EQ(m_Script.Lines(), std::string(c.Line) + "\n");
    }
    // None of the three actions reached the button, or the panel would have closed.
    EXPECT_TRUE(m_pInfo->IsVisible());
    // A misspelt screen must fail: passed over like an absent one, it would leave a script that
    // silently never clicks.
    EXPECT_FALSE(m_Script.Run("clickif awya Image_1:Image_14:Button_5\n"));
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // of the message and leaves the rest of it open. "actions:1" is the script's first line.
    EXPECT_EQ(m_Script.Lines("error: ").rfind(
                  "error: actions:1: \"clickif awya Image_1:Image_14:Button_5\": unknown screen \"awya\"", 0),
        0u);
    EXPECT_FALSE(m_Script.Run("clickif away\n"));
    EXPECT_EQ(m_Script.Lines(), "error: actions:1: \"clickif away\": usage: clickif SCREEN PATH\n");
}

class GuideLines : public HomeTest
{
protected:
    CScripted m_Script;
};

// A script with clickif can be run again unchanged: the guide is closed on the first visit, and on
// the second the same action is passed over.
TEST_F(GuideLines, AGuideInAScreenIsADialogLineAndARerunPassesOverItOnceSeen)
{
    COfflinePvPPanel* arena = Build<COfflinePvPPanel>();
    Build<CHomePage>();
    SetZhanli(1500);
    m_Script.Lines();
    // The same script twice: the first visit shows the guide, the second does not.
    const std::string script = "click home Panel_1:Button_1\nclickif arena prompt:Button_1\n";
    ASSERT_TRUE(m_Script.Run(script));
    const std::string first = m_Script.Lines();
    // Searched for instead of compared whole, because the click on the home page writes to the
    // same transcript.
    EXPECT_NE(
        first.find("dialog arena prompt: \"Guide\" \"Arena\" [OK] \"arena guide\"\n"), std::string::npos)
        << first;
    EXPECT_NE(first.find("> click arena prompt:Button_1\n"), std::string::npos) << first;
    // The guide is the last child of the arena's node. The click hid it and left it in the tree,
    // which is why the second run reports it as hidden and not as missing.
    EXPECT_FALSE(arena->GetNode()->GetChildren().back()->IsVisible());

    ASSERT_TRUE(m_Script.Run(script));
    const std::string again = m_Script.Lines();
    EXPECT_EQ(again.find("dialog "), std::string::npos) << again;
    EXPECT_NE(again.find("> clickif arena prompt:Button_1: not clicked, it is hidden\n"), std::string::npos)
        << again;
}

// Shows one pet in the training frame and plays the server's part by hand. The pet has to exist
// before ShowPet, and the frame is looked up inside the pet page, so the page comes before it.
class PetTrainingLines : public PetsFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Level(20).Money(100000); }
    void SetUp() override
    {
        PetsFixture::SetUp();
        m_pPet = GivePet(1);
        m_pPetPage = new CPetPage(nullptr, m_Scene.Get());
        m_pFoster = FrameOf<CPetFoster>(ScreenFixture::Find(m_pPetPage, "chongwuxunlian"));
        m_pFoster->ShowPet(m_pPet);
        m_Script.Lines();
    }
    // Carries one training through to its proposal: the click sends the request, then the answer
    // brings the pet's position in two bytes, two zero bytes and the seed, and result code 0
    // follows. A failed ASSERT here leaves only this helper; the calling test runs on.
    void Train(uint32_t seed)
    {
        ASSERT_TRUE(Click(m_pFoster, "Image_1:Image_24:Image_19:Panel_2:peiyang_0"));
        const auto position = static_cast<uint16_t>(m_pPet->GetPosIndex());
        Receive<CS2C_FosterPet>(Bytes(position) + std::string { '\0', '\0' } + Bytes<uint32_t>(seed));
        Receive<CS2C_CommonResult>(Bytes<uint32_t>(0));
    }
    // Joins the labels on the screen with ", ", either the proposed or the current column. The
    // expected lines are built from it, so they compare the transcript with what the player sees
    // and not with numbers fixed in the test.
    std::string Column(bool proposed) const
    {
        std::string texts;
        for (int i = 0; i < CPropPet::FOSTER_ATTR_COUNT; ++i)
            texts += (i > 0 ? ", " : "")
                + (proposed ? m_pFoster->GetProposedLabel(i) : m_pFoster->GetCurrentLabel(i))->GetString();
        return texts;
    }

    CPropPet* m_pPet = nullptr;
    CPetPage* m_pPetPage = nullptr;
    CPetFoster* m_pFoster = nullptr;
    CScripted m_Script;
};

// Follows a training through each of its ends: proposed, kept, refused with a code. The order
// matters, as the keeping needs the proposal made before it.
TEST_F(PetTrainingLines, TheProposalTheRefusalWithItsCodeAndTheKeepingEachPrintOnce)
{
    Train(7);
    EXPECT_EQ(m_Script.Lines("pet training: "), "pet training: Ember Fox proposed " + Column(true) + "\n");
    // Were both columns equal, the check above could not tell which of them the transcript had
    // printed.
    EXPECT_NE(Column(true), Column(false)) << "the proposal shows the changes";
    // A second read without a new event is empty, so the proposal is not printed again.
    EXPECT_EQ(m_Script.Lines("pet training: "), "");

    ASSERT_TRUE(Click(m_pFoster, "Image_1:Image_24:Image_19:Panel_1:queding"));
    const auto position = static_cast<char>(m_pPet->GetPosIndex());
    Receive<CS2C_FosterPetConfirm>(std::string { position, '\0' });
    // Column(false) is read after the confirmation, so it holds the values the pet has now.
    EXPECT_EQ(m_Script.Lines("pet training: "), "pet training: Ember Fox kept " + Column(false) + "\n");

    // Each code needs a click of its own, since a refusal ends the waiting training. Two different
    // codes show that the number in the line comes from the answer.
    for (const uint32_t code : { 3u, 9u }) {
        ASSERT_TRUE(Click(m_pFoster, "Image_1:Image_24:Image_19:Panel_2:peiyang_1"));
        Receive<CS2C_CommonResult>(Bytes<uint32_t>(code));
        EXPECT_EQ(m_Script.Lines("pet training: "),
            "pet training: Ember Fox refused, code " + std::to_string(code) + "\n");
    }
    // A code while no training waits is no refusal.
    Receive<CS2C_CommonResult>(Bytes<uint32_t>(2));
    EXPECT_EQ(m_Script.Lines("pet training: "), "");
}

class SkillSlotLines : public PetsFixture
{
protected:
    CScripted m_Script;
};

// Checks the slot lines for the player, where each page is listed, and for a pet, where the line
// carries the pet's name.
TEST_F(SkillSlotLines, TheAnswerToASkillChoicePrintsEveryPagesSlots)
{
    // Page 1 starts with 3, 5, 0 in its slots and the answer below brings 3, 0, 5. The last two
    // change places, so the expected order can come only from the answer.
    SignIn(PlayerBlock().Level(40).SkillSlots(0xFF).SkillSlot(1, 0, 3).SkillSlot(1, 1, 5).SkillSlot(1, 2, 0));
    m_Script.Lines();
    // \xff among the slot values stands for an empty slot: of the four values for page 1, three
    // give a name. Pages without a skill read "none".
    Receive<CS2C_SelectSkill>(std::string { '\xff', '\xff', '\x01', '\x03', '\x00', '\x05', '\xff', '\x00' });
    EXPECT_EQ(m_Script.Lines("skill slots: "),
        "skill slots: page 0: none; page 1: Meteor, Fire Bolt, Blink Strike; page 2: none\n");
    EXPECT_EQ(m_Script.Lines(), "");

    // A pet's choice names the pet and its slots.
    CPropPet* pet = GivePet(4);
    // Drops what giving the pet may have printed, before its own answer is read.
    m_Script.Lines();
    const auto position = static_cast<char>(pet->GetPosIndex());
    Receive<CS2C_SelectSkill>(
        std::string { position, '\x00', '\x00', '\x01', '\x00', '\xff', '\xff', '\x00' });
    // Ends the test here when the second slot stayed empty; the expected text below follows this
    // pointer.
    ASSERT_NE(pet->GetSelectedSkill(1), nullptr);
    EXPECT_EQ(m_Script.Lines("pet skill slots, "),
        "pet skill slots, Ember Fox: " + pet->GetSelectedSkill(0)->GetTemplate()->Name + ", "
            + pet->GetSelectedSkill(1)->GetTemplate()->Name + "\n");
}

// Signs the player in as id 11, the same id as Boss in the member list, and as a member of guild
// 900. The rank names are added before the sign-in, under keys that have to be spelled just as
// they are looked up.
class GuildRankLines : public GuildScreenFixture
{
protected:
    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        AddTexts({ { "consortia_posititon_1", "Chairman" }, { "consortia_posititon_2", "Vice chairman" },
            { "consortia_posititon_3", "Member" } });
        PlayerBlock block = PlayerBlock().Id(11).Work(1).Level(20);
        block.Record().m_nConsortiaID = 900;
        SignIn(block);
    }

    CScripted m_Script;
};

// Each change of rank prints the whole list of ranks once more, while the list of members appears
// only when the management opens.
TEST_F(GuildRankLines, TheMemberManagementPrintsEachMembersRankAsItChanges)
{
    const std::vector<SMember> members = { { 11, "Boss", 70 }, { 22, "Aide", 50 }, { 33, "Pal", 20 } };
    // GuildBlock without its last argument leaves Boss as chairman; the later call with 33 makes
    // it Pal.
    Answer(75, 1, 0, GuildBlock(&members, 0));
    ASSERT_TRUE(Click(m_pHome, "Button_1_2"));
    EXPECT_EQ(m_Script.Lines("guild "),
        "guild members: Boss, Aide, Pal\nguild ranks: Boss Chairman, Aide Member, Pal Member\n");
    // The vice chairman appointed from the member popup, then the chairmanship handed over.
    CConsortiaManage* manage = CConsortiaManage::Inst();
    // Row 2 is Pal, counted from 0 in the order of the member list. Selecting the row comes first,
    // because the buttons that follow act on the selected member.
    ASSERT_TRUE(Click(
        dynamic_cast<CWidget*>(manage->GetRows()[2]->GetNode()->GetChildByTag(CMemberItem::TAG_SELECT))));
    ASSERT_TRUE(Click(manage, "Image_1:Image_21:Image_16:Button_1_0"));
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(
        CUIFrame::GetChildByPath(manage->GetNode(), "huiyuancaozuo:Image_10:Image_5:Button_1_2"))));
    Answer(70, 1, 0);
    EXPECT_EQ(m_Script.Lines("guild "), "guild ranks: Boss Chairman, Aide Member, Pal Vice chairman\n");
    Answer(73, 1, 0, GuildBlock(&members, 0, false, 33));
    // Two members change at once, Boss down to Member and Pal up to Chairman, and still one line
    // tells it.
    EXPECT_EQ(m_Script.Lines("guild "), "guild ranks: Boss Member, Aide Member, Pal Chairman\n");
    EXPECT_EQ(m_Script.Lines(), "");
    // Closing the management changes no rank and must not print the list again.
    manage->OnCancelClose();
    EXPECT_EQ(m_Script.Lines("guild ranks: "), "");
}

class StoreDialogLines : public ScreenFixture
{
protected:
    // Looks below the sale dialog's own node, so the paths in the test start inside the dialog and
    // not at the store page.
    static CWidget* Widget(const CStorePage* store, const char* path)
    {
        return dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(store->GetSaleNode(), path));
    }
    // More than the 250 diamonds of the dearest purchase in the test.
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Diamonds(500); }
    CScripted m_Script;
};

// Follows the dialog's line as the quantity changes by button, by typing and by setting the field,
// and to its end when the dialog closes.
TEST_F(StoreDialogLines, TheQuantityDialogPrintsItsQuantityAndTheDiamondsItWouldSend)
{
    constexpr uint16_t APPEND_STONE = 102;
    auto* store = new CStorePage(nullptr, m_Scene.Get());
    store->SetVisible(true);
    // A price of 5 at a ratio of 0.5 is 2.5 diamonds each. The fraction is cut after multiplying
    // by the quantity: 1 gives 2, 2 gives 5 and 100 gives 250. Cut per piece, two would cost only
    // 4.
    store->SaleCailiaoPage(APPEND_STONE, 5, 0.5f, SPoint {});
    const std::string name = CPropTemplate::GetTemplateByID(APPEND_STONE)->GetPropName();
    EXPECT_EQ(m_Script.Lines("store dialog: "), "store dialog: " + name + ", quantity 1, price 2 diamonds\n");
    ASSERT_TRUE(Click(Widget(store, "Panel_2:Button_1")));
    EXPECT_EQ(m_Script.Lines("store dialog: "), "store dialog: " + name + ", quantity 2, price 5 diamonds\n");
    // Typed, as the type action does: no count changes, the field is read all the same.
    store->GetQuantityField()->SetString("");
    // The field was emptied first, so that the typed digits stand alone and don't join the 2
    // already there.
    store->GetQuantityField()->TypeText("100");
    EXPECT_EQ(
        m_Script.Lines("store dialog: "), "store dialog: " + name + ", quantity 100, price 250 diamonds\n");
    store->GetQuantityField()->SetString("101");
    // At 101 the line keeps the quantity and loses its price, whereas 100 still had one.
    EXPECT_EQ(m_Script.Lines("store dialog: "), "store dialog: " + name + ", quantity 101\n");
    EXPECT_EQ(m_Script.Lines(), "");
    ASSERT_TRUE(Click(Widget(store, "Panel_2:Button_2")));
    EXPECT_EQ(m_Script.Lines("store dialog: "), "");
}

class ProfessionLines : public ScreenFixture
{
protected:
    CScripted m_Script;
};

// The profession's line appears when the panel is shown and when its page turns, not when the
// panel is hidden.
TEST_F(ProfessionLines, TheCreationPrintsTheProfessionItShowsAsItsPagesTurn)
{
    auto* create = new CSelectCharPanel(nullptr, m_Scene.Get());
    create->SetVisible(true);
    const std::string first = m_Script.Lines("profession: ");
    // Only the start of the line is compared, as the rest depends on the profession's texts. The
    // space after the number keeps 1 from matching 10.
    EXPECT_EQ(first.rfind("profession: 1 ", 0), 0u) << first;
    ASSERT_TRUE(Click(create, "Image_9:Button_3_0"));
    // The page turns over several frames; its line is read once they have run.
    Frames(60);
    const std::string second = m_Script.Lines("profession: ");
    EXPECT_EQ(second.rfind("profession: 2 ", 0), 0u) << second;
    EXPECT_EQ(m_Script.Lines(), "");
    create->SetVisible(false);
    EXPECT_EQ(m_Script.Lines(), "");
    create->SetVisible(true);
    const std::string again = m_Script.Lines("profession: ");
    // Hiding the panel kept the page: it comes back at 2, not at 1.
    EXPECT_EQ(again.rfind("profession: 2 ", 0), 0u) << "shown again, it says again: " << again;
}

class TreeItems : public ScreenFixture
{
};

// Prints the same host twice, before and after the icon gets its item, so the difference is what
// the item adds to the tree.
TEST_F(TreeItems, AnItemIconsPictureShowsTheItemsNameBesideIt)
{
    auto* host = new CWidget();
    host->SetContentSize({ 100.0f, 100.0f });
    m_Scene->AddChild(host);
    auto* icon = new CPropIcon(host, 0);
    std::vector<std::string> lines;
    const auto keep = [&lines](const std::string& line) { lines.push_back(line); };
    CWidgetTree::Print(host, "host", keep);
    // The comparison is with the whole list: an icon without an item adds no line at all below its
    // host.
    EXPECT_EQ(lines, std::vector<std::string> { "host Widget" }) << "an empty icon has no picture";

    lines.clear();
    icon->InitTemplate(10203, 1, 0);
    CWidgetTree::Print(host, "host", keep);
    // Must stop the test when there is no second line, because lines[1] is read next.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find(" item \"Copper Sword\""), std::string::npos) << lines[1];
    // The other parts of the icon must not repeat the name, or one item would look like several.
    for (size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find(" item \""), std::string::npos) << "only the picture names it: " << lines[i];
}

} // namespace

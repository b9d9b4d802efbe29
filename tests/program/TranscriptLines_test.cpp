// The transcript's lines for what fills or opens inside a screen, which a script waits
// for instead of game time: the guild list's guilds, the panels a screen opens, the pet
// at the character's side, the forge's answers and what its advance and cloak pages hold,
// the chat views' lines, the guide's prompt; and the row action, which taps a list's row
// by what it shows. The transcript looks again only after a change it can see: each line
// shows once, and a change shows at the next look.
#include "app/CMainPanel.h"
#include "program/CTranscript.h"
#include "program/ScriptedTranscript.h"
#include "battle/CPlayerCharacter.h"
#include "engine/CSceneNode.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ForgeMessages.h"
#include "support/ScreenFixture.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/CAdvancePage.h"
#include "ui/character/CRonglianPage.h"
#include "ui/character/CStrengthenPage.h"
#include "ui/character/ForgeScreenTest.h"
#include "ui/battle/CHeavenRoadRanking.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/battle/ChatFixture.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/social/ArenaScreenFixture.h"
#include "ui/social/CConsortiaPanelItem.h"
#include "ui/social/GuildScreenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class GuildListLines : public GuildScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Id(7).Work(1).Level(20); }

    CScripted m_Script;
};

TEST_F(GuildListLines, TheGuildsPrintAsTheListFillsAndARowIsTappedByWhatItShows)
{
    m_Script.Lines();
    m_pList->OnShowPage(nullptr);
    EXPECT_EQ(m_Script.Lines("guilds: "), "guilds: none\n");
    ListAnswer({ { 501, "Wolves", 3, 2, 900 }, { 502, "Owls", 1, 4, 1200 } });
    EXPECT_EQ(m_Script.Lines("guilds: "), "guilds: Wolves, Owls\n");
    EXPECT_EQ(m_Script.Lines(), "") << "an unchanged list prints nothing";

    std::vector<CConsortiaPanelItem*> rows(m_pList->GetRows().begin(), m_pList->GetRows().end());
    ASSERT_EQ(m_pList->GetSelected(), rows[0]);
    EXPECT_TRUE(m_Script.Run("row guild-list Owls\n")) << m_Script.Lines();
    EXPECT_EQ(m_pList->GetSelected(), rows[1]);
    EXPECT_EQ(m_Script.Lines("> "), "> row guild-list Owls: \"2\" \"Owls\" \"1\" \"502\" \"4/12\"\n");

    EXPECT_FALSE(m_Script.Run("row guild-list Bats\n"));
    EXPECT_EQ(m_Script.Lines(), "error: actions:1: \"row guild-list Bats\": row guild-list Bats: no row of the guild-list screen's lists shows that "
                                "(they show 2 rows; tree guild-list lists them)\n");
    // The picked row's box takes no tap, as for a player.
    EXPECT_FALSE(m_Script.Run("row guild-list Owls\n"));
    EXPECT_NE(m_Script.Lines("error: ").find("takes no touches"), std::string::npos);

    m_pList->SetVisible(false);
    EXPECT_EQ(m_Script.Lines(), "");
    EXPECT_FALSE(m_Script.Run("row guild-list Owls\n"));
}

TEST_F(GuildListLines, APanelOpeningOnAShownScreenIsAPageLineAndWhatItShowedFirstIsNot)
{
    m_pList->OnShowPage(nullptr);
    ListAnswer({ { 501, "Wolves", 3, 2, 900 } });
    m_Script.Lines();
    ASSERT_TRUE(Click(m_pList, "Image_1:Image_15:Image_10:Button_1_0"));
    EXPECT_EQ(m_Script.Lines("page: "), "page: guild-list chaxungonghui\n");
    EXPECT_EQ(m_Script.Lines("page: "), "");
    // Hidden and shown again on the open list: it opens again, each time.
    CSceneNode* panel = m_pList->GetNode()->GetChildByName("chaxungonghui");
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 2; ++i) {
        panel->SetVisible(false);
        EXPECT_EQ(m_Script.Lines("page: "), "");
        panel->SetVisible(true);
        EXPECT_EQ(m_Script.Lines("page: "), "page: guild-list chaxungonghui\n") << i;
    }

    // Shown again after the list was closed: what it holds then is its look.
    m_pList->SetVisible(false);
    m_Script.Lines();
    m_pList->SetVisible(true);
    EXPECT_EQ(m_Script.Lines("page: "), "");
}

// The player's values that no widget shows here: a change between two looks, with no
// node, label or screen changed, still prints at the next look.
class PlayerValueLines : public ScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Level(20).Scene(1).MaxScene(2).FastBattles(3); }

    CScripted m_Script;
};

TEST_F(PlayerValueLines, AValueChangedBetweenTwoLooksPrintsAtTheNext)
{
    m_Script.Lines();
    struct SCase
    {
        const char* what;
        void (*change)(CPlayer&);
        const char* prefix;
    };
    const SCase cases[] = {
        { "a new day", [](CPlayer& p) { p.OnDateChange(); }, "fast battles today: " },
        { "another scene", [](CPlayer& p) { p.EnterScene(2); }, "scene: " },
        { "another level", [](CPlayer& p) { p.GetCharacter()->SetLevel(21); }, "combat power: " },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Looks with nothing new print nothing and keep nothing back.
        EXPECT_EQ(m_Script.Lines(), "");
        const unsigned long long tree = CSceneNode::GetTreeChanges();
        const unsigned long long texts = CTextLabel::GetTextChanges();
        c.change(*Player());
        ASSERT_EQ(CSceneNode::GetTreeChanges(), tree);
        ASSERT_EQ(CTextLabel::GetTextChanges(), texts);
        EXPECT_NE(m_Script.Lines(c.prefix), "");
    }
    EXPECT_EQ(m_Script.Lines("fast battles today: "), "");
}

class PetLines : public ItemScreenTest
{
protected:
    PlayerBlock StartingPlayer() const override { return ItemScreenTest::StartingPlayer().Bag(PLAYER_INVENTORY_PET, 4); }

    CScripted m_Script;
};

TEST_F(PetLines, SummoningAndRecallingPrintThePetAndANewLoginIsNoRecall)
{
    CPropPet* fox = GivePet();
    m_Script.Lines();
    ASSERT_TRUE(Player()->SummonPet(fox));
    EXPECT_EQ(m_Script.Lines("pet "), "pet summoned: Ember Fox\n");
    ASSERT_TRUE(Player()->UnSummonPet());
    EXPECT_EQ(m_Script.Lines("pet "), "pet recalled: Ember Fox\n");
    ASSERT_TRUE(Player()->SummonPet(fox));
    EXPECT_EQ(m_Script.Lines("pet "), "pet summoned: Ember Fox\n");

    SignIn(StartingPlayer());
    EXPECT_EQ(m_Script.Lines("pet "), "");
}

constexpr uint16_t SWORD = 10213;
constexpr uint16_t STONE = 101;

class ForgeLines : public ForgeScreenTest
{
protected:
    void Answer(const CPropEquipment* sword, uint8_t level, uint32_t code)
    {
        Receive<CS2C_Strengthen>(
            CMessageBody(sizeof(CS2C_Strengthen)).Put(4, sword->GetPropID()).Put<uint8_t>(11, level));
        Receive<CS2C_CommonResult>(CMessageBody(sizeof(CS2C_CommonResult)).Put<uint32_t>(4, code));
    }

    CScripted m_Script;
};

TEST_F(ForgeLines, EachAnswerToAForgeRequestSaysWhetherItSucceeded)
{
    AddTexts({ { "update_equip_reforg_2", "Strengthening failed." } });
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    GiveGoods(STONE, 5);
    m_pForge->Show();
    m_pForge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
    CWidget* page = m_pForge->GetPage(CRonglianPanel::PAGE_STRENGTHEN)->GetNode();
    ASSERT_TRUE(Click(FindChild<CWidget>(page, "Image_9:Button_4:Panel_1")));
    ASSERT_TRUE(Click(RowWidget(0, "Button_4")));
    m_Script.Lines();

    ASSERT_TRUE(Click(FindChild<CWidget>(page, "Button_7")));
    m_Script.Lines();
    Answer(sword, 1, 0);
    EXPECT_EQ(m_Script.Lines("forge strengthen: answered"), "forge strengthen: answered, succeeded\n");

    ASSERT_TRUE(Click(FindChild<CWidget>(page, "Button_7")));
    m_Script.Lines();
    Answer(sword, 0, 1);
    EXPECT_EQ(m_Script.Lines("forge strengthen: answered"), "forge strengthen: answered, failed\n");

    // A code no forge page waits for answers none, nor the next request.
    Answer(sword, 0, 1);
    EXPECT_EQ(m_Script.Lines("forge strengthen: answered"), "");
    ASSERT_TRUE(Click(FindChild<CWidget>(page, "Button_7")));
    m_Script.Lines();
    Answer(sword, 1, 0);
    EXPECT_EQ(m_Script.Lines("forge strengthen: answered"), "forge strengthen: answered, succeeded\n");
    SentBytes();
    TakeNotices();
}

constexpr uint16_t STEEL_HELM = 12033; // level 30, purple: advances to orange
constexpr uint16_t CLOAK_FEATHER = 106;

TEST_F(ForgeLines, TheAdvancePageShowsItsPiecesThenThePieceTheAnswerMade)
{
    std::vector<CProp*> helms;
    for (int i = 0; i < CAdvancePage::SLOTS; ++i)
        helms.push_back(GiveEquipment(Piece(STEEL_HELM)));
    m_pForge->Show();
    m_pForge->ShowPage(CRonglianPanel::PAGE_ADVANCE);
    EXPECT_EQ(m_Script.Lines("forge advance: "), "forge advance: nothing\n");
    // As the picker hands them over.
    auto* page = static_cast<CAdvancePage*>(m_pForge->GetPage(CRonglianPanel::PAGE_ADVANCE));
    page->OnSelected(helms);
    EXPECT_EQ(m_Script.Lines("forge advance: "), "forge advance: Steel Helm, Steel Helm, Steel Helm, Steel Helm\n");

    CMessageBody answer(sizeof(CS2C_Advance));
    for (int i = 0; i < CAdvancePage::SLOTS; ++i)
        answer.Put<uint16_t>(4 + 2 * i, static_cast<uint16_t>(helms[static_cast<size_t>(i)]->GetPosIndex()));
    Receive<CS2C_Advance>(answer.Put<uint32_t>(12, 7));
    const CProp* made = page->GetResultIcon()->GetProp();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetQuality(), 4);
    EXPECT_EQ(m_Script.Lines("forge advance: "), "forge advance: made " + made->GetPropName() + "\n");
    TakeNotices();
}

TEST_F(ForgeLines, TheCloakOnTheStrengthenPageShowsItsLevelAndExperience)
{
    Player()->SetCloakLevel(1);
    GiveGoods(CLOAK_FEATHER, 3);
    m_pForge->Show();
    m_pForge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = static_cast<CStrengthenPage*>(m_pForge->GetPage(CRonglianPanel::PAGE_STRENGTHEN));
    EXPECT_EQ(m_Script.Lines("forge strengthen: "), "forge strengthen: nothing\n");
    page->SelectCloak();
    EXPECT_EQ(m_Script.Lines("forge strengthen: "), "forge strengthen: cloak +1, experience 0\n");
    ASSERT_TRUE(Click(FindChild<CWidget>(page->GetNode(), "Button_7")));
    m_Script.Lines();
    Receive<CS2C_StrengthenCloak>(CMessageBody(sizeof(CS2C_StrengthenCloak)));
    Receive<CS2C_CommonResult>(CMessageBody(sizeof(CS2C_CommonResult)).Put<uint32_t>(4, 0));
    EXPECT_EQ(m_Script.Lines("forge strengthen: "),
        "forge strengthen: answered, succeeded\nforge strengthen: cloak +1, experience 10\n");
    SentBytes();
    TakeNotices();
}

TEST_F(ForgeLines, AStrengthenedLevelShowsWithoutARedrawAndAnAnswerAfterTheWindowClosed)
{
    CPropEquipment* sword = GiveEquipment(Piece(SWORD));
    GiveGoods(STONE, 5);
    m_pForge->Show();
    m_pForge->ShowPage(CRonglianPanel::PAGE_STRENGTHEN);
    auto* page = static_cast<CStrengthenPage*>(m_pForge->GetPage(CRonglianPanel::PAGE_STRENGTHEN));
    page->OnSelected({ sword });
    EXPECT_EQ(m_Script.Lines("forge strengthen: "), "forge strengthen: " + sword->GetPropName() + " +0\n");
    ASSERT_TRUE(Click(FindChild<CWidget>(page->GetNode(), "Button_7")));
    EXPECT_EQ(m_Script.Lines("forge strengthen: "), "");

    // The piece's answer changes the level before the code redraws the page.
    Receive<CS2C_Strengthen>(
        CMessageBody(sizeof(CS2C_Strengthen)).Put(4, sword->GetPropID()).Put<uint8_t>(11, 1));
    EXPECT_EQ(m_Script.Lines("forge strengthen: "), "forge strengthen: " + sword->GetPropName() + " +1\n");
    EXPECT_EQ(m_Script.Lines("forge "), "") << "shown once";

    // Closed while it waits, the page still tells its answer, once.
    m_pForge->SetVisible(false);
    Receive<CS2C_CommonResult>(CMessageBody(sizeof(CS2C_CommonResult)).Put<uint32_t>(4, 0));
    EXPECT_EQ(m_Script.Lines("forge "), "forge strengthen: answered, succeeded\n");
    EXPECT_EQ(m_Script.Lines("forge "), "");
    // Opened again, it shows what it holds again.
    m_pForge->SetVisible(true);
    EXPECT_EQ(m_Script.Lines("forge "), "forge strengthen: " + sword->GetPropName() + " +1\n");
    EXPECT_EQ(m_Script.Lines("forge "), "");
    SentBytes();
    TakeNotices();
}

class ChatLines : public ChatTest
{
protected:
    // The chat lines printed since the last call, each without the time it begins with.
    std::string Lines()
    {
        std::istringstream printed(m_Script.Lines("chat: "));
        std::string lines;
        for (std::string line; std::getline(printed, line);)
            lines += line.substr(line.find(']') + 1) + "\n";
        return lines;
    }

    CScripted m_Script;
};

TEST_F(ChatLines, EveryLineAViewIsGivenShowsOnceAlsoWhenTheViewReusesItsOldest)
{
    EXPECT_EQ(Lines(), "");
    ReceiveChat(7, CBattlePage::CHANNEL_WORLD, "Mira", "hello");
    EXPECT_EQ(Lines(), "[World]- Mira: hello\n");
    EXPECT_EQ(Lines(), "") << "shown once";
    // Two views given a line before one look.
    ReceiveChat(7, CBattlePage::CHANNEL_PRIVATE, "Mira", "psst");
    ReceiveChat(7, CBattlePage::CHANNEL_WORLD, "Mira", "again");
    EXPECT_EQ(Lines(), "[Private]- Mira: psst\n[World]- Mira: again\n");
    // A full view takes its oldest line's place for the newest: still a new line.
    for (size_t i = 2; i < CBattlePage::CHAT_LINES; ++i)
        ReceiveChat(7, CBattlePage::CHANNEL_WORLD, "Mira", "line" + std::to_string(i));
    Lines();
    ReceiveChat(7, CBattlePage::CHANNEL_WORLD, "Mira", "newest");
    ASSERT_EQ(Log(CBattlePage::CHANNEL_WORLD - 1).GetLines().size(), CBattlePage::CHAT_LINES);
    EXPECT_EQ(Lines(), "[World]- Mira: newest\n");
    EXPECT_EQ(Lines(), "");
}

TEST_F(ChatLines, TheChoosersNamesPrintAsTheyChangeAndAgainWhenItOpensAgain)
{
    m_pBox->Show();
    EXPECT_EQ(m_Script.Lines("chat targets: "), "chat targets: nobody\n");
    ReceiveFriends({ Entry(40, "Fay"), Entry(41, "Gus") });
    EXPECT_EQ(m_Script.Lines("chat targets: "), "chat targets: Fay, Gus\n");
    EXPECT_EQ(m_Script.Lines("chat targets: "), "") << "shown once";
    // The same rows filled with other names: no row comes or goes.
    ReceiveFriends({ Entry(41, "Gus"), Entry(42, "Hal") });
    EXPECT_EQ(m_Script.Lines("chat targets: "), "chat targets: Gus, Hal\n");
    // Closed, it forgets what it printed; opened again, it prints it again.
    m_pBox->SetVisible(false);
    EXPECT_EQ(m_Script.Lines("chat targets: "), "");
    m_pBox->Show();
    EXPECT_EQ(m_Script.Lines("chat targets: "), "chat targets: Gus, Hal\n");
    SentBytes();
    TakeSounds();
}

class TowerLines : public ScreenFixture
{
protected:
    CScripted m_Script;
};

TEST_F(TowerLines, TheSkyTowersRankingPrintsItsNamesAndFloorsWhileShown)
{
    auto* tower = new HeavenRoad(nullptr, m_Scene.Get());
    tower->SetVisible(true);
    tower->GetRanking()->SetVisible(true);
    EXPECT_EQ(m_Script.Lines("tower ranking: "), "tower ranking: nobody\n");
    // Two climbers as the server writes them: id, profession, name, level, combat power,
    // a kind, the floor.
    CBufFile tail;
    tail.Write<uint16_t>(2);
    for (const char* name : { "Ada", "Bo" }) {
        tail.Write<uint32_t>(7);
        tail.Write<uint16_t>(2);
        tail.Write(std::string(name));
        tail.Write<uint16_t>(30);
        tail.Write<uint32_t>(5000);
        tail.Write<uint16_t>(1);
        tail.Write<uint16_t>(static_cast<uint16_t>(std::string(name).size() * 10));
    }
    Receive<CS2C_PlayerTiankongtaRanking>(
        CMessageBody(sizeof(CS2C_PlayerTiankongtaRanking)).Put<uint8_t>(6, 1).Tail(tail));
    EXPECT_EQ(m_Script.Lines("tower ranking: "), "tower ranking: Ada floor 30, Bo floor 20\n");
    // Closed, it forgets what it printed: shown again, the same list prints again.
    tower->GetRanking()->SetVisible(false);
    EXPECT_EQ(m_Script.Lines("tower ranking: "), "");
    tower->GetRanking()->SetVisible(true);
    EXPECT_EQ(m_Script.Lines("tower ranking: "), "tower ranking: Ada floor 30, Bo floor 20\n");
    SentBytes();
}

class RankListLines : public ArenaScreenFixture
{
protected:
    CScripted m_Script;
};

TEST_F(RankListLines, TheBoardsNamesPrintAgainWhenTheRankingChanges)
{
    m_Script.Lines();
    m_pBoard->Show();
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: nobody\n");
    BoardAnswer(1, { { 11, "Ann", 1 }, { 12, "Bo", 2 } });
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Ann, Bo\n");
    EXPECT_EQ(m_Script.Lines(), "") << "an unchanged board prints nothing";
    // The same rows show other texts, places without medals: no node comes or goes.
    BoardAnswer(1, { { 12, "Bo", 4 }, { 11, "Ann", 5 } });
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Bo, Ann\n");
    BoardAnswer(1, { { 12, "Bo", 4 }, { 11, "Anna", 5 } });
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Bo, Anna\n");
    // A name that changes alone, with no node made or shown, is printed too.
    auto* name = dynamic_cast<CTextLabel*>(Shown(m_pBoard->GetRows())[1]->GetNode()->GetChildByTag(0));
    ASSERT_NE(name, nullptr);
    name->SetString("Anne");
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Bo, Anne\n");
    BoardAnswer(1, { { 12, "Bo", 4 } });
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Bo\n");
    // Hidden, the board forgets what it printed; shown again it prints it again.
    m_pBoard->SetVisible(false);
    EXPECT_EQ(m_Script.Lines(), "");
    m_pBoard->SetVisible(true);
    EXPECT_EQ(m_Script.Lines("rank board: "), "rank board: Bo\n");

    m_pArena->Show();
    OpponentsAnswer({ { 31, "Gus", 5 }, { 32, "Hal", 9 } });
    EXPECT_EQ(m_Script.Lines("arena opponents: "), "arena opponents: Gus, Hal\n");
    OpponentsAnswer({ { 31, "Gus", 5 }, { 33, "Ida", 9 } });
    EXPECT_EQ(m_Script.Lines("arena opponents: "), "arena opponents: Gus, Ida\n");
}

class DialogLines : public ScreenFixture
{
protected:
    CScripted m_Script;
};

// The guide's prompt filled for another kind while it stays open shows again, though no
// node came, went or changed its visibility.
TEST_F(DialogLines, ThePromptShowsAgainForEachKindItTakesWhileOpen)
{
    AddTexts({ { "battle_prompt", "Fight" }, { "backpack_prompt", "Your bag" } });
    auto* main = new CMainPanel(nullptr, m_Scene.Get());
    main->SetVisible(true);
    NewPlayerPrompt* prompt = main->GetPrompt();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->IsVisible()) << "the first login's welcome";
    ASSERT_NE(m_Script.Lines("dialog prompt: "), "");
    prompt->Refresh(NewPlayerPrompt::KIND_BATTLE);
    EXPECT_THAT(m_Script.Lines("dialog prompt: "), ::testing::HasSubstr("Fight"));
    prompt->Refresh(3);
    EXPECT_THAT(m_Script.Lines("dialog prompt: "), ::testing::HasSubstr("Your bag"));
    EXPECT_EQ(m_Script.Lines("dialog prompt: "), "") << "shown once";
    SentBytes();
}

// A script's waitline reads the kept lines. Past KEPT_LINES the oldest make room, each
// newer line taking an older one's place: a line number still names its own line, and
// nothing of a longer line that was there before is found in it.
TEST(TranscriptKeptLines, LinesPastTheKeptOnesReplaceTheOldestAndNumbersStayTheirs)
{
    std::ostringstream out;
    CTranscript transcript(out);
    const size_t total = CTranscript::KEPT_LINES + 5;
    for (size_t i = 0; i < total; ++i)
        transcript.Print("notice: <" + std::to_string(i) + ">" + (i == 7 ? std::string(300, 'x') + "tail" : ""));
    EXPECT_EQ(transcript.GetLineCount(), total);
    size_t from = 0;
    EXPECT_FALSE(transcript.FindLine(from, "<4>")) << "gone";
    EXPECT_EQ(from, total);
    from = 0;
    EXPECT_TRUE(transcript.FindLine(from, "<5>")) << "the oldest kept";
    EXPECT_EQ(from, 6u);
    EXPECT_TRUE(transcript.FindLine(from, "tail"));
    EXPECT_EQ(from, 8u);
    EXPECT_TRUE(transcript.FindLine(from, ">"));
    EXPECT_EQ(from, 9u);

    // Line 7's place, then line 8's, taken by shorter lines.
    for (size_t i = total; i < total + 4; ++i)
        transcript.Print("notice: <" + std::to_string(i) + ">");
    from = 0;
    EXPECT_FALSE(transcript.FindLine(from, "tail"));
    from = total + 2;
    EXPECT_TRUE(transcript.FindLine(from, "<" + std::to_string(total + 2) + ">"));
    EXPECT_EQ(from, total + 3);
    EXPECT_EQ(out.str().substr(0, 12), "notice: <0>\n") << "every line printed as it came";
}

// What reached the output: the text up to each flush.
class CFlushedText : public std::stringbuf
{
public:
    std::string flushed;

protected:
    int sync() override
    {
        flushed = str();
        return 0;
    }
};

// A reader of the output (a script's driver, a person at a terminal) sees each line as
// soon as it is printed, and a client that dies in the middle of a frame leaves every
// line printed before.
TEST(TranscriptKeptLines, EveryLineIsOutAsItIsPrinted)
{
    CFlushedText text;
    std::ostream out(&text);
    CTranscript transcript(out);
    transcript.Print("notice: one");
    EXPECT_EQ(text.flushed, "notice: one\n") << "out before the frame's look";
    transcript.Print("notice: two");
    EXPECT_EQ(text.flushed, "notice: one\nnotice: two\n");
}

} // namespace

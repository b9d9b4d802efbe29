// The stage selection: a row per scene with its lock and buttons, the challenges left,
// moving to a scene, challenging and sweeping a boss, buying a challenge and the
// guide's boss pointer, with the answers applied through the real handlers.
#include "CommonFile/CBufFile.h"
#include "battle/CWorldScene.h"
#include "engine/CListView.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"
#include "protocol/SceneBattleMessages.h"
#include "support/PackageBytes.h"
#include "support/RecordBytes.h"
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/CSceneChangeItem.h"

#include <gtest/gtest.h>

namespace {

// Signs in players with different VIP levels, highest scenes and used challenges, then checks the
// rows, the requests and the refusals that the stage panel gives them. Clicks go through the
// layout, and server answers go through Receive, which changes the player and is expected to
// update the open panel without a call to Refresh. A test that needs several players opens a new
// panel for each and clears the scene in between. The purchase test swaps in a recording main
// screen, so the dialog's text and its OK can be handled directly.
const char* const CLOSE = "Image_9:Image_1:Button_1";
const char* const BUY = "Image_9:Image_1:Image_2:Button_4_1";
const char* const LEFT = "Image_9:Image_1:Image_2:Text_2_0";
const char* const STAGES = "Image_9:Image_1:Image_2:Image_6:ListView_1";
const char* const BOSS_POINTER = "zhandouyindao3:Panel_1:Button_5";
const std::vector<std::string> CLICK { "music/AllButton.wav" };
constexpr size_t SAMPLE_SCENES = 10;

// A request of the scene panel: its header and the scene id.
std::string SceneRequest(uint16_t type, uint16_t scene)
{
    // The id goes out as two bytes because scene is a uint16_t; a wider argument would change the
    // expected package.
    return PackageBytes(type, Bytes(scene));
}

} // namespace

class SceneChangeTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "not_enough_challenge_count", "No challenges left" },
            { "challenge_count_full", "Nothing to buy" },
            { "not_enough_buy_count", "No purchases left" },
            { "general_info_lack_dimond", "No diamonds" },
            { "buy_boss_challenge_count", "Buy a challenge?" },
        });
    }

    // The panel for that player, built and opened as the battle page does.
    CSceneChange* Open(const PlayerBlock& block)
    {
        SignIn(block);
        // Built after the sign-in, so the constructor already finds the player. A new panel is
        // made on each call, which is why looping tests remove the old one first.
        m_pPanel = new CSceneChange(nullptr, m_Scene.Get());
        m_pPanel->SetVisible(false);
        m_pPanel->Refresh();
        m_pPanel->SetVisible(true);
        // Drops whatever opening played, so that later sound checks start empty.
        TakeSounds();
        return m_pPanel;
    }

    // A scene's row in the list, with its buttons and lock under the tagged holder.
    struct SRow
    {
        CWidget* node;
        CWidget* GetNode() const { return node; }
        CWidget* Part(int tag) const
        {
            // Tag 2 is the holder, and its children 3, 4 and 5 are the boss button, the enter
            // button and the lock. A missing row or holder gives null instead of a crash.
            CSceneNode* buttons = node ? node->GetChildByTag(2) : nullptr;
            return buttons ? dynamic_cast<CWidget*>(buttons->GetChildByTag(tag)) : nullptr;
        }
        CWidget* Boss() const { return Part(3); }
        CWidget* Enter() const { return Part(4); }
        CWidget* Lock() const { return Part(5); }
    };
    CListView* Stages() const { return Find<CListView>(m_pPanel, STAGES); }
    // Scene ids start at 1 and list positions at 0, so scene 2 is item 1. Id 0 would wrap to a
    // huge index.
    SRow Row(uint16_t scene) const { return { dynamic_cast<CWidget*>(Stages()->GetItem(scene - 1u)) }; }
    std::string Left() const { return LabelText(m_pPanel, LEFT); }

    CSceneChange* m_pPanel = nullptr;
};

TEST_F(SceneChangeTest, EverySceneOfTheTableHasARowFromItsPictureLayout)
{
    Open(PlayerBlock().Scene(1));
    ExpectLayoutComplete();
    EXPECT_EQ(CSceneChange::Inst(), m_pPanel);
    ASSERT_EQ(Stages()->GetItemCount(), SAMPLE_SCENES);
    for (uint16_t id = 1; id <= SAMPLE_SCENES; ++id) {
        ASSERT_NE(Row(id).GetNode(), nullptr);
        // Ties the list position to the scene: the row at place id - 1 must be the one loaded from
        // that scene's own layout.
        EXPECT_EQ(Row(id).GetNode()->GetName() + ".csb", CWorldScene::GetWorldSceneByID(id)->GetUIName());
    }
}

TEST_F(SceneChangeTest, RowsFollowTheHighestSceneAndTheVipLevel)
{
    struct SCase
    {
        uint16_t vip;
        uint16_t max;
    };
    // The three cases separate the two conditions: no VIP with beaten scenes, VIP with beaten
    // scenes, and VIP with none beaten.
    for (const SCase& c : { SCase { 0, 3 }, SCase { 1, 3 }, SCase { 1, 1 } }) {
        Open(PlayerBlock().Vip(c.vip).Scene(1).MaxScene(c.max));
        for (uint16_t id = 1; id <= SAMPLE_SCENES; ++id) {
            const SRow row = Row(id);
            const bool locked = id > c.max;
            // Names the case and the scene in a failure message, since the same checks run thirty
            // times.
            const std::string at = "vip " + std::to_string(c.vip) + " max " + std::to_string(c.max)
                + " scene " + std::to_string(id);
            EXPECT_EQ(row.Lock()->IsVisible(), locked) << at;
            EXPECT_EQ(row.Enter()->IsEnabled(), !locked) << at;
            // Enabled and bright are separate states. For VIP 1 with highest scene 3, the boss
            // buttons of scenes 1 and 2 are dimmed yet still take touches, while scene 3's is
            // bright.
            EXPECT_EQ(row.Boss()->IsEnabled(), !locked) << at;
            // Below the highest scene a VIP sweeps: that boss button is dimmed.
            EXPECT_EQ(row.Boss()->IsBright(), id >= c.max || c.vip == 0) << at;
        }
        // A locked row takes no touch.
        EXPECT_FALSE(Click(Row(c.max + 1).Enter()));
        EXPECT_FALSE(Click(Row(c.max + 1).Boss()));
        EXPECT_EQ(SentBytes(), "");
        // Takes this round's panel off the scene before the next Open builds another.
        m_Scene->RemoveAllChildren();
    }
}

TEST_F(SceneChangeTest, EnteringASceneAsksForItAndTheAnswerMovesThePlayer)
{
    Open(PlayerBlock().Scene(1).MaxScene(3));
    ASSERT_TRUE(Click(Row(2).Enter()));
    EXPECT_EQ(SentBytes(), SceneRequest(CC2S_EnterScene::GetTypeID(), 2));
    EXPECT_EQ(TakeSounds(), CLICK);
    // The panel hides as soon as the request is sent, without waiting for the answer that moves
    // the player.
    EXPECT_FALSE(m_pPanel->IsVisible());

    Receive<CS2C_EnterScene>(CMessageBody(sizeof(CS2C_EnterScene)).Put<uint16_t>(4, 2));
    ASSERT_NE(Player()->GetWorldScene(), nullptr);
    EXPECT_EQ(Player()->GetWorldScene()->GetID(), 2);
}

TEST_F(SceneChangeTest, TheDaysTenChallengesAreAllThePanelOffers)
{
    struct SCase
    {
        uint16_t used;
        const char* left;
        bool sent;
    };
    // Left is 10 minus used, and 9 and 10 used are the two sides of the limit.
    for (const SCase& c : { SCase { 0, "10", true }, SCase { 9, "1", true }, SCase { 10, "0", false } }) {
        Open(PlayerBlock().Scene(1).MaxScene(2).BossChallenges(c.used));
        EXPECT_EQ(Left(), c.left) << c.used;
        // The click lands even with none left: the button stays enabled and the count is checked
        // when it is pressed, which is why the sound plays in the refused case too.
        ASSERT_TRUE(Click(Row(2).Boss())) << c.used;
        EXPECT_EQ(TakeSounds(), CLICK);
        EXPECT_EQ(SentBytes(), c.sent ? SceneRequest(CC2S_StartBossChallenge::GetTypeID(), 2) : "") << c.used;
        EXPECT_EQ(TakeNotices(), c.sent ? "" : "No challenges left\n") << c.used;
        // A refused challenge leaves the panel open.
        EXPECT_EQ(m_pPanel->IsVisible(), !c.sent) << c.used;
        m_Scene->RemoveAllChildren();
    }
}

TEST_F(SceneChangeTest, AWonBossBattleCountsTheChallengeAndOpensTheNextScene)
{
    // With scene 1 as the highest, its boss is the one whose defeat opens scene 2. Three used
    // challenges leave 7 before the battle starts.
    Open(PlayerBlock().Scene(1).MaxScene(1).BossChallenges(3));
    EXPECT_FALSE(Row(2).Enter()->IsEnabled());
    // The boss battle's start: a type-1 battle of scene 1, whose fighters do not matter here.
    Receive<CS2C_StartBattle>(CMessageBody(sizeof(CS2C_StartBattle)).Put<uint8_t>(4, 1).Put<uint16_t>(8, 1));
    // The start of the battle takes the challenge, 7 to 6, before the result is known.
    EXPECT_EQ(Left(), "6");
    // A victory, with its drops' seed and its time.
    CBufFile result;
    result.Write<uint32_t>(5);
    result.Write<uint32_t>(45000);
    // The result names no scene, so it only makes sense after the start above, which did.
    Receive<CS2C_BattleResult>(CMessageBody(sizeof(CS2C_BattleResult)).Put<uint8_t>(4, 1).Tail(result));
    EXPECT_EQ(Player()->GetMaxWorldSceneID(), 2);
    EXPECT_TRUE(Row(2).Enter()->IsEnabled());
    EXPECT_FALSE(Row(2).Lock()->IsVisible());
    // One victory opens one scene, so the row after the new one stays locked.
    EXPECT_FALSE(Row(3).Enter()->IsEnabled());
}

TEST_F(SceneChangeTest, AVipsChallengeOfABeatenBossIsAnsweredAsASweep)
{
    Open(PlayerBlock().Vip(1).Scene(3).MaxScene(3).BossChallenges(2));
    ASSERT_TRUE(Click(Row(1).Boss()));
    // The request is the same as for an ordinary challenge; the sweep shows only in the kind of
    // answer that comes back.
    EXPECT_EQ(SentBytes(), SceneRequest(CC2S_StartBossChallenge::GetTypeID(), 1));
    Receive<CS2C_StartBossChallenge>(
        CMessageBody(sizeof(CS2C_StartBossChallenge)).Put<uint32_t>(4, 99).Put<uint16_t>(8, 1));
    // No battle start follows a sweep, so the answer itself has to count the challenge: 2 used
    // becomes 3.
    EXPECT_EQ(Player()->GetBossChallengeCount(), 3);
    EXPECT_EQ(Left(), "7");
}

TEST_F(SceneChangeTest, BuyingAChallengeIsCheckedBeforeTheDialogAndOnItsOk)
{
    // Records the text of a purchase dialog and lets the test press its OK through ConfirmBuy.
    CRecordingMainScreen main(m_Scene.Get());
    struct SCase
    {
        uint16_t vip;
        uint16_t used;
        uint32_t diamonds;
        const char* notice;
    };
    // Each case fails one condition: no challenge used yet, no purchase allowed at VIP 0, and 49
    // diamonds, one short of the price of 50.
    const SCase refused[] = {
        { 1, 0, 100, "Nothing to buy\n" },
        { 0, 3, 100, "No purchases left\n" },
        { 1, 3, 49, "No diamonds\n" },
    };
    for (const SCase& c : refused) {
        Open(PlayerBlock().Vip(c.vip).Scene(1).BossChallenges(c.used).Diamonds(c.diamonds));
        ASSERT_TRUE(Click(m_pPanel, BUY));
        EXPECT_EQ(TakeNotices(), c.notice);
        // A refusal comes as a notice alone, before the dialog is asked for.
        EXPECT_TRUE(main.BuyTexts.empty()) << c.notice;
        m_Scene->RemoveAllChildren();
    }

    // Exactly the price, so the purchase must pass with nothing to spare.
    Open(PlayerBlock().Vip(1).Scene(1).BossChallenges(3).Diamonds(50));
    ASSERT_TRUE(Click(m_pPanel, BUY));
    EXPECT_EQ(TakeSounds(), CLICK);
    EXPECT_EQ(main.BuyTexts, std::vector<std::string> { "Buy a challenge?" });
    main.ConfirmBuy();
    EXPECT_EQ(TakeSounds(), CLICK);
    EXPECT_EQ(SentBytes(), PackageBytes(CC2S_BuyBossChallengeCount::GetTypeID(), ""));
    // The answer takes the purchase: one used challenge less.
    Receive<CS2C_BuyBossChallengeCount>(std::string());
    // Used goes from 3 to 2, so 8 are left, and the 50 diamonds are gone.
    EXPECT_EQ(Left(), "8");
    EXPECT_EQ(Player()->GetDiamond(), 0u);

    // The OK checks again: with the one purchase of VIP 1 made, nothing more is sent.
    main.ConfirmBuy();
    // The player now has no diamonds either, so this notice also shows that the purchase limit is
    // checked before the price.
    EXPECT_EQ(TakeNotices(), "No purchases left\n");
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(SceneChangeTest, TheGuidesPointerAlwaysChallengesTheFirstBoss)
{
    Open(PlayerBlock().Scene(3).MaxScene(3).BossChallenges(10));
    m_pPanel->ShowBossChallengePrompt();
    // Showing the pointer plays the click sound by itself; nothing was pressed here.
    EXPECT_EQ(TakeSounds(), CLICK);
    CSceneNode* pointer = Find<CSceneNode>(m_pPanel, "zhandouyindao3");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetParent(), m_pPanel->GetNode());
    CSceneNode* host = Find<CSceneNode>(m_pPanel, "zhandouyindao3:Panel_1:Button_5:Panel_3");
    // Asserted before the child is read below, since GetFirstChild on an empty host would give
    // nothing to measure.
    ASSERT_EQ(ChildNames(host), std::vector<std::string> { "donghua" });
    EXPECT_EQ(host->GetFirstChild()->GetPosition().x, 62.0f);
    EXPECT_EQ(host->GetFirstChild()->GetPosition().y, 47.0f);

    // Out of challenges: the notice, and the pointer stays.
    ASSERT_TRUE(Click(m_pPanel, BOSS_POINTER));
    EXPECT_EQ(TakeNotices(), "No challenges left\n");
    EXPECT_EQ(pointer->GetParent(), m_pPanel->GetNode());

    // The change of day clears the ten used challenges and updates the open panel, so the same
    // pointer now gets through.
    Receive<CS2C_DateChange>(std::string());
    EXPECT_EQ(Left(), "10");
    ASSERT_TRUE(Click(m_pPanel, BOSS_POINTER));
    // Scene 1 is sent although the player stands in scene 3, which a challenge of the current or
    // highest scene would not do.
    EXPECT_EQ(SentBytes(), SceneRequest(CC2S_StartBossChallenge::GetTypeID(), 1));
    // The pointer is taken off the panel but must stay alive: it is read here and found again
    // below.
    EXPECT_EQ(pointer->GetParent(), nullptr);
    EXPECT_FALSE(m_pPanel->IsVisible());

    // Shown again, it is the same pointer.
    m_pPanel->SetVisible(true);
    m_pPanel->ShowBossChallengePrompt();
    EXPECT_EQ(Find<CSceneNode>(m_pPanel, "zhandouyindao3"), pointer);
    EXPECT_EQ(pointer->GetParent(), m_pPanel->GetNode());
}

TEST_F(SceneChangeTest, TheCloseButtonHidesOnTheTouchAndSoundsOnEveryPhase)
{
    Open(PlayerBlock().Scene(1));
    auto* close = Find<CWidget>(m_pPanel, CLOSE);
    ASSERT_NE(close, nullptr);
    // The centre is worked out in the button's own coordinates and turned into world ones, as the
    // touch input expects.
    const SPoint centre
        = close->ToWorld({ close->GetContentSize().width / 2, close->GetContentSize().height / 2 });
    ASSERT_EQ(CTouchInput::Inst().Begin(centre), close);
    // Begin and End are sent apart, because Click would not show that the panel hides before the
    // finger is lifted.
    EXPECT_FALSE(m_pPanel->IsVisible());
    CTouchInput::Inst().End(centre);
    // One sound for the touch and one for the release, the second arriving although the panel is
    // already hidden.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(2, CLICK[0]));
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(SceneChangeTest, WithoutAConnectionTheRequestsAreDroppedQuietly)
{
    Open(PlayerBlock().Scene(1).MaxScene(2));
    // Replaces the signed-in player with one that has no connection, so the panel must be
    // refreshed to read the new one.
    ASSERT_NE(CPlayer::CreateMainPlayer(nullptr), nullptr);
    m_pPanel->Refresh();
    ASSERT_TRUE(Click(Row(1).Enter()));
    EXPECT_FALSE(m_pPanel->IsVisible());
    // Entering hid the panel, so it is shown again before the boss button is tried.
    m_pPanel->SetVisible(true);
    ASSERT_TRUE(Click(Row(1).Boss()));
    EXPECT_FALSE(m_pPanel->IsVisible());
    // And without any player the panel keeps what it shows.
    CPlayer::DestroyMainPlayer();
    m_pPanel->Refresh();
    // The text is the one from the last refresh with a player; without one, Refresh must neither
    // crash nor clear it.
    EXPECT_EQ(Left(), "10");
    EXPECT_EQ(SentBytes(), "");
}

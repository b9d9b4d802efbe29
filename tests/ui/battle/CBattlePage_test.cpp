/*
 * Drives the battle page through battles, single effects, tabs, prompts and requests, and checks
 * what then appears in its widgets, its log, the notices and the bytes sent. Battles are built
 * from a list of slots, with slot 0 on the player's side and slot 3 on the enemies', and reach the
 * page through BeginBattle or a direct OnBattleBegin. One flag links many of the cases:
 * OnBattleBegin sets it, Reset clears it, and effects, result and log lines depend on it. Wheel
 * moves time on in milliseconds and Frames in frames, so they stand between an action and its
 * delayed result.
 */
#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/BattlePageFixture.h"

#include "uikit/CRichTextFormatter.h"
#include "data/LocalTime.h"
#include "engine/CRichText.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "protocol/SceneBattleMessages.h"
#include "support/RecordingMainScreen.h"
#include "ui/battle/CBattleRecord.h"
#include "ui/battle/CBattleStat.h"
#include "ui/battle/CCharHeadFrame.h"
#include "ui/battle/CDropStat.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/NewPlayerPrompt.h"

#include <gtest/gtest.h>

namespace {

// Expectations further down rest on these numbers: the HP of 400 is the maximum in the "/400"
// texts, and the closing 7 is the level read from the head frames.
CCharacter* Sturdy(const char* name)
{
    return MakeAttacker(name,
        { { CHAR_ATTR_HP, 400 }, { CHAR_ATTR_MP, 50 }, { CHAR_ATTR_ATTACK_MIN, 5 },
            { CHAR_ATTR_ATTACK_MAX, 9 }, { CHAR_ATTR_ACCURACY, 100 }, { CHAR_ATTR_DODGE, 40 },
            { CHAR_ATTR_CRITICAL, 30 }, { CHAR_ATTR_BLOCK, 1500 } },
        7);
}

// Ann on the player's side, Xan on the enemies', both entered and not begun.
CReference<CBattle> AnnAgainstXan()
{
    // The position in the list is the slot, and a null leaves that slot empty. OnEnterBattle is
    // given the same slot number again, so the two must agree. BeginBattle is not called, which
    // leaves it to each test to tell the page about the battle.
    CReference<CBattle> battle(NewBattle({ Sturdy("Ann"), nullptr, nullptr, Sturdy("Xan") }, 5));
    battle->GetCharacter(0)->OnEnterBattle(battle.GetPtr(), 0);
    battle->GetCharacter(3)->OnEnterBattle(battle.GetPtr(), 3);
    return battle;
}

// An effect file of the given length written for one test.
std::string WriteEffect(CTempDir& dir, const std::string& name, int frames)
{
    // The frame count is the one thing that varies, since the effect's duration comes from it. The
    // name is returned for passing on to PlayBigFx, which finds the file only if the directory is
    // among the search roots.
    dir.Write(
        name, "<Layout><Timeline frames=\"" + std::to_string(frames) + "\"/><Node name=\"big\"/></Layout>");
    return name;
}

// Gives one string per log line, oldest first. A line is made of several rich text elements, so
// their texts are joined before a test compares them.
std::vector<std::string> LogTexts(CBattleRecord* record)
{
    std::vector<std::string> texts;
    for (CRichTextFormatter* line : RecordLines(record)) {
        std::string text;
        CRichText* rich = line->GetRichText();
        for (size_t i = 0; i < rich->GetElementCount(); ++i)
            text += rich->GetElement(i)->GetText();
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST_F(BattlePageTest, TheLayoutsHoldEveryWidgetThePagesLookUp)
{
    ExpectLayoutComplete();
    // An assertion and not an expectation, because the other tests dereference these frames
    // without a check of their own.
    for (int i = 0; i < CBattlePage::HEAD_FRAMES; ++i)
        ASSERT_NE(HeadFrameOf(m_pPage, i), nullptr) << i;
    EXPECT_NE(Find<CScrollView>(BattleRecordOf(m_pPage), "ScrollView_2"), nullptr);
    EXPECT_NE(ScreenFixture::Find(m_pPage, BATTLE_SCENE_NAME), nullptr);
}

TEST_F(BattlePageTest, AReplayedBattleFillsTheFramesTheLogAndTheEffects)
{
    // Slot 4 is left empty on purpose: it must give a hidden frame between two filled ones, so
    // that a frame bound to the next fighter instead of its own slot would be noticed.
    CReference<CBattle> battle(NewBattle(
        { Sturdy("Ann"), Sturdy("Bob"), Sturdy("Cid"), Sturdy("Xan"), nullptr, Sturdy("Zed") }, 77));
    // Lines before the first battle since the login are dropped.
    CGame::Inst()->Log(CHANNEL_BATTLE_LOG) << "too early\n";
    DrainBattleLog();
    EXPECT_TRUE(RecordLines(BattleRecordOf(m_pPage)).empty());
    EXPECT_FALSE(m_pPage->IsBattleBegin());

    battle->BeginBattle();
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    // The turns and their effects run on timers, so time has to pass before the frames and the log
    // have anything to show.
    Wheel(5000);
    const char* const names[] = { "Ann", "Bob", "Cid", "Xan", nullptr, "Zed" };
    for (int i = 0; i < CBattlePage::HEAD_FRAMES; ++i) {
        CCharHeadFrame* frame = HeadFrameOf(m_pPage, i);
        // Holds for the empty slot too, where both sides are null.
        EXPECT_EQ(frame->GetCharacter(), battle->GetCharacter(static_cast<unsigned char>(i))) << i;
        EXPECT_EQ(frame->GetNode()->IsVisible(), names[i] != nullptr) << i;
        if (names[i]) {
            auto* name = dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(frame->GetNode(), "1:name"));
            EXPECT_EQ(name->GetString(), names[i]);
            auto* level = dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(frame->GetNode(), "1:img:lv"));
            EXPECT_EQ(level->GetString(), "7");
        }
    }
    // The first turns ran at once: their hits are on the targets' frames.
    int hits = 0;
    // Who strikes whom is left to the battle, so one marked frame anywhere is enough.
    for (int i = 0; i < CBattlePage::HEAD_FRAMES; ++i)
        if (CCharHeadFrame* frame = HeadFrameOf(m_pPage, i))
            hits += HasChild(frame->GetNode(), "hit") ? 1 : 0;
    EXPECT_GT(hits, 0);
    DrainBattleLog();
    const std::vector<std::string> lines = LogTexts(BattleRecordOf(m_pPage));
    ASSERT_FALSE(lines.empty());
    // The first line kept is already one from the fight, so the early line did not slip in ahead
    // of it.
    EXPECT_NE(lines[0].find("hits"), std::string::npos) << lines[0];

    battle->ForceEndBattle();
    DrainBattleLog();
    // Each frame shows its fighter's last HP.
    for (int i = 0; i < CBattlePage::HEAD_FRAMES; ++i) {
        CCharacter* c = battle->GetCharacter(static_cast<unsigned char>(i));
        if (!c)
            continue;
        auto* text = dynamic_cast<CTextLabel*>(
            CUIFrame::GetChildByPath(HeadFrameOf(m_pPage, i)->GetNode(), "1:hp:text"));
        // HP may end below zero after a last blow, while the label stops at 0: an HP of -12 is
        // expected as "0/400".
        const int hp = c->GetAttr(CHAR_ATTR_HP);
        EXPECT_EQ(text->GetString(), std::to_string(hp < 1 ? 0 : hp) + "/400") << i;
    }
    // A battle's end keeps the battle shown, and the effects of a finished battle show nothing.
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    CCharHeadFrame* target = HeadFrameOf(m_pPage, 3);
    // Hits from the battle may still hang on this frame, so the count is compared with its earlier
    // value and not with a fixed number. The page's flag is still set here, so the flag is not
    // what keeps the effect out.
    const size_t before = target->GetNode()->GetChildrenCount();
    battle->PlayFx(battle->GetCharacter(0), battle->GetCharacter(3), "fx/hit.csb");
    EXPECT_EQ(target->GetNode()->GetChildrenCount(), before);
}

TEST_F(BattlePageTest, TheBattleShownFlagGatesTheEffectsTheEndAndTheLog)
{
    CReference<CBattle> battle = AnnAgainstXan();
    CCharacter* ann = battle->GetCharacter(0);
    CCharacter* xan = battle->GetCharacter(3);
    // The frames stay bound to these fighters whatever the flag says.
    m_pPage->OnBattleBegin(battle.GetPtr());
    // Binding first and resetting afterwards leaves the frames with their fighters but the flag
    // cleared. A missing "hit" below is then due to the flag and not to a frame that could not be
    // found.
    m_pPage->Reset();
    EXPECT_FALSE(m_pPage->IsBattleBegin());

    CWidget* xanFrame = HeadFrameOf(m_pPage, 3)->GetNode();
    m_pPage->PlayFx(ann, xan, "fx/hit.csb");
    m_pPage->PlayBoltFx(ann, xan, "fx/hit.csb", 300);
    // The result is a duration, so 0 tells the caller that there is nothing to wait for.
    EXPECT_EQ(m_pPage->PlayBigFx(ann, "VSxinxi/FX/zhandoushengli.csb"), 0u);
    m_pPage->OnBattleEnd(true);
    // OnBattleInfo is the entry that obeys the flag. The wait line further down gets into the same
    // log although the flag is still clear.
    BattleRecordOf(m_pPage)->OnBattleInfo("dropped");
    EXPECT_FALSE(HasChild(xanFrame, "hit"));
    EXPECT_FALSE(ScreenFixture::Find(m_pPage, BATTLE_BIG_FX)->IsVisible());
    EXPECT_TRUE(ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER)->GetChildren().empty());
    EXPECT_TRUE(RecordLines(BattleRecordOf(m_pPage)).empty());
    // The wait line goes straight into the log while no battle is shown.
    CBattlePage::SetNextBattleTime(1);
    // The time of 1 lies far in the past, so the remaining wait is cut to 0. Being the only line,
    // it also shows that "dropped" was not kept for later.
    EXPECT_EQ(LogTexts(BattleRecordOf(m_pPage)), std::vector<std::string> { "wait 0" });

    m_pPage->OnBattleBegin(battle.GetPtr());
    EXPECT_TRUE(m_pPage->IsBattleBegin());
    // Beginning a battle puts no effect of its own on the state layer; that layer is filled by the
    // end of a battle and by the waiting effect.
    EXPECT_TRUE(ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER)->GetChildren().empty());
    m_pPage->PlayFx(ann, xan, "fx/hit.csb");
    EXPECT_TRUE(HasChild(xanFrame, "hit"));
    // While a battle is shown the next time is only stored.
    CBattlePage::SetNextBattleTime(2);
    EXPECT_EQ(CBattlePage::GetNextBattleTime(), 2u);
    // Still the "wait 0" line from before: beginning the battle did not clear the log, and the new
    // time of 2 added nothing.
    EXPECT_EQ(RecordLines(BattleRecordOf(m_pPage)).size(), 1u);
    BattleRecordOf(m_pPage)->OnBattleInfo("shown");
    EXPECT_EQ(LogTexts(BattleRecordOf(m_pPage)).back(), "shown");
    battle->ForceEndBattle();
}

TEST_F(BattlePageTest, AHitFromTheEnemySideIsMirrored)
{
    CReference<CBattle> battle = AnnAgainstXan();
    CCharacter* ann = battle->GetCharacter(0);
    CCharacter* xan = battle->GetCharacter(3);
    m_pPage->OnBattleBegin(battle.GetPtr());
    struct SCase
    {
        CCharacter* attacker;
        CCharacter* target;
        // Expected horizontal scale of the effect: 1 as drawn, -1 flipped left to right.
        float scaleX;
    };
    for (const SCase& c : { SCase { ann, xan, 1.0f }, SCase { xan, ann, -1.0f } }) {
        CWidget* frame = m_pPage->GetHeadFrameByCharacter(c.target)->GetNode();
        // This takes away the frame's own layout widgets as well, so the single child counted
        // below can only be the effect, and it sits at index 0.
        frame->RemoveAllChildren();
        m_pPage->PlayFx(c.attacker, c.target, "fx/hit.csb");
        ASSERT_EQ(frame->GetChildrenCount(), 1u);
        EXPECT_EQ(frame->GetChildAt(0)->GetScaleX(), c.scaleX) << c.attacker->GetName();
    }
    // A fighter without a frame, and a missing effect file, show nothing.
    CReference<CCharacter> stranger(Sturdy("Nobody"));
    m_pPage->PlayFx(ann, stranger.GetPtr(), "fx/hit.csb");
    m_pPage->PlayBoltFx(ann, stranger.GetPtr(), "fx/hit.csb", 100);
    m_pPage->GetHeadFrameByCharacter(xan)->GetNode()->RemoveAllChildren();
    m_pPage->PlayFx(ann, xan, "fx/no_such_effect.csb");
    EXPECT_EQ(m_pPage->GetHeadFrameByCharacter(xan)->GetNode()->GetChildrenCount(), 0u);
    // A bolt flies from one frame to the other.
    m_pPage->PlayBoltFx(ann, xan, "fx/hit.csb", 300);
    // The bolt hangs on the parent shared by the frames and not on either frame, which lets it
    // travel between them.
    EXPECT_TRUE(HasChild(HeadFrameOf(m_pPage, 0)->GetNode()->GetParent(), "hit"));
    battle->ForceEndBattle();
}

// Lengths follow from 60 frames a second, rounded down: 90 frames give 90 * 1000 / 60 = 1500 ms,
// and 100 frames give 1666 ms from 1666.67.
TEST_F(BattlePageTest, TheBigEffectPanelStaysUpForTheEffectsLengthInMilliseconds)
{
    // Static, so the directory lasts beyond this body, which puts its path into the shared search
    // roots and does not take it out again.
    static CTempDir s_Fx;
    std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
    // Placed at the front, so these files are looked up before those of the other roots.
    roots.insert(roots.begin(), s_Fx.Path());
    CFileUtils::Inst().SetSearchRoots(roots);
    const std::string f90 = WriteEffect(s_Fx, "fx/test_big_90.csb", 90);
    const std::string f100 = WriteEffect(s_Fx, "fx/test_big_100.csb", 100);
    const std::string f0 = WriteEffect(s_Fx, "fx/test_big_0.csb", 0);

    CReference<CBattle> battle(NewBattle({ Sturdy("Ann"), nullptr, nullptr, Sturdy("Xan") }, 5));
    // Only Xan enters, which is enough for his effect to be mirrored below. Ann's plays unmirrored
    // without it.
    battle->GetCharacter(3)->OnEnterBattle(battle.GetPtr(), 3);
    m_pPage->OnBattleBegin(battle.GetPtr());
    CWidget* panel = ScreenFixture::Find(m_pPage, BATTLE_BIG_FX);

    EXPECT_EQ(m_pPage->PlayBigFx(battle->GetCharacter(0), f90.c_str()), 1500u);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetChildAt(0)->GetScaleX(), 1.0f);
    // Stops 500 ms before the first effect would take the panel down, so that the second one
    // overlaps it and becomes child 1.
    Wheel(1000);
    // A second effect moves the timeout to its own length.
    EXPECT_EQ(m_pPage->PlayBigFx(battle->GetCharacter(3), f100.c_str()), 1666u);
    EXPECT_EQ(panel->GetChildAt(1)->GetScaleX(), -1.0f);
    // Were the first timeout still running, the panel would have gone after 500 ms. It has to
    // stand for 1665 ms and go on the very next one.
    Wheel(1665);
    EXPECT_TRUE(panel->IsVisible());
    Wheel(1);
    EXPECT_FALSE(panel->IsVisible());

    // A missing or empty effect never leaves the panel up.
    for (const char* file : { "fx/no_such_big.csb", f0.c_str() }) {
        // A file of 0 frames lasts 0 ms and is treated like a missing one. The pending check
        // matters besides visibility, since a timer left behind could hide the panel of a later
        // effect.
        EXPECT_EQ(m_pPage->PlayBigFx(battle->GetCharacter(0), file), 0u) << file;
        EXPECT_FALSE(panel->IsVisible()) << file;
        EXPECT_FALSE(m_pPage->IsBigFxPending()) << file;
    }
    battle->ForceEndBattle();
}

// The hook moves the battle's own clock on by a fixed 1200 ms for a non-empty name, whether or not
// a page exists, a battle is shown or the file can be found. The course of a battle therefore does
// not depend on what the screen can display.
TEST_F(BattlePageTest, TheBattlesBigEffectHookAlwaysPausesForANamedEffect)
{
    struct SCase
    {
        const char* file;
        // Whether a battle page exists at all during the case.
        bool page;
        // Whether that page is showing a battle; without a page it has no effect.
        bool shown;
        // Expected advance of the battle time in milliseconds.
        uint32_t pause;
    };
    const SCase cases[] = {
        { "VSxinxi/FX/zhandoushengli.csb", true, true, 1200 },
        { "VSxinxi/FX/zhandoushengli.csb", true, false, 1200 },
        { "VSxinxi/FX/zhandoushengli.csb", false, false, 1200 },
        { "fx/no_such_big.csb", true, true, 1200 },
        { "", true, true, 0 },
        { nullptr, true, true, 0 },
    };
    for (const SCase& c : cases) {
        CReference<CBattle> battle(NewBattle({ Sturdy("Ann"), nullptr, nullptr, Sturdy("Xan") }, 5));
        // Taking the node off its parent is meant to end the page. For this reason
        // CBattlePage::Inst() is asked again before each later use of m_pPage, and a following
        // case that needs a page builds a new one.
        if (!c.page && CBattlePage::Inst())
            CBattlePage::Inst()->GetNode()->RemoveFromParent();
        if (c.page && !CBattlePage::Inst()) {
            m_pPage = new CBattlePage(nullptr, m_Scene.Get());
            m_pPage->ReInit();
        }
        if (CBattlePage::Inst()) {
            // The page is carried over from case to case, so the flag is set or cleared explicitly
            // each time.
            if (c.shown)
                m_pPage->OnBattleBegin(battle.GetPtr());
            else
                m_pPage->Reset();
        }
        // A panel still up from the case before would pass for one shown by this case.
        if (CBattlePage::Inst())
            ScreenFixture::Find(m_pPage, BATTLE_BIG_FX)->SetVisible(false);
        // Measured as a difference, so the time at which the battle starts does not matter.
        const uint32_t before = battle->GetBattleTime();
        battle->PlayBigFx(battle->GetCharacter(0), c.file);
        EXPECT_EQ(battle->GetBattleTime() - before, c.pause)
            << (c.file ? c.file : "(null)") << c.page << c.shown;
        if (CBattlePage::Inst()) {
            // The first letter tells the existing effect from the missing one, whose name starts
            // with 'f'. The pause is tested earlier in the condition because it is 0 for the null
            // name, which must not be indexed.
            EXPECT_EQ(ScreenFixture::Find(m_pPage, BATTLE_BIG_FX)->IsVisible(), c.shown && c.pause != 0 && c.file[0] == 'V');
        }
    }
}

// OnBattleEnd shows the victory or defeat effect at once and leaves a delayed hand-over to the
// waiting effect. The layer's complete list of children is compared, so an effect left behind or
// added twice also fails.
TEST_F(BattlePageTest, TheResultEffectGivesWayToTheWaitingEffectUnlessABattleBeginsFirst)
{
    CReference<CBattle> battle(NewBattle({ Sturdy("Ann"), nullptr, nullptr, Sturdy("Xan") }, 5));
    m_pPage->OnBattleBegin(battle.GetPtr());
    CWidget* layer = ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER);
    m_pPage->OnBattleEnd(true);
    EXPECT_EQ(ChildNames(layer), std::vector<std::string> { "zhandoushengli" });
    // With the two frames further down this makes 91, so the change is caught just around the end
    // of the 90.
    Frames(89); // 90 frames of effect
    EXPECT_EQ(ChildNames(layer), std::vector<std::string> { "zhandoushengli" });
    Frames(2);
    EXPECT_EQ(ChildNames(layer), std::vector<std::string> { "dengdaixiayichang" });

    // The hand-over is cancelled by the next battle, a new login and a lost connection.
    struct SCase
    {
        const char* what;
        std::vector<std::string> after; // once the defeat effect's own time is over
    };
    // The order counts: "reset" has to stay last, because the check after the loop needs a page on
    // which no battle is shown.
    const SCase cases[] = {
        { "begin", {} },
        { "reinit", { "dengdaixiayichang" } }, // shown by the login itself, once
        { "reset", {} },
    };
    for (const SCase& c : cases) {
        // Also clears the layer: the waiting effect from the case before is gone when the defeat
        // effect is checked as the only child.
        m_pPage->OnBattleBegin(battle.GetPtr());
        m_pPage->OnBattleEnd(false);
        EXPECT_EQ(ChildNames(layer), std::vector<std::string> { "zhandoushibai" }) << c.what;
        const std::string how = c.what;
        if (how == "begin")
            m_pPage->OnBattleBegin(battle.GetPtr());
        else if (how == "reinit")
            m_pPage->ReInit();
        else
            m_pPage->Reset();
        // Long enough for a hand-over that was not cancelled to happen. It would show up as a
        // waiting effect after "begin" or "reset", or as a second one after "reinit".
        Frames(100);
        EXPECT_EQ(ChildNames(layer), c.after) << c.what;
    }
    // Before any battle since the reset the end shows nothing.
    m_pPage->OnBattleEnd(true);
    EXPECT_FALSE(HasChild(layer, "zhandoushengli"));
}

TEST_F(BattlePageTest, ReInitShowsTheWaitLineOnlyWithASceneAndATime)
{
    // The player has no world scene: no wait line, yet the waiting effect.
    CBattlePage::SetNextBattleTime(0);
    m_pPage->ReInit();
    EXPECT_TRUE(RecordLines(BattleRecordOf(m_pPage)).empty());
    EXPECT_EQ(ChildNames(ScreenFixture::Find(m_pPage, BATTLE_STATE_LAYER)), std::vector<std::string> { "dengdaixiayichang" });
    // The scene label has a text even though the player is in no scene.
    EXPECT_EQ(ScreenFixture::LabelText(m_pPage, BATTLE_SCENE_NAME), "Training");
    // A time in the past waits 0 seconds, never a negative count.
    CBattlePage::SetNextBattleTime(GetLocalTime() - 5000);
    EXPECT_EQ(LogTexts(BattleRecordOf(m_pPage)), std::vector<std::string> { "wait 0" });
    // The half second absorbs slow runs: 45500 ms is cut to 45 whole seconds, and the count drops
    // to 44 only once more than 500 ms have gone by.
    CBattlePage::SetNextBattleTime(GetLocalTime() + 45500);
    const std::string line = LogTexts(BattleRecordOf(m_pPage)).back();
    EXPECT_TRUE(line == "wait 45" || line == "wait 44") << line;
    // Now a time is set and only the scene is missing, yet no wait line comes. The two older lines
    // are gone as well, since ReInit empties the log.
    m_pPage->ReInit();
    EXPECT_TRUE(RecordLines(BattleRecordOf(m_pPage)).empty());
}

TEST_F(BattlePageTest, ShowingThePageWithoutASceneAsksForTheNewPlayerBattleEachTime)
{
    const std::string request("\x02\x00\x02\x00", 4);
    // Hidden first, so that the next SetVisible(true) is a real change. Taking the bytes then
    // discards what was sent up to here.
    m_pPage->SetVisible(false);
    SentBytes();
    // The second round shows that the request is tied to each showing and not just to the first.
    for (int i = 0; i < 2; ++i) {
        m_pPage->SetVisible(true);
        EXPECT_EQ(SentBytes(), request) << i;
        m_pPage->SetVisible(false);
        EXPECT_EQ(SentBytes(), "");
    }
    // Already visible: the hook does not run again.
    m_pPage->SetVisible(true);
    SentBytes();
    m_pPage->SetVisible(true);
    EXPECT_EQ(SentBytes(), "");
}

TEST_F(BattlePageTest, TheFastBattleConfirmChecksDiamondsThenTheVipLimit)
{
    struct SCase
    {
        uint32_t diamonds;
        uint16_t vip;
        uint16_t used;
        const char* notice; // null: sent
    };
    // VIP 0 allows 2 fast battles a day, VIP 1 allows 3; there is no row for VIP 11.
    const SCase cases[] = {
        { 30, 0, 1, nullptr },
        { 29, 0, 9, "No diamonds\n" },
        { 100, 0, 2, "No fast battles\n" },
        { 100, 1, 2, nullptr },
        { 100, 11, 0, "No fast battles\n" },
    };
    for (const SCase& c : cases) {
        // Every case signs in afresh, so neither diamonds nor used battles carry over.
        SignIn(PlayerBlock().Diamonds(c.diamonds).Vip(c.vip).FastBattles(c.used));
        m_pPage->OnFastBattleOK(nullptr);
        EXPECT_EQ(TakeNotices(), c.notice ? c.notice : "") << c.diamonds << "/" << c.vip << "/" << c.used;
        // A refusal must send nothing at all; the notice is then the only outcome.
        EXPECT_EQ(SentBytes(), c.notice ? std::string() : std::string("\x02\x00\x05\x00", 4));
    }
}

TEST_F(BattlePageTest, TheFastBattleButtonAsksAndTheConfirmBuysOne)
{
    SignIn(PlayerBlock().Diamonds(30));
    // Takes the main screen's part: it records the question of the buy dialog and answers it when
    // ConfirmBuy is called.
    CRecordingMainScreen main(m_Scene.Get());
    TakeSounds();
    ASSERT_TRUE(Click(m_pPage, "Panel_1:Image_7:Button_4_0"));
    EXPECT_EQ(main.BuyTexts, std::vector<std::string> { "Buy a fast battle?" });
    // The click alone must not spend anything; the request leaves only after the confirm.
    EXPECT_TRUE(SentBytes().empty());
    main.ConfirmBuy();
    EXPECT_EQ(Sent<CC2S_FastBattle>().size(), 1u);
    // Two button sounds in all, counted over the click and the confirm together.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>(2, "music/AllButton.wav")));
}

TEST_F(BattlePageTest, ATabShowsItsPanelAndCannotBeUntickedByTouch)
{
    // In the same order as BATTLE_TABS, because one index picks both the tab and its panel.
    CUIFrame* panels[] = { BattleRecordOf(m_pPage), BattleStatOf(m_pPage), DropStatOf(m_pPage) };
    auto expectShown = [&](int tab) {
        for (int i = 0; i < CBattlePage::TABS; ++i) {
            EXPECT_EQ(panels[i]->IsVisible(), i == tab) << tab << ":" << i;
            EXPECT_EQ(ScreenFixture::Find<CCheckBox>(m_pPage, BATTLE_TABS[i])->IsSelected(), i == tab) << tab << ":" << i;
            // The selected tab takes no touch, which is what stops a tap from unticking it and
            // leaving no panel shown.
            EXPECT_EQ(ScreenFixture::Find<CCheckBox>(m_pPage, BATTLE_TABS[i])->IsTouchEnabled(), i != tab) << tab << ":" << i;
        }
    };
    expectShown(0);
    // Starts away from tab 0, which is already selected and could not be clicked. Each step then
    // goes to a tab that is open to touch.
    for (int tab : { 2, 1, 0 }) {
        CCheckBox* box = ScreenFixture::Find<CCheckBox>(m_pPage, BATTLE_TABS[tab]);
        ASSERT_TRUE(Click(box)) << tab;
        expectShown(tab);
    }
}

TEST_F(BattlePageTest, TheMapPromptLeadsToTheStagePanelWithItsGuide)
{
    m_pPage->ShowMapPrompt();
    CSceneNode* prompt = ScreenFixture::Find<CSceneNode>(m_pPage, "zhandouyindao2");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetParent(), m_pPage->GetNode());
    // The animation is hung on the inner panel of the button, at a fixed offset within it, so it
    // moves along with the button.
    CSceneNode* host = CUIFrame::GetChildByPath(prompt, "Panel_1_0:Button_19_0:Panel_1");
    ASSERT_EQ(ChildNames(host), std::vector<std::string> { "donghua" });
    EXPECT_EQ(host->GetFirstChild()->GetPosition().x, 136.0f);
    EXPECT_EQ(host->GetFirstChild()->GetPosition().y, 145.0f);

    auto* button = dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(prompt, "Panel_1_0:Button_19_0"));
    ASSERT_TRUE(Click(button));
    // The click does two things: it takes the prompt off the page and opens the stage panel.
    EXPECT_EQ(prompt->GetParent(), nullptr);
    ASSERT_NE(CSceneChange::Inst(), nullptr);
    EXPECT_TRUE(CSceneChange::Inst()->IsVisible());
    // The guide is put over the stage panel's own widgets.
    CWidget* stage = CSceneChange::Inst()->GetNode();
    // The last child lies over its siblings. The guide object itself is reached through the node's
    // user object.
    auto* guide
        = dynamic_cast<NewPlayerPrompt*>(stage->GetChildAt(stage->GetChildrenCount() - 1)->GetUserObject());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetKind(), NewPlayerPrompt::KIND_MAP);
}

TEST_F(BattlePageTest, WithoutAConnectionTheRequestsAreDroppedQuietly)
{
    // A player created with a null connection: its data can be read, but there is nowhere to send
    // a request.
    CPlayer* player = CPlayer::CreateMainPlayer(nullptr);
    ASSERT_NE(player, nullptr);
    m_pPage->ReInit();
    m_pPage->SetVisible(false);
    m_pPage->SetVisible(true);
    m_pPage->OnFastBattleOK(nullptr);
    // The diamond check comes before any sending, so its notice appears even offline.
    EXPECT_EQ(TakeNotices(), "No diamonds\n");
    // And without any player at all.
    CPlayer::DestroyMainPlayer();
    m_pPage->SetVisible(false);
    m_pPage->SetVisible(true);
    m_pPage->OnFastBattleOK(nullptr);
    m_pPage->ReInit();
    // Nor is there a main screen for the buy dialog or the group page.
    m_pPage->OnFastBattle(nullptr);
    m_pPage->OnBattleGroup(nullptr);
    // The earlier notice has already been taken, so this covers the part without a player, where
    // even the diamond notice stays away.
    EXPECT_EQ(TakeNotices(), "");
    EXPECT_EQ(SentBytes(), "");
}

// The guild home: the guild's texts from the player's guild model, the sign-in record,
// the guild boss area with its countdown, and the fold-out slide, with the guild
// answers applied by the real handlers.
#include "GuildScreenFixture.h"

#include "data/LocalTime.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"
#include "protocol/GuildMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Drives the guild home page through the real message handlers: each test builds server messages
// byte by byte, hands them to Receive, and then reads the page's labels, bars and panels or the
// bytes its buttons send. The page draws from the player's guild and from a battle record that is
// not part of the player, so the fixture clears that record around each test. Wheel runs the
// page's timers, which lets the countdown and the slide be checked tick by tick. GuildAnswer has
// to come first in a test, since it puts the page on screen with a guild to show.
const char* const LEVEL = "XE:Text_2_0";
const char* const NAME = "XE:Text_2_0_0";
const char* const ID = "XE:Image_6_0:Image_6_0_0:Text_2_0_0_0";
const char* const POPULATION = "XE:Image_11:Text_2_0_0_0";
const char* const EXP = "XE:Image_11_0:Text_2_0_0_0_0";
const char* const EXP_BAR = "XE:Image_4:LoadingBar_1";
const char* const BAR_EXP = "XE:Image_4:LoadingBar_1:Text_1";
const char* const SIGN_IN = "Button_1_1";
const char* const OPEN_PANEL = "dikuang:Panel_2";
const char* const CLOSED_PANEL = "dikuang:Panel_1";
const char* const COUNTDOWN = "dikuang:Panel_2:Image_10:Text_6";
const char* const HP_BAR = "dikuang:Panel_2:Image_13:LoadingBar_2";
const char* const BUFF = "dikuang:Panel_2:Image_14:Text_11";
const char* const JOIN = "dikuang:Panel_2:Button_12";
const char* const BUY_BUFF = "dikuang:Panel_2:Button_4";
// The boss picture is a child of this host, so the host's child names tell which boss is drawn.
const char* const BOSS_HOST = "dikuang:Panel_0";
const char* const BOSS_VALUE = "dikuang:Panel_3:Image_20:Text_18";
const char* const FOLD = "dikuang:Panel_3:Panel_11:Panel_12";
const char* const FOLD_VALUE = "dikuang:Panel_3:Panel_11:Panel_12:Text_20:Text_19";
const char* const FOLD_BUTTON = "dikuang:Panel_3:Panel_11:Button_14";

// The same id serves as the signed-in player, as the player named in GuildGrows and as the entry
// that marks a battle as joined.
const unsigned int SELF = 7;

// A battle as a test describes it. msLeft is relative to now and may be negative for a battle that
// has ended; buffs is a count that the page shows as 10 percent each, so 3 reads "30%".
struct SBattle
{
    unsigned char level;
    int hp;
    unsigned char buffs;
    int64_t msLeft;
    std::vector<unsigned int> joined;
};

class GuildHomeTest : public GuildScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Id(SELF).Work(1).Level(20); }

    void SetUp() override
    {
        // The base set-up runs first because CloseBattle delivers a message to the real handler,
        // which needs the fixture's objects in place.
        GuildScreenFixture::SetUp();
        CloseBattle();
    }
    void TearDown() override
    {
        // The battle record outlives the player: the next test starts without one.
        if (Player())
            CloseBattle();
        // The base tear-down comes last, so that the battle is closed while the player still
        // exists.
        GuildScreenFixture::TearDown();
    }

    // A bare body of 4 bytes with no block behind it stands for "no battle"; OpenBattle sends the
    // same message with a block in its tail.
    static void CloseBattle() { Receive<CS2C_SyncConsortiaBattleData>(CMessageBody(4)); }
    // The writes follow the order and widths of the battle block, so a changed type or a swapped
    // line shifts the fields after it. The joined players come last as pairs of id and a zero,
    // with no count written before them.
    static void OpenBattle(const SBattle& b)
    {
        CBufFile block;
        block.Write<unsigned int>(31);
        block.Write(b.level);
        block.Write(b.hp);
        block.Write(b.buffs);
        block.Write<unsigned int>(0);
        // The block carries the end time in milliseconds, not the time left. The sum is made in
        // signed 64 bits so that a negative msLeft works: -5000 gives an end five seconds ago.
        block.Write(static_cast<unsigned long long>(static_cast<int64_t>(GetLocalTime()) + b.msLeft));
        for (unsigned int id : b.joined) {
            block.Write(id);
            block.Write<unsigned int>(0);
        }
        Receive<CS2C_SyncConsortiaBattleData>(CMessageBody(4).Tail(block));
    }
    // Kind 3: the guild's experience grows by exp and its level becomes level.
    static void GuildGrows(int exp, unsigned char level)
    {
        Receive<CS2C_ConsortiaChange>(CMessageBody(28)
                                          .Put<int>(4, static_cast<int>(SELF))
                                          .Put<int>(12, exp)
                                          .Put<unsigned char>(16, level)
                                          .Put<unsigned char>(24, 3));
    }
    float Percent(const char* path) { return Find<CLoadingBar>(m_pHome, path)->GetPercent(); }
    bool Shown(const char* path) { return Find(m_pHome, path)->IsVisible(); }
    // Comparing the whole list of names also proves that a redraw replaces the old picture instead
    // of adding a second one beside it.
    std::vector<std::string> BossPicture() { return ChildNames(Find(m_pHome, BOSS_HOST)); }
};

TEST_F(GuildHomeTest, TheGuildAnswerShowsTheGuildFromThePlayersModel)
{
    GuildAnswer();
    EXPECT_EQ(m_pMain->GetCurPage(), m_pHome);
    EXPECT_EQ(LabelText(m_pHome, LEVEL), "3");
    EXPECT_EQ(LabelText(m_pHome, NAME), "Wolves");
    EXPECT_EQ(LabelText(m_pHome, ID), "900");
    EXPECT_EQ(LabelText(m_pHome, POPULATION), "2/16");
    EXPECT_EQ(LabelText(m_pHome, EXP), "1234/8000");
    EXPECT_EQ(LabelText(m_pHome, BAR_EXP), "1234/8000");
    // 1234 of 8000 is 15.425 percent; the bar keeps the fraction.
    EXPECT_FLOAT_EQ(Percent(EXP_BAR), 1234 * 100.0f / 8000);

    // The guild's changes redraw it; at the top level there is no next requirement.
    GuildGrows(766, 4);
    EXPECT_EQ(LabelText(m_pHome, LEVEL), "4");
    EXPECT_EQ(LabelText(m_pHome, EXP), "2000/12500");
    EXPECT_EQ(LabelText(m_pHome, POPULATION), "2/16");
    // Kind 1 changes the member count by a signed step. The population text still read "2/16"
    // after the level rose; it takes both the new count and the new capacity here.
    Receive<CS2C_ConsortiaChange>(CMessageBody(28).Put<signed char>(17, 1).Put<unsigned char>(24, 1));
    EXPECT_EQ(LabelText(m_pHome, POPULATION), "3/18");
    // A gain of 0 leaves the experience at 2000 and changes only the level. With no requirement to
    // divide by, the texts show a dash and the bar is full.
    GuildGrows(0, 10);
    EXPECT_EQ(LabelText(m_pHome, EXP), "2000/-");
    EXPECT_EQ(LabelText(m_pHome, BAR_EXP), "2000/-");
    EXPECT_FLOAT_EQ(Percent(EXP_BAR), 100.0f);
    ExpectLayoutComplete();
}

TEST_F(GuildHomeTest, TheSignInCarriesTheGuildsTableRows)
{
    GuildAnswer();
    ASSERT_TRUE(Click(m_pHome, SIGN_IN));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    CC2S_ConsortiaSign sign;
    sign.m_nConsortiaID = 900;
    // The next level's requirement, then the current level's four values.
    const unsigned int level3[5] = { 8000, 30, 3000, 15, 6 };
    // The order in the array is the order on the wire, so the requirement has to stay in front of
    // the four values.
    std::copy(level3, level3 + 5, sign.m_nValue);
    EXPECT_EQ(SentBytes(), Bytes(sign));

    // The top level has no next row: 0 goes in its place.
    GuildGrows(0, 10);
    ASSERT_TRUE(Click(m_pHome, SIGN_IN));
    const unsigned int level10[5] = { 0, 100, 10000, 50, 20 };
    std::copy(level10, level10 + 5, sign.m_nValue);
    EXPECT_EQ(SentBytes(), Bytes(sign));

    // The answer: the contribution and the guild's experience grow.
    const unsigned int before = Player()->GetContribution();
    // The two gains travel in separate fields: 50 for the guild, which makes 1234 + 50 = 1284, and
    // 12 for the player's contribution.
    Receive<CS2C_ConsortiaSign>(CMessageBody(28)
                                    .Put<unsigned char>(5, 10)
                                    .Put<int>(8, 50)
                                    .Put<unsigned int>(20, 12)
                                    .Put<unsigned char>(24, 1));
    EXPECT_EQ(Player()->GetContribution(), before + 12);
    EXPECT_EQ(Player()->GetConsortia()->GetExt(), 1284u);
    // A result of 2 at offset 4 is the refusal for a second sign-in, and it ends in a notice.
    Receive<CS2C_ConsortiaSign>(CMessageBody(28).Put<unsigned char>(4, 2).Put<unsigned char>(24, 1));
    EXPECT_EQ(TakeNotices(), "signed already\n");
}

TEST_F(GuildHomeTest, TheBossAreaFollowsTheBattleRecord)
{
    GuildAnswer();
    // Closed: the boss of the guild's own level.
    EXPECT_TRUE(Shown(CLOSED_PANEL));
    EXPECT_FALSE(Shown(OPEN_PANEL));
    // The guild is level 3 here, which gives Boss_2 with 25 and 3000. The battles below are of
    // level 2 and expect other values, so the two sources cannot be confused.
    EXPECT_EQ(BossPicture(), std::vector<std::string> { "Boss_2" });
    EXPECT_EQ(LabelText(m_pHome, BOSS_VALUE), "25");
    EXPECT_EQ(LabelText(m_pHome, FOLD_VALUE), "3000");
    EXPECT_FALSE(m_pHome->IsCountingDown());
    ASSERT_TRUE(Click(m_pHome, "dikuang:Panel_1:Button_1"));
    EXPECT_EQ(SentBytes(), Bytes(CC2S_CreateConsortiaBattle()));

    struct SCase
    {
        const char* name;
        SBattle battle;
        const char* countdown;
        float hpPercent;
        const char* hpText;
        const char* buff;
        bool joined;
    };
    // The countdown drops the fraction of a second, lets the hours run past 24 and stops at zero:
    // 3723900 ms is 1:02:03, 90000500 ms is 25:00:00 and -5000 ms is 0:00:00. The HP bar is a
    // share of 200000, so 50000 is 25 percent.
    const SCase cases[] = {
        { "1 h 2 min 3.9 s, not joined", { 2, 50000, 3, 3723900, {} }, "1:02:03", 25.0f, "50000/200000", "30%",
            false },
        { "25 hours, full HP, joined", { 2, 200000, 0, 90000500, { 99, SELF } }, "25:00:00", 100.0f,
            "200000/200000", "0%", true },
        { "ended, no HP", { 2, 0, 1, -5000, { 99 } }, "0:00:00", 0.0f, "0/200000", "10%", false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBattle(c.battle);
        EXPECT_TRUE(Shown(OPEN_PANEL));
        EXPECT_FALSE(Shown(CLOSED_PANEL));
        EXPECT_EQ(LabelText(m_pHome, COUNTDOWN), c.countdown);
        EXPECT_FLOAT_EQ(Percent(HP_BAR), c.hpPercent);
        // The HP text is reached as the bar's first child, not by a path, so this depends on the
        // order of the bar's children.
        EXPECT_EQ(dynamic_cast<CTextLabel*>(Find(m_pHome, HP_BAR)->GetFirstChild())->GetString(), c.hpText);
        EXPECT_EQ(LabelText(m_pHome, BUFF), c.buff);
        EXPECT_EQ(Shown(JOIN), !c.joined);
        EXPECT_EQ(Shown(BUY_BUFF), c.joined);
        // The battle's level decides the boss.
        EXPECT_EQ(BossPicture(), std::vector<std::string> { "Boss_1" });
        EXPECT_EQ(LabelText(m_pHome, BOSS_VALUE), "20");
        EXPECT_EQ(LabelText(m_pHome, FOLD_VALUE), "2000");
        // Each second rewrites the time left, also once it has run out.
        Find<CTextLabel>(m_pHome, COUNTDOWN)->SetString("");
        Wheel(1000);
        EXPECT_EQ(LabelText(m_pHome, COUNTDOWN), c.countdown);
        EXPECT_TRUE(m_pHome->IsCountingDown());
        ASSERT_TRUE(Click(m_pHome, c.joined ? BUY_BUFF : JOIN));
        EXPECT_EQ(SentBytes(), c.joined ? Bytes(CC2S_BuyConsortiaBuff()) : Bytes(CC2S_JoinConsortiaBattle()));
    }

    // Hidden, the page stops counting; closed by the server, the count stops too.
    m_pMain->ShowFullScreenPage(nullptr);
    EXPECT_FALSE(m_pHome->IsCountingDown());
    // The sync redraws only a page on screen.
    OpenBattle({ 2, 1, 0, 60000, {} });
    EXPECT_FALSE(m_pHome->IsCountingDown());
    // Showing the page draws it from the battle record, which the sync had updated while the page
    // was hidden.
    m_pHome->ShowConsortia();
    EXPECT_TRUE(m_pHome->IsCountingDown());
    CloseBattle();
    EXPECT_TRUE(Shown(CLOSED_PANEL));
    EXPECT_FALSE(m_pHome->IsCountingDown());
}

TEST_F(GuildHomeTest, TheFoldOutSlidesInSixteenStepsAndTurnsAround)
{
    GuildAnswer();
    TakeSounds();
    EXPECT_FLOAT_EQ(Find(m_pHome, FOLD)->GetSizePercent().x, 0.0f);
    ASSERT_TRUE(Click(m_pHome, FOLD_BUTTON));
    EXPECT_TRUE(TakeSounds().empty());
    // Each 33 ms is one step. Fifteen steps must leave the slide unfinished and the sixteenth must
    // end it at exactly full size.
    for (int i = 0; i < 15; ++i)
        Wheel(33);
    EXPECT_TRUE(m_pHome->IsSliding());
    EXPECT_LT(Find(m_pHome, FOLD)->GetSizePercent().x, 1.0f);
    Wheel(33);
    EXPECT_FALSE(m_pHome->IsSliding());
    EXPECT_FLOAT_EQ(Find(m_pHome, FOLD)->GetSizePercent().x, 1.0f);
    EXPECT_FLOAT_EQ(Find(m_pHome, FOLD)->GetSizePercent().y, 1.0f);

    // Two quick presses: one slide, which turns back and stops where it began.
    ASSERT_TRUE(Click(m_pHome, FOLD_BUTTON));
    // Three steps away from the open state need three steps back, so the slide must end after the
    // same time at full width.
    Wheel(33 * 3);
    ASSERT_TRUE(Click(m_pHome, FOLD_BUTTON));
    Wheel(33 * 3);
    EXPECT_FALSE(m_pHome->IsSliding());
    EXPECT_FLOAT_EQ(Find(m_pHome, FOLD)->GetSizePercent().x, 1.0f);
    ASSERT_TRUE(Click(m_pHome, FOLD_BUTTON));
    ASSERT_TRUE(Click(m_pHome, FOLD_BUTTON));
    // With no step taken between the two presses there is no distance to return, and a single tick
    // has to end the slide.
    Wheel(33);
    EXPECT_FALSE(m_pHome->IsSliding());
    EXPECT_FLOAT_EQ(Find(m_pHome, FOLD)->GetSizePercent().x, 1.0f);
}

TEST_F(GuildHomeTest, TheGuildIsReadFromThePlayerOnEveryUse)
{
    GuildAnswer();
    // Left the guild: the page stays reachable but has no guild to act on.
    Receive<CS2C_ConsortiaChange>(CMessageBody(28).Put<unsigned char>(24, 4));
    ASSERT_EQ(Player()->GetConsortia(), nullptr);
    ASSERT_TRUE(Click(m_pHome, SIGN_IN));
    EXPECT_EQ(SentBytes(), "");
    // The record is stored even though the page has no guild and does not count. It lasts into the
    // next login, where the countdown check relies on its 60 seconds.
    OpenBattle({ 2, 1, 0, 60000, {} });
    EXPECT_FALSE(m_pHome->IsCountingDown());
    m_pMain->ShowFullScreenPage(nullptr);
    // Without a guild the request to show the page is refused, so it stays hidden.
    m_pHome->ShowConsortia();
    EXPECT_FALSE(m_pHome->IsVisible());

    // A new login: the new player's guild is the one shown and signed in to.
    SignIn(StartingPlayer());
    GuildAnswer();
    EXPECT_TRUE(m_pHome->IsVisible());
    EXPECT_EQ(LabelText(m_pHome, NAME), "Wolves");
    EXPECT_TRUE(m_pHome->IsCountingDown());
    ASSERT_TRUE(Click(m_pHome, SIGN_IN));
    EXPECT_EQ(Sent<CC2S_ConsortiaSign>().size(), 1u);
}

} // namespace

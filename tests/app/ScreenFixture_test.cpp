// The screen fixture's own promises, which every screen test relies on: the requests
// come back as the records sent, each take empties them, a server message reaches the
// player's handlers, and the dictionary holds the texts the test added.
#include "support/ScreenFixture.h"

#include "uikit/ClickSound.h"
#include "data/CDictionary.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/OptionMessages.h"
#include "protocol/SceneBattleMessages.h"

#include <string>
#include <vector>

namespace {

class ScreenFixtureTest : public ScreenFixture
{
protected:
    // The fixture signs this player in before each test, so the tests can use Player() without a
    // SignIn of their own.
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Name("Ann").Level(7).Diamonds(5); }
};

TEST_F(ScreenFixtureTest, TheStartingPlayerIsLoggedInWithNothingLeftInTheChannels)
{
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->GetPlayerName(), "Ann");
    EXPECT_EQ(Player()->GetLevel(), 7);
    EXPECT_EQ(Player()->GetDiamond(), 5u);
    // The login's idle options were sent and taken.
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "");
    // A second SignIn needs no SignOut first: the new block's 9 diamonds take the place of the 5.
    SignIn(PlayerBlock().Diamonds(9));
    EXPECT_EQ(Player()->GetDiamond(), 9u);
    SignOut();
    EXPECT_EQ(Player(), nullptr);
}

TEST_F(ScreenFixtureTest, RequestsComeBackAsTheirRecordsAndEachTakeEmptiesThem)
{
    CC2S_GuajiOption option;
    option.m_nQuality[3] = 1;
    Player()->Send(CC2S_FastBattle());
    Player()->Send(option);
    Player()->Send(CC2S_FastBattle());
    // The numbers are the record types in the order sent: 5 is CC2S_FastBattle and 90 is
    // CC2S_GuajiOption.
    EXPECT_EQ(SentTypes(), (std::vector<unsigned short> { 5, 90, 5 }));
    EXPECT_EQ(SentTypes(), std::vector<unsigned short>());

    Player()->Send(CC2S_FastBattle());
    Player()->Send(option);
    // Asking for one type still empties the whole channel, so the fast battle sent before the
    // option cannot be read afterwards.
    const std::vector<CC2S_GuajiOption> options = Sent<CC2S_GuajiOption>();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].m_nQuality[3], 1);
    EXPECT_EQ(options[0].m_nQuality[2], 0);
    EXPECT_EQ(Sent<CC2S_FastBattle>().size(), 0u) << "taken with the options";

    Player()->Send(CC2S_FastBattle());
    // The explicit length of 4 keeps the zero bytes; built from the literal alone, the string
    // would end after its first byte. The 5 is the type number of CC2S_FastBattle, low byte first.
    EXPECT_EQ(SentBytes(), std::string("\x02\x00\x05\x00", 4));
}

TEST_F(ScreenFixtureTest, AServerMessageGoesThroughThePlayersHandlers)
{
    CMessageBody body(sizeof(CS2C_VIPduihuan));
    // The body has the size of the whole message struct and is zero-free only where Put wrote: the
    // 3 is the level the player must end up with.
    Receive<CS2C_VIPduihuan>(body.Put<unsigned char>(4, 3));
    EXPECT_EQ(Player()->GetVIPLevel(), 3);
}

TEST_F(ScreenFixtureTest, TheDictionaryHoldsTheTextsTheTestAdds)
{
    // An unknown key gives an empty string and not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(CDictionary::Inst().GetValueByKey("new_player_scene"), "");
    AddTexts({ { "new_player_scene", "Training" } });
    AddTexts({ { "no_pet", "No pet" } });
    EXPECT_STREQ(CDictionary::Inst().GetValueByKey("new_player_scene"), "Training");
    EXPECT_STREQ(CDictionary::Inst().GetValueByKey("no_pet"), "No pet");
    // The second text answers to ID 2 although it came in a call of its own, so the numbering goes
    // on across AddTexts calls.
    EXPECT_STREQ(CDictionary::Inst().GetValueByID(2), "No pet");
}

TEST_F(ScreenFixtureTest, SoundsAreTakenInTheOrderPlayed)
{
    EXPECT_TRUE(TakeSounds().empty());
    PlayClickSound();
    PlayClickSound();
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));
    EXPECT_TRUE(TakeSounds().empty());
}

} // namespace

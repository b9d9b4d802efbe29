// The watch a screen keeps on the main player while it is shown: its triggers follow
// whichever player is signed in when the screen shows, and leave when it hides.
#include "uikit/MainPlayerWatch.h"

#include "CommonFile/CPackageConn.h"
#include "CommonFile/CTrigger.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"

#include <gtest/gtest.h>

namespace {

class CCounter : public CTrigger
{
public:
    void Run(void*) override { ++Runs; }
    int Runs = 0;
};

class MainPlayerWatchTest : public ::testing::Test
{
protected:
    void TearDown() override { CPlayer::DestroyMainPlayer(); }

    static CPlayer* SignIn(CPackageConn& conn)
    {
        CPlayer::DestroyMainPlayer();
        return CPlayer::CreateMainPlayer(&conn);
    }

    CPackageConn m_Conn { 95 };
    CCounter m_Diamond;
    CCounter m_Money;
    MainPlayerWatch m_Watch { { PLAYER_EVENT_DIAMOND, &m_Diamond }, { PLAYER_EVENT_MONEY, &m_Money } };
};

TEST_F(MainPlayerWatchTest, TriggersHearTheMainPlayerWhileFollowedOnly)
{
    CPlayer* player = SignIn(m_Conn);
    EXPECT_EQ(m_Watch.Follow(), player);
    player->Trigger(PLAYER_EVENT_DIAMOND, nullptr);
    player->Trigger(PLAYER_EVENT_MONEY, nullptr);
    player->Trigger(PLAYER_EVENT_LEVEL, nullptr);
    EXPECT_EQ(m_Diamond.Runs, 1);
    EXPECT_EQ(m_Money.Runs, 1);
    // Following again while shown registers nothing twice.
    m_Watch.Follow();
    player->Trigger(PLAYER_EVENT_DIAMOND, nullptr);
    EXPECT_EQ(m_Diamond.Runs, 2);
    m_Watch.Stop();
    player->Trigger(PLAYER_EVENT_DIAMOND, nullptr);
    player->Trigger(PLAYER_EVENT_MONEY, nullptr);
    EXPECT_EQ(m_Diamond.Runs, 2);
    EXPECT_EQ(m_Money.Runs, 1);
    EXPECT_FALSE(m_Diamond.IsRegistered());
    EXPECT_FALSE(m_Money.IsRegistered());
}

TEST_F(MainPlayerWatchTest, ANewSignInIsFollowedAndNobodySignedInIsNone)
{
    m_Watch.Follow();
    EXPECT_FALSE(m_Diamond.IsRegistered());
    EXPECT_EQ(m_Watch.Follow(), nullptr);

    SignIn(m_Conn);
    m_Watch.Follow();
    CPlayer* next = SignIn(m_Conn);
    // The old player took its triggers with it; the next showing follows the new one.
    EXPECT_FALSE(m_Diamond.IsRegistered());
    EXPECT_EQ(m_Watch.Follow(), next);
    next->Trigger(PLAYER_EVENT_DIAMOND, nullptr);
    EXPECT_EQ(m_Diamond.Runs, 1);
}

} // namespace

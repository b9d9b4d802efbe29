/*
 * Delivers arena, daily battle, sky tower and purchase answers to a logged-in main player and
 * checks the counters and the lines they leave. Each test builds a body by byte offset, sends it
 * through the fixture and then reads the player and the notice or battle log. Reading a log also
 * empties it, so every check sees only what was written since the last read. Tests that need daily
 * or tower progress log in again first, which replaces the player the fixture made.
 */
#include "data/SDailyBattleData.h"
#include "model/PlayerDailyData.h"
#include "protocol/ArenaMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/SceneBattleMessages.h"

#include "HandlerWorld.h"

#include <gtest/gtest.h>

namespace {

class ArenaMessagesTest : public HandlerTest
{
public:
    // A login whose block carries the daily counters (used runs of every type) and the
    // highest sky-tower floor passed.
    void LoginWith(uint16_t dailyUsed, uint16_t towerPassed)
    {
        // The player from SetUp has to go first, because the new one takes its place as main
        // player on the same connection. m_pPlayer is set again below, so pointers taken before
        // this call must not be kept.
        CPlayer::DestroyMainPlayer();
        PlayerBlock block = HandlerPlayer().BossChallenges(0).FastBattles(0).Tower(towerPassed);
        for (int t = 0; t < 3; ++t) {
            PlayerDailyData daily {};
            daily.m_nUsed = dailyUsed;
            block.DailyRun(daily);
        }
        m_pPlayer = CPlayer::CreateMainPlayer(&m_Requests.Conn());
        ASSERT_TRUE(block.ReadInto(*m_pPlayer));
        // Drops whatever the login wrote, so the first Notices() of a test holds only its own
        // messages.
        TakeLines();
    }

    static std::string Record(unsigned int opponent, unsigned char challenger, unsigned char won)
    {
        SOfflinePvPRecord record {};
        record.m_nPlayerID = opponent;
        // The record starts zeroed and one byte is held back, so the name stays terminated.
        std::strncpy(record.m_szName, "Rival", sizeof(record.m_szName) - 1);
        record.m_nChallenger = challenger;
        record.m_nWin = won;
        return CMessageBody(56).Put(8, record);
    }
};

TEST_F(ArenaMessagesTest, AnArenaRecordIsLoggedOnlyForTheOwnChallenge)
{
    struct SCase
    {
        unsigned char challenger, won;
        const char* line; // the start of the battle log
    };
    const SCase cases[] = { { 0, 1, "" }, { 0, 0, "" }, { 1, 1, "victory\n" }, { 1, 0, "defeat\n" } };
    unsigned int opponent = 500;
    for (const SCase& c : cases) {
        Send<CS2C_OfflinePvPResult>(Record(++opponent, c.challenger, c.won));
        // Opponents run from 501 to 504, and each must appear at index 0, so the newest record
        // comes first, logged or not.
        EXPECT_EQ(m_pPlayer->GetOfflinePvPRecord()[0].m_nPlayerID, opponent);
        const std::string log = BattleLog();
        EXPECT_EQ(log.substr(0, std::string(c.line).size()), c.line) << int(c.challenger) << int(c.won);
        // An empty expected start matches any log, so the cases without an own challenge need this
        // exact check.
        if (c.challenger == 0) {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(ArenaMessagesTest, ADailyStartPaidByMaterialGivesBackARunAndSaysSoFirst)
{
    LoginWith(3, 0);
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(1);
    ASSERT_NE(data, nullptr);
    const CPropTemplate* material = CPropTemplate::GetTemplateByID(data->Material);
    ASSERT_NE(material, nullptr);
    // Byte 4 is the battle type and byte 5 says whether material paid. Type 1 goes from 3 used
    // runs to 2, while type 0 keeps its 3.
    Send<CS2C_StartDailyBattle>(CMessageBody(6).Put<unsigned char>(4, 1).Put<unsigned char>(5, 1));
    EXPECT_EQ(m_pPlayer->GetDailyBattleUsed(1), 2);
    EXPECT_EQ(m_pPlayer->GetDailyBattleUsed(0), 3);
    EXPECT_EQ(
        Notices(), "used " + material->GetPropNameWithQualityColor() + "\nwaiting for " + data->Name + "\n");

    Send<CS2C_StartDailyBattle>(CMessageBody(6).Put<unsigned char>(4, 1).Put<unsigned char>(5, 0));
    EXPECT_EQ(m_pPlayer->GetDailyBattleUsed(1), 2);
    EXPECT_EQ(Notices(), "waiting for " + data->Name + "\n");

    // Types run from 0 to 2, so 3 is the first one past the end and 255 the largest a byte can
    // hold.
    for (unsigned char type : { 3, 255 }) {
        Send<CS2C_StartDailyBattle>(CMessageBody(6).Put<unsigned char>(4, type).Put<unsigned char>(5, 1));
        EXPECT_EQ(Notices(), "") << int(type);
    }
}

TEST_F(ArenaMessagesTest, TheSkyTowerStartAnnouncesTheNextFloor)
{
    LoginWith(0, 12);
    Send<CS2C_StartTiankongtaBattle>("");
    EXPECT_EQ(Notices(), "floor 13\n");
}

TEST_F(ArenaMessagesTest, TheSkyTowerRankingIsReadOnlyWhenGranted)
{
    Send<CS2C_PlayerTiankongtaRanking>(CMessageBody(10).Put<unsigned char>(6, 0));
    EXPECT_EQ(Notices(), "failed\n");
    // A count far beyond a tail cut inside its first entry.
    CBufFile tail;
    tail.Write<uint16_t>(60000);
    tail.Write<uint32_t>(9);
    Send<CS2C_PlayerTiankongtaRanking>(CMessageBody(10).Put<unsigned char>(6, 1).Tail(tail));
    Send<CS2C_PlayerTiankongtaRanking>(CMessageBody(10).Put<unsigned char>(6, 1));
    EXPECT_EQ(Notices(), "");
}

TEST_F(ArenaMessagesTest, PurchasesPayAndGiveBackTheirRuns)
{
    // A VIP level that may buy boss challenges; one boss and one arena challenge used.
    Send<CS2C_VIPduihuan>(CMessageBody(6).Put<unsigned char>(4, 5));
    Send<CS2C_StartBattle>(CMessageBody(24).Put<unsigned char>(4, 1).Put<unsigned short>(8, 1));
    Send<CS2C_StartBattle>(CMessageBody(24).Put<unsigned char>(4, 4));
    TakeLines();
    // Taken after the setup messages, so only the purchases below count: 50 + 30 + 30 = 110, with
    // nothing charged for the refused one.
    const uint32_t diamonds = m_pPlayer->GetDiamond();

    Send<CS2C_BuyBossChallengeCount>("");
    EXPECT_EQ(m_pPlayer->GetBossChallengeCount(), 0);
    EXPECT_EQ(m_pPlayer->GetBossChallengeBuyCount(), 1);
    Send<CS2C_BuyPvPChallengeCount>("");
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 0);
    Send<CS2C_BuyPvPChallengeCount>(""); // nothing used any more: refused
    Send<CS2C_BuyDailyBattleCount>("");
    // One purchase adds a bought run to all three types at once.
    for (unsigned char type = 0; type < 3; ++type)
        EXPECT_EQ(m_pPlayer->GetDailyBattleBought(type), 1) << int(type);
    EXPECT_EQ(m_pPlayer->GetDiamond(), diamonds - 50 - 30 - 30);
}

} // namespace

/*
 * Checks the answers for lucky draws, promotions, amulets and worship, mostly through the notice
 * that a refusal writes. Several of these answers bring along the figures the decision rests on,
 * such as diamonds or player level, so the cases vary the message and leave the player's own
 * values alone. An empty notice stands for an accepted answer. Cases in a table share one player
 * and some build on the state an earlier case left, so their order matters.
 */
#include "protocol/ExchangeMessages.h"

#include "HandlerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ExchangeMessagesTest = HandlerTest;

TEST_F(ExchangeMessagesTest, OneDrawKeepsTheFreeDrawTimeWhetherOrNotItIsAllowed)
{
    struct SCase
    {
        // This is the number in the message, not the player's own: the fixture's player logs in
        // with 1000 diamonds, yet a message saying 0 is refused.
        unsigned int diamonds;
        // A free draw or draw items in hand each let the draw pass with 0 diamonds.
        unsigned char free;
        unsigned short drawItems;
        const char* notice;
    };
    // The sample's single draw costs 100.
    const SCase cases[] = {
        { 0, 0, 0, "no diamonds\n" },
        { 99, 0, 0, "no diamonds\n" },
        { 100, 0, 0, "" },
        { 0, 1, 0, "" },
        { 0, 0, 3, "" },
    };
    // Raised before every send, so each case expects a time of its own and a value kept from the
    // case before cannot pass, even where the draw is refused.
    unsigned long long time = 1700000000000ull;
    for (const SCase& c : cases) {
        Send<CS2C_QifuLuckyDrawOne>(CMessageBody(32)
                                        .Put<unsigned short>(4, 101)
                                        .Put<unsigned char>(6, 1)
                                        .Put<unsigned int>(8, c.diamonds)
                                        .Put<unsigned char>(12, c.free)
                                        .Put<unsigned long long>(16, ++time)
                                        .Put<unsigned short>(24, c.drawItems));
        EXPECT_EQ(Notices(), c.notice) << c.diamonds << "/" << int(c.free) << "/" << c.drawItems;
        EXPECT_EQ(m_pPlayer->GetLastFreePrayTime(), time);
    }
}

TEST_F(ExchangeMessagesTest, TenDrawsCostNineTenthsOfTenSingleOnes)
{
    struct SCase
    {
        unsigned int diamonds;
        const char* notice;
    };
    // 100 × 10 × 0.9 is 900 in double; a float discount would make it 899.
    const SCase cases[] = { { 899, "no diamonds\n" }, { 900, "" }, { 0, "no diamonds\n" } };
    for (const SCase& c : cases) {
        Send<CS2C_QifuLuckyDrawTen>(CMessageBody(40).Put<unsigned int>(36, c.diamonds));
        EXPECT_EQ(Notices(), c.notice) << c.diamonds;
    }
}

TEST_F(ExchangeMessagesTest, PromotionsToTheLevelHeldAreRefused)
{
    struct SCase
    {
        const char* name;
        // Send needs its message type at compile time, so the table keeps the type id and the
        // lambda below picks the matching call.
        unsigned short type;
        const char* refusal;
        std::function<unsigned int(const CPlayer&)> level;
    };
    const SCase cases[] = {
        { "vip", CS2C_VIPduihuan::GetTypeID(), "vip refused\n",
            [](const CPlayer& p) { return p.GetVIPLevel(); } },
        { "title", CS2C_Achievementduihuan::GetTypeID(), "title refused\n",
            [](const CPlayer& p) { return p.GetAchievementLevel(); } },
        { "rank", CS2C_Militaryduihuan::GetTypeID(), "rank refused\n",
            [](const CPlayer& p) { return p.GetMilitaryRankLeve(); } },
    };
    for (const SCase& c : cases) {
        auto send = [&](unsigned char level) {
            const std::string body = CMessageBody(6).Put<unsigned char>(4, level);
            if (c.type == CS2C_VIPduihuan::GetTypeID())
                Send<CS2C_VIPduihuan>(body);
            else if (c.type == CS2C_Achievementduihuan::GetTypeID())
                Send<CS2C_Achievementduihuan>(body);
            else
                Send<CS2C_Militaryduihuan>(body);
        };
        // A new player holds level 0, so asking for 0 is already a promotion to the level held. 15
        // is then granted without a notice, and the second 15 is refused because the first one
        // took effect.
        send(0);
        EXPECT_EQ(Notices(), c.refusal) << c.name;
        EXPECT_EQ(c.level(*m_pPlayer), 0u) << c.name;
        send(15);
        EXPECT_EQ(Notices(), "") << c.name;
        EXPECT_EQ(c.level(*m_pPlayer), 15u) << c.name;
        send(15);
        EXPECT_EQ(Notices(), c.refusal) << c.name;
    }
}

TEST_F(ExchangeMessagesTest, AnAmuletNeedsItsRowANewLevelAndThePlayerLevel)
{
    struct SCase
    {
        const char* name;
        // Read from the message as well: 9 is refused and 10 granted for level 2, although the
        // fixture's player logs in at level 20.
        unsigned short playerLevel;
        unsigned char level;
        unsigned char held; // after the answer
        const char* notice;
    };
    // The sample's level 2 asks for player level 10. Every refusal is the one line of the
    // two texts, though the dictionary has a text that would say the level needed.
    const SCase cases[] = {
        { "level held", 50, 0, 0, "no smelting OR level too low\n" },
        { "no row", 50, 200, 0, "no smelting OR level too low\n" },
        { "player too low", 9, 2, 0, "no smelting OR level too low\n" },
        { "granted", 10, 2, 2, "" },
        { "again", 50, 2, 2, "no smelting OR level too low\n" },
    };
    // The order matters: "granted" leaves the amulet at level 2, which is what makes "again" fail
    // even with player level 50.
    for (const SCase& c : cases) {
        Send<CS2C_Hufuduihuan>(
            CMessageBody(8).Put<unsigned short>(4, c.playerLevel).Put<unsigned char>(6, c.level));
        EXPECT_EQ(m_pPlayer->GetAmuletLevel(), c.held) << c.name;
        EXPECT_EQ(Notices(), c.notice) << c.name;
    }
}

TEST_F(ExchangeMessagesTest, WorshipsPastTheTenthStillCount)
{
    // The count is checked after each send, so it must rise by one every time, and the eleventh
    // must give 11 instead of stopping at 10.
    for (int i = 1; i <= 11; ++i) {
        Send<CS2C_Chongbai>(CMessageBody(16).Put<unsigned long long>(8, 1000u + i));
        EXPECT_EQ(m_pPlayer->GetChongbaiCount(), i);
    }
}

} // namespace

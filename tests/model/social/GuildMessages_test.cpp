// The guild's messages, from their bytes to the player's guild, events and notices.
#include "GuildBlock.h"
#include "SocialWorld.h"
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"
#include "protocol/GuildMessages.h"

#include <gtest/gtest.h>

namespace {

// Delivers guild packages built byte by byte to one player and checks the guild model, the
// contribution, the event log and the notices that result. Most tests call JoinGuild first, since
// creation is what gives the player a guild object; the numbers checked later start from the block
// it sends (experience 1234, level 3, population 2, minimum force 5000). A fixed part is filled by
// offset and a variable tail, such as the guild block or the shop, follows it. Battle state is
// read from the shared CConsortialBattle::GetBattle() instead of the player.
class GuildMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
    }

    // Joins the guild 900 (chairman 11, members 11 and 33, level 3, population 2).
    void JoinGuild()
    {
        const std::vector<SMember> members = { { 11, "Chief", 3 }, { 33, "Cub", 1 } };
        // The id stands at offset 8 and the success byte at 12; the guild block starts right after
        // the 16 fixed bytes. No shop is written, so the guild begins without offers.
        Deliver<CS2C_CreateConsortia>(*m_pPlayer,
            CMessageBody(16).Put<unsigned int>(8, 900).Put<unsigned char>(12, 1).Tail(GuildBlock(&members)));
        // Collects the notices of the join, so that a test's next Notices() holds only what its
        // own message produced.
        Notices();
    }

    std::unique_ptr<CPlayer> m_pPlayer;
};

TEST_F(GuildMessagesTest, CreationReadsTheGuildAndSetsTheId)
{
    // The log is attached before the join, because the event to be checked, "20:900" with the
    // guild id after the colon, is raised by the join itself.
    CPlayerEventLog events(*m_pPlayer);
    JoinGuild();
    ASSERT_NE(m_pPlayer->GetConsortia(), nullptr);
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetConsortiaName(), "Wolves");
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetPlayerList().size(), 2u);
    EXPECT_EQ(m_pPlayer->GetConsortiaID(), 900u);
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "20:900" }));

    // A guild read again replaces its members.
    JoinGuild();
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetPlayerList().size(), 2u);
}

TEST_F(GuildMessagesTest, RefusedCreationNamesTheReason)
{
    struct Case
    {
        unsigned short reason;
        const char* notice;
    };
    const Case cases[]
        = { { 1, "Already in a guild\n" }, { 0, "Guild not created\n" }, { 7, "Guild not created\n" } };
    for (const Case& c : cases) {
        // Only the reason at offset 14 is put. The byte at 12 that JoinGuild sets to 1 is not, so
        // the answer counts as refused.
        Deliver<CS2C_CreateConsortia>(*m_pPlayer, CMessageBody(16).Put<unsigned short>(14, c.reason));
        EXPECT_EQ(Notices(), c.notice);
        EXPECT_EQ(m_pPlayer->GetConsortia(), nullptr);
    }
}

// Experience is added as a signed amount, 1234 + 100 = 1334 and 1234 - 34 = 1200, while the level
// moves only from 3 to 5 and ignores a sent 2. A zero ok byte wins over the state, and state 2
// means the sign-in was done before; neither changes the guild or raises an event.
TEST_F(GuildMessagesTest, SignInGrowsExperienceAndRaisesTheLevelOnlyUpwards)
{
    struct Case
    {
        unsigned char ok, state, level;
        int exp;
        const char* notice;
        unsigned int expAfter;
        unsigned char levelAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        { 0, 0, 9, 100, "Sign-in failed\n", 1234, 3, {} },
        { 1, 2, 9, 100, "Signed in already\n", 1234, 3, {} }, { 1, 1, 5, 100, "", 1334, 5, { "19:30" } },
        { 7, 0, 2, -34, "", 1200, 3, { "19:30" } }, // any nonzero ok; level 2 is not above
    };
    for (const Case& c : cases) {
        // A fresh join puts experience back to 1234 and level back to 3, so no case builds on the
        // one before it.
        JoinGuild();
        // Created after the join, or "20:900" would stand in front of the expected events.
        CPlayerEventLog events(*m_pPlayer);
        Deliver<CS2C_ConsortiaSign>(*m_pPlayer,
            CMessageBody(28)
                .Put<unsigned char>(4, c.state)
                .Put<unsigned char>(5, c.level)
                .Put<int>(8, c.exp)
                .Put<unsigned int>(20, 30)
                .Put<unsigned char>(24, c.ok));
        EXPECT_EQ(Notices(), c.notice);
        EXPECT_EQ(m_pPlayer->GetConsortia()->GetExt(), c.expAfter) << c.exp;
        EXPECT_EQ(m_pPlayer->GetConsortia()->GetConsortLv(), c.levelAfter) << c.exp;
        EXPECT_EQ(events.m_Events, c.events);
    }
}

// The 30 at offset 20 belongs to the player and not to the guild, so it is credited even though
// there is no guild to take the level 9.
TEST_F(GuildMessagesTest, SignInWithoutAGuildStillGivesTheContribution)
{
    Deliver<CS2C_ConsortiaSign>(*m_pPlayer,
        CMessageBody(28).Put<unsigned int>(20, 30).Put<unsigned char>(24, 1).Put<unsigned char>(5, 9));
    EXPECT_EQ(m_pPlayer->GetContribution(), 30u);
}

// Fills every field whatever the kind, so a test can show which of them a given kind uses and
// which it leaves alone.
CMessageBody Change(unsigned char kind, int member, int exp, unsigned char level, signed char population,
    unsigned int contribution)
{
    CMessageBody body(28);
    body.Put<int>(4, member)
        .Put<int>(12, exp)
        .Put<unsigned char>(16, level)
        .Put<signed char>(17, population)
        .Put<unsigned int>(20, contribution)
        .Put<unsigned char>(24, kind);
    return body;
}

TEST_F(GuildMessagesTest, ChangesByKind)
{
    struct Case
    {
        unsigned char kind;
        signed char population;
        unsigned char populationAfter;
        unsigned int expAfter;
        unsigned char levelAfter;
        unsigned int memberContribution;
    };
    // The same 10 experience, level 1 and contribution 5 are sent in each case. Kind 1 uses only
    // the population, 2 + 1 = 3, and kind 2 likewise, 2 - 3 = -1, stored as 255. Kind 3 leaves the
    // population and gives 1234 + 10 = 1244 and, for member 33, 1 + 5 = 6. Kind 9 changes nothing.
    const Case cases[] = {
        { 1, 1, 3, 1234, 3, 1 },
        { 2, -3, 255, 1234, 3, 1 }, // 8-bit population wraps
        { 3, 1, 2, 1244, 1, 6 }, // the level is taken as sent
        { 9, 1, 2, 1234, 3, 1 },
    };
    for (const Case& c : cases) {
        JoinGuild();
        Deliver<CS2C_ConsortiaChange>(*m_pPlayer, Change(c.kind, 33, 10, 1, c.population, 5));
        CConsortia* guild = m_pPlayer->GetConsortia();
        ASSERT_NE(guild, nullptr);
        EXPECT_EQ(guild->GetPopulation(), c.populationAfter) << int(c.kind);
        EXPECT_EQ(guild->GetExt(), c.expAfter) << int(c.kind);
        EXPECT_EQ(guild->GetConsortLv(), c.levelAfter) << int(c.kind);
        // Index 1 is member 33, because the list keeps the order in which JoinGuild wrote its
        // members.
        EXPECT_EQ(guild->GetPlayerList()[1].m_nContribution, c.memberContribution) << int(c.kind);
    }
}

TEST_F(GuildMessagesTest, LeavingDropsTheGuildWithoutAnEvent)
{
    // Both kinds end the membership: the guild object goes and the player's guild id returns to 0.
    for (unsigned char kind : { 4, 5 }) {
        JoinGuild();
        CPlayerEventLog events(*m_pPlayer);
        Deliver<CS2C_ConsortiaChange>(*m_pPlayer, Change(kind, 11, 0, 0, 0, 0));
        EXPECT_EQ(m_pPlayer->GetConsortia(), nullptr);
        EXPECT_EQ(m_pPlayer->GetConsortiaID(), 0u);
        EXPECT_TRUE(events.m_Events.empty());
        // Later guild messages find no guild and change nothing.
        Deliver<CS2C_ConsortiaChange>(*m_pPlayer, Change(1, 11, 0, 0, 1, 0));
        EXPECT_EQ(m_pPlayer->GetConsortia(), nullptr);
    }
}

// The success byte at offset 8 must be exactly 1 here. A 2 is refused and the force stays 5000,
// unlike the sign-in answer, where a 7 counts as success.
TEST_F(GuildMessagesTest, MinimumFightingForceNeedsSuccessAndAGuild)
{
    Deliver<CS2C_SetMinFightingForce>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 8000).Put<unsigned char>(8, 1));
    EXPECT_EQ(Notices(), "Request failed\n"); // no guild: nothing to set

    JoinGuild();
    Deliver<CS2C_SetMinFightingForce>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 8000).Put<unsigned char>(8, 2));
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetMinFightingForce(), 5000u);
    Deliver<CS2C_SetMinFightingForce>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 8000).Put<unsigned char>(8, 1));
    EXPECT_EQ(Notices(), "Set\n");
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetMinFightingForce(), 8000u);
}

TEST_F(GuildMessagesTest, BattleSyncReadsTheWholeBody)
{
    CBufFile block;
    block.Write<unsigned int>(5);
    block.Write<unsigned char>(1);
    block.Write<int>(777);
    block.Write<unsigned char>(2);
    block.Write<unsigned int>(0);
    block.Write<unsigned long long>(99);
    // Writing the player's own id into the block is what lets IsJoined find this player below.
    block.Write<unsigned int>(m_pPlayer->GetPlayerID());
    block.Write<unsigned int>(0);
    Deliver<CS2C_SyncConsortiaBattleData>(*m_pPlayer, Body(block));
    const CConsortialBattle& battle = CConsortialBattle::GetBattle();
    EXPECT_TRUE(battle.IsOpen());
    EXPECT_EQ(battle.GetBossHp(), 777);
    EXPECT_TRUE(battle.IsJoined(m_pPlayer.get()));
    EXPECT_EQ(battle.GetBossMaxHp(), 100000u);

    // An empty body closes the battle and forgets who joined, but the boss keeps its last 777 hit
    // points.
    Deliver<CS2C_SyncConsortiaBattleData>(*m_pPlayer, "");
    EXPECT_FALSE(battle.IsOpen());
    EXPECT_FALSE(battle.IsJoined(m_pPlayer.get()));
    EXPECT_EQ(battle.GetBossHp(), 777);
}

CBufFile GuildShop(int offers)
{
    CBufFile buf;
    buf.Write<unsigned short>(0xFFFF);
    buf.Write<unsigned long long>(GetLocalTime());
    buf.Write<unsigned short>(4);
    // The count is a single byte, so offers must stay within 0 to 255 to match the number of
    // records written after it.
    buf.Write<unsigned char>(static_cast<unsigned char>(offers));
    for (int i = 0; i < offers; ++i)
        WriteOffer(buf, 1 + i, 0, 10, 0, 1.0f);
    return buf;
}

TEST_F(GuildMessagesTest, ShopRefreshPaysAndReplacesTheOffers)
{
    // Given before the log is attached, so this gain is not among the events. The balance then
    // runs 200 - 50 = 150 for the refresh and 150 - 10 = 140 for the purchase.
    m_pPlayer->ModifyContribution(200);
    JoinGuild();
    CPlayerEventLog events(*m_pPlayer);
    // With a zero at offset 8 neither the price of 50 is taken nor the three offers in the tail
    // are read.
    Deliver<CS2C_RefreshConsortiaShop>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 50).Put<unsigned char>(8, 0).Tail(GuildShop(3)));
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_TRUE(events.m_Events.empty());
    EXPECT_TRUE(m_pPlayer->GetConsortia()->GetShopOffers().empty());

    Deliver<CS2C_RefreshConsortiaShop>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 50).Put<unsigned char>(8, 1).Tail(GuildShop(3)));
    EXPECT_EQ(events.m_Events, (std::vector<std::string> { "19:-50" }));
    EXPECT_EQ(m_pPlayer->GetContribution(), 150u);
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetShopOffers().size(), 3u);
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetShopRefreshTimes(), 4);

    // A purchase has no ok byte.
    Deliver<CS2C_ConsortiaBuySingle>(
        *m_pPlayer, CMessageBody(12).Put<unsigned int>(4, 10).Tail(GuildShop(2)));
    EXPECT_EQ(m_pPlayer->GetContribution(), 140u);
    // Two and not five: the list sent with a purchase replaces the three offers of the refresh.
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetShopOffers().size(), 2u);
}

} // namespace

/*
 * These tests cover how the client applies the server's generic answer to an earlier request,
 * where the request number decides how the body is read. Answer builds that message from a request
 * number, an ok byte, a text number and an optional body, and sends it through the handler. The
 * checks then look at the player's guild, arena opponent and counters, at the notices shown and at
 * the messages sent back. Notices are compared whole, so lines left by the setup are taken out
 * first.
 */
#include "battle/CCharacter.h"
#include "model/CConsortia.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/SceneBattleMessages.h"

#include "HandlerWorld.h"
#include "model/social/GuildBlock.h"

#include <gtest/gtest.h>

namespace {

class ResponseMessageTest : public HandlerTest
{
public:
    // The fixed part is 10 bytes long: the request at offset 4, ok at 6, the text at 8. The body
    // follows directly as the tail, and without one the message ends there.
    void Answer(
        unsigned short request, unsigned char ok, unsigned short text, const CBufFile& body = CBufFile())
    {
        Send<CS2C_ResponseMsg>(CMessageBody(10)
                                   .Put<unsigned short>(4, request)
                                   .Put<unsigned char>(6, ok)
                                   .Put<unsigned short>(8, text)
                                   .Tail(body));
    }
    // The default vice 22 is not among the two listed members. Tests pass 33 for a listed member
    // or 0 for a guild with the post vacant.
    static CBufFile Guild(unsigned int vice = 22)
    {
        const std::vector<SMember> members = { { 11, "Chief", 10 }, { 33, "Member", 5 } };
        return GuildBlock(&members, vice);
    }
    // The announced count and the entries written are separate, so a list can promise more than it
    // holds. Entry i has id 100 + i and the name "P" followed by i.
    static CBufFile PlayerList(unsigned char count, unsigned char written)
    {
        CBufFile list;
        list.Write(count);
        for (unsigned char i = 0; i < written; ++i) {
            list.Write<unsigned int>(100u + i);
            list.Write<unsigned short>(1);
            list.Write(std::string("P") + std::to_string(i));
            list.Write<unsigned short>(10);
            list.Write<unsigned int>(999);
            list.Write<unsigned short>(0);
            list.Write<unsigned int>(i + 1u);
        }
        return list;
    }
    // The arena opponent's record as a start answer carries it.
    CBufFile Opponent(unsigned char material)
    {
        CBufFile body;
        // The material byte comes before the packed character: 1 says the material was used, 0
        // that it was not.
        body.Write(material);
        CReference<CCharacter> fighter(m_pPlayer->CreateCharacterForBattle(true, 1));
        fighter->Pack(body);
        return body;
    }
};

TEST_F(ResponseMessageTest, RefusalsSayWhyAndRefusedActionsChangeNothing)
{
    Answer(75, 1, 0, Guild()); // the player's guild, to be kept
    ASSERT_NE(m_pPlayer->GetConsortia(), nullptr);
    TakeLines();
    struct SCase
    {
        unsigned short request;
        unsigned char ok;
        unsigned short text;
        const char* notice;
    };
    // An ok of 2 counts as a refusal just like 0. Requests 74, 64 and 65 have a notice of their
    // own even when a text is given; the others show the text, or "failed" when the text is 0.
    const SCase cases[] = {
        { 74, 0, 123, "no such guild\n" },
        { 64, 0, 123, "no such player\n" },
        { 65, 2, 0, "no such player\n" },
        { 46, 0, 123, "refusal 123\n" },
        { 10, 0, 123, "refusal 123\n" }, // a refused equip
        { 45, 0, 0, "failed\n" },
        { 67, 0, 0, "failed\n" },
        { 69, 0, 0, "failed\n" },
        { 72, 2, 0, "failed\n" },
        { 73, 0, 0, "failed\n" },
    };
    for (const SCase& c : cases) {
        // Each refusal carries a body that would be valid for a success, so a handler that read it
        // despite the refusal would show up in the state checks below.
        Answer(c.request, c.ok, c.text, c.request == 45 ? Opponent(1) : Guild());
        EXPECT_EQ(Notices(), c.notice) << c.request;
    }
    ASSERT_NE(m_pPlayer->GetConsortia(), nullptr);
    EXPECT_EQ(m_pPlayer->GetConsortia()->GetConsortiaID(), 900u);
    EXPECT_EQ(m_pPlayer->GetOfflinePvPTarget(), nullptr);
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 0);
}

TEST_F(ResponseMessageTest, AListRefusedWithoutATextIsShownAsSent)
{
    // With ok 0 it is the text that decides: text 123 is a refusal in the test above, text 0 still
    // fills the list and counts a refresh.
    Answer(46, 0, 0, PlayerList(2, 2));
    EXPECT_EQ(m_pPlayer->GetOfflinePvPPlayers().size(), 2u);
    EXPECT_EQ(m_pPlayer->GetPvPRefreshCount(), 1);
    EXPECT_EQ(Notices(), "");
}

TEST_F(ResponseMessageTest, TheOpponentListIsReplacedAndCounted)
{
    Answer(46, 1, 0, PlayerList(3, 3));
    Answer(46, 1, 0, PlayerList(250, 1)); // a count far beyond its entries
    // One entry proves two things: the three from the first answer are gone, and reading stopped
    // where the data ended instead of making up the other 249.
    ASSERT_EQ(m_pPlayer->GetOfflinePvPPlayers().size(), 1u);
    EXPECT_EQ(m_pPlayer->GetOfflinePvPPlayers()[0].m_strName, "P0");
    EXPECT_EQ(m_pPlayer->GetPvPRefreshCount(), 2);
}

TEST_F(ResponseMessageTest, AnArenaStartKeepsTheOpponentAndPaysWithTheMaterialWhenSaidSo)
{
    // One challenge used, so the material can give it back.
    Send<CS2C_StartBattle>(CMessageBody(24).Put<unsigned char>(4, 4));
    // Without this the count would start at 0, and the drop from 1 to 0 further down could not be
    // seen.
    ASSERT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 1);
    TakeLines();
    const CPropTemplate* material = CPropTemplate::GetTemplateByID(CFormula::Inst().GetPvPMaterial());
    const std::string materialName = material ? material->GetPropNameWithQualityColor() : "";

    Answer(45, 1, 0, Opponent(0));
    // The material byte is 0 here, so the opponent is kept but the used challenge is not given
    // back.
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 1);
    ASSERT_NE(m_pPlayer->GetOfflinePvPTarget(), nullptr);
    EXPECT_STREQ(m_pPlayer->GetOfflinePvPTarget()->GetName(), "Hero");
    EXPECT_EQ(Notices(), "waiting for Hero\n");

    Answer(45, 1, 0, Opponent(1));
    EXPECT_EQ(m_pPlayer->GetOfflinePvPChallengeCount(), 0);
    EXPECT_EQ(Notices(), "used " + materialName + "\nwaiting for Hero\n");
    // Another player's name goes into the notice's markup as plain text: "Hero" renamed
    // "#c12" in the stored character's bytes.
    const CBufFile plain = Opponent(0);
    std::string bytes(plain.GetBuffer(), plain.GetBufLen());
    const size_t at = bytes.find("Hero");
    ASSERT_NE(at, std::string::npos);
    // The new name is as long as the old one, four bytes, so the rest of the packed record keeps
    // its layout.
    bytes.replace(at, 4, "#c12");
    CBufFile marked;
    marked.Write(bytes.data(), static_cast<unsigned short>(bytes.size()));
    Answer(45, 1, 0, marked);
    // The stored name stays as it was sent; only the notice doubles the # sign.
    EXPECT_STREQ(m_pPlayer->GetOfflinePvPTarget()->GetName(), "#c12");
    EXPECT_EQ(Notices(), "waiting for ##c12\n");
}

TEST_F(ResponseMessageTest, JoiningBuildsTheGuildAndLeavingDropsIt)
{
    for (unsigned short join : { 67, 68 }) {
        for (unsigned short leave : { 69, 72 }) {
            // A new listener for each pair of requests, so the expected list holds this round's
            // events alone: one 900 from joining and nothing from leaving.
            CEventData idChanges;
            m_pPlayer->Register(PLAYER_EVENT_CONSORTIA_ID, &idChanges);
            Answer(join, 1, 0, Guild());
            ASSERT_NE(m_pPlayer->GetConsortia(), nullptr) << join;
            EXPECT_EQ(m_pPlayer->GetConsortiaID(), 900u) << join;
            EXPECT_EQ(m_pPlayer->GetConsortia()->GetPlayerList().size(), 2u) << join;
            Answer(leave, 1, 0);
            EXPECT_EQ(m_pPlayer->GetConsortia(), nullptr) << leave;
            EXPECT_EQ(m_pPlayer->GetConsortiaID(), 0u) << leave;
            EXPECT_EQ(idChanges.Data, (std::vector<uintptr_t> { 900 })) << join << "/" << leave;
            idChanges.Unregister();
        }
    }
}

TEST_F(ResponseMessageTest, TheAppointmentGoesToTheMemberItWasAskedFor)
{
    Answer(67, 1, 0, Guild(0));
    CConsortia* guild = m_pPlayer->GetConsortia();
    ASSERT_NE(guild, nullptr);
    // The answer to request 70 has no body and names nobody, so the guild itself has to remember
    // whom the request was for.
    guild->SetPendingViceChairman(33);
    Answer(70, 1, 0);
    EXPECT_EQ(guild->GetViceChairmanID(), 33u);
    EXPECT_EQ(guild->GetViceChairmanName(), "Member");
    EXPECT_TRUE(SentTypes().empty());

    // A second answer has nobody left to appoint: the guild is asked for again.
    Answer(70, 1, 0);
    // The first answer used up the pending member; the second must leave the earlier appointment
    // alone.
    EXPECT_EQ(guild->GetViceChairmanID(), 33u);
    EXPECT_EQ(Notices(), "failed\n");
    EXPECT_EQ(SentTypes(), std::vector<unsigned short>({ CC2S_QueryConsortiaByID::GetTypeID() }));

    Answer(71, 1, 0);
    EXPECT_EQ(guild->GetViceChairmanID(), 0u);
    EXPECT_EQ(guild->GetViceChairmanName(), "");
}

TEST_F(ResponseMessageTest, AGuildByIdIsCreatedOnceAndRefreshedAfterwards)
{
    Answer(75, 1, 0, Guild(22));
    CConsortia* guild = m_pPlayer->GetConsortia();
    ASSERT_NE(guild, nullptr);
    Answer(75, 1, 0, Guild(33));
    // The same object is updated in place, so pointers to the guild stay good across a refresh.
    EXPECT_EQ(m_pPlayer->GetConsortia(), guild);
    EXPECT_EQ(guild->GetViceChairmanID(), 33u);
    EXPECT_EQ(guild->GetPlayerList().size(), 2u); // emptied before the new list
}

// Every request type with bodies that end early or say too much: nothing is read past
// the package and no screen is needed.
TEST_F(ResponseMessageTest, AnyRequestTypeWithAnyShortBodyIsSafe)
{
    // The filler bytes also act as oversized counts: a leading 0xff announces 255 entries with
    // only two bytes behind it.
    const std::string bodies[]
        = { "", std::string(1, '\x01'), std::string(3, '\xff'), std::string(9, '\x7f') };
    for (unsigned short request = 0; request < 100; ++request) {
        for (const std::string& raw : bodies) {
            CBufFile body;
            if (!raw.empty())
                body.Write(raw.data(), static_cast<unsigned short>(raw.size()));
            Answer(request, 1, 0, body);
        }
    }
    // What was shown or sent does not matter here, so both are emptied unchecked; the test passes
    // by getting through the loop.
    TakeLines();
    SentTypes();
}

} // namespace

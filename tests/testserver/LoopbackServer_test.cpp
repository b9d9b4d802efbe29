// The loopback server's answers, decided on its own copy of the character: one client
// over a recorded connection logs in, creates a character and sends requests.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnectionHandler.h"
#include "app/CGame.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/EBattleType.h"
#include "battle/CSkill.h"
#include "data/CFormula.h"
#include "data/SChongZhi.h"
#include "engine/CFileUtils.h"
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/InstituteData.h"
#include "model/CPropPet.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GuildMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/ResearchMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/ArenaMessages.h"
#include "protocol/SceneBattleMessages.h"
#include "protocol/SkillMessages.h"
#include "support/FakeConnection.h"
#include "testserver/CLoopbackGameServer.h"
#include "testserver/CStartGrants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs an in-process game server against one fake connection that records what is written to it.
// SetUp logs in and creates a character, Receive hands a framed request to the server's handler,
// Advance moves the server's clock, and Sent picks the messages of one type out of the record.
// Receive and Advance both empty the record first, so answers must be read before the next step.
// The tests compare those answers with the server's own character and its transcript, and derived
// fixtures change the start level or the grants.
class LoopbackServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The initialiser of a function-local static runs once per process, so every later test
        // here, the derived fixtures' included, shares the global data the first one set up.
        static const bool s_Loaded = [] {
            CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
            CGame::Inst()->InitGlobal();
            return true;
        }();
        (void)s_Loaded;
        m_pServer = std::make_unique<CLoopbackGameServer>(m_Transcript);
        // Both values come from virtual functions. SetUp runs on the fully constructed object, so
        // a derived fixture's overrides are reached; called from this class's constructor they
        // would give level 1 and no grants. They are set before the character exists, because its
        // creation uses them.
        m_pServer->SetStartLevel(StartLevel());
        m_pServer->SetGrants(Grants());
        m_pHandler = m_pServer->Accept(&m_Conn);
        ASSERT_NE(m_pHandler, nullptr);
        CC2S_Login login;
        SetFixedText(login.m_szAccount, "tester");
        Receive(login);
        const std::vector<CS2C_AnswerLogin> answers = Sent<CS2C_AnswerLogin>();
        ASSERT_EQ(answers.size(), 1u);
        CC2S_CreateCharacter create;
        // The creation request must carry the key from the login answer, so the order login,
        // answer, creation is fixed. The count is asserted first because front() on an empty
        // vector is undefined.
        create.m_nAccountKey = answers.front().m_nAccountKey;
        create.m_nCreateFlag = 1;
        create.m_nWorkID = 2;
        SetFixedText(create.m_szName, "Tess");
        Receive(create);
        // Nothing is received or advanced after the creation, so the messages it caused are still
        // recorded when the test body starts.
        // ANewCharacterHoldsTheGrantsAndTheClientIsSentEachItem reads them without a request of
        // its own.
        ASSERT_NE(Character(), nullptr);
    }
    virtual uint16_t StartLevel() const { return 1; }
    virtual CStartGrants Grants() const { return {}; }
    void TearDown() override
    {
        // The guard ends with this function, before the fixture's members are destroyed, so the
        // server's lock is released while the server still exists.
        const CLockGuard guard(*m_pServer);
        m_pHandler->OnClose();
    }

    // Builds the wire form: the record's bytes, then the payload. The first two bytes get the
    // length, which leaves out those two bytes themselves: a 40-byte record with an 11-byte
    // payload gives 49. Just the length is written here, so the record must already hold its type
    // id. The caller's request is not changed, and a test can send the same one again.
    template <class T> void Receive(const T& request, const std::string& payload = std::string())
    {
        std::string bytes(reinterpret_cast<const char*>(&request), sizeof request);
        const auto length = static_cast<unsigned short>(sizeof request - 2 + payload.size());
        std::memcpy(&bytes[0], &length, sizeof length);
        bytes += payload;
        m_Conn.Writes.clear();
        const CLockGuard guard(*m_pServer);
        m_pHandler->OnRecv(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Empties the record before the clock moves, so a loop that waits for a message has to call
    // Sent after each step: what came in the fifth step is gone once the sixth begins.
    void Advance(uint32_t ms)
    {
        m_Conn.Writes.clear();
        m_pServer->Advance(ms);
    }
    // The messages of type T the server sent since the last request, in order.
    template <class T> std::vector<T> Sent() const
    {
        std::vector<T> found;
        for (const std::string& write : m_Conn.Writes) {
            unsigned short type = 0;
            // The type id sits after the two length bytes. A write of fewer than four bytes cannot
            // hold both fields and is passed over.
            if (write.size() >= 4)
                std::memcpy(&type, write.data() + 2, sizeof type);
            // Each write is matched by its leading header alone, so it counts as one message at
            // most. The match is stored by value and stays valid after the next request empties
            // the record.
            if (write.size() >= 4 && type == T::GetTypeID())
                found.push_back(TPackageCopy<T>(write.data()).Get());
        }
        return found;
    }
    // The generic answer's refusals of that request since the last request.
    size_t Refusals(unsigned short request) const
    {
        size_t n = 0;
        // The conditional covers the whole && expression: an answer adds 1 when it names this
        // request and its m_nOk is not 1. An accepted answer, or a refusal of another request,
        // adds 0.
        for (const CS2C_ResponseMsg& answer : Sent<CS2C_ResponseMsg>())
            n += answer.m_nRequestType == request && answer.m_nOk != 1 ? 1 : 0;
        return n;
    }
    // The character on the server's side, not a client copy, so tests see what the server really
    // changed. The account keeps ownership; the pointer is null while it has no character, which
    // SetUp uses to check the creation.
    CPlayer* Character() { return m_pServer->AccountFor("tester").Player.get(); }

    // The stream and the connection are declared before the server, which is handed both. Members
    // are destroyed in reverse order, so they outlive it.
    std::ostringstream m_Transcript;
    CFakeConnection m_Conn;
    std::unique_ptr<CLoopbackGameServer> m_pServer;
    IConnectionHandler* m_pHandler = nullptr;
};

// A recharge request as the client words it: the price is its claim, which the server compares
// with its own tier before crediting anything.
CC2S_PlayerRecharge Recharge(unsigned short tier, unsigned int price)
{
    CC2S_PlayerRecharge request;
    request.m_nTierID = tier;
    request.m_nPrice = price;
    return request;
}

// The payload's length is given as 11 (six characters, a zero byte, four more) because a string
// made from the literal alone would stop at the zero byte.
TEST_F(LoopbackServerTest, RechargeCreditsTheServersTierWithTheFirstTripleBonus)
{
    const SChongZhi* tier = CFormula::Inst().GetChongzhiData(2);
    ASSERT_NE(tier, nullptr);
    const uint32_t diamonds = Character()->GetDiamond();
    // The payload's claims (the client's diamonds and step) are not read.
    Receive(Recharge(tier->ID, tier->Amount1), std::string("qv0001\0junk", 11));
    std::vector<CS2C_PlayerRecharge> answers = Sent<CS2C_PlayerRecharge>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_nResult, 1);
    EXPECT_EQ(answers[0].m_nAmount, tier->Amount1);
    // This field carries the diamonds credited, bonus included, while the character's VIP
    // experience grows by the plain amount. With an Amount2 of 60, the first recharge gives 180
    // diamonds and 60 experience, and the second reports 60.
    EXPECT_EQ(answers[0].m_nVIPScore, tier->Amount2 * 3);
    EXPECT_EQ(answers[0].m_nBonusStep, 2);
    EXPECT_EQ(Character()->GetDiamond(), diamonds + tier->Amount2 * 3u);
    EXPECT_EQ(Character()->GetVipExp(), tier->Amount2);
    EXPECT_EQ(Character()->GetChargeAmount(), tier->Amount1);
    // The first recharge is over: the next one is credited once.
    Receive(Recharge(tier->ID, tier->Amount1));
    answers = Sent<CS2C_PlayerRecharge>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].m_nVIPScore, tier->Amount2);
    EXPECT_EQ(answers[0].m_nBonusStep, 0);
    // The charge total adds up prices, not diamonds, so the triple bonus leaves no trace in it:
    // two recharges make exactly twice Amount1.
    EXPECT_EQ(Character()->GetChargeAmount(), 2u * tier->Amount1);
}

TEST_F(LoopbackServerTest, RechargeRefusesAPriceOrTierNotItsOwn)
{
    const SChongZhi* tier = CFormula::Inst().GetChongzhiData(3);
    ASSERT_NE(tier, nullptr);
    // The first two rows take a real tier with a price one too low and with none. The last one
    // pairs tier 99 with a price that is right for the tier looked up above, so a check of the
    // price alone would let it through.
    const struct
    {
        unsigned short Tier;
        unsigned int Price;
    } cases[] = { { tier->ID, tier->Amount1 - 1u }, { tier->ID, 0 }, { 6, 328 }, { 99, tier->Amount1 } };
    for (const auto& c : cases) {
        // Read anew for each row, so a wrong credit is reported at the row that caused it and not
        // at the ones after it.
        const uint32_t diamonds = Character()->GetDiamond();
        Receive(Recharge(c.Tier, c.Price));
        const std::vector<CS2C_PlayerRecharge> answers = Sent<CS2C_PlayerRecharge>();
        ASSERT_EQ(answers.size(), 1u) << "tier " << c.Tier << " at " << c.Price;
        EXPECT_NE(answers[0].m_nResult, 1) << "tier " << c.Tier << " at " << c.Price;
        EXPECT_TRUE(Sent<CS2C_ModifyDiamond>().empty());
        EXPECT_EQ(Character()->GetDiamond(), diamonds);
    }
    EXPECT_EQ(Character()->GetChargeAmount(), 0u);
}

TEST_F(LoopbackServerTest, WorshipIsOfAnotherPlayerOnceADay)
{
    const uint32_t mira = m_pServer->Resident().Character.PlayerID;
    CC2S_Chongbai worship;
    worship.m_nPlayerID = mira;
    Receive(worship);
    ASSERT_EQ(Sent<CS2C_Chongbai>().size(), 1u);
    EXPECT_EQ(Character()->GetChongbaiCount(), 1);
    Receive(worship);
    EXPECT_TRUE(Sent<CS2C_Chongbai>().empty());
    // A refusal comes as the generic answer naming the request's type, not as a CS2C_Chongbai with
    // an error code. That is why the typed list is empty here while one refusal is counted.
    EXPECT_EQ(Refusals(CC2S_Chongbai::GetTypeID()), 1u);
    worship.m_nPlayerID = Character()->GetPlayerID();
    Receive(worship);
    EXPECT_TRUE(Sent<CS2C_Chongbai>().empty());
    worship.m_nPlayerID = 12345;
    Receive(worship);
    EXPECT_TRUE(Sent<CS2C_Chongbai>().empty());
    EXPECT_EQ(Character()->GetChongbaiCount(), 1);
}

TEST_F(LoopbackServerTest, ASkillAboveTheCharactersLevelIsRefused)
{
    // 0xff means that no skill was found. The loop ends at the first index without a skill and
    // keeps the last one whose required level is above the character's.
    unsigned char locked = 0xff;
    for (unsigned char i = 0; Character()->GetSkill(i); ++i)
        if (Character()->GetSkill(i)->GetLevelRequirement() > Character()->GetLevel())
            locked = i;
    ASSERT_NE(locked, 0xff) << "the profession has no skill above level 1";
    CC2S_SelectSkill request;
    request.m_nOwner = 0xffff;
    request.m_nPage = 0;
    request.m_nSkill[0] = locked;
    Receive(request);
    EXPECT_TRUE(Sent<CS2C_SelectSkill>().empty());
    EXPECT_EQ(Refusals(CC2S_SelectSkill::GetTypeID()), 1u);
}

TEST_F(LoopbackServerTest, NewPlayerBattlesComeFirstAndADayEndResetsTheDailyCounts)
{
    // The first battle, when due, is the first new-player battle.
    Advance(CLoopbackGameServer::BATTLE_INTERVAL_MS);
    std::vector<CS2C_StartBattle> starts = Sent<CS2C_StartBattle>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].m_nBattleType, 5);
    EXPECT_EQ(starts[0].m_nParam[0], 0);
    // A day of a minute: its end resets the counts on our copy and tells the client.
    CC2S_Chongbai worship;
    worship.m_nPlayerID = m_pServer->Resident().Character.PlayerID;
    Receive(worship);
    ASSERT_EQ(Character()->GetChongbaiCount(), 1);
    m_pServer->SetDayLength(60000);
    // The day is measured on the server's clock from its start, so the battle interval already
    // advanced counts towards it. This step stops at 59999 ms, where nothing may be sent yet, and
    // the next single millisecond completes the 60000.
    Advance(60000 - CLoopbackGameServer::BATTLE_INTERVAL_MS - 1);
    EXPECT_TRUE(Sent<CS2C_DateChange>().empty());
    Advance(1);
    EXPECT_EQ(Sent<CS2C_DateChange>().size(), 1u);
    EXPECT_EQ(Character()->GetChongbaiCount(), 0);
    EXPECT_NE(m_Transcript.str().find("date change for Tess: "), std::string::npos);
}

TEST_F(LoopbackServerTest, APetIsReleasedUnlessItFightsAndAnArenaChallengeIsBoughtOnlyOnceUsed)
{
    // The first idle victory, after the new-player battles, brings the starting pet.
    for (int s = 0; s < 120; ++s)
        Advance(1000);
    Receive(CC2S_EndNewPlayerBattle());
    // Stops as soon as a pet is in position 0, or after 120 more seconds; the assertion below
    // tells the two apart.
    for (int s = 0; s < 120 && !Character()->GetPet(0); ++s)
        Advance(1000);
    ASSERT_NE(Character()->GetPet(0), nullptr);
    CC2S_SummonPet summon;
    summon.m_nPetPos = 0;
    Receive(summon);
    // The summoned pet is now the current one, and that is the state in which the release below
    // must be refused: no removal is sent and the pet stays in its position.
    ASSERT_EQ(Character()->GetCurPet(), Character()->GetPet(0));
    CC2S_PetSendFangSheng release;
    release.m_nPetPos = 0;
    Receive(release);
    EXPECT_TRUE(Sent<CS2C_RemoveProp>().empty());
    EXPECT_NE(Character()->GetPet(0), nullptr);
    Receive(CC2S_UnSummonPet());
    // The very same request as before: unsummoning alone turns the refusal into a release. The
    // client is then sent both the removal of the item and the release's own answer, and the
    // position is empty.
    Receive(release);
    const std::vector<CS2C_RemoveProp> removed = Sent<CS2C_RemoveProp>();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].m_nInventory, 2);
    EXPECT_EQ(removed[0].m_nPos, 0);
    EXPECT_EQ(Sent<CS2C_PetSendFangSheng>().size(), 1u);
    EXPECT_EQ(Character()->GetPet(0), nullptr);
    // No challenge used today: none to buy back, and the diamonds stay.
    const uint32_t diamonds = Character()->GetDiamond();
    Receive(CC2S_BuyPvPChallengeCount());
    EXPECT_TRUE(Sent<CS2C_BuyPvPChallengeCount>().empty());
    EXPECT_EQ(Character()->GetDiamond(), diamonds);
}

// The research institute opens at level 50.
TEST(StartGrants, EachGrantIsCheckedAndAMistakeNamed)
{
    // This test does not use the fixture, so it sets up the global data itself. Grants are checked
    // against the item and cloak tables: item 9999 and cloak level 999 are well-formed texts that
    // fail just there.
    CFileUtils::Inst().SetSearchRoots({ std::string(QV_SOURCE_DIR) + "/assets/" });
    CGame::Inst()->InitGlobal();
    struct SCase
    {
        const char* Text;
        const char* Error;
    };
    const SCase cases[] = {
        { "106:5", "" },
        { "reputation:999", "" },
        { "cloak:2", "" },
        { "military:40", "" },
        { "106", "--grant takes ITEM_ID:COUNT or NAME:COUNT, not \"106\"" },
        { ":5", "--grant takes ITEM_ID:COUNT or NAME:COUNT, not \":5\"" },
        { "106:0", "--grant 106's count takes a whole number from 1 to 999, not \"0\"" },
        { "106:1000", "--grant 106's count takes a whole number from 1 to 999, not \"1000\"" },
        { "9999:1", "--grant 9999:1: the item table has no item 9999" },
        { "70000:1", "--grant's item id takes a whole number from 1 to 65535, not \"70000\"" },
        { "gold:5", "--grant gold:5: no \"gold\" to grant (expected an item id or one of: reputation, military, cloak)" },
        { "cloak:999", "--grant cloak:999: the cloak table has no level 999" },
    };
    CStartGrants grants;
    for (const SCase& c : cases) {
        // A fresh string for each row, so one row's message cannot pass for the next one's.
        std::string error;
        // An empty expected message marks a row that must be accepted, so Add has to return true
        // exactly for those.
        EXPECT_EQ(grants.Add(c.Text, error), *c.Error == 0) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
    }
    // All rows went into the same object. One item with a count of 5 shows that refused texts such
    // as 106:0 and 106:1000 neither added an entry nor changed the accepted one.
    ASSERT_EQ(grants.GetItems().size(), 1u);
    EXPECT_EQ(grants.GetItems()[0].TemplateID, 106);
    EXPECT_EQ(grants.GetItems()[0].Count, 5);
    EXPECT_EQ(grants.GetReputation(), 999u);
    EXPECT_EQ(grants.GetMilitary(), 40u);
    EXPECT_EQ(grants.GetCloakLevel(), 2);
}

// A test run's grants, each checked as the server's option checks it.
CStartGrants GrantsOf(std::initializer_list<const char*> texts)
{
    // A refused text fails the test with its message, but the loop goes on with the rest. EXPECT
    // is needed here, since a fatal ASSERT does not compile in a function that returns a value.
    CStartGrants grants;
    std::string error;
    for (const char* text : texts)
        EXPECT_TRUE(grants.Add(text, error)) << error;
    return grants;
}

// A test run's server: five Cloak Feathers, two Steel Helms, reputation and the cloak.
class LoopbackGrantsTest : public LoopbackServerTest
{
protected:
    CStartGrants Grants() const override
    {
        return GrantsOf({ "106:5", "12033:2", "reputation:100", "military:40", "cloak:1" });
    }
};

TEST_F(LoopbackGrantsTest, ANewCharacterHoldsTheGrantsAndTheClientIsSentEachItem)
{
    CPlayer& player = *Character();
    EXPECT_EQ(player.GetPropCount(PLAYER_INVENTORY_GOODS, 106), 5u);
    unsigned helms = 0;
    CInventory* bag = player.GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // Empty slots give null, so the slot is tested before its template is read. Each helm takes a
    // slot of its own, while the five feathers go out as one stack; together that makes the three
    // item messages expected below.
    for (unsigned short i = 0; i < bag->GetSize(); ++i)
        helms += bag->GetProp(i) && bag->GetProp(i)->GetTemplate()->GetID() == 12033 ? 1u : 0u;
    EXPECT_EQ(helms, 2u);
    // Reputation and the cloak have no message of their own: only the items and the
    // merit are sent.
    EXPECT_EQ(Sent<CS2C_AddProp>().size(), 3u);
    const std::vector<CS2C_ModifyMilitary> merit = Sent<CS2C_ModifyMilitary>();
    ASSERT_EQ(merit.size(), 1u);
    EXPECT_EQ(merit[0].m_nDelta, 40);
    EXPECT_EQ(player.GetMilitary(), 40u);
    EXPECT_EQ(player.GetReputation(), 100u);
    EXPECT_EQ(player.GetCloakLevel(), 1);
    EXPECT_NE(m_Transcript.str().find("server: granted: Cloak Feather x5, Steel Helm x1, Steel Helm x1\n"),
        std::string::npos)
        << m_Transcript.str();
    EXPECT_NE(m_Transcript.str().find("server: granted 100 reputation, now 100\n"), std::string::npos);
}

// Asks to take what a mail holds. Operation 1 receives it; a test that wants the mail deleted
// changes the operation to 2.
CC2S_ReceiveOrDeleteEmail ReceiveMail(unsigned long long id)
{
    CC2S_ReceiveOrDeleteEmail request;
    request.m_nMailID = id;
    request.m_nMailbox = 1;
    request.m_nOperation = 1;
    return request;
}

TEST_F(LoopbackServerTest, ARequestDrawsTheSameSeedHoweverManyBattlesRanBefore)
{
    for (int s = 0; s < 4; ++s)
        Advance(CLoopbackGameServer::BATTLE_INTERVAL_MS);
    // Makes sure that battles really ran; otherwise the comparison of seeds below would prove
    // nothing.
    ASSERT_NE(m_Transcript.str().find("started: new-player battle"), std::string::npos);
    // The welcome mail's receipt is the first request that draws.
    Receive(ReceiveMail(1));
    const std::vector<CS2C_ReceiveOrDeleteEmail> answers = Sent<CS2C_ReceiveOrDeleteEmail>();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].m_nOk, 1);
    std::ostringstream unused;
    // A newly built server has drawn nothing, so its NextSeed() is the first of the sequence. If
    // the battles before the request had drawn from the same sequence, the answer would carry a
    // later seed.
    EXPECT_EQ(static_cast<uint32_t>(answers[0].m_nSeed), CLoopbackGameServer(unused).NextSeed());
}

// Forty Steel Helms: the equipment bag full.
class LoopbackFullBagTest : public LoopbackServerTest
{
protected:
    CStartGrants Grants() const override { return GrantsOf({ "12033:40" }); }
};

TEST_F(LoopbackFullBagTest, AMailWhoseEquipmentFindsNoRoomIsRefusedAndKept)
{
    CPlayer& player = *Character();
    const uint32_t money = player.GetMoney();
    Receive(ReceiveMail(1));
    const std::vector<CS2C_ReceiveOrDeleteEmail> answers = Sent<CS2C_ReceiveOrDeleteEmail>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].m_nOk, 1);
    // The mail is taken whole or not at all: with no room for its equipment, its money is not paid
    // out either.
    EXPECT_EQ(player.GetMoney(), money);
    // A reference to the server's own list, not a copy, so the check after the deletion sees the
    // change without asking for the account again.
    const std::vector<PlayerEmail>& mails = m_pServer->AccountFor("tester").Mails;
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].m_nMailID, 1u);
    // Deleting it needs no room.
    CC2S_ReceiveOrDeleteEmail remove = ReceiveMail(1);
    remove.m_nOperation = 2;
    Receive(remove);
    ASSERT_EQ(Sent<CS2C_ReceiveOrDeleteEmail>().size(), 1u);
    EXPECT_EQ(Sent<CS2C_ReceiveOrDeleteEmail>()[0].m_nOk, 1);
    EXPECT_TRUE(mails.empty());
}

// A character strong enough to beat the resident player in the arena.
class LoopbackArenaTest : public LoopbackServerTest
{
protected:
    uint16_t StartLevel() const override { return 30; }
};

TEST_F(LoopbackArenaTest, AWonChallengesMeritIsPaidByItsRecordAlone)
{
    CC2S_StartOfflinePvP challenge;
    challenge.m_nPlayerID = m_pServer->Resident().Character.PlayerID;
    Receive(challenge);
    std::vector<CS2C_OfflinePvPResult> results;
    std::vector<CS2C_ModifyMilitary> merit;
    for (int s = 0; s < 120 && results.empty(); ++s) {
        Advance(1000);
        results = Sent<CS2C_OfflinePvPResult>();
        // Read in the same step as the result, since the next Advance would drop it. Once the loop
        // ends, the list holds the merit messages sent in the step that brought the result.
        merit = Sent<CS2C_ModifyMilitary>();
    }
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].m_Record.m_nWin, 1);
    // The server's character has gained 10 merit, yet no separate merit message came with the
    // result; the client learns of it from the challenge's record.
    EXPECT_TRUE(merit.empty());
    EXPECT_EQ(Character()->GetMilitary(), 10u);
}

// Three Pet Book I: the material of one Pet Book II.
class LoopbackPetBooksTest : public LoopbackServerTest
{
protected:
    CStartGrants Grants() const override { return GrantsOf({ "501:3" }); }
};

TEST_F(LoopbackPetBooksTest, AComposeIsAnsweredWithTheResultCodeThePanelsWaitFor)
{
    CPlayer& player = *Character();
    player.ModifyMoney(1000);
    CC2S_Compose compose;
    compose.m_nTemplateID = 502;
    compose.m_nCount = 1;
    Receive(compose);
    ASSERT_EQ(Sent<CS2C_Compose>().size(), 1u);
    std::vector<CS2C_CommonResult> results = Sent<CS2C_CommonResult>();
    ASSERT_EQ(results.size(), 1u);
    // In this message 0 stands for success, unlike the m_nOk fields of other answers, where 1
    // does.
    EXPECT_EQ(results[0].m_nResult, 0u);
    EXPECT_EQ(player.GetPropCount(PLAYER_INVENTORY_GOODS, 502), 1u);
    // The material is spent: refused, with a code all the same.
    Receive(compose);
    EXPECT_TRUE(Sent<CS2C_Compose>().empty());
    results = Sent<CS2C_CommonResult>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].m_nResult, 0u);
    EXPECT_EQ(player.GetPropCount(PLAYER_INVENTORY_GOODS, 502), 1u);
}

// Starts at the level the institute opens at, which is also the level of the sword researched
// below.
class LoopbackResearchTest : public LoopbackServerTest
{
protected:
    uint16_t StartLevel() const override { return 50; }
};

// The operation codes used here are 1, which finishes the research into the bag, and 3, which
// accelerates it for diamonds. Both are answered by the same message type, so each answer has to
// be read before the next request.
CC2S_ResearchOperation Operation(unsigned char operation)
{
    CC2S_ResearchOperation request;
    request.m_nOperation = operation;
    return request;
}

TEST_F(LoopbackResearchTest, AResearchIsAcceleratedOnceThenFinishedIntoTheBag)
{
    ASSERT_EQ(Character()->GetLevel(), 50);
    CC2S_NewResearch research;
    research.m_nTemplateID = 10155; // a quality-5 sword of level 50
    Receive(research);
    ASSERT_EQ(Sent<CS2C_NewResearch>().size(), 1u);
    ASSERT_EQ(Sent<CS2C_NewResearch>()[0].m_nOk, 1);
    // Not done yet: it cannot be finished.
    Receive(Operation(1));
    ASSERT_EQ(Sent<CS2C_ResearchOperation>().size(), 1u);
    EXPECT_NE(Sent<CS2C_ResearchOperation>()[0].m_nOk, 1);
    EXPECT_TRUE(Sent<CS2C_AddProp>().empty());
    const uint32_t diamonds = Character()->GetDiamond();
    Receive(Operation(3));
    ASSERT_EQ(Sent<CS2C_ResearchOperation>().size(), 1u);
    EXPECT_EQ(Sent<CS2C_ResearchOperation>()[0].m_nOk, 1);
    EXPECT_EQ(Sent<CS2C_ResearchOperation>()[0].m_nReason, 0);
    EXPECT_LT(Character()->GetDiamond(), diamonds);
    // A second acceleration is answered as one made already, for nothing.
    Receive(Operation(3));
    ASSERT_EQ(Sent<CS2C_ResearchOperation>().size(), 1u);
    // m_nReason tells the two accelerations apart: 0 for the one that was paid for, 1 for one
    // already made. The second sends no diamond message.
    EXPECT_EQ(Sent<CS2C_ResearchOperation>()[0].m_nReason, 1);
    EXPECT_TRUE(Sent<CS2C_ModifyDiamond>().empty());
    Receive(Operation(1));
    ASSERT_EQ(Sent<CS2C_ResearchOperation>().size(), 1u);
    EXPECT_EQ(Sent<CS2C_ResearchOperation>()[0].m_nOk, 1);
    EXPECT_EQ(Sent<CS2C_AddProp>().size(), 1u);
    EXPECT_EQ(Character()->GetCurInstituteData()->m_nResearchID, 0u);
}

// The guild opens at level 15.
class LoopbackGuildTest : public LoopbackServerTest
{
protected:
    uint16_t StartLevel() const override { return 15; }
    void FoundGuild()
    {
        // The character is given the founding price first, the same 10000 that the request names.
        Character()->ModifyMoney(10000);
        CC2S_CreateConsortia found;
        SetFixedText(found.m_szName, "Testers");
        found.m_nPrice = 10000;
        Receive(found);
        ASSERT_NE(Character()->GetConsortiaID(), 0u);
    }
};

TEST_F(LoopbackGuildTest, AJoinedGuildBossIsFoughtAsABattleWhoseLossTheBossTakes)
{
    FoundGuild();
    // Not opened yet: nothing to join.
    Receive(CC2S_JoinConsortiaBattle());
    EXPECT_TRUE(Sent<CS2C_StartBattle>().empty());
    Receive(CC2S_CreateConsortiaBattle());
    // A reference to the shared battle object, so later reads through it show its current hit
    // points and buffs. The full hit points are noted now, before any fight lowers them.
    const CConsortialBattle& boss = CConsortialBattle::GetBattle();
    ASSERT_TRUE(boss.IsOpen());
    const int full = boss.GetBossHp();
    ASSERT_GT(full, 0);
    // Two buffs, each a tenth more damage, for 20 diamonds each.
    const uint32_t diamonds = Character()->GetDiamond();
    // Keeps the unsigned subtraction of 40 below from wrapping round.
    ASSERT_GE(diamonds, 40u);
    Receive(CC2S_BuyConsortiaBuff());
    Receive(CC2S_BuyConsortiaBuff());
    EXPECT_EQ(boss.GetBuffCount(), 2);
    EXPECT_EQ(Character()->GetDiamond(), diamonds - 40u);
    // Joining starts the battle at once when none runs: the boss in the first enemy
    // slot as a record, with the guild's hit points.
    Receive(CC2S_JoinConsortiaBattle());
    EXPECT_TRUE(boss.IsJoined(Character()));
    const std::vector<CS2C_StartBattle> starts = Sent<CS2C_StartBattle>();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].m_nBattleType, BATTLE_TYPE_GUILD_BOSS);
    ASSERT_NE(Character()->GetBattle(), nullptr);
    const CCharacter* fought = Character()->GetBattle()->GetCharacter(3);
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(fought->GetMaxHp(), full);
    EXPECT_STREQ(fought->GetName(), "Guild Guardian 1");
    // A second join is refused while the first one's battle runs.
    Receive(CC2S_JoinConsortiaBattle());
    EXPECT_TRUE(Sent<CS2C_StartBattle>().empty());
    const uint32_t money = Character()->GetMoney();
    std::vector<CS2C_BattleResult> results;
    for (int s = 0; s < 600 && results.empty(); ++s) {
        Advance(1000);
        results = Sent<CS2C_BattleResult>();
    }
    ASSERT_EQ(results.size(), 1u);
    // What the replay took off the boss, raised by the buffs, the guild's boss lost, and
    // a money for ten.
    const std::string line = m_Transcript.str();
    const size_t at = line.find("guild boss battle of Tess: the boss lost ");
    ASSERT_NE(at, std::string::npos) << line;
    // std::stoi reads the digits that follow the phrase and stops at the first other character, so
    // the rest of the transcript does not matter.
    const int lost = std::stoi(line.substr(at + std::strlen("guild boss battle of Tess: the boss lost ")));
    ASSERT_GT(lost, 0);
    // Two buffs of a tenth each make 12/10, in whole numbers and capped at the boss's hit points.
    // A loss of 505 in the replay becomes 606 for the guild's boss and pays 60 money.
    const int dealt = std::min(full, lost * 12 / 10);
    EXPECT_EQ(boss.GetBossHp(), full - dealt);
    EXPECT_EQ(Character()->GetMoney(), money + static_cast<uint32_t>(dealt) / 10u);
    // Victory follows the replay's own loss, not the raised one. With 1000 hit points and a loss
    // of 900, the raised 1080 is capped at 1000 and empties the guild's boss, yet the battle still
    // counts as not won.
    EXPECT_EQ(results[0].m_nVictory, lost == full ? 1 : 0);
    // The battle is over: joined once, the boss is not fought again.
    Receive(CC2S_JoinConsortiaBattle());
    EXPECT_TRUE(Sent<CS2C_StartBattle>().empty());
}

TEST_F(LoopbackGuildTest, TheSignInTheWelfareAndTheGuildShopRefreshesCountFromTheServersDay)
{
    FoundGuild();
    CC2S_ConsortiaSign sign;
    sign.m_nConsortiaID = Character()->GetConsortiaID();
    // The daily login reward of the next day in a row.
    CC2S_ReceiveWelfare login;
    login.m_nType = 1;
    // The day is worked out at each call from the character's current count, so a second call on
    // the same day asks for the day after the one just rewarded, which must be refused.
    const auto nextLogin = [&] {
        login.m_nValue = Character()->GetContinuousDays() + 1;
        return login;
    };
    CC2S_RefreshConsortiaShop refresh;
    refresh.m_nFlag = 1;
    // Once each on the server's first day; the paid refresh comes after the free
    // stocking.
    Character()->ModifyContribution(10);
    Receive(sign);
    ASSERT_EQ(Sent<CS2C_ConsortiaSign>().size(), 1u);
    ASSERT_EQ(Sent<CS2C_ConsortiaSign>()[0].m_nState, 1);
    Receive(nextLogin());
    ASSERT_EQ(Sent<CS2C_ReceiveWelfare>().size(), 1u);
    ASSERT_EQ(Sent<CS2C_ReceiveWelfare>()[0].m_nOk, 1);
    Receive(refresh);
    // The price equals the 10 contribution given above. Of the two refreshes only this paid one is
    // counted, hence the 1 below.
    refresh.m_nPrice = 10;
    Receive(refresh);
    ASSERT_EQ(Character()->GetConsortia()->GetShopRefreshTimes(), 1);
    Receive(sign);
    EXPECT_EQ(Sent<CS2C_ConsortiaSign>()[0].m_nState, 2);
    Receive(nextLogin());
    EXPECT_NE(Sent<CS2C_ReceiveWelfare>()[0].m_nOk, 1);
    // The server's day of a minute ends long before the calendar's: all three start
    // again, and the client gets the guild shop with no refresh counted.
    m_pServer->SetDayLength(60000);
    // The clock has not been advanced in this test before, so 60000 ms end exactly one day. The
    // messages it caused are checked before the next request empties the record.
    Advance(60000);
    ASSERT_EQ(Sent<CS2C_DateChange>().size(), 1u);
    EXPECT_EQ(Sent<CS2C_RefreshConsortiaShop>().size(), 1u);
    EXPECT_EQ(Character()->GetConsortia()->GetShopRefreshTimes(), 0);
    Receive(sign);
    EXPECT_EQ(Sent<CS2C_ConsortiaSign>()[0].m_nState, 1);
    Receive(nextLogin());
    EXPECT_EQ(Sent<CS2C_ReceiveWelfare>()[0].m_nOk, 1);
}

} // namespace

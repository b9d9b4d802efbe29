// The server connection driven as the transport drives it, without a socket: bytes go in
// as the network thread delivers them, the frame's dispatch runs, and what the flush
// writes is read back from a recording connection.
#include "connection/CServerConnection.h"

#include "CommonFile/CLockGuard.h"
#include "app/CGameClient.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "model/CPlayer.h"
#include "support/FakeConnection.h"
#include "support/PackageBytes.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Holds a connection tied to a recording wire. Accept leaves a connected event waiting, so the
// first Frame of a test also sends the login; Written() gives only the newest write, and a test
// that wants a later message has to run another Frame before reading it.
class ServerConnectionTest : public ::testing::Test
{
protected:
    // The notices expected by the tests are looked up in the dictionary, so it has to be loaded
    // before the first of them runs.
    static void SetUpTestSuite()
    {
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
    }

    void SetUp() override
    {
        CGameClient* client = CGameClient::Inst();
        client->SetAccount("alice");
        client->SetPassword("secret");
        client->SetSdkSupplier(4);
        // Drops notices left by earlier tests, since the log belongs to the one game object.
        TakeNotices();
        ASSERT_EQ(m_Conn.Accept(&m_Wire), &m_Conn);
    }

    void TearDown() override
    {
        // Closing here happens while m_Wire still exists. Members are destroyed in reverse order,
        // so m_Wire goes before m_Conn.
        m_Conn.Close();
        // The main player is global and would outlive the test; several tests rely on starting
        // without one.
        CPlayer::DestroyMainPlayer();
        TakeNotices();
    }

    // One frame: the bytes arrive, are dispatched, and the frame's sends go out.
    void Frame(const std::string& bytes = std::string())
    {
        {
            // The lock is held for the delivery only, and the inner scope releases it before
            // Update runs. A frame without bytes skips OnRecv and just handles what is already
            // waiting.
            const CLockGuard guard(m_Conn);
            if (!bytes.empty())
                m_Conn.OnRecv(bytes.data(), static_cast<int>(bytes.size()));
        }
        m_Conn.Update();
        m_Conn.FlushSendBuf();
    }

    // What the last flush wrote.
    std::string Written() const { return m_Wire.Writes.empty() ? std::string() : m_Wire.Writes.back(); }

    static std::string TakeNotices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }
    // The log ends each notice with a line break, so the expected text needs one too.
    static std::string Notice(const char* key)
    {
        return std::string(CDictionary::Inst().GetValueByKey(key)) + "\n";
    }

    CServerConnection m_Conn;
    CFakeConnection m_Wire;
};

// A wrong size fails the test but does not stop it, as ASSERT cannot be used in a function that
// returns a value. The copy is therefore limited to the smaller of the two sizes, and a short
// message is not read past its end.
template <class T> T RecordOf(const std::string& bytes)
{
    T record;
    EXPECT_EQ(bytes.size(), sizeof(T));
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof(T)));
    return record;
}

TEST_F(ServerConnectionTest, HasAReaderForEveryServerMessageButTheUnusedIds)
{
    // Goes five ids past the table, where the lookup has to give nullptr as well. Comparing with
    // unused checks both directions: a missing reader fails, and so does a reader on an unused id.
    for (unsigned short type = 0; type < SERVER_MESSAGE_SLOTS + 5; ++type) {
        const bool unused = type == 79 || type == 85 || type == 93 || type >= SERVER_MESSAGE_SLOTS;
        EXPECT_EQ(m_Conn.GetPackageFunc(type) == nullptr, unused) << "type " << type;
    }
}

TEST_F(ServerConnectionTest, TheConnectedEventSendsTheStoredLogin)
{
    Frame();
    const CC2S_Login login = RecordOf<CC2S_Login>(Written());
    EXPECT_EQ(login.m_Header.m_nLength, 50);
    EXPECT_EQ(login.m_Header.m_nTypeID, 0);
    EXPECT_STREQ(login.m_szAccount, "alice");
    EXPECT_STREQ(login.m_szPassword, "secret");
    EXPECT_EQ(login.m_nSdkSupplier, 4);
    // The OR is 0 only if both padding bytes are, so no leftover memory goes out with the login.
    EXPECT_EQ(login.m_Pad50[0] | login.m_Pad50[1], 0);
}

TEST_F(ServerConnectionTest, OverlongLoginTextsAreCutInsideTheirFields)
{
    // Set before the first Frame, because that is when the login is written. Of the 40 characters,
    // 23 and 19 remain, each followed by the terminator that the string comparison below relies
    // on.
    CGameClient::Inst()->SetAccount(std::string(40, 'a').c_str());
    CGameClient::Inst()->SetPassword(std::string(40, 'p').c_str());
    Frame();
    const CC2S_Login login = RecordOf<CC2S_Login>(Written());
    EXPECT_EQ(std::string(login.m_szAccount), std::string(23, 'a'));
    EXPECT_EQ(std::string(login.m_szPassword), std::string(19, 'p'));
    EXPECT_EQ(login.m_nSdkSupplier, 4) << "nothing spilled into the next field";
}

TEST_F(ServerConnectionTest, AnAnswerWithoutDataKeepsTheKeyForTheCreation)
{
    // Exactly the fixed part, behind a skipped type-79 package of odd length, so the answer
    // and its 64-bit key start at an odd offset of the stream.
    Frame(PackageBytes(79, "x") + LoginAnswerBytes(0, 0x0102030405060708ull, std::string()));
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    // The creation request carries the key and the flag.
    m_Conn.CreateCharacter("Ann", 1);
    Frame();
    const CC2S_CreateCharacter create = RecordOf<CC2S_CreateCharacter>(Written());
    // The eight bytes of the key all differ, so a shifted or swapped byte would change the value.
    EXPECT_EQ(create.m_nAccountKey, 0x0102030405060708ull);
    EXPECT_EQ(create.m_nCreateFlag, 1u);
}

// Name is what the player typed, Sent what has to arrive in the message.
struct SNameCase
{
    std::string Name;
    std::string Sent;
};

class CreationName : public ServerConnectionTest, public ::testing::WithParamInterface<SNameCase>
{
};

TEST_P(CreationName, IsSentWithinItsFieldAndTerminated)
{
    // An accepted login without player data comes first, because it supplies the key 99 that the
    // creation has to carry.
    Frame(LoginAnswerBytes(0, 99, std::string()));
    m_Conn.CreateCharacter(GetParam().Name.c_str(), 6);
    Frame();
    const std::string bytes = Written();
    const CC2S_CreateCharacter create = RecordOf<CC2S_CreateCharacter>(bytes);
    EXPECT_EQ(create.m_Header.m_nLength, 46);
    EXPECT_EQ(create.m_Header.m_nTypeID, 1);
    EXPECT_EQ(create.m_nAccountKey, 99u);
    EXPECT_EQ(create.m_nCreateFlag, 1u);
    EXPECT_EQ(create.m_nWorkID, 6);
    EXPECT_EQ(std::string(create.m_szName), GetParam().Sent);
    // The name starts at byte 22 and has at most 22 characters, so byte 44 is the terminator even
    // for the longest. The checks below cover bytes the fields don't show: bytes 4 to 7 are zero,
    // and so are those from the end of the name to byte 47, 22 of them after "Hero".
    EXPECT_EQ(bytes.at(44), 0);
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes.substr(22 + GetParam().Sent.size()), std::string(26 - GetParam().Sent.size(), '\0'));
}

// The names cover a short one, one that just fits with 22 characters, one cut from 30 to 22, and
// an empty one.
INSTANTIATE_TEST_SUITE_P(Names, CreationName,
    ::testing::Values(SNameCase { "Hero", "Hero" }, SNameCase { std::string(22, 'n'), std::string(22, 'n') },
        SNameCase { std::string(30, 'n'), std::string(22, 'n') }, SNameCase { "", "" }));

// A null Key means that the result is refused without a notice, as for the unlisted result 7.
struct SLoginRefusal
{
    unsigned char Result;
    const char* Key;
};

class LoginRefusal : public ServerConnectionTest, public ::testing::WithParamInterface<SLoginRefusal>
{
};

TEST_P(LoginRefusal, WritesItsNoticeAndBuildsNoPlayer)
{
    // The player block is well formed, so the refusal can only come from the result code.
    Frame(LoginAnswerBytes(GetParam().Result, 5, PlayerBlockBytes(1, 1, "Nope", 0)));
    EXPECT_EQ(TakeNotices(), GetParam().Key != nullptr ? Notice(GetParam().Key) : "");
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    // No key kept for a creation.
    m_Conn.CreateCharacter("Ann", 1);
    Frame();
    // The refused answer carried key 5; the creation goes out with 0 instead.
    EXPECT_EQ(RecordOf<CC2S_CreateCharacter>(Written()).m_nAccountKey, 0u);
}

INSTANTIATE_TEST_SUITE_P(Results, LoginRefusal,
    ::testing::Values(SLoginRefusal { 1, "verification_error" }, SLoginRefusal { 2, "already_online" },
        SLoginRefusal { 7, nullptr }));

TEST_F(ServerConnectionTest, PlayerDataTheClientCannotBuildIsAFailedLogin)
{
    const std::string block = PlayerBlockBytes(3, 1, "Short", 0);
    for (const std::string& broken : { block.substr(0, 159), PlayerBlockBytes(3, 0, "Zero", 0),
             PlayerBlockBytes(3, 7, "Seven", 0), PlayerBlockBytes(3, 11, "Pet", 0) }) {
        // The result code is 0, a success, yet the block is cut to 159 bytes or names an unusable
        // profession. Each round uses the same connection, so a failed answer must not stop the
        // next one from being read.
        Frame(LoginAnswerBytes(0, 0, broken));
        EXPECT_EQ(TakeNotices(), Notice("Requset_failure"));
        EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    }
}

TEST_F(ServerConnectionTest, AnAnswerOfAPlayerTheClientCannotBuildKeepsThePreviousPlayer)
{
    // Professions 1 to 6 are the players'; 0, 7 and the pets' are refused before the
    // player logged in is given up.
    struct SCase
    {
        const char* name;
        std::string answer;
    };
    const SCase cases[] = {
        { "login, profession 0", LoginAnswerBytes(0, 0, PlayerBlockBytes(3, 0, "Zero", 0)) },
        { "login, profession 7", LoginAnswerBytes(0, 0, PlayerBlockBytes(3, 7, "Seven", 0)) },
        { "login, a pet's profession", LoginAnswerBytes(0, 0, PlayerBlockBytes(3, 11, "Pet", 0)) },
        { "creation, profession 0", CreateAnswerBytes(1, 3, 0, "Zero", std::string()) },
        { "creation, profession 7", CreateAnswerBytes(1, 3, 7, "Seven", std::string()) },
    };
    Frame(LoginAnswerBytes(0, 0, PlayerBlockBytes(1, 1, "First", 0)));
    CPlayer* first = CPlayer::GetMainPlayer();
    ASSERT_NE(first, nullptr);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(c.answer);
        EXPECT_EQ(TakeNotices(), Notice("Requset_failure"));
        // The same pointer shows that the player was neither replaced nor rebuilt. ASSERT stops
        // here otherwise, before first is used again.
        ASSERT_EQ(CPlayer::GetMainPlayer(), first);
        EXPECT_EQ(first->GetPlayerName(), "First");
    }
}

TEST_F(ServerConnectionTest, ALoginAnswerWhileLoggedInReplacesThePlayer)
{
    Frame(LoginAnswerBytes(0, 0, PlayerBlockBytes(1, 1, "First", 0)));
    ASSERT_NE(CPlayer::GetMainPlayer(), nullptr);
    Frame(LoginAnswerBytes(0, 0, PlayerBlockBytes(2, 2, "Second", 0)));
    ASSERT_NE(CPlayer::GetMainPlayer(), nullptr);
    // ID and name are compared rather than the pointer, as a new object may be given the old one's
    // address.
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerID(), 2u);
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerName(), "Second");
}

TEST_F(ServerConnectionTest, ACreationAnswerBuildsThePlayerOnlyWhenCreated)
{
    // The codes run opposite to the login's: here 0 is the failure and 1 means created.
    Frame(CreateAnswerBytes(0, 5, 1, "Failed", std::string()));
    EXPECT_EQ(TakeNotices(), "Create character failure.\n");
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);

    // No tail: length field 54, exactly the fixed part.
    const std::string bytes = CreateAnswerBytes(1, 5, 4, "Made", std::string());
    ASSERT_EQ(bytes[0], 54);
    Frame(bytes);
    ASSERT_NE(CPlayer::GetMainPlayer(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerID(), 5u);
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerName(), "Made");
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetWorkID(), 4);
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ServerConnectionTest, ACreatedNameWithoutTerminatorIsCut)
{
    std::string bytes = CreateAnswerBytes(1, 6, 1, "", std::string());
    // Fills all 23 bytes of the name field from offset 22, the terminator's place included, so the
    // reader has to stop by itself after 22 characters.
    std::memset(&bytes[22], 'z', 23);
    Frame(bytes);
    ASSERT_NE(CPlayer::GetMainPlayer(), nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer()->GetPlayerName(), std::string(22, 'z'));
}

TEST_F(ServerConnectionTest, ACreatedCharacterOfAnUnknownProfessionIsAFailedLogin)
{
    Frame(CreateAnswerBytes(1, 6, 8, "Odd", std::string()));
    EXPECT_EQ(TakeNotices(), Notice("Requset_failure"));
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
}

TEST_F(ServerConnectionTest, PlayerMessagesBeforeTheLoginAreDropped)
{
    // Money, a battle start and a generic answer, all before any player exists.
    Frame(PackageBytes(13, std::string(4, '\x7f')) + PackageBytes(10, std::string(40, '\x01'))
        + PackageBytes(0, std::string(3, '\x02')));
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    EXPECT_EQ(TakeNotices(), "");
}

} // namespace

// Server messages of every type id, with random bodies and tails, through the server
// connection's dispatch into the model, after a login that built a main player.
// Input: a run of (u8 type id, taken modulo the table's 95 slots; u16 body length, cut to
// what is left; body). The login answers 1 and 2 are among them, so answers arriving
// while a player exists, refusals and broken player data are reached too. A player left
// after the input must still be usable: its bags consistent, its mails no more than the
// messages, and a further money message applied through the dispatch (PlayerInvariants.h).
#include "CommonFile/CLockGuard.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/PlayerInvariants.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/SPlayerPackData.h"
#include "protocol/FixedText.h"
#include "connection/CServerConnection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string Package(unsigned int type, const std::string& body)
{
    const unsigned int length = 2 + static_cast<unsigned int>(body.size());
    std::string bytes;
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(type & 0xFF);
    bytes += static_cast<char>(type >> 8);
    return bytes + body;
}

// An accepted login with a level-1 character of profession 1.
std::string LoginAnswer()
{
    CS2C_AnswerLogin answer;
    std::memset(static_cast<void*>(&answer), 0, sizeof answer);
    SPlayerPackData data;
    std::memset(static_cast<void*>(&data), 0, sizeof data);
    data.m_nPlayerID = 1;
    data.m_nWorkID = 1;
    data.m_nLevel = 1;
    SetFixedText(data.m_szName, "Fuzz");
    const std::string fixed(reinterpret_cast<const char*>(&answer) + 4, sizeof answer - 4);
    return Package(CS2C_AnswerLogin::GetTypeID(),
        fixed + std::string(reinterpret_cast<const char*>(&data), sizeof data));
}

struct SFixture
{
    SFixture()
    {
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        // Item messages make items of the sample's templates, so the bags have items.
        CPropTemplate::InitTemplates();
    }
    CServerConnection Conn;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    static SFixture s_Fixture;
    static const std::string s_Login = LoginAnswer();
    CServerConnection& conn = s_Fixture.Conn;

    // The largest body a package can frame.
    constexpr size_t MaxBody = 65535 - 4;
    std::string stream = s_Login;
    size_t pos = 0;
    size_t packages = 0;
    while (pos + 3 <= size) {
        ++packages;
        const unsigned int type = data[pos] % SERVER_MESSAGE_SLOTS;
        size_t length = data[pos + 1] | (data[pos + 2] << 8);
        pos += 3;
        length = std::min({ length, size - pos, MaxBody });
        stream += Package(type, std::string(reinterpret_cast<const char*>(data + pos), length));
        pos += length;
    }

    // As the network thread delivers it, then the frame's dispatch and flush.
    {
        const CLockGuard guard(conn);
        conn.OnRecv(stream.data(), static_cast<int>(stream.size()));
    }
    conn.Update();
    conn.FlushSendBuf();
    // Past the login: the messages met a main player.
    if (size >= 3 && CPlayer::GetMainPlayer())
        FuzzAccepted();
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        CheckPlayer(*player, packages, [&conn](const CS2C_ModifyMoney& gain) {
            const std::string package(reinterpret_cast<const char*>(&gain), sizeof gain);
            {
                const CLockGuard guard(conn);
                conn.OnRecv(package.data(), static_cast<int>(package.size()));
            }
            conn.Update();
        });
    }

    // Each input starts without a player.
    conn.Close();
    CPlayer::DestroyMainPlayer();
    return 0;
}

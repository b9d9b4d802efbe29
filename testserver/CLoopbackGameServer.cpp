/*
 * Routes requests to their registered answers and keeps the state the sessions share: accounts,
 * the resident character, the clock and the seeds. A package enters through HandlePackage, which
 * logs it, tells the session of a type without an answer and passes it on to the base listener.
 * Time moves only in Advance, which starts a new day where one is due and then tells each session
 * the time. Accounts live in a map, so references to them stay valid while others are added.
 */
#include "testserver/CLoopbackGameServer.h"

#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageReassembler.h"
#include "data/LocalTime.h"
#include "model/CPlayer.h"
#include "program/CWireLog.h"
#include "protocol/FixedText.h"
#include "protocol/SPlayerCreateContext.h"
#include "testserver/ServerMessage.h"
#include "testserver/CGameSession.h"
#include "testserver/CWelfareDesk.h"
#include "testserver/RequestAnswers.h"

#include <vector>

namespace {

// The seeds' fixed sequence, so runs can be compared.
uint32_t NextInSequence(uint32_t& state)
{
    // Unsigned arithmetic wraps modulo 2^32, so the same starting state gives the same sequence on
    // every platform.
    state = state * 1664525u + 1013904223u;
    return state;
}

// Every request type id lies below this.
constexpr unsigned short REQUEST_TYPES = 100;
// The resident character; its id lies below those given to new characters.
constexpr uint32_t RESIDENT_ID = 900;
constexpr uint16_t RESIDENT_WORK = 3;
const char* const RESIDENT_NAME = "Mira";

} // namespace

CLoopbackGameServer::CLoopbackGameServer(std::ostream& transcript)
    : CPackageConnListener(REQUEST_TYPES)
    , m_Transcript(transcript)
{
    for (const SRequestAnswer& entry : RequestAnswers())
        RegisterPackageFunc(entry.Type, entry.Answer);
    CWelfareDesk::OpenActivities(GetLocalTime());
}

// Defaulted here and not in the header, where CPlayer is only declared: destroying the unique_ptr
// needs the complete type.
CLoopbackGameServer::SAccount::SAccount() = default;
CLoopbackGameServer::SAccount::~SAccount() = default;
CLoopbackGameServer::SAccount::SAccount(SAccount&&) noexcept = default;

CPackageConnHandler* CLoopbackGameServer::CreateHandler(IConnection* c)
{
    return new CGameSession(this, c);
}

void CLoopbackGameServer::HandlePackage(CPackageConnHandler* h, const char* data, int len)
{
    const unsigned int length = CPackageReassembler::ReadU16(data);
    // The length field does not count its own two bytes, so a type is present only from a length
    // of 2 on. Shorter packages get type 0 and are neither logged nor reported, but still reach
    // the base listener.
    const auto type = static_cast<unsigned short>(length > 1 ? CPackageReassembler::ReadU16(data + 2) : 0);
    if (length > 1 && m_pWireLog)
        m_pWireLog->Note(false, type);
    // The cast relies on CreateHandler, which makes every handler a CGameSession.
    if (length > 1 && GetPackageFunc(type) == nullptr)
        static_cast<CGameSession*>(h)->OnOtherRequest(type);
    CPackageConnListener::HandlePackage(h, data, len);
}

void CLoopbackGameServer::NoteSent(const char* data, int len)
{
    if (!m_pWireLog)
        return;
    // Each package's length field counts the bytes after it.
    for (int at = 0; at + 4 <= len;) {
        m_pWireLog->Note(true, static_cast<unsigned short>(CPackageReassembler::ReadU16(data + at + 2)));
        // Adds the length field's own two bytes: a length of 6 puts the next package 8 bytes on.
        at += static_cast<int>(CPackageReassembler::ReadU16(data + at)) + 2;
    }
}

void CLoopbackGameServer::Advance(uint32_t ms)
{
    const CLockGuard guard(*this);
    const uint64_t day = m_nLastDay;
    m_nNow += ms;
    m_nLastDay = Today();
    // Compares day numbers, so a step across several day ends still begins just one new day. It
    // comes before OnTime so that sessions act on counts already reset.
    if (m_nLastDay != day)
        NewDay();
    TellSessions([this](CGameSession& session) { session.OnTime(m_nNow); });
}

void CLoopbackGameServer::EndDay()
{
    const CLockGuard guard(*this);
    // Adds what is left of the running day. With a day of 1000 and a clock at 2300, the shift
    // grows by 700 and Today() goes from 2 to 3. NewDay itself waits for the next Advance.
    m_nDayShift += m_nDayLength - (m_nNow + m_nDayShift) % m_nDayLength;
}

void CLoopbackGameServer::TellSessions(const std::function<void(CGameSession&)>& tell)
{
    // A copy: a session may end while it is told.
    const std::vector<CGameSession*> sessions(m_Sessions.begin(), m_Sessions.end());
    // The lookup compares the pointer without following it, so a session that has ended meanwhile
    // is skipped. One added meanwhile is not told this time.
    for (CGameSession* session : sessions)
        if (m_Sessions.count(session) != 0)
            tell(*session);
}

void CLoopbackGameServer::NewDay()
{
    Say("day " + std::to_string(Today()) + " begins");
    // The characters played now are told; the others reset here and find it at login.
    std::set<const CPlayer*> told;
    TellSessions([&told](CGameSession& session) {
        // Noted before the session is told, since it may end during the call.
        if (const CPlayer* player = session.Played())
            told.insert(player);
        session.OnDateChange();
    });
    for (auto& entry : m_Accounts)
        if (entry.second.Player && told.count(entry.second.Player.get()) == 0) {
            entry.second.Player->OnDateChange();
            CGameSession::ForgetGuildShopRefreshes(*entry.second.Player);
        }
    if (m_Resident.Player)
        m_Resident.Player->OnDateChange();
    DropModelLines();
}

std::vector<const CPlayer*> CLoopbackGameServer::GetPlayers() const
{
    std::vector<const CPlayer*> players;
    for (const auto& entry : m_Accounts)
        if (entry.second.Player)
            players.push_back(entry.second.Player.get());
    return players;
}

CLoopbackGameServer::SAccount& CLoopbackGameServer::AccountFor(const std::string& name)
{
    SAccount& account = m_Accounts[name];
    // Key 0 marks an entry that operator[] has just made. Keys given out start far above 0, so an
    // account gets its key once and keeps it.
    if (account.Key == 0)
        account.Key = m_nNextKey++;
    return account;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByKey(uint64_t key)
{
    for (auto& entry : m_Accounts)
        if (entry.second.Key == key)
            return &entry.second;
    return nullptr;
}

CLoopbackGameServer::SAccount& CLoopbackGameServer::Resident()
{
    if (!m_Resident.HasCharacter) {
        m_Resident.HasCharacter = true;
        // Id, work and name go into both the account record and the model's context and must
        // agree: the lookups below read the record, not the model.
        m_Resident.Character.PlayerID = RESIDENT_ID;
        m_Resident.Character.WorkID = RESIDENT_WORK;
        m_Resident.Character.Name = RESIDENT_NAME;
        SPlayerCreateContext context;
        context.m_nPlayerID = RESIDENT_ID;
        SetFixedText(context.m_szName, RESIDENT_NAME);
        context.m_nWorkID = RESIDENT_WORK;
        m_Resident.Player = std::make_unique<CPlayer>(nullptr);
        m_Resident.Player->Init(context);
        DropModelLines();
    }
    return m_Resident;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByCharacterName(const std::string& name)
{
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player && entry.second.Character.Name == name)
            return &entry.second;
    // Reached only if no account matches, so an account's character of the same name comes before
    // the resident. The search may also be what creates the resident.
    SAccount& resident = Resident();
    return resident.Character.Name == name ? &resident : nullptr;
}

CLoopbackGameServer::SAccount* CLoopbackGameServer::AccountByPlayerID(uint32_t id)
{
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player && entry.second.Character.PlayerID == id)
            return &entry.second;
    SAccount& resident = Resident();
    return resident.Character.PlayerID == id ? &resident : nullptr;
}

std::vector<CLoopbackGameServer::SAccount*> CLoopbackGameServer::Characters()
{
    std::vector<SAccount*> accounts;
    for (auto& entry : m_Accounts)
        if (entry.second.HasCharacter && entry.second.Player)
            accounts.push_back(&entry.second);
    // The resident is added last and made if need be, so the result is never empty.
    accounts.push_back(&Resident());
    return accounts;
}

void CLoopbackGameServer::Say(const std::string& line)
{
    // endl flushes each line, so a reader can follow the transcript while the server runs.
    m_Transcript << "server: " << line << std::endl;
}

uint32_t CLoopbackGameServer::NextSeed()
{
    return NextInSequence(m_nSeedState);
}

uint32_t CLoopbackGameServer::NextBattleSeed()
{
    return NextInSequence(m_nBattleSeedState);
}

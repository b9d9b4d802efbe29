/*
 * Turns server packages into typed messages and carries the login through to a main player. The
 * constructor registers a reader per message type; a reader copies its package and hands the copy
 * to OnPackage, where two specialisations take the login answers and the general template forwards
 * the rest. A login answer ends in a player built from its data block, in the creation screen, or
 * in an error report. The key and flag kept from an answer without a character are what
 * CreateCharacter sends back, so that call belongs after it.
 */
#include "connection/CServerConnection.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "connection/IConnectionHost.h"
#include "data/CDictionary.h"
#include "engine/CLogger.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"
#include "model/SPlayerPackData.h"
#include "protocol/CPackageCopy.h"
#include "protocol/FixedText.h"
#include "protocol/MessageTail.h"
#include "protocol/SPlayerCreateContext.h"

#include <cstddef>
#include <cstring>
#include <string.h>
#include <tuple>

namespace {

// The six professions a player may have; other ids (pet variants among them) build no player.
bool IsPlayerProfession(unsigned int work)
{
    return work >= 1 && work <= 6;
}

// The old main player's battle is ended before the player goes, so nothing is left running.
void DestroyPreviousPlayer()
{
    if (CPlayer* old = CPlayer::GetMainPlayer()) {
        old->OnDisconnect();
        CPlayer::DestroyMainPlayer();
    }
}

} // namespace

CServerConnection::CServerConnection()
    : CPackageConn(SERVER_MESSAGE_SLOTS)
    , m_nAccountKey(0)
    , m_nCreateFlag(0)
{
    RegisterBasePackages();
    RegisterPlayerPackages();
}

CServerConnection::~CServerConnection() = default;

template <class T> void CServerConnection::OnPackageFunc(const void* package)
{
    // The copy lives only in this call, so a handler must not keep the pointer it gets; a field
    // needed later has to be copied out.
    TPackageCopy<T> copy(package);
    OnPackage<T>(&copy.Get());
}

template <class T> void CServerConnection::OnPackage(const T* msg)
{
    // Without a main player (before the login answer) a player message has nobody to go to.
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->OnPackage<T>(msg);
}

// This specialisation and the next must stay above RegisterBasePackages: its use of OnPackageFunc
// would otherwise call for the general template before they are declared.
template <> void CServerConnection::OnPackage<CS2C_AnswerLogin>(const CS2C_AnswerLogin* msg)
{
    IConnectionHost* host = IConnectionHost::Get();
    if (host)
        host->OnLoginAnswered();
    CBufReader block = GetMessageTail(*msg);
    // Result 0 has two meanings, told apart by the tail: with bytes after the record there is a
    // player to build, without them the account has no character.
    if (msg->m_nResult == 0 && block.GetBytesLeft() > 0) {
        OnLoginSucceeded(block);
        return;
    }
    if (msg->m_nResult == 0) {
        // Key and flag are stored before the host is told, so a CreateCharacter call made from
        // inside OnCreatePlayer already sends them.
        m_nAccountKey = msg->m_nAccountKey;
        m_nCreateFlag = 1;
        if (host)
            host->OnCreatePlayer();
        return;
    }
    // Results 1 and 2 have a notice of their own; other non-zero results reach OnLoginError
    // without one.
    if (msg->m_nResult == 1)
        IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey("verification_error") << '\n';
    else if (msg->m_nResult == 2)
        IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey("already_online") << '\n';
    if (host)
        host->OnLoginError();
}

template <>
void CServerConnection::OnPackage<CS2C_AnswerCreateCharacter>(const CS2C_AnswerCreateCharacter* msg)
{
    // A refused creation gives only a notice: OnLoginError is not called and an existing main
    // player stays as it is.
    if (msg->m_nStatus != 1) {
        IGameHost::Get().Log(CHANNEL_NOTICE) << "Create character failure." << '\n';
        return;
    }
    // Checked before DestroyPreviousPlayer, so an unusable profession does not cost the player
    // that is still there.
    if (!IsPlayerProfession(msg->m_nWorkID)) {
        FailLogin("the created character has no player profession");
        return;
    }
    SPlayerCreateContext context;
    context.m_nPlayerID = msg->m_nPlayerID;
    SetFixedText(context.m_szName, GetFixedText(msg->m_szName));
    context.m_nWorkID = msg->m_nWorkID;

    DestroyPreviousPlayer();
    CPlayer* player = CPlayer::CreateMainPlayer(this);
    if (!player->Init(context)) {
        // The new object is already the main player when Init fails, so it has to be removed
        // before the failure is reported; otherwise later messages would go to a half-built
        // player.
        CPlayer::DestroyMainPlayer();
        FailLogin("the created character has a profession without data");
        return;
    }
    // The tail is optional here, and is applied after Init has set up the base values but before
    // OnLoginOK.
    CBufReader ext = GetMessageTail(*msg);
    if (ext.GetBytesLeft() > 0)
        player->InitExtData(ext);
    player->OnLoginOK();
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnPlayerCreated();
}

void CServerConnection::OnLoginSucceeded(CBufReader& block)
{
    // This length check is also what keeps the read of the profession below inside the block.
    if (block.GetBytesLeft() < sizeof(SPlayerPackData)) {
        FailLogin("the player block is shorter than its base record");
        return;
    }
    unsigned short work = 0;
    // Looks ahead at the profession without advancing the block, because InitFromData must still
    // read it from the base record on. memcpy is used since it asks no alignment of the source
    // address.
    std::memcpy(&work, block.GetCurBuffer() + offsetof(SPlayerPackData, m_nWorkID), sizeof work);
    if (!IsPlayerProfession(work)) {
        FailLogin("the player has no player profession");
        return;
    }
    DestroyPreviousPlayer();
    CPlayer* player = CPlayer::CreateMainPlayer(this);
    if (!player->InitFromData(block, PLAYER_BATTLE_TYPE_PLAYING)) {
        CPlayer::DestroyMainPlayer();
        FailLogin("the player has a profession without data");
        return;
    }
    player->OnLoginOK();
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnPlayerCreated();
}

// The reason goes to the log only, while the user sees a general notice. The main player is not
// touched here, so callers that have already created one destroy it first.
void CServerConnection::FailLogin(const char* reason)
{
    CLogger::Inst().Print("login refused locally: %s", reason);
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey("Requset_failure") << '\n';
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnLoginError();
}

void CServerConnection::RegisterBasePackages()
{
    RegisterPackageFunc<CS2C_AnswerLogin>(
        static_cast<PackageFunc>(&CServerConnection::OnPackageFunc<CS2C_AnswerLogin>));
    RegisterPackageFunc<CS2C_AnswerCreateCharacter>(
        static_cast<PackageFunc>(&CServerConnection::OnPackageFunc<CS2C_AnswerCreateCharacter>));
}

// The tuple pointer serves only to let the compiler deduce the message types; it is not read,
// which is why the caller can pass null. The comma fold then registers them from left to right.
template <class... T> void CServerConnection::RegisterPackages(std::tuple<T...>*)
{
    (RegisterPackageFunc<T>(static_cast<PackageFunc>(&CServerConnection::OnPackageFunc<T>)), ...);
}

void CServerConnection::RegisterPlayerPackages()
{
    RegisterPackages(static_cast<PlayerMessageTypes*>(nullptr));
}

void CServerConnection::Close()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->OnDisconnect();
    CPackageConn::Close();
}

void CServerConnection::OnConnected()
{
    // Sent before the host is told, so anything the host sends from OnConnected comes after the
    // login.
    SendLogin();
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnConnected();
}

void CServerConnection::SendLogin()
{
    const IConnectionHost* host = IConnectionHost::Get();
    if (!host) {
        CLogger::Inst().Print("no client object: no login sent");
        return;
    }
    CC2S_Login login;
    SetFixedText(login.m_szAccount, host->GetAccount());
    SetFixedText(login.m_szPassword, host->GetrPassword());
    login.m_nSdkSupplier = host->GetSdkSupplier();
    Send(login);
    // A plain memset could be dropped by the compiler, as login is not read again. The wipe must
    // stay behind Send, which takes its data from this record.
    explicit_bzero(&login, sizeof login);
}

void CServerConnection::OnDisconnected()
{
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnDisconnected();
}

void CServerConnection::OnConnectFailed()
{
    if (IConnectionHost* host = IConnectionHost::Get())
        host->OnConnectFailed(this);
}

// Before a login answer without a character, key and flag go out as 0. A null name is sent as an
// empty one.
void CServerConnection::CreateCharacter(const char* name, unsigned char profession)
{
    CC2S_CreateCharacter request;
    request.m_nAccountKey = m_nAccountKey;
    request.m_nCreateFlag = m_nCreateFlag;
    request.m_nWorkID = profession;
    SetFixedText(request.m_szName, name != nullptr ? name : "");
    Send(request);
}

#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CWorldScene.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/ECharAttribute.h"
#include "data/SWorkData.h"
#include "model/SPlayerPackData.h"
#include "protocol/CPackageCopy.h"
#include "protocol/FixedText.h"
#include "protocol/ActivityMessages.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/SBattleCreateContext.h"
#include "protocol/SceneBattleMessages.h"
#include "testserver/CWelfareDesk.h"
#include "testserver/ServerMessage.h"

#include <cstring>
#include <string>

namespace {

constexpr unsigned char CREATE_RECORD = 0;
constexpr unsigned char CREATE_ENEMY = 3;
constexpr uint16_t NO_PET = 0xFFFF;
constexpr int FIXED_SECTIONS = 7;
constexpr int EXT_SECTIONS = 4;

// The part of a login block after its fixed sections, which also follows the answer
// to a character's creation: the first-time flags, the arena, the arena shop and the
// store left out (each behind an absent marker, so the client keeps its defaults), then
// the reward and activity parts.
void WriteExtData(CBufFile& out, const CLoopbackGameServer::SCharacter& character)
{
    for (int i = 0; i < EXT_SECTIONS; ++i)
        out.Write<uint16_t>(0);
    CWelfareDesk::WriteRewardSection(out, character);
    CWelfareDesk::WriteActivitySection(out, character);
}

std::string Bytes(const CBufFile& out)
{
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), out.GetBufLen());
}

// The character's login block: the base record, empty bags, no optional sections
// (daily battles, boss and fast-battle limits, sky tower, prayer, worship, research),
// then the rest.
std::string PlayerBlock(const CLoopbackGameServer::SCharacter& character)
{
    auto data = Zeroed<SPlayerPackData>();
    data.m_nPlayerID = character.PlayerID;
    data.m_nWorkID = character.WorkID;
    SetFixedText(data.m_szName, character.Name);
    data.m_nLevel = character.Level;
    data.m_nVIPLevel = character.VIPLevel;
    data.m_nDiamond = character.Diamonds;
    data.m_nContinuousDays = character.ContinuousDays;
    CBufFile block;
    block.Write(data);
    block.Write<uint16_t>(0); // not used
    block.Write<uint16_t>(0); // no goods
    block.Write<uint16_t>(NO_PET);
    block.Write<uint16_t>(0); // no equipment
    block.Write<uint8_t>(0); // no statistics
    for (int i = 0; i < 3; ++i)
        block.Write<uint8_t>(0); // arena refreshes, challenges and value
    for (int i = 0; i < FIXED_SECTIONS; ++i)
        block.Write<uint16_t>(0);
    WriteExtData(block, character);
    return Bytes(block);
}

// The fighter record of the character: what the battle start carries. The values are
// this server's choice for a fresh character, its profession's attack skill included.
void WriteFighterRecord(CBufFile& out, const CLoopbackGameServer::SCharacter& character)
{
    char name[CCharacter::NAME_SIZE] = {};
    SetFixedText(name, character.Name);
    out.Write(name, sizeof name);
    out.Write<unsigned short>(character.WorkID);
    out.Write<unsigned short>(character.Level);
    int32_t values[CHAR_ATTR_COUNT] = {};
    values[CHAR_ATTR_HP] = 4000;
    values[CHAR_ATTR_MP] = 100;
    values[CHAR_ATTR_ATTACK_MIN] = 160;
    values[CHAR_ATTR_ATTACK_MAX] = 240;
    values[CHAR_ATTR_DEFENCE] = 40;
    values[CHAR_ATTR_MAGIC_DEFENCE] = 40;
    values[CHAR_ATTR_ACCURACY] = 140;
    values[CHAR_ATTR_DODGE] = 60;
    values[CHAR_ATTR_CRITICAL] = 120;
    for (int32_t v : values)
        out.Write<int32_t>(v);
    const SWorkData* work = CFormula::Inst().GetWorkDataByID(character.WorkID);
    if (work && work->BasicAttack)
        out.Write<unsigned short>(work->BasicAttack->ActionID);
    out.Write<unsigned short>(0);
}

} // namespace

CGameSession::CGameSession(CLoopbackGameServer* server, IConnection* c)
    : CPackageConnHandler(server, c)
    , m_pServer(server)
{
    server->AddSession(this);
}

CGameSession::~CGameSession()
{
    m_pServer->RemoveSession(this);
}

void CGameSession::OnLogin(const void* package)
{
    TPackageCopy<CC2S_Login> copy(package);
    // The password is not checked here and never written anywhere.
    const std::string name = GetFixedText(copy.Get().m_szAccount);
    CLoopbackGameServer::SAccount& account = m_pServer->AccountFor(name);
    auto answer = Zeroed<CS2C_AnswerLogin>();
    if (!account.HasCharacter) {
        answer.m_nAccountKey = account.Key;
        m_pServer->Say("login " + name + ": new account, asked to create a character");
        const std::string bytes = Message(answer);
        Send(bytes.data(), static_cast<int>(bytes.size()));
        return;
    }
    m_pServer->Say("login " + name + ": character " + account.Character.Name);
    const std::string bytes = Message(answer, PlayerBlock(account.Character));
    Send(bytes.data(), static_cast<int>(bytes.size()));
    StartPlaying(account);
}

void CGameSession::OnCreateCharacter(const void* package)
{
    TPackageCopy<CC2S_CreateCharacter> copy(package);
    const CC2S_CreateCharacter& request = copy.Get();
    CLoopbackGameServer::SAccount* account = m_pServer->AccountByKey(request.m_nAccountKey);
    const std::string name = GetFixedText(request.m_szName);
    auto answer = Zeroed<CS2C_AnswerCreateCharacter>();
    const bool ok = account && !account->HasCharacter && !name.empty()
        && CFormula::Inst().GetWorkDataByID(request.m_nWorkID) && request.m_nWorkID >= 1
        && request.m_nWorkID <= 6;
    if (!ok) {
        m_pServer->Say("create refused");
        const std::string bytes = Message(answer);
        Send(bytes.data(), static_cast<int>(bytes.size()));
        return;
    }
    account->HasCharacter = true;
    account->Character.PlayerID = m_pServer->NextPlayerID();
    account->Character.WorkID = request.m_nWorkID;
    account->Character.Name = name;
    CWelfareDesk::InitCharacter(account->Character, GetLocalTime());
    answer.m_nStatus = 1;
    answer.m_nPlayerID = account->Character.PlayerID;
    answer.m_nWorkID = request.m_nWorkID;
    SetFixedText(answer.m_szName, name);
    m_pServer->Say("created " + name + " of profession " + std::to_string(request.m_nWorkID));
    CBufFile ext;
    WriteExtData(ext, account->Character);
    const std::string bytes = Message(answer, Bytes(ext));
    Send(bytes.data(), static_cast<int>(bytes.size()));
    // The creation answer carries no counters: the starting diamonds follow as a change.
    auto diamonds = Zeroed<CS2C_ModifyDiamond>();
    diamonds.m_nDelta = static_cast<int>(account->Character.Diamonds);
    const std::string gift = Message(diamonds);
    Send(gift.data(), static_cast<int>(gift.size()));
    StartPlaying(*account);
}

void CGameSession::SendAnswer(const std::string& bytes, const std::string& line)
{
    m_pServer->Say(line);
    Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CGameSession::OnReceiveWelfare(const void* package)
{
    if (!m_pAccount)
        return;
    TPackageCopy<CC2S_ReceiveWelfare> copy(package);
    std::string line;
    const std::string bytes = CWelfareDesk::ReceiveWelfare(m_pAccount->Character, copy.Get(), line);
    SendAnswer(bytes, line);
}

void CGameSession::OnRefreshLimitSale(const void*)
{
    if (!m_pAccount)
        return;
    std::string line;
    const std::string bytes = CWelfareDesk::RefreshLimitSale(m_pAccount->Character, line);
    SendAnswer(bytes, line);
}

void CGameSession::OnBuyLimitSale(const void* package)
{
    if (!m_pAccount)
        return;
    TPackageCopy<CC2S_BuyLimitSale> copy(package);
    std::string line;
    const std::string bytes = CWelfareDesk::BuyLimitSale(m_pAccount->Character, copy.Get(), line);
    SendAnswer(bytes, line);
}

void CGameSession::OnGetRechargePlayerRanking(const void*)
{
    if (!m_pAccount)
        return;
    std::string line;
    const std::string bytes = CWelfareDesk::RechargeRanking(m_pServer->GetCharacters(), line);
    SendAnswer(bytes, line);
}

void CGameSession::OnOtherRequest(unsigned short type)
{
    m_pServer->Say("request " + std::to_string(type));
}

void CGameSession::StartPlaying(CLoopbackGameServer::SAccount& account)
{
    m_pAccount = &account;
    const CLoopbackGameServer::SCharacter& character = account.Character;
    m_Character = character;
    m_bPlaying = true;
    m_bInBattle = false;
    m_nNextBattle = m_pServer->Now() + CLoopbackGameServer::BATTLE_INTERVAL_MS;
    auto enter = Zeroed<CS2C_EnterScene>();
    enter.m_nSceneID = CLoopbackGameServer::FIRST_SCENE;
    const std::string bytes = Message(enter);
    Send(bytes.data(), static_cast<int>(bytes.size()));
    m_pServer->Say("scene " + std::to_string(CLoopbackGameServer::FIRST_SCENE) + " for " + character.Name);
}

void CGameSession::OnTime(uint64_t now)
{
    if (!m_bPlaying)
        return;
    if (m_bInBattle && now >= m_nBattleEnd) {
        m_bInBattle = false;
        auto result = Zeroed<CS2C_BattleResult>();
        result.m_nVictory = m_nWinner == 0 ? 1 : 0;
        const std::string bytes = Message(result);
        Send(bytes.data(), static_cast<int>(bytes.size()));
        m_pServer->Say("battle " + std::to_string(m_nBattles) + " result sent: winner camp "
            + std::to_string(m_nWinner));
    }
    if (!m_bInBattle && now >= m_nNextBattle) {
        m_nNextBattle = now + CLoopbackGameServer::BATTLE_INTERVAL_MS;
        StartBattle();
    }
}

void CGameSession::StartBattle()
{
    CWorldScene* scene = CWorldScene::GetWorldSceneByID(CLoopbackGameServer::FIRST_SCENE);
    if (!scene) {
        m_pServer->Say("no scene to fight in");
        return;
    }
    const uint32_t seed = m_pServer->NextSeed();
    // The enemies are drawn from the scene on the shared generator, from the seed.
    const SRand saved = *SRand::Inst();
    SRand::Inst()->m_State = seed;
    SBattleCreateContext enemies;
    scene->CreateEnemiesForBattle(enemies);
    *SRand::Inst() = saved;

    CBufFile tail;
    unsigned char count = 1;
    tail.Write<unsigned char>(CREATE_RECORD);
    tail.Write<unsigned char>(0);
    WriteFighterRecord(tail, m_Character);
    for (unsigned char slot = 3; slot < CBattle::SLOT_COUNT; ++slot) {
        auto* enemy = static_cast<CEnemyCharacter*>(enemies.m_pCharacters[slot]);
        if (!enemy)
            continue;
        tail.Write<unsigned char>(CREATE_ENEMY);
        tail.Write<unsigned char>(slot);
        tail.Write<unsigned short>(enemy->GetEnemyID());
        ++count;
    }
    const std::string tailBytes(reinterpret_cast<const char*>(tail.GetBuffer()), tail.GetBufLen());

    // Our own replay, from the same bytes the client reads.
    SBattleCreateContext ctx;
    ctx.m_nSeed = seed;
    ctx.m_pWorldScene = scene;
    CBufReader in(tail.GetBuffer(), tail.GetBufLen());
    for (unsigned char i = 0; i < count; ++i) {
        unsigned char type = 0;
        unsigned char slot = 0;
        in.Read(type);
        in.Read(slot);
        if (slot >= CBattle::SLOT_COUNT)
            break;
        if (type == CREATE_RECORD) {
            ctx.m_pCharacters[slot] = CCharacter::CreateCharacterFromBuf(CREATE_RECORD, in);
        } else {
            unsigned short id = 0;
            in.Read(id);
            ctx.m_pCharacters[slot] = new CEnemyCharacter(id);
        }
    }
    // The drawn enemies only gave their ids: held once, so they are freed here.
    for (CCharacter* enemy : enemies.m_pCharacters) {
        if (enemy) {
            CReference<CCharacter> drop(enemy);
        }
    }
    CReference<CBattle> battle(new CBattle(ctx, 0));
    battle->BeginBattle();
    battle->ForceEndBattle();
    m_nWinner = battle->GetWinCamp();
    const uint32_t elapsed = battle->GetBattleTime();
    // Its log is the client's to show; the server keeps none of it.
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);

    auto start = Zeroed<CS2C_StartBattle>();
    start.m_nBattleType = 0;
    start.m_nFighterCount = count;
    start.m_nSeed = seed;
    const std::string bytes = Message(start, tailBytes);
    Send(bytes.data(), static_cast<int>(bytes.size()));
    ++m_nBattles;
    m_bInBattle = true;
    m_nBattleEnd = m_pServer->Now() + elapsed;
    m_pServer->Say("battle " + std::to_string(m_nBattles) + " started: seed " + std::to_string(seed) + ", "
        + std::to_string(count - 1) + " enemies; replayed: winner camp " + std::to_string(m_nWinner)
        + " after " + std::to_string(elapsed) + " ms");
}

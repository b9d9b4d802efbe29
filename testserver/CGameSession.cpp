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
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/ECharAttribute.h"
#include "data/SWorkData.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CSeededDraws.h"
#include "model/EPropType.h"
#include "model/SPlayerPackData.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/FixedText.h"
#include "protocol/ForgeMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/OptionMessages.h"
#include "protocol/SBattleCreateContext.h"
#include "protocol/SPlayerCreateContext.h"
#include "protocol/SceneBattleMessages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr unsigned short START_LEVEL = 1;
constexpr unsigned char CREATE_RECORD = 0;
constexpr unsigned char CREATE_ENEMY = 3;

// A record with its length and type set to cover the tail behind it.
template <class T> std::string Message(T record, const std::string& tail = std::string())
{
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2 + tail.size());
    record.m_Header.m_nTypeID = T::GetTypeID();
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T)) + tail;
}

template <class T> T Zeroed()
{
    T record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    return record;
}

// The first victory's piece: a purple weapon of the first level for the profession.
constexpr unsigned short FIRST_DROP_LEVEL = 1;
constexpr unsigned char FIRST_DROP_QUALITY = 3;

std::string Bytes(const CBufFile& buf)
{
    return buf.GetBufLen() ? std::string(buf.GetBuffer(), buf.GetBufLen()) : std::string();
}

// The artifact kit: a purple level-10 weapon with one artifact level (it re-rolls,
// takes a fuse and devours), two plain artifact pieces to devour and a special one to
// fuse, and the money for all of it.
struct SKitPiece
{
    unsigned short Level;
    unsigned char Quality;
    bool Special;
};
constexpr SKitPiece ARTIFACT_KIT[] = { { 10, 3, false }, { 1, 1, false }, { 1, 1, false }, { 1, 2, true } };
constexpr int KIT_MONEY = 100000;

std::string Record(const CProp& item)
{
    CBufFile out;
    item.Pack(out);
    return Bytes(out);
}

std::string AddedValues(const CPropEquipment& item)
{
    std::string values;
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        values += (i ? " " : "") + std::to_string(item.GetAddAttr(i));
    return values;
}

std::string ArtifactLevels(const CPropEquipment& item)
{
    return "first level " + std::to_string(item.GetArtifactLV1()) + " experience "
        + std::to_string(item.GetArtifactExp1()) + ", second level " + std::to_string(item.GetArtifactLV2())
        + " experience " + std::to_string(item.GetArtifactExp2());
}

// The character's piece at an address of a request, or null.
CPropEquipment* EquipmentAt(CPlayer& player, const SPropID& id)
{
    return dynamic_cast<CPropEquipment*>(player.GetPropByPropID(id));
}

// What the model wrote for a player while the server ran it is no one's to see.
void DropModelLines()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}

// The fighter record of the character: what the battle start carries. The values are
// this server's choice for a fresh character, its profession's attack skill included.
void WriteFighterRecord(CBufFile& out, const CLoopbackGameServer::SCharacter& character)
{
    char name[CCharacter::NAME_SIZE] = {};
    SetFixedText(name, character.Name);
    out.Write(name, sizeof name);
    out.Write<unsigned short>(character.WorkID);
    out.Write<unsigned short>(START_LEVEL);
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

template <class T> void CGameSession::SendRecord(const T& record, const std::string& tail)
{
    const std::string bytes = Message(record, tail);
    Send(bytes.data(), static_cast<int>(bytes.size()));
}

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
        SendRecord(answer);
        return;
    }
    m_pServer->Say("login " + name + ": character " + account.Character.Name);
    CBufFile block;
    account.Player->PackData(block, true);
    DropModelLines();
    SendRecord(answer, Bytes(block));
    // The client reads every item of the block into a new one.
    AsTheClientDraws([&block] {
        CPlayer reader(nullptr);
        CBufReader in(block.GetBuffer(), block.GetBufLen());
        reader.InitFromData(in, PLAYER_BATTLE_TYPE_PLAYING);
    });
    DropModelLines();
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
        SendRecord(answer);
        return;
    }
    account->HasCharacter = true;
    account->Character.PlayerID = m_pServer->NextPlayerID();
    account->Character.WorkID = request.m_nWorkID;
    account->Character.Name = name;
    // The character as the client makes it from the answer.
    SPlayerCreateContext context;
    context.m_nPlayerID = account->Character.PlayerID;
    SetFixedText(context.m_szName, name);
    context.m_nWorkID = request.m_nWorkID;
    account->Player = std::make_unique<CPlayer>(nullptr);
    account->Player->Init(context);
    DropModelLines();
    answer.m_nStatus = 1;
    answer.m_nPlayerID = account->Character.PlayerID;
    answer.m_nWorkID = request.m_nWorkID;
    SetFixedText(answer.m_szName, name);
    m_pServer->Say("created " + name + " of profession " + std::to_string(request.m_nWorkID));
    SendRecord(answer);
    StartPlaying(*account);
}

void CGameSession::OnOtherRequest(unsigned short type)
{
    m_pServer->Say("request " + std::to_string(type));
}

void CGameSession::OnEquip(const void* package)
{
    TPackageCopy<CC2S_Equip> copy(package);
    const CC2S_Equip& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    auto* item = dynamic_cast<CPropEquipment*>(
        player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(request.m_nPos));
    // A position without a pet means the character itself, as the answer's reader takes it.
    CPropPet* pet = player.GetPet(request.m_nOwner);
    const std::string where = "bag slot " + std::to_string(request.m_nPos);
    const uint32_t reason = item ? player.CanEquip(item, pet != nullptr) : 0;
    const unsigned int before = player.GetZhanli();
    if (!item || reason != 0 || !player.Equip(item, pet)) {
        DropModelLines();
        auto refusal = Zeroed<CS2C_ResponseMsg>();
        refusal.m_nRequestType = CC2S_Equip::GetTypeID();
        refusal.m_nTextID = static_cast<unsigned short>(reason);
        SendRecord(refusal);
        m_pServer->Say("equip of " + where + " refused, reason " + std::to_string(reason));
        return;
    }
    DropModelLines();
    auto answer = Zeroed<CS2C_Equip>();
    answer.m_nPos = request.m_nPos;
    answer.m_nPetPos = request.m_nOwner;
    SendRecord(answer);
    m_pServer->Say("equipped " + item->GetPropName() + " from " + where + " on "
        + (pet ? pet->GetPropName() : player.GetPlayerName()) + ": combat power " + std::to_string(before)
        + " -> " + std::to_string(player.GetZhanli()));
}

void CGameSession::OnIdleOptions(const void* package)
{
    TPackageCopy<CC2S_GuajiOption> copy(package);
    if (!m_pAccount || !m_pAccount->Player)
        return;
    PlayerSetting setting = m_pAccount->Player->GetPlayerSetting();
    std::string sold;
    for (int q = 0; q < 5; ++q) {
        setting.m_bAutoSell[q] = copy.Get().m_nQuality[q] != 0;
        sold += setting.m_bAutoSell[q] ? '1' : '0';
    }
    m_pAccount->Player->SetPlayerSetting(setting);
    m_pServer->Say("idle options: qualities sold on drop " + sold);
}

void CGameSession::StartPlaying(CLoopbackGameServer::SAccount& account)
{
    m_pAccount = &account;
    m_pBattle = nullptr;
    m_nNextBattle = m_pServer->Now() + CLoopbackGameServer::BATTLE_INTERVAL_MS;
    auto enter = Zeroed<CS2C_EnterScene>();
    enter.m_nSceneID = CLoopbackGameServer::FIRST_SCENE;
    SendRecord(enter);
    m_pServer->Say(
        "scene " + std::to_string(CLoopbackGameServer::FIRST_SCENE) + " for " + account.Character.Name);
}

void CGameSession::OnTime(uint64_t now)
{
    if (!m_pAccount)
        return;
    if (m_pBattle && now >= m_nBattleEnd)
        EndBattle();
    if (!m_pBattle && now >= m_nNextBattle) {
        m_nNextBattle = now + CLoopbackGameServer::BATTLE_INTERVAL_MS;
        StartBattle();
    }
}

void CGameSession::EndBattle()
{
    const bool won = m_nWinner == 0;
    if (won && !m_pAccount->FirstDropGiven)
        GiveFirstDrop();
    // The result carries the seed of its drops and the idle time it covers; the
    // client rolls the drops from it as we do here.
    const uint32_t seed = m_pServer->NextSeed();
    CBufFile tail;
    tail.Write<uint32_t>(seed);
    tail.Write<uint32_t>(CLoopbackGameServer::BATTLE_INTERVAL_MS);
    auto result = Zeroed<CS2C_BattleResult>();
    result.m_nVictory = won ? 1 : 0;
    SendRecord(result, Bytes(tail));
    m_pServer->Say(
        "battle " + std::to_string(m_nBattles) + " result sent: winner camp " + std::to_string(m_nWinner));
    if (won) {
        CSeededDraws seeded(seed);
        m_pBattle->Drop(m_pAccount->Player.get());
    }
    DropModelLines();
    m_pBattle = nullptr;
}

void CGameSession::GiveFirstDrop()
{
    m_pAccount->FirstDropGiven = true;
    CPlayer& player = *m_pAccount->Player;
    CPropTemplateEquipment* weapon = CPropTemplateEquipment::GetTemplateByCondition(FIRST_DROP_LEVEL,
        FIRST_DROP_QUALITY, PROP_TYPE_WEAPON, static_cast<unsigned char>(player.GetWorkID()));
    if (!weapon) {
        m_pServer->Say("no weapon to drop for profession " + std::to_string(player.GetWorkID()));
        return;
    }
    CReference<CProp> item(weapon->CreateProp());
    const bool placed = player.PickUpProp(item, false);
    DropModelLines();
    if (!placed) {
        m_pServer->Say("no room for the first victory's " + weapon->GetPropName());
        return;
    }
    SendItem(*item);
    m_pServer->Say("first victory: dropped " + weapon->GetPropName() + " into bag slot "
        + std::to_string(item->GetPosIndex()) + " for " + player.GetPlayerName());
    GiveArtifactKit();
}

void CGameSession::GiveArtifactKit()
{
    CPlayer& player = *m_pAccount->Player;
    const auto work = static_cast<unsigned char>(player.GetWorkID());
    for (const SKitPiece& piece : ARTIFACT_KIT) {
        CPropTemplateEquipment* t = CPropTemplateEquipment::GetTemplateByCondition(
            piece.Level, piece.Quality, PROP_TYPE_WEAPON, work);
        if (!t) {
            m_pServer->Say("no artifact weapon of level " + std::to_string(piece.Level) + " for profession "
                + std::to_string(work));
            continue;
        }
        CReference<CProp> item(t->CreateProp());
        auto* artifact = static_cast<CPropEquipment*>(item.GetPtr());
        artifact->SetSpecial(piece.Special);
        artifact->SetArtifactLV(piece.Special);
        const bool placed = player.PickUpProp(item, false);
        DropModelLines();
        if (!placed) {
            m_pServer->Say("no room for the artifact kit's " + t->GetPropName());
            continue;
        }
        SendItem(*item);
        m_pServer->Say("artifact kit: " + t->GetPropName() + " (" + ArtifactLevels(*artifact)
            + "; added values " + AddedValues(*artifact) + ") into bag slot "
            + std::to_string(item->GetPosIndex()));
    }
    player.ModifyMoney(KIT_MONEY);
    DropModelLines();
    auto money = Zeroed<CS2C_ModifyMoney>();
    money.m_nDelta = KIT_MONEY;
    SendRecord(money);
    m_pServer->Say(
        "artifact kit: " + std::to_string(KIT_MONEY) + " money, now " + std::to_string(player.GetMoney()));
}

void CGameSession::SendItem(const CProp& item)
{
    CBufFile record;
    item.Pack(record);
    SendRecord(Zeroed<CS2C_AddProp>(), Bytes(record));
    AsTheClientDraws([&record] {
        CBufReader in(record.GetBuffer(), record.GetBufLen());
        CReference<CProp> read(CProp::CreatePropFromBuf(in));
    });
}

void CGameSession::AsTheClientDraws(const std::function<void()>& draws)
{
    const SRand saved = *SRand::Inst();
    SRand::Inst()->m_State = m_nClientDraws;
    draws();
    m_nClientDraws = SRand::Inst()->m_State;
    *SRand::Inst() = saved;
}

void CGameSession::Refuse(unsigned short requestType)
{
    auto refusal = Zeroed<CS2C_ResponseMsg>();
    refusal.m_nRequestType = requestType;
    if (const SDictionaryItem* text = CDictionary::Inst().GetItemByKey("Requset_failure"))
        refusal.m_nTextID = static_cast<unsigned short>(text->ID);
    SendRecord(refusal);
    m_pServer->Say("request " + std::to_string(requestType) + " refused: it would change nothing");
}

void CGameSession::OnArtifactDevour(const void* package)
{
    TPackageCopy<CC2S_ArtifactDevour> copy(package);
    const CC2S_ArtifactDevour& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> target(EquipmentAt(player, request.m_PropID));
    CPropEquipment* materials[CPropEquipment::DEVOUR_ITEMS] = {};
    int count = 0;
    for (int i = 0; i < CPropEquipment::DEVOUR_ITEMS; ++i) {
        if (request.m_nPos[i] == 0xFFFF)
            continue;
        materials[i] = dynamic_cast<CPropEquipment*>(
            player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(request.m_nPos[i]));
        // A position without a piece is not what the client chose.
        if (!materials[i]) {
            Refuse(CC2S_ArtifactDevour::GetTypeID());
            return;
        }
        ++count;
    }
    const uint32_t money = player.GetMoney();
    const std::string before = target ? Record(*target) : std::string();
    const std::string levels = target ? ArtifactLevels(*target) : std::string();
    if (target)
        target->ArtifactDevour(&player, materials);
    DropModelLines();
    if (!target || (Record(*target) == before && player.GetMoney() == money)) {
        Refuse(CC2S_ArtifactDevour::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_ArtifactDevour>();
    answer.m_PropID = request.m_PropID;
    std::copy(request.m_nPos, request.m_nPos + CPropEquipment::DEVOUR_ITEMS, answer.m_nPos);
    SendRecord(answer);
    m_pServer->Say("devoured " + std::to_string(count) + " pieces into " + target->GetPropName() + ": "
        + levels + " -> " + ArtifactLevels(*target) + "; money " + std::to_string(money) + " -> "
        + std::to_string(player.GetMoney()));
}

void CGameSession::OnArtifactFuse(const void* package)
{
    TPackageCopy<CC2S_ArtifactFuse> copy(package);
    const CC2S_ArtifactFuse& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> target(EquipmentAt(player, request.m_PropID));
    CReference<CProp> material(player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(request.m_nPos));
    // The model takes whatever lies there; the game server fuses only what the panel offers.
    auto* piece = dynamic_cast<CPropEquipment*>(material.GetPtr());
    const uint32_t money = player.GetMoney();
    if (target && piece && piece != target.GetPtr() && piece->IsSpecial() != target->IsSpecial()
        && (piece->GetArtifactLV1() != 0 || piece->GetArtifactLV2() != 0)
        && piece->GetType() == target->GetType())
        target->ArtifactFuse(&player, request.m_nPos);
    DropModelLines();
    if (player.GetMoney() == money) {
        Refuse(CC2S_ArtifactFuse::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_ArtifactFuse>();
    answer.m_PropID = request.m_PropID;
    answer.m_nPos = request.m_nPos;
    SendRecord(answer);
    m_pServer->Say("fused " + piece->GetPropName() + " into " + target->GetPropName() + ": "
        + ArtifactLevels(*target) + "; money " + std::to_string(money) + " -> "
        + std::to_string(player.GetMoney()));
}

void CGameSession::OnAttributeChange(const void* package)
{
    TPackageCopy<CC2S_AttributeChange> copy(package);
    const CC2S_AttributeChange& request = copy.Get();
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    CReference<CPropEquipment> item(EquipmentAt(player, request.m_PropID));
    bool locks[CPropEquipment::ADD_ATTR_COUNT];
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        locks[i] = request.m_nLock[i] != 0;
    const uint32_t money = player.GetMoney();
    const uint32_t diamonds = player.GetDiamond();
    const std::string values = item ? AddedValues(*item) : std::string();
    const bool payable = request.m_nPayType == 1 || request.m_nPayType == 2;
    if (item && payable)
        AsTheClientDraws(
            [&] { item->AttributeChange(&player, locks, static_cast<int>(request.m_nPayType)); });
    DropModelLines();
    if (player.GetMoney() == money && player.GetDiamond() == diamonds) {
        Refuse(CC2S_AttributeChange::GetTypeID());
        return;
    }
    auto answer = Zeroed<CS2C_AttributeChange>();
    answer.m_PropID = request.m_PropID;
    std::copy(request.m_nLock, request.m_nLock + CPropEquipment::ADD_ATTR_COUNT, answer.m_nLock);
    answer.m_nPayType = static_cast<int>(request.m_nPayType);
    SendRecord(answer);
    m_pServer->Say("re-rolled " + item->GetPropName()
        + (request.m_nPayType == 1 ? " for money" : " for diamonds") + ": added values " + values + " -> "
        + AddedValues(*item));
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
    WriteFighterRecord(tail, m_pAccount->Character);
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
    m_pBattle = CReference<CBattle>(new CBattle(ctx, 0));
    m_pBattle->BeginBattle();
    m_pBattle->ForceEndBattle();
    m_nWinner = m_pBattle->GetWinCamp();
    const uint32_t elapsed = m_pBattle->GetBattleTime();
    // Its log is the client's to show; the server keeps none of it.
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);

    auto start = Zeroed<CS2C_StartBattle>();
    start.m_nBattleType = 0;
    start.m_nFighterCount = count;
    start.m_nSeed = seed;
    SendRecord(start, tailBytes);
    ++m_nBattles;
    m_nBattleEnd = m_pServer->Now() + elapsed;
    m_pServer->Say("battle " + std::to_string(m_nBattles) + " started: seed " + std::to_string(seed) + ", "
        + std::to_string(count - 1) + " enemies; replayed: winner camp " + std::to_string(m_nWinner)
        + " after " + std::to_string(elapsed) + " ms");
}

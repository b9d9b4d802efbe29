/*
 * Plays the server's side of one connection: it answers requests and, once a character has logged
 * in or been created, runs that character's battles. OnTime starts the waiting order, StartBattle
 * sends the fighters with a seed and replays the fight on the server's own copy of the player, and
 * EndBattle sends the result once the fight's length has passed and may queue the next one. The
 * server's copy and the client's have to agree, so shared changes go out as the same bytes that
 * are applied here, and random draws follow known seeds. StartPlaying ties the session to an
 * account, and the handlers that need a character return early without one.
 */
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
#include "battle/EBattleType.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SDailyBattleData.h"
#include "data/STiankongtaBattleData.h"
#include "model/CConsortia.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateEquipment.h"
#include "model/CSeededDraws.h"
#include "model/EPropType.h"
#include "model/SPlayerPackData.h"
#include "protocol/ActivityMessages.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/LoginMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/OptionMessages.h"
#include "protocol/SBattleCreateContext.h"
#include "protocol/SPlayerCreateContext.h"
#include "protocol/SceneBattleMessages.h"
#include "testserver/CWelfareDesk.h"
#include "testserver/ServerMessage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fighter record opens with two bytes, one of these kinds and then the fighter's position. After
// kind 0 comes the whole packed character.
constexpr unsigned char CREATE_RECORD = 0;
// The skill page the idle battles use.
constexpr unsigned char BATTLE_SKILL_PAGE = 2;
// The sky tower's floors are fought in three waves.
constexpr unsigned short TOWER_WAVES = 3;
// An enemy's record carries its two-byte id after the kind and the position, and positions for
// enemies start at 3.
constexpr unsigned char CREATE_ENEMY = 3;
// The summoned pet fights beside the character: each side clones its own copy of it.
constexpr unsigned char CREATE_PET = 2;
// The character itself stands at position 0. A pet's record is just the kind and this position.
constexpr unsigned char PET_SLOT = 1;
// Like the pet's, this record has no data after its position, so the reader must already hold the
// opponent.
constexpr unsigned char CREATE_PVP_TARGET = 4;

// The first victory's loot: a purple weapon of the first level for the profession with
// a gem for it, and a white helm to sell.
constexpr unsigned short FIRST_DROP_LEVEL = 1;
constexpr unsigned char FIRST_DROP_QUALITY = 3;
constexpr unsigned char FIRST_DROP_LOW_QUALITY = 0;
constexpr unsigned short FIRST_DROP_GEM = 201;

// The character's fighter as our copy builds it, as a record: its attributes, its skills
// and the equipment it wears count, the client builds the same fighter from it.
bool WriteFighterRecord(CBufFile& out, CPlayer& player)
{
    // The failure is reported before a byte is written, so the caller's buffer is still empty when
    // it gives up.
    CReference<CCharacter> fighter(player.CreateCharacterForBattle(false, BATTLE_SKILL_PAGE));
    if (!fighter)
        return false;
    out.Write<unsigned char>(CREATE_RECORD);
    out.Write<unsigned char>(0);
    fighter->Pack(out);
    return true;
}

// The wording ends in a space because the caller appends a number. Any type not listed is worded
// as idle.
const char* BattleKind(unsigned char type)
{
    switch (type) {
    case BATTLE_TYPE_BOSS:
        return "boss of scene ";
    case BATTLE_TYPE_DAILY:
        return "daily dungeon ";
    case BATTLE_TYPE_TOWER:
        return "sky tower wave ";
    case BATTLE_TYPE_ARENA:
        return "arena ";
    case BATTLE_TYPE_NEW_PLAYER:
        return "new-player battle ";
    case BATTLE_TYPE_GUILD_BOSS:
        return "guild boss of level ";
    default:
        return "idle in scene ";
    }
}

} // namespace

CGameSession::CGameSession(CLoopbackGameServer* server, IConnection* c)
    : CPackageConnHandler(server, c)
    , m_pServer(server)
{
    // Paired with RemoveSession in the destructor, so the server does not go on holding a session
    // that is gone.
    server->AddSession(this);
}

CGameSession::~CGameSession()
{
    m_pServer->RemoveSession(this);
}

// The bytes are noted with the server before they leave, whatever the connection then returns.
bool CGameSession::Send(const void* data, int len)
{
    m_pServer->NoteSent(static_cast<const char*>(data), len);
    return CPackageConnHandler::Send(data, len);
}

// An account without a character gets back just its key, which the create request has to bring.
// One with a character gets the packed player behind the record, and only then the scene, battles
// and waiting mails that concern it.
void CGameSession::Answer(const CC2S_Login& request)
{
    // The password is not checked here and never written anywhere.
    const std::string name = GetFixedText(request.m_szAccount);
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
    // The extended part is appended straight after the player's own data in one block, so the
    // order of these two calls is the layout the reader meets.
    account.Player->PackData(block, true);
    CWelfareDesk::WriteExtData(block, *account.Player);
    DropModelLines();
    std::string bytes = Bytes(block);
    // Overwrites the two bytes of the scene id in the packed block with zero, leaving its length
    // and the server's own player as they are. The size check comes first because replace throws
    // when the offset lies past the end.
    if (m_pServer->IsSceneless() && !account.NewPlayerBattlesDone && bytes.size() >= sizeof(SPlayerPackData)) {
        const uint16_t none = 0;
        bytes.replace(offsetof(SPlayerPackData, m_nWorldSceneID), sizeof none, reinterpret_cast<const char*>(&none),
            sizeof none);
    }
    SendRecord(answer, bytes);
    // The client reads every item of the block into a new one.
    AsTheClientDraws([&bytes] {
        // The reader is thrown away. Reading the same bytes matters only for the random draws it
        // makes, which move the client's tracked generator state forward.
        CPlayer reader(nullptr);
        CBufReader in(bytes.data(), bytes.size());
        reader.InitFromData(in, PLAYER_BATTLE_TYPE_PLAYING);
    });
    DropModelLines();
    StartPlaying(account);
    SendWaitingMails();
}

void CGameSession::Answer(const CC2S_CreateCharacter& request)
{
    CLoopbackGameServer::SAccount* account = m_pServer->AccountByKey(request.m_nAccountKey);
    const std::string name = GetFixedText(request.m_szName);
    auto answer = Zeroed<CS2C_AnswerCreateCharacter>();
    // The key must belong to an account that has no character yet, so a repeated request cannot
    // make a second one. The account is tested first, since an unknown key gives null, and the
    // profession must be 1 to 6 and have data.
    const bool ok = account && !account->HasCharacter && !name.empty()
        && CFormula::Inst().GetWorkDataByID(request.m_nWorkID) && request.m_nWorkID >= 1
        && request.m_nWorkID <= 6;
    if (!ok) {
        m_pServer->Say("create refused");
        // The refusal is the answer as Zeroed left it, without the status 1 that marks success.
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
    CWelfareDesk::InitCharacter(*account->Player, GetLocalTime());
    DropModelLines();
    answer.m_nStatus = 1;
    answer.m_nPlayerID = account->Character.PlayerID;
    answer.m_nWorkID = request.m_nWorkID;
    SetFixedText(answer.m_szName, name);
    m_pServer->Say("created " + name + " of profession " + std::to_string(request.m_nWorkID));
    // The answer carries the extended part: the character's records and activities.
    CBufFile ext;
    CWelfareDesk::WriteExtData(ext, *account->Player);
    SendRecord(answer, Bytes(ext));
    // This sets m_pAccount, which the gifts below work on: GiveItems, for one, reaches the player
    // through it. They must stay after this call.
    StartPlaying(*account);
    GiveStartingCounters();
    GiveStartingSmelting();
    SendWelcomeMail();
    GiveStartLevel();
    GiveGrants();
}

// Null as long as StartPlaying has not tied this session to an account.
CPlayer* CGameSession::Character() const
{
    return m_pAccount ? m_pAccount->Player.get() : nullptr;
}

// Only logs the number; nothing goes back to the client.
void CGameSession::OnOtherRequest(unsigned short type)
{
    m_pServer->Say("request " + std::to_string(type));
}

// Puts a piece from the equipment bag on the character or one of its pets.
void CGameSession::Answer(const CC2S_Equip& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    CPlayer& player = *m_pAccount->Player;
    // The cast gives null for an item that is not equipment, which ends in the refusal below with
    // reason 0.
    auto* item = dynamic_cast<CPropEquipment*>(
        player.GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(request.m_nPos));
    // A position without a pet means the character itself, as the answer's reader takes it.
    CPropPet* pet = player.GetPet(request.m_nOwner);
    const std::string where = "bag slot " + std::to_string(request.m_nPos);
    const uint32_t reason = item ? player.CanEquip(item, pet != nullptr) : 0;
    // Read before Equip changes the character, because the log sets the old combat power beside
    // the new one.
    const unsigned int before = player.GetZhanli();
    // Equip stands last so that it runs only when there is an item and CanEquip gave no reason
    // against it. If Equip itself fails, the refusal goes out with reason 0.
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

// For answers the welfare desk has already built as whole records. They are only sent, not applied
// here, because the desk was handed the server's player itself.
void CGameSession::SendAnswer(const std::string& bytes, const std::string& line)
{
    DropModelLines();
    m_pServer->Say(line);
    Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CGameSession::Answer(const CC2S_ReceiveWelfare& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    std::string line;
    const unsigned char kind = request.m_nType;
    // The map holds the day each kind was last collected. An entry from an earlier day simply does
    // not match Today, so nothing has to be cleared at midnight.
    const auto day = m_pAccount->WelfareDays.find(kind);
    const bool collectedToday = day != m_pAccount->WelfareDays.end() && day->second == m_pServer->Today();
    const std::string bytes
        = CWelfareDesk::ReceiveWelfare(*m_pAccount->Player, request, collectedToday, line);
    // The outcome is read back from the answer's own bytes. A refused request leaves the day
    // unmarked, so the player can try again.
    if (TPackageCopy<CS2C_ReceiveWelfare>(bytes.data()).Get().m_nOk == 1)
        m_pAccount->WelfareDays[kind] = m_pServer->Today();
    SendAnswer(bytes, line);
}

void CGameSession::Answer(const CC2S_RefreshLimitSale&)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    std::string line;
    const std::string bytes = CWelfareDesk::RefreshLimitSale(*m_pAccount->Player, line);
    SendAnswer(bytes, line);
}

void CGameSession::Answer(const CC2S_BuyLimitSale& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    std::string line;
    const std::string bytes = CWelfareDesk::BuyLimitSale(*m_pAccount->Player, request, line);
    SendAnswer(bytes, line);
}

void CGameSession::Answer(const CC2S_GetRechargePlayerRanking&)
{
    // The account alone is enough here, as the ranking is made from the server's players and not
    // from this session's character.
    if (!m_pAccount)
        return;
    std::string line;
    const std::string bytes = CWelfareDesk::RechargeRanking(m_pServer->GetPlayers(), line);
    SendAnswer(bytes, line);
}

// Which qualities of dropped equipment the character sells at once.
void CGameSession::Answer(const CC2S_GuajiOption& request)
{
    if (!m_pAccount || !m_pAccount->Player)
        return;
    // Works on a copy of the current settings and stores it whole, so the settings this request
    // does not carry are kept.
    PlayerSetting setting = m_pAccount->Player->GetPlayerSetting();
    std::string sold;
    // Any nonzero byte means sell. Flags 1, 1, 0, 0, 0 are logged as "11000", lowest index first.
    for (int q = 0; q < 5; ++q) {
        setting.m_bAutoSell[q] = request.m_nQuality[q] != 0;
        sold += setting.m_bAutoSell[q] ? '1' : '0';
    }
    m_pAccount->Player->SetPlayerSetting(setting);
    m_pServer->Say("idle options: qualities sold on drop " + sold);
}

// Clears whatever battle and order the session had, so a new login starts from nothing. The first
// battle is due one full interval from now. A sceneless server stops after that, with the account
// set but no scene sent.
void CGameSession::StartPlaying(CLoopbackGameServer::SAccount& account)
{
    m_pAccount = &account;
    m_pBattle = nullptr;
    m_Next = SBattleOrder();
    m_bNextNow = false;
    m_nNextBattle = m_pServer->Now() + CLoopbackGameServer::BATTLE_INTERVAL_MS;
    m_bNewPlayerBattles = false;
    if (m_pServer->IsSceneless() && !account.NewPlayerBattlesDone) {
        m_pServer->Say("no scene for " + account.Character.Name + " until the new-player battles are asked for");
        return;
    }
    // Back where the character left, or in the first scene.
    CWorldScene* scene = account.Player->GetWorldScene();
    auto enter = Zeroed<CS2C_EnterScene>();
    enter.m_nSceneID = scene ? scene->GetID() : CLoopbackGameServer::FIRST_SCENE;
    SendAndApply(enter);
    m_pServer->Say("scene " + std::to_string(enter.m_nSceneID) + " for " + account.Character.Name);
    // A character that has not played the new-player battles plays them first, from
    // the first, when its first battle is due.
    if (!account.NewPlayerBattlesDone)
        StartNewPlayerBattles(false);
}

// There is room for one waiting order, and a new one replaces it. The call to OnTime starts it at
// once if no battle is running; otherwise the order waits for that battle to end.
void CGameSession::Queue(unsigned char type, unsigned short param)
{
    m_Next.Type = type;
    m_Next.Param = param;
    m_bNextNow = true;
    OnTime(m_pServer->Now());
}

void CGameSession::OnTime(uint64_t now)
{
    if (!m_pAccount)
        return;
    // Ending comes before starting, so one call can do both. EndBattle may itself queue and start
    // a follow-up through a nested OnTime; m_pBattle is then set again and the start below is
    // skipped.
    if (m_pBattle && now >= m_nBattleEnd)
        EndBattle();
    // Idle battles wait for the new-player battles.
    const bool due = m_bNextNow
        || (now >= m_nNextBattle && (m_pAccount->NewPlayerBattlesDone || m_Next.Type == BATTLE_TYPE_NEW_PLAYER));
    if (!m_pBattle && due) {
        // The order is taken out and the slot reset before the battle starts, so an order placed
        // meanwhile is not wiped. The interval counts from this start, not from the battle's end,
        // and also applies when the battle fails to begin, so a failed start is not repeated on
        // every tick.
        const SBattleOrder order = m_Next;
        m_Next = SBattleOrder();
        m_bNextNow = false;
        m_nNextBattle = now + CLoopbackGameServer::BATTLE_INTERVAL_MS;
        StartBattle(order);
    }
}

void CGameSession::OnDateChange()
{
    CPlayer* player = Character();
    if (!player)
        return;
    // Put together before the date change is applied, because that is when the old counts can
    // still be read.
    const std::string before = "boss challenges used " + std::to_string(player->GetBossChallengeCount())
        + ", fast battles " + std::to_string(player->GetFastBattleCount()) + ", arena challenges "
        + std::to_string(player->GetOfflinePvPChallengeCount()) + ", worships "
        + std::to_string(player->GetChongbaiCount()) + ", pet advances " + std::to_string(player->GetPetAdvanceCount());
    SendAndApply(Zeroed<CS2C_DateChange>());
    // The client counts the refreshes from the shop it was sent last: sent again.
    if (ForgetGuildShopRefreshes(*player)) {
        auto shop = Zeroed<CS2C_RefreshConsortiaShop>();
        shop.m_nOk = 1;
        SendAndApply(shop, GuildShopBlock(*player->GetConsortia()));
    }
    m_pServer->Say("date change for " + player->GetPlayerName() + ": " + before + " -> boss challenges used "
        + std::to_string(player->GetBossChallengeCount()) + ", fast battles "
        + std::to_string(player->GetFastBattleCount()));
}

void CGameSession::EndBattle()
{
    CPlayer* player = Character();
    // Camp 0 is the character's side.
    const bool won = m_nWinner == 0;
    // Type and parameter are copied out now because they are still needed after m_pBattle has been
    // cleared.
    const unsigned char type = m_pBattle->GetType();
    const unsigned short param = m_pBattle->GetParam16(0);
    // An arena fight has an ending of its own and skips the result record, the drops and the
    // follow-ups below.
    if (type == BATTLE_TYPE_ARENA) {
        m_pBattle = nullptr;
        EndArenaBattle(won);
        return;
    }
    // The loot comes with the first idle victory, in the first scene after the
    // new-player battles.
    if (won && type == BATTLE_TYPE_IDLE && !m_pAccount->FirstDropGiven)
        GiveFirstDrop();
    // The result carries the seed of its drops and the idle time it covers; the
    // client rolls the drops from it as our copy does here.
    const uint32_t seed = m_pServer->NextBattleSeed();
    CBufFile tail;
    tail.Write<uint32_t>(seed);
    tail.Write<uint32_t>(CLoopbackGameServer::BATTLE_INTERVAL_MS);
    auto result = Zeroed<CS2C_BattleResult>();
    result.m_nVictory = won ? 1 : 0;
    SendAndApply(result, Bytes(tail));
    m_pServer->Say(
        "battle " + std::to_string(m_nBattles) + " result sent: winner camp " + std::to_string(m_nWinner));
    // This needs the battle object, so it has to run before the pointer is cleared.
    if (type == BATTLE_TYPE_GUILD_BOSS)
        EndGuildBossBattle(*m_pBattle);
    // Must come before any Queue below: Queue calls OnTime, which would still see a battle past
    // its end and call EndBattle for it again.
    m_pBattle = nullptr;
    // A beaten boss opens the scene after it.
    const unsigned short next = static_cast<unsigned short>(param + 1);
    if (type == BATTLE_TYPE_BOSS && won && CWorldScene::GetWorldSceneByID(next)) {
        auto nextScene = Zeroed<CS2C_NextScene>();
        nextScene.m_nSceneID = next;
        SendAndApply(nextScene);
        m_pServer->Say("next scene " + std::to_string(next));
    }
    // After an idle battle the client counts down to the next one.
    if (type == BATTLE_TYPE_IDLE) {
        auto wait = Zeroed<CS2C_NextBattleInfo>();
        // The times are unsigned, so the comparison keeps a due time already past from turning
        // into a huge wait. Due at 30000 with the clock at 12000 gives 18000; with the clock at
        // 31000 it gives 0.
        wait.m_nWaitMs = static_cast<unsigned int>(m_nNextBattle > m_pServer->Now() ? m_nNextBattle - m_pServer->Now() : 0);
        SendAndApply(wait);
    }
    // The new-player battles follow one another; the client says when they are over.
    if (type == BATTLE_TYPE_NEW_PLAYER && CFormula::Inst().GetNewPlayerBattleEnemyID(next) != 0) {
        // The result does not matter here, so a lost battle leads on as well. Enemy id 0 for the
        // next number marks the end of the series.
        Queue(BATTLE_TYPE_NEW_PLAYER, next);
        return;
    }
    // A floor's waves and a dungeon's run go on while they are won, after an arena
    // challenge that waits.
    if (m_Next.Type == BATTLE_TYPE_ARENA)
        return;
    // Waves are numbered from 0, so winning wave 0 or 1 queues the next and wave 2 is the last.
    // For a dungeon the progress is read after the result was applied, and a progress of 0 means
    // no run is going on.
    if (type == BATTLE_TYPE_TOWER && won && param + 1u < TOWER_WAVES)
        Queue(BATTLE_TYPE_TOWER, static_cast<unsigned short>(param + 1));
    else if (type == BATTLE_TYPE_DAILY && param < CPlayer::DAILY_TYPES
        && player->GetDailyBattleProgress(static_cast<unsigned char>(param)) != 0)
        Queue(BATTLE_TYPE_DAILY, param);
}

void CGameSession::GiveFirstDrop()
{
    // Set before the lookups, so a profession without loot is logged once and not again after
    // every victory.
    m_pAccount->FirstDropGiven = true;
    CPlayer& player = *m_pAccount->Player;
    CPropTemplateEquipment* weapon = CPropTemplateEquipment::GetTemplateByCondition(FIRST_DROP_LEVEL,
        FIRST_DROP_QUALITY, PROP_TYPE_WEAPON, static_cast<unsigned char>(player.GetWorkID()));
    // Helms are for every profession.
    CPropTemplateEquipment* helm = CPropTemplateEquipment::GetTemplateByCondition(
        FIRST_DROP_LEVEL, FIRST_DROP_LOW_QUALITY, PROP_TYPE_HEAD, 0);
    CPropTemplate* gem = CPropTemplate::GetTemplateByID(FIRST_DROP_GEM);
    // All three or nothing: one missing template stops the whole gift, including the artifact kit
    // and the pet given at the end.
    if (!weapon || !helm || !gem) {
        m_pServer->Say("no first victory's loot for profession " + std::to_string(player.GetWorkID()));
        return;
    }
    // The weapon has to stay first, because loot.front() is cast to equipment below without a
    // check.
    std::vector<CReference<CProp>> loot { CReference<CProp>(weapon->CreateProp()),
        CReference<CProp>(gem->CreateProp()), CReference<CProp>(helm->CreateProp()) };
    // The weapon's rolled values as they came, with its first gem socket open for the gem.
    auto* sword = static_cast<CPropEquipment*>(loot.front().GetPtr());
    // SetRolled takes the values together with the socket count, so the present values are read
    // out and handed back with the count 1. This happens before GiveItems, which packs the item
    // for the client.
    int32_t rolled[CPropEquipment::ADD_ATTR_COUNT];
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        rolled[i] = sword->GetAddAttr(i);
    sword->SetRolled(rolled, 1);
    GiveItems(loot, "first victory");
    GiveArtifactKit();
    GiveStartingPet();
}

// Gives each item to the server's player and sends the client a record of it, then logs them in
// one line such as "first victory: A x1, B x1".
void CGameSession::GiveItems(const std::vector<CReference<CProp>>& items, const char* what)
{
    std::string names;
    for (const CReference<CProp>& item : items) {
        names += (names.empty() ? "" : ", ") + item->GetPropName() + " x" + std::to_string(item->GetStackCount());
        CBufFile record;
        // Packed before PickUpProp, so the record describes the item as it was before the bag took
        // it.
        item->Pack(record);
        m_pAccount->Player->PickUpProp(item, false);
        SendItem(Bytes(record));
    }
    DropModelLines();
    m_pServer->Say(std::string(what) + ": " + names);
}

void CGameSession::SendItem(const std::string& record)
{
    SendRecord(Zeroed<CS2C_AddProp>(), record);
    // The item is made from its record a second time just for the draws this costs, and is then
    // dropped. Without it the tracked client state would fall behind after each item sent.
    AsTheClientDraws([&record] {
        CBufReader in(record.data(), static_cast<unsigned int>(record.size()));
        CReference<CProp> read(CProp::CreatePropFromBuf(in));
    });
}

// Runs the draws on the state the client's generator is taken to have, keeps the state they end in
// for the next call, and puts the server's generator back. Successive calls therefore continue one
// sequence, and the server's own draws are not shifted by them.
void CGameSession::AsTheClientDraws(const std::function<void()>& draws)
{
    const SRand saved = *SRand::Inst();
    SRand::Inst()->m_State = m_nClientDraws;
    draws();
    m_nClientDraws = SRand::Inst()->m_State;
    *SRand::Inst() = saved;
}

// Appends the opponents' records to tail and raises count by one for each. Most kinds only fill
// the table of ids and share the loop at the end, while the arena and the guild boss write their
// own records and return. False means there is nothing to fight, and the caller then drops tail.
bool CGameSession::WriteEnemies(
    const SBattleOrder& order, uint32_t seed, CBufFile& tail, unsigned char& count, std::string& what) const
{
    CPlayer& player = *Character();
    unsigned short enemies[CWorldScene::ENEMY_SLOTS] = {};
    // Filled in before any check, so the caller can name the battle in its log even when false
    // comes back.
    what = BattleKind(order.Type) + std::to_string(order.Param);
    switch (order.Type) {
    case BATTLE_TYPE_IDLE:
    case BATTLE_TYPE_BOSS: {
        CWorldScene* scene = order.Type == BATTLE_TYPE_IDLE ? player.GetWorldScene()
                                                            : CWorldScene::GetWorldSceneByID(order.Param);
        if (!scene)
            return false;
        // An idle battle is fought in the scene the character is in, whatever the order's
        // parameter says, so the description takes that scene's id.
        if (order.Type == BATTLE_TYPE_IDLE)
            what = BattleKind(order.Type) + std::to_string(scene->GetID());
        // The enemies are drawn from the scene on the shared generator, from the seed.
        SBattleCreateContext drawn;
        drawn.m_nType = order.Type;
        {
            // The inner block limits the seeding to this one draw. It is the same seed that goes
            // out with the battle's start.
            CSeededDraws seeded(seed);
            scene->CreateEnemiesForBattle(drawn);
        }
        // Drawn enemies sit from index 3 on, the same positions the records below use. An empty
        // place keeps the id 0 from the table's initialisation.
        for (unsigned char i = 0; i < CWorldScene::ENEMY_SLOTS; ++i) {
            // The drawn enemies only give their ids: held once, so they are freed here.
            CReference<CCharacter> enemy(drawn.m_pCharacters[3 + i]);
            if (enemy)
                enemies[i] = static_cast<CEnemyCharacter*>(enemy.GetPtr())->GetEnemyID();
        }
        break;
    }
    case BATTLE_TYPE_TOWER: {
        // The floor fought is the one above the highest reached: with 4 reached, floor 5 is looked
        // up. Null means no such floor, and the parameter picks the wave on it.
        const STiankongtaBattleData* floor = CFormula::Inst().GetTiankongtaBattleData(
            static_cast<unsigned short>(player.GetTiankongtaMaxLevel() + 1));
        if (!floor || order.Param >= TOWER_WAVES)
            return false;
        for (unsigned char i = 0; i < CWorldScene::ENEMY_SLOTS; ++i)
            enemies[i] = floor->Battles[order.Param].Enemies[i];
        break;
    }
    case BATTLE_TYPE_ARENA:
        // The opponent's stored character, which the challenge's answer gave both ends.
        if (!player.GetOfflinePvPTarget())
            return false;
        tail.Write<unsigned char>(CREATE_PVP_TARGET);
        tail.Write<unsigned char>(3);
        ++count;
        return true;
    case BATTLE_TYPE_GUILD_BOSS:
        return WriteGuildBoss(tail, count);
    case BATTLE_TYPE_NEW_PLAYER:
        // One enemy in the first place, so it stands at position 3. The id 0 stands for a number
        // with no battle.
        enemies[0] = CFormula::Inst().GetNewPlayerBattleEnemyID(order.Param);
        if (enemies[0] == 0)
            return false;
        break;
    case BATTLE_TYPE_DAILY: {
        const auto kind = static_cast<unsigned char>(order.Param);
        const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(kind);
        const unsigned short progress = player.GetDailyBattleProgress(kind);
        // A run keeps the level band it began at.
        const SDailyBattleData::SLevelData* band = data
            ? data->GetLevelData(progress != 0 ? player.GetDailyBattleLevel(kind) : player.GetLevel())
            : nullptr;
        if (!band)
            return false;
        // The progress steps through the band's ids: with a lowest id of 500 and a progress of 2,
        // enemy 502 is fought. A run just beginning has progress 0 and meets the lowest.
        enemies[0] = static_cast<unsigned short>(band->EnemyMin + progress);
        break;
    }
    default:
        return false;
    }
    // Empty places are skipped without moving the others up: with place 0 empty and place 1
    // filled, one record is written, at position 4.
    for (unsigned char i = 0; i < CWorldScene::ENEMY_SLOTS; ++i) {
        if (enemies[i] == 0)
            continue;
        tail.Write<unsigned char>(CREATE_ENEMY);
        tail.Write<unsigned char>(static_cast<unsigned char>(3 + i));
        tail.Write<unsigned short>(enemies[i]);
        ++count;
    }
    return true;
}

// Builds the fighters in a fixed order, character, pet, then enemies, and sends them behind the
// start record. Each early return leaves m_pBattle unset, so OnTime can try again when the next
// battle is due.
void CGameSession::StartBattle(const SBattleOrder& order)
{
    CPlayer* player = Character();
    const uint32_t seed = m_pServer->NextBattleSeed();
    CBufFile tail;
    if (!WriteFighterRecord(tail, *player)) {
        m_pServer->Say("no fighter for " + player->GetPlayerName());
        return;
    }
    // Starts at 1 for the character's record written above. It must rise with every record added,
    // since it tells the reader how many follow.
    unsigned char count = 1;
    if (player->GetPetCharacter()) {
        tail.Write<unsigned char>(CREATE_PET);
        tail.Write<unsigned char>(PET_SLOT);
        ++count;
    }
    std::string what;
    if (!WriteEnemies(order, seed, tail, count, what)) {
        m_pServer->Say("no battle to fight: " + what);
        return;
    }
    auto start = Zeroed<CS2C_StartBattle>();
    start.m_nBattleType = order.Type;
    start.m_nFighterCount = count;
    // EndBattle asks the battle for this parameter again to find the next scene, wave or dungeon.
    start.m_nParam[0] = order.Param;
    start.m_nSeed = seed;
    // Our copy begins the battle from the same bytes the client reads; our replay runs
    // it to its end at once.
    SendAndApply(start, Bytes(tail));
    // Applying the start record is what creates the battle on the server's player, so it is
    // fetched only now, and null means it did not begin.
    m_pBattle = player->GetBattle();
    if (!m_pBattle) {
        m_pServer->Say("the battle did not begin: " + what);
        return;
    }
    // Winner and length are known from here on, but the client is still showing the fight. The
    // result is therefore held back until m_nBattleEnd: started at 10000 and lasting 25000 ms, it
    // is sent from 35000 on. Until then m_pBattle keeps another battle from starting.
    m_pBattle->ForceEndBattle();
    m_nWinner = m_pBattle->GetWinCamp();
    const uint32_t elapsed = m_pBattle->GetBattleTime();
    // Its log is the client's to show; the server keeps none of it.
    DropModelLines();
    ++m_nBattles;
    m_nBattleEnd = m_pServer->Now() + elapsed;
    m_pServer->Say("battle " + std::to_string(m_nBattles) + " started: " + what + ", seed "
        + std::to_string(seed) + ", " + std::to_string(count - 1) + " enemies; replayed: winner camp "
        + std::to_string(m_nWinner) + " after " + std::to_string(elapsed) + " ms");
}
